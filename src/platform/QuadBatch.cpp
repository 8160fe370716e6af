/*
 * Copies quads into a vertex buffer of fixed size and sends them to the device together. Every
 * draw ends in append(), which drops quads that cannot show, flushes if the texture differs or the
 * buffer is full, and then stores the quad. A flush uses the current texture and projection for
 * all it holds, so both may change only once the buffer has been emptied. Calls go begin(), draws,
 * end(); the projection and colour may be set at any time.
 */
#include "platform/QuadBatch.h"

#include <algorithm>
#include <bit>
#include <cstdint>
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
    // Flushed while texture_ still names the texture of the waiting quads.
    flush();
    drawing_ = false;
    texture_ = 0;
}

void QuadBatch::setProjection(const Mat4& projection) {
    if (drawing_) {
        // The waiting quads were meant for the old projection, so they go out before it is
        // replaced. Outside begin() / end() nothing is waiting.
        flush();
    }
    projection_ = projection;
    viewChanged();
}

void QuadBatch::viewChanged() {
    const auto& m = projection_.m;
    // Column-major: x' = m0 x + m4 y + m12, y' = m1 x + m5 y + m13, w = m3 x + m7 y + m15.
    flatView_ = m[3] == 0.0f && m[7] == 0.0f && m[15] == 1.0f;
    ax_ = m[0];
    bx_ = m[4];
    cx_ = m[12];
    ay_ = m[1];
    by_ = m[5];
    cy_ = m[13];
}

bool QuadBatch::canShow(const float* q) const {
    // The packed colour's alpha is its top byte; with straight alpha blending a corner of
    // alpha 0 adds nothing, and a quad of four such corners nothing at all.
    bool opaqueCorner = false;
    for (int c = 0; c < 4; ++c) {
        // The colour travels as a float but is really four packed bytes; bit_cast reads the bits
        // unchanged, where a numeric conversion would give another value.
        if ((std::bit_cast<std::uint32_t>(q[c * VERTEX_FLOATS + 2]) >> 24) != 0) {
            opaqueCorner = true;
            break;
        }
    }
    if (!opaqueCorner) {
        return false;
    }
    // When w can differ from 1, the edge test below would need a division by it, so such quads are
    // kept untested.
    if (!flatView_) {
        return true;
    }
    // Wholly beyond one edge of the view (with a margin for rounding).
    constexpr float EDGE = 1.0001f;
    // Each flag stays true only while all corners so far lie beyond that same edge. With an
    // identity projection, a quad from x 2 to 3 is dropped, but one from -2 to 2 is kept: its
    // corners are outside on different sides and it covers the view.
    bool left = true, right = true, below = true, above = true;
    for (int c = 0; c < 4; ++c) {
        const float x = q[c * VERTEX_FLOATS];
        const float y = q[c * VERTEX_FLOATS + 1];
        const float vx = ax_ * x + bx_ * y + cx_;
        const float vy = ay_ * x + by_ * y + cy_;
        left = left && vx < -EDGE;
        right = right && vx > EDGE;
        below = below && vy < -EDGE;
        above = above && vy > EDGE;
    }
    return !(left || right || below || above);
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
    // An empty batch makes no device call and leaves the flush counters as they are.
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
        // Must come before the assignment, or the waiting quads would be drawn with the new
        // texture.
        flush();
        texture_ = texture;
    }
}

void QuadBatch::addQuad(TextureId texture, float x, float y, float width, float height, float u,
                        float v, float u2, float v2) {
    requireDrawing("draw");
    const float c = color_.packed();
    const float x2 = x + width;
    const float y2 = y + height;
    // Bottom-left, top-left, top-right, bottom-right; v = 0 is the picture's top row.
    const float quad[QUAD_FLOATS] = {x,  y,  c, u,  v2, x,  y2, c, u,  v,
                                     x2, y2, c, u2, v,  x2, y,  c, u2, v2};
    append(texture, quad);
}

void QuadBatch::append(TextureId texture, const float* quad) {
    // Tested before the texture switch, so an unseen quad with another texture doesn't break up
    // the batch.
    if (!canShow(quad)) {
        ++unseenQuads_;
        return;
    }
    switchTexture(texture);
    // A full buffer is sent only when another quad arrives: with capacity 2, the third quad causes
    // the flush and becomes the first of the next batch.
    if (quads_ == capacity_) {
        flush();
    }
    std::copy(quad, quad + QUAD_FLOATS, &vertices_[static_cast<std::size_t>(quads_) * QUAD_FLOATS]);
    ++quads_;
}

void QuadBatch::draw(const TextureImage& texture, float x, float y, float width, float height) {
    addQuad(texture.id(), x, y, width, height, 0.0f, 0.0f, 1.0f, 1.0f);
}

void QuadBatch::draw(const PictureRegion& region, float x, float y, float width, float height) {
    // Checked here as well as in addQuad, so a call outside begin() / end() is reported as that
    // even when the region has no texture.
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
    // Checked before the first quad is added, so a bad count draws nothing. At 20 floats a quad,
    // 60 gives three quads, 50 throws and 0 does nothing.
    if (floatCount < 0 || floatCount % QUAD_FLOATS != 0) {
        throw std::logic_error("QuadBatch::draw: vertex count is not whole quads");
    }
    const int quads = floatCount / QUAD_FLOATS;
    for (int i = 0; i < quads; ++i, vertices += QUAD_FLOATS) {
        // These vertices carry their own colours; color_ isn't applied to them.
        append(texture, vertices);
    }
}

}  // namespace platform
