#include "platform/QuadBatch.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/Runtime.h"

namespace platform {

QuadBatch::QuadBatch(int capacity) : QuadBatch(capacity, renderDevice()) {}

QuadBatch::QuadBatch(int capacity, RenderDevice& device) : device_(&device), capacity_(capacity) {
    if (capacity < 1) {
        throw std::invalid_argument("QuadBatch: capacity must be at least one quad");
    }
    vertices_.resize(static_cast<std::size_t>(capacity) * QUAD_FLOATS);
}

void QuadBatch::requireDrawing(const char* what) const {
    if (!drawing_) {
        throw std::logic_error(std::string("QuadBatch::") + what + " outside begin() / end()");
    }
}

void QuadBatch::begin() {
    if (drawing_) {
        throw std::logic_error("QuadBatch::begin while already drawing; end() first");
    }
    drawing_ = true;
    flushesSinceBegin_ = 0;
}

void QuadBatch::end() {
    requireDrawing("end");
    flush();
    drawing_ = false;
    texture_ = 0;
}

void QuadBatch::setProjection(const Mat4& projection) {
    if (drawing_) {
        flush();
    }
    projection_ = projection;
}

void QuadBatch::setProjection(const float* columnMajor16) {
    Mat4 m;
    std::copy(columnMajor16, columnMajor16 + 16, m.m.begin());
    setProjection(m);
}

void QuadBatch::setColor(const Color& color) {
    color_ = color;
}

void QuadBatch::flush() {
    if (quads_ == 0) {
        return;
    }
    device_->drawQuads(texture_, projection_.m, vertices_.data(), quads_);
    quads_ = 0;
    ++flushesSinceBegin_;
    ++totalFlushes_;
}

void QuadBatch::switchTexture(TextureId texture) {
    if (texture != texture_) {
        flush();
        texture_ = texture;
    }
}

void QuadBatch::addQuad(TextureId texture, float x, float y, float width, float height, float u,
                        float v, float u2, float v2) {
    requireDrawing("draw");
    switchTexture(texture);
    if (quads_ == capacity_) {
        flush();
    }
    const float c = color_.packed();
    const float x2 = x + width;
    const float y2 = y + height;
    float* p = &vertices_[static_cast<std::size_t>(quads_) * QUAD_FLOATS];
    // Bottom-left, top-left, top-right, bottom-right; v = 0 is the picture's top row.
    const float quad[QUAD_FLOATS] = {x,  y,  c, u,  v2, x,  y2, c, u,  v,
                                     x2, y2, c, u2, v,  x2, y,  c, u2, v2};
    std::copy(quad, quad + QUAD_FLOATS, p);
    ++quads_;
}

void QuadBatch::draw(const TextureImage& texture, float x, float y, float width, float height) {
    addQuad(texture.id(), x, y, width, height, 0.0f, 0.0f, 1.0f, 1.0f);
}

void QuadBatch::draw(const PictureRegion& region, float x, float y, float width, float height) {
    requireDrawing("draw");
    if (!region.texture()) {
        throw std::logic_error("QuadBatch::draw of a region without a texture");
    }
    addQuad(region.texture()->id(), x, y, width, height, region.u(), region.v(), region.u2(),
            region.v2());
}

void QuadBatch::draw(const TextureImage& texture, const float* vertices, int floatCount) {
    draw(texture.id(), vertices, floatCount);
}

void QuadBatch::draw(TextureId texture, const float* vertices, int floatCount) {
    requireDrawing("draw");
    if (floatCount < 0 || floatCount % QUAD_FLOATS != 0) {
        throw std::logic_error("QuadBatch::draw: vertex count is not whole quads");
    }
    switchTexture(texture);
    int quads = floatCount / QUAD_FLOATS;
    while (quads > 0) {
        if (quads_ == capacity_) {
            flush();
        }
        const int n = std::min(quads, capacity_ - quads_);
        std::copy(vertices, vertices + n * QUAD_FLOATS,
                  &vertices_[static_cast<std::size_t>(quads_) * QUAD_FLOATS]);
        quads_ += n;
        quads -= n;
        vertices += n * QUAD_FLOATS;
    }
}

}  // namespace platform
