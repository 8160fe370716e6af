#pragma once

namespace entities {

// A rectangle object of a level map, in map pixels: lower-left corner and size.
struct MapRectangle {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// 1 world unit = 500 map pixels.
inline constexpr float PIXELS_PER_UNIT = 500.0f;

}  // namespace entities
