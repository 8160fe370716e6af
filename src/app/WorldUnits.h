#pragma once

// The game's world units. The art and the maps are made at PIXELS_PER_UNIT pixels to a
// world unit: a map rectangle, a tile or a menu picture measured in pixels is that many
// units times PIXELS_PER_UNIT. The maps' tiles are TILE_PIXELS square.
namespace app {

inline constexpr float PIXELS_PER_UNIT = 500.0f;
// The map renderer's scale: world units per map pixel.
inline constexpr float UNITS_PER_PIXEL = 1.0f / PIXELS_PER_UNIT;
inline constexpr int TILE_PIXELS = 128;

}  // namespace app
