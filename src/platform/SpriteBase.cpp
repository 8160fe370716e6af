/*
 * Holds a textured rectangle's place, size, turn, colour and texture coordinates, and makes from
 * them the four vertices a batch draws. The setters store values and set dirty_; vertices()
 * recomputes its cached array when next asked, so several changes between two draws cost one
 * computation. The texture is held by pointer and must outlive its use here.
 */
#include "platform/SpriteBase.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace platform {

SpriteBase::SpriteBase(const TextureImage& texture) {
    setTexture(texture);
    setSize(static_cast<float>(texture.width()), static_cast<float>(texture.height()));
}

SpriteBase::SpriteBase(const PictureRegion& region) {
    showRegion(region);
    setSize(static_cast<float>(region.regionWidth()), static_cast<float>(region.regionHeight()));
}

void SpriteBase::placeAndSize(float x, float y, float width, float height) {
    setPosition(x, y);
    setSize(width, height);
}

void SpriteBase::setPosition(float x, float y) {
    x_ = x;
    y_ = y;
    dirty_ = true;
}

void SpriteBase::centreOn(float x, float y) {
    // Uses the size at the time of the call, so set the size first: 40 by 20 centred on (100, 50)
    // puts the corner at (80, 40), and a later setSize keeps that corner, not the centre.
    setPosition(x - width_ / 2.0f, y - height_ / 2.0f);
}

void SpriteBase::setX(float x) {
    setPosition(x, y_);
}
void SpriteBase::setY(float y) {
    setPosition(x_, y);
}

void SpriteBase::setSize(float width, float height) {
    width_ = width;
    height_ = height;
    dirty_ = true;
}

void SpriteBase::setOrigin(float originX, float originY) {
    originX_ = originX;
    originY_ = originY;
    dirty_ = true;
}

void SpriteBase::setRotation(float degrees) {
    rotation_ = degrees;
    dirty_ = true;
}

void SpriteBase::setOpacity(float alpha) {
    color_.a = alpha;
    dirty_ = true;
}

void SpriteBase::setColor(const Color& color) {
    color_ = color;
    dirty_ = true;
}

// Changes the picture but not the size, so the new region is stretched to the current rectangle;
// only the constructors take the picture's own size.
void SpriteBase::showRegion(const PictureRegion& region) {
    texture_ = region.texture();
    u_ = region.u();
    v_ = region.v();
    u2_ = region.u2();
    v2_ = region.v2();
    flipX_ = region.isFlipX();
    flipY_ = region.isFlipY();
    dirty_ = true;
}

void SpriteBase::setTexture(const TextureImage& texture) {
    texture_ = &texture;
    u_ = 0.0f;
    v_ = 0.0f;
    u2_ = 1.0f;
    v2_ = 1.0f;
    flipX_ = false;
    flipY_ = false;
    dirty_ = true;
}

void SpriteBase::flip(bool x, bool y) {
    if (x) {
        // Exchanging the two ends mirrors the picture while the corners stay where they are; a
        // second flip restores it.
        std::swap(u_, u2_);
        flipX_ = !flipX_;
    }
    if (y) {
        std::swap(v_, v2_);
        flipY_ = !flipY_;
    }
    dirty_ = true;
}

const std::array<float, QUAD_FLOATS>& SpriteBase::vertices() const {
    if (!dirty_) {
        return vertices_;
    }
    // Corners relative to the origin, turned about it, then moved to the world.
    const float cx[4] = {-originX_, -originX_, width_ - originX_, width_ - originX_};
    const float cy[4] = {-originY_, height_ - originY_, height_ - originY_, -originY_};
    const float us[4] = {u_, u_, u2_, u2_};
    // Corners run bottom-left, top-left, top-right, bottom-right. Texture rows start at the top,
    // so the bottom corners take v2_.
    const float vs[4] = {v2_, v_, v_, v2_};
    float cosA = 1.0f;
    float sinA = 0.0f;
    // Without rotation the exact 1 and 0 are kept and the trigonometry is skipped; the origin then
    // cancels out of the result.
    if (rotation_ != 0.0f) {
        const double radians = static_cast<double>(rotation_) * std::numbers::pi / 180.0;
        cosA = static_cast<float>(std::cos(radians));
        sinA = static_cast<float>(std::sin(radians));
    }
    const float packed = color_.packed();
    const float ox = x_ + originX_;
    const float oy = y_ + originY_;
    for (int i = 0; i < 4; ++i) {
        float* p = &vertices_[static_cast<std::size_t>(i) * VERTEX_FLOATS];
        // Positive degrees turn counter-clockwise with y upwards. For a 40 by 20 sprite at (100,
        // 50) with origin (20, 10) turned 90 degrees, the first corner's offset (-20, -10) becomes
        // (10, -20), and adding (120, 60) gives (130, 40).
        p[0] = ox + cosA * cx[i] - sinA * cy[i];
        p[1] = oy + sinA * cx[i] + cosA * cy[i];
        p[2] = packed;
        p[3] = us[i];
        p[4] = vs[i];
    }
    dirty_ = false;
    return vertices_;
}

void SpriteBase::draw(QuadBatch& batch) {
    // A sprite that was given no texture draws nothing.
    if (!texture_) {
        return;
    }
    batch.draw(*texture_, vertices().data(), QUAD_FLOATS);
}

}  // namespace platform
