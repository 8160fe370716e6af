/*
 * Drives the pause menu, the HUD and the two tutorials in a headless window and checks their
 * layout, pointer routing, button effects, release and steps. A test makes a play screen current
 * through the fixture, which sets the pending flags first, then feeds it keys, clicks or resizes
 * and runs frames before looking at the result. Level 1 mostly runs on its real play screen; the
 * small screen class below covers other level numbers and counts its frames or logs its release.
 * The tests share the game object's pending flags and the static lives and score, so they set the
 * values they depend on.
 */
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "entities/GameState.h"
#include "entities/Player.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/PackedAtlas.h"
#include "platform/Physics.h"
#include "platform/Retire.h"
#include "platform/Runtime.h"
#include "platform/TableLayout.h"
#include "screens/FontFactory.h"
#include "screens/Hud.h"
#include "screens/LevelOneTutorial.h"
#include "screens/LevelSelectScreen.h"
#include "screens/LevelTwoTutorial.h"
#include "screens/OverlayTexts.h"
#include "screens/PauseMenu.h"
#include "unit/screen_change.h"
#include "world/GameScreens.h"
#include "world/PlayScreen.h"
#include "world/PlayScreenBase.h"

namespace {

using namespace platform;
namespace texts = screens::overlay;

// A play screen with the shared set-up and nothing of a level, for the level numbers that
// have no play screen of their own here (the level-2 tutorial, restarts of other levels):
// it pauses itself at once and, like the real ones, draws the tutorial or the pause menu
// while paused, then runs the tutorial's update in paused frames while the level's
// tutorial is pending. Level 1 is tested on its real play screen.
class TestPlayScreen : public world::PlayScreenBase {
  public:
    // Each release is logged with whether another screen was current by then.
    TestPlayScreen(app::GameApp& theGame, int theLevel, std::vector<std::string>* theLog = nullptr)
        : log(theLog) {
        // Has to come first: the base is built without a game, and pending(), the tutorials and
        // the menu all need what this call sets up.
        initCommon(theGame);
        level = theLevel;
        paused = true;
        // Reads the level set two lines up, since pending() chooses its flag by it. With level
        // still unset, a level-2 screen could start on the level-1 flag.
        tutorialActive = pending();
        if (level == 2) {
            tutorial = std::make_unique<screens::LevelTwoTutorial>(*this);
        } else {
            // Numbers without a tutorial of their own, such as 0 and 3, get this one too, so
            // tutorial is never null and draw() and the release use it unchecked.
            tutorial = std::make_unique<screens::LevelOneTutorial>(*this);
        }
    }

    // There is no level content here, so the getters answer null, apart from the physics world
    // that the base holds. Code run against this screen must not need a player, map or atlas.
    entities::GoalRunner* getGoalRunner() const override { return nullptr; }
    PackedAtlas* getAtlas() const override { return nullptr; }
    TiledMap* getMap() const override { return nullptr; }
    EntityList* getEntities() const override { return nullptr; }
    HazardList* getHazards() const override { return nullptr; }
    entities::Player* getPlayer() const override { return nullptr; }
    world::LevelObjects* getLevelObjects() const override { return nullptr; }
    world::LevelTwoObjects* getLevelTwoObjects() const override { return nullptr; }
    PhysicsWorld* getWorld() const override { return world.get(); }
    bool isTutorialActive() const override { return tutorialActive; }
    PackedAtlas* getEnemyAtlas() const override { return nullptr; }

    // Draws before the logic runs, so the picture shows the state the previous frame left. In the
    // frame that ends the tutorial, the tutorial is therefore still drawn once.
    void draw(float delta) override {
        if (paused) {
            if (tutorialActive) {
                tutorial->getStage().draw();
            } else {
                pauseMenu->getStage().draw();
            }
        }
        frameLogic(delta);
    }
    void frameLogic(float) override {
        ++logicFrames;
        // Read again in each frame, so a flag cleared by the tutorial's update changes what is
        // drawn from the next frame on.
        tutorialActive = pending();
        if (paused) {
            if (tutorialActive) {
                tutorial->update();
                ++tutorialUpdates;
            }
            // Returns even if update() has just cleared paused. The ending frame thus counts as a
            // tutorial update and not as a running frame; the next one is the first to reach
            // runningFrames.
            return;
        }
        ++runningFrames;
    }

    screens::Hud& display() { return *hud; }
    screens::PauseMenu& menu() { return *pauseMenu; }
    screens::StepSequence& steps() { return *tutorial; }

    int logicFrames = 0;
    int tutorialUpdates = 0;
    // Counts the frames that got past the pause check, which is how the tests tell that the level
    // runs.
    int runningFrames = 0;

  protected:
    void releaseResources() override {
        if (log != nullptr) {
            // The release itself asks which screen is current, so the log records the order of
            // switch and release, which could not be told afterwards from isReleased() alone.
            log->push_back(game->getScreen() == this ? "released while current"
                                                     : "released after the switch");
        }
        hud->release();
        pauseMenu->release();
        tutorial->release();
        platform::retire(world);
    }

  private:
    // Null when a test wants no log. The vector belongs to the test and must outlive this screen,
    // because the release writes to it.
    std::vector<std::string>* log;
    bool pending() const {
        // Any level but 2 follows the level-1 flag, in step with the constructor's choice of
        // tutorial.
        return level == 2 ? game->isTutorialTwoPending() : game->isTutorialOnePending();
    }
};

// The real game object in a 1280 x 720 headless window (1 window pixel = 1.25 stage units
// of the 1600 x 900 overlays), with a test play screen made current.
class OverlayTest : public ::testing::Test {
  protected:
    TestPlayScreen& startLevel(int level, bool tutorialPending,
                               std::vector<std::string>* log = nullptr) {
        // Both flags are set before the screen is made, as its constructor reads one of them.
        // Setting the pair also lets a test see that ending one tutorial leaves the other pending.
        game.setTutorialOnePending(tutorialPending);
        game.setTutorialTwoPending(tutorialPending);
        TestPlayScreen& screen = testing_support::changeTo<TestPlayScreen>(game, game, level, log);
        app.frame();
        return screen;
    }

    // The real level-1 play screen made current as the menus do it, run until it shows its
    // tutorial (pending) or, with ESCAPE, its pause menu.
    world::PlayScreen& startLevelOne(bool tutorialPending) {
        game.setTutorialOnePending(tutorialPending);
        world::PlayScreen& s = testing_support::changeTo<world::PlayScreen>(game, game);
        // Stops at the first paused frame, with 30 frames as a limit so that a level that never
        // pauses fails the check below instead of hanging.
        for (int i = 0; i < 30 && !s.isPaused(); ++i) {
            // Three frames of the level run before the key goes down, so the menu opens over a
            // level that is already running.
            if (!tutorialPending && i == 3) {
                app.tapKey(Keys::ESCAPE);
            }
            app.frame();
        }
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns a reference.
        EXPECT_TRUE(s.isPaused());
        return s;
    }
    static screens::PauseMenu& menuOf(world::PlayScreen& s) { return *s.getPauseMenu(); }
    static screens::StepSequence& stepsOf(world::PlayScreen& s) { return *s.getTutorial(); }

    // Stage units to window pixels (y down).
    static int px(float x) { return static_cast<int>(x * 0.8f + 0.5f); }
    // Stage y grows upwards and window y downwards, hence the subtraction: y 310 gives 720 - 248 +
    // 0.5, cut to 472. The factor 0.8 is 1280 / 1600, so both helpers hold only while the window
    // is 1280 x 720.
    static int py(float y) { return static_cast<int>(720.0f - y * 0.8f + 0.5f); }
    void moveTo(float x, float y) {
        app.movePointer(px(x), py(y));
        app.frame();
    }
    // Aims at the middle of the node, so its position and size must be known already; building a
    // MenuTree first sees to that for the menu.
    void moveOnto(const SceneNode& node) {
        const Point2 p = node.stagePosition();
        moveTo(p.x + node.width() / 2.0f, p.y + node.height() / 2.0f);
    }

    // Declared before game on purpose: members are initialised in order, and game is a reference
    // to the object that app takes over and starts.
    HeadlessApp app{1280, 720};
    app::GameApp& game = app.start(std::make_unique<app::GameApp>(world::gameScreens()));
};

// ------------------------------------------------------------------ pause menu

// The menu's widgets: background table first, then the panel with its buttons table.
struct MenuTree {
    // Finds the widgets by their place in the tree, and the casts are unchecked. If the menu adds
    // its children in another order, these indexes must follow; a missing child makes at() throw.
    // The pointers own nothing and are good only as long as the menu's stage.
    explicit MenuTree(screens::PauseMenu& menu) {
        const auto& actors = menu.getStage().root().children();
        background = static_cast<TableLayout*>(actors.at(0).get());
        panel = static_cast<TableLayout*>(actors.at(1).get());
        const auto& rows = panel->children().at(0)->children();
        title = static_cast<PictureTextButton*>(rows.at(0).get());
        restart = static_cast<PictureTextButton*>(rows.at(1).get());
        levels = static_cast<PictureTextButton*>(rows.at(2).get());
        quit = static_cast<PictureTextButton*>(rows.at(3).get());
        // The point lies outside the stage, so the call is made for its layout alone. Without it,
        // positions read from the tree before the menu was first drawn could be unset.
        menu.getStage().hit(-1.0f, -1.0f);  // lays the tables out
    }
    // One letter per button in the order restart, levels, quit, with a dash for unchecked: "RL-"
    // means that the first two are checked.
    std::string checked() const {
        return std::string(restart->isChecked() ? "R" : "-") + (levels->isChecked() ? "L" : "-") +
               (quit->isChecked() ? "Q" : "-");
    }
    TableLayout* background;
    TableLayout* panel;
    PictureTextButton* title;
    PictureTextButton* restart;
    PictureTextButton* levels;
    PictureTextButton* quit;
};

TEST_F(OverlayTest, PausePanelStandsRightOfCentreWithItsTitleCellOnTop) {
    world::PlayScreen& screen = startLevelOne(false);
    MenuTree tree(menuOf(screen));
    const Point2 panel = tree.panel->stagePosition();
    // The panel covers x 675 to 1175 and y 300 to 700, so its middle (925, 500) lies 125 units
    // right of the stage's middle (800, 450) and 50 above it.
    EXPECT_FLOAT_EQ(panel.x, 675.0f);
    EXPECT_FLOAT_EQ(panel.y, 300.0f);
    EXPECT_FLOAT_EQ(tree.panel->width(), 500.0f);
    EXPECT_FLOAT_EQ(tree.panel->height(), 400.0f);

    const Point2 title = tree.title->stagePosition();
    EXPECT_FLOAT_EQ(title.x, 675.0f);
    // Positions are bottom left corners, so the title's top edge is its y plus its height, and it
    // must meet the panel's top at 300 + 400.
    EXPECT_NEAR(title.y + tree.title->height(), 700.0f, 1e-3);
    EXPECT_FLOAT_EQ(tree.title->width(), 500.0f);
    EXPECT_NEAR(tree.title->height(), 113.12217f, 1e-4);
    for (const PictureTextButton* button : {tree.restart, tree.levels, tree.quit}) {
        EXPECT_FLOAT_EQ(button->stagePosition().x, 675.0f);
        EXPECT_FLOAT_EQ(button->width(), 500.0f);
    }
    // Rows are 20 units apart: the title ends at about 700 - 113.12 = 586.88, so the restart
    // button's top must be at about 566.88. A tolerance is used as these heights are sums of
    // floats.
    EXPECT_NEAR(tree.title->stagePosition().y - 20.0f,
                tree.restart->stagePosition().y + tree.restart->height(), 1e-3);
    EXPECT_NEAR(tree.restart->stagePosition().y - 20.0f,
                tree.levels->stagePosition().y + tree.levels->height(), 1e-3);
    EXPECT_EQ(tree.title->text(), texts::PAUSE_TITLE_TEXT);
    EXPECT_EQ(tree.restart->text(), texts::RESTART_TEXT);
    EXPECT_EQ(tree.levels->text(), texts::LEVEL_SELECT_TEXT);
    EXPECT_EQ(tree.quit->text(), texts::QUIT_TEXT);
    EXPECT_EQ(inputTarget(), &menuOf(screen).getStage());
}

// The menu's stage takes the pointer only while the menu shows: a click where a button
// sits does nothing while the level runs, or while the tutorial shows over it.
TEST_F(OverlayTest, ThePointerReachesThePauseMenuOnlyWhileItShows) {
    // The order matters: the second pass leaves a level paused by its tutorial, and the steps
    // after the loop begin from that screen.
    for (const bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial ? "tutorial" : "running");
        world::PlayScreen& screen = startLevelOne(tutorial);
        MenuTree tree(menuOf(screen));
        if (!tutorial) {
            app.tapKey(Keys::ESCAPE);  // back to the running level
            app.frame();
            ASSERT_FALSE(screen.isPaused());
            ASSERT_EQ(inputTarget(), nullptr);
        } else {
            ASSERT_EQ(inputTarget(), &stepsOf(screen).getStage());
        }
        // The tree was laid out above, so these are the places where the buttons would be although
        // the menu is hidden. Adding 250 gives the middle of a 500 unit wide button.
        for (const PictureTextButton* button : {tree.restart, tree.levels, tree.quit}) {
            const Point2 p = button->stagePosition();
            app.click(px(p.x + 250.0f), py(p.y + button->height() / 2.0f));
            app.frame();
        }
        EXPECT_FALSE(exitRequested());
        EXPECT_EQ(game.getScreen(), &screen);
        EXPECT_FALSE(screen.isReleased());
        // Hovering alone would check a button, so this also shows that the pointer's moves did not
        // reach the menu.
        EXPECT_EQ(tree.checked(), "---");
    }
    // ESCAPE over the tutorial resumes the level; the next shows the menu, which takes the
    // pointer at once.
    world::PlayScreen& screen = *static_cast<world::PlayScreen*>(game.getScreen());
    app.tapKey(Keys::ESCAPE);
    app.frame();
    ASSERT_FALSE(screen.isPaused());
    EXPECT_EQ(inputTarget(), nullptr);
    app.tapKey(Keys::ESCAPE);
    app.frame();
    ASSERT_TRUE(screen.isPaused());
    EXPECT_EQ(inputTarget(), &menuOf(screen).getStage());
}

// Checks add up: entering a button does not clear the others, and the marks stay until the pointer
// is over something that is neither a button nor the title.
TEST_F(OverlayTest, HoverChecksButtonsAndOnlyFreeSpaceUnchecksThem) {
    world::PlayScreen& screen = startLevelOne(false);
    MenuTree tree(menuOf(screen));
    moveOnto(*tree.restart);
    EXPECT_EQ(tree.checked(), "R--");
    // The move is a single jump, so the pointer is never seen in the 20 unit gap between the
    // buttons, which would have cleared the first mark.
    moveOnto(*tree.levels);  // straight from one button to the next
    EXPECT_EQ(tree.checked(), "RL-");
    moveOnto(*tree.title);  // the title is no free space
    EXPECT_EQ(tree.checked(), "RL-");
    moveTo(700.0f, 310.0f);  // the panel's free space below the buttons
    EXPECT_EQ(tree.checked(), "---");
    moveOnto(*tree.quit);
    EXPECT_EQ(tree.checked(), "--Q");
    moveTo(100.0f, 100.0f);  // outside the panel
    EXPECT_EQ(tree.checked(), "---");
}

TEST_F(OverlayTest, QuitReactsToAClickNotToTheTouchDown) {
    world::PlayScreen& screen = startLevelOne(false);
    MenuTree tree(menuOf(screen));
    const Point2 q = tree.quit->stagePosition();
    const float x = q.x + 250.0f;
    const float y = q.y + tree.quit->height() / 2.0f;

    app.pressPointer(px(x), py(y));
    app.frame();
    EXPECT_FALSE(exitRequested());
    const Point2 r = tree.restart->stagePosition();
    // Press and release fall on different buttons, so this is no click on quit. The target is 10
    // units above the restart button's lower edge.
    app.releasePointer(px(x), py(r.y + 10.0f));  // released over another button
    app.frame();
    EXPECT_FALSE(exitRequested());

    app.pressPointer(px(x), py(y));
    app.frame();
    // Ten units are 8 window pixels, here from 740 to 748, which is still on the button and near
    // enough to the press to count as a click.
    app.releasePointer(px(x + 10.0f), py(y));  // within 14 units of the press
    app.frame();
    EXPECT_TRUE(exitRequested());
    EXPECT_FALSE(screen.isReleased());
}

TEST_F(OverlayTest, RestartAndLevelSelectFromLevelOneReleaseItAfterTheSwitch) {
    for (const bool restart : {true, false}) {
        world::PlayScreen& screen = startLevelOne(false);
        MenuTree tree(menuOf(screen));
        // Values that differ from those of a fresh game, 3 lives and score 0, so that the reset by
        // a restart can be seen.
        entities::GameState::lives = 1;
        entities::GameState::score = 40;
        const PictureTextButton& button = restart ? *tree.restart : *tree.levels;
        const Point2 p = button.stagePosition();
        // Everything needed from the menu is read before this click, as the click ends the screen
        // that owns it. After the frame, the old screen serves only as an address to compare with.
        app.click(px(p.x + 250.0f), py(p.y + button.height() / 2.0f));
        app.frame();
        platform::AppScreen* current = game.getScreen();
        ASSERT_NE(current, nullptr);
        EXPECT_NE(current, &screen);
        EXPECT_FALSE(current->isReleased());
        if (restart) {
            auto* next = dynamic_cast<world::PlayScreen*>(current);
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(entities::GameState::lives, 3);
            EXPECT_EQ(entities::GameState::score, 0);
            // The new level starts unpaused: no stage takes the pointer.
            EXPECT_EQ(inputTarget(), nullptr);
        } else {
            EXPECT_NE(dynamic_cast<screens::LevelSelectScreen*>(current), nullptr);
        }
    }
}

TEST_F(OverlayTest, RestartAndLevelSelectReleaseThePlayScreenAfterTheSwitch) {
    // A level number other than 1 or 2 switches to nothing and the play screen stays,
    // unreleased.
    struct Case {
        int level;
        bool restart;
        const char* next;  // what becomes current: "level", "level select" or "same"
    };
    // The last case has to be one that leaves the play screen. The logs end with the test body,
    // before the fixture's app does, and a screen still current then would hold a pointer to a
    // dead log.
    const Case cases[] = {{1, true, "level"},         {2, true, "level"},
                          {3, true, "same"},          {0, true, "same"},
                          {1, false, "level select"}, {2, false, "level select"}};
    // One log a case, kept to the end: the next case's start releases a screen that stayed.
    std::list<std::vector<std::string>> logs;
    for (const Case& c : cases) {
        // A list keeps its elements in place when it grows. A vector would move them, and a screen
        // that stayed from an earlier case would write its release through a stale pointer.
        std::vector<std::string>& log = logs.emplace_back();
        TestPlayScreen& screen = startLevel(c.level, false, &log);
        MenuTree tree(screen.menu());
        entities::GameState::lives = 1;
        entities::GameState::score = 40;
        const PictureTextButton& button = c.restart ? *tree.restart : *tree.levels;
        const Point2 p = button.stagePosition();
        app.click(px(p.x + 250.0f), py(p.y + button.height() / 2.0f));
        app.frame();
        const std::string what = (c.restart ? "restart in level " : "level select from level ") +
                                 std::to_string(c.level);
        platform::AppScreen* current = game.getScreen();
        ASSERT_NE(current, nullptr) << what;
        EXPECT_FALSE(current->isReleased()) << what;
        if (std::string(c.next) == "same") {
            EXPECT_EQ(current, &screen) << what;
            EXPECT_TRUE(log.empty()) << what;
            continue;
        }
        // Comparing the whole log also proves that the release ran exactly once, not just that it
        // came after the switch.
        EXPECT_EQ(log, std::vector<std::string>{"released after the switch"}) << what;
        if (std::string(c.next) == "level") {
            // The base type is enough here, as the next screen may be the play screen of level 1
            // or of level 2; its number tells which.
            auto* next = dynamic_cast<world::PlayScreenBase*>(current);
            ASSERT_NE(next, nullptr) << what;
            EXPECT_EQ(next->getLevel(), c.level) << what;
            EXPECT_EQ(entities::GameState::lives, 3) << what;
            EXPECT_EQ(entities::GameState::score, 0) << what;
        } else {
            EXPECT_NE(dynamic_cast<screens::LevelSelectScreen*>(current), nullptr) << what;
        }
    }
}

TEST_F(OverlayTest, OtherLevelNumbersSwitchToNothing) {
    TestPlayScreen& screen = startLevel(1, false);
    for (int level : {-1, 0, 3, 99}) {
        // Calls the switch directly, without a click, which allows numbers such as -1 and 99 to be
        // tried on one and the same screen.
        screens::PauseMenu::switchToLevel(level, game);
        EXPECT_EQ(game.getScreen(), &screen) << level;
    }
}

// The pause menu, the HUD and the tutorial all follow every resize of the window, in the
// same letterbox as the level's view.
TEST_F(OverlayTest, OverlaysFollowTheWindowLetterboxed) {
    for (const bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial ? "tutorial" : "pause menu");
        // The pass before left the window at 1000 x 1000, so the start size is restored before a
        // new level begins.
        app.resize(1280, 720);
        world::PlayScreen& screen = startLevelOne(tutorial);
        app.resize(1000, 1000);
        app.frame();
        // Two of the three are checked in each pass although they may be hidden: an overlay that
        // missed a resize while hidden would show up in the wrong place later.
        for (const FittedViewport* viewport :
             {&menuOf(screen).getStage().viewport(), &screen.getHud()->getStage().viewport(),
              &stepsOf(screen).getStage().viewport()}) {
            EXPECT_EQ(viewport->screenX(), 0);
            // The scale is 1000 / 1600 = 0.625, so the view is 562.5 pixels high, rounded to 563.
            // That leaves 437 rows, and half of them, cut to a whole number, is 218.
            EXPECT_EQ(viewport->screenY(), 218);
            EXPECT_EQ(viewport->screenWidth(), 1000);
            EXPECT_EQ(viewport->screenHeight(), 563);  // 1000 * 9 / 16, rounded
        }
        // Layout is in stage units, so the panel keeps its x of 675 whatever the window's size.
        MenuTree tree(menuOf(screen));
        EXPECT_FLOAT_EQ(tree.panel->stagePosition().x, 675.0f);
    }
}

// ------------------------------------------------------------------ release

// A play screen is left from inside its frame (the pause menu's buttons are listeners of a
// stage it owns), so its overlays' stages live on until the frame ends; what their widgets
// show (fonts, atlas pages) must live as long. Drawing the three stages after the release,
// before the frame ends, reads every font and page they point at: one freed too early is
// a use after free, which the address sanitizer reports.
TEST_F(OverlayTest, OverlayStagesStayWholeUntilTheFrameEndsAfterTheRelease) {
    for (int level : {1, 2}) {
        for (bool tutorial : {false, true}) {
            TestPlayScreen& screen = startLevel(level, tutorial);
            // Collected before the switch, while the screen is still whole. The addresses stay
            // usable after the release because the stages themselves last until the frame ends.
            WidgetStage* stages[] = {&screen.display().getStage(), &screen.menu().getStage(),
                                     &screen.steps().getStage()};
            // Called outside app.frame(), so the screen is released at once but no frame has ended
            // yet. That opens the gap in which the loop below draws.
            game.changeScreen([&] { return std::make_unique<screens::LevelSelectScreen>(game); });
            ASSERT_TRUE(screen.isReleased());
            for (WidgetStage* stage : stages) {
                // The stages share the game's batch, so the projection is set from the stage's own
                // camera before each draw.
                game.batch().setProjection(stage->camera().combined());
                stage->draw();
            }
            // Ends the frame, after which the old stages must not be touched, so the array is not
            // used again.
            app.frame();
        }
    }
}

// ------------------------------------------------------------------ tutorials

TEST_F(OverlayTest, TutorialStartsAtStepZeroAndShowsItsTextFromTheFirstUpdate) {
    world::PlayScreen& screen = startLevelOne(true);
    const screens::StepSequence& steps = stepsOf(screen);
    EXPECT_EQ(steps.getStep(), 0);
    EXPECT_EQ(steps.getStepText(), texts::LEVEL_ONE_TEXTS[0]);
    EXPECT_EQ(steps.getTextLabel().text(), texts::LEVEL_ONE_TEXTS[0]);
    EXPECT_TRUE(steps.getLeftPicture().isShown());
    EXPECT_FALSE(steps.getRightPicture().isShown());
    EXPECT_TRUE(steps.getLeftPicture().picture().has_value());
    EXPECT_TRUE(steps.getCentrePicture().picture().has_value());
    // Step 0 shows its picture on the left, so the right widget has not been given one yet; it is
    // empty as well as hidden.
    EXPECT_FALSE(steps.getRightPicture().picture().has_value());
}

TEST_F(OverlayTest, OneStepPerKeyPressHoweverManyKeysGoDown) {
    world::PlayScreen& screen = startLevelOne(true);
    screens::StepSequence& steps = stepsOf(screen);
    // Three keys go down before a single frame runs. The tutorial asks whether any key was newly
    // pressed in the frame, so they make one step, from 0 to 1.
    app.pressKey(Keys::A);
    app.pressKey(Keys::SPACE);
    app.pressKey(Keys::F);
    app.frame();
    EXPECT_EQ(steps.getStep(), 1);
    app.frames(5);  // held
    EXPECT_EQ(steps.getStep(), 1);
    EXPECT_TRUE(steps.getRightPicture().isShown());
    EXPECT_FALSE(steps.getLeftPicture().isShown());
    EXPECT_EQ(steps.getTextLabel().text(), texts::LEVEL_ONE_TEXTS[1]);
    app.releaseKey(Keys::A);
    app.frame();
    // A new press counts even with other keys held down, so the step does not wait for the
    // keyboard to be free.
    app.pressKey(Keys::A);  // A again while SPACE and F are still held
    app.frame();
    EXPECT_EQ(steps.getStep(), 2);
}

TEST_F(OverlayTest, TheLevelOneTutorialEndsAtItsSeventhPressAndTheLevelRunsFromTheNextFrame) {
    world::PlayScreen& screen = startLevelOne(true);
    // Six taps lead from step 0 to step 6, the last one with a text. Frames must run between the
    // taps, because presses that fall into one frame count as one step.
    for (int i = 1; i < 7; ++i) {
        app.tapKey(Keys::D);
        app.frames(2);
    }
    EXPECT_EQ(stepsOf(screen).getStep(), 6);
    EXPECT_EQ(stepsOf(screen).getTextLabel().text(), texts::LEVEL_ONE_TEXTS[6]);
    EXPECT_TRUE(screen.isPaused());
    EXPECT_TRUE(game.isTutorialOnePending());
    // The body's x stands for the level's progress: it must be unchanged after the ending frame
    // and greater once the level has run for three more.
    const float x = screen.getPlayer()->getBody().position().x;
    app.tapKey(Keys::W);
    app.frame();
    // The ending frame runs no level logic; the level runs from the next frame on.
    EXPECT_FALSE(screen.isPaused());
    EXPECT_FALSE(game.isTutorialOnePending());
    EXPECT_FLOAT_EQ(screen.getPlayer()->getBody().position().x, x);
    EXPECT_EQ(inputTarget(), nullptr);
    app.frames(3);
    EXPECT_GT(screen.getPlayer()->getBody().position().x, x);
    // The seventh press moved the counter one past the last step, and running frames leave it
    // there.
    EXPECT_EQ(stepsOf(screen).getStep(), 7);
}

TEST_F(OverlayTest, TheLevelTwoTutorialEndsAtItsFourteenthPressAndResumesTheLevel) {
    struct Case {
        int level;
        int presses;
        const char* lastText;
    };
    const Case cases[] = {
        {2, 14, texts::LEVEL_TWO_TEXTS[13]},
    };
    for (const Case& c : cases) {
        TestPlayScreen& screen = startLevel(c.level, true);
        // One press short of the end: 13 taps bring the step to 13, whose text is the last in the
        // table.
        for (int i = 1; i < c.presses; ++i) {
            app.tapKey(Keys::D);
            app.frames(2);
        }
        EXPECT_EQ(screen.steps().getStep(), c.presses - 1) << "level " << c.level;
        EXPECT_EQ(screen.steps().getTextLabel().text(), c.lastText) << "level " << c.level;
        EXPECT_TRUE(screen.isPaused()) << "level " << c.level;
        EXPECT_TRUE(game.isTutorialOnePending());
        EXPECT_TRUE(game.isTutorialTwoPending());

        const int running = screen.runningFrames;
        app.tapKey(Keys::W);
        app.frame();
        // The ending frame runs no level logic; the level runs from the next frame on.
        EXPECT_EQ(screen.runningFrames, running) << "level " << c.level;
        EXPECT_FALSE(screen.isPaused()) << "level " << c.level;
        // Only the finished tutorial's flag is cleared. For level 2 this line expects true, as 2
        // != 1, and the next one false.
        EXPECT_EQ(game.isTutorialOnePending(), c.level != 1) << "level " << c.level;
        EXPECT_EQ(game.isTutorialTwoPending(), c.level != 2) << "level " << c.level;
        const int updates = screen.tutorialUpdates;
        app.frames(3);
        EXPECT_EQ(screen.runningFrames, running + 3) << "level " << c.level;
        // With paused cleared, the screen no longer calls the tutorial's update, so the count
        // stands still while runningFrames goes up by 3.
        EXPECT_EQ(screen.tutorialUpdates, updates) << "level " << c.level;
    }
}

TEST_F(OverlayTest, LevelTwoStepsSwitchSidesAsTheyGo) {
    TestPlayScreen& screen = startLevel(2, true);
    const screens::StepSequence& steps = screen.steps();
    struct Case {
        int step;
        bool left;
    };
    // The steps must be in rising order, since the presses carry on from the case before and a
    // tutorial cannot go back.
    const Case cases[] = {{1, true}, {2, true},   {3, true},  {4, false},
                          {9, true}, {10, false}, {11, true}, {13, false}};
    int at = 0;
    for (const Case& c : cases) {
        // Taps just the difference: going from the case for step 4 to the one for step 9 takes
        // five taps.
        while (at < c.step) {
            app.tapKey(Keys::ENTER);
            app.frames(2);
            ++at;
        }
        EXPECT_EQ(steps.getStep(), c.step);
        EXPECT_EQ(steps.getLeftPicture().isShown(), c.left) << "step " << c.step;
        EXPECT_EQ(steps.getRightPicture().isShown(), !c.left) << "step " << c.step;
        EXPECT_EQ(steps.getTextLabel().text(), texts::LEVEL_TWO_TEXTS[c.step]) << c.step;
    }
}

TEST_F(OverlayTest, EveryTutorialPictureAndTextFitsItsCell) {
    // The 20 px text of every step wraps inside the 430 x 200 text cell.
    TestPlayScreen& screen = startLevel(2, true);
    (void)screen;
    // Made here and not taken from a label, so the size and face have to be kept in line with
    // those the tutorials use. Measuring with a width of 430 wraps the text, and the height then
    // covers all its lines.
    const auto font =
        screens::FontFactory().makeFont(20, Color::black, screens::FontFactory::FACE_THREE);
    for (const char* text : texts::LEVEL_ONE_TEXTS) {
        EXPECT_LE(font->measure(text, 430.0f).height, 200.0f) << text;
    }
    for (const char* text : texts::LEVEL_TWO_TEXTS) {
        EXPECT_LE(font->measure(text, 430.0f).height, 200.0f) << text;
    }
}

// ------------------------------------------------------------------ tutorial pictures

// One step of a tutorial table: the side whose picture shows, and the pictures by name.
struct PictureCase {
    int level;
    // Also the number of key presses the test makes, as a tutorial starts at step 0.
    int step;
    // Tells which side widget must show and be compared with side; the opposite one must be
    // hidden. The centre picture is checked for either side.
    bool left;
    const char* side;
    const char* centre;
};

// Gives names such as Level2Step13. The test library wants them unique and without spaces or
// punctuation, so a pair of level and step may stand in the table only once.
std::string caseName(const ::testing::TestParamInfo<PictureCase>& info) {
    return "Level" + std::to_string(info.param.level) + "Step" + std::to_string(info.param.step);
}

class TutorialPictureTest : public OverlayTest, public ::testing::WithParamInterface<PictureCase> {
  protected:
    // The name of the tutorial picture a widget shows.
    std::string shown(const PictureWidget& widget) const {
        // A widget that was never given a picture has no region to compare, so this has to be
        // asked first.
        if (!widget.picture().has_value()) {
            return "(none)";
        }
        const PictureRegion& r = widget.picture()->region();
        for (const char* name :
             {texts::PICTURE_A, texts::PICTURE_B, texts::PICTURE_C, texts::PICTURE_D,
              texts::PICTURE_E, texts::PICTURE_F, texts::PICTURE_G, texts::PICTURE_H,
              texts::PICTURE_I, texts::PICTURE_J, texts::PICTURE_K, texts::PICTURE_L,
              texts::PICTURE_M, texts::PICTURE_N, texts::PICTURE_O, texts::PICTURE_P,
              texts::PICTURE_Q}) {
            const PictureRegion& p = atlas.regionByName(name);
            // The regions come from two separately loaded atlases, so their addresses differ; the
            // same position and size mark the same picture.
            if (p.regionX() == r.regionX() && p.regionY() == r.regionY() &&
                p.regionWidth() == r.regionWidth() && p.regionHeight() == r.regionHeight()) {
                return name;
            }
        }
        // A text that is no picture's name makes the comparison fail with a readable message when
        // the widget shows something else.
        return "(another)";
    }
    // As a member of the derived class it is loaded after the fixture has started the app and goes
    // away before the app does.
    PackedAtlas atlas{texts::TUTORIAL_ATLAS};
};

TEST_P(TutorialPictureTest, EachStepShowsItsPictures) {
    const PictureCase& c = GetParam();
    screens::StepSequence* steps = nullptr;
    if (c.level == 1) {
        steps = &stepsOf(startLevelOne(true));
    } else {
        steps = &startLevel(2, true).steps();
    }
    for (int i = 0; i < c.step; ++i) {
        app.tapKey(Keys::ENTER);
        app.frames(2);
    }
    ASSERT_EQ(steps->getStep(), c.step);
    EXPECT_EQ(steps->getLeftPicture().isShown(), c.left);
    EXPECT_EQ(steps->getRightPicture().isShown(), !c.left);
    EXPECT_EQ(shown(c.left ? steps->getLeftPicture() : steps->getRightPicture()), c.side);
    EXPECT_EQ(shown(steps->getCentrePicture()), c.centre);
    // Copies into vectors give both branches one type. The local name does not get in the way of
    // texts:: because a name before :: is looked up only among namespaces and types.
    const auto& texts = c.level == 1 ? std::vector<const char*>(texts::LEVEL_ONE_TEXTS.begin(),
                                                                texts::LEVEL_ONE_TEXTS.end())
                                     : std::vector<const char*>(texts::LEVEL_TWO_TEXTS.begin(),
                                                                texts::LEVEL_TWO_TEXTS.end());
    // Uses at(), so a table with fewer texts than steps throws instead of reading past its end.
    EXPECT_EQ(steps->getTextLabel().text(), texts.at(static_cast<std::size_t>(c.step)));
}

// Short values for PictureCase::left, so that the third column of the table below reads as a side.
constexpr bool L = true;
constexpr bool R = false;

// One row per step, 0 to 6 for level 1 and 0 to 13 for level 2, which makes 21 tests. A new step
// needs a row here, or its pictures go unchecked. Rows on the right side share PICTURE_F as their
// centre picture, while those on the left vary.
INSTANTIATE_TEST_SUITE_P(
    Tables, TutorialPictureTest,
    ::testing::Values(PictureCase{1, 0, L, texts::PICTURE_A, texts::PICTURE_E},
                      PictureCase{1, 1, R, texts::PICTURE_C, texts::PICTURE_F},
                      PictureCase{1, 2, R, texts::PICTURE_D, texts::PICTURE_F},
                      PictureCase{1, 3, R, texts::PICTURE_D, texts::PICTURE_F},
                      PictureCase{1, 4, R, texts::PICTURE_D, texts::PICTURE_F},
                      PictureCase{1, 5, L, texts::PICTURE_A, texts::PICTURE_E},
                      PictureCase{1, 6, L, texts::PICTURE_B, texts::PICTURE_E},
                      PictureCase{2, 0, L, texts::PICTURE_G, texts::PICTURE_O},
                      PictureCase{2, 1, L, texts::PICTURE_G, texts::PICTURE_O},
                      PictureCase{2, 2, L, texts::PICTURE_H, texts::PICTURE_O},
                      PictureCase{2, 3, L, texts::PICTURE_I, texts::PICTURE_E},
                      PictureCase{2, 4, R, texts::PICTURE_J, texts::PICTURE_F},
                      PictureCase{2, 5, R, texts::PICTURE_J, texts::PICTURE_F},
                      PictureCase{2, 6, R, texts::PICTURE_J, texts::PICTURE_F},
                      PictureCase{2, 7, R, texts::PICTURE_D, texts::PICTURE_F},
                      PictureCase{2, 8, R, texts::PICTURE_D, texts::PICTURE_F},
                      PictureCase{2, 9, L, texts::PICTURE_K, texts::PICTURE_E},
                      PictureCase{2, 10, R, texts::PICTURE_L, texts::PICTURE_F},
                      PictureCase{2, 11, L, texts::PICTURE_M, texts::PICTURE_N},
                      PictureCase{2, 12, L, texts::PICTURE_M, texts::PICTURE_N},
                      PictureCase{2, 13, R, texts::PICTURE_Q, texts::PICTURE_F}),
    caseName);

}  // namespace
