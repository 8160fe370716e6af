/*
 * Wraps a Box2D world in bodies, fixtures and joints that carry an owner. PhysicsWorld owns the
 * body and joint wrappers and each body owns its fixture wrappers, while the engine objects belong
 * to the b2World; the two sides are linked by raw pointers, the wrapper's address sitting in the
 * engine object's user data. During a step the engine calls Relay, which turns its fixtures back
 * into wrappers and passes them to the listener. The stepping_ flag refuses structural changes in
 * that time, and pending_ carries a listener's exception out to the caller of step, destroyBody or
 * setSimulated.
 */
#include "platform/Physics.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

// Readable class name for error texts. Falls back to the raw type name when demangling fails, so
// an error can still be reported.
std::string className(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    // The demangler allocates its result with malloc, so it is released with free once the name is
    // copied; free accepts the null left by a failure.
    std::free(demangled);
    return name;
}

b2Vec2 toEngine(Vec2 v) {
    return {v.x, v.y};
}
Vec2 fromEngine(const b2Vec2& v) {
    return {v.x, v.y};
}

// Relies on attachFixture having stored the wrapper's address. Contacts are only created in a
// later step, so the address is there before a callback can ask for it.
PhysicsFixture* wrapperOf(b2Fixture* fixture) {
    return reinterpret_cast<PhysicsFixture*>(fixture->GetUserData().pointer);
}

// A dynamic body whose fixtures have no density still falls and takes impulses as a body
// of mass 1 centred on its origin, which the game's bodies rely on (all of them have
// density 0). Box2D 2.4 would leave it massless, so gravity would not move it.
void keepPositiveMass(b2Body& body) {
    // A body that already has mass from a fixture with density is left as it is.
    if (body.GetType() == b2_dynamicBody && body.GetMass() <= 0.0f) {
        b2MassData data;
        data.mass = 1.0f;
        data.center.SetZero();
        // Zero inertia makes the engine treat the rotation as immovable: pushes and hits change
        // the velocity of such a body but not its spin.
        data.I = 0.0f;
        body.SetMassData(&data);
    }
}

// Removes the first match and keeps the order of the rest; an item that is not in the list changes
// nothing.
template <class T>
void eraseOne(std::vector<T*>& list, const T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) {
        list.erase(it);
    }
}

// Moves ownership out of the table to the caller, so the object outlives its entry and can still
// be used while it is being unlinked. Returns null when the item is not in the table.
template <class T>
std::unique_ptr<T> takeOut(std::vector<std::unique_ptr<T>>& table, const T* item) {
    auto it = std::find_if(table.begin(), table.end(),
                           [item](const std::unique_ptr<T>& p) { return p.get() == item; });
    if (it == table.end()) {
        return nullptr;
    }
    std::unique_ptr<T> taken = std::move(*it);
    table.erase(it);
    return taken;
}

}  // namespace

void detail::throwWrongOwner(const char* what, const PhysicsOwner* owner,
                             const std::type_info& wanted) {
    if (owner == nullptr) {
        throw std::logic_error(std::string(what) + " has no owner, expected a " +
                               className(wanted));
    }
    // typeid on the dereferenced owner gives its real class, because PhysicsOwner has virtual
    // functions; the null case must therefore be handled first.
    throw std::logic_error(std::string(what) + " owner is a " + className(typeid(*owner)) +
                           ", expected a " + className(wanted));
}

// ---- shapes ----

void PolygonOutline::makeBox(float halfWidth, float halfHeight) {
    shape_.SetAsBox(halfWidth, halfHeight);
}

void PolygonOutline::makeBox(float halfWidth, float halfHeight, Vec2 centre, float angle) {
    shape_.SetAsBox(halfWidth, halfHeight, toEngine(centre), angle);
}

void PolygonOutline::setVertices(const std::vector<Vec2>& vertices) {
    // Checked here so that a bad count reaches the caller as an exception: 2 or 9 vertices throw,
    // 3 to 8 go on to the engine.
    if (vertices.size() < 3 || vertices.size() > b2_maxPolygonVertices) {
        throw std::invalid_argument("PolygonOutline: " + std::to_string(vertices.size()) +
                                    " vertices, 3 to " + std::to_string(b2_maxPolygonVertices) +
                                    " expected");
    }
    std::vector<b2Vec2> points;
    points.reserve(vertices.size());
    for (Vec2 v : vertices) {
        points.push_back(toEngine(v));
    }
    // The engine builds the convex hull of the points. It may reorder them or drop some, so
    // vertex(i) need not be the i-th vertex passed in, and vertexCount() can be smaller than the
    // input.
    shape_.Set(points.data(), static_cast<int32>(points.size()));
}

Vec2 PolygonOutline::vertex(int index) const {
    if (index < 0 || index >= shape_.m_count) {
        throw std::out_of_range("PolygonOutline: vertex " + std::to_string(index));
    }
    return fromEngine(shape_.m_vertices[index]);
}

void SegmentOutline::set(float x1, float y1, float x2, float y2) {
    // A two-sided edge collides from both sides, so the order of the end points does not matter
    // for collisions.
    shape_.SetTwoSided(b2Vec2(x1, y1), b2Vec2(x2, y2));
}

// ---- fixture ----

CollisionFilter PhysicsFixture::filter() const {
    const b2Filter& f = fixture_->GetFilterData();
    // The engine keeps unsigned bits and the game signed ones: a mask of -1 is stored as 65535 and
    // reads back here as -1.
    return {static_cast<std::int16_t>(f.categoryBits), static_cast<std::int16_t>(f.maskBits),
            f.groupIndex};
}

void PhysicsFixture::applyFilter(const CollisionFilter& filter) {
    b2Filter f;
    f.categoryBits = static_cast<uint16>(filter.category);
    f.maskBits = static_cast<uint16>(filter.mask);
    f.groupIndex = filter.group;
    const b2Filter& now = fixture_->GetFilterData();
    if (now.categoryBits == f.categoryBits && now.maskBits == f.maskBits &&
        now.groupIndex == f.groupIndex) {
        // The engine would recheck every contact of the fixture for nothing (a player
        // whose filter is set in every frame).
        return;
    }
    fixture_->SetFilterData(f);
}

void PhysicsFixture::setSensorFlag(bool sensor) {
    fixture_->SetSensor(sensor);
}
bool PhysicsFixture::isSensor() const {
    return fixture_->IsSensor();
}
void PhysicsFixture::changeFriction(float friction) {
    fixture_->SetFriction(friction);
    // The engine mixes a contact's friction once, when the contact is made: contacts the
    // fixture already has take the new value too.
    for (b2ContactEdge* edge = fixture_->GetBody()->GetContactList(); edge != nullptr;
         edge = edge->next) {
        b2Contact* contact = edge->contact;
        // The contact list belongs to the whole body, so contacts of its other fixtures are passed
        // over.
        if (contact->GetFixtureA() == fixture_ || contact->GetFixtureB() == fixture_) {
            // Mixes the friction again from both fixtures. With the engine's default rule, the
            // root of the product, 0.2 against 0.8 gives 0.4.
            contact->ResetFriction();
        }
    }
}
float PhysicsFixture::friction() const {
    return fixture_->GetFriction();
}

// ---- body ----

PhysicsBody::~PhysicsBody() = default;

// Makes the engine fixture first, then the wrapper that points to it. The returned pointer stays
// valid until the body is destroyed, since the body owns the wrapper.
PhysicsFixture* PhysicsBody::attachFixture(const FixtureDefinition& definition) {
    world_->refuseInStep("attaching a fixture");
    if (definition.shape == nullptr) {
        throw std::logic_error("attachFixture: the fixture definition has no shape");
    }
    b2FixtureDef def;
    // Only borrowed for this call: CreateFixture clones the shape, so the caller's outline may go
    // away afterwards.
    def.shape = &definition.shape->engineShape();
    def.friction = definition.friction;
    def.density = definition.density;
    def.restitution = definition.restitution;
    def.isSensor = definition.isSensor;
    def.filter.categoryBits = static_cast<uint16>(definition.filter.category);
    def.filter.maskBits = static_cast<uint16>(definition.filter.mask);
    def.filter.groupIndex = definition.filter.group;
    b2Fixture* engine = body_->CreateFixture(&def);
    // Repeated after each fixture because the engine recomputes the mass when a fixture has
    // density. With density 0 the body keeps its mass of 1.
    keepPositiveMass(*body_);
    std::unique_ptr<PhysicsFixture> fixture(new PhysicsFixture(*this, *engine));
    engine->GetUserData().pointer = reinterpret_cast<uintptr_t>(fixture.get());
    // The plain list gives callers the attach order, and destroyBody empties it while
    // ownedFixtures_ still keeps the wrappers alive.
    fixtureList_.push_back(fixture.get());
    ownedFixtures_.push_back(std::move(fixture));
    return fixtureList_.back();
}

PhysicsFixture& PhysicsBody::fixture(int index) const {
    if (index < 0 || index >= fixtureCount()) {
        throw std::out_of_range("PhysicsBody: fixture " + std::to_string(index) + " of " +
                                std::to_string(fixtureCount()));
    }
    return *fixtureList_[static_cast<std::size_t>(index)];
}

BodyKind PhysicsBody::kind() const {
    switch (body_->GetType()) {
        case b2_staticBody:
            return BodyKind::Static;
        case b2_kinematicBody:
            return BodyKind::Kinematic;
        case b2_dynamicBody:
            break;
    }
    // Dynamic is returned after the switch so that every path yields a value.
    return BodyKind::Dynamic;
}

Vec2 PhysicsBody::position() const {
    return fromEngine(body_->GetPosition());
}
float PhysicsBody::angle() const {
    return body_->GetAngle();
}
Vec2 PhysicsBody::velocity() const {
    return fromEngine(body_->GetLinearVelocity());
}
Vec2 PhysicsBody::centreOfMass() const {
    return fromEngine(body_->GetWorldCenter());
}
float PhysicsBody::mass() const {
    return body_->GetMass();
}
bool PhysicsBody::isAwake() const {
    return body_->IsAwake();
}

// The point is in world coordinates. Only dynamic bodies react, and a sleeping body ignores the
// impulse unless wake is true.
void PhysicsBody::pushBody(Vec2 impulse, Vec2 point, bool wake) {
    body_->ApplyLinearImpulse(toEngine(impulse), toEngine(point), wake);
}

// The engine ignores this for static bodies, and a velocity other than zero wakes a sleeping body.
void PhysicsBody::setVelocity(float vx, float vy) {
    body_->SetLinearVelocity(b2Vec2(vx, vy));
}

void PhysicsBody::setSimulated(bool simulated) {
    body_->SetEnabled(simulated);  // switching off ends its contacts now
    // The ended contacts have called the listener inside SetEnabled, so an exception it threw is
    // raised here, after the switch has taken effect.
    world_->rethrowPending();
}

bool PhysicsBody::isSimulated() const {
    return body_->IsEnabled();
}
void PhysicsBody::setGravityFactor(float factor) {
    body_->SetGravityScale(factor);
}
float PhysicsBody::gravityFactor() const {
    return body_->GetGravityScale();
}

// A jump, not a movement: the velocity stays as it was, and new contacts are looked for in the
// next step. The engine does not allow it during a step, so contact callbacks must not call it.
void PhysicsBody::placeBody(float x, float y, float angle) {
    body_->SetTransform(b2Vec2(x, y), angle);
}

// ---- world ----

// Hands the engine's contact callbacks to the game's listener with our fixtures. An
// exception from the listener is kept and rethrown once the engine call is over, so
// that it never unwinds through the engine.
class PhysicsWorld::Relay final : public b2ContactListener {
  public:
    explicit Relay(PhysicsWorld& world) : world_(world) {}

    void BeginContact(b2Contact* contact) override {
        guarded(contact, [](CollisionListener& l, PhysicsContact& c) { l.contactBegan(c); });
    }
    void EndContact(b2Contact* contact) override {
        guarded(contact, [](CollisionListener& l, PhysicsContact& c) { l.contactEnded(c); });
    }
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override {
        guarded(contact, [oldManifold](CollisionListener& l, PhysicsContact& c) {
            l.beforeSolve(c, *oldManifold);
        });
    }
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override {
        guarded(contact,
                [impulse](CollisionListener& l, PhysicsContact& c) { l.afterSolve(c, *impulse); });
    }

  private:
    // Common path of the four callbacks. Once one of them has thrown, the rest are skipped until
    // rethrowPending clears the exception, so the first one is the one reported.
    template <class F>
    void guarded(b2Contact* contact, F call) {
        if (world_.listener_ == nullptr || world_.pending_) {
            return;
        }
        try {
            // The contact object lives on the stack for this one call, so a listener must not keep
            // its address.
            PhysicsContact c(*contact, *wrapperOf(contact->GetFixtureA()),
                             *wrapperOf(contact->GetFixtureB()));
            call(*world_.listener_, c);
        } catch (...) {
            world_.pending_ = std::current_exception();
        }
    }

    PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld(Vec2 gravity, bool allowSleep)
    : world_(std::make_unique<b2World>(toEngine(gravity))), relay_(std::make_unique<Relay>(*this)) {
    world_->SetAllowSleeping(allowSleep);
    // The engine keeps only a plain pointer to the relay, which is why the destructor detaches it
    // first.
    world_->SetContactListener(relay_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // The engine frees its own bodies, fixtures and joints; it reports no contacts then.
    world_->SetContactListener(nullptr);
    // Wrappers hold plain pointers to engine objects and do not follow them when destroyed, so
    // they can go before the engine's world.
    joints_.clear();
    bodies_.clear();
    world_.reset();
}

// Guards the calls that change the world's structure, which the engine forbids while it is
// stepping. The text in `what` starts the error message.
void PhysicsWorld::refuseInStep(const char* what) const {
    if (stepping_) {
        throw std::logic_error(std::string(what) +
                               " inside the physics step; bodies and joints are made and "
                               "destroyed only after the step");
    }
}

void PhysicsWorld::rethrowPending() {
    if (pending_) {
        std::exception_ptr e = pending_;
        // Cleared before the throw; otherwise guarded would go on skipping callbacks and the same
        // exception would come up again at the next call.
        pending_ = nullptr;
        std::rethrow_exception(e);
    }
}

PhysicsBody* PhysicsWorld::makeBody(const BodyDefinition& definition) {
    refuseInStep("making a body");
    b2BodyDef def;
    switch (definition.kind) {
        case BodyKind::Static:
            def.type = b2_staticBody;
            break;
        case BodyKind::Kinematic:
            def.type = b2_kinematicBody;
            break;
        case BodyKind::Dynamic:
            def.type = b2_dynamicBody;
            break;
    }
    def.position = toEngine(definition.position);
    def.angle = definition.angle;
    def.linearVelocity = toEngine(definition.linearVelocity);
    def.angularVelocity = definition.angularVelocity;
    def.linearDamping = definition.linearDamping;
    def.angularDamping = definition.angularDamping;
    def.allowSleep = definition.allowSleep;
    def.awake = definition.awake;
    def.fixedRotation = definition.fixedRotation;
    def.bullet = definition.bullet;
    def.enabled = definition.active;
    def.gravityScale = definition.gravityFactor;
    b2Body* engine = world_->CreateBody(&def);
    // Gives a dynamic body its mass of 1 even before it has a fixture.
    keepPositiveMass(*engine);
    std::unique_ptr<PhysicsBody> body(new PhysicsBody(*this, *engine));
    engine->GetUserData().pointer = reinterpret_cast<uintptr_t>(body.get());
    bodies_.push_back(std::move(body));
    // The address stays good when bodies_ grows, because the vector moves the unique_ptrs and not
    // the bodies.
    return bodies_.back().get();
}

void PhysicsWorld::destroyBody(PhysicsBody* body) {
    refuseInStep("destroying a body");
    if (body == nullptr || &body->world() != this) {
        throw std::logic_error("destroyBody: the body is not in this world");
    }
    // discardJoint takes the joint out of this same list, so the loop always looks at the front
    // instead of iterating. Joints must go first because the engine would otherwise free them with
    // the body and leave their wrappers pointing at nothing.
    while (!body->jointList_.empty()) {
        discardJoint(body->jointList_.front());
    }
    // The engine ends the body's contacts here; the listener still sees the owners.
    world_->DestroyBody(body->body_);
    body->setOwner(nullptr);
    // Keeps the body alive until its fixtures have been unlinked below.
    std::unique_ptr<PhysicsBody> taken = takeOut(bodies_, body);
    while (!taken->fixtureList_.empty()) {
        PhysicsFixture* fixture = taken->fixtureList_.front();
        taken->fixtureList_.erase(taken->fixtureList_.begin());
        fixture->setOwner(nullptr);
    }
    taken.reset();
    // Comes last so that the removal is complete even when the listener threw while the contacts
    // ended.
    rethrowPending();
}

void PhysicsWorld::removeBody(PhysicsBody* body) {
    destroyBody(body);
}

PhysicsJoint* PhysicsWorld::makeDistanceJoint(PhysicsBody& a, PhysicsBody& b) {
    refuseInStep("making a joint");
    b2DistanceJointDef def;
    // The present distance between the origins becomes the joint's length: bodies at (0, 0) and
    // (3, 4) are held 5 apart. Both bodies must belong to this world. By the engine's default,
    // joined bodies do not collide with each other.
    def.Initialize(a.body_, b.body_, a.body_->GetPosition(), b.body_->GetPosition());
    b2Joint* engine = world_->CreateJoint(&def);
    std::unique_ptr<PhysicsJoint> joint(new PhysicsJoint(*engine, a, b));
    engine->GetUserData().pointer = reinterpret_cast<uintptr_t>(joint.get());
    // Both bodies list the joint, so destroying either one finds and discards it; joints_ alone
    // owns it.
    a.jointList_.push_back(joint.get());
    b.jointList_.push_back(joint.get());
    joints_.push_back(std::move(joint));
    return joints_.back().get();
}

void PhysicsWorld::discardJoint(PhysicsJoint* joint) {
    refuseInStep("destroying a joint");
    // Holds the wrapper to the end of the function, since its body and engine pointers are still
    // needed. A null or already discarded joint is not found and ends in the error below.
    std::unique_ptr<PhysicsJoint> taken = takeOut(joints_, joint);
    if (!taken) {
        throw std::logic_error("discardJoint: the joint is not in this world");
    }
    taken->setOwner(nullptr);
    eraseOne(taken->a_->jointList_, joint);
    eraseOne(taken->b_->jointList_, joint);
    world_->DestroyJoint(taken->joint_);
}

void PhysicsWorld::step(float timeStep, int velocityIterations, int positionIterations) {
    refuseInStep("stepping the world");
    // Resets the flag on every way out, including the throw from rethrowPending. Without that, one
    // listener exception would make the world refuse new bodies for good.
    struct Stepping {
        bool& flag;
        explicit Stepping(bool& f) : flag(f) { flag = true; }
        ~Stepping() { flag = false; }
    } stepping(stepping_);
    world_->Step(timeStep, velocityIterations, positionIterations);
    rethrowPending();
}

// Counts the engine's contacts, which include pairs whose bounding boxes overlap without the
// shapes touching.
int PhysicsWorld::contactCount() const {
    return world_->GetContactCount();
}
Vec2 PhysicsWorld::gravity() const {
    return fromEngine(world_->GetGravity());
}

PhysicsBody* makeOneShapeBody(PhysicsWorld& world, BodyKind kind, Vec2 position,
                              const Outline& shape, CollisionFilter filter, bool sensor,
                              PhysicsOwner* owner) {
    BodyDefinition bodyDef;
    bodyDef.kind = kind;
    bodyDef.position = position;
    PhysicsBody* body = world.makeBody(bodyDef);
    FixtureDefinition fixtureDef;
    fixtureDef.shape = &shape;
    fixtureDef.isSensor = sensor;
    fixtureDef.filter = filter;
    // The owner goes into the fixture's slot, where contact rules look it up. It is set before the
    // next step, so the first contact already finds it.
    body->attachFixture(fixtureDef)->setOwner(owner);
    return body;
}

}  // namespace platform
