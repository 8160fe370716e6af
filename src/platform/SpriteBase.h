#pragma once

#include <array>

#include "platform/Color.h"
#include "platform/PictureRegion.h"
#include "platform/QuadBatch.h"
#include "platform/RenderDevice.h"
#include "platform/TextureImage.h"

namespace platform {

// A textured rectangle in world units: position of its lower-left corner, size, a
// rotation in degrees (counter-clockwise) about its origin (relative to the lower-left
// corner, (0, 0) unless set), a tint with opacity, and the texture coordinates of the
// picture it shows. Entities derive from it.
class SpriteBase {
  public:
    SpriteBase() = default;
    // Over the whole texture (or region), sized to its pixels.
    explicit SpriteBase(const TextureImage& texture);
    explicit SpriteBase(const PictureRegion& region);
    virtual ~SpriteBase() = default;

    SpriteBase(const SpriteBase&) = default;
    SpriteBase& operator=(const SpriteBase&) = default;

    void placeAndSize(float x, float y, float width, float height);
    void setPosition(float x, float y);
    // Places the sprite so that the middle of its rectangle is at (x, y); the size stays.
    void centreOn(float x, float y);
    void setX(float x);
    void setY(float y);
    void setSize(float width, float height);
    void setOrigin(float originX, float originY);
    void setRotation(float degrees);
    // Alpha of the tint, 0 (invisible) .. 1.
    void setOpacity(float alpha);
    void setColor(const Color& color);

    // Shows the region's texture and texture coordinates (with its flips as they are
    // now); the size stays.
    void showRegion(const PictureRegion& region);
    // Shows the whole of the texture; the size stays.
    void setTexture(const TextureImage& texture);
    // Mirrors the picture shown.
    void flip(bool x, bool y);

    float getX() const { return x_; }
    float getY() const { return y_; }
    float getWidth() const { return width_; }
    float getHeight() const { return height_; }
    float width() const { return width_; }
    float height() const { return height_; }
    float getOriginX() const { return originX_; }
    float getOriginY() const { return originY_; }
    float getRotation() const { return rotation_; }
    const Color& getColor() const { return color_; }
    const TextureImage* getTexture() const { return texture_; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    // QUAD_FLOATS values: corners bottom-left, top-left, top-right, bottom-right (of the
    // unrotated rectangle), each x, y, packed colour, u, v.
    const std::array<float, QUAD_FLOATS>& vertices() const;

    // Hands the batch the texture and the four corners. Nothing without a texture.
    virtual void draw(QuadBatch& batch);

  private:
    const TextureImage* texture_ = nullptr;
    float x_ = 0.0f;
    float y_ = 0.0f;
    float width_ = 0.0f;
    float height_ = 0.0f;
    float originX_ = 0.0f;
    float originY_ = 0.0f;
    float rotation_ = 0.0f;
    Color color_ = Color::white;
    // Left, top, right, bottom texture coordinates as drawn (flips applied).
    float u_ = 0.0f;
    float v_ = 0.0f;
    float u2_ = 1.0f;
    float v2_ = 1.0f;
    bool flipX_ = false;
    bool flipY_ = false;
    mutable std::array<float, QUAD_FLOATS> vertices_{};
    mutable bool dirty_ = true;
};

}  // namespace platform
