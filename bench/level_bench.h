#pragma once
// What the level benchmarks share: a headless game with a level's play screen current, a
// frame of the running level, and building its play screen.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameApp.h"
#include "platform/Application.h"
#include "platform/AssetWarmer.h"
#include "platform/DecodedImages.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/TrueTypeFontMaker.h"

namespace levelbench {

constexpr float FRAME = 1.0f / 60.0f;

template <class Screen>
struct Level {
    platform::HeadlessApp app;
    app::GameApp* game = nullptr;
    Screen* screen = nullptr;

    Level() {
        app::GameApp::staticInit();
        platform::seedRandom(11);
        game = &app.start(std::make_unique<app::GameApp>());
        game->setTutorialOnePending(false);
        game->setTutorialTwoPending(false);
        restart();
    }
    void restart() {
        platform::AppScreen* old = game->getScreen();
        auto next = std::make_unique<Screen>(*game);
        screen = next.get();
        game->switchScreen(std::move(next));
        old->release();
        app.frame(0.0f);
    }
};

// Frames of the level with D held, SPACE every 1.5 s and F every 0.7 s; the level starts
// again (untimed) when the courier is gone.
template <class Screen>
void levelFrame(benchmark::State& state) {
    Level<Screen> level;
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
template <class Screen>
void buildLevel(benchmark::State& state, Before before) {
    Level<Screen> level;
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
