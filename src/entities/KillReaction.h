#pragma once

#include <cstdint>
#include <memory>

#include "entities/Categories.h"
#include "platform/FrameAnimation.h"

namespace platform {
class PackedAtlas;
class PhysicsBody;
class PhysicsFixture;
class SoundEffect;
}  // namespace platform

namespace entities {

// What the enemies that a shot kills (level 1's and level 2's airborne ones) share: the
// masks of their two kinds of fixture, their death animation, and what they do as they die.

// The body (or outer sensor, category 8) meets the ground, shots and the player; the hit
// shape (512) the player and shots.
inline constexpr std::int16_t ENEMY_BODY_MASK =
    category::GROUND | category::PROJECTILE | category::PLAYER;
inline constexpr std::int16_t HIT_SHAPE_MASK = category::PLAYER | category::PROJECTILE;
static_assert(ENEMY_BODY_MASK == 262 && HIT_SHAPE_MASK == 6);

inline constexpr int KILL_POINTS = 50;
inline constexpr const char* DEATH_REGION = "enemy_death";

// The twelve 96 x 96 frames of the death strip of the level's main atlas, 0.1 s each.
std::unique_ptr<platform::FrameAnimation<>> makeDeathAnimation(const platform::PackedAtlas& atlas);

// Once only (`given` still false): the death sound when sound is on, and the kill's 50
// points; then `given` is set.
void scoreKill(bool& given, platform::SoundEffect& sound);

// Every fixture of the body becomes a sensor with category `category`, mask all, group 0,
// and `kept` (one of them) is given the same filter again with each: the body blocks and
// hurts nothing any more.
void disableFixtures(platform::PhysicsBody& body, platform::PhysicsFixture& kept,
                     std::int16_t category);

}  // namespace entities
