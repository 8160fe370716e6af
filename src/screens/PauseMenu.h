#pragma once

#include <memory>

#include "platform/GlyphFont.h"
#include "platform/PackedAtlas.h"
#include "platform/PictureButton.h"
#include "platform/PointerListener.h"
#include "platform/Screen.h"
#include "platform/WidgetStage.h"
#include "screens/FontFactory.h"
#include "screens/ScreenStage.h"

namespace app {
class GameApp;
}

namespace entities {
class LevelParts;
}

namespace screens {

// The panel a play screen shows while the level is paused by ESCAPE: a title and three
// buttons (restart the level, go to the level select, quit). The play screen draws,
// resizes and releases it, and makes its stage the input target only while it shows.
class PauseMenu {
  public:
    // The fonts of the three buttons, the title, and the invisible label under the stage.
    static constexpr FontChoice BUTTON_FONT{30, FontFactory::FACE_TWO};
    static constexpr FontChoice TITLE_FONT{40, FontFactory::FACE_ONE};
    static constexpr FontChoice BACKGROUND_FONT{100, FontFactory::FACE_THREE};

    explicit PauseMenu(entities::LevelParts& playScreen);
    ~PauseMenu();
    PauseMenu(const PauseMenu&) = delete;
    PauseMenu& operator=(const PauseMenu&) = delete;

    // Frees the stage, then the atlas, then the fonts and the skin's atlas. Safe from one
    // of the menu's own listeners: all of them go at the end of the frame, the stage first.
    void release();
    // The stage follows the window (letterboxed), the camera is not centred again.
    void resize(int width, int height);
    // Nothing to do each paused frame: the buttons act through the stage.
    void update() {}

    platform::WidgetStage& getStage() { return view.stage(); }

    // Level 1 or 2: a new play screen of that level on the game becomes current and the
    // screen that was current is released. Any other level, or a level whose play screen
    // the game does not have, changes nothing (false).
    static bool switchToLevel(int level, app::GameApp& game);

  private:
    ScreenStage view;
    std::unique_ptr<platform::PackedAtlas> atlas;
    // The skin's pictures, the title's and the buttons' fonts, and the background's.
    std::unique_ptr<platform::PackedAtlas> skinAtlas;
    std::unique_ptr<platform::GlyphFont> restartFont;
    std::unique_ptr<platform::GlyphFont> levelsFont;
    std::unique_ptr<platform::GlyphFont> quitFont;
    std::unique_ptr<platform::GlyphFont> titleFont;
    std::unique_ptr<platform::GlyphFont> backgroundFont;
};

// Pointer over the restart button checks it; a click restarts the level.
class RestartButtonListener : public platform::PointerListener {
  public:
    RestartButtonListener(entities::LevelParts& playScreen, platform::PictureButton& button,
                          PauseMenu& menu);
    bool pointerMoved(float x, float y) override { return onMouseMoved(x, y); }
    void clicked(float, float) override { restartCurrentLevel(); }

    bool onMouseMoved(float x, float y);
    // A new play screen of the same level becomes current, then this one is released.
    void restartCurrentLevel();

  private:
    entities::LevelParts& playScreen;
    platform::PictureButton& button;
    [[maybe_unused]] PauseMenu& menu;
};

// Pointer over the level-select button checks it; a click opens the level select.
class LevelsMenuButtonListener : public platform::PointerListener {
  public:
    LevelsMenuButtonListener(entities::LevelParts& playScreen, platform::PictureButton& button,
                             PauseMenu& menu);
    bool pointerMoved(float x, float y) override { return onMouseMoved(x, y); }
    void clicked(float, float) override { openLevelSelect(); }

    bool onMouseMoved(float x, float y);
    // The level select becomes current, then the play screen is released.
    void openLevelSelect();

  private:
    entities::LevelParts& playScreen;
    platform::PictureButton& button;
    [[maybe_unused]] PauseMenu& menu;
};

// Pointer over the quit button checks it; a click ends the program.
class QuitButtonListener : public platform::PointerListener {
  public:
    QuitButtonListener(platform::PictureButton& button, PauseMenu& menu);
    bool pointerMoved(float x, float y) override { return onMouseMoved(x, y); }
    void clicked(float, float) override { exitGame(); }

    bool onMouseMoved(float x, float y);
    void exitGame();

  private:
    platform::PictureButton& button;
    [[maybe_unused]] PauseMenu& menu;
};

// The pointer over free space (the invisible label under the whole stage) unchecks the
// three buttons.
class PauseBackgroundListener : public platform::PointerListener {
  public:
    PauseBackgroundListener(platform::PictureButton& restartButton,
                            platform::PictureButton& quitButton,
                            platform::PictureButton& levelsButton, PauseMenu& menu);
    bool pointerMoved(float x, float y) override { return onBackgroundMoved(x, y); }

    bool onBackgroundMoved(float x, float y);

  private:
    platform::PictureButton& restartButton;
    platform::PictureButton& quitButton;
    platform::PictureButton& levelsButton;
    [[maybe_unused]] PauseMenu& menu;
};

}  // namespace screens
