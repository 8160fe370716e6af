// Level 1 on the headless backend: one frame of a running level (draw, then logic), with
// the draw calls a frame makes in the window (its runs of quads of one texture, as the GL
// device draws them), and building the level's play screen (map, bodies, atlases, fonts,
// sounds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "platform/AssetWarmer.h"
#include "platform/DecodedImages.h"
#include "platform/Input.h"
#include "platform/TextureStore.h"
#include "platform/TrueTypeFontMaker.h"
#include "unit/level1_support.h"
#include "world/GameScreens.h"
#include "world/PlayScreen.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// The tests' headless level 1 (no tutorial, seed 11), each start followed by a frame of
// no time.
struct Level : level1::LevelOne {
    Level() : LevelOne(false, 11) { app.frame(0.0f); }
    void restart() {
        start();
        app.frame(0.0f);
    }
};

// A frame of the level while the courier runs, jumps every 1.5 s and shoots every 0.7 s
// (floor collapsing, pickups, shots and enemies in play); the level starts again when
// the courier is gone.
void BM_LevelOneFrame(benchmark::State& state) {
    Level level;
    int frame = 0;
    long long draws = 0;
    long long levelFrames = 0;
    int mostDraws = 0;
    for (auto _ : state) {
        if (level.game->getScreen() != level.screen) {
            state.PauseTiming();
            level.restart();
            state.ResumeTiming();
        }
        if (frame % 90 == 0) {
            level.app.tapKey(platform::Keys::SPACE);
        }
        if (frame % 42 == 0) {
            level.app.tapKey(platform::Keys::F);
        }
        const bool inLevel = level.game->getScreen() == level.screen;
        level.app.frame(FRAME);
        if (inLevel) {
            const int made = level.app.device().lastFrameDraws();
            draws += made;
            mostDraws = std::max(mostDraws, made);
            ++levelFrames;
        }
        ++frame;
    }
    state.counters["draws_per_frame"] =
        static_cast<double>(draws) / static_cast<double>(std::max(levelFrames, 1LL));
    state.counters["most_draws"] = mostDraws;
}
BENCHMARK(BM_LevelOneFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

enum class Before { Nothing, ForgetAll, WarmUp };

// The game on its main menu, which keeps nothing in the texture store.
struct Menu {
    platform::HeadlessApp app;
    app::GameApp* game = nullptr;
    Menu() {
        app::GameApp::staticInit();
        game = &app.start(std::make_unique<app::GameApp>(world::gameScreens()));
        app.frame(0.0f);
    }
};

// Builds the level-1 play screen in each iteration; `before` (untimed) sets what is
// already decoded, rendered and on the device. The screen is released and freed untimed.
void buildLevelOne(benchmark::State& state, Before before) {
    Menu menu;
    if (before == Before::Nothing) {
        world::PlayScreen(*menu.game).release();  // the run's first build, untimed
        menu.app.frame(0.0f);
    }
    long long uploads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (before != Before::Nothing) {
            platform::forgetDecodedImages();
            platform::forgetRenderedFonts();
            platform::textureStore().clear();
        }
        if (before == Before::WarmUp) {
            platform::AssetWarmer warmer(world::PlayScreen::pictureFiles(),
                                         world::PlayScreen::fonts());
            warmer.finish();
            while (!warmer.allUploaded()) {
                warmer.uploadReady(platform::textureStore(), 1000);
            }
        }
        const long long made = menu.app.device().texturesMade();
        state.ResumeTiming();
        auto screen = std::make_unique<world::PlayScreen>(*menu.game);
        benchmark::DoNotOptimize(screen.get());
        state.PauseTiming();
        uploads += menu.app.device().texturesMade() - made;
        screen->release();
        screen.reset();
        menu.app.frame(0.0f);  // frees what the release handed to the end of the frame
        state.ResumeTiming();
    }
    state.counters["textures_made"] =
        benchmark::Counter(static_cast<double>(uploads), benchmark::Counter::kAvgIterations);
}

// A later build (a restart): pictures, glyphs and their textures are kept from the builds
// before.
void BM_LevelOneBuild(benchmark::State& state) {
    buildLevelOne(state, Before::Nothing);
}
BENCHMARK(BM_LevelOneBuild)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// The first build of the level in a run: no picture decoded, no font rendered, nothing on
// the device before.
void BM_LevelOneFirstBuild(benchmark::State& state) {
    buildLevelOne(state, Before::ForgetAll);
}
BENCHMARK(BM_LevelOneFirstBuild)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// The first build after the menus' warm-up has decoded the level's pictures and rendered
// the glyphs of its fonts (on a worker) and put them on the device (all untimed): what
// starting level 1 from the menus costs.
void BM_LevelOneBuildAfterWarmUp(benchmark::State& state) {
    buildLevelOne(state, Before::WarmUp);
}
BENCHMARK(BM_LevelOneBuildAfterWarmUp)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
