/*
 * Builds the game's screens behind the factory interface and names the pictures and fonts they
 * use. The factory holds no state: a make call returns a new screen owned by the caller, and
 * gameScreens hands out one shared instance. Level numbers are resolved by two separate switches,
 * one for screens and one for pictures, which have to agree.
 */
#include "world/GameScreens.h"

#include <algorithm>

#include "screens/LevelResultScreen.h"
#include "screens/MainMenuScreen.h"
#include "screens/RetryScreen.h"
#include "screens/StoryScreen.h"
#include "world/LevelTwoScreen.h"
#include "world/PlayScreen.h"

namespace world {

namespace {

class GameScreenFactory final : public app::ScreenFactory {
  public:
    std::unique_ptr<platform::AppScreen> makeMainMenu(app::GameApp& game) const override {
        return std::make_unique<screens::MainMenuScreen>(game);
    }

    // Levels count from 1. Another number gives null rather than an error, so the caller has to
    // allow for it. A new level needs a case both here and in levelPictures.
    std::unique_ptr<platform::AppScreen> makeLevel(app::GameApp& game, int level) const override {
        switch (level) {
            case 1:
                return std::make_unique<PlayScreen>(game);
            case 2:
                return std::make_unique<LevelTwoScreen>(game);
            default:
                return nullptr;
        }
    }

    std::unique_ptr<platform::AppScreen> makeRetry(app::GameApp& game, int level,
                                                   bool secondPicture) const override {
        return std::make_unique<screens::RetryScreen>(game, level, secondPicture);
    }
    std::unique_ptr<platform::AppScreen> makeStory(app::GameApp& game) const override {
        return std::make_unique<screens::StoryScreen>(game);
    }
    std::unique_ptr<platform::AppScreen> makeLevelResult(app::GameApp& game) const override {
        return std::make_unique<screens::LevelResultScreen>(game);
    }

    std::vector<std::string> mainMenuPictures() const override {
        return screens::MainMenuScreen::pictureFiles();
    }
    // Level 1's pictures, then those level 2 adds, each file once; both levels make the
    // same fonts.
    std::vector<std::string> warmUpPictures() const override {
        std::vector<std::string> files = PlayScreen::pictureFiles();
        for (std::string& file : LevelTwoScreen::pictureFiles()) {
            // The search covers the list as it grows, so a name repeated inside level 2's own list
            // is dropped too: A, B followed by B, C, C gives A, B, C.
            if (std::find(files.begin(), files.end(), file) == files.end()) {
                files.push_back(std::move(file));
            }
        }
        return files;
    }
    std::vector<platform::FontAhead> warmUpFonts() const override { return PlayScreen::fonts(); }
    std::vector<std::string> levelPictures(int level) const override {
        switch (level) {
            case 1:
                return PlayScreen::pictureFiles();
            case 2:
                return LevelTwoScreen::pictureFiles();
            default:
                return {};
        }
    }
};

}  // namespace

const app::ScreenFactory& gameScreens() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid between calls.
    static const GameScreenFactory factory;
    return factory;
}

}  // namespace world
