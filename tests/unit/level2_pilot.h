#pragma once
// A player of level 2 for the scripted run and the benchmark: with D held it jumps over the
// kerbs and the small pits, crosses the wide pits from block to block (aiming at where each
// block will be when it comes down), jumps over a hazard coming at it where the hop is safe,
// and waits for (or shoots) the enemies; everything it knows comes from the map's objects
// and what it sees in play.
#include <algorithm>
#include <cmath>
#include <vector>

#include "entities/MovingBlock.h"
#include "entities/TimedHazard.h"
#include "level2_support.h"
#include "level2_watch.h"
#include "platform/Input.h"
#include "world/LevelObjects.h"
#include "world/LevelTwoObjects.h"

namespace level2 {

using entities::MapRectangle;
using play::left;
using play::right;
using play::top;
using world::LevelTwoObjects;

inline constexpr float WALK = 2.0f;
inline constexpr float JUMP_SPEED = 3.5f;
inline constexpr float GRAVITY = 10.0f;
inline constexpr float HALF_WIDTH = 0.08f;  // of the player's box
inline constexpr float STANDING = 0.115f;   // the body above what it stands on
// The jump key goes down before the next frame and acts after that frame's step.
inline constexpr float KEY_LEAD = 2.0f * WALK / 60.0f;

// Seconds from a jump's start until the feet, starting at `from`, come down to `to`.
inline float airTime(float from, float to) {
    const float rise = to - from;
    return (JUMP_SPEED + std::sqrt(JUMP_SPEED * JUMP_SPEED - 2.0f * GRAVITY * rise)) / GRAVITY;
}

// How far ahead the player comes down after a jump from feet at `from` onto a surface at
// `to`, taken at horizontal speed vx with D held (in the air D speeds it up to the walking
// speed at 0.08 a frame).
inline float jumpReach(float vx, float from, float to) {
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
inline bool hopAcross(LevelTwo& l, const Course& course) {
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

// Presses D and, before each frame, SPACE where a jump is due. It stops on the road for the
// enemies (until a walker ahead can be passed, or an airborne enemy over the next pit has
// gone by or been shot), for a hazard that meets it where a running hop is not safe (it hops
// it in place), and on a block while a hazard passes under it.
class Pilot {
  public:
    explicit Pilot(LevelTwo& level) : l(level), course(*level.screen), watch(level) {
        l.app.pressKey(platform::Keys::D);
    }

    // The keys for the coming frame of the level (the one of the screen it was made for).
    void steer() {
        namespace Keys = platform::Keys;
        const float x = l.playerX() + KEY_LEAD;
        const entities::PlayerState state = l.player().getState();
        const bool grounded =
            state != entities::PlayerState::JUMPING && state != entities::PlayerState::FALLING;
        const bool onRoad = grounded && !l.player().isOnMovingBlock();
        // A player standing on a block counts as standing while the block still touches it:
        // one press a jump.
        ++sinceJump;
        ++sinceShot;
        // A hazard coming where a running hop would not be safe is waited for standing; so
        // is one met about a jump over a kerb or into a pit, from before the take-off, while
        // there is room to stop.
        const bool runningHop = course.safeHop(x) && !watch.nearWalker(x) &&
                                !watch.hopPastAirborne(x) && l.playerBody().velocity().x > 1.0f;
        if (onRoad && !runningHop && !watch.crossing(l.playerX()) && watch.hazardMeets() < 1.0f) {
            hazardWait = true;
        }
        if (watch.hazardAhead() > 2.0f) {
            hazardWait = false;
        }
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
        if (hopInPlace || (onRoad && (hazardWait || jumpWait)) || enemyHold) {
            hold(grounded, enemyHold ? standAt : l.playerX());
            return;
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
        const bool jump = hopDue || hopAcross(l, course) || (runningHop && watch.hopNow());
        if (jump && grounded && sinceJump > 12) {
            l.app.tapKey(Keys::SPACE);
            sinceJump = 0;
            hopDue = false;
        }
    }

    // Lets the keys go, once the level has been left.
    void stop() {
        l.app.releaseKey(platform::Keys::D);
        l.app.releaseKey(platform::Keys::A);
    }

  private:
    // Holding: the player goes to where it should stand and stops there (A brakes), hops in
    // place over a hazard that would reach it, and shoots an airborne enemy that a shot
    // would hit.
    void hold(bool grounded, float standAt) {
        namespace Keys = platform::Keys;
        holding = true;
        const float vx = l.playerBody().velocity().x;
        // Towards where to stand, slowing down as it comes near.
        const float wanted = std::clamp(3.0f * (standAt - l.playerX()), -1.5f, 1.5f);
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
        if (grounded && sinceShot > 6) {
            if (const int key = watch.killingShot()) {
                l.app.tapKey(key);
                sinceShot = 0;
            }
        }
    }

    LevelTwo& l;
    const Course course;
    EnemyWatch watch;
    std::size_t next = 0;
    int sinceJump = 100;
    int sinceShot = 100;
    bool hopDue = false;
    bool holding = false;
    // From when a hazard comes where a running hop is not safe until it has gone.
    bool hazardWait = false;
    // A hop taken while holding comes down where it went up.
    bool hopInPlace = false;
};

}  // namespace level2
