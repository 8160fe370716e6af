#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/RegionPicture.h"
#include "platform/SceneNode.h"
#include "platform/WidgetSkin.h"

namespace platform {

// Shows one picture stretched to the widget's size; empty, it draws nothing. Its preferred
// size is the picture's minimum size (its pixel size).
class PictureWidget : public SceneNode {
  public:
    PictureWidget() = default;
    // These size the widget to the picture.
    explicit PictureWidget(RegionPicture picture);
    explicit PictureWidget(const TextureImage& texture);
    static std::unique_ptr<PictureWidget> fromRegion(const PictureRegion& region);

    // A picture of another size makes the widget's table lay out again (the widget then
    // gets the cell's new size); one of the same size changes only what is drawn.
    void setPicture(RegionPicture picture);
    void setPicture(const WidgetSkin& skin, const std::string& name);
    const std::optional<RegionPicture>& picture() const { return picture_; }

    float prefWidth() const override;
    float prefHeight() const override;
    void draw(QuadBatch& batch, float parentAlpha) override;

  private:
    std::optional<RegionPicture> picture_;
};

}  // namespace platform
