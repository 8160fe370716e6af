#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "entities/AirEnemy.h"
#include "entities/LevelTwoEnemyBase.h"
#include "entities/TimedHazard.h"
#include "level2_support.h"
#include "platform/GrowList.h"
#include "platform/Input.h"
#include "world/LevelObjects.h"
#include "world/LevelTwoObjects.h"

namespace level2 {

// What a scripted player of level 2 looks out for besides the road: the walkers, which it
// passes on the road when a look ahead finds the way clear, and the airborne enemies over
// the pits, which it lets go by before it jumps. A player that runs or stands on the road
// is below every airborne enemy's reach; a jumping one or one on a block is not.
class EnemyWatch {
  public:
    static constexpr float DT = 1.0f / 60.0f;
    static constexpr float STAND_Y = 0.627f;  // the body of a player on the road
    // Where the look ahead begins: far enough before a walker to stop out of its reach
    // (braking from the walking speed takes about 0.3).
    static constexpr float WALKER_LOOK = 2.3f;
    // Past this much to a walker's right the player is out of its reach.
    static constexpr float WALKER_CLEAR = 0.35f;
    // Before a pit with an airborne enemy the player stops about 0.9 before its edge, where
    // both kinds have woken.
    static constexpr float PIT_LOOK = 1.2f;
    static constexpr float HAZARD_CLEAR = 0.6f;

    explicit EnemyWatch(LevelTwo& level) : l(level) {
        const auto& walkers = l.screen->getLevelTwoObjects()->getWalkers();
        for (const auto& w : walkers) {
            spots.push_back({w.get(), w->getBody()->position().x, false});
        }
        std::sort(spots.begin(), spots.end(),
                  [](const Spot& a, const Spot& b) { return a.x < b.x; });
        for (const entities::MapRectangle& r :
             world::layerRectangles(*l.screen, world::LevelTwoObjects::GROUND_LAYER)) {
            if (play::top(r) >= 0.6f) {
                walls.push_back(r);
            } else {
                road.push_back(r);
            }
        }
        std::sort(road.begin(), road.end(), [](auto& a, auto& b) { return a.x < b.x; });
        for (std::size_t i = 0; i + 1 < road.size(); ++i) {
            pits.push_back({play::right(road[i]), play::left(road[i + 1])});
        }
    }

    // Whether a player on the road at x should stand (or stop) rather than run on: a walker
    // ahead would meet it, or an airborne enemy over the next pit is still about.
    // It also sets where to stand (standAt).
    bool hold() {
        const float x = l.playerX();
        for (Spot& s : spots) {
            if (s.committed || x > s.x + WALKER_CLEAR || x < s.x - WALKER_LOOK) {
                continue;
            }
            if (!crossingIsClear(s)) {
                // Out of reach of both kinds (B's circle comes to 0.96 left of its spot).
                standAt = std::min(x, s.x - 1.3f);
                return true;
            }
            s.committed = true;
        }
        // Committed to a walker's crossing, the player does not stop inside its reach.
        for (const Spot& s : spots) {
            if (s.committed && x > s.x - WALKER_LOOK && x <= s.x + WALKER_CLEAR) {
                return false;
            }
        }
        for (const Pit& p : pits) {
            if (x < p.left && x >= p.left - PIT_LOOK && airborneAbout(x, p)) {
                // Where both kinds have woken, and left of where a flyer's dive comes
                // lowest (about 0.5 left of its spot, low enough to reach a standing player).
                standAt = p.left - 0.85f;
                return true;
            }
        }
        return false;
    }

    // Seconds until the nearest harmful hazard ahead meets the player's box, at the speeds
    // both have now; a large number when none comes (or, with wallsShelter, when a wall
    // turns it off first).
    float hazardMeets(bool wallsShelter = true) const {
        const float x = l.playerX();
        const float closing =
            std::max(0.1f, entities::TimedHazard::SPEED + l.playerBody().velocity().x);
        float best = 1000.0f;
        for (const auto& h : *l.screen->getHazards()) {
            if (h->getBody() == nullptr || h->getBody()->fixture(0).category() != 512) {
                continue;
            }
            const float hx = h->getBody()->position().x;
            if (hx - x > -0.1f && !(wallsShelter && wallBetween(x, hx))) {
                best = std::min(best, std::max(0.0f, hx - x - 0.18f) / closing);
            }
        }
        return best;
    }

    // How far ahead the nearest harmful hazard is that nothing stops before the player
    // (a large number when there is none).
    float hazardAhead() const {
        const float x = l.playerX();
        float best = 1000.0f;
        for (const auto& h : *l.screen->getHazards()) {
            if (h->getBody() == nullptr || h->getBody()->fixture(0).category() != 512) {
                continue;
            }
            const float hx = h->getBody()->position().x;
            if (hx - x > -0.2f && !wallBetween(x, hx)) {
                best = std::min(best, hx - x);
            }
        }
        return best;
    }

    // Whether a hazard would meet a player who runs on to take off at jumpX, around or
    // soon after the take-off, where no hop over it fits in.
    bool hazardAtJump(float jumpX) const {
        const float x = l.playerX();
        const float vx = l.playerBody().velocity().x;
        const float toJump = std::max(0.0f, jumpX - x) / std::max(0.5f, vx);
        // Until the player, down again, could hop it or stop for it.
        auto around = [toJump](float t) { return t > toJump - 0.3f && t < toJump + 1.4f; };
        // The one the screen sends next, 2.56 ahead of wherever the player is then.
        const float spawn = world::LevelTwoScreen::HAZARD_SECONDS - l.screen->getLevelTimer();
        const float next = spawn + (entities::TimedHazard::AHEAD - 0.18f) /
                                       (entities::TimedHazard::SPEED + std::max(0.0f, vx));
        // A kerb hopped over shelters no more.
        return around(hazardMeets(false)) || around(next);
    }

    // A hop now takes the player over the hazard coming at it: unless an airborne enemy is
    // where the hop would take it. As the game plays it, a hop from a standstill clears a
    // hazard that would meet the player 0.144 to 0.178 s later; one taken while moving
    // right at 0.6 or more, 0.13 to 0.32 s later.
    bool hopNow() const {
        // On a block that stands high enough the hazard passes under the player's feet.
        if (l.playerBody().position().y > 0.975f) {
            return false;
        }
        const float t = hazardMeets();
        const float latest = l.playerBody().velocity().x >= 0.6f ? 0.28f : 0.172f;
        return t >= 0.148f && t <= latest && jumpIsClear(l.playerX());
    }

    // Whether a running hop from x (about 1.4 long) would come down past where the player
    // must stop for an airborne enemy over the next pit.
    bool hopPastAirborne(float x) const {
        return std::any_of(pits.begin(), pits.end(), [this, x](const Pit& p) {
            return x < p.left && x + 1.5f > p.left - 0.9f && airborneAbout(x, p);
        });
    }

    // Whether x is in the reach of a walker whose crossing has begun: the player runs on.
    bool crossing(float x) const {
        return std::any_of(spots.begin(), spots.end(), [x](const Spot& s) {
            return s.committed && x > s.x - 1.2f && x <= s.x + WALKER_CLEAR;
        });
    }

    // Whether a walker's reach lies on the road ahead of x, close enough that a hop over a
    // hazard there would come down in it.
    bool nearWalker(float x) const {
        return std::any_of(spots.begin(), spots.end(),
                           [x](const Spot& s) { return x > s.x - 2.5f && x < s.x + WALKER_CLEAR; });
    }

    // Where hold() wants the player to stand.
    float standAt = 0.0f;

    // The shot (F, straight, or E, diagonal) that fired now from a player standing still
    // and facing right would hit an airborne enemy, as the enemy and the shot move on; 0
    // when neither would.
    int killingShot() const {
        if (!l.player().isFacingRight() || std::fabs(l.playerBody().velocity().x) > 0.05f) {
            return 0;
        }
        for (const int key : {platform::Keys::E, platform::Keys::F}) {
            for (const auto& e : l.screen->getLevelTwoObjects()->getFlyers()) {
                if (e->getBody() != nullptr && e->isAlive() && e->getBody()->isSimulated() &&
                    shotMeets(*e, key == platform::Keys::E)) {
                    return key;
                }
            }
        }
        return 0;
    }

  private:
    // An airborne enemy as the look ahead moves it, by the rules of its kind.
    struct AirModel {
        bool flyer;
        float x, y, vx, vy;
        bool asleep, diving, climbing, dropping, zigzag, rising, sinking;
        float wakeX;

        explicit AirModel(const entities::AirEnemy& e) {
            const platform::PhysicsBody& body = *e.getBody();
            x = body.position().x;
            y = body.position().y;
            vx = body.velocity().x;
            vy = body.velocity().y;
            if (const auto* f = dynamic_cast<const entities::FlyingEnemy*>(&e)) {
                flyer = true;
                asleep = f->isAsleep();
                diving = f->isDiving();
                climbing = f->isClimbing();
                dropping = zigzag = rising = sinking = false;
                wakeX = 0.0f;
            } else {
                const auto& s = dynamic_cast<const entities::SwoopingEnemy&>(e);
                flyer = false;
                asleep = s.isAsleep();
                dropping = s.isDropping();
                zigzag = s.isZigzag();
                rising = s.isRising();
                sinking = s.isSinking();
                wakeX = s.getWakePoint().x;
                diving = climbing = false;
            }
        }
        void step() {
            x += vx * DT;
            y += vy * DT;
        }
        // The update of its kind, with the player held at px.
        void update(float px) {
            using entities::FlyingEnemy;
            using entities::SwoopingEnemy;
            if (flyer) {
                if (x - px <= FlyingEnemy::WAKE_DISTANCE && asleep) {
                    asleep = false;
                    diving = true;
                }
                if (asleep) {
                    return;
                }
                if (diving) {
                    vx = FlyingEnemy::SPEED_X;
                    vy = -FlyingEnemy::SPEED_Y;
                } else if (climbing) {
                    vx = FlyingEnemy::SPEED_X;
                    vy = FlyingEnemy::SPEED_Y;
                }
                if (y <= FlyingEnemy::LOWEST) {
                    diving = false;
                    climbing = true;
                }
                return;
            }
            if (x - px <= SwoopingEnemy::WAKE_DISTANCE && asleep) {
                asleep = false;
                dropping = true;
                wakeX = px;
            }
            if (asleep) {
                return;
            }
            if (dropping) {
                vx = 0.0f;
                vy = SwoopingEnemy::DROP_SPEED;
            }
            if (y <= SwoopingEnemy::CRUISE && dropping) {
                vx = vy = 0.0f;
                dropping = false;
                zigzag = rising = true;
            }
            if (zigzag) {
                if (y >= SwoopingEnemy::ZIG_TOP && rising) {
                    rising = false;
                    sinking = true;
                }
                if (y <= SwoopingEnemy::ZIG_BOTTOM && sinking) {
                    rising = true;
                    sinking = false;
                }
            }
            if (rising) {
                vx = SwoopingEnemy::SPEED_X;
                vy = SwoopingEnemy::SPEED_Y;
            } else if (sinking) {
                vx = SwoopingEnemy::SPEED_X;
                vy = -SwoopingEnemy::SPEED_Y;
            }
        }
        // Whether a shot's circle at (sx, sy) overlaps its hit shape, by some margin.
        bool hitBy(float sx, float sy) const {
            const float halfW = flyer ? 0.14f : 0.0f;
            const float halfH = flyer ? 0.24f : 0.0f;
            const float qx = std::clamp(sx, x - halfW, x + halfW);
            const float qy = std::clamp(sy, y - halfH, y + halfH);
            const float reach = (flyer ? 0.01f : 0.04f) + 0.03f;
            return std::hypot(sx - qx, sy - qy) < reach - 0.01f;
        }
    };

    // Whether a shot fired now (diagonal or straight) meets the enemy before its range ends.
    bool shotMeets(const entities::AirEnemy& enemy, bool diagonal) const {
        AirModel e(enemy);
        const float px = l.playerX();
        float sx = px + 0.14f;
        float sy = l.playerBody().position().y + 0.16f;
        const float end = sx + 3.0f;
        const float speed = 3.0f + DT;
        // This frame's step, then the shot flies from the next one on.
        e.step();
        e.update(px);
        for (int frame = 0; frame < 70 && sx <= end; ++frame) {
            e.step();
            sx += speed * DT;
            sy += diagonal ? speed * DT : 0.0f;
            if (e.hitBy(sx, sy)) {
                return true;
            }
            e.update(px);
        }
        return false;
    }

    struct Spot {
        const entities::LevelTwoEnemyBase* walker;
        float x;
        bool committed;
    };
    struct Pit {
        float left;
        float right;
    };

    // A walker as the look ahead moves it, frame by frame as the game does.
    struct WalkerModel {
        bool isA;
        float x, y, vy;
        platform::Vec2 anchor;
        bool dormant, up, down, simulated;
        double angle;

        void step() {
            if (isA && simulated) {
                y += vy * DT;
            }
        }
        void update(float playerX) {
            simulated = x - playerX < entities::LevelTwoEnemyBase::WAKE_DISTANCE;
            if (simulated) {
                dormant = false;
            }
            if (isA) {
                if (y >= anchor.y + entities::LevelTwoEnemyA::TOP && up) {
                    up = false;
                    down = true;
                }
                if (y <= anchor.y - entities::LevelTwoEnemyA::BOTTOM && down) {
                    up = true;
                    down = false;
                }
                if (!dormant) {
                    vy = down ? -entities::LevelTwoEnemyA::SPEED
                              : (up ? entities::LevelTwoEnemyA::SPEED : vy);
                }
            } else if (!dormant) {
                angle += static_cast<float>(DT * 2.0f);
                x = anchor.x - 0.5f + static_cast<float>(0.4 * std::cos(angle));
                y = anchor.y + 0.4f + static_cast<float>(0.4 * std::sin(angle));
            }
        }
        // Whether it would touch a player's box at (px, py), with a margin.
        bool touches(float px, float py, float margin) const {
            if (!simulated) {
                return false;
            }
            if (isA) {
                return std::fabs(px - x) < 0.08f + 0.128f + 0.02f + margin &&
                       std::fabs(py - y) < 0.1f + 0.256f + 0.02f + margin;
            }
            const float qx = std::clamp(x, px - 0.08f, px + 0.08f);
            const float qy = std::clamp(y, py - 0.1f, py + 0.1f);
            return std::hypot(qx - x, qy - y) < 0.06f + 0.01f + margin;
        }
    };

    static WalkerModel modelOf(const entities::LevelTwoEnemyBase& w) {
        WalkerModel m{};
        const platform::PhysicsBody& body = *w.getBody();
        m.x = body.position().x;
        m.y = body.position().y;
        m.vy = body.velocity().y;
        m.simulated = body.isSimulated();
        m.dormant = w.isDormant();
        if (const auto* a = dynamic_cast<const entities::LevelTwoEnemyA*>(&w)) {
            m.isA = true;
            m.anchor = a->getAnchor();
            m.up = a->isMovingUp();
            m.down = a->isMovingDown();
        } else {
            const auto& b = dynamic_cast<const entities::LevelTwoEnemyB&>(w);
            m.isA = false;
            m.anchor = b.getAnchor();
            m.angle = b.getAngle();
        }
        return m;
    }

    // Runs the player on along the road with D held, the walkers near it and the hazards
    // as the game moves them, until it is past the walker's reach; false when anything would
    // touch it on the way.
    bool crossingIsClear(const Spot& spot) const {
        float x = l.playerX();
        float v = l.playerBody().velocity().x;
        std::vector<WalkerModel> walkers;
        for (const Spot& s : spots) {
            if (std::fabs(s.x - spot.x) < 3.0f) {
                walkers.push_back(modelOf(*s.walker));
            }
        }
        std::vector<float> hazards;  // the harmful ones' x
        for (const auto& h : *l.screen->getHazards()) {
            if (h->getBody() != nullptr && h->getBody()->fixture(0).category() == 512) {
                hazards.push_back(h->getBody()->position().x);
            }
        }
        float timer = l.screen->getLevelTimer();
        const float margin = 0.04f;
        for (int frame = 0; frame < 240; ++frame) {
            // The step: friction on the road, then the move.
            v = std::max(0.0f, v - 0.2f * 10.0f * DT);
            x += v * DT;
            for (WalkerModel& w : walkers) {
                w.step();
                if (x <= spot.x + WALKER_CLEAR + margin && w.touches(x, STAND_Y, margin)) {
                    return false;
                }
            }
            for (float& h : hazards) {
                h -= entities::TimedHazard::SPEED * DT;
                if (meetsWall(h)) {
                    h = -1000.0f;  // turned off
                }
                // A hop over it there would come down in the walker's reach.
                if (x > spot.x - 2.7f && std::fabs(h - x) < 0.18f + margin) {
                    return false;
                }
            }
            // The keys, the hazard timer, the updates.
            if (v <= 2.0f) {
                v += 0.08f;
            }
            timer += DT;
            if (timer >= 5.0f) {
                hazards.push_back(x + entities::TimedHazard::AHEAD);
                timer = 0.0f;
            }
            for (WalkerModel& w : walkers) {
                w.update(x);
            }
            // Hazards are looked for a little further: a stop for one just past the walker
            // would come too soon to brake before its reach ends.
            if (x > spot.x + WALKER_CLEAR + HAZARD_CLEAR) {
                return true;
            }
        }
        return false;
    }

    // Whether a wall stands between the player at x and a hazard at hx: the wall turns the
    // hazard off first.
    bool wallBetween(float x, float hx) const {
        return std::any_of(walls.begin(), walls.end(), [x, hx](const entities::MapRectangle& w) {
            return play::left(w) > x + 0.08f && play::right(w) < hx + 0.08f;
        });
    }

    // Whether a hazard's box at x touches a wall, which turns it off.
    bool meetsWall(float hazardX) const {
        return std::any_of(walls.begin(), walls.end(), [hazardX](const entities::MapRectangle& w) {
            return play::left(w) < hazardX + 0.08f && hazardX - 0.08f < play::right(w);
        });
    }

    // Whether an airborne enemy over the pit, or coming from it, can still meet a player
    // who jumps over it now: one alive, in the simulation and not yet behind the player.
    bool airborneAbout(float x, const Pit& p) const {
        for (const auto& e : l.screen->getLevelTwoObjects()->getFlyers()) {
            const platform::PhysicsBody* body = e->getBody();
            if (body == nullptr || !e->isAlive() || !body->isSimulated()) {
                continue;
            }
            const float ex = body->position().x;
            if (ex > x - 0.35f && ex < p.right + 0.5f) {
                return true;
            }
        }
        return false;
    }

    // Whether a jump straight up from x keeps clear of every airborne enemy as the enemies
    // move on (their velocities held).
    bool jumpIsClear(float x) const {
        for (const auto& e : l.screen->getLevelTwoObjects()->getFlyers()) {
            const platform::PhysicsBody* body = e->getBody();
            if (body == nullptr || !e->isAlive() || !body->isSimulated()) {
                continue;
            }
            const bool flyer = dynamic_cast<const entities::FlyingEnemy*>(e.get()) != nullptr;
            const float halfW = flyer ? 0.14f : 0.04f;
            const float halfH = flyer ? 0.24f : 0.04f;
            for (float t = 0.0f; t < 0.75f; t += DT) {
                const float ex = body->position().x + body->velocity().x * t;
                const float ey = body->position().y + body->velocity().y * t;
                const float py = STAND_Y + 3.5f * t - 5.0f * t * t;
                if (std::fabs(ex - x) < halfW + 0.08f + 0.1f &&
                    std::fabs(ey - py) < halfH + 0.1f + 0.1f) {
                    return false;
                }
            }
        }
        return true;
    }

    LevelTwo& l;
    std::vector<Spot> spots;
    std::vector<entities::MapRectangle> road;
    std::vector<entities::MapRectangle> walls;
    std::vector<Pit> pits;
};

}  // namespace level2
