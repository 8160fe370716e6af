#pragma once

#include <vector>

#include "entities/AirEnemy.h"
#include "entities/LevelTwoEnemyBase.h"
#include "platform/Random.h"
#include "world/LevelObjects.h"
#include "world/LevelTwoObjects.h"
#include "world/LevelTwoScreen.h"

namespace level2 {

// The kinds the level-2 builder picks for a seed, spot by spot in map order (0, 1 or 2, as
// the builder numbers them), found by drawing the random values it draws: one for each
// moving block, then one for each airborne spot, then one for each walker spot.
struct Picks {
    std::vector<int> air;
    std::vector<int> walkers;
};

// The numbers of rectangles on the layers whose objects draw a random value as they are built.
struct SpotCounts {
    int blocks = 0;
    int air = 0;
    int walkers = 0;

    static SpotCounts of(world::LevelTwoScreen& screen) {
        using world::LevelTwoObjects;
        auto count = [&screen](int layer) {
            return static_cast<int>(world::layerRectangles(screen, layer).size());
        };
        return {count(LevelTwoObjects::BLOCK_LAYER), count(LevelTwoObjects::FLYER_LAYER),
                count(LevelTwoObjects::WALKER_LAYER)};
    }
};

// Draws from the game's random source: reseed it before building a level.
inline Picks picksFor(unsigned seed, const SpotCounts& spots) {
    platform::seedRandom(seed);
    auto pick = [] { return static_cast<int>(platform::randomUnit() * 3.0f); };
    Picks out;
    for (int i = 0; i < spots.blocks; ++i) {
        platform::randomUnit();
    }
    for (int i = 0; i < spots.air; ++i) {
        out.air.push_back(pick());
    }
    for (int i = 0; i < spots.walkers; ++i) {
        out.walkers.push_back(pick());
    }
    return out;
}

// Takes away the enemies the builder made, bodies and all, so that a test or benchmark
// places its own.
inline void removeEnemies(world::LevelTwoObjects& objects) {
    for (auto& f : objects.getFlyers()) {
        f->destroy();
    }
    objects.getFlyers().clear();
    for (auto& w : objects.getWalkers()) {
        w->destroy();
    }
    objects.getWalkers().clear();
}

}  // namespace level2
