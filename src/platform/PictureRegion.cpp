/*
 * Keeps a rectangle in whole pixels and works out the texture coordinates anew on every request.
 * Flips are two flags that leave the rectangle alone and only decide which edge each coordinate is
 * taken from. The constructors and setters all end in setPixelRect, which clears the flags.
 */
#include "platform/PictureRegion.h"

namespace platform {

PictureRegion::PictureRegion(const TextureImage& texture) {
    setTexture(texture);
}

PictureRegion::PictureRegion(const TextureImage& texture, int x, int y, int width, int height)
    : texture_(&texture) {
    setPixelRect(x, y, width, height);
}

PictureRegion::PictureRegion(const PictureRegion& region, int x, int y, int width, int height)
    : texture_(region.texture_) {
    // Offsets add up: x 5 inside a region that starts at 32 gives 37 in the texture.
    setPixelRect(region.x_ + x, region.y_ + y, width, height);
}

void PictureRegion::setTexture(const TextureImage& texture) {
    texture_ = &texture;
    setPixelRect(0, 0, texture.width(), texture.height());
}

void PictureRegion::setPixelRect(int x, int y, int width, int height) {
    x_ = x;
    y_ = y;
    width_ = width;
    height_ = height;
    flipX_ = false;
    flipY_ = false;
}

void PictureRegion::flip(bool x, bool y) {
    if (x) {
        flipX_ = !flipX_;
    }
    if (y) {
        flipY_ = !flipY_;
    }
}

namespace {

float coordinate(int pixel, int size) {
    // A missing or zero-sized texture gives 0 instead of a division by zero.
    return size > 0 ? static_cast<float>(pixel) / static_cast<float>(size) : 0.0f;
}

}  // namespace

float PictureRegion::u() const {
    const int tw = texture_ ? texture_->width() : 0;
    // With x 32 and width 16 in a texture 128 wide, u is 0.25 and u2 0.375; flipped, u is 0.375
    // and u2 0.25.
    return coordinate(flipX_ ? x_ + width_ : x_, tw);
}

float PictureRegion::u2() const {
    const int tw = texture_ ? texture_->width() : 0;
    return coordinate(flipX_ ? x_ : x_ + width_, tw);
}

float PictureRegion::v() const {
    const int th = texture_ ? texture_->height() : 0;
    return coordinate(flipY_ ? y_ + height_ : y_, th);
}

float PictureRegion::v2() const {
    const int th = texture_ ? texture_->height() : 0;
    return coordinate(flipY_ ? y_ : y_ + height_, th);
}

}  // namespace platform
