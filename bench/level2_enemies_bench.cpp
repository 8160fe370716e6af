// A frame of level 2 with an enemy at every airborne and walker spot of the map, all of them
// awake and moving; compare with BM_LevelOneFrame and BM_LevelTwoFrame of the same run.
#include "entities/AirEnemy.h"
#include "entities/LevelTwoEnemyBase.h"
#include "entities/Player.h"
#include "level_bench.h"
#include "unit/level2_spots.h"
#include "world/LevelObjects.h"
#include "world/LevelTwoObjects.h"
#include "world/LevelTwoScreen.h"

namespace {

using Screen = world::LevelTwoScreen;
using world::LevelTwoObjects;

// Every spot gets an enemy, the two kinds of each layer in turn, and the player is held past
// the last of them, where every one wakes: the flyers dive, the swoopers zigzag, the walkers
// rise, sink and circle.
void fillAndWake(levelbench::Level<Screen, 2>& level) {
    Screen& screen = *level.screen;
    LevelTwoObjects& objects = *screen.getLevelTwoObjects();
    level2::removeEnemies(objects);
    int i = 0;
    for (const auto& r : world::layerRectangles(screen, LevelTwoObjects::FLYER_LAYER)) {
        objects.getFlyers().add(LevelTwoObjects::makeFlyer(screen, r, i++ % 2));
    }
    for (const auto& r : world::layerRectangles(screen, LevelTwoObjects::WALKER_LAYER)) {
        objects.getWalkers().add(LevelTwoObjects::makeWalker(screen, r, i++ % 2));
    }
    platform::PhysicsBody& body = screen.getPlayer()->getBody();
    body.placeBody(75.0f, 1.7f, 0.0f);
    body.setVelocity(0.0f, 0.0f);
    body.setGravityFactor(0.0f);
}

void BM_LevelTwoFrameAllEnemiesAwake(benchmark::State& state) {
    levelbench::Level<Screen, 2> level;
    fillAndWake(level);
    int frame = 0;
    for (auto _ : state) {
        // The flyers switch themselves off about 2 s after waking: a fresh level every 1.5 s.
        if (frame % 90 == 89 || !level.levelIsCurrent()) {
            state.PauseTiming();
            level.restart();
            fillAndWake(level);
            state.ResumeTiming();
        }
        level.app.frame(levelbench::FRAME);
        ++frame;
    }
    state.counters["enemies"] =
        static_cast<double>(level.screen->getLevelTwoObjects()->getFlyers().size() +
                            level.screen->getLevelTwoObjects()->getWalkers().size());
}
BENCHMARK(BM_LevelTwoFrameAllEnemiesAwake)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
