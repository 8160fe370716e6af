#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/PackedAtlas.h"
#include "platform/PictureButton.h"
#include "platform/PointerListener.h"
#include "platform/Screen.h"
#include "platform/TextureImage.h"
#include "platform/WidgetStage.h"
#include "screens/ScreenStage.h"

namespace app {
class GameApp;
}

namespace screens {

// The first screen: the background picture, the levels, credits and exit buttons that
// light up under the pointer, and the sound toggle. Starts the game's music when sound is
// on and keeps it in step with the sound switch.
class MainMenuScreen final : public platform::AppScreen {
  public:
    static constexpr const char* MENU_ATLAS = "ui/menu.json";
    static constexpr const char* SOUND_ATLAS = "ui/sound.json";
    static constexpr const char* MENU_BACKGROUND = "ui/menu_background.png";
    // The picture files the menu opens (its atlas pages and its background), found without
    // decoding any; one that cannot be read is left out, for the menu to report.
    static std::vector<std::string> pictureFiles();
    static constexpr const char* LEVELS_UP = "levels_up";
    static constexpr const char* LEVELS_DOWN = "levels_down";
    static constexpr const char* CREDITS_UP = "credits_up";
    static constexpr const char* CREDITS_DOWN = "credits_down";
    static constexpr const char* EXIT_UP = "exit_up";
    static constexpr const char* EXIT_DOWN = "exit_down";
    static constexpr const char* SOUND_UP = "sound_up";
    static constexpr const char* SOUND_DOWN = "sound_down";

    static constexpr float WORLD_WIDTH = 3.2f;
    static constexpr float WORLD_HEIGHT = 1.8f;

    explicit MainMenuScreen(app::GameApp& game);
    ~MainMenuScreen() override;

    void render(float delta) override;
    void resize(int width, int height) override;

    // Starts the music when sound went on, pauses it when sound went off.
    void syncMusic();

    app::GameApp& getGame() { return game; }

    // The listeners' actions.
    void openCredits();
    void openLevelSelect();
    void exitGame();
    void toggleSound();

    // For tests: the widgets as built.
    platform::PictureButton& levelsButton() { return *levels; }
    platform::PictureButton& creditsButton() { return *credits; }
    platform::PictureButton& exitButton() { return *exit; }
    platform::PictureButton& soundToggle() { return *toggle; }
    platform::WidgetStage& getStage() { return view.stage(); }

  protected:
    void releaseResources() override;

  private:
    app::GameApp& game;
    ScreenStage view;
    std::unique_ptr<platform::PackedAtlas> menuAtlas;
    std::unique_ptr<platform::PackedAtlas> soundAtlas;
    std::unique_ptr<platform::TextureImage> background;
    platform::PictureButton* levels = nullptr;
    platform::PictureButton* credits = nullptr;
    platform::PictureButton* exit = nullptr;
    platform::PictureButton* toggle = nullptr;
};

// Lights its button while the pointer is over it (shared by the three menu buttons).
class MenuButtonHighlight : public platform::PointerListener {
  public:
    MenuButtonHighlight(MainMenuScreen& screen, platform::PictureButton& button)
        : screen(screen), button(button) {}
    bool pointerMoved(float x, float y) override { return onMouseMoved(x, y); }
    // Checks the button (no change event) and lets the event go on.
    bool onMouseMoved(float, float) {
        button.setChecked(true);
        return false;
    }

  protected:
    MainMenuScreen& screen;
    platform::PictureButton& button;
};

class CreditsButtonListener final : public MenuButtonHighlight {
  public:
    using MenuButtonHighlight::MenuButtonHighlight;
    bool touchDown(float, float, platform::PointerButton) override {
        screen.openCredits();
        return true;
    }
};

class ExitButtonListener final : public MenuButtonHighlight {
  public:
    using MenuButtonHighlight::MenuButtonHighlight;
    bool touchDown(float, float, platform::PointerButton) override {
        screen.exitGame();
        return true;
    }
};

class LevelsButtonListener final : public MenuButtonHighlight {
  public:
    using MenuButtonHighlight::MenuButtonHighlight;
    bool touchDown(float, float, platform::PointerButton) override {
        screen.openLevelSelect();
        return true;
    }
};

// Unlights the three buttons whenever the pointer moves over the background.
class MenuBackgroundListener final : public platform::PointerListener {
  public:
    MenuBackgroundListener(MainMenuScreen& screen, platform::PictureButton& levels,
                           platform::PictureButton& credits, platform::PictureButton& exit)
        : screen(screen), levels(levels), credits(credits), exit(exit) {}
    bool pointerMoved(float x, float y) override { return onBackgroundMoved(x, y); }
    bool onBackgroundMoved(float, float) {
        levels.setChecked(false);
        credits.setChecked(false);
        exit.setChecked(false);
        return false;
    }

  private:
    [[maybe_unused]] MainMenuScreen& screen;
    platform::PictureButton& levels;
    platform::PictureButton& credits;
    platform::PictureButton& exit;
};

// Flips the sound switch on a click; the toggle flips its own picture.
class SoundToggleListener final : public platform::PointerListener {
  public:
    explicit SoundToggleListener(MainMenuScreen& screen) : screen(screen) {}
    void clicked(float, float) override { screen.toggleSound(); }

  private:
    MainMenuScreen& screen;
};

}  // namespace screens
