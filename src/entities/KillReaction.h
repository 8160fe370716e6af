#pragma once

#include <cstdint>

namespace platform {
class PhysicsBody;
class PhysicsFixture;
class SoundEffect;
}  // namespace platform

namespace entities {

// What a shot enemy of either level does as it dies.

inline constexpr int KILL_POINTS = 50;

// Once only (`given` still false): the death sound when sound is on, and the kill's 50
// points; then `given` is set.
void scoreKill(bool& given, platform::SoundEffect& sound);

// Every fixture of the body becomes a sensor with category `category`, mask all, group 0,
// and `kept` (one of them) is given the same filter again with each: the body blocks and
// hurts nothing any more.
void disableFixtures(platform::PhysicsBody& body, platform::PhysicsFixture& kept,
                     std::int16_t category);

}  // namespace entities
