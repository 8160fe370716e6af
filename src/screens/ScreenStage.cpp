/*
 * Ties a camera, a fitted viewport and a widget stage together, so that a screen can draw, resize
 * and retire them as one.
 */
#include "screens/ScreenStage.h"

#include "platform/FittedViewport.h"
#include "platform/GlApi.h"

namespace screens {

ScreenStage::ScreenStage(float worldWidth, float worldHeight, platform::QuadBatch* batch)
    : camera_(std::make_unique<platform::OrthoCamera>()) {
    // The viewport keeps working on this camera. The camera lives on the heap, so its address
    // stays the same when a ScreenStage is moved into its owner.
    auto viewport = std::make_unique<platform::FittedViewport>(worldWidth, worldHeight, *camera_);
    stage_ = batch != nullptr ? std::make_unique<platform::WidgetStage>(std::move(viewport), *batch)
                              : std::make_unique<platform::WidgetStage>(std::move(viewport));
}

void ScreenStage::draw(platform::QuadBatch& batch) {
    platform::GlApi::clearColor(0.0f, 0.0f, 0.0f, 1.0f);
    platform::GlApi::clear(platform::COLOR_BUFFER_BIT);
    camera_->update();
    batch.setProjection(camera_->combined());
    stage_->draw();
}

void ScreenStage::resize(int width, int height) {
    stage_->viewport().update(width, height);
}

void ScreenStage::retireStage() {
    platform::retire(stage_);
    platform::retire(camera_);
}

}  // namespace screens
