#pragma once

#include <cstdint>

namespace platform {

// The game's default random source: a uniform value in [0, 1).
float randomUnit();
// Restarts the source from a seed, so that tests see a repeatable sequence.
void seedRandom(std::uint64_t seed);

}  // namespace platform
