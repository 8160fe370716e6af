#pragma once

#include <memory>

#include "app/GameApp.h"
#include "entities/GameState.h"
#include "entities/MapRectangle.h"
#include "entities/Player.h"
#include "platform/Application.h"
#include "platform/Random.h"
#include "platform/WidgetStage.h"
#include "screens/PauseMenu.h"
#include "unit/screen_change.h"
#include "world/GameScreens.h"

namespace play {

// The edges of a map rectangle, in world units.
inline float left(const entities::MapRectangle& r) {
    return r.x / app::PIXELS_PER_UNIT;
}
inline float right(const entities::MapRectangle& r) {
    return (r.x + r.width) / app::PIXELS_PER_UNIT;
}
inline float bottom(const entities::MapRectangle& r) {
    return r.y / app::PIXELS_PER_UNIT;
}
inline float top(const entities::MapRectangle& r) {
    return (r.y + r.height) / app::PIXELS_PER_UNIT;
}

// A headless game on the real assets with a level's play screen made current, stepped at
// 1/60 s. `levelNumber` says whose tutorial flag the constructor sets.
template <class Screen, int levelNumber>
class Level {
  public:
    static constexpr float FRAME = 1.0f / 60.0f;

    explicit Level(bool tutorial = false, unsigned seed = 7) {
        app::GameApp::staticInit();
        platform::seedRandom(seed);
        game = &app.start(std::make_unique<app::GameApp>(world::gameScreens()));
        if (levelNumber == 1) {
            game->setTutorialOnePending(tutorial);
        } else {
            game->setTutorialTwoPending(tutorial);
        }
        start();
    }

    // A fresh play screen replaces the current one, as the menus start it.
    void start() { screen = &testing_support::changeTo<Screen>(*game, *game); }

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

    // The pause menu's button in `row` (1 restart, 2 level select, 3 quit) is clicked in the
    // middle; the click acts in the next frame. The menu must show.
    void clickPauseButton(int row) {
        platform::WidgetStage& stage = screen->getPauseMenu()->getStage();
        stage.hit(-1.0f, -1.0f);  // lays the tables out
        const auto& rows = stage.root().children().at(1)->children().at(0)->children();
        const platform::SceneNode& button = *rows.at(static_cast<std::size_t>(row));
        const platform::Point2 p = button.stagePosition();
        // The 1600 x 900 stage on the 1280 x 720 window.
        app.click(static_cast<int>((p.x + button.width() / 2.0f) * 0.8f + 0.5f),
                  static_cast<int>(720.0f - (p.y + button.height() / 2.0f) * 0.8f + 0.5f));
    }

    bool levelIsCurrent() const { return game->getScreen() == screen; }
    // The current screen as S, or null.
    template <class S>
    S* current() const {
        return dynamic_cast<S*>(game->getScreen());
    }
    entities::Player& player() const { return *screen->getPlayer(); }
    platform::PhysicsBody& playerBody() const { return player().getBody(); }
    float playerX() const { return playerBody().position().x; }

    platform::HeadlessApp app;
    app::GameApp* game = nullptr;
    Screen* screen = nullptr;
};

}  // namespace play
