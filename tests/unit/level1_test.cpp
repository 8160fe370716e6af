// Level 1 on the real map and assets, frame by frame at 1/60 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "entities/Enemy.h"
#include "entities/GoalRunner.h"
#include "entities/Projectile.h"
#include "entities/TouchObject.h"
#include "entities/WorldSprite.h"
#include "level1_support.h"
#include "platform/AssetWarmer.h"
#include "platform/Audio.h"
#include "platform/DecodedImages.h"
#include "platform/Input.h"
#include "platform/OrthoCamera.h"
#include "platform/RecordedQuads.h"
#include "platform/TextureStore.h"
#include "platform/TiledMap.h"
#include "platform/TrueTypeFontMaker.h"
#include "screens/LevelSelectScreen.h"
#include "world/GameScreens.h"
#include "world/LevelObjects.h"
#include "world/LevelTwoScreen.h"
#include "world/PlayScreenBase.h"

namespace {

using entities::Enemy;
using entities::EnemyState;
using entities::GameState;
using entities::PlayerState;
using level1::LevelOne;
using platform::Keys::ESCAPE;
using platform::Keys::F;
using platform::Keys::SPACE;
using world::LevelObjects;
using world::PlayScreen;

// The body height at which the tests put the player on the road, so that he goes on running from
// there.
constexpr float GROUND_Y = 0.61f;

// The body does not travel through what lies between, so pickups, blocks and enemies on the way
// are not touched.
void teleport(platform::PhysicsBody& body, float x, float y) {
    body.placeBody(x, y, 0.0f);
}

// Takes the first enemy in list order whose body lies less than 0.2 from x: 8.32 matches bodies
// between 8.12 and 8.52. It throws when there is none, so callers always get a usable reference.
Enemy& enemyNear(LevelOne& l, float x) {
    auto& enemies = l.screen->getLevelObjects()->getEnemies();
    for (auto& e : enemies) {
        if (std::fabs(e->getBody()->position().x - x) < 0.2f) {
            return *e;
        }
    }
    throw std::runtime_error("no enemy near that x");
}

// Looks the enemy up by its address and reads nothing from it, so it also answers for one that has
// just left the list.
bool listed(LevelOne& l, const Enemy* enemy) {
    return l.screen->getLevelObjects()->getEnemies().contains(enemy);
}

// --- Tutorial and pause -------------------------------------------------------------

TEST(LevelOneTutorialPause, PausesAtTheFirstFrameThatFindsTheTimerAtATenthOfASecond) {
    LevelOne l(true);
    float before = 0.0f;
    int frame = 0;
    while (!l.screen->isPaused() && frame < 30) {
        before = l.screen->getTutorialTimer();
        l.frame();
        ++frame;
    }
    ASSERT_TRUE(l.screen->isPaused());
    // The last timer value before the pause must lie between 0.1 and 0.1 + 1/60, about 0.117. A
    // lower one means the pause came early, a higher one that a frame which already found 0.1 let
    // it pass. The 1e-6 allows for rounding in the summed frame times.
    EXPECT_GE(before, 0.1f - 1e-6f);
    EXPECT_LT(before - 1.0f / 60.0f, 0.1f);
    EXPECT_TRUE(l.screen->isTutorialActive());
    // Nothing moves while the tutorial shows.
    const float x = l.playerX();
    // The tutorial pause has to stop the physics as well, otherwise the running player would have
    // moved on within half a second.
    l.frames(30);
    EXPECT_FLOAT_EQ(l.playerX(), x);
}

TEST(LevelOneTutorialPause, EscapeDuringTheTutorialResumesAndTheNextEscapeShowsThePauseMenu) {
    LevelOne l(true);
    ASSERT_TRUE(l.runUntil([&] { return l.screen->isPaused(); }, 30));
    l.app.tapKey(ESCAPE);
    l.frame();
    EXPECT_FALSE(l.screen->isPaused());
    EXPECT_FALSE(l.game->isTutorialOnePending());
    EXPECT_FALSE(l.screen->isTutorialActive());
    // One second is ten times the delay after which the tutorial first appeared, so a tutorial
    // still pending would show up here.
    l.frames(60);
    EXPECT_FALSE(l.screen->isPaused()) << "the tutorial came back";
    // Leaving with Escape keeps the runner where he began; going through all the keys, as in the
    // next test, puts him at rest instead.
    EXPECT_EQ(l.screen->getGoalRunner()->getState(), entities::GoalRunnerState::AT_START);
    l.app.tapKey(ESCAPE);
    l.frame();
    EXPECT_TRUE(l.screen->isPaused());
    EXPECT_FALSE(l.screen->isTutorialActive());
}

TEST(LevelOneTutorialPause, SevenKeysEndTheTutorialAndTheRunnerRests) {
    LevelOne l(true);
    ASSERT_TRUE(l.runUntil([&] { return l.screen->isPaused(); }, 30));
    // The frames after each tap let the screen handle it before the next one, so the taps count as
    // seven and do not merge.
    for (int i = 0; i < 7; ++i) {
        l.app.tapKey(platform::Keys::A);
        l.frames(2);
    }
    EXPECT_FALSE(l.screen->isPaused());
    EXPECT_FALSE(l.game->isTutorialOnePending());
    EXPECT_EQ(l.screen->getGoalRunner()->getState(), entities::GoalRunnerState::RESTING);
}

TEST(LevelOneTutorialPause, WithoutTheTutorialTheLevelNeverPausesByItself) {
    LevelOne l(false);
    // Two seconds, far beyond the tenth of a second at which the tutorial would pause the level.
    l.frames(120);
    EXPECT_FALSE(l.screen->isPaused());
}

// --- Camera, auto-run, collapsing floor ----------------------------------------------

// The first frame of a level is drawn before any update: the map around the camera's
// start, the player and the goal runner on their bodies, not a black view with both at
// the origin.
TEST(LevelOneFirstFrame, DrawsTheMapAndTheSpritesWhereTheyStand) {
    LevelOne l;
    // The casts give both pointers the same type, which the braced list needs for its elements.
    for (const platform::SpriteBase* sprite :
         {static_cast<const platform::SpriteBase*>(&l.player()),
          static_cast<const platform::SpriteBase*>(l.screen->getGoalRunner())}) {
        EXPECT_GT(sprite->getX(), 0.0f);
        EXPECT_GT(sprite->getY(), 0.3f);
    }
    // A sprite's x is its left edge while the body sits in the middle, so half the width is added
    // before comparing. For the runner below the distance is a fixed 0.256.
    EXPECT_FLOAT_EQ(l.player().getX() + l.player().getWidth() / 2.0f, l.playerX());
    const platform::Vec2 runner = l.screen->getGoalRunner()->getBody()->position();
    EXPECT_FLOAT_EQ(l.screen->getGoalRunner()->getX() + 0.256f, runner.x);

    // Clears what the device has recorded so far, so that the quads read back belong to the next
    // frame alone.
    l.app.device().resetFrame();
    l.frame();
    // The map draws first, in world units inside the view 3.2 wide and 1.8 high.
    const std::vector<platform::RecordedQuad> quads = platform::recordedQuads(l.app.device());
    int mapQuads = 0;
    for (const platform::RecordedQuad& q : quads) {
        // The first draw call holds the map. The first quad of a later call ends the count, so
        // sprites drawn afterwards are not held to the map's limits.
        if (q.drawIndex != 0) {
            break;
        }
        ++mapQuads;
        // Corner 0 is the lower left and corner 2 the upper right. Tiles may stick out over the
        // edges of the view, but none may lie wholly to its left, to its right or above it.
        EXPECT_GE(q.corners[2].x, 0.0f);
        EXPECT_LE(q.corners[0].x, 3.2f);
        EXPECT_LE(q.corners[0].y, 1.8f);
    }
    // With tiles 0.256 wide, 3.2 / 0.256 = 12.5 gives 13 columns and 1.8 / 0.256 = 7.03 gives 8
    // rows.
    EXPECT_GE(mapQuads, 13 * 8);  // the sky behind the whole view, at least
}

TEST(LevelOneCamera, StaysAtItsStartUntilThePlayerPassesItAndStopsAt99) {
    LevelOne l;
    l.frame();
    // Half the view's width of 3.2, so the view starts at the map's left edge, x 0.
    EXPECT_FLOAT_EQ(l.screen->getCamera().position.x, 1.6f);
    ASSERT_TRUE(l.runUntil([&] { return l.playerX() > 2.0f; }));
    l.frame();
    EXPECT_FLOAT_EQ(l.screen->getCamera().position.x, l.playerX());
    EXPECT_FLOAT_EQ(l.screen->getCamera().position.y, 0.9f);
    // Skips most of the level: from 98.9 the player needs only a few frames to pass 99.
    teleport(l.playerBody(), 98.9f, GROUND_Y);
    ASSERT_TRUE(l.runUntil([&] { return l.playerX() > 99.0f; }, 30));
    // The camera is not moved to exactly 99 but stays at the last position it followed. The player
    // covers about 2.05 / 60 = 0.034 in a frame, so that position must lie above 98.95.
    const float last = l.screen->getCamera().position.x;
    EXPECT_LE(last, 99.0f);
    EXPECT_GT(last, 98.95f);
    l.frames(30);
    EXPECT_FLOAT_EQ(l.screen->getCamera().position.x, last);
}

TEST(LevelOneAutoRun, RunsRightAtAboutTwoUnitsASecondAndTheSideKeysDoNothing) {
    LevelOne l;
    // The key stays down for all 90 frames, so a player who obeyed it would be slower or face left
    // by the end.
    l.app.pressKey(platform::Keys::A);
    l.frames(90);
    EXPECT_TRUE(l.player().isCollapseActive());
    EXPECT_NEAR(l.playerBody().velocity().x, 2.05f, 0.1f);
    EXPECT_EQ(l.player().getState(), PlayerState::RUNNING);
    EXPECT_TRUE(l.player().isFacingRight());
}

TEST(LevelOneCollapse, SevenTilesOfTheColumnThreeBehindFallAndSink) {
    LevelOne l;
    platform::TileLayer& floor = *l.screen->getMap()->layer(1).asTileLayer();
    // Makes sure that there is a tile to lose; with an empty cell the null checks below would
    // prove nothing.
    ASSERT_NE(floor.getCell(7, 0)->tile(), nullptr);
    // Column 10 minus three is 7, so by now the collapse has gone through columns 1 to 7, each
    // over its rows 0 to 6.
    ASSERT_TRUE(l.runUntil([&] { return l.player().tileColumn() == 10; }));
    for (int column = 1; column <= 7; ++column) {
        for (int row = 0; row < 7; ++row) {
            EXPECT_EQ(floor.getCell(column, row)->tile(), nullptr) << column << "," << row;
        }
    }
    EXPECT_NE(floor.getCell(0, 0)->tile(), nullptr) << "column 0 never collapses";
    EXPECT_NE(floor.getCell(10, 0)->tile(), nullptr);
    auto& pieces = *l.screen->getEntities();
    ASSERT_GT(pieces.size(), 0);
    for (auto& piece : pieces) {
        // The tilt of a falling piece varies from 0 up to, but not including, 20 degrees, so only
        // the range can be checked.
        EXPECT_GE(piece->getRotation(), 0.0f);
        EXPECT_LT(piece->getRotation(), 20.0f);
        EXPECT_FLOAT_EQ(piece->getWidth(), 0.256f);
    }
    entities::WorldSprite& first = *pieces.get(0);
    const float y0 = first.getBody().position().y;
    // One second at a steady 0.5 a second: a piece in free fall would be much lower by then.
    l.frames(60);
    EXPECT_NEAR(first.getBody().position().y, y0 - 0.5f, 0.01f);
    // Unlike the player's sprite, a piece has its left edge, not its middle, at the body's x.
    EXPECT_FLOAT_EQ(first.getX(), first.getBody().position().x);
    // A piece that sank to y -1 is switched off, and leaves the list in the next walk.
    ASSERT_TRUE(l.runUntil([&] { return !first.getBody().isSimulated(); }, 60 * 4));
    // The piece moves about 0.008 in a frame, so the margin of 0.01 is roughly one step.
    EXPECT_LE(first.getBody().position().y, -1.0f + 0.01f);
    EXPECT_TRUE(pieces.contains(&first));
    // Switching off and removal happen in different frames. After this frame the piece may no
    // longer exist, so the check below uses nothing but its address.
    l.frame();
    EXPECT_FALSE(pieces.contains(&first));
}

TEST(LevelOneJump, IsRefusedWhileRisingOrFalling) {
    LevelOne l;
    l.frames(30);
    l.app.tapKey(SPACE);
    l.frame();
    ASSERT_EQ(l.player().getState(), PlayerState::JUMPING);
    float vy = l.playerBody().velocity().y;
    // The upward speed right after the jump serves as the sign of an accepted jump in the rest of
    // this test.
    EXPECT_GT(vy, 3.0f);
    l.frames(5);
    vy = l.playerBody().velocity().y;
    l.app.tapKey(platform::Keys::W);
    l.frame();
    // With the key refused, gravity alone acts and the speed has to drop. An accepted jump would
    // have thrown it back above 3.
    EXPECT_LT(l.playerBody().velocity().y, vy) << "second jump while rising";
    ASSERT_TRUE(l.runUntil([&] { return l.playerBody().velocity().y < -0.5f; }, 120));
    vy = l.playerBody().velocity().y;
    l.app.tapKey(SPACE);
    l.frame();
    EXPECT_LT(l.playerBody().velocity().y, vy) << "jump while falling";
    // Back in the running state the player stands on the road, and the same key has to work again.
    ASSERT_TRUE(l.runUntil([&] { return l.player().getState() == PlayerState::RUNNING; }, 120));
    l.app.tapKey(SPACE);
    l.frame();
    EXPECT_GT(l.playerBody().velocity().y, 3.0f) << "jump from the road";
}

// --- Shots ---------------------------------------------------------------------------

TEST(LevelOneShot, StartsAheadOfTheRunnerFliesAtThreeAndEndsAfterThreeUnits) {
    LevelOne l;
    // The shot's start depends on the player's state, so he is given time to get from standing to
    // running.
    l.frames(20);
    ASSERT_EQ(l.player().getState(), PlayerState::RUNNING);
    l.app.tapKey(F);
    l.frame();
    auto& shots = l.player().getProjectiles();
    ASSERT_EQ(shots.size(), 1);
    entities::Projectile* shot = shots.get(0).get();
    const platform::Vec2 at = l.playerBody().position();
    EXPECT_FLOAT_EQ(shot->getStart().x, at.x + 0.14f);
    EXPECT_FLOAT_EQ(shot->getStart().y, at.y + 0.07f);
    EXPECT_FLOAT_EQ(shot->getEnd().x, shot->getStart().x + 3.0f);
    l.frames(2);
    // The flight is level: gravity, which pulls the player down, must not bend the shot's path.
    EXPECT_FLOAT_EQ(shot->getBody().velocity().x, 3.0f + 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(shot->getBody().velocity().y, 0.0f);
    // The update (before the step) checks the position the last step left.
    float seen = shot->getBody().position().x;
    // Two positions are kept: the one the latest update checked and the one checked an update
    // earlier. When the shot dies, the later must be past the end and the earlier not yet, which
    // pins the death to the first update beyond three units.
    float seenBefore = seen;
    while (shot->isAlive()) {
        seenBefore = seen;
        seen = shot->getBody().position().x;
        l.frame();
        // The dead shot is still listed in the frame in which it dies; the frame after the loop
        // removes it.
        ASSERT_EQ(shots.size(), 1);
    }
    EXPECT_LE(seenBefore, shot->getEnd().x);
    EXPECT_GT(seen, shot->getEnd().x);
    l.frame();
    EXPECT_EQ(shots.size(), 0);
}

TEST(LevelOneShot, StandingShotStartsHigher) {
    LevelOne l;
    ASSERT_EQ(l.player().getState(), PlayerState::STANDING);
    const platform::Vec2 at = l.playerBody().position();
    // Called directly and not by key, because a frame would set the player running and change both
    // the height and the direction of the shot.
    l.player().shoot(entities::ShotKind::FORWARD);
    const auto& shot = *l.player().getProjectiles().get(0);
    EXPECT_FLOAT_EQ(shot.getStart().y, at.y + 0.16f);
    // Drawn where it is fired from the start, before its first update.
    EXPECT_FLOAT_EQ(shot.getX() + shot.getWidth() / 2.0f, shot.getStart().x);
    EXPECT_FLOAT_EQ(shot.getY() + shot.getHeight() / 2.0f, shot.getStart().y);
    // Not yet facing right: the shot starts 0.12 to the left and flies left.
    EXPECT_FLOAT_EQ(shot.getStart().x, at.x - 0.12f);
    EXPECT_FLOAT_EQ(shot.getEnd().x, shot.getStart().x - 3.0f);
}

TEST(LevelOneShot, EndsOnAFixedBlock) {
    LevelOne l;
    l.frames(20);
    // About 1.6 before the block, well inside the shot's range of 3.
    teleport(l.playerBody(), 3.4f, GROUND_Y);
    l.frame();
    l.app.tapKey(F);
    l.frame();
    auto& shots = l.player().getProjectiles();
    ASSERT_EQ(shots.size(), 1);
    entities::Projectile* shot = shots.get(0).get();
    ASSERT_TRUE(l.runUntil([&] { return !shot->isAlive(); }, 120));
    // Fired from about 3.5 the shot could reach about 6.5. Ending between 5.0 and 5.2, before its
    // own end, shows that the block stopped it.
    EXPECT_LT(shot->getBody().position().x, 5.2f);
    EXPECT_GT(shot->getBody().position().x, 5.0f);
    EXPECT_LT(shot->getBody().position().x, shot->getEnd().x);
    l.frame();
    EXPECT_EQ(shots.size(), 0);
}

// --- Enemies -------------------------------------------------------------------------

// Fires from 1.2 before the enemy at x and returns it once it is dying.
Enemy& shootEnemyAt(LevelOne& l, float x) {
    Enemy& enemy = enemyNear(l, x);
    // The shot starts 0.14 ahead of the player, which leaves about 1.06 to the enemy. At 3 a
    // second that takes some 21 frames, inside the limit of 60.
    teleport(l.playerBody(), x - 1.2f, GROUND_Y);
    l.frame();
    l.app.tapKey(F);
    // Read after the key goes down but before a frame runs. The sum below must be exactly 50, so
    // no pickup may be collected during the shot.
    const int score = GameState::score;
    // EXPECT and not ASSERT, because the fatal macros return without a value and this function has
    // to return a reference.
    EXPECT_TRUE(l.runUntil([&] { return enemy.getState() == EnemyState::Dying; }, 60));
    EXPECT_EQ(GameState::score, score + 50);
    return enemy;
}

// The same for an enemy held where it stands (no gravity), so that it dies its full second
// instead of falling out first.
Enemy& shootHeldEnemyAt(LevelOne& l, float x) {
    // Set before the shot: the fixtures are disabled once the enemy dies, and with gravity it
    // would drop through the road at once.
    enemyNear(l, x).getBody()->setGravityFactor(0.0f);
    return shootEnemyAt(l, x);
}

TEST(LevelOneEnemy, AKillGivesFiftyOnceAndTheEnemyFallsOutBeforeItsSecondIsUp) {
    LevelOne l;
    l.frames(10);
    Enemy& enemy = shootEnemyAt(l, 8.32f);
    const int score = GameState::score;
    // The shot that hit is still listed in the frame of the kill and is gone after this one.
    l.frame();
    EXPECT_TRUE(l.player().getProjectiles().isEmpty());
    for (platform::PhysicsFixture* f : enemy.getBody()->fixtures()) {
        // Category 32 is also what a collected pickup's fixture gets; as sensors they no longer
        // hold the enemy up.
        EXPECT_EQ(f->category(), 32);
        EXPECT_TRUE(f->isSensor());
    }
    // With its fixtures disabled it falls through the road and leaves at y -1.
    ASSERT_TRUE(l.runUntil([&] { return !listed(l, &enemy); }, 120));
    // A timer still below one second shows that the fall took the enemy off the list, not the end
    // of its dying.
    EXPECT_LT(enemy.getStateTimer(), 1.0f);
    // Neither the frames spent dying nor the removal may pay the fifty a second time.
    EXPECT_EQ(GameState::score, score);
}

TEST(LevelOneEnemy, AHeldDyingEnemyLeavesTheListInTheFirstUpdateAfterOneSecond) {
    LevelOne l;
    l.frames(10);
    Enemy& enemy = shootHeldEnemyAt(l, 8.32f);
    const int listSize = l.screen->getLevelObjects()->getEnemies().size();
    float timer = 0.0f;
    // The timer is read before each frame, so after the loop it holds the value from before the
    // removing update. That one must be below 1 and the enemy's final one at least 1.
    while (listed(l, &enemy)) {
        timer = enemy.getStateTimer();
        l.frame();
    }
    EXPECT_LT(timer, 1.0f);
    EXPECT_GE(enemy.getStateTimer(), 1.0f);
    EXPECT_TRUE(enemy.isRemoved());
    // Leaving the list takes the body away, but the enemy itself can still be read; it is counted
    // among the departed.
    EXPECT_EQ(enemy.getBody(), nullptr);
    EXPECT_FLOAT_EQ(enemy.getColor().a, 0.0f);
    EXPECT_EQ(l.screen->getLevelObjects()->getEnemies().size(), listSize - 1);
    EXPECT_EQ(l.screen->getLevelObjects()->departedCount(), 1);
}

TEST(LevelOneEnemy, OneLeftBehindThePlayerIsKnockedOffAndSinksWithoutPoints) {
    LevelOne l;
    l.frames(10);
    Enemy& enemy = enemyNear(l, 8.32f);
    // Counts the pickups already run over, which have category 32. The player goes on collecting
    // letters at ten points each, so that share is taken out: three letters add 30 and 3 * 10 is
    // subtracted again. The sum fits letters only, as a bonus pays a hundred.
    auto collected = [&] {
        int n = 0;
        for (auto& t : l.screen->getLevelObjects()->getTouchObjects()) {
            n += t->getFixture().category() == 32 ? 1 : 0;
        }
        return n;
    };
    const int score = GameState::score - 10 * collected();
    // Puts the player 0.9 past the enemy, more than the 0.768 at which the knock-off comes.
    teleport(l.playerBody(), 8.32f + 0.9f, GROUND_Y);
    l.frame();
    EXPECT_TRUE(enemy.isKnockedOff());
    EXPECT_FLOAT_EQ(enemy.getRotation(), 15.0f);
    for (platform::PhysicsFixture* f : enemy.getBody()->fixtures()) {
        EXPECT_EQ(f->category(), 32);
    }
    EXPECT_FLOAT_EQ(enemy.getBody()->velocity().y, -0.3f);
    // At 0.3 a second, seven seconds cover 2.1 units, enough to sink from the road to y -1.
    ASSERT_TRUE(l.runUntil([&] { return !listed(l, &enemy); }, 60 * 7));
    // A knock-off is not a kill: the state never turns to Dying, and so nothing is paid.
    EXPECT_EQ(enemy.getState(), EnemyState::Alive);
    EXPECT_EQ(GameState::score - 10 * collected(), score) << "no points for a knock-off";
}

TEST(LevelOneEnemy, TouchingAHitShapeHurts) {
    LevelOne l;
    l.frames(10);
    // The player stands 0.32 before the enemy and runs into it in well under a second.
    teleport(l.playerBody(), 8.0f, GROUND_Y);
    ASSERT_TRUE(l.runUntil([&] { return l.player().isHurt(); }, 60));
    EXPECT_EQ(GameState::lives, 2);
}

// The knock-off comes at the first frame that finds the enemy's sprite 0.768 or more
// behind the player's body, and not a frame sooner.
TEST(LevelOneEnemy, IsKnockedOffOnceItIsFullyPointSevenSixEightBehind) {
    LevelOne l;
    l.frames(10);
    Enemy& enemy = enemyNear(l, 8.32f);
    // Starts below the limit on purpose: the missing 0.168 takes about five frames of running, so
    // the frame that crosses it can be observed.
    teleport(l.playerBody(), enemy.getX() + 0.6f, GROUND_Y);
    float before = l.playerX() - enemy.getX();
    // While the enemy is untouched the condition also records the distance, so `before` ends up as
    // the last one at which there was no knock-off.
    ASSERT_TRUE(l.runUntil([&] {
        if (!enemy.isKnockedOff()) {
            before = l.playerX() - enemy.getX();
        }
        return enemy.isKnockedOff();
    }));
    EXPECT_LT(before, PlayScreen::KNOCK_OFF_DISTANCE);
    EXPECT_GE(l.playerX() - enemy.getX(), PlayScreen::KNOCK_OFF_DISTANCE);
    EXPECT_FLOAT_EQ(PlayScreen::KNOCK_OFF_DISTANCE, 0.768f);
}

// A dying enemy left behind is knocked off all the same, but its dying wins: it does not
// sink, keeps its disabled fixtures and leaves after its second.
TEST(LevelOneEnemy, TheKnockOffSparesADyingEnemy) {
    LevelOne l;
    l.frames(10);
    // Without gravity the enemy keeps its height, so a downward speed could come from the
    // knock-off alone.
    Enemy& enemy = shootHeldEnemyAt(l, 8.32f);
    teleport(l.playerBody(), enemy.getX() + 0.9f, GROUND_Y);
    l.frame();
    // The flag and the tilt are set for a dying enemy too; what has to be missing is the sinking
    // checked in the loop.
    ASSERT_TRUE(enemy.isKnockedOff());
    EXPECT_FLOAT_EQ(enemy.getRotation(), 15.0f);
    // The body is read only while the enemy is listed, because it is null once the enemy has been
    // removed.
    while (listed(l, &enemy)) {
        EXPECT_NE(enemy.getBody()->velocity().y, -0.3f) << "a dying enemy sinks";
        for (platform::PhysicsFixture* f : enemy.getBody()->fixtures()) {
            EXPECT_EQ(f->category(), 32);
        }
        l.frame();
    }
    EXPECT_TRUE(enemy.isRemoved());
    EXPECT_GE(enemy.getStateTimer(), 1.0f);
}

// An enemy that leaves the list in its update does not make the one behind it miss its
// update in that frame.
TEST(LevelOneEnemy, TheWalkUpdatesTheEnemyAfterOneThatLeavesInTheSameFrame) {
    LevelOne l;
    l.frames(10);
    auto& enemies = l.screen->getLevelObjects()->getEnemies();
    ASSERT_GE(enemies.size(), 2);
    Enemy& leaving = *enemies.get(0);
    Enemy& next = *enemies.get(1);
    // Below y -1, where enemies leave, so the very next update takes this one out in the middle of
    // the walk.
    leaving.getBody()->placeBody(leaving.getBody()->position().x, -1.5f, 0.0f);
    const float timer = next.getStateTimer();
    l.frame();
    EXPECT_FALSE(listed(l, &leaving));
    // The second enemy has moved up to index 0. A walk that simply stepped on to index 1 would
    // pass over it.
    EXPECT_EQ(enemies.get(0).get(), &next);
    // Exactly one frame's time: the enemy was neither left out nor updated twice.
    EXPECT_FLOAT_EQ(next.getStateTimer(), timer + LevelOne::FRAME);
}

TEST(LevelOneEnemy, TwoKillsInOneFrameGiveAHundred) {
    LevelOne l;
    l.frames(10);
    auto& enemies = l.screen->getLevelObjects()->getEnemies();
    const int score = GameState::score;
    // Sets both enemies to dead directly, which makes the two kills fall into the same update,
    // something shots could hardly arrange.
    enemies.get(0)->setAlive(false);
    enemies.get(1)->setAlive(false);
    l.frame();
    EXPECT_EQ(GameState::score, score + 100);
    // The dead enemies stay listed for a while, so these frames would show a kill that is paid
    // again.
    l.frames(5);
    EXPECT_EQ(GameState::score, score + 100);
}

TEST(LevelOneBuilder, EveryEnemyKindOccursAndThePickupsComeBeforeTheBonusOnes) {
    LevelOne l;
    auto& touch = l.screen->getLevelObjects()->getTouchObjects();
    ASSERT_EQ(touch.size(), 79 + 5);
    for (int i = 0; i < touch.size(); ++i) {
        const bool bonus = dynamic_cast<entities::BonusPickup*>(touch.get(i).get()) != nullptr;
        // The letters take indexes 0 to 78 and the bonus pickups 79 to 83; the sensor test relies
        // on this order.
        EXPECT_EQ(bonus, i >= 79) << i;
    }
    EXPECT_EQ(l.screen->getLevelObjects()->getEnemies().size(), 14);
    // Kinds over many builds of the level are drawn independently, a quarter each.
    int counts[4] = {0, 0, 0, 0};
    // Seeds are set for each build so that the kinds come out the same on every run of the test.
    for (unsigned seed = 1; seed <= 8; ++seed) {
        platform::seedRandom(seed);
        l.start();
        for (auto& e : l.screen->getLevelObjects()->getEnemies()) {
            const Enemy* p = e.get();
            // Adds one to the counter of the enemy's kind; an enemy that is none of the three
            // named variants goes to the fourth.
            counts[dynamic_cast<const entities::EnemyVariantA*>(p)   ? 0
                   : dynamic_cast<const entities::EnemyVariantB*>(p) ? 1
                   : dynamic_cast<const entities::EnemyVariantC*>(p) ? 2
                                                                     : 3]++;
        }
        l.frame();
    }
    for (int c : counts) {
        // Eight builds with 14 enemies make 112, or 28 of each kind on average. More than half of
        // that, 14, is asked, which leaves room for chance.
        EXPECT_GT(c, 14 * 8 / 4 / 2);
    }
}

// A 100 x 60 pixel block: a kinematic body at its centre with a box of half extents
// 0.1 x 0.06, and its harmful edge a sensor from (-0.1, -0.12) to (-0.1, 0.04).
TEST(LevelOneBuilder, ABlockAndItsEdgeTakeTheirSizeFromTheRectangle) {
    LevelOne l;
    platform::TiledMap& map = *l.screen->getMap();
    // Empties the object layers, so that the second LevelObjects below builds the one block added
    // here and nothing else.
    for (int layer = LevelObjects::PICKUP_LAYER; layer <= LevelObjects::GROUND_LAYER; ++layer) {
        map.layer(layer).asObjectLayer()->objects().clear();
    }
    // At 500 pixels to the unit the centre is (1000 + 50) / 500 = 2.1 and (800 + 30) / 500 = 1.66,
    // and the half extents are 50 / 500 = 0.1 and 30 / 500 = 0.06.
    platform::MapObject block;
    block.x = 1000.0f;
    block.y = 800.0f;
    block.width = 100.0f;
    block.height = 60.0f;
    map.layer(LevelObjects::BLOCK_LAYER).asObjectLayer()->objects().push_back(block);
    const int bodies = l.screen->getWorld()->bodyCount();
    // Builds into the world that still holds the level's own bodies, so the new one is told apart
    // by the growth of the count and by its x.
    world::LevelObjects holder(*l.screen);
    ASSERT_EQ(l.screen->getWorld()->bodyCount(), bodies + 1);
    const b2Body* found = nullptr;
    for (const b2Body* b = l.screen->getWorld()->engineWorld().GetBodyList(); b != nullptr;
         b = b->GetNext()) {
        if (std::fabs(b->GetPosition().x - 2.1f) < 1e-5f) {
            found = b;
        }
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetType(), b2_kinematicBody);
    EXPECT_NEAR(found->GetPosition().y, 830.0f / 500.0f, 1e-5f);
    int shapes = 0;
    for (const b2Fixture* f = found->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        ++shapes;
        // The box has category 64. Whatever else hangs on the body must be the harmful edge, as
        // the other branch demands.
        if (f->GetFilterData().categoryBits == 64) {
            const auto* box = static_cast<const b2PolygonShape*>(f->GetShape());
            ASSERT_EQ(box->m_count, 4);
            for (int i = 0; i < box->m_count; ++i) {
                EXPECT_NEAR(std::fabs(box->m_vertices[i].x), 0.1f, 1e-6f);
                EXPECT_NEAR(std::fabs(box->m_vertices[i].y), 0.06f, 1e-6f);
            }
            EXPECT_FALSE(f->IsSensor());
        } else {
            EXPECT_EQ(f->GetFilterData().categoryBits, 128);
            // The mask is 2 + 4. The running player's category 2 is in it, his category while
            // hurt, 1024, is not, so the edge cannot hurt him again during the blink.
            EXPECT_EQ(f->GetFilterData().maskBits, 6);
            EXPECT_TRUE(f->IsSensor());
            const auto* edge = static_cast<const b2EdgeShape*>(f->GetShape());
            // The edge runs along the box's left side. It reaches below the box, -0.12 against
            // -0.06, but ends short of its top, 0.04 against 0.06.
            EXPECT_NEAR(edge->m_vertex1.x, -0.1f, 1e-6f);
            EXPECT_NEAR(edge->m_vertex1.y, -0.12f, 1e-6f);
            EXPECT_NEAR(edge->m_vertex2.x, -0.1f, 1e-6f);
            EXPECT_NEAR(edge->m_vertex2.y, 0.04f, 1e-6f);
        }
    }
    EXPECT_EQ(shapes, 2);
    // The extra block lives in the level's world, so it is taken out while that world still
    // exists.
    holder.disposeAll();
}

// Changes to the screen `next` makes, as the game does, and runs the frame that follows.
void openAndRunAFrame(platform::HeadlessApp& app, app::GameApp& game,
                      const platform::ScreenGame::ScreenMaker& next) {
    game.changeScreen(next);
    app.frame();
}

// Opens the level select and runs frames until its warm-up has put everything on the device
// (false when it never does).
bool openLevelSelectAndWarmUp(platform::HeadlessApp& app, app::GameApp& game) {
    openAndRunAFrame(app, game, [&] { return std::make_unique<screens::LevelSelectScreen>(game); });
    // The worker needs real time, hence the sleep, and the uploads happen in frames, hence the
    // frame after it. The limit of 3000 rounds means at least six seconds before giving up.
    for (int i = 0; i < 3000 && !game.warmUp()->allUploaded(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        app.frame();
    }
    return game.warmUp()->allUploaded();
}

// The menus warm up everything the level needs: once the level select has been shown long
// enough for the worker to decode the level's pictures and render its fonts, and for the
// frames to put them on the device, opening the level decodes, renders and uploads nothing;
// a restart uploads nothing and decodes no sound either.
TEST(LevelOneBuilder, AfterTheMenusWarmUpOpeningTheLevelDecodesRendersAndUploadsNothing) {
    app::GameApp::staticInit();
    // Decoded pictures and rendered fonts are kept for the whole process. What earlier tests left
    // behind would make the counts below too small.
    platform::forgetDecodedImages();
    platform::forgetRenderedFonts();
    platform::HeadlessApp app;
    auto made = std::make_unique<app::GameApp>(world::gameScreens());
    // Set before the app starts the game, since start() takes over the pointer and only a
    // reference is left afterwards.
    made->setAssetWarmUp(true);
    app::GameApp& game = app.start(std::move(made));
    game.setTutorialOnePending(false);
    app.frame();
    EXPECT_EQ(game.warmUp(), nullptr);  // not on the main menu
    const auto openNew = [&](const platform::ScreenGame::ScreenMaker& next) {
        openAndRunAFrame(app, game, next);
    };
    ASSERT_TRUE(openLevelSelectAndWarmUp(app, game));
    // Equal to the whole list: the warm-up had to decode every picture itself and found none
    // ready.
    EXPECT_EQ(game.warmUp()->decoded(), game.screens().warmUpPictures().size());
    EXPECT_EQ(game.warmUp()->fontsReady(), game.screens().warmUpFonts().size());
    EXPECT_EQ(platform::decodedImagesKept(), 0u);  // on the device now

    // These counters keep growing, so their values are noted here and must be unchanged after the
    // level has opened.
    const std::size_t decodes = platform::pngDecodes();
    const std::size_t renders = platform::fontRenders();
    const long long textures = app.device().texturesMade();
    openNew([&] { return game.screens().makeLevel(game, 1); });
    ASSERT_NE(dynamic_cast<world::PlayScreen*>(game.getScreen()), nullptr);
    EXPECT_EQ(platform::pngDecodes(), decodes);
    EXPECT_EQ(platform::fontRenders(), renders);
    EXPECT_EQ(app.device().texturesMade(), textures);

    // Noted after the first opening, which is allowed to decode sounds; the restart that follows
    // is not.
    const long long sounds = platform::soundFileDecodes();
    openNew([&] { return game.screens().makeLevel(game, 1); });
    EXPECT_EQ(app.device().texturesMade(), textures);
    EXPECT_EQ(platform::soundFileDecodes(), sounds);
    EXPECT_EQ(platform::pngDecodes(), decodes);
}

// Opening a level from the level select once the warm-up is through takes the pictures
// only the other level shows off the device, when they have a texture of their own (the
// level-1 sky is 16 MB); the next level select decodes and uploads just those again, so
// the other level then opens uploading nothing and a restart still uploads nothing.
TEST(LevelOneBuilder, ALevelOpenedFromTheLevelSelectLetsTheOtherLevelsOwnTexturesGo) {
    app::GameApp::staticInit();
    platform::forgetDecodedImages();
    platform::forgetRenderedFonts();
    platform::HeadlessApp app;
    auto made = std::make_unique<app::GameApp>(world::gameScreens());
    made->setAssetWarmUp(true);
    app::GameApp& game = app.start(std::move(made));
    game.setTutorialOnePending(false);
    game.setTutorialTwoPending(false);
    app.frame();
    // The level-1 map's sky, a picture of its own that level 2 does not show.
    constexpr const char* SKY = "maps/tiles/sky/sky.png";
    platform::TextureStore& store = platform::textureStore();
    // Asks the store by the asset's full path, not by the short name used in the code.
    const auto held = [&](const char* name) { return store.holds(platform::assetFile(name)); };
    const auto openSelectAndWarmUp = [&] { ASSERT_TRUE(openLevelSelectAndWarmUp(app, game)); };
    // Null when another screen is showing, so it is called only straight after the level select
    // has been opened and warmed up.
    const auto select = [&] { return dynamic_cast<screens::LevelSelectScreen*>(game.getScreen()); };

    openSelectAndWarmUp();
    ASSERT_TRUE(held(world::LevelTwoScreen::BACKDROP));
    // The number of textures with both levels warmed up, the yardstick for what is released and
    // loaded again below.
    const std::size_t everything = store.textureCount();
    // Goes through the level select's own start, unlike the restart at the end of this test, which
    // changes the screen directly.
    select()->startLevel(1);
    app.frame();
    ASSERT_NE(dynamic_cast<world::PlayScreen*>(game.getScreen()), nullptr);
    EXPECT_EQ(game.warmUp(), nullptr);
    EXPECT_TRUE(held(world::LevelTwoScreen::BACKDROP));  // not in the level's first frame
    // The release comes with the level's second frame, so the other level's backdrop may be
    // missing only from here on.
    app.frame();
    EXPECT_FALSE(held(world::LevelTwoScreen::BACKDROP));
    EXPECT_TRUE(held(SKY));
    EXPECT_TRUE(held(entities::Pickup::PICTURE));  // on a page it shares with level 1
    const std::size_t levelOne = store.textureCount();
    EXPECT_LT(levelOne, everything);

    openSelectAndWarmUp();
    // If 12 textures were held and 9 remained in level 1, exactly 3 pictures may be decoded; more
    // would mean that kept ones were loaded again.
    EXPECT_EQ(game.warmUp()->decoded(), everything - levelOne);  // just what had gone
    EXPECT_EQ(store.textureCount(), everything);
    const long long textures = app.device().texturesMade();
    select()->startLevel(2);
    // Two frames again: the first shows the level, the second lets go of the textures that only
    // level 1 uses.
    app.frame();
    app.frame();
    ASSERT_NE(dynamic_cast<world::LevelTwoScreen*>(game.getScreen()), nullptr);
    EXPECT_EQ(app.device().texturesMade(), textures);
    EXPECT_FALSE(held(SKY));
    EXPECT_TRUE(held(world::LevelTwoScreen::BACKDROP));

    const std::size_t levelTwo = store.textureCount();
    // A restart of the same level must neither make textures nor release any, so both the running
    // total and the number held stay put.
    openAndRunAFrame(app, game, [&] { return game.screens().makeLevel(game, 2); });
    EXPECT_EQ(app.device().texturesMade(), textures);
    EXPECT_EQ(store.textureCount(), levelTwo);
}

// Every pickup of a kind shows one picture, and the falling pieces show their tile's
// picture, from the same texture as the pickups: the sprites of a frame draw together.
TEST(LevelOneBuilder, PickupsAndFallingPiecesShareTheirPictures) {
    LevelOne l;
    // Runs until enough of the floor has collapsed for the second loop to have pieces to look at.
    l.runUntil([&] { return l.screen->getEntities()->size() > 20; });
    const auto& touch = l.screen->getLevelObjects()->getTouchObjects();
    ASSERT_GT(touch.size(), 1);
    const platform::TextureImage* texture = touch.get(0)->getTexture();
    for (int i = 0; i < touch.size(); ++i) {
        // The pointers are compared, so the sprites must use the very same texture object and not
        // an equal copy.
        EXPECT_EQ(touch.get(i)->getTexture(), texture) << i;
    }
    const auto& pieces = *l.screen->getEntities();
    for (int i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces.get(i)->getTexture(), texture) << i;
    }
}

// --- Pickups -------------------------------------------------------------------------

TEST(LevelOnePickup, EachCountsOnceAlsoWhenRunOverAgain) {
    LevelOne l;
    ASSERT_TRUE(l.runUntil([&] { return l.playerX() > 3.9f; }));
    // Four letters at ten points each lie before x 3.9.
    EXPECT_EQ(GameState::score, 40);
    auto& touch = l.screen->getLevelObjects()->getTouchObjects();
    EXPECT_EQ(touch.get(0)->getFixture().category(), 32);
    EXPECT_FLOAT_EQ(touch.get(0)->getColor().a, 0.0f);
    // Goes back before the letters just collected. The same stretch is run again, and their
    // fixtures, now in category 32, must not count.
    teleport(l.playerBody(), 2.0f, GROUND_Y);
    ASSERT_TRUE(l.runUntil([&] { return l.playerX() > 3.9f; }));
    EXPECT_EQ(GameState::score, 40);
}

// The sensor covers the middle two fifths of the rectangle each way: half extents of
// width / 5 and height / 5.
TEST(LevelOnePickup, TheSensorCoversTheMiddleTwoFifthsOfItsRectangle) {
    LevelOne l;
    const std::vector<entities::MapRectangle> rects =
        world::layerRectangles(*l.screen, LevelObjects::PICKUP_LAYER);
    auto& touch = l.screen->getLevelObjects()->getTouchObjects();
    // The letters come first in the list, so index i is the same pickup in both; the bonus ones at
    // the end have no rectangle here.
    ASSERT_GE(touch.size(), static_cast<int>(rects.size()));
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const auto& shape = static_cast<const b2PolygonShape&>(
            *touch.get(static_cast<int>(i))->getFixture().engineFixture().GetShape());
        float halfWidth = 0.0f;
        float halfHeight = 0.0f;
        for (int v = 0; v < shape.m_count; ++v) {
            // The corners are relative to the body's centre, so the largest absolute value is the
            // half extent. A rectangle 100 pixels wide gives 100 / 5 / 500 = 0.04, a sensor of
            // 0.08 across a width of 0.2.
            halfWidth = std::max(halfWidth, std::fabs(shape.m_vertices[v].x));
            halfHeight = std::max(halfHeight, std::fabs(shape.m_vertices[v].y));
        }
        EXPECT_NEAR(halfWidth, rects[i].width / 5.0f / 500.0f, 1e-6f) << i;
        EXPECT_NEAR(halfHeight, rects[i].height / 5.0f / 500.0f, 1e-6f) << i;
    }
}

// While hurt (category 1024) the player still collects pickups and still finishes.
TEST(LevelOneHurt, AHurtPlayerStillCollectsPickupsAndReachesTheGoal) {
    LevelOne l;
    l.frames(10);
    // Hurts him directly, without an obstacle, so his position stays free for the test to choose.
    l.player().hurt();
    l.frame();
    ASSERT_EQ(l.playerBody().fixture(0).category(), 1024);
    auto& touch = l.screen->getLevelObjects()->getTouchObjects();
    entities::TouchObject& pickup = *touch.get(10);
    // Category 1 shows that the pickup, one of the letters, has not been collected yet; otherwise
    // the change to 32 would prove nothing.
    ASSERT_EQ(pickup.getFixture().category(), 1);
    const int score = GameState::score;
    const platform::Vec2 at = pickup.getBody().position();
    teleport(l.playerBody(), at.x, at.y);
    l.frames(2);
    EXPECT_EQ(pickup.getFixture().category(), 32);
    EXPECT_EQ(GameState::score, score + 10);
    teleport(l.playerBody(), 99.776f, GROUND_Y);
    l.frames(2);
    // Only a few frames of the 1.1 seconds have passed, so the goal was reached while he was still
    // hurt.
    EXPECT_TRUE(l.player().isHurt());
    EXPECT_TRUE(l.player().isFinished());
}

TEST(LevelOneHurt, TheHurtLastsOnePointOneSeconds) {
    LevelOne l;
    l.frames(10);
    l.player().hurt();
    int updates = 0;
    // The cap of 200 ends the loop if the hurt never does, and the upper bound below then fails.
    while (l.player().isHurt() && updates < 200) {
        l.frame();
        ++updates;
    }
    // 1.1 s of 1/60 s updates, give or take the last one's rounding.
    EXPECT_GE(updates, 66);
    EXPECT_LE(updates, 67);
    EXPECT_EQ(GameState::lives, 2);
}

TEST(LevelOnePickup, TheBonusGivesAHundredAndALifeUpToThree) {
    struct Case {
        int livesBefore;
        int livesAfter;
    };
    // Each case builds its own level, because the bonus can be collected just once. With three
    // lives the points still count but the lives stay at three.
    for (const Case c : {Case{3, 3}, Case{2, 3}, Case{1, 2}}) {
        LevelOne l;
        l.frames(5);
        GameState::lives = c.livesBefore;
        const int score = GameState::score;
        // The bonus hangs above the road, so the player is put right on it instead of having to
        // jump.
        teleport(l.playerBody(), 21.632f, 1.152f);
        l.frames(2);
        EXPECT_EQ(GameState::score, score + 100) << c.livesBefore;
        EXPECT_EQ(GameState::lives, c.livesAfter) << c.livesBefore;
    }
}

// --- Hurt and death ------------------------------------------------------------------

TEST(LevelOneHurt, ABlockEdgeHurtsOncePerBlinkAndTheBlinkAlternatesEveryTenth) {
    LevelOne l;
    l.frames(10);
    // Just before the block whose edge is to hurt him, so that he runs into it by himself.
    teleport(l.playerBody(), 4.9f, GROUND_Y);
    ASSERT_TRUE(l.runUntil([&] { return l.player().isHurt(); }, 60));
    EXPECT_EQ(GameState::lives, 2);
    std::vector<float> opacity;
    for (int i = 0; i < 14; ++i) {
        l.frame();
        opacity.push_back(l.player().getColor().a);
        EXPECT_EQ(l.playerBody().fixture(0).category(), 1024);
    }
    // A tenth of a second is six frames: samples 0 and 4 fall into the first tenth, 7 into the
    // second and 12 into the third, so the opacity goes 0.1, 0.8, 0.1.
    EXPECT_FLOAT_EQ(opacity[0], 0.1f);
    EXPECT_FLOAT_EQ(opacity[4], 0.1f);
    EXPECT_FLOAT_EQ(opacity[7], 0.8f);
    EXPECT_FLOAT_EQ(opacity[12], 0.1f);
    // Another block within the blink changes nothing.
    teleport(l.playerBody(), 12.1f, GROUND_Y);
    // After 14 of about 66 frames some 52 are left, which fits into the 70 allowed.
    ASSERT_TRUE(l.runUntil([&] { return !l.player().isHurt(); }, 70));
    EXPECT_EQ(GameState::lives, 2);
    EXPECT_FLOAT_EQ(l.player().getColor().a, 1.0f);
    // The normal collision category is checked a frame after the hurt has ended, once another
    // update has run.
    l.frame();
    EXPECT_EQ(l.playerBody().fixture(0).category(), 2);
}

TEST(LevelOneDeath, AHurtAtOneLifeOrAFallLeadsToTheRetryScreen) {
    struct Case {
        const char* what;
        int lives;
        float x;
        float y;
        int livesAfter;
    };
    // Neither death changes the counter: a hurt at the last life leaves it at 1 and does not take
    // it to 0, and a fall with three lives leaves it at 3.
    for (const Case c : {Case{"hurt", 1, 4.9f, GROUND_Y, 1}, Case{"fall", 3, 18.1f, 0.9f, 3}}) {
        LevelOne l;
        l.frames(5);
        GameState::lives = c.lives;
        teleport(l.playerBody(), c.x, c.y);
        ASSERT_TRUE(l.runUntil([&] { return l.player().isDead(); }, 120)) << c.what;
        EXPECT_EQ(GameState::lives, c.livesAfter) << c.what;
        // The level stays on screen in the frame in which the player dies and is replaced in the
        // next one.
        EXPECT_TRUE(l.levelIsCurrent());
        l.frame();
        EXPECT_FALSE(l.levelIsCurrent()) << c.what;
    }
}

// --- Goal runner and the end of the level ---------------------------------------------

TEST(LevelOneGoalRunner, WaitsAtTheStartThenRunsInLeapsOnceAndEndsTheLevel) {
    LevelOne l;
    entities::GoalRunner& runner = *l.screen->getGoalRunner();
    l.frames(30);
    // Half a second has passed, and the runner, whose body is kinematic and so ignores gravity,
    // has not moved.
    EXPECT_FLOAT_EQ(runner.getBody()->position().x, 0.26f);
    EXPECT_FLOAT_EQ(runner.getBody()->position().y, 0.694f);
    EXPECT_EQ(runner.getBody()->kind(), platform::BodyKind::Kinematic);
    // A little before the goal, which the player then reaches by running.
    teleport(l.playerBody(), 99.4f, GROUND_Y);
    ASSERT_TRUE(l.runUntil([&] { return l.player().isFinished(); }, 60));
    l.frame();
    ASSERT_TRUE(l.screen->isEndStarted());
    EXPECT_EQ(runner.getBody()->kind(), platform::BodyKind::Dynamic);
    // The runner has been moved from the start to beyond the goal and may already have run a
    // frame's distance, hence the margin.
    EXPECT_NEAR(runner.getBody()->position().x, 102.0f, 0.05f);
    EXPECT_EQ(runner.getState(), entities::GoalRunnerState::RUNNING);
    int leaps = 0;
    float leapX = 0.0f;
    float xBeforeLeap = 0.0f;
    float leapVelocity = 0.0f;
    float lastX = runner.getBody()->position().x;
    entities::GoalRunnerState last = runner.getState();
    // A value that play would not produce, as points come in tens. Finding it in lastScore shows
    // that the score was copied when the level ended, after this line.
    GameState::score = 1234;
    ASSERT_TRUE(l.runUntil(
        [&] {
            // Must come first: once the level is no longer the current screen, the runner, which
            // belongs to it, may not be read any more.
            if (!l.levelIsCurrent()) {
                return true;
            }
            const float x = runner.getBody()->position().x;
            // Counts changes into the leap and not frames spent in it, so one long leap counts
            // once.
            if (runner.getState() != last &&
                runner.getState() == entities::GoalRunnerState::LEAPING) {
                ++leaps;
                leapX = x;
                xBeforeLeap = lastX;
                leapVelocity = runner.getBody()->velocity().y;
            }
            last = runner.getState();
            // Kept for the next frame, where it becomes the runner's x from just before a leap.
            lastX = x;
            return false;
        },
        60 * 5));
    // The leap comes in the first update at or left of x 100.096, and throws it up.
    EXPECT_EQ(leaps, 1);
    // He runs to the left, so the leap's x must be at or below the mark while the x one frame
    // earlier was still above it.
    EXPECT_LE(leapX, 100.096f);
    EXPECT_GT(xBeforeLeap, 100.096f);
    EXPECT_GT(leapVelocity, 3.0f);
    EXPECT_EQ(GameState::lastScore, 1234);
}

}  // namespace
