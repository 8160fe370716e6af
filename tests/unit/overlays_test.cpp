#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "platform/Application.h"
#include "platform/Input.h"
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
#include "world/GameState.h"
#include "world/PlayScreenBase.h"

namespace {

using namespace platform;
namespace texts = screens::overlay;

// A play screen with the shared set-up and nothing of a level: it pauses itself at once
// and, like the real ones, draws the tutorial or the pause menu while paused, then runs
// the tutorial's update in paused frames while the level's tutorial is pending.
class TestPlayScreen : public world::PlayScreenBase {
  public:
    // Each release is logged with whether another screen was current by then.
    TestPlayScreen(app::GameApp& theGame, int theLevel, std::vector<std::string>* theLog = nullptr)
        : log(theLog) {
        initCommon(theGame);
        level = theLevel;
        paused = true;
        tutorialActive = pending();
        if (level == 2) {
            tutorial = std::make_unique<screens::LevelTwoTutorial>(*this);
        } else {
            tutorial = std::make_unique<screens::LevelOneTutorial>(*this);
        }
    }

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
        tutorialActive = pending();
        if (paused) {
            if (tutorialActive) {
                tutorial->update();
                ++tutorialUpdates;
            }
            return;
        }
        ++runningFrames;
    }

    screens::PauseMenu& menu() { return *pauseMenu; }
    screens::StepSequence& steps() { return *tutorial; }

    int logicFrames = 0;
    int tutorialUpdates = 0;
    int runningFrames = 0;

  protected:
    void releaseResources() override {
        if (log != nullptr) {
            log->push_back(game->getScreen() == this ? "released while current"
                                                     : "released after the switch");
        }
        hud->release();
        pauseMenu->release();
        tutorial->release();
        platform::retire(world);
    }

  private:
    std::vector<std::string>* log;
    bool pending() const {
        return level == 2 ? game->isTutorialTwoPending() : game->isTutorialOnePending();
    }
};

// The real game object in a 1280 x 720 headless window (1 window pixel = 1.25 stage units
// of the 1600 x 900 overlays), with a test play screen made current.
class OverlayTest : public ::testing::Test {
  protected:
    TestPlayScreen& startLevel(int level, bool tutorialPending,
                               std::vector<std::string>* log = nullptr) {
        game.setTutorialOnePending(tutorialPending);
        game.setTutorialTwoPending(tutorialPending);
        auto screen = std::make_unique<TestPlayScreen>(game, level, log);
        TestPlayScreen& s = *screen;
        game.switchScreen(std::move(screen));
        app.frame();
        return s;
    }

    // Stage units to window pixels (y down).
    static int px(float x) { return static_cast<int>(x * 0.8f + 0.5f); }
    static int py(float y) { return static_cast<int>(720.0f - y * 0.8f + 0.5f); }
    void moveTo(float x, float y) {
        app.movePointer(px(x), py(y));
        app.frame();
    }
    void moveOnto(const SceneNode& node) {
        const Point2 p = node.stagePosition();
        moveTo(p.x + node.width() / 2.0f, p.y + node.height() / 2.0f);
    }

    HeadlessApp app{1280, 720};
    app::GameApp& game = app.start(std::make_unique<app::GameApp>());
};

// ------------------------------------------------------------------ pause menu

// The menu's widgets: background table first, then the panel with its buttons table.
struct MenuTree {
    explicit MenuTree(screens::PauseMenu& menu) {
        const auto& actors = menu.getStage().root().children();
        background = static_cast<TableLayout*>(actors.at(0).get());
        panel = static_cast<TableLayout*>(actors.at(1).get());
        const auto& rows = panel->children().at(0)->children();
        title = static_cast<PictureTextButton*>(rows.at(0).get());
        restart = static_cast<PictureTextButton*>(rows.at(1).get());
        levels = static_cast<PictureTextButton*>(rows.at(2).get());
        quit = static_cast<PictureTextButton*>(rows.at(3).get());
        menu.getStage().hit(-1.0f, -1.0f);  // lays the tables out
    }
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
    TestPlayScreen& screen = startLevel(1, false);
    MenuTree tree(screen.menu());
    const Point2 panel = tree.panel->stagePosition();
    EXPECT_FLOAT_EQ(panel.x, 675.0f);
    EXPECT_FLOAT_EQ(panel.y, 300.0f);
    EXPECT_FLOAT_EQ(tree.panel->width(), 500.0f);
    EXPECT_FLOAT_EQ(tree.panel->height(), 400.0f);

    const Point2 title = tree.title->stagePosition();
    EXPECT_FLOAT_EQ(title.x, 675.0f);
    EXPECT_NEAR(title.y + tree.title->height(), 700.0f, 1e-3);
    EXPECT_FLOAT_EQ(tree.title->width(), 500.0f);
    EXPECT_NEAR(tree.title->height(), 113.12217f, 1e-4);
    for (const PictureTextButton* button : {tree.restart, tree.levels, tree.quit}) {
        EXPECT_FLOAT_EQ(button->stagePosition().x, 675.0f);
        EXPECT_FLOAT_EQ(button->width(), 500.0f);
    }
    EXPECT_NEAR(tree.title->stagePosition().y - 20.0f,
                tree.restart->stagePosition().y + tree.restart->height(), 1e-3);
    EXPECT_NEAR(tree.restart->stagePosition().y - 20.0f,
                tree.levels->stagePosition().y + tree.levels->height(), 1e-3);
    EXPECT_EQ(tree.title->text(), texts::PAUSE_TITLE_TEXT);
    EXPECT_EQ(tree.restart->text(), texts::RESTART_TEXT);
    EXPECT_EQ(tree.levels->text(), texts::LEVEL_SELECT_TEXT);
    EXPECT_EQ(tree.quit->text(), texts::QUIT_TEXT);
    EXPECT_EQ(inputTarget(), &screen.menu().getStage());
}

TEST_F(OverlayTest, HoverChecksButtonsAndOnlyFreeSpaceUnchecksThem) {
    TestPlayScreen& screen = startLevel(1, false);
    MenuTree tree(screen.menu());
    moveOnto(*tree.restart);
    EXPECT_EQ(tree.checked(), "R--");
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
    TestPlayScreen& screen = startLevel(1, false);
    MenuTree tree(screen.menu());
    const Point2 q = tree.quit->stagePosition();
    const float x = q.x + 250.0f;
    const float y = q.y + tree.quit->height() / 2.0f;

    app.pressPointer(px(x), py(y));
    app.frame();
    EXPECT_FALSE(exitRequested());
    const Point2 r = tree.restart->stagePosition();
    app.releasePointer(px(x), py(r.y + 10.0f));  // released over another button
    app.frame();
    EXPECT_FALSE(exitRequested());

    app.pressPointer(px(x), py(y));
    app.frame();
    app.releasePointer(px(x + 10.0f), py(y));  // within 14 units of the press
    app.frame();
    EXPECT_TRUE(exitRequested());
    EXPECT_FALSE(screen.isReleased());
}

TEST_F(OverlayTest, RestartAndLevelSelectReleaseThePlayScreenAfterTheSwitch) {
    // A level number other than 1 or 2 switches to nothing and the play screen stays,
    // unreleased.
    struct Case {
        int level;
        bool restart;
        const char* next;  // what becomes current: "level", "level select" or "same"
    };
    const Case cases[] = {{1, true, "level"},         {2, true, "level"},
                          {3, true, "same"},          {0, true, "same"},
                          {1, false, "level select"}, {2, false, "level select"}};
    for (const Case& c : cases) {
        std::vector<std::string> log;
        TestPlayScreen& screen = startLevel(c.level, false, &log);
        MenuTree tree(screen.menu());
        world::GameState::lives = 1;
        world::GameState::score = 40;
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
        EXPECT_EQ(log, std::vector<std::string>{"released after the switch"}) << what;
        if (std::string(c.next) == "level") {
            auto* next = dynamic_cast<world::PlayScreenBase*>(current);
            ASSERT_NE(next, nullptr) << what;
            EXPECT_EQ(next->getLevel(), c.level) << what;
            EXPECT_EQ(world::GameState::lives, 3) << what;
            EXPECT_EQ(world::GameState::score, 0) << what;
        } else {
            EXPECT_NE(dynamic_cast<screens::LevelSelectScreen*>(current), nullptr) << what;
        }
    }
}

TEST_F(OverlayTest, OtherLevelNumbersSwitchToNothing) {
    TestPlayScreen& screen = startLevel(1, false);
    for (int level : {-1, 0, 3, 99}) {
        screens::PauseMenu::switchToLevel(level, game);
        EXPECT_EQ(game.getScreen(), &screen) << level;
    }
}

TEST_F(OverlayTest, PauseMenuFollowsTheWindowLetterboxed) {
    TestPlayScreen& screen = startLevel(1, false);
    app.resize(1000, 1000);
    app.frame();
    const FittedViewport& viewport = screen.menu().getStage().viewport();
    EXPECT_EQ(viewport.screenX(), 0);
    EXPECT_EQ(viewport.screenWidth(), 1000);
    EXPECT_EQ(viewport.screenHeight(), 563);  // 1000 * 9 / 16, rounded
    MenuTree tree(screen.menu());
    EXPECT_FLOAT_EQ(tree.panel->stagePosition().x, 675.0f);
    // The tutorial keeps the fitting it took when it was made.
    EXPECT_EQ(screen.steps().getStage().viewport().screenWidth(), 1280);
}

// ------------------------------------------------------------------ tutorials

TEST_F(OverlayTest, TutorialStartsAtStepZeroAndShowsItsTextFromTheFirstUpdate) {
    TestPlayScreen& screen = startLevel(1, true);
    const screens::StepSequence& steps = screen.steps();
    EXPECT_EQ(steps.getStep(), 0);
    EXPECT_EQ(steps.getStepText(), texts::LEVEL_ONE_TEXTS[0]);
    EXPECT_EQ(steps.getTextLabel().text(), texts::LEVEL_ONE_TEXTS[0]);
    EXPECT_TRUE(steps.getLeftPicture().isShown());
    EXPECT_FALSE(steps.getRightPicture().isShown());
    EXPECT_TRUE(steps.getLeftPicture().picture().has_value());
    EXPECT_TRUE(steps.getCentrePicture().picture().has_value());
    EXPECT_FALSE(steps.getRightPicture().picture().has_value());
}

TEST_F(OverlayTest, OneStepPerKeyPressHoweverManyKeysGoDown) {
    TestPlayScreen& screen = startLevel(1, true);
    app.pressKey(Keys::A);
    app.pressKey(Keys::SPACE);
    app.pressKey(Keys::F);
    app.frame();
    EXPECT_EQ(screen.steps().getStep(), 1);
    app.frames(5);  // held
    EXPECT_EQ(screen.steps().getStep(), 1);
    EXPECT_TRUE(screen.steps().getRightPicture().isShown());
    EXPECT_FALSE(screen.steps().getLeftPicture().isShown());
    EXPECT_EQ(screen.steps().getTextLabel().text(), texts::LEVEL_ONE_TEXTS[1]);
    app.releaseKey(Keys::A);
    app.frame();
    app.pressKey(Keys::A);  // A again while SPACE and F are still held
    app.frame();
    EXPECT_EQ(screen.steps().getStep(), 2);
}

TEST_F(OverlayTest, TutorialsEndAtTheirLastPressAndResumeTheLevel) {
    struct Case {
        int level;
        int presses;
        const char* lastText;
    };
    const Case cases[] = {
        {1, 7, texts::LEVEL_ONE_TEXTS[6]},
        {2, 14, texts::LEVEL_TWO_TEXTS[13]},
    };
    for (const Case& c : cases) {
        TestPlayScreen& screen = startLevel(c.level, true);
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
        EXPECT_EQ(game.isTutorialOnePending(), c.level != 1) << "level " << c.level;
        EXPECT_EQ(game.isTutorialTwoPending(), c.level != 2) << "level " << c.level;
        const int updates = screen.tutorialUpdates;
        app.frames(3);
        EXPECT_EQ(screen.runningFrames, running + 3) << "level " << c.level;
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
    const Case cases[] = {{1, true}, {2, true},   {3, true},  {4, false},
                          {9, true}, {10, false}, {11, true}, {13, false}};
    int at = 0;
    for (const Case& c : cases) {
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
    const auto font =
        screens::FontFactory().makeFont(20, Color::black, screens::FontFactory::FACE_THREE);
    for (const char* text : texts::LEVEL_ONE_TEXTS) {
        EXPECT_LE(font->measure(text, 430.0f).height, 200.0f) << text;
    }
    for (const char* text : texts::LEVEL_TWO_TEXTS) {
        EXPECT_LE(font->measure(text, 430.0f).height, 200.0f) << text;
    }
}

}  // namespace
