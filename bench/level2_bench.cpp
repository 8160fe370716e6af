// Level 2 on the headless backend, as level 1's benchmarks measure level 1: one frame of the
// running level and building its play screen.
#include "level_bench.h"

#include <memory>

#include "unit/level2_pilot.h"
#include "world/LevelTwoScreen.h"

namespace {

using levelbench::Before;
using levelbench::buildLevel;
using levelbench::levelFrames;
using Screen = world::LevelTwoScreen;

// The courier plays the level through as the scripted run of the tests does, over the
// kerbs and pits, across the blocks and over the hazards, past the checkpoints to the goal:
// blocks, checkpoints, the runner, pickups and hazards are in play.
void BM_LevelTwoFrame(benchmark::State& state) {
    levelFrames<Screen, 2>(state, [](level2::LevelTwo& level) {
        auto pilot = std::make_shared<level2::Pilot>(level);
        return [pilot] { pilot->steer(); };
    });
}
BENCHMARK(BM_LevelTwoFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

// A later build (a restart or retry).
void BM_LevelTwoBuild(benchmark::State& state) {
    buildLevel<Screen, 2>(state, Before::Nothing);
}
BENCHMARK(BM_LevelTwoBuild)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// The first build of the level in a run, nothing decoded or rendered before.
void BM_LevelTwoFirstBuild(benchmark::State& state) {
    buildLevel<Screen, 2>(state, Before::ForgetAll);
}
BENCHMARK(BM_LevelTwoFirstBuild)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// The first build after the menus' warm-up: what starting level 2 from the menus costs.
void BM_LevelTwoBuildAfterWarmUp(benchmark::State& state) {
    buildLevel<Screen, 2>(state, Before::WarmUp);
}
BENCHMARK(BM_LevelTwoBuildAfterWarmUp)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
