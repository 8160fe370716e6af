/*
 * Draws an optional picture over the widget's whole area and derives the preferred size from it.
 * Changing the picture never resizes the widget directly; it only asks for a new layout when the
 * preferred size differs.
 */
#include "platform/PictureWidget.h"

namespace platform {

PictureWidget::PictureWidget(RegionPicture picture) : picture_(std::move(picture)) {
    setSize(prefWidth(), prefHeight());
}

PictureWidget::PictureWidget(const TextureImage& texture) : PictureWidget(RegionPicture(texture)) {}

std::unique_ptr<PictureWidget> PictureWidget::fromRegion(const PictureRegion& region) {
    return std::make_unique<PictureWidget>(RegionPicture(region));
}

void PictureWidget::setPicture(RegionPicture picture) {
    // Has to come before the move: prefWidth() and prefHeight() still describe the old picture
    // here. An empty widget counts as 0 x 0, so its first picture of a real size triggers a
    // layout.
    const bool resized = picture.minWidth() != prefWidth() || picture.minHeight() != prefHeight();
    picture_ = std::move(picture);
    if (resized) {
        invalidateHierarchy();
    }
}

void PictureWidget::setPicture(const WidgetSkin& skin, const std::string& name) {
    setPicture(skin.pictureByName(name));
}

float PictureWidget::prefWidth() const {
    return picture_ ? picture_->minWidth() : 0.0f;
}
float PictureWidget::prefHeight() const {
    return picture_ ? picture_->minHeight() : 0.0f;
}

void PictureWidget::draw(QuadBatch& batch, float) {
    if (!isShown() || !picture_) {
        return;
    }
    const Point2 p = stagePosition();
    picture_->draw(batch, p.x, p.y, width(), height());
}

}  // namespace platform
