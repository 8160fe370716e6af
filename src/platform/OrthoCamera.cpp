#include "platform/OrthoCamera.h"

namespace platform {

OrthoCamera::OrthoCamera(float width, float height)
    : position{width / 2.0f, height / 2.0f, 0.0f}, viewportWidth(width), viewportHeight(height) {
    update();
}

void OrthoCamera::update() {
    const float halfW = zoom * viewportWidth / 2.0f;
    const float halfH = zoom * viewportHeight / 2.0f;
    // The camera sits at position looking down -z; near and far are distances from it.
    combined_ = Mat4::ortho(position.x - halfW, position.x + halfW, position.y - halfH,
                            position.y + halfH, near - position.z, far - position.z);
}

Point2 OrthoCamera::unproject(float windowX, float windowY, int windowHeight, float vpX, float vpY,
                              float vpWidth, float vpHeight) const {
    // Window pixel to normalised device coordinates of the viewport, then back through
    // the orthographic matrix (a scale and an offset per axis).
    const float pixelY = static_cast<float>(windowHeight) - windowY;
    const float ndcX = 2.0f * (windowX - vpX) / vpWidth - 1.0f;
    const float ndcY = 2.0f * (pixelY - vpY) / vpHeight - 1.0f;
    const Mat4& m = combined_;
    return Point2{(ndcX - m.at(0, 3)) / m.at(0, 0), (ndcY - m.at(1, 3)) / m.at(1, 1)};
}

}  // namespace platform
