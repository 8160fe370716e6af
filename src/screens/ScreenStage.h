#pragma once

#include <memory>

#include "platform/OrthoCamera.h"
#include "platform/QuadBatch.h"
#include "platform/Retire.h"
#include "platform/WidgetStage.h"

namespace screens {

// The camera and widget stage of a screen or overlay: an orthographic camera seen through
// a viewport fitted to worldWidth x worldHeight, and a stage over it that draws with the
// given batch (with a batch of its own when given none). Empty when made by default, and
// again once retired.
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
    // Hands the stage, then the camera, then each of `shown` (the fonts, atlases and
    // textures that the stage's widgets draw) to the end-of-frame release, which destroys
    // them in that order: a listener of the stage may be running, and the stage never
    // outlives what it points at.
    template <class... Shown>
    void retire(std::unique_ptr<Shown>&... shown) {
        retireStage();
        (platform::retire(shown), ...);
    }

  private:
    void retireStage();

    std::unique_ptr<platform::OrthoCamera> camera_;
    std::unique_ptr<platform::WidgetStage> stage_;
};

}  // namespace screens
