/*
 * Builds the main menu on a stage and turns pointer events into screen changes, exit or a sound
 * switch. The constructor loads the atlases, gives each button a listener and hands the widgets to
 * the stage, keeping plain pointers to the buttons. Listeners call back into the action methods
 * here. Sound runs through two flags shared on GameApp: toggleSound flips one, and the next render
 * brings the music into line with it.
 */
#include "screens/MainMenuScreen.h"

#include "app/GameApp.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/PictureWidget.h"
#include "platform/Runtime.h"
#include "platform/WidgetSkin.h"
#include "screens/CreditsScreen.h"
#include "screens/HighlightButton.h"
#include "screens/LevelSelectScreen.h"

namespace screens {

MainMenuScreen::MainMenuScreen(app::GameApp& game) : game(game) {
    view = ScreenStage(WORLD_WIDTH, WORLD_HEIGHT, &game.batch());

    // A member, not a local like the skin, because the buttons go on showing its pictures after
    // the constructor ends.
    menuAtlas = std::make_unique<platform::PackedAtlas>(platform::assetFile(MENU_ATLAS));
    platform::WidgetSkin menuSkin;
    menuSkin.addAtlasPictures(*menuAtlas);

    auto creditsButton = makeHighlightButton(menuSkin, CREDITS_UP, CREDITS_DOWN);
    creditsButton->addListener(std::make_unique<CreditsButtonListener>(*this, *creditsButton));
    auto exitButton = makeHighlightButton(menuSkin, EXIT_UP, EXIT_DOWN);
    exitButton->addListener(std::make_unique<ExitButtonListener>(*this, *exitButton));
    auto levelsButton = makeHighlightButton(menuSkin, LEVELS_UP, LEVELS_DOWN);
    levelsButton->addListener(std::make_unique<LevelsButtonListener>(*this, *levelsButton));

    background = std::make_unique<platform::TextureImage>(platform::assetFile(MENU_BACKGROUND));
    auto backgroundWidget = std::make_unique<platform::PictureWidget>(*background);
    // The listener keeps references to the buttons. Moving their unique_ptrs into the stage later
    // does not move the buttons themselves, so the references stay valid.
    backgroundWidget->addListener(std::make_unique<MenuBackgroundListener>(
        *this, *levelsButton, *creditsButton, *exitButton));

    soundAtlas = std::make_unique<platform::PackedAtlas>(platform::assetFile(SOUND_ATLAS));
    platform::WidgetSkin soundSkin;
    soundSkin.addAtlasPictures(*soundAtlas);
    auto toggleButton = makeHighlightButton(soundSkin, SOUND_UP, SOUND_DOWN);
    // Checked (crossed out) while sound is off.
    toggleButton->setChecked(!app::GameApp::soundEnabled);
    // Flush with the right edge: a toggle 0.2 wide would start at x = 3.0.
    toggleButton->setPosition(WORLD_WIDTH - toggleButton->width(), 0.0f);
    toggleButton->addListener(std::make_unique<SoundToggleListener>(*this));

    backgroundWidget->setSize(WORLD_WIDTH, WORLD_HEIGHT);
    levelsButton->setPosition(1.3333334f, 0.31578946f);
    exitButton->setPosition(0.32f, 0.36f);

    // The background fills the whole world, so it goes in before the buttons, which then lie over
    // it.
    view.stage().addActor(std::move(backgroundWidget));
    levels = &view.stage().addActor(std::move(levelsButton));
    credits = &view.stage().addActor(std::move(creditsButton));
    exit = &view.stage().addActor(std::move(exitButton));
    toggle = &view.stage().addActor(std::move(toggleButton));

    platform::setInputTarget(&view.stage());

    platform::MusicTrack& music = game.music();
    // Music that is already playing is left alone, so coming back to the menu does not start it
    // again. The musicPlaying flag is not set here; syncMusic does that on the first render if the
    // flags differ.
    if (!music.isPlaying() && app::GameApp::soundEnabled) {
        music.setVolume(app::GameApp::volume);
        music.start();
    }
}

MainMenuScreen::~MainMenuScreen() = default;

std::vector<std::string> MainMenuScreen::pictureFiles() {
    std::vector<std::string> files;
    for (const char* atlas : {MENU_ATLAS, SOUND_ATLAS}) {
        try {
            // An atlas that throws is skipped and the loop goes on, so one unreadable atlas leaves
            // two entries instead of three.
            files.push_back(platform::PackedAtlas::pageFile(platform::assetFile(atlas)));
        } catch (const platform::PlatformError&) {
        }
    }
    files.push_back(MENU_BACKGROUND);
    return files;
}

void MainMenuScreen::render(float) {
    syncMusic();
    view.draw(game.batch());
}

void MainMenuScreen::resize(int width, int height) {
    view.resize(width, height);
}

void MainMenuScreen::syncMusic() {
    // Acts only on a difference. After sound is switched off the flags are false and true: the
    // music is paused, musicPlaying becomes false, and later frames do nothing.
    if (app::GameApp::soundEnabled != app::GameApp::musicPlaying) {
        if (app::GameApp::soundEnabled) {
            game.music().start();
        } else {
            game.music().pause();
        }
        app::GameApp::musicPlaying = app::GameApp::soundEnabled;
    }
}

void MainMenuScreen::openCredits() {
    // The lambda reaches the game through this menu, so the menu must still exist when
    // changeScreen runs it.
    game.changeScreen([this] { return std::make_unique<CreditsScreen>(game); });
}

void MainMenuScreen::openLevelSelect() {
    game.changeScreen([this] { return std::make_unique<LevelSelectScreen>(game); });
}

void MainMenuScreen::exitGame() {
    platform::requestExit();
}

void MainMenuScreen::toggleSound() {
    app::GameApp::soundEnabled = !app::GameApp::soundEnabled;
}

void MainMenuScreen::releaseResources() {
    // The stage first; a listener of it may be running, so it and what its widgets show
    // go at the end of the frame.
    view.retire(background, soundAtlas, menuAtlas);
    // These point at widgets of the retired stage. The button accessors dereference them, so they
    // must not be called after this.
    levels = credits = exit = toggle = nullptr;
}

}  // namespace screens
