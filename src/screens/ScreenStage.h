#pragma once

#include <memory>

#include "platform/OrthoCamera.h"
#include "platform/QuadBatch.h"
#include "platform/WidgetStage.h"

namespace screens {

// The camera and widget stage of a full-window menu screen: an orthographic camera seen
// through a viewport fitted to worldWidth x worldHeight, and a stage over it that draws
// with the given batch (with a batch of its own when given none). Empty when made by
// default, and again once retired.
class ScreenStage {
  public:
    ScreenStage() = default;
    ScreenStage(float worldWidth, float worldHeight, platform::QuadBatch* batch);

    platform::OrthoCamera& camera() const { return *camera_; }
    platform::WidgetStage& stage() const { return *stage_; }

    // Clears the window to black, updates the camera, hands its projection to `batch` and
    // draws the stage.
    void draw(platform::QuadBatch& batch);
    void resize(int width, int height);
    // Hands the stage, then the camera, to the end-of-frame release.
    void retire();

  private:
    std::unique_ptr<platform::OrthoCamera> camera_;
    std::unique_ptr<platform::WidgetStage> stage_;
};

}  // namespace screens
