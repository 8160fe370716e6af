#pragma once

#include "platform/PictureRegion.h"
#include "platform/QuadBatch.h"

namespace platform {

// A picture that widgets draw stretched to any rectangle; its minimum size is the
// region's size in pixels. Holds a copy of the region, not the texture: the texture's
// owner (an atlas, a TextureImage) must outlive every picture made from it.
class RegionPicture {
  public:
    explicit RegionPicture(const PictureRegion& region) : region_(region) {}
    // The whole texture.
    explicit RegionPicture(const TextureImage& texture) : region_(texture) {}

    float minWidth() const { return static_cast<float>(region_.regionWidth()); }
    float minHeight() const { return static_cast<float>(region_.regionHeight()); }
    const PictureRegion& region() const { return region_; }

    void draw(QuadBatch& batch, float x, float y, float width, float height) const {
        batch.draw(region_, x, y, width, height);
    }

  private:
    PictureRegion region_;
};

}  // namespace platform
