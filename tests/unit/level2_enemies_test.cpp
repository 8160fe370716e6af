// The enemies of level 2 on the real map and assets, frame by frame at 1/60 s: the flying
// and swooping enemies of map layer 10 and the walkers of layer 11.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "entities/AirEnemy.h"
#include "entities/KillReaction.h"
#include "entities/LevelTwoEnemyBase.h"
#include "entities/Projectile.h"
#include "entities/TimedHazard.h"
#include "level2_spots.h"
#include "level2_support.h"
#include "platform/Audio.h"
#include "platform/Input.h"
#include "platform/PackedAtlas.h"
#include "world/LevelTwoObjects.h"

namespace {

using entities::AirEnemy;
using entities::AirEnemyState;
using entities::FlyingEnemy;
using entities::GameState;
using entities::LevelTwoEnemyA;
using entities::LevelTwoEnemyB;
using entities::LevelTwoEnemyBase;
using entities::MapRectangle;
using entities::SwoopingEnemy;
using level2::LevelTwo;
using platform::PhysicsBody;
using platform::PictureRegion;
using platform::Vec2;
using world::LevelTwoObjects;
namespace Keys = platform::Keys;

constexpr float FRAME = 1.0f / 60.0f;
// Clear of the ground, the hazards and the level's fall limit: a player held here meets only
// what a test puts next to it.
constexpr float AIR_Y = 1.6f;

// The rectangle of an airborne spot centred at (x, y), and of a walker spot on the road at x.
MapRectangle airSpot(float x, float y) {
    return {x * 500.0f - 64.0f, y * 500.0f - 64.0f, 128.0f, 128.0f};
}
MapRectangle walkerSpot(float x) {
    return {x * 500.0f - 64.0f, 256.0f, 128.0f, 256.0f};
}

// Whether the sprite shows the region (its texture coordinates).
bool shows(const platform::SpriteBase& sprite, const PictureRegion& region) {
    const auto& v = sprite.vertices();
    return sprite.getTexture() == region.texture() && v[3] == region.u() && v[13] == region.u2() &&
           v[9] == region.v() && v[4] == region.v2();
}

// The player's x at which `enemyX` - x is exactly `distance` (as the game subtracts); there
// is one when `enemyX` is small enough.
float playerXFor(float enemyX, float distance) {
    float x = enemyX - distance;
    for (int i = 0; i < 16; ++i) {
        x = std::nextafter(x, -1000.0f);
    }
    for (int i = 0; i < 32 && enemyX - x != distance; ++i) {
        x = std::nextafter(x, 1000.0f);
    }
    EXPECT_EQ(enemyX - x, distance) << "no player x makes the distance exact";
    return x;
}

// Level 2 with the enemies its builder made taken away, so each test places its own. The
// player stays where a test holds it.
class EnemyScene {
  public:
    explicit EnemyScene(unsigned seed = 7) : l(false, seed) { level2::removeEnemies(objects()); }

    LevelTwoObjects& objects() { return *l.screen->getLevelTwoObjects(); }

    template <class E>
    E& addFlyer(const MapRectangle& r) {
        auto enemy = std::make_unique<E>(*l.screen, r);
        E& e = *enemy;
        objects().getFlyers().add(std::move(enemy));
        return e;
    }
    template <class E>
    E& addWalker(const MapRectangle& r) {
        auto enemy = std::make_unique<E>(*l.screen, r);
        E& e = *enemy;
        objects().getWalkers().add(std::move(enemy));
        return e;
    }

    // Holds the player's body at (x, y), at rest and out of gravity's reach.
    void holdPlayer(float x, float y = AIR_Y) {
        PhysicsBody& body = l.playerBody();
        body.placeBody(x, y, 0.0f);
        body.setVelocity(0.0f, 0.0f);
        body.setGravityFactor(0.0f);
        body.pushBody(Vec2(0.0f, 0.0f), body.centreOfMass(), true);
    }

    // The player turns to the right (one push), then is held at (x, y).
    void facingRightAt(float x, float y) {
        // The push comes after one frame's step; the next frame's update turns the picture.
        l.app.pressKey(Keys::D);
        l.frames(2);
        l.app.releaseKey(Keys::D);
        holdPlayer(x, y);
        l.frame();
        ASSERT_TRUE(l.player().isFacingRight());
    }

    LevelTwo l;
};

// --- Each kind: waking, moving, turning, switching off, pictures ------------------------

enum class Kind { Flyer, Swooper, WalkerA, WalkerB };

std::string kindName(Kind kind) {
    switch (kind) {
        case Kind::Flyer:
            return "Flyer";
        case Kind::Swooper:
            return "Swooper";
        case Kind::WalkerA:
            return "WalkerA";
        case Kind::WalkerB:
            return "WalkerB";
    }
    return "?";
}

struct KindCase {
    const char* name;
    Kind kind;
    float wake;            // how far right of the player it wakes
    bool wakesAtDistance;  // also at exactly that distance ("or less"), or only nearer
};

void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

// The enemy under test as the generic part sees it.
struct Placed {
    platform::SpriteBase* sprite = nullptr;
    std::function<PhysicsBody&()> body;
    std::function<bool()> awake;
};

Placed place(EnemyScene& s, Kind kind, float x) {
    switch (kind) {
        case Kind::Flyer: {
            auto& e = s.addFlyer<FlyingEnemy>(airSpot(x, 1.55f));
            return {&e, [&e]() -> PhysicsBody& { return *e.getBody(); },
                    [&e] { return !e.isAsleep(); }};
        }
        case Kind::Swooper: {
            auto& e = s.addFlyer<SwoopingEnemy>(airSpot(x, 1.55f));
            return {&e, [&e]() -> PhysicsBody& { return *e.getBody(); },
                    [&e] { return !e.isAsleep(); }};
        }
        case Kind::WalkerA: {
            auto& e = s.addWalker<LevelTwoEnemyA>(walkerSpot(x));
            return {&e, [&e]() -> PhysicsBody& { return *e.getBody(); },
                    [&e] { return !e.isDormant() && e.getBody()->isSimulated(); }};
        }
        case Kind::WalkerB: {
            auto& e = s.addWalker<LevelTwoEnemyB>(walkerSpot(x));
            return {&e, [&e]() -> PhysicsBody& { return *e.getBody(); },
                    [&e] { return !e.isDormant() && e.getBody()->isSimulated(); }};
        }
    }
    return {};
}

// Frames until `done` holds; fails after `limit`.
template <class Done>
void runUntil(EnemyScene& s, Done done, int limit, const char* what) {
    ASSERT_TRUE(s.l.runUntil(done, limit)) << what;
}

void courseOfFlyer(EnemyScene& s, FlyingEnemy& e) {
    const PictureRegion& picture = s.l.screen->getEnemyAtlas()->regionByName(FlyingEnemy::REGION);
    EXPECT_EQ(e.getPicture().regionWidth(), picture.regionWidth());
    EXPECT_EQ(e.getPicture().regionHeight(), picture.regionHeight());
    EXPECT_FLOAT_EQ(e.getWidth(), 0.392f);
    EXPECT_FLOAT_EQ(e.getHeight(), 0.512f);
    PhysicsBody& body = *e.getBody();
    // Diving to a height of 1.0 (or just below it), then climbing.
    float before = body.position().y;
    runUntil(
        s, [&] { return e.isClimbing() || ((before = body.position().y), false); }, 120,
        "it never climbs");
    EXPECT_LE(body.position().y, FlyingEnemy::LOWEST);
    EXPECT_GT(before, FlyingEnemy::LOWEST);
    EXPECT_FALSE(e.isDiving());
    s.l.frame();
    EXPECT_FLOAT_EQ(body.velocity().x, -0.7f);
    EXPECT_FLOAT_EQ(body.velocity().y, 0.8f);
    EXPECT_TRUE(shows(e, e.getPicture()));
    EXPECT_EQ(e.getStoredState(), AirEnemyState::IDLE);
    // Switched off at 2.048, where it stays, still drawn.
    runUntil(
        s, [&] { return !body.isSimulated(); }, 120, "it never switches off");
    EXPECT_GE(body.position().y, FlyingEnemy::HIGHEST);
    EXPECT_FALSE(e.isClimbing());
    const Vec2 off = body.position();
    s.l.frames(30);
    EXPECT_EQ(body.position().x, off.x);
    EXPECT_EQ(body.position().y, off.y);
    EXPECT_FLOAT_EQ(e.getColor().a, 1.0f);
    EXPECT_FLOAT_EQ(e.getX(), off.x - 0.196f);
}

void courseOfSwooper(EnemyScene& s, SwoopingEnemy& e) {
    PhysicsBody& body = *e.getBody();
    const PictureRegion& strip = s.l.screen->getEnemyAtlas()->regionByName(SwoopingEnemy::REGION);
    EXPECT_EQ(e.getStandingPicture().regionX(), strip.regionX());
    EXPECT_EQ(e.getStandingPicture().regionWidth(), 160);
    EXPECT_EQ(e.getStandingPicture().regionHeight(), 120);
    ASSERT_EQ(e.getFlapAnimation().frameCount(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(e.getFlapAnimation().frames()[i].regionX(), strip.regionX() + 160 * (i + 1));
    }
    EXPECT_FLOAT_EQ(e.getWidth(), 0.256f);
    EXPECT_TRUE(shows(e, e.getStandingPicture()));
    // Dropping to its cruising height 1.2, then zigzagging, rising first and flapping.
    runUntil(
        s, [&] { return e.isZigzag(); }, 120, "it never zigzags");
    EXPECT_LE(body.position().y, SwoopingEnemy::CRUISE);
    EXPECT_TRUE(e.isRising());
    EXPECT_EQ(e.getStoredState(), AirEnemyState::ATTACK);
    EXPECT_FLOAT_EQ(body.velocity().x, -0.5f);
    EXPECT_FLOAT_EQ(body.velocity().y, 0.8f);
    float time = 0.0f;
    int tops = 0;
    int bottoms = 0;
    float before = body.position().y;
    for (int i = 0; i < 150; ++i) {
        const bool wasRising = e.isRising();
        s.l.frame();
        // The flapping starts from its first frame once the state has changed.
        EXPECT_TRUE(shows(e, e.getFlapAnimation().frameAt(time, true))) << i;
        time += FRAME;
        const float y = body.position().y;
        if (wasRising && e.isSinking()) {
            ++tops;
            EXPECT_GE(y, SwoopingEnemy::ZIG_TOP);
            EXPECT_LT(before, SwoopingEnemy::ZIG_TOP);
        }
        if (!wasRising && e.isRising()) {
            ++bottoms;
            EXPECT_LE(y, SwoopingEnemy::ZIG_BOTTOM);
            EXPECT_GT(before, SwoopingEnemy::ZIG_BOTTOM);
        }
        EXPECT_FLOAT_EQ(body.velocity().x, -0.5f);
        EXPECT_FLOAT_EQ(std::fabs(body.velocity().y), 0.8f);
        before = y;
    }
    EXPECT_GE(tops, 2);
    EXPECT_GE(bottoms, 1);
    // Switched off 10.24 left of where the player stood when it woke, not of its own start.
    const float end = e.getWakePoint().x - SwoopingEnemy::RANGE;
    body.placeBody(end + 0.02f, body.position().y, 0.0f);
    runUntil(
        s, [&] { return !body.isSimulated(); }, 10, "it never switches off");
    EXPECT_LE(body.position().x, end);
    EXPECT_FALSE(e.isZigzag());
    EXPECT_TRUE(e.isRising() || e.isSinking());
    s.l.frame();
    EXPECT_EQ(e.getStoredState(), AirEnemyState::IDLE);
    EXPECT_TRUE(shows(e, e.getStandingPicture()));
}

PictureRegion corner(EnemyScene& s, const char* name, int w, int h) {
    return PictureRegion(s.l.screen->getEnemyAtlas()->regionByName(name), 0, 0, w, h);
}

void courseOfWalkerA(EnemyScene& s, LevelTwoEnemyA& e) {
    PhysicsBody& body = *e.getBody();
    const Vec2 anchor = e.getAnchor();
    const PictureRegion rising = corner(s, LevelTwoEnemyA::RISING_REGION, 128, 256);
    const PictureRegion sinking = corner(s, LevelTwoEnemyA::SINKING_REGION, 128, 256);
    EXPECT_FLOAT_EQ(e.getWidth(), 0.256f);
    EXPECT_FLOAT_EQ(e.getHeight(), 0.512f);
    EXPECT_TRUE(shows(e, rising));
    // Up to 0.46 above its home point, then down to 0.06 below it, and up again.
    runUntil(
        s, [&] { return e.isMovingDown(); }, 120, "it never turns at the top");
    EXPECT_GE(body.position().y, anchor.y + LevelTwoEnemyA::TOP);
    EXPECT_LT(body.position().y, anchor.y + LevelTwoEnemyA::TOP + 0.4f / 60.0f);
    EXPECT_TRUE(shows(e, sinking));
    s.l.frame();
    EXPECT_FLOAT_EQ(body.velocity().y, -0.4f);
    runUntil(
        s, [&] { return e.isMovingUp(); }, 120, "it never turns at the bottom");
    EXPECT_LE(body.position().y, anchor.y - LevelTwoEnemyA::BOTTOM);
    EXPECT_TRUE(shows(e, rising));

    // The turns include their limits: tried on a frozen walker (the player far to its left),
    // which keeps its place and its direction.
    const float playerX = s.l.playerX();
    s.holdPlayer(body.position().x - 3.0f);
    s.l.frame();
    const float top = anchor.y + LevelTwoEnemyA::TOP;
    body.placeBody(anchor.x, std::nextafter(top, 0.0f), 0.0f);
    s.l.frame();
    EXPECT_FALSE(body.isSimulated());
    EXPECT_TRUE(e.isMovingUp());
    body.placeBody(anchor.x, top, 0.0f);
    s.l.frame();
    EXPECT_TRUE(e.isMovingDown());
    EXPECT_EQ(body.position().y, top);
    body.placeBody(anchor.x, anchor.y - LevelTwoEnemyA::BOTTOM, 0.0f);
    s.l.frame();
    EXPECT_TRUE(e.isMovingUp());
    s.l.frames(20);
    EXPECT_EQ(body.position().y, anchor.y - LevelTwoEnemyA::BOTTOM);
    // Back within reach it goes on upwards.
    s.holdPlayer(playerX);
    s.l.frames(2);
    EXPECT_TRUE(body.isSimulated());
    EXPECT_GT(body.position().y, anchor.y - LevelTwoEnemyA::BOTTOM);
}

void courseOfWalkerB(EnemyScene& s, LevelTwoEnemyB& e) {
    PhysicsBody& body = *e.getBody();
    const Vec2 anchor = e.getAnchor();
    const PictureRegion picture = corner(s, LevelTwoEnemyB::REGION, 64, 41);
    EXPECT_FLOAT_EQ(e.getWidth(), 0.128f);
    EXPECT_FLOAT_EQ(e.getHeight(), 0.082f);
    // On its circle: centre 0.5 left of and 0.4 above its home point, radius 0.4, turning at
    // 2 radians a second; the angle (double) grows by each frame's turn (float).
    auto onCircle = [&](double angle) {
        EXPECT_FLOAT_EQ(body.position().x,
                        anchor.x - 0.5f + static_cast<float>(0.4 * std::cos(angle)));
        EXPECT_FLOAT_EQ(body.position().y,
                        anchor.y + 0.4f + static_cast<float>(0.4 * std::sin(angle)));
    };
    double angle = FRAME * 2.0f;
    EXPECT_EQ(e.getAngle(), angle);
    onCircle(angle);
    for (int i = 0; i < 200; ++i) {
        s.l.frame();
        angle += static_cast<float>(FRAME * 2.0f);
        ASSERT_EQ(e.getAngle(), angle);
        onCircle(angle);
        EXPECT_TRUE(shows(e, picture));
        EXPECT_FLOAT_EQ(e.getX(), body.position().x - 0.064f);
    }
    // Frozen out of the simulation far ahead of the player, it still turns.
    s.holdPlayer(body.position().x - 3.0f);
    s.l.frames(10);
    EXPECT_FALSE(body.isSimulated());
    EXPECT_GT(e.getAngle(), angle);
}

class EnemyKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(EnemyKinds, WakeMoveTurnAndSwitchOffWhereTheyShouldShowingTheirPictures) {
    const KindCase& c = GetParam();
    EnemyScene s;
    // Near the level's start, where every distance the test needs is exact in float.
    const float x = 3.5f;
    Placed e = place(s, c.kind, x);
    const Vec2 home = e.body().position();
    EXPECT_FLOAT_EQ(home.x, x);
    EXPECT_FLOAT_EQ(e.sprite->getX(), home.x - e.sprite->getWidth() / 2.0f);
    EXPECT_FLOAT_EQ(e.sprite->getY(), home.y - e.sprite->getHeight() / 2.0f);

    // Just too far (the nearest distance above that the floats give): asleep, in place.
    s.holdPlayer(playerXFor(home.x, std::nextafter(std::nextafter(c.wake, 10.0f), 10.0f)));
    s.l.frames(3);
    EXPECT_FALSE(e.awake());
    EXPECT_EQ(e.body().position().x, home.x);
    EXPECT_EQ(e.body().position().y, home.y);
    // At the distance itself, and nearer.
    s.holdPlayer(playerXFor(home.x, c.wake));
    s.l.frame();
    EXPECT_EQ(e.awake(), c.wakesAtDistance);
    if (!c.wakesAtDistance) {
        s.holdPlayer(playerXFor(home.x, std::nextafter(c.wake, 0.0f)));
        s.l.frame();
        ASSERT_TRUE(e.awake());
    }

    switch (c.kind) {
        case Kind::Flyer:
            EXPECT_FLOAT_EQ(e.body().velocity().x, -0.7f);
            EXPECT_FLOAT_EQ(e.body().velocity().y, -0.8f);
            courseOfFlyer(s, static_cast<FlyingEnemy&>(*e.sprite));
            break;
        case Kind::Swooper:
            EXPECT_FLOAT_EQ(e.body().velocity().x, 0.0f);
            EXPECT_FLOAT_EQ(e.body().velocity().y, -0.6f);
            EXPECT_EQ(static_cast<SwoopingEnemy*>(e.sprite)->getWakePoint().x, s.l.playerX());
            courseOfSwooper(s, static_cast<SwoopingEnemy&>(*e.sprite));
            break;
        case Kind::WalkerA:
            EXPECT_FLOAT_EQ(e.body().velocity().x, 0.0f);
            EXPECT_FLOAT_EQ(e.body().velocity().y, 0.4f);
            courseOfWalkerA(s, static_cast<LevelTwoEnemyA&>(*e.sprite));
            break;
        case Kind::WalkerB:
            courseOfWalkerB(s, static_cast<LevelTwoEnemyB&>(*e.sprite));
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EnemyKinds,
                         ::testing::Values(KindCase{"Flyer", Kind::Flyer, 1.28f, true},
                                           KindCase{"Swooper", Kind::Swooper, 2.56f, true},
                                           KindCase{"WalkerA", Kind::WalkerA, 2.048f, false},
                                           KindCase{"WalkerB", Kind::WalkerB, 2.048f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnemyWake, OneStartingLeftOfThePlayerWakesInItsFirstUpdate) {
    EnemyScene s;
    s.holdPlayer(31.0f);
    auto& flyer = s.addFlyer<FlyingEnemy>(airSpot(30.0f, 1.55f));
    auto& swooper = s.addFlyer<SwoopingEnemy>(airSpot(30.5f, 1.55f));
    auto& a = s.addWalker<LevelTwoEnemyA>(walkerSpot(25.0f));
    s.l.frame();
    EXPECT_FALSE(flyer.isAsleep());
    EXPECT_FALSE(swooper.isAsleep());
    EXPECT_FALSE(a.isDormant());
    // A walker that woke stays awake however far the player goes to its right.
    s.holdPlayer(60.0f);
    s.l.frames(5);
    EXPECT_TRUE(a.getBody()->isSimulated());
    EXPECT_FALSE(a.isDormant());
}

TEST(EnemyWake, AFlyerPlacedAtOrBelowTheDiveLimitClimbsInTheFrameItWakes) {
    EnemyScene s;
    auto& flyer = s.addFlyer<FlyingEnemy>(airSpot(30.0f, 0.9f));
    s.holdPlayer(29.0f);
    s.l.frame();
    EXPECT_TRUE(flyer.isClimbing());
    EXPECT_FALSE(flyer.isDiving());
    s.l.frame();
    EXPECT_FLOAT_EQ(flyer.getBody()->velocity().y, 0.8f);
}

// --- The builder -----------------------------------------------------------------------

TEST(EnemyBuilder, EachSpotGetsTheKindOfItsOwnRandomPick) {
    const unsigned seeds[] = {1, 7, 2024, 99991};
    for (unsigned seed : seeds) {
        LevelTwo l(false, seed);
        const auto airSpots = world::layerRectangles(*l.screen, LevelTwoObjects::FLYER_LAYER);
        const auto walkerSpots = world::layerRectangles(*l.screen, LevelTwoObjects::WALKER_LAYER);
        const level2::Picks picks = level2::picksFor(seed, level2::SpotCounts::of(*l.screen));
        LevelTwoObjects& o = *l.screen->getLevelTwoObjects();
        int next = 0;
        for (std::size_t i = 0; i < airSpots.size(); ++i) {
            if (picks.air[i] == 2) {
                continue;
            }
            ASSERT_LT(next, o.getFlyers().size()) << seed;
            AirEnemy& e = *o.getFlyers().get(next++);
            EXPECT_EQ(dynamic_cast<FlyingEnemy*>(&e) != nullptr, picks.air[i] == 0) << seed;
            EXPECT_EQ(dynamic_cast<SwoopingEnemy*>(&e) != nullptr, picks.air[i] == 1) << seed;
            EXPECT_FLOAT_EQ(e.getBody()->position().x, airSpots[i].centre().x);
            EXPECT_FLOAT_EQ(e.getBody()->position().y, airSpots[i].centre().y);
        }
        EXPECT_EQ(next, o.getFlyers().size()) << seed;
        next = 0;
        for (std::size_t i = 0; i < walkerSpots.size(); ++i) {
            if (picks.walkers[i] == 2) {
                continue;
            }
            ASSERT_LT(next, o.getWalkers().size()) << seed;
            LevelTwoEnemyBase& e = *o.getWalkers().get(next++);
            EXPECT_EQ(dynamic_cast<LevelTwoEnemyB*>(&e) != nullptr, picks.walkers[i] == 0) << seed;
            EXPECT_EQ(dynamic_cast<LevelTwoEnemyA*>(&e) != nullptr, picks.walkers[i] == 1) << seed;
            EXPECT_FLOAT_EQ(e.getBody()->position().x, walkerSpots[i].centre().x);
        }
        EXPECT_EQ(next, o.getWalkers().size()) << seed;
    }
}

TEST(EnemyBuilder, BodiesSensorsCategoriesAndMasksOfEachKind) {
    EnemyScene s;
    struct Expect {
        std::int16_t category;
        std::int16_t mask;
        b2Shape::Type shape;
        float size;  // radius, or half height of a box
    };
    auto check = [](const PhysicsBody& body, const std::vector<Expect>& fixtures) {
        EXPECT_EQ(body.kind(), platform::BodyKind::Kinematic);
        ASSERT_EQ(body.fixtureCount(), static_cast<int>(fixtures.size()));
        for (int i = 0; i < body.fixtureCount(); ++i) {
            const platform::PhysicsFixture& f = body.fixture(i);
            EXPECT_TRUE(f.isSensor()) << i;
            EXPECT_EQ(f.category(), fixtures[i].category) << i;
            EXPECT_EQ(f.filter().mask, fixtures[i].mask) << i;
            const b2Shape& shape = *f.engineFixture().GetShape();
            ASSERT_EQ(shape.GetType(), fixtures[i].shape) << i;
            if (shape.GetType() == b2Shape::e_circle) {
                EXPECT_FLOAT_EQ(shape.m_radius, fixtures[i].size) << i;
            } else {
                const auto& box = static_cast<const b2PolygonShape&>(shape);
                EXPECT_FLOAT_EQ(box.m_vertices[2].y, fixtures[i].size) << i;
            }
            EXPECT_NE(f.owner(), nullptr) << i;
        }
    };
    check(*s.addFlyer<FlyingEnemy>(airSpot(30.0f, 1.5f)).getBody(),
          {{8, 262, b2Shape::e_circle, 0.04f}, {512, 6, b2Shape::e_polygon, 0.24f}});
    check(*s.addFlyer<SwoopingEnemy>(airSpot(31.0f, 1.5f)).getBody(),
          {{8, 262, b2Shape::e_circle, 0.04f}, {512, 6, b2Shape::e_circle, 0.04f}});
    check(*s.addWalker<LevelTwoEnemyA>(walkerSpot(32.0f)).getBody(),
          {{8, 6, b2Shape::e_circle, 0.01f}, {512, 2, b2Shape::e_polygon, 0.256f}});
    check(*s.addWalker<LevelTwoEnemyB>(walkerSpot(33.0f)).getBody(),
          {{8, 6, b2Shape::e_circle, 0.01f}, {512, 2, b2Shape::e_circle, 0.06f}});
}

// --- Shots and deaths ------------------------------------------------------------------

class EnemyKill : public ::testing::TestWithParam<Kind> {};

// A shot meets an airborne enemy held asleep at the height of the shot; a second flyer behind
// it in the list shows whether the list walk still reaches it in the frame the first leaves.
TEST_P(EnemyKill, AShotKillsOnceAndTheEnemyLeavesAfterOneSecond) {
    EnemyScene s;
    ASSERT_TRUE(app::GameApp::isSoundEnabled());
    const float px = 30.0f;
    const float shotY = AIR_Y + 0.16f;
    s.facingRightAt(px, AIR_Y);
    AirEnemy& target =
        GetParam() == Kind::Flyer
            ? static_cast<AirEnemy&>(s.addFlyer<FlyingEnemy>(airSpot(px + 1.5f, shotY)))
            : s.addFlyer<SwoopingEnemy>(airSpot(px + 2.7f, shotY));
    AirEnemy& next = s.addFlyer<FlyingEnemy>(airSpot(px + 20.0f, 1.5f));
    const std::int16_t before = target.getBody()->fixture(1).category();
    ASSERT_EQ(before, 512);
    GameState::score = 0;
    s.l.app.tapKey(Keys::F);
    s.l.frame();
    ASSERT_EQ(s.l.player().getProjectiles().size(), 1);
    entities::Projectile& shot = *s.l.player().getProjectiles().get(0);
    runUntil(
        s, [&] { return !target.isAlive(); }, 90, "the shot never kills it");
    // Both flags went in the same physics step; the death runs from the next update on.
    EXPECT_FALSE(shot.isAlive());
    EXPECT_EQ(GameState::score, 0);
    EXPECT_EQ(target.getStoredState(), AirEnemyState::DEAD);
    const long long sounds = platform::soundPlayCount();
    int bodies = 0;  // once the spent shot has gone

    float time = 0.0f;
    int frames = 0;
    while (s.objects().getFlyers().contains(&target)) {
        ASSERT_LT(frames, 120) << "it never leaves";
        const float nextTime = next.getStateTime();
        s.l.frame();
        ++frames;
        EXPECT_FLOAT_EQ(next.getStateTime(), nextTime + FRAME) << "frame " << frames;
        if (!s.objects().getFlyers().contains(&target)) {
            break;
        }
        if (frames == 1) {
            EXPECT_TRUE(s.l.player().getProjectiles().isEmpty());
            bodies = s.l.screen->getWorld()->bodyCount();
        }
        EXPECT_EQ(GameState::score, entities::KILL_POINTS);
        EXPECT_EQ(platform::soundPlayCount(), sounds + 1);
        EXPECT_TRUE(target.isScored());
        for (const platform::PhysicsFixture* f : target.getBody()->fixtures()) {
            EXPECT_EQ(f->category(), 32);
            EXPECT_EQ(f->filter().mask, -1);
            EXPECT_TRUE(f->isSensor());
        }
        // The death animation from its first frame.
        EXPECT_TRUE(shows(target, target.getDeathAnimation().frameAt(time, false))) << frames;
        time += FRAME;
    }
    // Gone in the first update whose timer, counted from 0 in the frame of the kill, is 1.0.
    int expected = 1;
    for (float t = 0.0f; t < 1.0f; t += FRAME) {
        ++expected;
    }
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(s.objects().getFlyers().size(), 1);
    EXPECT_EQ(s.l.screen->getWorld()->bodyCount(), bodies - 1);
    EXPECT_EQ(GameState::score, entities::KILL_POINTS);
    EXPECT_EQ(platform::soundPlayCount(), sounds + 1);
    s.l.frames(10);
    EXPECT_EQ(GameState::score, entities::KILL_POINTS);
}

INSTANTIATE_TEST_SUITE_P(AirKinds, EnemyKill, ::testing::Values(Kind::Flyer, Kind::Swooper),
                         [](const auto& info) { return kindName(info.param); });

TEST(EnemyKill, WithSoundOffAKillStillScores) {
    EnemyScene s;
    app::GameApp::setSoundEnabled(false);
    s.facingRightAt(30.0f, AIR_Y);
    auto& flyer = s.addFlyer<FlyingEnemy>(airSpot(31.5f, AIR_Y + 0.16f));
    GameState::score = 0;
    const long long sounds = platform::soundPlayCount();
    s.l.app.tapKey(Keys::F);
    runUntil(
        s, [&] { return flyer.isScored(); }, 60, "never killed");
    EXPECT_EQ(GameState::score, entities::KILL_POINTS);
    EXPECT_EQ(platform::soundPlayCount(), sounds);
    app::GameApp::setSoundEnabled(true);
}

TEST(EnemyKill, EveryAirborneEnemyPlaysTheOneDeathSoundItsLevelLoaded) {
    LevelTwo l(false, 2024);
    auto& flyers = l.screen->getLevelTwoObjects()->getFlyers();
    ASSERT_GE(flyers.size(), 2);
    const platform::SoundEffect& shared = l.screen->levelSound(AirEnemy::DEATH_SOUND);
    for (auto& f : flyers) {
        EXPECT_EQ(&f->getDeathSound(), &shared);
    }
}

TEST(EnemyShots, PassThroughTheWalkersOfBothKinds) {
    EnemyScene s;
    const float px = 30.0f;
    s.facingRightAt(px, 0.75f);
    auto& a = s.addWalker<LevelTwoEnemyA>(walkerSpot(px + 1.0f));
    auto& b = s.addWalker<LevelTwoEnemyB>(walkerSpot(px + 2.2f));
    // B circles through the shots' height: it is put where a straight shot must cross it.
    s.l.frame();
    for (int volley = 0; volley < 4; ++volley) {
        s.l.app.tapKey(volley % 2 == 0 ? Keys::F : Keys::E);
        s.l.frame();
        auto& shots = s.l.player().getProjectiles();
        ASSERT_EQ(shots.size(), 1);
        entities::Projectile& shot = *shots.get(0);
        const float passed = std::max(a.getBody()->position().x, b.getBody()->position().x) + 0.2f;
        runUntil(
            s, [&] { return shot.getBody().position().x > passed; }, 60,
            "the shot never passes the walkers");
        EXPECT_TRUE(shot.isAlive()) << volley;
        runUntil(
            s, [&] { return shots.isEmpty(); }, 60, "the shot never ends");
    }
    EXPECT_EQ(a.getState(), entities::WalkerState::ACTIVE);
    EXPECT_EQ(b.getState(), entities::WalkerState::ACTIVE);
    EXPECT_EQ(s.objects().getWalkers().size(), 2);
}

// --- Hurting the player ----------------------------------------------------------------

class EnemyHurt : public ::testing::TestWithParam<std::tuple<Kind, bool /* hurt first */>> {};

// The player is held on the enemy's body, in its hurting shape, for a second.
TEST_P(EnemyHurt, TheHurtingShapeTakesALifeButNotFromAHurtPlayer) {
    const auto [kind, hurtFirst] = GetParam();
    EnemyScene s;
    s.holdPlayer(20.0f);
    s.l.frame();
    Placed e = place(s, kind, 30.0f);
    if (hurtFirst) {
        s.l.player().hurt();
        s.l.frame();
        ASSERT_EQ(s.l.player().getBody().fixture(0).category(), 1024);
    }
    const int lives = GameState::lives;
    for (int i = 0; i < 60; ++i) {
        const Vec2 at = e.body().position();
        s.holdPlayer(at.x, at.y);
        s.l.frame();
    }
    EXPECT_EQ(GameState::lives, hurtFirst ? lives : lives - 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EnemyHurt,
                         ::testing::Combine(::testing::Values(Kind::Flyer, Kind::Swooper,
                                                              Kind::WalkerA, Kind::WalkerB),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             return kindName(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) ? "_HurtPlayer" : "_Player");
                         });

// --- Hazards without walkers -----------------------------------------------------------

TEST(EnemyHazards, ALevelWithoutAnyWalkerStillSendsItsHazards) {
    // A seed whose picks build no walker at all.
    level2::SpotCounts spots;
    {
        LevelTwo probe;
        spots = level2::SpotCounts::of(*probe.screen);
    }
    unsigned seed = 1;
    while (level2::picksFor(seed, spots).walkers != std::vector<int>(spots.walkers, 2)) {
        ASSERT_LT(++seed, 2000000u);
    }
    RecordProperty("seed", static_cast<int>(seed));
    LevelTwo l(false, seed);
    ASSERT_TRUE(l.screen->getLevelTwoObjects()->getWalkers().isEmpty());
    // The hazards take their picture from the level's own enemy atlas, whatever walkers
    // (none here) keep.
    EXPECT_EQ(LevelTwoEnemyBase::getWalkerAtlas(), nullptr);
    ASSERT_TRUE(l.runUntil([&] { return !l.screen->getHazards()->isEmpty(); }, 6 * 60));
    entities::TimedHazard& hazard = *l.screen->getHazards()->get(0);
    EXPECT_EQ(hazard.getTexture(),
              l.screen->getEnemyAtlas()->regionByName(entities::TimedHazard::REGION).texture());
    l.frames(30);
    EXPECT_TRUE(l.levelIsCurrent());
}

}  // namespace
