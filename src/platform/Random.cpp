#include "platform/Random.h"

#include <random>

namespace platform {
namespace {
std::mt19937_64& engine() {
    static std::mt19937_64 e{std::random_device{}()};
    return e;
}
}  // namespace

float randomUnit() {
    // The top 24 bits give every float step of [0, 1) equally often and never 1.
    return static_cast<float>(engine()() >> 40) * (1.0f / 16777216.0f);
}

void seedRandom(std::uint64_t seed) {
    engine().seed(seed);
}

}  // namespace platform
