// The menus and text screens on the real assets, driven headless with injected keys and
// pointer events in window pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "entities/GameState.h"
#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Input.h"
#include "platform/RecordedQuads.h"
#include "platform/Runtime.h"
#include "platform/TableLayout.h"
#include "platform/TextureStore.h"
#include "screens/CreditsScreen.h"
#include "screens/LevelResultScreen.h"
#include "screens/LevelSelectScreen.h"
#include "screens/MainMenuScreen.h"
#include "screens/RetryScreen.h"
#include "screens/ScreenTexts.h"
#include "screens/StoryScreen.h"
#include "unit/screen_change.h"
#include "world/GameScreens.h"
#include "world/PlayScreen.h"

namespace {

using app::GameApp;
using screens::CreditsScreen;
using screens::LevelResultScreen;
using screens::LevelSelectScreen;
using screens::MainMenuScreen;
using screens::RetryScreen;
using screens::StoryScreen;
namespace Keys = platform::Keys;

// The tests give pointer positions as pixels of this window, so its height also sets the vertical
// flip in menuPoint().
constexpr int WINDOW_WIDTH = 1280;
constexpr int WINDOW_HEIGHT = 720;
// Window pixels per unit of the 3.2 x 1.8 menu views in a 1280 x 720 window.
constexpr float MENU_SCALE = 400.0f;

// A pointer position in whole window pixels, counted from the top left corner.
struct Pixel {
    int x;
    int y;
};

// A point of a 3.2 x 1.8 view (y up) in window pixels (y down).
Pixel menuPoint(float x, float y) {
    // The view's y grows upwards and the window's downwards, hence the subtraction. The point
    // (2.0, 1.5) becomes x = 800 and y = 720 - 600 = 120. The casts drop fractions, so a point
    // right on a widget's edge can land a pixel off.
    return {static_cast<int>(x * MENU_SCALE), static_cast<int>(WINDOW_HEIGHT - y * MENU_SCALE)};
}

Pixel centreOf(const platform::SceneNode& node) {
    return menuPoint(node.x() + node.width() / 2, node.y() + node.height() / 2);
}

// GoogleTest builds a new fixture for each test, so the headless app and the game in it are new
// too, while the static game state carries over and is set in SetUp(). A test calls start() first,
// since current() and open() dereference the game pointer.
class MenusTest : public ::testing::Test {
  protected:
    // Runs before the test body. A test that wants other static values, such as sound off, has to
    // set them after this and before start().
    void SetUp() override {
        GameApp::staticInit();
        // Scores are static and would otherwise leak from one test into the next.
        entities::GameState::score = 0;
        entities::GameState::lastScore = 0;
    }

    // The app takes ownership of the game; the fixture keeps a plain pointer to it for as long as
    // the app lives. Starting also opens the main menu, so flags the menu reads on opening must be
    // set before this call.
    GameApp& start() {
        game = &app.start(std::make_unique<GameApp>(world::gameScreens()));
        return *game;
    }

    // Null when the current screen is of another type, which lets a test check both that a screen
    // was reached and that one was left.
    template <class S>
    S* current() {
        return dynamic_cast<S*>(game->getScreen());
    }

    // Makes a screen current the way the game does, releasing the one that was current.
    template <class S, class... Args>
    S& open(Args&&... args) {
        // The reference is good until the next screen change, which releases this screen too.
        // Tests that go on to another screen must not touch it afterwards.
        return testing_support::changeTo<S>(*game, *game, std::forward<Args>(args)...);
    }

    // Press and release are separate because the widgets differ: the menu's levels, credits and
    // exit buttons act on the press alone, the sound toggle needs a full click, and level one
    // starts on the release.
    void press(Pixel p) { app.pressPointer(p.x, p.y); }
    void release(Pixel p) { app.releasePointer(p.x, p.y); }
    void click(Pixel p) { app.click(p.x, p.y); }
    void move(Pixel p) { app.movePointer(p.x, p.y); }

    // Owns the game that the pointer below refers to.
    platform::HeadlessApp app{WINDOW_WIDTH, WINDOW_HEIGHT};
    GameApp* game = nullptr;
};

// --- Game object ---

TEST_F(MenusTest, CreateMakesTheSharedBatchAndLoopingMusicAndOpensTheMainMenu) {
    // No frame has run when these checks are made, so the batch, the music and the menu all have
    // to be in place once start() returns.
    start();
    EXPECT_EQ(game->batch().capacity(), 1000);
    EXPECT_TRUE(game->music().isLooping());
    ASSERT_NE(current<MainMenuScreen>(), nullptr);
    // Pointer events go to the input target, so the menu must have registered its own stage to be
    // clickable.
    EXPECT_EQ(platform::inputTarget(), &current<MainMenuScreen>()->getStage());
}

// Every screen gives back the textures it owns (pictures, atlas pages) when it is left; the
// glyph pages of its fonts stay in the texture store, where the screen opened again finds
// them: a second round trip from the menu through it and back to a new menu ends with as
// many textures as the first.
TEST_F(MenusTest, EveryScreenFreesItsTexturesWhenLeft) {
    // The lambdas only store what to open. They run after start() below, which is needed because
    // open() dereferences the game pointer, still null here.
    const std::vector<std::pair<std::string, std::function<void()>>> screens = {
        {"credits", [&] { open<CreditsScreen>(); }},
        {"level select", [&] { open<LevelSelectScreen>(); }},
        {"retry", [&] { open<RetryScreen>(1, false); }},
        {"retry, second picture", [&] { open<RetryScreen>(2, true); }},
        {"story", [&] { open<StoryScreen>(); }},
        {"result", [&] { open<LevelResultScreen>(); }},
    };
    start();
    app.frame();
    const platform::TextureStore& store = platform::textureStore();
    // Live textures that the store does not hold, in other words those owned by screens and the
    // game. Glyph pages count on both sides and cancel out, so a font loaded on the first visit
    // does not upset the comparison.
    const auto notKept = [&] { return app.device().liveTextures().size() - store.textureCount(); };
    // Taken after a drawn frame, so that textures first made while drawing belong to the baseline.
    // Each return to the menu below is measured after a frame as well.
    const std::size_t withMenu = notKept();
    for (const auto& [name, openIt] : screens) {
        std::size_t afterFirst = 0;
        // The first trip may add glyph pages to the store, so the total after it can exceed the
        // start. The second trip must find those pages again and add nothing.
        for (int trip = 0; trip < 2; ++trip) {
            openIt();
            app.frame();
            EXPECT_GT(app.device().liveTextures().size(), 0u) << name;
            open<MainMenuScreen>();
            app.frame();
            EXPECT_EQ(notKept(), withMenu) << name;
            if (trip == 0) {
                afterFirst = app.device().liveTextures().size();
            }
        }
        // Compares full totals, store included: this catches a font that is loaded again on every
        // visit, which the difference in notKept() would hide.
        EXPECT_EQ(app.device().liveTextures().size(), afterFirst) << name;
    }
}

// --- Main menu ---

TEST_F(MenusTest, MenuStartsTheMusicWhenSoundIsOn) {
    // The toggle's checked state means sound off, so it is unchecked while the music plays.
    start();
    EXPECT_TRUE(game->music().isPlaying());
    EXPECT_FLOAT_EQ(game->music().volume(), 1.0f);
    EXPECT_FALSE(current<MainMenuScreen>()->soundToggle().isChecked());
}

// The flag has to be cleared before start(), because the menu opens there and picks up the sound
// setting.
TEST_F(MenusTest, SoundOffAtStartShowsTheToggleCheckedAndLeavesTheMusicSilent) {
    GameApp::soundEnabled = false;
    start();
    MainMenuScreen& menu = *current<MainMenuScreen>();
    EXPECT_TRUE(menu.soundToggle().isChecked());
    EXPECT_FALSE(game->music().isPlaying());
    // A few more frames show that the menu's updates do not start the music later on.
    app.frames(3);
    EXPECT_FALSE(game->music().isPlaying());
    EXPECT_FALSE(GameApp::musicPlaying);
}

// The click itself only changes the input state; the frame after it is what applies the change.
// The toggle stays in place, so one pixel serves both clicks.
TEST_F(MenusTest, ToggleClickPausesTheMusicAtTheNextFrameAndAnotherResumesIt) {
    start();
    MainMenuScreen& menu = *current<MainMenuScreen>();
    const Pixel toggle = centreOf(menu.soundToggle());
    click(toggle);
    app.frame();
    EXPECT_FALSE(GameApp::soundEnabled);
    EXPECT_FALSE(GameApp::musicPlaying);
    EXPECT_FALSE(game->music().isPlaying());
    EXPECT_TRUE(menu.soundToggle().isChecked());
    click(toggle);
    app.frame();
    EXPECT_TRUE(GameApp::soundEnabled);
    EXPECT_TRUE(game->music().isPlaying());
    EXPECT_FALSE(menu.soundToggle().isChecked());
}

// Both clicks arrive before the one frame, so the sound flag goes off and on again and the frame
// finds nothing to change in the music.
TEST_F(MenusTest, TogglingTwiceWithinOneFrameLeavesTheMusicAsItWas) {
    start();
    const Pixel toggle = centreOf(current<MainMenuScreen>()->soundToggle());
    click(toggle);
    click(toggle);
    app.frame();
    EXPECT_TRUE(GameApp::soundEnabled);
    EXPECT_TRUE(GameApp::musicPlaying);
    EXPECT_TRUE(game->music().isPlaying());
}

// The press lands on the toggle but the release at pixel (800, 120) does not, and a click needs
// both on the widget.
TEST_F(MenusTest, PressAndReleaseOffTheToggleIsNoClick) {
    start();
    MainMenuScreen& menu = *current<MainMenuScreen>();
    press(centreOf(menu.soundToggle()));
    release(menuPoint(2.0f, 1.5f));
    app.frame();
    EXPECT_TRUE(GameApp::soundEnabled);
    EXPECT_TRUE(game->music().isPlaying());
}

TEST_F(MenusTest, BackFromTheLevelSelectRestartsTheMusicWhenSoundIsOn) {
    start();
    // The levels button acts on the press, so the pointer is still down when the level select
    // becomes current.
    press(centreOf(current<MainMenuScreen>()->levelsButton()));
    app.frame();
    LevelSelectScreen* select = current<LevelSelectScreen>();
    ASSERT_NE(select, nullptr);
    EXPECT_TRUE(game->music().isPlaying());  // plays on while the level select is current
    // Near the lower right corner of the view, at about pixel (1240, 680).
    const Pixel back = menuPoint(3.1f, 0.1f);
    // The pointer is still held from the press on the levels button. It has to come up first for
    // the next press to count as a new one.
    release(back);
    press(back);
    app.frame();
    ASSERT_NE(current<MainMenuScreen>(), nullptr);
    EXPECT_TRUE(game->music().isPlaying());
    EXPECT_EQ(platform::inputTarget(), &current<MainMenuScreen>()->getStage());
}

// Turning the sound off must outlast the trip through the level select: the menu built on the way
// back reads the flag again and shows the toggle checked.
TEST_F(MenusTest, BackFromTheLevelSelectWithSoundOffLeavesTheMusicStopped) {
    start();
    click(centreOf(current<MainMenuScreen>()->soundToggle()));
    app.frame();
    press(centreOf(current<MainMenuScreen>()->levelsButton()));
    app.frame();
    ASSERT_NE(current<LevelSelectScreen>(), nullptr);
    const Pixel back = menuPoint(3.1f, 0.1f);
    release(back);
    press(back);
    app.frame();
    ASSERT_NE(current<MainMenuScreen>(), nullptr);
    EXPECT_FALSE(game->music().isPlaying());
    EXPECT_TRUE(current<MainMenuScreen>()->soundToggle().isChecked());
}

// Hovering alone sets the checked state here; no button is pressed, which would leave the menu.
TEST_F(MenusTest, AButtonShowsItsDownPictureExactlyWhileThePointerIsOverIt) {
    start();
    MainMenuScreen& menu = *current<MainMenuScreen>();
    for (platform::PictureButton* button :
         {&menu.levelsButton(), &menu.creditsButton(), &menu.exitButton()}) {
        move(centreOf(*button));
        app.frame();
        EXPECT_TRUE(button->isChecked());
        // The checked picture is the down picture.
        ASSERT_EQ(button->currentPicture(), &*button->style().checked);
        // Checked and down are separate picture objects, so their pointers differ. Equal region
        // origins show that both cut the same image out of the atlas.
        EXPECT_EQ(button->currentPicture()->region().regionX(),
                  button->style().down->region().regionX());
        EXPECT_EQ(button->currentPicture()->region().regionY(),
                  button->style().down->region().regionY());
        // Pixel (640, 120), which lies clear of all three buttons.
        move(menuPoint(1.6f, 1.5f));
        app.frame();
        EXPECT_FALSE(button->isChecked());
        EXPECT_EQ(button->currentPicture(), &*button->style().up);
    }
}

TEST_F(MenusTest, TheCreditsButtonSitsAtTheBottomLeftCornerAndOpensTheCredits) {
    start();
    MainMenuScreen& menu = *current<MainMenuScreen>();
    EXPECT_FLOAT_EQ(menu.creditsButton().x(), 0.0f);
    EXPECT_FLOAT_EQ(menu.creditsButton().y(), 0.0f);
    // Four pixels from the left and bottom edges, or 0.01 view units: a hit there shows that the
    // button really reaches into the corner.
    press({4, WINDOW_HEIGHT - 4});
    app.frame();
    EXPECT_NE(current<CreditsScreen>(), nullptr);
    EXPECT_TRUE(game->music().isPlaying());  // the credits leave the music alone
}

// There is no release, so the exit request has to come from the press.
TEST_F(MenusTest, TheExitButtonEndsTheMainLoopOnThePress) {
    start();
    press(centreOf(current<MainMenuScreen>()->exitButton()));
    app.frame();
    EXPECT_TRUE(platform::exitRequested());
}

// --- Credits roll ---

struct RollCase {
    // One frame rate for the roll test. Each case must satisfy delta times frames = 1 second, as
    // in 0.25 x 4, because the test expects exactly one second of movement.
    float delta;
    int frames;
};

class CreditsRollTest : public MenusTest, public ::testing::WithParamInterface<RollCase> {};

// The roll moves the camera down past fixed text instead of moving the text, so progress shows as
// a falling camera y: 450 - 80 = 370 after one second.
TEST_P(CreditsRollTest, TheRollMovesEightyUnitsASecondWhateverTheFrameRate) {
    start();
    CreditsScreen& credits = open<CreditsScreen>();
    // A frame of zero length runs the screen once without moving the roll, so the start position
    // can be read.
    app.frame(0.0f);
    const float startY = credits.getCamera().position.y;
    EXPECT_FLOAT_EQ(startY, 450.0f);
    app.frames(GetParam().frames, GetParam().delta);
    // Sixty small float steps add up to a slightly different sum than one large step, hence the
    // tolerance.
    EXPECT_NEAR(credits.getCamera().position.y, startY - 80.0f, 1e-2f);
    EXPECT_FLOAT_EQ(credits.getCamera().position.x, 800.0f);
}

// The frame count makes the test name, such as 60FramesASecond, so two cases must not share a
// count.
INSTANTIATE_TEST_SUITE_P(FrameRates, CreditsRollTest,
                         ::testing::Values(RollCase{1.0f / 60.0f, 60}, RollCase{1.0f / 30.0f, 30},
                                           RollCase{0.25f, 4}, RollCase{1.0f, 1}),
                         [](const ::testing::TestParamInfo<RollCase>& info) {
                             return std::to_string(info.param.frames) + "FramesASecond";
                         });

TEST_F(MenusTest, CreditsStartBelowTheViewAndTheFirstTitleComesUpFromTheBottom) {
    start();
    CreditsScreen& credits = open<CreditsScreen>();
    app.frame(0.0f);
    const auto& table =
        dynamic_cast<const platform::TableLayout&>(*credits.getStage().root().children().at(0));
    ASSERT_EQ(table.cells().size(), 24u);
    const platform::SceneNode& title = *table.cells().front()->widget();
    // The view is 900 units high, so its lower edge lies 450 below the camera: at 0 to begin with.
    const float viewBottom = credits.getCamera().position.y - 450.0f;
    // The title's upper edge, not its lower one, must be under the view for nothing of it to show.
    EXPECT_LT(title.stagePosition().y + title.height(), viewBottom);
    // It enters the view from the bottom edge after a while, still below the middle.
    float seconds = 0.0f;
    // Runs until the title's upper edge meets the view's lower edge. The camera sinks 8 units in
    // each 0.1 s frame, so the edge is overshot by less than one such step.
    while (title.stagePosition().y + title.height() < credits.getCamera().position.y - 450.0f) {
        app.frame(0.1f);
        seconds += 0.1f;
        // Ends the test with a failure if the title never comes, where the loop would otherwise
        // run forever.
        ASSERT_LT(seconds, 60.0f);
    }
    EXPECT_GT(seconds, 0.5f);
    EXPECT_LT(title.stagePosition().y, credits.getCamera().position.y);
}

// Ten frames of 0.1 s bring the camera from 450 to 370. The two seconds with space held would move
// it another 160 if the roll did not stop, and the half second after the release moves it 40.
TEST_F(MenusTest, HoldingSpaceFreezesTheRollAndReleasingItResumes) {
    start();
    CreditsScreen& credits = open<CreditsScreen>();
    app.frames(10, 0.1f);
    const float y = credits.getCamera().position.y;
    app.pressKey(Keys::SPACE);
    app.frames(20, 0.1f);
    EXPECT_FLOAT_EQ(credits.getCamera().position.y, y);
    app.releaseKey(Keys::SPACE);
    app.frames(5, 0.1f);
    EXPECT_NEAR(credits.getCamera().position.y, y - 40.0f, 1e-3f);
}

TEST_F(MenusTest, CreditsStayBlackAfterTheLastLineHasPassed) {
    start();
    CreditsScreen& credits = open<CreditsScreen>();
    app.frames(100, 1.0f);  // 8000 units: far past the last line
    app.frame();
    EXPECT_EQ(current<CreditsScreen>(), &credits);
    // The camera has sunk to about -7550, so the view's upper edge is near -7100 and all the text
    // should lie above it.
    const float viewTop = credits.getCamera().position.y + 450.0f;
    for (const auto& draw : app.device().draws()) {
        // The vertices are one flat array of five floats each with y in second place, so the walk
        // starts at 1 and goes on in fives.
        for (std::size_t i = 1; i < draw.vertices.size(); i += 5) {
            EXPECT_GT(draw.vertices[i], viewTop);
        }
    }
}

// An escape held over from the screen before must not count. The key has to be released and go
// down again while the credits are current.
TEST_F(MenusTest, OnlyAnEscapeThatGoesDownOnTheCreditsLeavesThem) {
    start();
    app.pressKey(Keys::ESCAPE);  // held since the main menu
    app.frame();
    CreditsScreen& credits = open<CreditsScreen>();
    app.frames(5);
    EXPECT_EQ(current<CreditsScreen>(), &credits);
    app.releaseKey(Keys::ESCAPE);
    app.frame();
    app.tapKey(Keys::ESCAPE);
    app.frame();
    EXPECT_NE(current<MainMenuScreen>(), nullptr);
    EXPECT_TRUE(game->music().isPlaying());
}

// --- Level select ---

TEST_F(MenusTest, OpeningTheLevelSelectResetsTheRespawnIndexAndTakesThePointer) {
    start();
    // Any value but 0 would do: it makes the reset on opening visible.
    GameApp::setCheckpointIndex(3);
    LevelSelectScreen& select = open<LevelSelectScreen>();
    EXPECT_EQ(GameApp::checkpointIndex, 0);
    EXPECT_EQ(platform::inputTarget(), &select.getStage());
}

// Neighbouring buttons lie 0.612 apart, the width of 0.6 plus a gap of 0.012. From 0.8 that gives
// columns at 1.412 and 2.024, and from 1.0 down a lower row at 0.388.
TEST_F(MenusTest, TheGridPutsTheSixButtonsWhereTheyBelong) {
    start();
    LevelSelectScreen& s = open<LevelSelectScreen>();
    struct Expected {
        LevelSelectScreen::Place place;
        float x, y;
        bool locked;
    };
    for (const Expected& e : std::vector<Expected>{
             {LevelSelectScreen::TOP_LEFT, 0.8f, 1.0f, false},
             {LevelSelectScreen::TOP_MIDDLE, 1.412f, 1.0f, true},
             {LevelSelectScreen::TOP_RIGHT, 2.024f, 1.0f, true},
             {LevelSelectScreen::BOTTOM_LEFT, 0.8f, 0.388f, false},
             {LevelSelectScreen::BOTTOM_MIDDLE, 1.412f, 0.388f, true},
             {LevelSelectScreen::BOTTOM_RIGHT, 2.024f, 0.388f, true},
         }) {
        EXPECT_NEAR(s.getButton(e.place).x(), e.x, 1e-5f) << e.place;
        EXPECT_NEAR(s.getButton(e.place).y(), e.y, 1e-5f) << e.place;
        EXPECT_FLOAT_EQ(s.getButton(e.place).width(), 0.6f) << e.place;
        EXPECT_EQ(s.isLocked(e.place), e.locked) << e.place;
    }
    // Four padlocks over the drawn stage: one draw of the atlas page with four quads.
    app.frame();
    // Stops the test here if nothing was drawn, since back() on an empty list is undefined.
    ASSERT_FALSE(app.device().draws().empty());
    // The padlocks have to be the last draw, or the buttons would cover them.
    EXPECT_EQ(app.device().draws().back().quadCount(), 4);
}

TEST_F(MenusTest, EachPressOfALockedButtonPrintsItsLineAndChangesNothing) {
    start();
    LevelSelectScreen& select = open<LevelSelectScreen>();
    app.frame();
    // Set after the screen has opened, because opening it resets the index to 0. A locked button
    // that reopened the screen would show up as a 0 at the end.
    GameApp::setCheckpointIndex(2);
    const std::vector<std::pair<LevelSelectScreen::Place, const char*>> locked = {
        {LevelSelectScreen::TOP_MIDDLE, screens::texts::LOCKED_LEVEL_THREE},
        {LevelSelectScreen::TOP_RIGHT, screens::texts::LOCKED_LEVEL_FIVE},
        {LevelSelectScreen::BOTTOM_MIDDLE, screens::texts::LOCKED_LEVEL_FOUR},
        {LevelSelectScreen::BOTTOM_RIGHT, screens::texts::LOCKED_LEVEL_SIX},
    };
    for (const auto& [place, line] : locked) {
        ::testing::internal::CaptureStdout();
        const Pixel p = centreOf(select.getButton(place));
        // Two full clicks, each with its own frame, must print the line twice: the message is not
        // limited to the first press.
        click(p);
        app.frame();
        click(p);
        app.frame();
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), std::string(line) + "\n" + line + "\n");
        EXPECT_EQ(current<LevelSelectScreen>(), &select);
    }
    EXPECT_EQ(GameApp::checkpointIndex, 2);
    EXPECT_TRUE(game->music().isPlaying());
}

TEST_F(MenusTest, LevelButtonsLightUnderThePointerAndTheBackgroundUnlightsThem) {
    start();
    LevelSelectScreen& select = open<LevelSelectScreen>();
    platform::PictureButton& one = select.getTopLeftButton();
    move(centreOf(one));
    app.frame();
    EXPECT_TRUE(one.isChecked());
    // Left of the grid, which begins at x = 0.8, so the pointer is over the background.
    move(menuPoint(0.2f, 1.6f));
    app.frame();
    // All six are checked, not just the one that was lit.
    for (auto place : {LevelSelectScreen::TOP_LEFT, LevelSelectScreen::TOP_MIDDLE,
                       LevelSelectScreen::TOP_RIGHT, LevelSelectScreen::BOTTOM_LEFT,
                       LevelSelectScreen::BOTTOM_MIDDLE, LevelSelectScreen::BOTTOM_RIGHT}) {
        EXPECT_FALSE(select.getButton(place).isChecked()) << place;
    }
}

// The press on the button decides what will start and the release only triggers it, wherever the
// pointer is by then.
TEST_F(MenusTest, LevelOneStartsOnTheReleaseEvenWithThePointerMovedOff) {
    start();
    LevelSelectScreen& select = open<LevelSelectScreen>();
    app.frame();
    press(centreOf(select.getTopLeftButton()));
    app.frame();
    EXPECT_EQ(current<LevelSelectScreen>(), &select);  // not on the press
    move(menuPoint(0.2f, 1.6f));
    release(menuPoint(0.2f, 1.6f));
    app.frame();
    EXPECT_EQ(current<LevelSelectScreen>(), nullptr);
    EXPECT_NE(game->getScreen(), nullptr);
    EXPECT_FALSE(game->music().isPlaying());
}

// Leaves for a screen that is not a level and without pressing a button, so the stop must come
// from leaving the level select itself.
TEST_F(MenusTest, LeavingTheLevelSelectStopsTheGameMusic) {
    start();
    open<LevelSelectScreen>();
    open<LevelResultScreen>();
    EXPECT_FALSE(game->music().isPlaying());
}

// --- Story dialogue ---

struct StoryCase {
    // One path through the story: the keys to send and what the screen must show afterwards. With
    // step -1 the picture, colour and line are not looked at, so those cases pass null.
    const char* name;
    std::vector<int> keys;  // pressed one frame each, in order
    int step;               // -1: the result screen is current
    const char* picture;
    bool violet;
    const char* line;
};

class StoryStepTest : public MenusTest, public ::testing::WithParamInterface<StoryCase> {};

// The keys start from step 0 on a newly opened story, so each case stands alone and a later step
// has to list the whole path to it.
TEST_P(StoryStepTest, KeysWalkTheStepTable) {
    start();
    StoryScreen& story = open<StoryScreen>();
    app.frame();
    for (int key : GetParam().keys) {
        app.tapKey(key);
        // The first frame takes the key. The second runs the new step without a key before the
        // next tap comes.
        app.frame();
        app.frame();
    }
    if (GetParam().step < 0) {
        EXPECT_NE(current<LevelResultScreen>(), nullptr);
        // The story has been released by now, so the checks below, which use the reference to it,
        // must not run.
        return;
    }
    // Confirms that the story is still the current screen before the reference is used.
    ASSERT_EQ(current<StoryScreen>(), &story);
    EXPECT_EQ(story.getStep(), GetParam().step);
    EXPECT_STREQ(story.getPictureFile(), GetParam().picture);
    // The two styles differ in their font, so comparing font pointers tells violet lines from
    // orange ones.
    EXPECT_EQ(story.getTextLabel().style().font,
              (GetParam().violet ? story.getVioletStyle() : story.getOrangeStyle()).font);
    EXPECT_EQ(story.getTextLabel().text(), GetParam().line);
    EXPECT_TRUE(story.getTextLabel().isShown());
    EXPECT_FALSE(story.getChoiceTable().isShown());
}

namespace T = screens::texts;
// Short names keep the key lists in the table below readable.
constexpr int SP = Keys::SPACE;
constexpr int A = Keys::A;
constexpr int D = Keys::D;

// Three spaces lead from step 0 to the choice at step 3. A goes on to 10 and spaces walk 11 to 14
// and then the end; D goes to 20, then 21, 22 and the end. So AEnd needs five spaces after A, but
// DEnd only three after D. The last three cases send keys that the current step must ignore.
INSTANTIATE_TEST_SUITE_P(
    Steps, StoryStepTest,
    ::testing::Values(
        StoryCase{"Start", {}, 0, StoryScreen::PICTURE_ONE, true, T::STORY_S1},
        StoryCase{"One", {SP}, 1, StoryScreen::PICTURE_TWO, false, T::STORY_S1},
        StoryCase{"Two", {SP, SP}, 2, StoryScreen::PICTURE_THREE, true, T::STORY_S2},
        StoryCase{"ChoiceA", {SP, SP, SP, A}, 10, StoryScreen::PICTURE_FOUR, false, T::STORY_S3},
        StoryCase{"A11", {SP, SP, SP, A, SP}, 11, StoryScreen::PICTURE_FIVE, true, T::STORY_S4},
        StoryCase{"A12", {SP, SP, SP, A, SP, SP}, 12, StoryScreen::PICTURE_SIX, true, T::STORY_S5},
        StoryCase{
            "A13", {SP, SP, SP, A, SP, SP, SP}, 13, StoryScreen::PICTURE_SEVEN, true, T::STORY_S6},
        StoryCase{"A14",
                  {SP, SP, SP, A, SP, SP, SP, SP},
                  14,
                  StoryScreen::PICTURE_EIGHT,
                  true,
                  T::STORY_S6},
        StoryCase{"AEnd", {SP, SP, SP, A, SP, SP, SP, SP, SP}, -1, nullptr, false, nullptr},
        StoryCase{"ChoiceD", {SP, SP, SP, D}, 20, StoryScreen::PICTURE_FOUR, false, T::STORY_S7},
        StoryCase{"D21", {SP, SP, SP, D, SP}, 21, StoryScreen::PICTURE_SIX, true, T::STORY_S5},
        StoryCase{
            "D22", {SP, SP, SP, D, SP, SP}, 22, StoryScreen::PICTURE_SEVEN, true, T::STORY_S6},
        StoryCase{"DEnd", {SP, SP, SP, D, SP, SP, SP}, -1, nullptr, false, nullptr},
        StoryCase{"SpaceIgnoredInTheChoice",
                  {SP, SP, SP, SP, SP, SP, D},
                  20,
                  StoryScreen::PICTURE_FOUR,
                  false,
                  T::STORY_S7},
        StoryCase{"ChoiceKeysDoNothingBeforeTheChoice",
                  {A, D, SP},
                  1,
                  StoryScreen::PICTURE_TWO,
                  false,
                  T::STORY_S1},
        StoryCase{"ChoiceKeysDoNothingInABranch",
                  {SP, SP, SP, A, D, A},
                  10,
                  StoryScreen::PICTURE_FOUR,
                  false,
                  T::STORY_S3}),
    [](const ::testing::TestParamInfo<StoryCase>& info) { return std::string(info.param.name); });

// Only one frame follows the third space, so hiding the line and showing the choices must both
// happen within it. The picture of step 2 stays up.
TEST_F(MenusTest, TheChoiceHidesTheLineAndShowsTheChoicesInTheSameFrame) {
    start();
    StoryScreen& story = open<StoryScreen>();
    app.tapKey(SP);
    app.frame();
    app.tapKey(SP);
    app.frame();
    app.frame();
    app.tapKey(SP);
    app.frame();
    EXPECT_EQ(story.getStep(), 3);
    EXPECT_TRUE(story.isChoiceMode());
    EXPECT_FALSE(story.getTextLabel().isShown());
    EXPECT_TRUE(story.getChoiceTable().isShown());
    EXPECT_STREQ(story.getPictureFile(), StoryScreen::PICTURE_THREE);
}

// The horizontal middle of what a frame drew with the given font's pages, in stage units;
// only quads whose middle lies within [from, to) count.
float middleOfTextDrawn(platform::HeadlessApp& app, const platform::GlyphFont& font,
                        float from = -1e9f, float to = 1e9f) {
    // The bounds start inverted so that the first matching quad replaces both. Quads spanning 700
    // to 720 and 880 to 900 give (700 + 900) / 2 = 800. When nothing matches, the result is 0.
    float left = 1e9f;
    float right = -1e9f;
    for (const platform::RecordedQuad& q : platform::recordedQuads(app.device())) {
        bool ofFont = false;
        for (int i = 0; i < font.pageCount(); ++i) {
            // A font may spread its glyphs over several pages, so a quad counts if it uses any of
            // their textures.
            ofFont = ofFont || q.texture == font.page(i).id();
        }
        // Corners 0 and 2 are opposite each other, so their x values are the quad's left and right
        // edges.
        const float middle = (q.corners[0].x + q.corners[2].x) / 2.0f;
        if (ofFont && middle >= from && middle < to) {
            left = std::min(left, q.corners[0].x);
            right = std::max(right, q.corners[2].x);
        }
    }
    return (left + right) / 2.0f;
}

// Uses the stage position because the pictures sit inside tables, where a node's own x is relative
// to its parent.
float middleOf(const platform::SceneNode& node) {
    return node.stagePosition().x + node.width() / 2.0f;
}

// However short, a line stands centred under the centred picture, and each choice's caption
// under its key's picture.
TEST_F(MenusTest, LinesAndChoiceCaptionsAreCentredUnderTheirPictures) {
    start();
    StoryScreen& story = open<StoryScreen>();
    for (int i = 0; i < 3; ++i) {
        // Draws the current step, so the recorded quads are those of the line being checked.
        app.frame();
        // Fetched anew in each round, since the lines change between the violet and the orange
        // font.
        const platform::GlyphFont& font = *story.getTextLabel().style().font;
        EXPECT_NEAR(middleOfTextDrawn(app, font), middleOf(story.getPictureWidget()), 4.0f)
            << "step " << story.getStep() << ": " << story.getTextLabel().text();
        app.tapKey(SP);
        app.frame();
    }
    // Draws the choice table once more, so that its captions are among the recorded quads.
    app.frame();
    ASSERT_TRUE(story.getChoiceTable().isShown());
    const auto& cells = story.getChoiceTable().children();
    ASSERT_EQ(cells.size(), 4u);  // the two pictures, then the two captions
    const auto* caption = static_cast<const platform::TextLabel*>(cells[2].get());
    const platform::GlyphFont& font = *caption->style().font;
    // Both captions use the same font, so the 1600 unit wide stage is split at 800 to measure each
    // by itself.
    EXPECT_NEAR(middleOfTextDrawn(app, font, 0.0f, 800.0f), middleOf(*cells[0]), 4.0f);
    EXPECT_NEAR(middleOfTextDrawn(app, font, 800.0f, 1600.0f), middleOf(*cells[1]), 4.0f);
}

TEST_F(MenusTest, AWinsOverDInTheSameFrame) {
    start();
    StoryScreen& story = open<StoryScreen>();
    for (int i = 0; i < 3; ++i) {
        app.tapKey(SP);
        app.frames(2);
    }
    // D is tapped first, so the result cannot come from the order of the taps: the screen has to
    // look at A before D.
    app.tapKey(D);
    app.tapKey(A);
    app.frame();
    EXPECT_EQ(story.getStep(), 10);
}

// Step 10 and not 11 shows that the space in the same frame is not also used to advance within the
// new branch.
TEST_F(MenusTest, SpaceWithAChoiceKeyInTheChoiceFrameOnlyChooses) {
    start();
    StoryScreen& story = open<StoryScreen>();
    for (int i = 0; i < 3; ++i) {
        app.tapKey(SP);
        app.frames(2);
    }
    app.tapKey(SP);
    app.tapKey(A);
    app.frame();
    EXPECT_EQ(story.getStep(), 10);
    EXPECT_TRUE(story.isAdvanceInBranch());
}

TEST_F(MenusTest, StoryMusicFollowsTheMusicFlagAndStopsWithTheStory) {
    start();
    StoryScreen& story = open<StoryScreen>();
    EXPECT_TRUE(story.getMusic().isLooping());
    EXPECT_TRUE(story.getMusic().isPlaying());
    open<LevelResultScreen>();  // the story's own music is released with it

    // With the flag off, a newly opened story must not start its music, although the sound setting
    // was never touched.
    GameApp::musicPlaying = false;
    StoryScreen& quiet = open<StoryScreen>();
    EXPECT_FALSE(quiet.getMusic().isPlaying());
}

TEST_F(MenusTest, TheStoryTakesThePointer) {
    start();
    platform::InputTarget* menuStage = platform::inputTarget();
    open<StoryScreen>();
    app.frame();
    // Checked for null as well, because a missing target would also differ from the menu's stage.
    EXPECT_NE(platform::inputTarget(), nullptr);
    EXPECT_NE(platform::inputTarget(), menuStage);
}

// --- Level result ---

TEST_F(MenusTest, TheResultShowsTheScoreOfTheMomentItIsBuilt) {
    start();
    // The result screen reads the score while it is built and stores it in both last scores, so
    // the 5 recorded below is overwritten.
    entities::GameState::score = 1230;
    LevelResultScreen::setLastScore(5);  // what the level's screen recorded earlier
    LevelResultScreen& result = open<LevelResultScreen>();
    EXPECT_EQ(LevelResultScreen::lastScore, 1230);
    EXPECT_EQ(entities::GameState::lastScore, 1230);
    EXPECT_EQ(result.getScoreText(), "1230");
    // A later change must not reach the text, which was fixed when the screen was built.
    entities::GameState::score = 99;
    app.frame();
    EXPECT_EQ(result.getScoreText(), "1230");
}

TEST_F(MenusTest, TheStoryEndShowsTheScoreOfThatMoment) {
    start();
    open<StoryScreen>();
    for (int i = 0; i < 3; ++i) {
        app.tapKey(SP);
        app.frames(2);
    }
    app.tapKey(D);
    app.frames(2);
    // Changed halfway through the D branch at step 20. Three more spaces lead over 21 and 22 to
    // the end, where the result is built and must pick up 640, not the score the story began with.
    entities::GameState::score = 640;
    for (int i = 0; i < 3; ++i) {
        app.tapKey(SP);
        app.frames(2);
    }
    ASSERT_NE(current<LevelResultScreen>(), nullptr);
    EXPECT_EQ(current<LevelResultScreen>()->getScoreText(), "640");
}

// The space that ended the story may still be down when the result opens, so a held key must not
// skip it. Only a new press leaves.
TEST_F(MenusTest, OnlyASpaceThatGoesDownOnTheResultLeavesForTheLevelSelect) {
    start();
    app.pressKey(SP);
    app.frame();
    LevelResultScreen& result = open<LevelResultScreen>();
    app.frames(3);
    EXPECT_EQ(current<LevelResultScreen>(), &result);
    app.releaseKey(SP);
    app.frame();
    // A value other than 0 shows that the level select reached by the key resets the index as
    // well.
    GameApp::setCheckpointIndex(4);
    app.tapKey(SP);
    app.frame();
    EXPECT_NE(current<LevelSelectScreen>(), nullptr);
    EXPECT_EQ(GameApp::checkpointIndex, 0);
}

// --- Retry screen ---

TEST_F(MenusTest, RetryShowsTheSecondPictureOnlyWhenAskedAndDrawsItAtTheBottomLeft) {
    // The level is the same in both rounds, so the flag alone decides the picture.
    start();
    for (bool second : {false, true}) {
        RetryScreen& retry = open<RetryScreen>(2, second);
        app.frame();
        EXPECT_STREQ(retry.getPictureFile(),
                     second ? RetryScreen::RETRY_PICTURE_SECOND : RetryScreen::RETRY_PICTURE_FIRST);
        EXPECT_FLOAT_EQ(retry.getPicture().getX(), -20.0f);
        EXPECT_FLOAT_EQ(retry.getPicture().getY(), -10.0f);
        EXPECT_FLOAT_EQ(retry.getPicture().getWidth(), 400.0f);
        EXPECT_FLOAT_EQ(retry.getPicture().getHeight(), 620.0f);
        // Checks that the picture was really loaded and not just named.
        ASSERT_NE(retry.getPicture().getTexture(), nullptr);
    }
}

TEST_F(MenusTest, SpaceOnALevelOneRetryOpensANewLevelOneAndReleasesTheRetryScreen) {
    start();
    RetryScreen& retry = open<RetryScreen>(1, false);
    // Values a new level does not start with, so the checks for 3 lives and 0 points show a real
    // reset.
    entities::GameState::lives = 1;
    entities::GameState::score = 70;
    app.frame();
    EXPECT_EQ(current<RetryScreen>(), &retry);
    // Read now because the retry screen is gone after the key's frame, and its picture with it.
    const platform::TextureId picture = retry.getPicture().getTexture()->id();
    app.tapKey(SP);
    app.frame();
    auto* level = current<world::PlayScreen>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getLevel(), 1);
    // Released, and so gone at the end of that frame with its picture.
    EXPECT_EQ(app.device().liveTextures().count(picture), 0u);
    EXPECT_EQ(entities::GameState::lives, 3);
    EXPECT_EQ(entities::GameState::score, 0);
}

// No play screen belongs to level 0, so the space has nothing to open. The retry screen must stay
// current and go on drawing.
TEST_F(MenusTest, RetryWithoutAPlayScreenForItsLevelStaysAndDraws) {
    start();
    RetryScreen& retry = open<RetryScreen>(0, false);
    app.tapKey(SP);
    app.frame();
    EXPECT_EQ(current<RetryScreen>(), &retry);
    EXPECT_FALSE(app.device().draws().empty());
}

// --- Entry sounds of the retry and result screens ---

struct EntrySoundCase {
    // A screen with an entry sound and how to open it. The function takes the base fixture because
    // EntrySoundTest is declared later and itself needs this type as its parameter.
    const char* name;
    std::function<void(MenusTest&)> open;
};

class EntrySoundTest : public MenusTest, public ::testing::WithParamInterface<EntrySoundCase> {
  public:
    // Passes the running fixture to the case, so the MenusTest the function receives is in fact an
    // EntrySoundTest. The casts in the case list rely on that.
    void openScreen() { GetParam().open(*this); }
    template <class S, class... Args>
    void openThe(Args&&... args) {
        // Makes the protected open() available to the lambdas in the case list, which are outside
        // the class.
        open<S>(std::forward<Args>(args)...);
    }
};

// The play count keeps running, so only its growth since just before the screen opened is
// compared. The three frames would reveal a sound that is started again on each update.
TEST_P(EntrySoundTest, PlaysOnceWithSoundOn) {
    start();
    const long long before = platform::soundPlayCount();
    openScreen();
    app.frames(3);
    EXPECT_EQ(platform::soundPlayCount(), before + 1);
}

TEST_P(EntrySoundTest, IsLoadedButNotPlayedWithSoundOff) {
    // Cleared before start(), so the sound is off for the whole run, the main menu included.
    GameApp::soundEnabled = false;
    start();
    const long long before = platform::soundPlayCount();
    openScreen();
    app.frames(3);
    EXPECT_EQ(platform::soundPlayCount(), before);
}

// Each lambda casts back to EntrySoundTest to reach openThe(). A new screen with an entry sound
// needs only another entry here to get both tests.
INSTANTIATE_TEST_SUITE_P(
    Screens, EntrySoundTest,
    ::testing::Values(
        EntrySoundCase{
            "Retry",
            [](MenusTest& t) { static_cast<EntrySoundTest&>(t).openThe<RetryScreen>(1, false); }},
        EntrySoundCase{
            "Result",
            [](MenusTest& t) { static_cast<EntrySoundTest&>(t).openThe<LevelResultScreen>(); }}),
    [](const ::testing::TestParamInfo<EntrySoundCase>& info) {
        // Becomes part of the test's name, so it has to be unique and made of letters, digits or
        // underscores.
        return std::string(info.param.name);
    });

}  // namespace
