#pragma once

#include "platform/TextureImage.h"

namespace platform {

// A pixel rectangle of a texture, x and y from its top-left corner, with the texture
// coordinates that go with it. Does not own the texture.
class PictureRegion {
  public:
    PictureRegion() = default;
    // The whole texture.
    explicit PictureRegion(const TextureImage& texture);
    PictureRegion(const TextureImage& texture, int x, int y, int width, int height);
    // A rectangle inside another region: x, y from that region's top-left corner. The new
    // region is not flipped, whatever the other one is.
    PictureRegion(const PictureRegion& region, int x, int y, int width, int height);

    // The whole of the texture, not flipped.
    void setTexture(const TextureImage& texture);
    // A new rectangle of the same texture, not flipped.
    void setPixelRect(int x, int y, int width, int height);

    // Mirrors left to right (x) and / or top to bottom (y); flipping twice undoes it.
    void flip(bool x, bool y);
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    PictureRegion copy() const { return *this; }

    const TextureImage* texture() const { return texture_; }
    int regionX() const { return x_; }
    int regionY() const { return y_; }
    int regionWidth() const { return width_; }
    int regionHeight() const { return height_; }

    // Texture coordinates of the left (u), top (v), right (u2) and bottom (v2) edges as
    // drawn: a flip in x swaps u and u2, a flip in y swaps v and v2.
    float u() const;
    float v() const;
    float u2() const;
    float v2() const;

  private:
    const TextureImage* texture_ = nullptr;
    int x_ = 0;
    int y_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace platform
