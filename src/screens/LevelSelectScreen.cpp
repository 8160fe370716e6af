/*
 * Builds a grid of six level buttons and a back button over a plain background, and lets listeners
 * turn pointer events into screen changes. Two buttons open levels; the other four print a line
 * and carry a lock. The stage owns all the widgets, while buttons keeps plain pointers, indexed by
 * Place, for the highlight and lock code. Locks are not widgets: they are drawn in a second batch
 * pass after the stage.
 */
#include "screens/LevelSelectScreen.h"

#include <cstdio>

#include "app/GameApp.h"
#include "platform/PictureWidget.h"
#include "platform/PixelImage.h"
#include "platform/WidgetSkin.h"
#include "screens/HighlightButton.h"
#include "screens/MainMenuScreen.h"
#include "screens/ScreenTexts.h"

namespace screens {

bool LockedLevelListener::touchDown(float, float, platform::PointerButton) {
    // The flush makes the line appear at once, even where standard output is buffered.
    std::printf("%s\n", line);
    std::fflush(stdout);
    // Claims the press, so it does not climb to the parent nodes.
    return true;
}

// The background lies behind the buttons, so it gets the move when the pointer is over none of
// them, and clears whichever highlight was left on. Returning false lets the event go on to the
// parents.
bool LevelSelectBackgroundListener::pointerMoved(float, float) {
    screen.getTopLeftButton().setChecked(false);
    screen.getTopMiddleButton().setChecked(false);
    screen.getTopRightButton().setChecked(false);
    screen.getBottomLeftButton().setChecked(false);
    screen.getBottomMiddleButton().setChecked(false);
    screen.getBottomRightButton().setChecked(false);
    return false;
}

LevelSelectScreen::LevelSelectScreen(app::GameApp& game) : game(game) {
    view = ScreenStage(WORLD_WIDTH, WORLD_HEIGHT, &game.batch());

    atlas = std::make_unique<platform::PackedAtlas>(platform::assetFile(LEVELS_ATLAS));
    // The skin can be a local because the button styles copy its pictures. The atlas those
    // pictures refer to is a member and stays.
    platform::WidgetSkin skin;
    skin.addAtlasPictures(*atlas);

    lock = platform::SpriteBase(atlas->regionByName(LOCK_REGION));

    // Indexed by Place and read only by drawLocks. What a press does depends on the listener
    // chosen in the loop below, so opening a level takes a change in both places.
    locked = {false, true, true, false, true, true};

    struct Button {
        Place place;
        const char* up;
        const char* down;
        const char* lockedLine;
    };
    const Button table[] = {
        {TOP_LEFT, LEVEL_ONE_UP, LEVEL_ONE_DOWN, nullptr},
        {TOP_MIDDLE, TOP_MIDDLE_UP, TOP_MIDDLE_DOWN, texts::LOCKED_LEVEL_THREE},
        {TOP_RIGHT, TOP_RIGHT_UP, TOP_RIGHT_DOWN, texts::LOCKED_LEVEL_FIVE},
        {BOTTOM_LEFT, LEVEL_TWO_UP, LEVEL_TWO_DOWN, nullptr},
        {BOTTOM_MIDDLE, BOTTOM_MIDDLE_UP, BOTTOM_MIDDLE_DOWN, texts::LOCKED_LEVEL_FOUR},
        {BOTTOM_RIGHT, BOTTOM_RIGHT_UP, BOTTOM_RIGHT_DOWN, texts::LOCKED_LEVEL_SIX},
    };
    std::array<std::unique_ptr<platform::PictureButton>, 6> made;
    for (const Button& b : table) {
        auto button = makeHighlightButton(skin, b.up, b.down);
        if (b.place == TOP_LEFT) {
            button->addListener(std::make_unique<LevelOneButtonListener>(*this, *button));
        } else if (b.place == BOTTOM_LEFT) {
            button->addListener(std::make_unique<LevelTwoButtonListener>(*this, *button));
        } else {
            button->addListener(
                std::make_unique<LockedLevelListener>(*this, *button, b.lockedLine));
        }
        // The plain pointer is stored before ownership moves to made, which in turn passes the
        // button to the stage.
        buttons[b.place] = button.get();
        made[b.place] = std::move(button);
    }

    auto back = makeHighlightButton(skin, BACK_PICTURE, BACK_PICTURE);
    back->setPosition(WORLD_WIDTH - back->width(), 0.0f);
    back->addListener(std::make_unique<LevelSelectBackListener>(*this));

    {
        // One pixel is enough, as setBounds stretches it over the whole world. The image is needed
        // only until the texture is made, hence the inner block.
        platform::PixelImage pixel(1, 1);
        pixel.fill(platform::Color::fromBytes(BACKGROUND_RED, BACKGROUND_GREEN, BACKGROUND_BLUE));
        backgroundTexture = std::make_unique<platform::TextureImage>(pixel);
    }
    auto background = std::make_unique<platform::PictureWidget>(*backgroundTexture);
    background->setBounds(0.0f, 0.0f, WORLD_WIDTH, WORLD_HEIGHT);
    background->addListener(std::make_unique<LevelSelectBackgroundListener>(*this));

    const float x = FIRST_X;
    const float y = TOP_Y;
    made[TOP_LEFT]->setPosition(x, y);
    made[TOP_MIDDLE]->setPosition(x + SPACING, y);
    made[TOP_RIGHT]->setPosition(x + 2.0f * SPACING, y);
    made[BOTTOM_LEFT]->setPosition(x, y - SPACING);
    // The world's y axis points up, so the lower row is at y - SPACING and columns step right by
    // SPACING.
    made[BOTTOM_MIDDLE]->setPosition(x + SPACING, y - SPACING);
    made[BOTTOM_RIGHT]->setPosition(x + 2.0f * SPACING, y - SPACING);

    // Order of adding is order of drawing, and the top-most node is hit first. The background
    // therefore goes in first, or it would cover the buttons and take their events.
    view.stage().addActor(std::move(background));
    for (auto& button : made) {
        view.stage().addActor(std::move(button));
    }
    view.stage().addActor(std::move(back));

    platform::setInputTarget(&view.stage());
    app::GameApp::setCheckpointIndex(0);
    // One click from level 1: its pictures and fonts are made ready while this shows.
    game.startWarmUp();
}

LevelSelectScreen::~LevelSelectScreen() = default;

void LevelSelectScreen::render(float) {
    view.draw(game.batch());
    // The stage has finished its own batch pass, so the locks need another. Coming second puts
    // them on top of the buttons.
    game.batch().begin();
    drawLocks();
    game.batch().end();
}

void LevelSelectScreen::drawLocks() {
    // TOP_LEFT is not in the list, so no lock is drawn there whatever its flag says. BOTTOM_LEFT
    // is in it but its flag is false.
    for (Place place : {TOP_MIDDLE, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_MIDDLE, BOTTOM_RIGHT}) {
        if (locked[place]) {
            const platform::PictureButton& button = *buttons[place];
            // The lock takes the button's corner but a fixed size, so it follows a moved button
            // and not a resized one.
            lock.placeAndSize(button.x(), button.y(), LOCK_SIZE, LOCK_SIZE);
            lock.draw(game.batch());
        }
    }
}

void LevelSelectScreen::resize(int width, int height) {
    view.resize(width, height);
}

void LevelSelectScreen::startLevel(int level) {
    app::GameApp& theGame = game;  // this screen is released by the change
    // The lambda captures the local reference and the level, nothing of this screen. levelOpened
    // is called only if changeScreen reports success.
    if (theGame.changeScreen(
            [&theGame, level] { return theGame.screens().makeLevel(theGame, level); })) {
        theGame.levelOpened(level);
    }
}

void LevelSelectScreen::backToMenu() {
    // Released first, so the new menu finds the music stopped and starts it.
    app::GameApp& theGame = game;
    // This screen is released before the lambda runs, so the lambda must not capture this.
    theGame.changeScreen([&theGame] { return std::make_unique<MainMenuScreen>(theGame); },
                         app::GameApp::ReleaseOld::BeforeNext);
}

void LevelSelectScreen::releaseResources() {
    // The background widget draws with the texture and the buttons with the atlas, so both are
    // retired along with the stage.
    view.retire(backgroundTexture, atlas);
    game.music().stop();
    // The stage owned the buttons, so the pointers are set to null and cannot be followed to
    // widgets that are gone.
    buttons = {};
}

}  // namespace screens
