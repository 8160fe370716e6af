/*
 * Builds the pause overlay on its own stage and turns its buttons into a level restart, the level
 * select screen or an exit. The constructor nests a table holding the title and three buttons
 * inside a panel, and puts the panel over a stage-sized background label. Pointer moves over a
 * button check it, which shows the highlight; moves over the background uncheck all three. Styles
 * hold plain font pointers, so the fonts and atlases are members that go together with the stage
 * in release().
 */
#include "screens/PauseMenu.h"

#include <utility>

#include "app/GameApp.h"
#include "entities/LevelParts.h"
#include "platform/Color.h"
#include "platform/Files.h"
#include "platform/Runtime.h"
#include "platform/TableLayout.h"
#include "platform/TextLabel.h"
#include "platform/TextureStore.h"
#include "platform/WidgetSkin.h"
#include "screens/FontFactory.h"
#include "screens/LevelSelectScreen.h"
#include "screens/OverlayTexts.h"

namespace screens {

namespace {

// The stage has its own units, 1600 by 900, and the sizes and positions below are in them.
constexpr float STAGE_WIDTH = 1600.0f;
constexpr float STAGE_HEIGHT = 900.0f;
constexpr float PANEL_WIDTH = 500.0f;
constexpr float PANEL_HEIGHT = 400.0f;
// Keeps the title 4.42 times as wide as it is high: 500 / 4.42 is about 113.
constexpr float TITLE_HEIGHT = PANEL_WIDTH / 4.42f;
constexpr float BUTTON_SPACE = 20.0f;

// A button that shows only its text until it is pressed or checked; then the highlight
// is drawn behind the text.
std::unique_ptr<platform::PictureTextButton> makeButton(
    const char* text, const platform::WidgetSkin& skin,
    std::unique_ptr<platform::GlyphFont>& font) {
    platform::PictureTextButtonStyle style;
    style.down = skin.pictureByName(overlay::PAUSE_HIGHLIGHT_PICTURE);
    style.checked = skin.pictureByName(overlay::PAUSE_HIGHLIGHT_PICTURE);
    // The font goes into the caller's member while the style takes only its address. The member
    // must therefore outlive the button, and making a second button with the same member would
    // destroy the first one's font.
    font = FontFactory().makeFont(PauseMenu::BUTTON_FONT, platform::Color::grey);
    style.font = font.get();
    return std::make_unique<platform::PictureTextButton>(text, style);
}

}  // namespace

PauseMenu::PauseMenu(entities::LevelParts& playScreen) {
    view = ScreenStage(STAGE_WIDTH, STAGE_HEIGHT, &playScreen.getGame().batch());

    // Serves only the panel's backdrop; the pictures of the buttons and the title come from
    // skinAtlas, opened on the same file.
    atlas = std::make_unique<platform::PackedAtlas>(platform::assetFile(overlay::PAUSE_ATLAS),
                                                    platform::textureStore());

    auto panel = std::make_unique<platform::TableLayout>();
    panel->setSize(PANEL_WIDTH, PANEL_HEIGHT);
    // With a width of 500 this gives x = 800 - 125 = 675, so the panel covers x from 675 to 1175.
    panel->setPosition(STAGE_WIDTH / 2.0f - panel->width() / 4.0f, 300.0f);
    panel->centre();
    panel->setBackdrop(platform::RegionPicture(atlas->regionByName(overlay::PAUSE_PANEL_PICTURE)));

    platform::WidgetSkin skin;
    skinAtlas = std::make_unique<platform::PackedAtlas>(platform::assetFile(overlay::PAUSE_ATLAS),
                                                        platform::textureStore());
    skin.addAtlasPictures(*skinAtlas);

    auto restart = makeButton(overlay::RESTART_TEXT, skin, restartFont);
    // The button owns this listener, so the reference to the button inside it stays good for as
    // long as the listener lives.
    restart->addListener(std::make_unique<RestartButtonListener>(playScreen, *restart, *this));
    auto levels = makeButton(overlay::LEVEL_SELECT_TEXT, skin, levelsFont);
    levels->addListener(std::make_unique<LevelsMenuButtonListener>(playScreen, *levels, *this));
    auto quit = makeButton(overlay::QUIT_TEXT, skin, quitFont);
    quit->addListener(std::make_unique<QuitButtonListener>(*quit, *this));

    platform::PictureTextButtonStyle titleStyle;
    titleStyle.up = skin.pictureByName(overlay::PAUSE_TITLE_PICTURE);
    titleFont = FontFactory().makeFont(TITLE_FONT, platform::Color::brown);
    titleStyle.font = titleFont.get();
    auto title =
        std::make_unique<platform::PictureTextButton>(overlay::PAUSE_TITLE_TEXT, titleStyle);

    // Taken before the moves below, which leave the three unique_ptrs null; the background's
    // listener is built after them and still needs the buttons.
    platform::PictureButton& restartButton = *restart;
    platform::PictureButton& levelsButton = *levels;
    platform::PictureButton& quitButton = *quit;

    auto buttons = std::make_unique<platform::TableLayout>();
    buttons->setSize(PANEL_WIDTH, PANEL_HEIGHT);
    buttons->alignTop();
    buttons->alignLeft();
    buttons->setFillParent(true);
    // Rows run downwards from the title, and each button is stretched to the column's width with
    // 20 units of space above it.
    buttons->add(std::move(title)).size(PANEL_WIDTH, TITLE_HEIGHT);
    buttons->newRow();
    buttons->add(std::move(restart)).fillX().spaceTop(BUTTON_SPACE);
    buttons->newRow();
    buttons->add(std::move(levels)).fillX().spaceTop(BUTTON_SPACE);
    buttons->newRow();
    buttons->add(std::move(quit)).fillX().spaceTop(BUTTON_SPACE);

    auto background = std::make_unique<platform::TableLayout>();
    background->setFillParent(true);
    background->centre();
    platform::TextStyle backgroundStyle;
    backgroundFont = FontFactory().makeFont(BACKGROUND_FONT, platform::Color::white);
    backgroundStyle.font = backgroundFont.get();
    auto freeSpace = std::make_unique<platform::TextLabel>("", backgroundStyle);
    freeSpace->addListener(
        std::make_unique<PauseBackgroundListener>(restartButton, quitButton, levelsButton, *this));
    // The cell stretches the label over the whole stage, so its listener also hears moves outside
    // the panel.
    background->add(std::move(freeSpace)).size(STAGE_WIDTH, STAGE_HEIGHT);

    panel->add(std::move(buttons)).size(PANEL_WIDTH, PANEL_HEIGHT);

    // Goes in first, so that it lies under the panel and does not cover the buttons.
    view.stage().addActor(std::move(background));
    view.stage().addActor(std::move(panel));
}

PauseMenu::~PauseMenu() = default;

// The list names each font and atlas the constructor fills. A new one that a widget uses has to be
// added here, or it would not be retired along with the stage.
void PauseMenu::release() {
    // A button's listener may be running: the stage, and what it shows, stay until the
    // frame ends.
    view.retire(atlas, restartFont, levelsFont, quitFont, titleFont, backgroundFont, skinAtlas);
}

void PauseMenu::resize(int width, int height) {
    view.resize(width, height);
}

// The lambda holds the game by reference and a copy of the level number, and nothing of the menu
// or the listener that called. The result is whatever changeScreen reports.
bool PauseMenu::switchToLevel(int level, app::GameApp& game) {
    return game.changeScreen([&game, level] { return game.screens().makeLevel(game, level); });
}

RestartButtonListener::RestartButtonListener(entities::LevelParts& playScreen,
                                             platform::PictureButton& button, PauseMenu& menu)
    : playScreen(playScreen), button(button), menu(menu) {
    initDefaults();
}

// Only lights the button; it stays lit until a pointer move reaches PauseBackgroundListener.
// Returning false lets the event go on.
bool RestartButtonListener::onMouseMoved(float, float) {
    button.setChecked(true);
    return false;
}

// The number comes from the running level, so a restart during level 2 asks for level 2 again.
void RestartButtonListener::restartCurrentLevel() {
    // Without a new play screen the level stays current, unreleased, and the menu as it is.
    PauseMenu::switchToLevel(playScreen.getLevel(), playScreen.getGame());
}

LevelsMenuButtonListener::LevelsMenuButtonListener(entities::LevelParts& playScreen,
                                                   platform::PictureButton& button, PauseMenu& menu)
    : playScreen(playScreen), button(button), menu(menu) {
    initDefaults();
}

bool LevelsMenuButtonListener::onMouseMoved(float, float) {
    button.setChecked(true);
    return false;
}

// The game is taken into a local first so that the lambda captures it directly and does not depend
// on this listener, which belongs to a button of the menu being left.
void LevelsMenuButtonListener::openLevelSelect() {
    app::GameApp& game = playScreen.getGame();
    game.changeScreen([&game] { return std::make_unique<LevelSelectScreen>(game); });
}

QuitButtonListener::QuitButtonListener(platform::PictureButton& button, PauseMenu& menu)
    : button(button), menu(menu) {
    initDefaults();
}

bool QuitButtonListener::onMouseMoved(float, float) {
    button.setChecked(true);
    return false;
}

// Needs nothing from the level, which is why this listener, unlike the other two buttons', holds
// no play screen.
void QuitButtonListener::exitGame() {
    platform::requestExit();
}

// The order is restart, quit, levels, not the order of the rows. All three have the same type, so
// the compiler would not notice a swap.
PauseBackgroundListener::PauseBackgroundListener(platform::PictureButton& restartButton,
                                                 platform::PictureButton& quitButton,
                                                 platform::PictureButton& levelsButton,
                                                 PauseMenu& menu)
    : restartButton(restartButton), quitButton(quitButton), levelsButton(levelsButton), menu(menu) {
    initDefaults();
}

// Clears all three because nothing records which one was lit; unchecking a button that is not lit
// changes nothing.
bool PauseBackgroundListener::onBackgroundMoved(float, float) {
    restartButton.setChecked(false);
    quitButton.setChecked(false);
    levelsButton.setChecked(false);
    return false;
}

}  // namespace screens
