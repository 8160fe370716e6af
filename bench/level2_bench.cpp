// Level 2 on the headless backend, as level 1's benchmarks measure level 1: one frame of the
// running level and building its play screen.
#include "level_bench.h"
#include "world/LevelTwoScreen.h"

namespace {

using levelbench::Before;
using levelbench::buildLevel;
using levelbench::levelFrame;
using Screen = world::LevelTwoScreen;

// The courier walks right with D held, jumps every 1.5 s and shoots every 0.7 s: blocks,
// checkpoints, the runner, pickups and hazards are in play.
void BM_LevelTwoFrame(benchmark::State& state) {
    levelFrame<Screen, 2>(state);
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
