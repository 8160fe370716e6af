#pragma once

#include <cstdint>

// The collision categories of a level: one bit each. A fixture meets another when each
// one's mask holds the other's category; the collision rules switch on the OR of the two.
namespace entities::category {

inline constexpr std::int16_t PICKUP = 1;  // a pickup or bonus pickup still to be taken
inline constexpr std::int16_t PLAYER = 2;
inline constexpr std::int16_t PROJECTILE = 4;
inline constexpr std::int16_t ENEMY = 8;  // an enemy's body
inline constexpr std::int16_t GOAL_LINE = 16;
inline constexpr std::int16_t OUT_OF_PLAY = 32;  // taken pickups, dead enemies: meet nothing
inline constexpr std::int16_t FIXED_BLOCK = 64;
inline constexpr std::int16_t BLOCK_EDGE = 128;    // a fixed block's harmful left edge
inline constexpr std::int16_t GROUND = 256;        // ground and walls
inline constexpr std::int16_t HIT_SHAPE = 512;     // an enemy's hit shape
inline constexpr std::int16_t HURT_PLAYER = 1024;  // the player while it blinks after a hurt
inline constexpr std::int16_t GOAL_RUNNER = 2048;  // level 1's companion, level 2's runner
inline constexpr std::int16_t MOVING_BLOCK = 4096;
inline constexpr std::int16_t TRIGGER_ZONE = 8192;  // a checkpoint of level 2

// The player's body, hurt or not.
inline constexpr bool isPlayer(int category) {
    return category == PLAYER || category == HURT_PLAYER;
}

}  // namespace entities::category
