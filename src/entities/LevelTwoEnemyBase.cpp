/*
 * Builds and moves the walking enemies of level 2. The base constructor makes the body with its
 * small sensor, and each derived constructor then notes the home point and calls dressUp for the
 * hurting shape and the picture. A derived update runs the base update, then wakeRule, then its
 * own movement, and ends with showPicture so that the sprite gets the latest picture and position.
 * The waking rule and the movement need the body, so no update may follow destroy.
 */
#include "entities/LevelTwoEnemyBase.h"

#include <cmath>

#include "entities/Categories.h"
#include "entities/LevelParts.h"
#include "entities/Player.h"
#include "platform/PackedAtlas.h"

namespace entities {

using platform::PictureRegion;
using platform::Vec2;

namespace {
using namespace category;
constexpr std::int16_t BASE_MASK = PROJECTILE | PLAYER;
constexpr std::int16_t HURT_MASK = PLAYER;
static_assert(BASE_MASK == 6 && HURT_MASK == 2);
constexpr float BASE_RADIUS = 0.01f;
constexpr float A_HALF_WIDTH = 0.128f;
constexpr float A_HALF_HEIGHT = 0.256f;
constexpr int A_PIXELS_WIDE = 128;
constexpr int A_PIXELS_HIGH = 256;
constexpr float B_HURT_RADIUS = 0.06f;
constexpr int B_PIXELS_WIDE = 64;
constexpr int B_PIXELS_HIGH = 41;
}  // namespace

// --- LevelTwoEnemyBase -----------------------------------------------------------------

LevelTwoEnemyBase::LevelTwoEnemyBase(LevelParts& theScreen, const MapRectangle& rectangle)
    : screen(theScreen), world(theScreen.getWorld()), atlas(theScreen.getEnemyAtlas()) {
    walkerAtlas = atlas;
    // Called from a constructor, this runs the base version of buildBody even if a derived class
    // overrides it.
    buildBody(rectangle);
}

LevelTwoEnemyBase::~LevelTwoEnemyBase() {
    // The atlas goes with the level: the class must not keep pointing at it.
    if (walkerAtlas == atlas) {
        walkerAtlas = nullptr;
    }
}

void LevelTwoEnemyBase::buildBody(const MapRectangle& r) {
    platform::CircleOutline circle;
    circle.setRadius(BASE_RADIUS);
    body = platform::makeOneShapeBody(*world, platform::BodyKind::Kinematic, r.centre(), circle,
                                      {ENEMY, BASE_MASK, 0}, true, this);
    // The base sensor is the body's first fixture; dressUp adds the hurting one after it.
    baseSensor = &body->fixture(0);
}

void LevelTwoEnemyBase::dressUp(const platform::Outline& hurting, const char* region,
                                int pixelsWide, int pixelsHigh, float width, float height) {
    platform::FixtureDefinition fixture;
    fixture.shape = &hurting;
    fixture.isSensor = true;
    fixture.filter = {HIT_SHAPE, HURT_MASK, 0};
    body->attachFixture(fixture)->setOwner(this);
    picture = cornerOf(region, pixelsWide, pixelsHigh);
    placeAndSize(0.0f, 0.0f, width, height);
    showPicture();
}

PictureRegion LevelTwoEnemyBase::cornerOf(const char* region, int width, int height) const {
    return PictureRegion(atlas->regionByName(region), 0, 0, width, height);
}

void LevelTwoEnemyBase::destroy() {
    if (body != nullptr) {
        world->destroyBody(body);
        // Clearing the pointer makes a second call harmless; the base sensor went with the body.
        body = nullptr;
        baseSensor = nullptr;
    }
}

void LevelTwoEnemyBase::update(float delta) {
    state = alive ? WalkerState::ACTIVE : WalkerState::HALTED;
    // Both states show the walker's picture.
    stateTime = state == previousState ? stateTime + delta : 0.0f;
    // Stored after the comparison above, so a change of state gives a state time of 0 for one
    // update, and counting goes on from there.
    previousState = state;
    showRegion(picture);
    if (state == WalkerState::ACTIVE) {
        stepHook();
    }
}

void LevelTwoEnemyBase::wakeRule() {
    // The distance is signed. With the player at x = 10, a walker at 12 is awake (2 is below
    // 2.048) and one at 12.1 is frozen; a walker to the player's left has a negative distance and
    // stays simulated however far off it is.
    const float d = body->position().x - screen.getPlayer()->getBody().position().x;
    if (d < WAKE_DISTANCE) {
        // Never set back to true: a walker that is frozen again later still counts as awake.
        dormant = false;
        body->setSimulated(true);
    } else {
        body->setSimulated(false);
    }
}

void LevelTwoEnemyBase::showPicture() {
    showRegion(picture);
    const Vec2 at = body->position();
    centreOn(at.x, at.y);
}

// --- LevelTwoEnemyA --------------------------------------------------------------------

LevelTwoEnemyA::LevelTwoEnemyA(LevelParts& theScreen, const MapRectangle& rectangle)
    : LevelTwoEnemyBase(theScreen, rectangle) {
    anchor = body->position();
    platform::PolygonOutline box;
    box.makeBox(A_HALF_WIDTH, A_HALF_HEIGHT);
    dressUp(box, RISING_REGION, A_PIXELS_WIDE, A_PIXELS_HIGH, WIDTH, HEIGHT);
}

void LevelTwoEnemyA::update(float delta) {
    LevelTwoEnemyBase::update(delta);
    wakeRule();
    const float y = body->position().y;
    // With a home height of 1.0 the turns come at 1.46 and 0.94. Testing the direction as well
    // makes each turn happen once, even if the body overshoots and is still past the limit at the
    // next update. The two flags change together, so exactly one of them is true.
    if (y >= anchor.y + TOP && movingUp) {
        movingUp = false;
        movingDown = true;
        picture = cornerOf(SINKING_REGION, A_PIXELS_WIDE, A_PIXELS_HIGH);
    }
    if (y <= anchor.y - BOTTOM && movingDown) {
        movingUp = true;
        movingDown = false;
        picture = cornerOf(RISING_REGION, A_PIXELS_WIDE, A_PIXELS_HIGH);
    }
    if (!dormant) {
        if (movingDown) {
            body->setVelocity(0.0f, -SPEED);
        } else if (movingUp) {
            body->setVelocity(0.0f, SPEED);
        }
    }
    showPicture();
}

// --- LevelTwoEnemyB --------------------------------------------------------------------

LevelTwoEnemyB::LevelTwoEnemyB(LevelParts& theScreen, const MapRectangle& rectangle)
    : LevelTwoEnemyBase(theScreen, rectangle) {
    angle = 0.0;
    anchor = body->position();
    platform::CircleOutline circle;
    circle.setRadius(B_HURT_RADIUS);
    dressUp(circle, REGION, B_PIXELS_WIDE, B_PIXELS_HIGH, WIDTH, HEIGHT);
}

void LevelTwoEnemyB::update(float delta) {
    LevelTwoEnemyBase::update(delta);
    wakeRule();
    // Only the first waking matters here: afterwards the angle grows and the body is placed on
    // every update, even while wakeRule keeps it out of the simulation.
    if (!dormant) {
        // The turn of the frame in single precision, the angle in double.
        const float turn = delta * TURN_SPEED;
        angle += turn;
        const auto dx = static_cast<float>(RADIUS * std::cos(angle));
        const auto dy = static_cast<float>(RADIUS * std::sin(angle));
        // From a home point of (5, 1) the circle's centre is (4.5, 1.4). At an angle near 0 the
        // body is put at about (4.9, 1.4), so it jumps there from its home point on waking.
        body->placeBody(anchor.x - CENTRE_LEFT + dx, anchor.y + CENTRE_UP + dy, 0.0f);
    }
    showPicture();
}

}  // namespace entities
