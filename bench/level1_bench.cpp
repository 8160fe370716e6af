// Level 1 on the headless backend: one frame of a running level (draw, then logic), with
// the draw calls it makes in the window, and building the level's play screen (map, bodies,
// atlases, fonts, sounds).
#include "level_bench.h"
#include "world/PlayScreen.h"

namespace {

using levelbench::Before;
using levelbench::buildLevel;
using levelbench::levelFrames;
using Screen = world::PlayScreen;

// The courier runs by itself, jumps every 1.5 s and shoots every 0.7 s (floor collapsing,
// pickups, shots and enemies in play); the level starts again when the courier is gone.
void BM_LevelOneFrame(benchmark::State& state) {
    levelFrames<Screen, 1>(state, [](auto& level) {
        return [&level, frame = 0]() mutable {
            if (frame % 90 == 0) {
                level.app.tapKey(platform::Keys::SPACE);
            }
            if (frame % 42 == 0) {
                level.app.tapKey(platform::Keys::F);
            }
            ++frame;
        };
    });
}
BENCHMARK(BM_LevelOneFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

// A later build (a restart): pictures, glyphs and their textures are kept from the builds
// before.
void BM_LevelOneBuild(benchmark::State& state) {
    buildLevel<Screen, 1>(state, Before::Nothing);
}
BENCHMARK(BM_LevelOneBuild)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// The first build of the level in a run: no picture decoded, no font rendered, nothing on
// the device before.
void BM_LevelOneFirstBuild(benchmark::State& state) {
    buildLevel<Screen, 1>(state, Before::ForgetAll);
}
BENCHMARK(BM_LevelOneFirstBuild)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// The first build after the menus' warm-up has decoded the level's pictures and rendered
// the glyphs of its fonts (on a worker) and put them on the device (all untimed): what
// starting level 1 from the menus costs.
void BM_LevelOneBuildAfterWarmUp(benchmark::State& state) {
    buildLevel<Screen, 1>(state, Before::WarmUp);
}
BENCHMARK(BM_LevelOneBuildAfterWarmUp)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
