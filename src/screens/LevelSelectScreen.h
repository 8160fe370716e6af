#pragma once

#include <array>
#include <memory>

#include "platform/PackedAtlas.h"
#include "platform/PictureButton.h"
#include "platform/PointerListener.h"
#include "platform/Screen.h"
#include "platform/SpriteBase.h"
#include "platform/TextureImage.h"
#include "platform/WidgetStage.h"
#include "screens/ScreenStage.h"

namespace app {
class GameApp;
}

namespace screens {

// Six level buttons over a plain background (levels 1 and 2 open, four places locked and
// marked with a padlock) and a back button to the main menu. Opening it resets the
// respawn index; leaving it stops the game's music.
class LevelSelectScreen final : public platform::AppScreen {
  public:
    static constexpr const char* LEVELS_ATLAS = "ui/levels.json";
    static constexpr const char* LOCK_REGION = "lock";
    static constexpr const char* BACK_PICTURE = "back";
    static constexpr const char* LEVEL_ONE_UP = "level1_up";
    static constexpr const char* LEVEL_ONE_DOWN = "level1_down";
    static constexpr const char* LEVEL_TWO_UP = "level2_up";
    static constexpr const char* LEVEL_TWO_DOWN = "level2_down";
    static constexpr const char* TOP_MIDDLE_UP = "level3_up";
    static constexpr const char* TOP_MIDDLE_DOWN = "level3_down";
    static constexpr const char* TOP_RIGHT_UP = "level5_up";
    static constexpr const char* TOP_RIGHT_DOWN = "level5_down";
    static constexpr const char* BOTTOM_MIDDLE_UP = "level4_up";
    static constexpr const char* BOTTOM_MIDDLE_DOWN = "level4_down";
    static constexpr const char* BOTTOM_RIGHT_UP = "level6_up";
    static constexpr const char* BOTTOM_RIGHT_DOWN = "level6_down";
    // Background colour, 8-bit RGB.
    static constexpr int BACKGROUND_RED = 38;
    static constexpr int BACKGROUND_GREEN = 42;
    static constexpr int BACKGROUND_BLUE = 82;

    static constexpr float WORLD_WIDTH = 3.2f;
    static constexpr float WORLD_HEIGHT = 1.8f;
    static constexpr float FIRST_X = 0.8f;
    static constexpr float TOP_Y = 1.0f;
    static constexpr float SPACING = 0.612f;
    static constexpr float LOCK_SIZE = 0.3f;

    // The six places, in the order of the flags.
    enum Place { TOP_LEFT, TOP_MIDDLE, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_MIDDLE, BOTTOM_RIGHT };

    explicit LevelSelectScreen(app::GameApp& game);
    ~LevelSelectScreen() override;

    void render(float delta) override;
    void resize(int width, int height) override;

    // The padlock over each locked button's lower-left corner.
    void drawLocks();

    app::GameApp& getGame() { return game; }
    platform::PictureButton& getTopLeftButton() { return *buttons[TOP_LEFT]; }
    platform::PictureButton& getTopMiddleButton() { return *buttons[TOP_MIDDLE]; }
    platform::PictureButton& getTopRightButton() { return *buttons[TOP_RIGHT]; }
    platform::PictureButton& getBottomMiddleButton() { return *buttons[BOTTOM_MIDDLE]; }
    platform::PictureButton& getBottomLeftButton() { return *buttons[BOTTOM_LEFT]; }
    platform::PictureButton& getBottomRightButton() { return *buttons[BOTTOM_RIGHT]; }
    platform::PictureButton& getButton(Place place) { return *buttons[place]; }
    bool isLocked(Place place) const { return locked[place]; }
    platform::WidgetStage& getStage() { return view.stage(); }

    // The listeners' actions: start a level (nothing while its play screen is missing),
    // and back to the main menu.
    void startLevel(int level);
    void backToMenu();

  protected:
    void releaseResources() override;

  private:
    app::GameApp& game;
    ScreenStage view;
    std::unique_ptr<platform::PackedAtlas> atlas;
    std::unique_ptr<platform::TextureImage> backgroundTexture;
    std::array<platform::PictureButton*, 6> buttons{};
    platform::SpriteBase lock;
    std::array<bool, 6> locked{};
};

// Lights its level button while the pointer is over it.
class LevelButtonHighlight : public platform::PointerListener {
  public:
    LevelButtonHighlight(LevelSelectScreen& screen, platform::PictureButton& button)
        : screen(screen), button(button) {}
    bool pointerMoved(float, float) override {
        button.setChecked(true);
        return false;
    }

  protected:
    LevelSelectScreen& screen;
    platform::PictureButton& button;
};

// Level 1 starts when the pointer is released after a press on its button, wherever the
// pointer is by then.
class LevelOneButtonListener final : public LevelButtonHighlight {
  public:
    using LevelButtonHighlight::LevelButtonHighlight;
    void touchUp(float x, float y, platform::PointerButton pointerButton) override {
        const bool wasPressed = isPressed();
        PointerListener::touchUp(x, y, pointerButton);
        if (wasPressed && !isPressed()) {
            screen.startLevel(1);
        }
    }
};

// Level 2 starts on the press.
class LevelTwoButtonListener final : public LevelButtonHighlight {
  public:
    using LevelButtonHighlight::LevelButtonHighlight;
    bool touchDown(float, float, platform::PointerButton) override {
        screen.startLevel(2);
        return true;
    }
};

// A locked place: each press writes its line to standard output, nothing else.
class LockedLevelListener final : public LevelButtonHighlight {
  public:
    LockedLevelListener(LevelSelectScreen& screen, platform::PictureButton& button,
                        const char* line)
        : LevelButtonHighlight(screen, button), line(line) {}
    bool touchDown(float, float, platform::PointerButton) override;

  private:
    const char* line;
};

class LevelSelectBackListener final : public platform::PointerListener {
  public:
    explicit LevelSelectBackListener(LevelSelectScreen& screen) : screen(screen) {}
    bool touchDown(float, float, platform::PointerButton) override {
        screen.backToMenu();
        return true;
    }

  private:
    LevelSelectScreen& screen;
};

// Unlights the six level buttons whenever the pointer moves over the background; a
// press on it is taken as any listener takes one, and nothing more.
class LevelSelectBackgroundListener final : public platform::PointerListener {
  public:
    explicit LevelSelectBackgroundListener(LevelSelectScreen& screen) : screen(screen) {}
    bool pointerMoved(float, float) override;

  private:
    LevelSelectScreen& screen;
};

}  // namespace screens
