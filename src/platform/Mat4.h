#pragma once

#include <array>

namespace platform {

// A point in world units (or any 2D plane).
struct Point2 {
    float x = 0.0f;
    float y = 0.0f;
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// A 4x4 matrix, column-major (m[column * 4 + row]), as the drawing device takes it.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return Mat4{}; }
    // Orthographic projection of the box [left, right] x [bottom, top] x [near, far] onto
    // the unit cube, y up.
    static Mat4 ortho(float left, float right, float bottom, float top, float near = 0.0f,
                      float far = 1.0f);

    float& at(int row, int column) { return m[column * 4 + row]; }
    float at(int row, int column) const { return m[column * 4 + row]; }
    const float* data() const { return m.data(); }

    Mat4 operator*(const Mat4& other) const;
    // The point (x, y, z, 1) through the matrix, divided by w.
    Vec3 transform(const Vec3& p) const;

    bool operator==(const Mat4&) const = default;
};

}  // namespace platform
