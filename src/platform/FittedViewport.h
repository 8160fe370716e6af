#pragma once

#include "platform/Mat4.h"
#include "platform/OrthoCamera.h"

namespace platform {

// Shows a world of worldWidth x worldHeight units in the window as large as fits, keeping
// its aspect ratio, centred, with bars on the two sides that are left over.
class FittedViewport {
  public:
    FittedViewport(float worldWidth, float worldHeight, OrthoCamera& camera);

    // Fits the world to a window of the given size (drawable pixels), sets the camera's
    // view size (and, when centreCamera, puts it on the middle of the world), updates the
    // camera and applies the viewport to the drawing device.
    void update(int windowWidth, int windowHeight, bool centreCamera = false);
    // Sets the drawing device's viewport to this one's rectangle.
    void apply() const;

    // A window pixel (origin top-left, y down) to world units.
    Point2 toWorld(float windowX, float windowY) const;

    float worldWidth() const { return worldWidth_; }
    float worldHeight() const { return worldHeight_; }
    void setWorldSize(float width, float height);
    OrthoCamera& camera() const { return *camera_; }

    // The rectangle in window pixels, origin bottom-left (as the device takes it).
    int screenX() const { return screenX_; }
    int screenY() const { return screenY_; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

  private:
    float worldWidth_;
    float worldHeight_;
    OrthoCamera* camera_;
    int windowHeight_ = 0;
    int screenX_ = 0;
    int screenY_ = 0;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
};

}  // namespace platform
