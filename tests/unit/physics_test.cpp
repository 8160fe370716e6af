/*
 * Drives the platform physics layer through small drop-and-touch scenes and checks what its
 * bodies, fixtures, filters, joints and owners do. The tests build bodies through shared helpers,
 * advance a world in fixed time steps and read back either body state or what a recording listener
 * collected from the contact callbacks. Some of them install a reaction that runs inside the step,
 * to test owner lookups and calls that the world must refuse there. The last one walks a list
 * whose members leave it during the walk, and checks when removed members are really destroyed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/GrowList.h"
#include "platform/Physics.h"
#include "platform/Retire.h"

namespace {

using namespace platform;

struct Shot : PhysicsOwner {
    // Starts true so that a test can tell whether a contact reaction found this object through its
    // fixture and cleared the flag.
    bool alive = true;
};
struct Foe : PhysicsOwner {
    bool alive = true;
};
struct Hazard : PhysicsOwner {};
// Adds nothing to its base, so class identity is the one thing that can tell the two apart in the
// exact-class test.
struct SpecialHazard : Hazard {};

// Records what the world reports, and runs an optional reaction on each begin.
class Recorder : public CollisionListener {
  public:
    // The key is stored before the reaction runs, so a contact is recorded even when the reaction
    // throws out of the step.
    void contactBegan(PhysicsContact& c) override {
        began.push_back(key(c));
        if (onBegin) {
            onBegin(c);
        }
    }
    void contactEnded(PhysicsContact& c) override {
        ended.push_back(key(c));
        // Two entries are added per ended contact, so entries 0 and 1 belong to the first one. The
        // owners are read during the callback because a fixture may be gone once the removal that
        // ended its contact has finished.
        endedOwners.push_back(c.fixtureA().owner());
        endedOwners.push_back(c.fixtureB().owner());
    }
    void beforeSolve(PhysicsContact&, const ContactManifold&) override { ++beforeSolves; }
    void afterSolve(PhysicsContact&, const ContactImpulse&) override { ++afterSolves; }

    // Combining the two categories with OR gives the same number whichever fixture comes first: 2
    // and 256 give 258 either way. The pair can be read back from the key as long as the two
    // categories are different single bits.
    static int key(PhysicsContact& c) { return c.fixtureA().category() | c.fixtureB().category(); }

    std::vector<int> began;
    std::vector<int> ended;
    std::vector<PhysicsOwner*> endedOwners;
    int beforeSolves = 0;
    int afterSolves = 0;
    // Left empty it does nothing. A test that sets it to capture local variables must clear it
    // before those go out of scope if the world will step again.
    std::function<void(PhysicsContact&)> onBegin;
};

// GoogleTest builds a new fixture object for each test, so every test starts with an empty world
// and empty records.
class PhysicsTest : public ::testing::Test {
  protected:
    PhysicsTest() : world({0.0f, -10.0f}, true) { world.setContactListener(&recorder); }

    // Sizes are half extents around the position: the usual floor, 1.0 by 0.05 at the origin,
    // spans x from -1 to 1 and has its top at y = 0.05.
    PhysicsBody* box(BodyKind kind, Vec2 at, float halfW, float halfH, CollisionFilter filter,
                     bool sensor = false, float density = 0.0f) {
        BodyDefinition bd;
        bd.kind = kind;
        bd.position = at;
        PhysicsBody* body = world.makeBody(bd);
        PolygonOutline shape;
        shape.makeBox(halfW, halfH);
        FixtureDefinition fd;
        fd.shape = &shape;
        fd.isSensor = sensor;
        fd.filter = filter;
        fd.density = density;
        body->attachFixture(fd);
        return body;
    }

    // Density stays at the definition's default of zero; the landing tests rely on such a ball
    // still falling under gravity.
    PhysicsBody* ball(Vec2 at, float radius, CollisionFilter filter, bool sensor = false) {
        BodyDefinition bd;
        bd.kind = BodyKind::Dynamic;
        bd.position = at;
        PhysicsBody* body = world.makeBody(bd);
        CircleOutline shape;
        shape.setRadius(radius);
        FixtureDefinition fd;
        fd.shape = &shape;
        fd.isSensor = sensor;
        fd.filter = filter;
        body->attachFixture(fd);
        return body;
    }

    // Sixty steps make one simulated second. A ball of radius 0.05 released at y = 0.3 has 0.2 to
    // fall before it meets the usual floor, which takes about 0.2 seconds at gravity 10, so 60
    // steps leave ample time to touch and settle.
    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            world.step(1.0f / 60.0f, 6, 2);
        }
    }

    // Must stay declared before the world. Members are destroyed in reverse order, so the listener
    // is still alive while the world that points to it is torn down.
    Recorder recorder;
    PhysicsWorld world;
};

TEST_F(PhysicsTest, DefinitionsCarryTheDefaultsTheGameRelies) {
    FixtureDefinition fd;
    EXPECT_FLOAT_EQ(fd.friction, 0.2f);
    EXPECT_FLOAT_EQ(fd.density, 0.0f);
    EXPECT_FLOAT_EQ(fd.restitution, 0.0f);
    EXPECT_FALSE(fd.isSensor);
    EXPECT_EQ(fd.filter.category, 1);
    EXPECT_EQ(fd.filter.mask, -1);
    EXPECT_EQ(fd.filter.group, 0);

    // An untouched definition must give a static body, which is why the helpers set the kind
    // explicitly.
    PhysicsBody* body = world.makeBody(BodyDefinition{});
    EXPECT_EQ(body->kind(), BodyKind::Static);
    EXPECT_TRUE(body->isSimulated());
    EXPECT_FLOAT_EQ(body->gravityFactor(), 1.0f);
}

TEST_F(PhysicsTest, OneShapeBodyCarriesKindPlaceFilterSensorAndOwner) {
    Shot shot;
    CircleOutline circle;
    circle.setRadius(0.03f);
    PhysicsBody* solid = makeOneShapeBody(world, BodyKind::Dynamic, {1.5f, -2.0f}, circle,
                                          {8, 262, 0}, false, &shot);
    EXPECT_EQ(solid->kind(), BodyKind::Dynamic);
    EXPECT_FLOAT_EQ(solid->position().x, 1.5f);
    EXPECT_FLOAT_EQ(solid->position().y, -2.0f);
    ASSERT_EQ(solid->fixtureCount(), 1);
    const PhysicsFixture& f = solid->fixture(0);
    EXPECT_EQ(f.filter().category, 8);
    EXPECT_EQ(f.filter().mask, 262);
    EXPECT_FALSE(f.isSensor());
    EXPECT_FLOAT_EQ(f.friction(), 0.2f);
    EXPECT_EQ(f.owner(), &shot);
    // The owner passed to the helper goes to the fixture alone; the body's own owner is a separate
    // slot and stays null.
    EXPECT_EQ(solid->owner(), nullptr);

    PolygonOutline box;
    box.makeBox(0.1f, 0.1f);
    PhysicsBody* sensor = makeOneShapeBody(world, BodyKind::Static, {}, box, {}, true);
    EXPECT_EQ(sensor->kind(), BodyKind::Static);
    EXPECT_TRUE(sensor->fixture(0).isSensor());
    EXPECT_EQ(sensor->fixture(0).filter().mask, -1);
    EXPECT_EQ(sensor->fixture(0).owner(), nullptr);
}

TEST_F(PhysicsTest, FiltersKeepTheirSignedSixteenBitValues) {
    PhysicsBody* body = box(BodyKind::Static, {}, 1, 1, {});
    PhysicsFixture& f = body->fixture(0);
    // The values cover the edges of the signed range: -1 has all bits set, and -32768 is the top
    // bit alone, which would come back as 32768 if it were widened as unsigned.
    for (CollisionFilter filter : {CollisionFilter{32, -1, 0}, CollisionFilter{8192, 1026, 0},
                                   CollisionFilter{-32768, 704, -3}}) {
        f.applyFilter(filter);
        EXPECT_EQ(f.filter().category, filter.category);
        EXPECT_EQ(f.filter().mask, filter.mask);
        EXPECT_EQ(f.filter().group, filter.group);
    }
}

// One row of the meeting table. The expected results follow from the masks: a pair meets when each
// side's mask contains the other's category.
struct MeetCase {
    // Becomes the suffix of the generated test name, so it must be unique and use only letters,
    // digits and underscores.
    const char* name;
    CollisionFilter faller;
    bool fallerSensor;
    CollisionFilter floor;
    bool floorSensor;
    // Expected contact keys in order of arrival; empty means that the pair must never be reported.
    std::vector<int> beginKeys;
    bool fallerStopped;  // rests on the floor instead of falling through it
};

class MeetingTest : public PhysicsTest, public ::testing::WithParamInterface<MeetCase> {};

// A small dynamic ball dropped onto a static slab.
TEST_P(MeetingTest, MasksAndSensorsDecideWhatMeetsAndIsReported) {
    const MeetCase& c = GetParam();
    box(BodyKind::Static, {0, 0}, 1.0f, 0.05f, c.floor, c.floorSensor);
    PhysicsBody* faller = ball({0, 0.3f}, 0.05f, c.faller, c.fallerSensor);
    steps(90);
    EXPECT_EQ(recorder.began, c.beginKeys);
    // A stopped ball rests near y = 0.1, the floor's half height plus its radius. One that falls
    // through drops for 1.5 seconds and ends far below zero, so the sign of y separates the two
    // outcomes.
    EXPECT_EQ(faller->position().y > 0.0f, c.fallerStopped) << faller->position().y;
}

// Mask 3082 is 2048 + 1024 + 8 + 2, so the ground accepts category 2 but not 32. Mask 704 is 512 +
// 128 + 64: it lacks 256, so the shot ignores the ground, but it has 512, and the hit shape's mask
// 6 contains 4, so that pair reports 4 | 512 = 516. Category 1024 is not in mask 6, so the hurt
// player gets no report. Where a pair meets and one side is a sensor, the contact is reported but
// the ball keeps falling.
INSTANTIATE_TEST_SUITE_P(
    Categories, MeetingTest,
    ::testing::Values(
        MeetCase{"PlayerLandsOnGround", {2, -1, 0}, false, {256, 3082, 0}, false, {258}, true},
        MeetCase{"ShotPassesThroughGround", {4, 704, 0}, true, {256, 3082, 0}, false, {}, false},
        MeetCase{"ShotReportsEnemyHitShape", {4, 704, 0}, true, {512, 6, 0}, true, {516}, false},
        MeetCase{"PlayerCollectsPickup", {2, -1, 0}, false, {1, -1, 0}, true, {3}, false},
        MeetCase{"HurtPlayerMissesHitShape", {1024, -1, 0}, false, {512, 6, 0}, true, {}, false},
        MeetCase{
            "DisabledFallsThroughGround", {32, -1, 0}, true, {256, 3082, 0}, false, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, SolverCallbacksComeWithASolidContactOnly) {
    box(BodyKind::Static, {0, 0}, 1.0f, 0.05f, {256, 3082, 0});
    ball({0, 0.2f}, 0.05f, {2, -1, 0});
    steps(60);
    EXPECT_GT(recorder.beforeSolves, 0);
    EXPECT_GT(recorder.afterSolves, 0);
}

TEST_F(PhysicsTest, RulesFindTheOwnersOfBothFixtures) {
    // A second hit shape without an owner lies exactly where the owned one does, so the shot
    // touches both and the reaction has to cope with a null owner.
    box(BodyKind::Static, {0, 0}, 1.0f, 0.05f, {512, 6, 0}, true)->fixture(0).setOwner(nullptr);
    Foe foe;
    Shot shot;
    PhysicsBody* enemy = box(BodyKind::Static, {0, 0}, 1.0f, 0.05f, {512, 6, 0}, true);
    enemy->fixture(0).setOwner(&foe);
    PhysicsBody* projectile = ball({0, 0.3f}, 0.03f, {4, 704, 0}, true);
    projectile->fixture(0).setOwner(&shot);
    recorder.onBegin = [](PhysicsContact& c) {
        PhysicsFixture& a = c.fixtureA();
        PhysicsFixture& b = c.fixtureB();
        // The world may hand over the two fixtures in either order, so the sides are told apart by
        // category before any cast.
        PhysicsFixture& shotSide = a.category() == 4 ? a : b;
        PhysicsFixture& other = a.category() == 4 ? b : a;
        // This check has to come before the casts, because asking for a typed owner throws when
        // the owner is null. Returning here still lets the contact with the owned shape be
        // handled.
        if (other.owner() == nullptr) {
            return;
        }
        shotSide.ownerAs<Shot>().alive = false;
        other.ownerAs<Foe>().alive = false;
    };
    steps(60);
    EXPECT_FALSE(shot.alive);
    EXPECT_FALSE(foe.alive);
}

TEST_F(PhysicsTest, AnOwnerOfAnotherClassStopsWithBothClassNames) {
    Shot shot;
    PhysicsFixture& f = box(BodyKind::Static, {}, 1, 1, {})->fixture(0);
    f.setOwner(&shot);
    try {
        // The cast is checked at run time: a mismatch throws a logic error whose text must name
        // both the actual and the requested class.
        f.ownerAs<Foe>();
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Shot"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Foe"), std::string::npos) << e.what();
    }
    f.setOwner(nullptr);
    EXPECT_THROW(f.ownerAs<Shot>(), std::logic_error);
}

TEST_F(PhysicsTest, AWrongOwnerInsideTheStepComesOutOfTheStep) {
    Shot shot;
    box(BodyKind::Static, {0, 0}, 1.0f, 0.05f, {512, 6, 0}, true)->fixture(0).setOwner(&shot);
    // Filters must let this pair meet, since the exception is raised only if the begin callback
    // runs: 704 contains 512 and 6 contains 4.
    ball({0, 0.2f}, 0.03f, {4, 704, 0}, true)->fixture(0).setOwner(&shot);
    recorder.onBegin = [](PhysicsContact& c) {
        (c.fixtureA().category() == 512 ? c.fixtureA() : c.fixtureB()).ownerAs<Foe>();
    };
    EXPECT_THROW(steps(60), std::logic_error);
}

TEST_F(PhysicsTest, ExactClassIdentityTellsAHazardFromItsSubclass) {
    Hazard hazard;
    SpecialHazard special;
    Shot shot;
    PhysicsFixture& f = box(BodyKind::Static, {}, 1, 1, {})->fixture(0);
    // The exact check answers false for a null owner, whereas the typed cast throws for one.
    const std::vector<std::pair<PhysicsOwner*, bool>> cases = {
        {&hazard, true}, {&special, false}, {&shot, false}, {nullptr, false}};
    for (auto [owner, exact] : cases) {
        f.setOwner(owner);
        EXPECT_EQ(f.ownerIsExactly<Hazard>(), exact);
    }
    f.setOwner(&special);
    EXPECT_NO_THROW(f.ownerAs<Hazard>());  // still a Hazard for the plain downcast
}

TEST_F(PhysicsTest, DestroyBodyRemovesJointsThenBodyAndEndsItsContacts) {
    Foe foe;
    box(BodyKind::Static, {0, 0}, 1.0f, 0.05f, {256, -1, 0});
    PhysicsBody* enemy = ball({0, 0.2f}, 0.05f, {8, 262, 0});
    enemy->setOwner(&foe);
    enemy->fixture(0).setOwner(&foe);
    CircleOutline extra;
    extra.setRadius(0.02f);
    FixtureDefinition fd;
    fd.shape = &extra;
    fd.isSensor = true;
    // Mask 6 does not contain the ground's 256, so this extra sensor adds no contact and the
    // ball's landing stays the single one, 8 | 256 = 264.
    fd.filter = {512, 6, 0};
    enemy->attachFixture(fd)->setOwner(&foe);
    // With mask 0 the anchor meets nothing, so it can hold the joint without adding contacts to
    // the record.
    PhysicsBody* anchor = box(BodyKind::Static, {2, 2}, 0.1f, 0.1f, {32, 0, 0});
    PhysicsJoint* joint = world.makeDistanceJoint(*anchor, *enemy);
    joint->setOwner(&foe);
    steps(60);  // resting on the ground
    ASSERT_EQ(recorder.began, std::vector<int>{264});
    // Counts three here, the floor, the ball and the anchor, and must drop to two.
    const int bodies = world.bodyCount();

    // A single call must take the joint off the surviving anchor as well, or the anchor would be
    // left listing a joint to a removed body.
    world.destroyBody(enemy);

    EXPECT_EQ(world.jointCount(), 0);
    EXPECT_TRUE(anchor->joints().empty());
    EXPECT_EQ(world.bodyCount(), bodies - 1);
    // The contact the body had ends inside the removal, with its owners still readable.
    ASSERT_EQ(recorder.ended, std::vector<int>{264});
    EXPECT_TRUE(recorder.endedOwners[0] == &foe || recorder.endedOwners[1] == &foe);
    // Nothing of the removed body reaches the listener afterwards.
    recorder.began.clear();
    // A different category gives the new landing its own key, 2 | 256 = 258, so a leftover report
    // from the removed ball would show up as an extra entry.
    ball({0, 0.3f}, 0.05f, {2, -1, 0});
    steps(60);
    EXPECT_EQ(recorder.began, std::vector<int>{258});
}

TEST_F(PhysicsTest, DiscardedJointsLeaveBothBodiesBeforeRemoveBody) {
    PhysicsBody* a = ball({0, 1}, 0.05f, {});
    PhysicsBody* b = ball({1, 1}, 0.05f, {});
    PhysicsBody* c = ball({2, 1}, 0.05f, {});
    world.makeDistanceJoint(*a, *b);
    world.makeDistanceJoint(*b, *c);
    ASSERT_EQ(b->joints().size(), 2u);
    // Discarding a joint changes this very list, so the loop takes the front one afresh each time
    // instead of iterating. It ends only because each discard also removes the joint from this
    // body.
    while (!b->joints().empty()) {
        world.discardJoint(b->joints().front());
    }
    EXPECT_TRUE(a->joints().empty());
    EXPECT_TRUE(c->joints().empty());
    world.removeBody(b);
    EXPECT_EQ(world.bodyCount(), 2);
    EXPECT_EQ(world.jointCount(), 0);
    // Stepping afterwards exercises the world once the body in the middle of the chain and both
    // its joints are gone.
    steps(2);
}

TEST_F(PhysicsTest, MakingOrDestroyingInsideTheStepIsRefused) {
    PhysicsBody* floor = box(BodyKind::Static, {0, 0}, 1.0f, 0.05f, {256, -1, 0});
    PhysicsBody* other = box(BodyKind::Static, {5, 5}, 0.1f, 0.1f, {});
    PhysicsBody* faller = ball({0, 0.3f}, 0.05f, {2, -1, 0});
    // Each entry is an operation that changes the set of bodies or joints, run from the begin
    // callback while the world is stepping.
    const std::vector<std::pair<const char*, std::function<void()>>> misuses = {
        {"make a body", [&] { world.makeBody(BodyDefinition{}); }},
        {"destroy a body", [&] { world.destroyBody(other); }},
        {"make a joint", [&] { world.makeDistanceJoint(*floor, *other); }},
    };
    for (const auto& [name, misuse] : misuses) {
        SCOPED_TRACE(name);
        faller->placeBody(0, 0.3f, 0);  // above the floor again: the next touch begins anew
        // Clears the speed left from the previous fall, so each round starts from rest.
        faller->setVelocity(0, 0);
        const int bodies = world.bodyCount();
        recorder.onBegin = [&](PhysicsContact&) { misuse(); };
        try {
            steps(60);
            // Records the failure without leaving the test, so the reaction below is still reset
            // and the remaining operations are tried.
            ADD_FAILURE() << "not refused";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find("inside the physics step"), std::string::npos);
        }
        // The reaction refers to this round's operation by reference, so it must be gone before
        // the round ends and the world steps again.
        recorder.onBegin = nullptr;
        EXPECT_EQ(world.bodyCount(), bodies);
        EXPECT_EQ(world.jointCount(), 0);
        // The stepping state has to be cleared even when an exception leaves the step; otherwise
        // later legal calls would be refused too.
        EXPECT_FALSE(world.isStepping());
    }
    steps(5);  // the world goes on
}

TEST_F(PhysicsTest, BodyOperationsActOnTheEngine) {
    PhysicsBody* kinematic = box(BodyKind::Kinematic, {0, 0}, 0.1f, 0.1f, {});
    kinematic->setVelocity(0, -0.5f);
    steps(60);
    // One second at -0.5 per second; the tolerance absorbs rounding over the 60 separate
    // additions.
    EXPECT_NEAR(kinematic->position().y, -0.5f, 1e-4);

    PhysicsBody* floating = box(BodyKind::Dynamic, {3, 3}, 0.1f, 0.1f, {}, false, 1.0f);
    floating->setGravityFactor(0);
    // An impulse changes velocity by impulse divided by mass. The box measures 0.2 by 0.2 with
    // density 1, so its mass is about 0.04 and the speed about 1. Pushing at the centre of mass
    // adds no spin, and no step runs before the check.
    floating->pushBody({0.04f, 0}, floating->centreOfMass(), true);
    EXPECT_NEAR(floating->velocity().x, 0.04f / floating->mass(), 1e-4);
    EXPECT_FLOAT_EQ(floating->velocity().y, 0.0f);

    floating->placeBody(10, 20, 0.5f);
    EXPECT_EQ(floating->position(), Vec2(10, 20));
    EXPECT_FLOAT_EQ(floating->angle(), 0.5f);

    PhysicsFixture& f = floating->fixture(0);
    f.changeFriction(0.1f);
    f.setSensorFlag(true);
    EXPECT_FLOAT_EQ(f.friction(), 0.1f);
    EXPECT_TRUE(f.isSensor());
}

TEST_F(PhysicsTest, ABodyThatIsNotSimulatedMeetsNothing) {
    box(BodyKind::Static, {0, 0}, 1.0f, 0.05f, {256, -1, 0});
    PhysicsBody* faller = ball({0, 0.3f}, 0.05f, {2, -1, 0});
    faller->setSimulated(false);
    steps(60);
    EXPECT_FALSE(faller->isSimulated());
    EXPECT_TRUE(recorder.began.empty());
    // Exact equality with the starting height shows that gravity does not move the body either.
    EXPECT_FLOAT_EQ(faller->position().y, 0.3f);
}

// An entity like the game's: a body in the world, an owner of its fixture, living in a
// list it may leave from its own update.
struct Piece : PhysicsOwner {
    Piece(PhysicsWorld& w, GrowList<std::unique_ptr<Piece>>& l, PhysicsBody* b, int& d)
        : world(w), list(l), body(b), destroyed(d) {
        body->fixture(0).setOwner(this);
    }
    // Counts real destruction, which the test uses to tell leaving the list from being deleted.
    ~Piece() override { ++destroyed; }
    void update() {
        ++updates;
        if (leaveInUpdate) {
            world.destroyBody(body);
            // This drops the owning pointer of the very object whose method is running. It works
            // because a removed member is kept until retired objects are collected, so this object
            // is still valid when the method returns.
            list.removeValue(this);
        }
    }
    PhysicsWorld& world;
    GrowList<std::unique_ptr<Piece>>& list;
    PhysicsBody* body;
    int& destroyed;
    int updates = 0;
    bool leaveInUpdate = false;
};

TEST_F(PhysicsTest, MembersLeavingTheListDuringAnIndexWalkMissNoOne) {
    GrowList<std::unique_ptr<Piece>> pieces;
    int destroyed = 0;
    // Plain pointers kept beside the list let the test inspect pieces that have already left it.
    // They may be followed only until the retired objects are collected.
    std::vector<Piece*> all;
    for (int i = 0; i < 6; ++i) {
        auto p = std::make_unique<Piece>(
            world, pieces, box(BodyKind::Kinematic, {i * 1.0f, 0}, 0.1f, 0.1f, {32, -1, 0}),
            destroyed);
        all.push_back(p.get());
        pieces.add(std::move(p));
    }
    all[1]->body->setSimulated(false);  // dropped by the walk
    all[2]->leaveInUpdate = true;       // leaves from its own update
    all[3]->body->setSimulated(false);

    // The screens' walk: size read again at every step; after a removal the member that
    // moved into the freed place comes next.
    for (int i = 0; i < pieces.size();) {
        // A raw pointer is taken rather than a reference to the list slot, because a removal can
        // put another member into that slot or leave it empty.
        Piece* p = pieces.get(i).get();
        if (!p->body->isSimulated()) {
            world.destroyBody(p->body);
            pieces.removeValue(p);
            // The index stays put, since the freed place may now hold a member not yet visited.
            continue;
        }
        const int before = pieces.size();
        p->update();
        // An unchanged size means the piece stayed, so the walk moves on; a smaller one means it
        // removed itself and the same index must be looked at again. This relies on an update
        // changing the list only by taking out its own piece.
        if (pieces.size() == before) {
            ++i;
        }
    }
    // Six pieces minus 1 and 3, dropped by the walk, and 2, which left by itself, leaves 0, 4 and
    // 5.
    EXPECT_EQ(pieces.size(), 3);
    EXPECT_EQ(world.bodyCount(), 3);
    // Piece 2 counts because it was updated once before leaving; 1 and 3 were dropped without an
    // update.
    for (int i : {0, 2, 4, 5}) {
        EXPECT_EQ(all[i]->updates, 1) << i;
    }
    EXPECT_EQ(destroyed, 0);  // removed members live to the end of the frame
    collectRetired();
    EXPECT_EQ(destroyed, 3);
    steps(3);
    // Unlike a single removal, clearing is expected to destroy the remaining three at once, with
    // no further collection.
    pieces.clear();
    EXPECT_EQ(destroyed, 6);
}

}  // namespace
