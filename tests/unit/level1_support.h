#pragma once

#include <memory>

#include "app/GameApp.h"
#include "entities/GameState.h"
#include "entities/Player.h"
#include "platform/Application.h"
#include "platform/Random.h"
#include "unit/screen_change.h"
#include "world/GameScreens.h"
#include "world/PlayScreen.h"

namespace level1 {

// A headless game on the real assets with level 1 made current, stepped at 1/60 s.
class LevelOne {
  public:
    static constexpr float FRAME = 1.0f / 60.0f;

    explicit LevelOne(bool tutorial = false, unsigned seed = 7) {
        app::GameApp::staticInit();
        platform::seedRandom(seed);
        game = &app.start(std::make_unique<app::GameApp>(world::gameScreens()));
        game->setTutorialOnePending(tutorial);
        start();
    }

    // A fresh level-1 screen replaces the current one, as the menus start it.
    void start() { screen = &testing_support::changeTo<world::PlayScreen>(*game, *game); }

    void frame() { app.frame(FRAME); }
    void frames(int n) { app.frames(n, FRAME); }
    // Frames until the condition holds (false after `limit` frames).
    template <class Condition>
    bool runUntil(Condition done, int limit = 60 * 60) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            frame();
        }
        return done();
    }

    bool levelIsCurrent() const { return game->getScreen() == screen; }
    entities::Player& player() const { return *screen->getPlayer(); }
    platform::PhysicsBody& playerBody() const { return player().getBody(); }
    float playerX() const { return playerBody().position().x; }

    platform::HeadlessApp app;
    app::GameApp* game = nullptr;
    world::PlayScreen* screen = nullptr;
};

}  // namespace level1
