/*
 * Records each draw twice: draws_ keeps a copy until resetFrame, while frame_ gathers the current
 * frame for finishFrame to compare with lastShown_. Texture changes that an equal draw list would
 * not reveal set invalid_, which forces the next finished frame to count as shown.
 */
#include "platform/RenderDevice.h"

#include <utility>

namespace platform {

TextureId RecordingDevice::createTexture(int width, int height, const std::uint8_t*) {
    // Ids count up from 1 and are not handed out again, so texturesMade() can return next_ - 1.
    const TextureId id = next_++;
    textures_[id] = Texture{width, height, 0, 4};
    return id;
}

TextureId RecordingDevice::createCoverageTexture(int width, int height, const std::uint8_t*) {
    const TextureId id = next_++;
    textures_[id] = Texture{width, height, 0, 1};
    return id;
}

void RecordingDevice::updateTexture(TextureId texture, int, int, int, int, const std::uint8_t*) {
    // at() throws std::out_of_range for an id that is not live, so a write to a destroyed texture
    // does not pass unnoticed.
    ++textures_.at(texture).writes;
    if (lastShown_.uses(texture)) {
        invalid_ = true;
    }
}

void RecordingDevice::destroyTexture(TextureId texture) {
    textures_.erase(texture);
    invalid_ = true;  // its number may come back for another picture
}

void RecordingDevice::setTextureFilter(TextureId texture, TextureFilter filter) {
    Texture& t = textures_.at(texture);
    // Setting the filter a texture already has leaves the shown picture valid.
    if (t.filter != filter && lastShown_.uses(texture)) {
        invalid_ = true;
    }
    t.filter = filter;
}

void RecordingDevice::setViewport(int x, int y, int width, int height) {
    viewport_ = {x, y, width, height};
    frame_.setViewport(x, y, width, height);
}

void RecordingDevice::setClearColor(float r, float g, float b, float a) {
    clearColor_ = {r, g, b, a};
    frame_.setClearColor(r, g, b, a);
}

void RecordingDevice::clear(unsigned mask) {
    if (mask & COLOR_BUFFER_BIT) {
        ++clears_;
    }
    frame_.clear(mask);
}

void RecordingDevice::drawQuads(TextureId texture, const std::array<float, 16>& projection,
                                const float* vertices, int quadCount) {
    Draw d;
    d.texture = texture;
    d.projection = projection;
    d.vertices.assign(vertices, vertices + quadCount * QUAD_FLOATS);
    draws_.push_back(std::move(d));
    frame_.drawQuads(texture, projection, vertices, quadCount);
}

bool RecordingDevice::finishFrame() {
    // Read before the swap, after which frame_ holds the older frame's list.
    lastFrameDraws_ = frame_.drawCount();
    const bool show = invalid_ || !(frame_ == lastShown_);
    if (show) {
        ++shown_;
        std::swap(frame_, lastShown_);
        invalid_ = false;
        frame_.restartAfter(lastShown_);
    } else {
        ++unchanged_;
        frame_.restart();
    }
    return show;
}

// Leaves lastShown_, invalid_ and the shown and unchanged counts alone, so the next finished frame
// is still compared with the last shown one.
void RecordingDevice::resetFrame() {
    draws_.clear();
    clears_ = 0;
    frame_.restart();
}

}  // namespace platform
