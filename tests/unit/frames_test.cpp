// Frame pacing on displays of every refresh rate (with a simulated clock and swap), and
// frames that are not shown because they draw what the window shows already.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "level1_support.h"
#include "platform/Application.h"
#include "platform/DrawList.h"
#include "platform/FramePacer.h"
#include "platform/Input.h"
#include "platform/Mat4.h"
#include "platform/PixelImage.h"
#include "platform/QuadBatch.h"
#include "platform/TextureImage.h"
#include "screens/CreditsScreen.h"
#include "screens/MainMenuScreen.h"
#include "world/GameScreens.h"

namespace {

using platform::FramePacer;

// --- Pacing ----------------------------------------------------------------------------

// A display for the pacer: a clock moved by hand, and a swap that, when vsync is on and the
// driver honours it, returns at a refresh of the display, at least `interval` refreshes
// after the last one it returned at.
class SimulatedDisplay final : public FramePacer::Clock {
  public:
    SimulatedDisplay(double refreshHz, bool honoursVsync)
        : refreshHz_(refreshHz), honoursVsync_(honoursVsync) {}

    double now() override { return time_; }
    void sleepUntil(double seconds) override { time_ = std::max(time_, seconds); }

    void work(double seconds) { time_ += seconds; }
    void swap(int interval) {
        if (interval == 0 || !honoursVsync_ || refreshHz_ <= 0) {
            return;
        }
        const double period = 1.0 / refreshHz_;
        const double earliest = std::max(time_, lastFlip_ + interval * period - period / 2);
        time_ = std::ceil(earliest / period) * period;
        lastFlip_ = time_;
    }

  private:
    double refreshHz_;
    bool honoursVsync_;
    double time_ = 1000.0;
    double lastFlip_ = 0.0;
};

struct DisplayCase {
    std::string name;
    int reportedHz;    // the refresh the display reports; 0: unknown
    double refreshHz;  // the refresh it has
    bool honoursVsync;
    int shownEvery;  // 1: every frame is swapped; 3: one in three (the others unchanged)
};

class PacingTest : public ::testing::TestWithParam<DisplayCase> {};

// Whatever the display, frames start 1/60 s apart: the world, one fixed step a frame, runs
// at 60 steps a second, with no frames of alternating lengths.
TEST_P(PacingTest, FramesStartASixtiethOfASecondApart) {
    const DisplayCase& c = GetParam();
    SimulatedDisplay display(c.refreshHz, c.honoursVsync);
    FramePacer pacer(display, FramePacer::swapIntervalFor(c.reportedHz));
    std::vector<double> starts;
    for (int frame = 0; frame < 20 + 600; ++frame) {
        starts.push_back(display.now());
        display.work(0.004);  // input, logic and drawing
        const bool shown = frame % c.shownEvery == 0;
        if (shown) {
            display.swap(pacer.swapInterval());
        }
        pacer.endFrame(shown);
    }
    // Settled after the first frames.
    const std::vector<double> settled(starts.begin() + 20, starts.end());
    const double seconds = settled.back() - settled.front();
    EXPECT_NEAR(static_cast<double>(settled.size() - 1) / seconds, 60.0, 0.3);
    for (std::size_t i = 1; i < settled.size(); ++i) {
        ASSERT_NEAR(settled[i] - settled[i - 1], 1.0 / 60.0, 0.0015) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Displays, PacingTest,
    ::testing::Values(DisplayCase{"Refresh60", 60, 60.0, true, 1},
                      DisplayCase{"Refresh59_94ReportedAs59", 59, 59.94, true, 1},
                      DisplayCase{"Refresh120", 120, 120.0, true, 1},
                      DisplayCase{"Refresh50", 50, 50.0, true, 1},
                      DisplayCase{"Refresh75", 75, 75.0, true, 1},
                      DisplayCase{"Refresh144", 144, 144.0, true, 1},
                      DisplayCase{"RefreshUnknown", 0, 60.0, true, 1},
                      DisplayCase{"Refresh60VsyncIgnoredByDriver", 60, 60.0, false, 1},
                      DisplayCase{"Refresh60MostFramesUnchanged", 60, 60.0, true, 3},
                      DisplayCase{"Refresh75MostFramesUnchanged", 75, 75.0, true, 3}),
    [](const ::testing::TestParamInfo<DisplayCase>& info) { return info.param.name; });

TEST(FramePacer, AsksForVsyncOnlyWhereItGivesSixtyFramesASecond) {
    struct Case {
        int refreshHz;
        int interval;
    };
    for (const Case c : {Case{0, 0}, Case{30, 0}, Case{50, 0}, Case{59, 1}, Case{60, 1},
                         Case{61, 1}, Case{75, 0}, Case{90, 0}, Case{100, 0}, Case{119, 2},
                         Case{120, 2}, Case{144, 0}, Case{165, 0}, Case{180, 3}, Case{240, 4}}) {
        EXPECT_EQ(FramePacer::swapIntervalFor(c.refreshHz), c.interval) << c.refreshHz << " Hz";
    }
}

// After a long frame (a level being built) the frames go on 1/60 s apart from there: the
// time lost is not made up with a burst of short frames.
TEST(FramePacer, ALongFrameStartsANewScheduleInsteadOfABurst) {
    SimulatedDisplay display(0, false);
    FramePacer pacer(display, 0);
    std::vector<double> starts;
    for (int frame = 0; frame < 40; ++frame) {
        starts.push_back(display.now());
        display.work(frame == 20 ? 0.5 : 0.004);
        pacer.endFrame(true);
    }
    for (int i = 22; i < 40; ++i) {
        EXPECT_NEAR(starts[i] - starts[i - 1], 1.0 / 60.0, 1e-9) << "frame " << i;
    }
}

// --- Frames that draw what the window shows ----------------------------------------------

platform::DrawList quadList(platform::TextureId texture, float x) {
    platform::DrawList list;
    const float quad[platform::QUAD_FLOATS] = {x,     0, 1, 0, 1, x,     1, 1, 0, 0,
                                               x + 1, 1, 1, 1, 0, x + 1, 0, 1, 1, 1};
    list.drawQuads(texture, platform::Mat4().m, quad, 1);
    return list;
}

TEST(DrawList, JoinsQuadsOfOneTextureAndProjectionIntoOneDraw) {
    platform::DrawList list;
    const float quad[platform::QUAD_FLOATS] = {};
    const platform::Mat4 a;
    const platform::Mat4 b = platform::Mat4::ortho(0, 2, 0, 2);
    list.drawQuads(1, a.m, quad, 1);
    list.drawQuads(1, a.m, quad, 1);  // joins
    list.drawQuads(2, a.m, quad, 1);
    list.drawQuads(2, b.m, quad, 1);
    list.setViewport(0, 0, 0, 0);     // what it is already
    list.drawQuads(2, b.m, quad, 1);  // joins
    list.clear(platform::COLOR_BUFFER_BIT);
    list.drawQuads(2, b.m, quad, 1);  // a clear between: a draw of its own
    list.setViewport(0, 0, 8, 8);
    list.drawQuads(2, b.m, quad, 1);  // in another viewport: a draw of its own
    EXPECT_EQ(list.drawCount(), 5);
    EXPECT_EQ(list.largestDraw(), 2);
    EXPECT_EQ(list.commands().size(), 6u);
    EXPECT_EQ(list.vertices().size(), 7u * platform::QUAD_FLOATS);
}

TEST(DrawList, EqualWhenItDrawsTheSameInTheSameViewportAndClearColour) {
    EXPECT_EQ(quadList(1, 0), quadList(1, 0));
    EXPECT_FALSE(quadList(1, 0) == quadList(2, 0));
    EXPECT_FALSE(quadList(1, 0) == quadList(1, 0.5f));
    // The viewport and clear colour a frame leaves carry over to the next.
    platform::DrawList first;
    first.setViewport(0, 0, 10, 10);
    first.setClearColor(0, 0, 0, 1);
    first.clear(platform::COLOR_BUFFER_BIT);
    platform::DrawList again;
    again.restartAfter(first);
    again.clear(platform::COLOR_BUFFER_BIT);
    EXPECT_EQ(again, first);
    platform::DrawList fresh;
    fresh.clear(platform::COLOR_BUFFER_BIT);
    EXPECT_FALSE(fresh == first);
}

class UnchangedFramesTest : public ::testing::Test {
  protected:
    void frames(int n) { app.frames(n); }
    long long shown() { return app.device().shownFrames(); }
    long long unchanged() { return app.device().unchangedFrames(); }

    platform::HeadlessApp app;
};

// A frame that draws just what the last shown frame drew is not shown, unless a texture was
// destroyed (its number may name another picture now), a texture it drew is sampled
// otherwise now, or the window was resized.
TEST_F(UnchangedFramesTest, AFrameLikeTheLastShownOneIsDroppedUnlessSomethingChanged) {
    platform::RecordingDevice& device = app.device();
    platform::PixelImage pixel(1, 1);
    platform::TextureImage picture(pixel, device);
    auto drawFrame = [&] {
        device.resetFrame();
        platform::QuadBatch batch(10, device);
        batch.begin();
        batch.draw(picture, 0, 0, 1, 1);
        batch.end();
        return device.finishFrame();
    };
    EXPECT_TRUE(drawFrame());
    EXPECT_FALSE(drawFrame());
    EXPECT_EQ(device.draws().size(), 1u);  // what was drawn is still there to look at
    { platform::TextureImage gone(pixel, device); }
    EXPECT_TRUE(drawFrame());
    EXPECT_FALSE(drawFrame());
    picture.setFilter(platform::TextureFilter::Smooth);
    EXPECT_TRUE(drawFrame());
    picture.setFilter(platform::TextureFilter::Smooth);  // as it is
    EXPECT_FALSE(drawFrame());
    app.resize(640, 360);
    EXPECT_TRUE(drawFrame());
    EXPECT_FALSE(drawFrame());
}

// The menu at rest costs no drawing; a hover highlight is shown as soon as it changes.
TEST_F(UnchangedFramesTest, TheMainMenuAtRestIsShownOnceAndAgainWhenAHighlightChanges) {
    app::GameApp::staticInit();
    app::GameApp& game = app.start(std::make_unique<app::GameApp>(world::gameScreens()));
    frames(3);
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(unchanged(), 2);
    auto& menu = dynamic_cast<screens::MainMenuScreen&>(*game.getScreen());
    const platform::SceneNode& levels = menu.levelsButton();
    const int x = static_cast<int>((levels.x() + levels.width() / 2) * 400.0f);
    const int y = static_cast<int>(720.0f - (levels.y() + levels.height() / 2) * 400.0f);
    app.movePointer(x, y);
    frames(1);
    EXPECT_EQ(shown(), 2);
    app.movePointer(x + 2, y + 2);  // still over the same button
    frames(3);
    EXPECT_EQ(shown(), 2);
    app.movePointer(5, 5);  // off every button: the highlight goes
    frames(1);
    EXPECT_EQ(shown(), 3);
}

// The credits roll moves in every frame, so every frame is shown.
TEST_F(UnchangedFramesTest, TheCreditsRollIsShownEveryFrame) {
    app::GameApp::staticInit();
    app::GameApp& game = app.start(std::make_unique<app::GameApp>(world::gameScreens()));
    frames(1);
    game.changeScreen([&] { return std::make_unique<screens::CreditsScreen>(game); });
    // The roll starts below the view: nothing is drawn until its first line comes in.
    app.frames(1);
    for (int i = 0; i < 200 && app.device().draws().empty(); ++i) {
        app.frames(1, 0.25f);
    }
    ASSERT_FALSE(app.device().draws().empty());
    const long long before = shown();
    frames(30);
    EXPECT_EQ(shown() - before, 30);
}

// Level 1 is shown in every frame while it is played; paused (on the pause menu or a
// tutorial card) it is shown once and then rests until a key changes it.
TEST(UnchangedLevelFrames, ALevelIsShownEveryFrameWhilePlayedAndRestsWhilePaused) {
    level1::LevelOne l(true);  // with its tutorial
    platform::RecordingDevice& device = l.app.device();
    l.frames(20);  // the first card shows after 0.1 s
    ASSERT_TRUE(l.screen->isPaused());
    long long shown = device.shownFrames();
    l.frames(10);
    EXPECT_EQ(device.shownFrames(), shown);  // the card at rest
    l.app.tapKey(platform::Keys::A);         // the next card
    l.frames(2);
    EXPECT_GT(device.shownFrames(), shown);

    l.app.tapKey(platform::Keys::ESCAPE);  // leaves the tutorial: the level runs
    l.frames(2);
    ASSERT_FALSE(l.screen->isPaused());
    shown = device.shownFrames();
    l.frames(30);
    EXPECT_EQ(device.shownFrames() - shown, 30);

    l.app.tapKey(platform::Keys::ESCAPE);  // the pause menu
    l.frames(2);
    ASSERT_TRUE(l.screen->isPaused());
    shown = device.shownFrames();
    l.frames(10);
    EXPECT_EQ(device.shownFrames(), shown);
}

}  // namespace
