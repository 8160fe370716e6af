#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/Vec2.h"

namespace platform {

class PhysicsBody;
class PhysicsFixture;
class PhysicsJoint;
class PhysicsWorld;

// Base of everything that owns a body, fixture or joint (entities), so that the contact
// rules can find the entity from a fixture and read it back as its own class.
class PhysicsOwner {
  public:
    virtual ~PhysicsOwner() = default;
};

namespace detail {
[[noreturn]] void throwWrongOwner(const char* what, const PhysicsOwner* owner,
                                  const std::type_info& wanted);
}  // namespace detail

// The owner slot shared by bodies, fixtures and joints.
class OwnerSlot {
  public:
    void setOwner(PhysicsOwner* owner) { owner_ = owner; }
    PhysicsOwner* owner() const { return owner_; }

    // The owner as the class the caller expects. An owner of another class, or none, is a
    // programming error: std::logic_error naming both classes.
    template <class T>
    T& ownerAs() const {
        T* typed = dynamic_cast<T*>(owner_);
        if (typed == nullptr) {
            detail::throwWrongOwner(slotName(), owner_, typeid(T));
        }
        return *typed;
    }

    // Whether the owner is exactly of class T (not of a class derived from it).
    template <class T>
    bool ownerIsExactly() const {
        return owner_ != nullptr && typeid(*owner_) == typeid(T);
    }

  protected:
    virtual const char* slotName() const = 0;
    ~OwnerSlot() = default;

  private:
    PhysicsOwner* owner_ = nullptr;
};

// Category, mask and group of a fixture, as the signed 16-bit values the game writes
// (-1 = all bits).
struct CollisionFilter {
    std::int16_t category = 1;
    std::int16_t mask = -1;
    std::int16_t group = 0;
};

// Shapes. They are plain values: a fixture copies its shape when it is attached.
class Outline {
  public:
    virtual ~Outline() = default;
    virtual const b2Shape& engineShape() const = 0;
};

class PolygonOutline final : public Outline {
  public:
    // An axis-aligned box centred on the body's origin.
    void makeBox(float halfWidth, float halfHeight);
    // A box centred on `centre` (body coordinates) and turned by `angle` radians.
    void makeBox(float halfWidth, float halfHeight, Vec2 centre, float angle);
    // A convex polygon of 3 to 8 vertices (body coordinates).
    void setVertices(const std::vector<Vec2>& vertices);
    int vertexCount() const { return shape_.m_count; }
    Vec2 vertex(int index) const;
    const b2Shape& engineShape() const override { return shape_; }

  private:
    b2PolygonShape shape_;
};

class CircleOutline final : public Outline {
  public:
    void setRadius(float radius) { shape_.m_radius = radius; }
    float radius() const { return shape_.m_radius; }
    // Centre in body coordinates (the body's origin unless set).
    void setPosition(Vec2 centre) { shape_.m_p.Set(centre.x, centre.y); }
    Vec2 position() const { return {shape_.m_p.x, shape_.m_p.y}; }
    const b2Shape& engineShape() const override { return shape_; }

  private:
    b2CircleShape shape_;
};

class SegmentOutline final : public Outline {
  public:
    void set(float x1, float y1, float x2, float y2);
    Vec2 start() const { return {shape_.m_vertex1.x, shape_.m_vertex1.y}; }
    Vec2 end() const { return {shape_.m_vertex2.x, shape_.m_vertex2.y}; }
    const b2Shape& engineShape() const override { return shape_; }

  private:
    b2EdgeShape shape_;
};

enum class BodyKind { Static, Kinematic, Dynamic };

struct BodyDefinition {
    BodyKind kind = BodyKind::Static;
    Vec2 position;
    float angle = 0.0f;
    Vec2 linearVelocity;
    float angularVelocity = 0.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    bool allowSleep = true;
    bool awake = true;
    bool fixedRotation = false;
    bool bullet = false;
    bool active = true;
    float gravityFactor = 1.0f;
};

struct FixtureDefinition {
    const Outline* shape = nullptr;  // copied by attachFixture; required
    float friction = 0.2f;
    float density = 0.0f;
    float restitution = 0.0f;
    bool isSensor = false;
    CollisionFilter filter;
};

class PhysicsFixture final : public OwnerSlot {
  public:
    PhysicsFixture(const PhysicsFixture&) = delete;
    PhysicsFixture& operator=(const PhysicsFixture&) = delete;

    PhysicsBody& body() const { return *body_; }

    CollisionFilter filter() const;
    std::int16_t category() const { return filter().category; }
    // Replaces the fixture's filter; the one it has already changes nothing.
    void applyFilter(const CollisionFilter& filter);
    void setSensorFlag(bool sensor);
    bool isSensor() const;
    // Also for the contacts the fixture has now.
    void changeFriction(float friction);
    float friction() const;

    b2Fixture& engineFixture() const { return *fixture_; }

  private:
    friend class PhysicsBody;
    friend class PhysicsWorld;
    PhysicsFixture(PhysicsBody& body, b2Fixture& fixture) : body_(&body), fixture_(&fixture) {}
    const char* slotName() const override { return "fixture"; }

    PhysicsBody* body_;
    b2Fixture* fixture_;
};

class PhysicsJoint final : public OwnerSlot {
  public:
    PhysicsJoint(const PhysicsJoint&) = delete;
    PhysicsJoint& operator=(const PhysicsJoint&) = delete;

    PhysicsBody& bodyA() const { return *a_; }
    PhysicsBody& bodyB() const { return *b_; }

  private:
    friend class PhysicsWorld;
    PhysicsJoint(b2Joint& joint, PhysicsBody& a, PhysicsBody& b) : joint_(&joint), a_(&a), b_(&b) {}
    const char* slotName() const override { return "joint"; }

    b2Joint* joint_;
    PhysicsBody* a_;
    PhysicsBody* b_;
};

class PhysicsBody final : public OwnerSlot {
  public:
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;
    ~PhysicsBody();

    PhysicsWorld& world() const { return *world_; }

    // Adds a fixture made from the definition (its shape is copied).
    PhysicsFixture* attachFixture(const FixtureDefinition& definition);
    // The fixtures in the order they were attached.
    const std::vector<PhysicsFixture*>& fixtures() const { return fixtureList_; }
    int fixtureCount() const { return static_cast<int>(fixtureList_.size()); }
    PhysicsFixture& fixture(int index) const;
    // The joints that connect this body, oldest first.
    const std::vector<PhysicsJoint*>& joints() const { return jointList_; }

    BodyKind kind() const;
    Vec2 position() const;
    float angle() const;
    Vec2 velocity() const;
    Vec2 centreOfMass() const;  // in world coordinates
    float mass() const;
    bool isAwake() const;

    void pushBody(Vec2 impulse, Vec2 point, bool wake);
    void setVelocity(float vx, float vy);
    void setVelocity(Vec2 velocity) { setVelocity(velocity.x, velocity.y); }
    // A body that is not simulated takes no part in the step and meets nothing.
    void setSimulated(bool simulated);
    bool isSimulated() const;
    void setGravityFactor(float factor);
    float gravityFactor() const;
    // Moves the body's origin to (x, y) and turns it to `angle` radians.
    void placeBody(float x, float y, float angle);

    b2Body& engineBody() const { return *body_; }

  private:
    friend class PhysicsWorld;
    PhysicsBody(PhysicsWorld& world, b2Body& body) : world_(&world), body_(&body) {}
    const char* slotName() const override { return "body"; }

    PhysicsWorld* world_;
    b2Body* body_;
    std::vector<std::unique_ptr<PhysicsFixture>> ownedFixtures_;
    std::vector<PhysicsFixture*> fixtureList_;
    std::vector<PhysicsJoint*> jointList_;
};

// What a contact callback is given: the two fixtures that meet.
class PhysicsContact {
  public:
    PhysicsFixture& fixtureA() const { return *a_; }
    PhysicsFixture& fixtureB() const { return *b_; }
    bool isTouching() const { return contact_->IsTouching(); }
    // Turns the contact off for the current step (before-solve only).
    void setEnabled(bool enabled) { contact_->SetEnabled(enabled); }

    PhysicsContact(b2Contact& contact, PhysicsFixture& a, PhysicsFixture& b)
        : contact_(&contact), a_(&a), b_(&b) {}

  private:
    b2Contact* contact_;
    PhysicsFixture* a_;
    PhysicsFixture* b_;
};

using ContactManifold = b2Manifold;
using ContactImpulse = b2ContactImpulse;

// The world's contact listener. Callbacks run inside the world's step (and, for contacts
// ended by a body's removal or switch-off, inside that call). They must not make or
// destroy bodies or joints.
class CollisionListener {
  public:
    virtual ~CollisionListener() = default;
    virtual void contactBegan(PhysicsContact& contact) = 0;
    virtual void contactEnded(PhysicsContact& contact) = 0;
    virtual void beforeSolve(PhysicsContact& contact, const ContactManifold& oldManifold) = 0;
    virtual void afterSolve(PhysicsContact& contact, const ContactImpulse& impulse) = 0;
};

class PhysicsWorld {
  public:
    PhysicsWorld(Vec2 gravity, bool allowSleep);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The listener is only used, not owned; nullptr removes it.
    void setContactListener(CollisionListener* listener) { listener_ = listener; }

    PhysicsBody* makeBody(const BodyDefinition& definition);

    // Removes a body: while it has joints, its first joint is discarded; then the engine's
    // body is freed (contacts it had end now, still reporting its owners); then the
    // body's owner is cleared, its fixtures leave it with their owners cleared, and the
    // body itself is freed. Neither the body nor its fixtures may be used afterwards.
    void destroyBody(PhysicsBody* body);
    // The same removal, for callers that have discarded the joints themselves; joints
    // still left are discarded first all the same.
    void removeBody(PhysicsBody* body);

    // A distance joint between the two bodies' origins.
    PhysicsJoint* makeDistanceJoint(PhysicsBody& a, PhysicsBody& b);
    // Removes a joint: owner cleared, out of the world and out of both bodies' lists.
    void discardJoint(PhysicsJoint* joint);

    void step(float timeStep, int velocityIterations, int positionIterations);
    bool isStepping() const { return stepping_; }

    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    int jointCount() const { return static_cast<int>(joints_.size()); }
    int contactCount() const;
    Vec2 gravity() const;

    b2World& engineWorld() { return *world_; }

  private:
    class Relay;
    friend class PhysicsBody;
    void refuseInStep(const char* what) const;
    // Rethrows the first exception that a callback raised inside the engine.
    void rethrowPending();

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Relay> relay_;
    CollisionListener* listener_ = nullptr;
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    std::vector<std::unique_ptr<PhysicsJoint>> joints_;
    bool stepping_ = false;
    std::exception_ptr pending_;
};

// The body most entities stand on: a body of `kind` at `position` with one fixture of
// `shape` (default friction and density), filtered by `filter`, a sensor if asked, and
// owned by `owner` (none when nullptr). The fixture is the body's fixture(0).
PhysicsBody* makeOneShapeBody(PhysicsWorld& world, BodyKind kind, Vec2 position,
                              const Outline& shape, CollisionFilter filter, bool sensor = false,
                              PhysicsOwner* owner = nullptr);

// The play screens make one and release it; it never draws.
class PhysicsDebugDrawer {
  public:
    PhysicsDebugDrawer() = default;
    PhysicsDebugDrawer(const PhysicsDebugDrawer&) = delete;
    PhysicsDebugDrawer& operator=(const PhysicsDebugDrawer&) = delete;
};

}  // namespace platform
