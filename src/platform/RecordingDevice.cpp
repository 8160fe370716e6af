#include "platform/RenderDevice.h"

namespace platform {

TextureId RecordingDevice::createTexture(int width, int height, const std::uint8_t*) {
    const TextureId id = next_++;
    textures_[id] = Texture{width, height};
    return id;
}

void RecordingDevice::destroyTexture(TextureId texture) {
    textures_.erase(texture);
}

void RecordingDevice::setViewport(int x, int y, int width, int height) {
    viewport_ = {x, y, width, height};
}

void RecordingDevice::setClearColor(float r, float g, float b, float a) {
    clearColor_ = {r, g, b, a};
}

void RecordingDevice::clear(unsigned mask) {
    if (mask & COLOR_BUFFER_BIT) {
        ++clears_;
    }
}

void RecordingDevice::drawQuads(TextureId texture, const std::array<float, 16>& projection,
                                const float* vertices, int quadCount) {
    Draw d;
    d.texture = texture;
    d.projection = projection;
    d.vertices.assign(vertices, vertices + quadCount * QUAD_FLOATS);
    draws_.push_back(std::move(d));
}

void RecordingDevice::resetFrame() {
    draws_.clear();
    clears_ = 0;
}

}  // namespace platform
