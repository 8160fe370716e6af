#pragma once
// What the level benchmarks share: a headless game with a level's play screen current, a
// frame of the running level (with the draw calls it makes in the window: its runs of quads
// of one texture, as the GL device draws them), and building its play screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/AssetWarmer.h"
#include "platform/DecodedImages.h"
#include "platform/Input.h"
#include "platform/TextureStore.h"
#include "platform/TrueTypeFontMaker.h"
#include "unit/level_support.h"
#include "world/GameScreens.h"

namespace levelbench {

constexpr float FRAME = 1.0f / 60.0f;

// The tests' headless level (no tutorial, seed 11), each start followed by a frame of no
// time.
template <class Screen, int levelNumber>
struct Level : play::Level<Screen, levelNumber> {
    Level() : play::Level<Screen, levelNumber>(false, 11) { this->app.frame(0.0f); }
    void restart() {
        this->start();
        this->app.frame(0.0f);
    }
};

// Frames of the level, `steer` (made for each start of the level) pressing the keys before
// each; the level starts again (untimed) when it has been left.
template <class Screen, int levelNumber, class MakeSteer>
void levelFrames(benchmark::State& state, MakeSteer makeSteer) {
    Level<Screen, levelNumber> level;
    std::function<void()> steer = makeSteer(level);
    int starts = 1;
    long long draws = 0;
    int mostDraws = 0;
    for (auto _ : state) {
        if (!level.levelIsCurrent()) {
            state.PauseTiming();
            level.restart();
            steer = makeSteer(level);
            ++starts;
            state.ResumeTiming();
        }
        steer();
        level.app.frame(FRAME);
        const int made = level.app.device().lastFrameDraws();
        draws += made;
        mostDraws = std::max(mostDraws, made);
    }
    // Frames a start of the level lasted, on average.
    state.counters["framesPerStart"] =
        static_cast<double>(state.iterations()) / static_cast<double>(starts);
    state.counters["drawsPerFrame"] =
        static_cast<double>(draws) /
        static_cast<double>(std::max<long long>(state.iterations(), 1));
    state.counters["mostDraws"] = mostDraws;
}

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

// Builds the level's play screen in each iteration, from the main menu; `before` (untimed)
// sets what is already decoded, rendered and on the device: everything a build before left
// (Nothing), nothing (ForgetAll), or what the menus' warm-up makes ready (WarmUp). The screen
// is released and freed untimed.
template <class Screen, int levelNumber>
void buildLevel(benchmark::State& state, Before before) {
    Menu menu;
    if (before == Before::Nothing) {
        Screen(*menu.game).release();  // the run's first build, untimed
        menu.app.frame(0.0f);
    }
    long long made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (before != Before::Nothing) {
            platform::forgetDecodedImages();
            platform::forgetRenderedFonts();
            platform::textureStore().clear();
        }
        if (before == Before::WarmUp) {
            platform::AssetWarmer warmer(Screen::pictureFiles(), Screen::fonts());
            warmer.finish();
            while (!warmer.allUploaded()) {
                warmer.uploadReady(platform::textureStore(), 1000);
            }
        }
        const long long texturesBefore = menu.app.device().texturesMade();
        state.ResumeTiming();
        auto screen = std::make_unique<Screen>(*menu.game);
        benchmark::DoNotOptimize(screen.get());
        state.PauseTiming();
        made += menu.app.device().texturesMade() - texturesBefore;
        screen->release();
        screen.reset();
        menu.app.frame(0.0f);  // frees what the release handed to the end of the frame
        state.ResumeTiming();
    }
    // Textures a build made (uploads), on average.
    state.counters["texturesMade"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
}

}  // namespace levelbench
