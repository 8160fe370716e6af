#include "world/GameScreens.h"

#include "screens/LevelResultScreen.h"
#include "screens/MainMenuScreen.h"
#include "screens/RetryScreen.h"
#include "screens/StoryScreen.h"
#include "world/PlayScreen.h"

namespace world {

namespace {

class GameScreenFactory final : public app::ScreenFactory {
  public:
    std::unique_ptr<platform::AppScreen> makeMainMenu(app::GameApp& game) const override {
        return std::make_unique<screens::MainMenuScreen>(game);
    }

    std::unique_ptr<platform::AppScreen> makeLevel(app::GameApp& game, int level) const override {
        switch (level) {
            case 1:
                return std::make_unique<PlayScreen>(game);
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
    std::vector<std::string> warmUpPictures() const override { return PlayScreen::pictureFiles(); }
    std::vector<platform::FontAhead> warmUpFonts() const override { return PlayScreen::fonts(); }
};

}  // namespace

const app::ScreenFactory& gameScreens() {
    static const GameScreenFactory factory;
    return factory;
}

}  // namespace world
