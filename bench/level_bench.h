#pragma once
// What the level benchmarks share: a headless game with a level's play screen current, a
// frame of the running level, and building its play screen.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/AssetWarmer.h"
#include "platform/DecodedImages.h"
#include "platform/Input.h"
#include "platform/TrueTypeFontMaker.h"
#include "unit/level_support.h"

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

// Frames of the level with D held, SPACE every 1.5 s and F every 0.7 s; the level starts
// again (untimed) when the courier is gone.
template <class Screen, int levelNumber>
void levelFrame(benchmark::State& state) {
    Level<Screen, levelNumber> level;
    level.app.pressKey(platform::Keys::D);
    int frame = 0;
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
        level.app.frame(FRAME);
        ++frame;
    }
}

enum class Before { Nothing, ForgetAll, WarmUp };

// Builds the level's play screen in each iteration; `before` (untimed) sets what is
// already decoded and rendered. The screen is released and freed untimed.
template <class Screen, int levelNumber>
void buildLevel(benchmark::State& state, Before before) {
    Level<Screen, levelNumber> level;
    for (auto _ : state) {
        state.PauseTiming();
        if (before != Before::Nothing) {
            platform::forgetDecodedImages();
            platform::forgetRenderedFonts();
        }
        if (before == Before::WarmUp) {
            platform::AssetWarmer warmer(Screen::pictureFiles(), Screen::fonts());
            warmer.finish();
        }
        state.ResumeTiming();
        auto screen = std::make_unique<Screen>(*level.game);
        benchmark::DoNotOptimize(screen.get());
        state.PauseTiming();
        screen->release();
        screen.reset();
        level.app.frame(0.0f);  // frees what the release handed to the end of the frame
        state.ResumeTiming();
    }
}

}  // namespace levelbench
