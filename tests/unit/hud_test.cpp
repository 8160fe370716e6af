/*
 * Checks that the HUD's lives picture and score label follow the static counters in GameState when
 * update() runs, and not when a frame is merely drawn. The tests set the counters, call
 * hud.update() or draw a frame, and then read the picture and text back. The shown picture is
 * recognised by comparing its region's rectangle with named regions of the fixture's own atlas.
 * The counters are shared by the whole process, so the fixture resets them before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "entities/GameState.h"
#include "platform/Application.h"
#include "platform/PackedAtlas.h"
#include "platform/QuadBatch.h"
#include "platform/TextureStore.h"
#include "screens/Hud.h"
#include "screens/OverlayTexts.h"

namespace {

using namespace platform;
using screens::Hud;
namespace texts = screens::overlay;

// A HUD on the real assets in a 1280 x 720 headless window, with a new player's counters.
class HudTest : public ::testing::Test {
  protected:
    // The members are built before this body runs, so the HUD already exists when the counters are
    // reset.
    HudTest() { entities::GameState::resetForNewPlayer(); }
    ~HudTest() override {
        // Runs while the batch and the app still exist: members are destroyed after this body, in
        // reverse order of declaration.
        hud.release();
        entities::GameState::resetForNewPlayer();
    }

    // The atlas region the lives picture shows now, by name.
    std::string shownLivesRegion() const {
        // Position and size are compared, not addresses, because the name is looked up in this
        // fixture's atlas object.
        const PictureRegion& shown = hud.getLivesPicture().picture()->region();
        for (const char* name :
             {texts::LIVES_ONE_REGION, texts::LIVES_TWO_REGION, texts::LIVES_THREE_REGION}) {
            const PictureRegion& r = atlas.regionByName(name);
            if (r.regionX() == shown.regionX() && r.regionY() == shown.regionY() &&
                r.regionWidth() == shown.regionWidth() &&
                r.regionHeight() == shown.regionHeight()) {
                return name;
            }
        }
        return "(none)";
    }

    void frame() { hud.getStage().draw(); }

    // The order of declaration matters: the app comes first, then the batch, which the HUD's
    // constructor takes.
    HeadlessApp app{1280, 720};
    QuadBatch batch{1000};
    Hud hud{batch};
    // The same page as the display's (the store's: it may share a texture with others).
    PackedAtlas atlas{assetFile(texts::HUD_ATLAS), textureStore()};
};

TEST_F(HudTest, FirstFrameShowsThreeLivesAndScoreZeroBeforeAnyUpdate) {
    entities::GameState::lives = 1;  // not read until the first update
    entities::GameState::score = 990;
    frame();
    EXPECT_EQ(shownLivesRegion(), texts::LIVES_THREE_REGION);
    EXPECT_EQ(hud.getScoreLabel().text(), "0");
    EXPECT_EQ(hud.getShownLives(), 3);
    EXPECT_EQ(hud.getShownScore(), 0);
}

TEST_F(HudTest, RowSpansTheTopTenUnitsBelowTheEdge) {
    frame();
    const Point2 lives = hud.getLivesPicture().stagePosition();
    EXPECT_FLOAT_EQ(hud.getLivesPicture().width(), 156.0f);
    EXPECT_FLOAT_EQ(hud.getLivesPicture().height(), 48.0f);
    // The position is the lower left corner, so the row's top is y + 48 = 890, ten below a stage
    // top of 900.
    EXPECT_FLOAT_EQ(lives.y + 48.0f, 890.0f);
    const Point2 score = hud.getScoreLabel().stagePosition();
    EXPECT_GT(score.x, 1200.0f);
    EXPECT_LE(score.x + hud.getScoreLabel().width(), 1600.0f);
}

TEST_F(HudTest, LivesPictureFollowsTheCounter) {
    struct Case {
        int lives;
        const char* region;
    };
    // Counters other than 1 and 2 show the three-lives picture. Neighbouring cases always differ
    // in picture, so one left over from the case before would fail.
    const Case cases[] = {
        {3, texts::LIVES_THREE_REGION}, {2, texts::LIVES_TWO_REGION},
        {1, texts::LIVES_ONE_REGION},   {3, texts::LIVES_THREE_REGION},
        {1, texts::LIVES_ONE_REGION},   {0, texts::LIVES_THREE_REGION},
        {2, texts::LIVES_TWO_REGION},   {4, texts::LIVES_THREE_REGION},
        {1, texts::LIVES_ONE_REGION},   {-1, texts::LIVES_THREE_REGION},
        {2, texts::LIVES_TWO_REGION},   {17, texts::LIVES_THREE_REGION},
    };
    for (const Case& c : cases) {
        entities::GameState::lives = c.lives;
        hud.update();
        frame();
        EXPECT_EQ(shownLivesRegion(), c.region) << "lives " << c.lives;
        // The counter is kept as it is, 17 or -1 included; the choice of picture does not clamp
        // it.
        EXPECT_EQ(hud.getShownLives(), c.lives);
        EXPECT_FLOAT_EQ(hud.getLivesPicture().width(), 156.0f) << "lives " << c.lives;
    }
}

TEST_F(HudTest, ScoreTextIsMadeOnEveryUpdateAndOnlyThen) {
    hud.update();
    EXPECT_EQ(hud.getScoreLabel().text(), "0");
    entities::GameState::addScore(50);
    frame();  // a paused frame: no update, the old text stays
    EXPECT_EQ(hud.getScoreLabel().text(), "0");
    hud.update();
    EXPECT_EQ(hud.getScoreLabel().text(), "50");
    hud.update();
    EXPECT_EQ(hud.getScoreLabel().text(), "50");
    entities::GameState::addScore(100);
    hud.update();
    EXPECT_EQ(hud.getScoreLabel().text(), "150");
    EXPECT_EQ(hud.getShownScore(), 150);
}

TEST_F(HudTest, WindowResizeLeavesTheHudFittedAsItWasMade) {
    frame();
    const Point2 before = hud.getLivesPicture().stagePosition();
    app.resize(1920, 1080);
    frame();
    const auto& viewport = hud.getStage().viewport();
    EXPECT_EQ(viewport.screenX(), 0);
    EXPECT_EQ(viewport.screenY(), 0);
    EXPECT_EQ(viewport.screenWidth(), 1280);
    EXPECT_EQ(viewport.screenHeight(), 720);
    // The device's own viewport is read too, so the old size must also be what the drawing really
    // used.
    EXPECT_EQ(app.device().viewport(), (std::array<int, 4>{0, 0, 1280, 720}));
    const Point2 after = hud.getLivesPicture().stagePosition();
    EXPECT_FLOAT_EQ(after.x, before.x);
    EXPECT_FLOAT_EQ(after.y, before.y);
}

}  // namespace
