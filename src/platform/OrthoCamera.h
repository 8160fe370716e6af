#pragma once

#include "platform/Mat4.h"

namespace platform {

// A 2D camera looking down -z: position is the centre of the view, the view is
// viewportWidth x viewportHeight world units (times zoom), y up.
class OrthoCamera {
  public:
    OrthoCamera() = default;
    OrthoCamera(float viewportWidth, float viewportHeight);

    Vec3 position{0.0f, 0.0f, 0.0f};
    float viewportWidth = 0.0f;
    float viewportHeight = 0.0f;
    float zoom = 1.0f;
    float near = 0.0f;
    float far = 100.0f;

    // Recomputes combined() from the fields above.
    void update();
    const Mat4& combined() const { return combined_; }

    // A window pixel (origin top-left, y down, windowHeight pixels tall) to world units,
    // for a view drawn into the device viewport (vpX, vpY, vpWidth, vpHeight; origin
    // bottom-left). Uses the matrix of the last update().
    Point2 unproject(float windowX, float windowY, int windowHeight, float vpX, float vpY,
                     float vpWidth, float vpHeight) const;

  private:
    Mat4 combined_;
};

}  // namespace platform
