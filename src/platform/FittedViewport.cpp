/*
 * Computes the fitted rectangle in update and keeps it for apply and toWorld, so update has to run
 * before either of them, and again after the window or the world size changes.
 */
#include "platform/FittedViewport.h"

#include <algorithm>
#include <cmath>

#include "platform/Runtime.h"

namespace platform {

FittedViewport::FittedViewport(float worldWidth, float worldHeight, OrthoCamera& camera)
    : worldWidth_(worldWidth), worldHeight_(worldHeight), camera_(&camera) {}

void FittedViewport::setWorldSize(float width, float height) {
    worldWidth_ = width;
    worldHeight_ = height;
}

void FittedViewport::update(int windowWidth, int windowHeight, bool centreCamera) {
    // The smaller ratio is the one at which both sides fit. A 400 x 300 world in a 1000 x 800
    // window has ratios 2.5 and 2.67, so it takes 1000 x 750 pixels at (0, 25). Both world sizes
    // divide here and must not be 0.
    const float scale = std::min(static_cast<float>(windowWidth) / worldWidth_,
                                 static_cast<float>(windowHeight) / worldHeight_);
    screenWidth_ = static_cast<int>(std::lround(worldWidth_ * scale));
    screenHeight_ = static_cast<int>(std::lround(worldHeight_ * scale));
    screenX_ = (windowWidth - screenWidth_) / 2;
    screenY_ = (windowHeight - screenHeight_) / 2;
    windowHeight_ = windowHeight;

    camera_->viewportWidth = worldWidth_;
    camera_->viewportHeight = worldHeight_;
    if (centreCamera) {
        camera_->position = Vec3{worldWidth_ / 2.0f, worldHeight_ / 2.0f, 0.0f};
    }
    camera_->update();
    apply();
}

void FittedViewport::apply() const {
    renderDevice().setViewport(screenX_, screenY_, screenWidth_, screenHeight_);
}

Point2 FittedViewport::toWorld(float windowX, float windowY) const {
    return camera_->unproject(windowX, windowY, windowHeight_, static_cast<float>(screenX_),
                              static_cast<float>(screenY_), static_cast<float>(screenWidth_),
                              static_cast<float>(screenHeight_));
}

}  // namespace platform
