/*
 * Checks the ground the game stands on: screen changes, deferred destruction, settings, life and
 * score counters, keyboard and pointer input, and asset lookup. The screen, keyboard and
 * input-target tests drive a HeadlessApp: they queue input or change screens, step it with
 * frame(), then look at the result. Screen tests compare a shared text log with the exact expected
 * order of calls, so one extra or misplaced call fails them. Settings and counters live in static
 * state, so their tests reset it before reading it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "entities/GameState.h"
#include "platform/Application.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Retire.h"
#include "platform/Runtime.h"
#include "world/GameScreens.h"

namespace {

using platform::AppScreen;
namespace Keys = platform::Keys;

// Records the life-cycle calls it receives, in order, into a shared log.
class LoggingScreen : public AppScreen {
  public:
    // Keeps a reference to the log and a raw pointer to the flag, so both must still exist
    // whenever the screen is called or destroyed. The flag may be null when a test does not care
    // about destruction.
    LoggingScreen(std::string name, std::vector<std::string>& log, bool* destroyed = nullptr)
        : name_(std::move(name)), log_(log), destroyed_(destroyed) {}
    // Destruction sets the flag and writes nothing to the log, which lets a test tell it apart
    // from the ".release" entry.
    ~LoggingScreen() override {
        if (destroyed_) {
            *destroyed_ = true;
        }
    }
    void enter() override { log_.push_back(name_ + ".enter"); }
    void leave() override { log_.push_back(name_ + ".leave"); }
    // Logs before calling the hook, so the render entry precedes whatever the hook causes.
    // std::to_string prints six decimals: 0.25f gives "0.250000" and a sixtieth of a second gives
    // "0.016667".
    void render(float delta) override {
        log_.push_back(name_ + ".render " + std::to_string(delta));
        if (onRender) {
            onRender();
        }
    }
    void resize(int w, int h) override {
        log_.push_back(name_ + ".resize " + std::to_string(w) + "x" + std::to_string(h));
    }
    void pause() override { log_.push_back(name_ + ".pause"); }
    void resume() override { log_.push_back(name_ + ".resume"); }

    // Empty unless a test sets it. It runs inside render(), which lets a test change screens while
    // the current screen's own method is still on the stack.
    std::function<void()> onRender;

  protected:
    void releaseResources() override { log_.push_back(name_ + ".release"); }

  private:
    std::string name_;
    std::vector<std::string>& log_;
    bool* destroyed_;
};

// The empty create() installs no screen, so the first log entries come from the screen the test
// itself puts in.
class TestGame : public platform::ScreenGame {
  public:
    void create() override {}
};

TEST(ScreenSwitch, HidesOldShowsNewAndSizesItReleasingNothing) {
    std::vector<std::string> log;  // outlives the app, whose shutdown still logs
    platform::HeadlessApp app(1280, 720);
    auto& game = app.start(std::make_unique<TestGame>());
    bool firstDestroyed = false;
    auto first = std::make_unique<LoggingScreen>("a", log, &firstDestroyed);
    // Taken before the move, which leaves the unique_ptr empty. It stays usable because
    // switchScreen() does not destroy the screen it replaces.
    AppScreen* firstPtr = first.get();
    game.switchScreen(std::move(first));
    game.switchScreen(std::make_unique<LoggingScreen>("b", log));
    EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "a.resize 1280x720", "a.leave", "b.enter",
                                             "b.resize 1280x720"}));
    app.frame(0.25f);
    // Switched away from but never released: it stays alive.
    EXPECT_FALSE(firstDestroyed);
    EXPECT_FALSE(firstPtr->isReleased());
    EXPECT_EQ(log.back(), "b.render 0.250000");
}

// A change made from the current screen's own render, in either order: the old screen is
// released once, and destroyed only when the frame ends.
TEST(ScreenChange, FromTheScreensOwnRenderInEitherOrder) {
    using ReleaseOld = platform::ScreenGame::ReleaseOld;
    // One release order with the complete log expected of a single frame; the name labels
    // failures, since both cases run in one test.
    struct Case {
        const char* name;
        ReleaseOld when;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"after the switch",
         ReleaseOld::AfterSwitch,
         {"a.render 0.016667", "make b", "a.leave", "b.enter", "b.resize 1280x720", "a.release",
          "a still here"}},
        {"before the next",
         ReleaseOld::BeforeNext,
         {"a.render 0.016667", "a.release", "make b", "a.leave", "b.enter", "b.resize 1280x720",
          "a still here"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;  // outlives the app, whose shutdown still logs
        platform::HeadlessApp app;
        auto& game = app.start(std::make_unique<TestGame>());
        bool destroyed = false;
        auto first = std::make_unique<LoggingScreen>("a", log, &destroyed);
        LoggingScreen* a = first.get();
        // The captures are references to locals of this loop pass, valid because the hook runs
        // only within app.frame() below. The hook is also a member of screen "a", so destroying
        // "a" during the change would destroy the very function that is executing.
        a->onRender = [&] {
            const bool changed = game.changeScreen(
                [&] {
                    // Logged from inside the factory, so the log shows whether the old screen was
                    // released before or after the new one was built.
                    log.push_back("make b");
                    return std::make_unique<LoggingScreen>("b", log);
                },
                c.when);
            EXPECT_TRUE(changed) << c.name;
            // The old screen has been replaced and released by now, but must outlive its own
            // render().
            EXPECT_FALSE(destroyed) << c.name;
            log.push_back("a still here");
        };
        // The factory gives away the only pointer, so it can supply the screen just once. Clearing
        // the log afterwards drops the entries of this first change and leaves those of the frame.
        game.changeScreen([&] { return std::move(first); });
        log.clear();
        app.frame();
        EXPECT_TRUE(destroyed) << c.name;
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

TEST(ScreenChange, NoNextScreenChangesNothing) {
    std::vector<std::string> log;  // outlives the app, whose shutdown still logs
    platform::HeadlessApp app;
    auto& game = app.start(std::make_unique<TestGame>());
    game.changeScreen([&] { return std::make_unique<LoggingScreen>("a", log); });
    AppScreen* a = game.getScreen();
    log.clear();
    // With the default order the factory runs before the old screen is touched, so a null result
    // can be turned down with false and no calls logged. With BeforeNext the release has already
    // happened, which is why the same null throws below.
    EXPECT_FALSE(game.changeScreen([] { return nullptr; }));
    EXPECT_EQ(game.getScreen(), a);
    EXPECT_FALSE(a->isReleased());
    EXPECT_TRUE(log.empty());
    // Released first, a screen must be followed by one: it is never left current.
    EXPECT_THROW(
        game.changeScreen([] { return nullptr; }, platform::ScreenGame::ReleaseOld::BeforeNext),
        std::logic_error);
}

TEST(ScreenSwitch, ForwardsResizePauseResumeToTheCurrentScreen) {
    std::vector<std::string> log;  // outlives the app, whose shutdown still logs
    platform::HeadlessApp app;
    auto& game = app.start(std::make_unique<TestGame>());
    game.switchScreen(std::make_unique<LoggingScreen>("a", log));
    log.clear();
    // The resize reaches the screen without a frame being run, and goes in through the app,
    // whereas pause and resume are called on the game directly.
    app.resize(800, 300);
    game.pause();
    game.resume();
    EXPECT_EQ(log, (std::vector<std::string>{"a.resize 800x300", "a.pause", "a.resume"}));
}

TEST(Retire, DestroysInOrderAtCollection) {
    struct Probe {
        // A reference, so the temporary and the copy made from it on the heap write to the same
        // vector.
        std::vector<int>& out;
        int id;
        ~Probe() { out.push_back(id); }
    };
    std::vector<int> order;
    auto p1 = std::make_unique<Probe>(Probe{order, 1});
    auto p2 = std::make_unique<Probe>(Probe{order, 2});
    order.clear();  // the temporaries above were destroyed too
    // retire() empties the caller's pointer at once but runs no destructor; the object lives on
    // until collectRetired(), which destroys in order of retirement: 1, then 2.
    platform::retire(p1);
    platform::retire(p2);
    EXPECT_EQ(p1, nullptr);
    EXPECT_TRUE(order.empty());
    platform::collectRetired();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(Settings, FreshStartHasTheDefaults) {
    app::GameApp::staticInit();
    EXPECT_TRUE(app::GameApp::isSoundEnabled());
    EXPECT_TRUE(app::GameApp::isMusicPlaying());
    EXPECT_FLOAT_EQ(app::GameApp::getVolume(), 1.0f);
    EXPECT_EQ(app::GameApp::getCheckpointIndex(), 0);
    // Constructed but never started, hence no current screen. The two tutorial flags are
    // independent: clearing the first leaves the second pending.
    app::GameApp game(world::gameScreens());
    EXPECT_TRUE(game.isTutorialOnePending());
    EXPECT_TRUE(game.isTutorialTwoPending());
    EXPECT_EQ(game.getScreen(), nullptr);
    game.setTutorialOnePending(false);
    EXPECT_FALSE(game.isTutorialOnePending());
    EXPECT_TRUE(game.isTutorialTwoPending());
}

TEST(GameStateCounters, LifeRules) {
    using entities::GameState;
    GameState::resetForNewPlayer();
    EXPECT_EQ(GameState::getLives(), 3);
    EXPECT_EQ(GameState::getScore(), 0);
    // Passed to loseLife() as an output: the calls taking 3 to 2 and 2 to 1 leave it false, and
    // only the call made at 1 sets it.
    bool dead = false;
    GameState::loseLife(dead);
    EXPECT_EQ(GameState::getLives(), 2);
    GameState::loseLife(dead);
    EXPECT_EQ(GameState::getLives(), 1);
    EXPECT_FALSE(dead);
    GameState::loseLife(dead);  // the last life: dead, and the count stays at 1
    EXPECT_EQ(GameState::getLives(), 1);
    EXPECT_TRUE(dead);
    // Three gains from 1 would make 4, so the last one meets the cap of 3.
    GameState::gainLife();
    GameState::gainLife();
    GameState::gainLife();
    EXPECT_EQ(GameState::getLives(), 3);  // capped
    GameState::addScore(50);
    GameState::addScore(50);
    EXPECT_EQ(GameState::getScore(), 100);
    // Must come before the reset, which sets the score to 0; afterwards there would be no 100 left
    // to keep.
    GameState::setLastScore(GameState::getScore());
    GameState::resetForNewPlayer();
    EXPECT_EQ(GameState::getScore(), 0);
    EXPECT_EQ(GameState::lastScore, 100);  // kept across a new attempt
}

TEST(Keyboard, WentDownOnceIsDownWhileHeld) {
    platform::HeadlessApp app;
    // Key state is read after the next frame(): the "went down" answer holds for that one frame,
    // the "is down" answer until the release has been processed.
    app.pressKey(Keys::SPACE);
    app.frame();
    EXPECT_TRUE(platform::keyWentDown(Keys::SPACE));
    EXPECT_TRUE(platform::keyIsDown(Keys::SPACE));
    EXPECT_TRUE(platform::keyWentDown(Keys::ANY_KEY));
    EXPECT_FALSE(platform::keyWentDown(Keys::ESCAPE));
    app.frame();  // still held: no second "went down"
    EXPECT_FALSE(platform::keyWentDown(Keys::SPACE));
    EXPECT_FALSE(platform::keyWentDown(Keys::ANY_KEY));
    EXPECT_TRUE(platform::keyIsDown(Keys::SPACE));
    EXPECT_TRUE(platform::keyIsDown(Keys::ANY_KEY));
    app.releaseKey(Keys::SPACE);
    app.frame();
    EXPECT_FALSE(platform::keyIsDown(Keys::SPACE));
    EXPECT_FALSE(platform::keyIsDown(Keys::ANY_KEY));
}

TEST(Keyboard, PressAndReleaseBetweenFramesStillCountsOnce) {
    platform::HeadlessApp app;
    // Both events fall before one frame, so a tap shorter than a frame is still reported as a
    // press although the key is already up.
    app.pressKey(Keys::F);
    app.releaseKey(Keys::F);
    app.frame();
    EXPECT_TRUE(platform::keyWentDown(Keys::F));
    EXPECT_FALSE(platform::keyIsDown(Keys::F));
    app.frame();
    EXPECT_FALSE(platform::keyWentDown(Keys::F));
}

TEST(Keyboard, OtherKeysCountOnlyForAnyKey) {
    platform::HeadlessApp app;
    // A key reported as OTHER matches no named key such as A, yet still answers a wait for any
    // key.
    app.tapKey(Keys::OTHER);
    app.frame();
    EXPECT_TRUE(platform::keyWentDown(Keys::ANY_KEY));
    EXPECT_FALSE(platform::keyWentDown(Keys::A));
    app.frame();
    EXPECT_FALSE(platform::keyIsDown(Keys::ANY_KEY));
}

TEST(InputTarget, DestroyedTargetIsNoLongerCalled) {
    struct Target : platform::InputTarget {
        int moves = 0;
        void pointerMoved(int, int) override { ++moves; }
        void pointerPressed(int, int, platform::PointerButton) override {}
        void pointerReleased(int, int, platform::PointerButton) override {}
    };
    platform::HeadlessApp app;
    {
        Target t;
        // Registers the address of a stack object. No call here unregisters it: leaving the scope
        // has to clear the registration, as the null check after the block confirms.
        platform::setInputTarget(&t);
        app.movePointer(3, 4);
        app.frame();
        EXPECT_EQ(t.moves, 1);
    }
    EXPECT_EQ(platform::inputTarget(), nullptr);
    app.movePointer(5, 6);
    app.frame();  // must not touch the destroyed target
}

// Builds a small asset folder with a real file outside it, and points the process-wide asset root
// at the folder for the length of each test.
class AssetFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // One folder per test process: ctest runs the tests of this group in parallel.
        base_ = std::filesystem::temp_directory_path() /
                ("crumbleway-assets-" + std::to_string(::getpid()));
        root_ = base_ / "assets";
        // Clears leftovers of an interrupted run that had the same process id, on which creating
        // the symlink would otherwise fail.
        std::filesystem::remove_all(base_);
        std::filesystem::create_directories(root_ / "ui");
        // The unnamed stream closes at the end of the statement, so the text is on disk before a
        // test reads it.
        std::ofstream(root_ / "ui" / "menu.json") << "{}";
        std::ofstream(base_ / "crumbleway-outside.txt") << "secret";
        // Its path lies inside the root while its target does not, so checking the name alone
        // would not find it out; the link has to be resolved.
        std::filesystem::create_symlink(base_ / "crumbleway-outside.txt",
                                        root_ / "ui" / "escape.txt");
        platform::setAssetRoot(root_);
    }
    void TearDown() override {
        // Resets the root before its folder is deleted, so it does not keep naming a folder that
        // is gone.
        platform::setAssetRoot({});
        std::filesystem::remove_all(base_);
    }
    std::filesystem::path base_;
    std::filesystem::path root_;
};

TEST_F(AssetFiles, ReadsAFileOfTheFolder) {
    EXPECT_EQ(platform::assetFile("ui/menu.json").readText(), "{}");
    // A sibling is looked up from the folder of the file, here "ui", and not from the asset root.
    EXPECT_EQ(platform::assetFile("ui/menu.json").sibling("menu.json").readText(), "{}");
}

TEST_F(AssetFiles, RefusesNamesOutsideTheFolder) {
    // Covers absolute paths, climbing out directly or through a subfolder, the symlink, and
    // "ui/..", which leads back to the root folder itself. The refusal must come from assetFile(),
    // before any read.
    for (const char* name : {"", "/etc/passwd", "../crumbleway-outside.txt", "ui/../../x",
                             "ui/escape.txt", "..", "ui/.."}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(platform::assetFile(name), platform::PlatformError);
    }
    const auto page = platform::assetFile("ui/menu.json");
    // Relative to "ui", two steps up reach the folder holding the outside file. That file exists,
    // so the refusal cannot be put down to a missing file.
    for (const char* rel : {"../../crumbleway-outside.txt", "/etc/passwd", "escape.txt"}) {
        SCOPED_TRACE(rel);
        EXPECT_THROW(page.sibling(rel), platform::PlatformError);
    }
}

TEST_F(AssetFiles, MissingFileErrorNamesIt) {
    try {
        // The name is a proper one inside the root, only without a file behind it. The check looks
        // for the requested name anywhere in the message and leaves the other wording free.
        platform::assetFile("ui/nothing.png").readBytes();
        FAIL() << "no error";
    } catch (const platform::PlatformError& e) {
        EXPECT_NE(std::string(e.what()).find("ui/nothing.png"), std::string::npos) << e.what();
    }
}

}  // namespace
