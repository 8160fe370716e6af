// A whole run of level 2 as a player would play it, from the level's start to the result
// screen, and once more from the level select.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "entities/MovingBlock.h"
#include "entities/TimedHazard.h"
#include "entities/TriggerZone.h"
#include "level2_picks.h"
#include "level2_support.h"
#include "level2_watch.h"
#include "platform/Input.h"
#include "screens/LevelResultScreen.h"
#include "screens/LevelSelectScreen.h"
#include "world/LevelObjects.h"
#include "world/LevelTwoObjects.h"

namespace {

using entities::MapRectangle;
using entities::PlayerState;
using level2::LevelTwo;
using play::left;
using play::right;
using play::top;
using world::GameState;
using world::LevelTwoObjects;
namespace Keys = platform::Keys;

constexpr float WALK = 2.0f;
constexpr float JUMP_SPEED = 3.5f;
constexpr float GRAVITY = 10.0f;
constexpr float HALF_WIDTH = 0.08f;  // of the player's box
constexpr float STANDING = 0.115f;   // the body above what it stands on
// The jump key goes down before the next frame and acts after that frame's step.
constexpr float KEY_LEAD = 2.0f * WALK / 60.0f;

// Seconds from a jump's start until the feet, starting at `from`, come down to `to`.
float airTime(float from, float to) {
    const float rise = to - from;
    return (JUMP_SPEED + std::sqrt(JUMP_SPEED * JUMP_SPEED - 2.0f * GRAVITY * rise)) / GRAVITY;
}

// Where the player comes down, `aim` ahead of x, after a jump from feet at `from` to a surface
// at `to`, starting at horizontal speed vx with D held (in the air D speeds it up to the
// walking speed at 0.08 a frame).
float jumpReach(float vx, float from, float to) {
    const float t = airTime(from, to);
    const float catchUp = std::max(0.0f, WALK - vx);
    const float pushRate = 0.08f * 60.0f;
    const float tc = std::min(t, catchUp / pushRate);
    return vx * tc + 0.5f * pushRate * tc * tc + WALK * (t - tc);
}

// The map as the run sees it: its road, its kerbs, and its pits with the blocks in them.
struct Course {
    struct Pit {
        float left;
        float right;              // past the map's end for the last one
        std::vector<int> blocks;  // indexes into the holder's block list, left to right
    };
    std::vector<MapRectangle> road;   // left to right
    std::vector<MapRectangle> kerbs;  // walls standing on the road
    std::vector<Pit> pits;
    std::vector<float> hops;  // take-offs over kerbs and pits without blocks, left to right

    explicit Course(world::LevelTwoScreen& screen) {
        for (const MapRectangle& r :
             world::layerRectangles(screen, LevelTwoObjects::GROUND_LAYER)) {
            if (top(r) < 0.6f) {
                road.push_back(r);
            } else if (r.y > 0.0f) {
                kerbs.push_back(r);
            }
        }
        std::sort(road.begin(), road.end(), [](auto& a, auto& b) { return a.x < b.x; });
        // Up and over a kerb: clear of it from 0.08 before to 0.08 after.
        for (const MapRectangle& k : kerbs) {
            hops.push_back(left(k) - 0.55f);
        }
        const auto& blocks = screen.getLevelTwoObjects()->getMovingBlocks();
        for (std::size_t i = 0; i < road.size(); ++i) {
            Pit pit{right(road[i]), i + 1 < road.size() ? left(road[i + 1]) : 1000.0f, {}};
            for (int b = 0; b < blocks.size(); ++b) {
                const float c = blocks.get(b)->getAnchor().x;
                if (c > pit.left && c < pit.right) {
                    pit.blocks.push_back(b);
                }
            }
            if (pit.blocks.empty()) {
                if (pit.right < 1000.0f) {
                    hops.push_back(pit.left - 0.25f);
                }
            } else {
                pits.push_back(pit);
            }
        }
        std::sort(hops.begin(), hops.end());
    }

    // The next take-off from the road at or after x: a hop over a kerb or a small pit, or
    // the jump onto a pit's first block (about 0.45 before its edge).
    float nextTakeOff(float x) const {
        float best = 1000.0f;
        for (float h : hops) {
            if (h >= x - 0.05f) {
                best = std::min(best, h);
            }
        }
        for (const Pit& p : pits) {
            if (p.left - 0.45f >= x - 0.05f) {
                best = std::min(best, p.left - 0.45f);
            }
        }
        return best;
    }

    // Whether a jump taken at x for a hazard comes down on the road clear of kerbs and pits.
    bool safeHop(float x) const {
        const float land = x + WALK * airTime(0.0f, 0.0f);
        if (std::any_of(hops.begin(), hops.end(),
                        [&](float h) { return h > x - 0.2f && h < land + 0.3f; })) {
            return false;
        }
        if (std::any_of(pits.begin(), pits.end(),
                        [&](const Pit& p) { return p.left < land + 0.3f && p.right > x; })) {
            return false;
        }
        return std::any_of(road.begin(), road.end(), [land](const MapRectangle& r) {
            return left(r) + HALF_WIDTH < land && land < right(r) - HALF_WIDTH;
        });
    }
};

// Whether to jump now to cross a pit with blocks: from the road or a block, onto the next
// block (aiming at its middle, where it will be when the player comes down) or onto the
// road beyond.
bool hopAcross(LevelTwo& l, const Course& course) {
    const float x = l.playerX() + KEY_LEAD;
    const float vx = l.playerBody().velocity().x;
    const float feet = l.playerBody().position().y - STANDING;
    const auto& blocks = l.screen->getLevelTwoObjects()->getMovingBlocks();
    for (const Course::Pit& pit : course.pits) {
        if (x < pit.left - 2.0f || x > pit.right) {
            continue;
        }
        // The platform under the player: the road before the pit (-1) or one of its blocks.
        int from = -2;
        if (!l.player().isOnMovingBlock() && x < pit.left + HALF_WIDTH) {
            from = -1;
        }
        for (std::size_t k = 0; k < pit.blocks.size(); ++k) {
            const platform::PhysicsBody& b = *blocks.get(pit.blocks[k])->getBody();
            if (l.player().isOnMovingBlock() && std::fabs(b.position().x - l.playerX()) < 0.3f) {
                from = static_cast<int>(k);
            }
        }
        if (from == -2) {
            return false;
        }
        const std::size_t next = static_cast<std::size_t>(from + 1);
        if (next < pit.blocks.size()) {
            const platform::PhysicsBody& b = *blocks.get(pit.blocks[next])->getBody();
            const float blockTop = b.position().y + 0.1f;
            const float landTop = blockTop + b.velocity().y * airTime(feet, blockTop);
            return x + jumpReach(vx, feet, landTop) >= b.position().x - 0.05f;
        }
        if (pit.right >= 1000.0f) {
            return false;  // the last block: the goal line is on it
        }
        return x + jumpReach(vx, feet, top(course.road.front())) >= pit.right + 0.25f;
    }
    return false;
}

// Plays the level with D held, jumping over kerbs and pits, across the blocks, and over a
// hazard coming at it when the hop is safe. It stops on the road for the enemies (until a
// walker ahead can be passed, or an airborne enemy over the next pit has gone by), for a
// hazard that meets it where a running hop is not safe (it hops it in place), and on a block
// while a hazard passes under it. Returns the frames played (none on a lost attempt), and
// the hurts taken in `hurts`.
std::optional<int> play(LevelTwo& l, int* hurts = nullptr, int limit = 60 * 150) {
    const Course course(*l.screen);
    int hurtCount = 0;
    int lives = GameState::lives;
    level2::EnemyWatch watch(l);
    std::size_t next = 0;
    // A player standing on a block counts as standing while the block still touches it:
    // one press a jump.
    int sinceJump = 100;
    bool hopDue = false;
    bool holding = false;
    // From when a hazard comes where a running hop is not safe until it has gone.
    bool hazardWait = false;
    // A hop taken while holding comes down where it went up.
    bool hopInPlace = false;
    int sinceShot = 100;
    l.app.pressKey(Keys::D);
    for (int frame = 0; frame < limit; ++frame) {
        if (GameState::lives < lives) {
            ++hurtCount;
        }
        lives = GameState::lives;
        if (!l.levelIsCurrent()) {
            l.app.releaseKey(Keys::D);
            l.app.releaseKey(Keys::A);
            if (hurts != nullptr) {
                *hurts = hurtCount;
            }
            return frame;
        }
        const float x = l.playerX() + KEY_LEAD;
        const PlayerState state = l.player().getState();
        const bool grounded = state != PlayerState::JUMPING && state != PlayerState::FALLING;
        ++sinceJump;
        const bool onRoad = grounded && !l.player().isOnMovingBlock();
        // A hazard coming where a running hop would not be safe is waited for standing.
        const bool runningHop = course.safeHop(x) && !watch.nearWalker(x) &&
                                !watch.hopPastAirborne(x) && l.playerBody().velocity().x > 1.0f;
        if (onRoad && !runningHop && !watch.crossing(l.playerX()) && watch.hazardMeets() < 1.0f) {
            hazardWait = true;
        }
        if (watch.hazardAhead() > 2.0f) {
            hazardWait = false;
        }
        // Nor is one met about a jump over a kerb or into a pit: the player waits for it
        // before the take-off, while there is room to stop.
        bool jumpWait = false;
        if (onRoad && !watch.crossing(l.playerX())) {
            const float takeOff = course.nextTakeOff(x);
            jumpWait = x > takeOff - 0.9f && watch.hazardAtJump(takeOff);
        }
        bool enemyHold = onRoad && watch.hold();
        float standAt = watch.standAt;
        // On a block, a hazard passes under the player's feet: it waits there rather than
        // jump down in front of it.
        if (grounded && l.player().isOnMovingBlock() &&
            (watch.hazardAhead() < 2.5f || watch.hazardAtJump(l.playerX()))) {
            for (const auto& block : l.screen->getLevelTwoObjects()->getMovingBlocks()) {
                const float bx = block->getBody()->position().x;
                if (std::fabs(bx - l.playerX()) < 0.3f) {
                    enemyHold = true;
                    standAt = bx;
                }
            }
        }
        if (grounded && sinceJump > 12) {
            hopInPlace = false;
        }
        // Holding: the player goes to where it should stand and stops there (A brakes), hops
        // in place over a hazard that would reach it, and shoots an airborne enemy that a
        // shot would hit.
        if (hopInPlace || (onRoad && (hazardWait || jumpWait)) || enemyHold) {
            const float vx = l.playerBody().velocity().x;
            holding = true;
            // Towards where to stand, slowing down as it comes near; a hazard wait stops.
            const float to = enemyHold ? standAt : l.playerX();
            const float wanted = std::clamp(3.0f * (to - l.playerX()), -1.5f, 1.5f);
            if (vx < wanted - 0.15f && grounded) {
                l.app.pressKey(Keys::D);
            } else {
                l.app.releaseKey(Keys::D);
            }
            if (vx > wanted + 0.15f && grounded) {
                l.app.pressKey(Keys::A);
            } else {
                l.app.releaseKey(Keys::A);
            }
            if (grounded && sinceJump > 12 && watch.hopNow()) {
                l.app.tapKey(Keys::SPACE);
                sinceJump = 0;
                hopInPlace = true;
            }
            ++sinceShot;
            if (grounded && sinceShot > 6) {
                if (const int key = watch.killingShot()) {
                    l.app.tapKey(key);
                    sinceShot = 0;
                }
            }
            l.frame();
            if (l.levelIsCurrent() && l.player().isDead()) {
                ADD_FAILURE() << "lost at x " << l.playerX() << " after " << frame << " frames";
                return std::nullopt;
            }
            continue;
        }
        if (holding) {
            l.app.releaseKey(Keys::A);
            l.app.pressKey(Keys::D);
            holding = false;
        }
        // A hop over a kerb or a small pit waits for the player to be on its feet.
        while (next < course.hops.size() && x >= course.hops[next]) {
            hopDue = true;
            ++next;
        }
        bool jump = hopDue || hopAcross(l, course);
        if (runningHop && watch.hopNow()) {
            jump = true;
        }
        if (jump && grounded && sinceJump > 12) {
            l.app.tapKey(Keys::SPACE);
            sinceJump = 0;
            hopDue = false;
        }
        l.frame();
        if (l.levelIsCurrent() && l.player().isDead()) {
            ADD_FAILURE() << "lost at x " << l.playerX() << " after " << frame << " frames";
            return std::nullopt;
        }
    }
    ADD_FAILURE() << "still in the level at x " << l.playerX();
    return std::nullopt;
}

TEST(LevelTwoRun, AScriptedRunReachesTheResultScreenAndAgainFromTheLevelSelect) {
    LevelTwo l(false, 2024);
    const std::optional<int> frames = play(l);
    ASSERT_TRUE(frames.has_value());
    auto* result = l.current<screens::LevelResultScreen>();
    ASSERT_NE(result, nullptr);
    EXPECT_GE(GameState::lives, 1);
    EXPECT_EQ(GameState::lastScore, GameState::score);
    EXPECT_GT(GameState::score, 0);
    RecordProperty("frames", *frames);
    RecordProperty("score", GameState::score);
    RecordProperty("lives", GameState::lives);

    // SPACE leads to the level select, and its level-2 button (at its centre) starts level 2
    // again, at its first zone.
    l.frames(2);
    l.app.tapKey(Keys::SPACE);
    l.frames(2);
    ASSERT_NE(l.current<screens::LevelSelectScreen>(), nullptr);
    l.app.pressPointer(440, 445);
    l.frame();
    l.app.releasePointer(440, 445);
    l.frame();
    auto* again = l.current<world::LevelTwoScreen>();
    ASSERT_NE(again, nullptr);
    l.screen = again;
    EXPECT_FLOAT_EQ(l.player().getStartPoint().x,
                    again->getLevelTwoObjects()->getTriggerZones().get(0)->getAnchor().x - 0.768f);
    ASSERT_TRUE(play(l).has_value());
    EXPECT_NE(l.current<screens::LevelResultScreen>(), nullptr);
    EXPECT_GE(GameState::lives, 1);
}

// Seeds from 1 on, each taken when it gives some airborne or walker spot a pick that no seed
// taken before gave it, until every spot has had each of its three picks (nothing, and
// each of its two kinds).
std::vector<unsigned> coveringSeeds(const level2::SpotCounts& spots) {
    std::vector<std::vector<bool>> seen(spots.air + spots.walkers, std::vector<bool>(3, false));
    int missing = 3 * (spots.air + spots.walkers);
    std::vector<unsigned> seeds;
    for (unsigned seed = 1; missing > 0 && seed < 10000; ++seed) {
        const level2::Picks picks = level2::picksFor(seed, spots);
        std::vector<int> all = picks.air;
        all.insert(all.end(), picks.walkers.begin(), picks.walkers.end());
        bool fresh = false;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (!seen[i][all[i]]) {
                seen[i][all[i]] = true;
                --missing;
                fresh = true;
            }
        }
        if (fresh) {
            seeds.push_back(seed);
        }
    }
    EXPECT_EQ(missing, 0);
    return seeds;
}

TEST(LevelTwoRun, EveryPickOfEnemyAtEverySpotIsBeatenWithLivesLeft) {
    level2::SpotCounts spots;
    {
        LevelTwo probe;
        spots = level2::SpotCounts::of(*probe.screen);
    }
    const std::vector<unsigned> seeds = coveringSeeds(spots);
    std::string table;
    for (unsigned seed : seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        LevelTwo l(false, seed);
        // The level has the enemies the picks say.
        const level2::Picks picks = level2::picksFor(seed, spots);
        const auto built = [](const std::vector<int>& kinds) {
            return static_cast<int>(
                std::count_if(kinds.begin(), kinds.end(), [](int k) { return k != 2; }));
        };
        ASSERT_EQ(l.screen->getLevelTwoObjects()->getFlyers().size(), built(picks.air));
        ASSERT_EQ(l.screen->getLevelTwoObjects()->getWalkers().size(), built(picks.walkers));
        int hurts = 0;
        const std::optional<int> frames = play(l, &hurts);
        ASSERT_TRUE(frames.has_value());
        EXPECT_NE(l.current<screens::LevelResultScreen>(), nullptr);
        EXPECT_GE(GameState::lives, 2) << "hurts " << hurts;
        EXPECT_EQ(hurts, 0);
        table += std::to_string(seed) + ":" + std::to_string(*frames) + "f/" +
                 std::to_string(hurts) + "h ";
    }
    RecordProperty("seeds", table);
}

}  // namespace
