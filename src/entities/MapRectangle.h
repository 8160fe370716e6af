#pragma once

#include "app/WorldUnits.h"
#include "platform/Vec2.h"

namespace entities {

// A rectangle object of a level map, in map pixels: lower-left corner and size.
struct MapRectangle {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    // Its middle in world units.
    platform::Vec2 centre() const {
        return {(x + width / 2.0f) / app::PIXELS_PER_UNIT,
                (y + height / 2.0f) / app::PIXELS_PER_UNIT};
    }
};

}  // namespace entities
