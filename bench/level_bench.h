#pragma once
// What the level benchmarks share: a headless game with a level's play screen current, a
// frame of the running level, and building its play screen.
#include <benchmark/benchmark.h>

#include <functional>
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

// Frames of the level, `steer` (made for each start of the level) pressing the keys before
// each; the level starts again (untimed) when it has been left.
template <class Screen, int levelNumber, class MakeSteer>
void levelFrames(benchmark::State& state, MakeSteer makeSteer) {
    Level<Screen, levelNumber> level;
    std::function<void()> steer = makeSteer(level);
    int starts = 1;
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
    }
    // Frames a start of the level lasted, on average.
    state.counters["framesPerStart"] =
        static_cast<double>(state.iterations()) / static_cast<double>(starts);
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
