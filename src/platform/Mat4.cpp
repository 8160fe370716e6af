/*
 * Builds, multiplies and applies matrices that act on column vectors, so in a * b the matrix b
 * takes effect first.
 */
#include "platform/Mat4.h"

namespace platform {

Mat4 Mat4::ortho(float left, float right, float bottom, float top, float near, float far) {
    Mat4 r;
    // Opposite sides must differ. With left 0 and right 800 the scale is 0.0025 and the offset -1,
    // so x = 800 lands on 1.
    r.at(0, 0) = 2.0f / (right - left);
    r.at(1, 1) = 2.0f / (top - bottom);
    // Negative because the view looks down -z: z = -near maps to -1, z = -far to 1.
    r.at(2, 2) = -2.0f / (far - near);
    r.at(0, 3) = -(right + left) / (right - left);
    r.at(1, 3) = -(top + bottom) / (top - bottom);
    r.at(2, 3) = -(far + near) / (far - near);
    return r;
}

Mat4 Mat4::operator*(const Mat4& other) const {
    Mat4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += at(row, k) * other.at(k, col);
            }
            r.at(row, col) = sum;
        }
    }
    return r;
}

Vec3 Mat4::transform(const Vec3& p) const {
    const float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
    const float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
    const float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
    const float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    // w must not be zero; ortho matrices keep it at 1.
    return Vec3{x / w, y / w, z / w};
}

}  // namespace platform
