/*
 * Steers two kinds of airborne enemy through sleep, attack, switch-off and death. The base makes
 * the kinematic body and handles dying; each kind adds a hit shape and moves by setting velocities
 * from flags and heights. An update runs the death step, then waking, steering and the picture,
 * and returns at once if the death step destroyed the body. The picture step also stores the state
 * and its time, which the next death step reads.
 */
#include "entities/AirEnemy.h"

#include <vector>

#include "entities/Categories.h"
#include "entities/KillReaction.h"
#include "entities/LevelParts.h"
#include "entities/Player.h"
#include "platform/GrowList.h"
#include "platform/PackedAtlas.h"

namespace entities {

using platform::PictureRegion;
using platform::Vec2;

namespace {
constexpr float CIRCLE_RADIUS = 0.04f;
constexpr float FLYER_HALF_WIDTH = 0.14f;
constexpr float FLYER_HALF_HEIGHT = 0.24f;
constexpr int FLAP_FRAMES = 3;
constexpr int SWOOPER_PIXELS_WIDE = 160;
constexpr int SWOOPER_PIXELS_HIGH = 120;
constexpr float FLAP_FRAME_SECONDS = 0.05f;
}  // namespace

// --- AirEnemy --------------------------------------------------------------------------

AirEnemy::AirEnemy(LevelParts& theScreen, const MapRectangle& rectangle)
    : screen(theScreen),
      world(theScreen.getWorld()),
      enemyAtlas(theScreen.getEnemyAtlas()),
      deathSound(&theScreen.levelSound(DEATH_SOUND)) {
    buildBody(rectangle);
    deathAnimation = makeDeathAnimation(*screen.getAtlas());
}

// Leaves the body alone: destroy() has to come first, because the body and its fixtures carry a
// pointer to this enemy as their owner.
AirEnemy::~AirEnemy() = default;

void AirEnemy::buildBody(const MapRectangle& r) {
    platform::CircleOutline circle;
    circle.setRadius(CIRCLE_RADIUS);
    body = platform::makeOneShapeBody(*world, platform::BodyKind::Kinematic, r.centre(), circle,
                                      {category::ENEMY, ENEMY_BODY_MASK, 0}, true, this);
    // Taken before a kind attaches its hit shape, so index 0 is the circle; disableFixtures needs
    // it later.
    mainFixture = &body->fixture(0);
}

void AirEnemy::attachHitShape(const platform::Outline& shape) {
    platform::FixtureDefinition fixture;
    fixture.shape = &shape;
    fixture.isSensor = true;
    fixture.filter = {category::HIT_SHAPE, HIT_SHAPE_MASK, 0};
    body->attachFixture(fixture)->setOwner(this);
}

// A second call does nothing, as the first leaves the body null.
void AirEnemy::destroy() {
    if (body != nullptr) {
        world->destroyBody(body);
        body = nullptr;
        mainFixture = nullptr;
    }
}

void AirEnemy::update(float) {
    deathStep();
}

// Tests the stored state, not alive: after setAlive(false) one more update stores DEAD with a time
// of 0, and the reaction starts in the next. While the death plays this returns false, so steering
// goes on.
bool AirEnemy::deathStep() {
    if (state != AirEnemyState::DEAD || destroyed) {
        return false;
    }
    killReaction();
    return destroyed;
}

void AirEnemy::killReaction() {
    scoreKill(scored, *deathSound);
    disableFixtures(*body, *mainFixture, category::OUT_OF_PLAY);
    // With updates 0.25 s apart the reaction reads 0, 0.25, 0.5, 0.75 and 1.0, so the fifth one
    // removes the enemy.
    if (stateTime >= DYING_SECONDS) {
        setOpacity(0.0f);
        destroyed = true;
        destroy();
        // The list hands the enemy on to be freed once the frame is over: this update is
        // still running.
        screen.getFlyers()->removeValue(this);
    }
}

void AirEnemy::advanceStateTime(AirEnemyState now, float delta) {
    state = now;
    stateTime = state == previousState ? stateTime + delta : 0.0f;
    previousState = state;
}

Vec2 AirEnemy::playerPosition() const {
    return screen.getPlayer()->getBody().position();
}

bool AirEnemy::wakesNow(float distance) {
    // At a distance of 1.28, an enemy at x 10 wakes once the player reaches 8.72. Nothing here
    // sets asleep again, so it wakes once at most.
    if (asleep && body->position().x - playerPosition().x <= distance) {
        asleep = false;
        return true;
    }
    return false;
}

void AirEnemy::showFrame(float delta) {
    showRegion(currentFrame(delta));
    const Vec2 at = body->position();
    centreOn(at.x, at.y);
}

// --- FlyingEnemy -----------------------------------------------------------------------

FlyingEnemy::FlyingEnemy(LevelParts& theScreen, const MapRectangle& rectangle)
    : AirEnemy(theScreen, rectangle) {
    platform::PolygonOutline box;
    box.makeBox(FLYER_HALF_WIDTH, FLYER_HALF_HEIGHT);
    attachHitShape(box);
    picture = enemyAtlas->regionByName(REGION).copy();
    placeAndSize(0.0f, 0.0f, WIDTH, HEIGHT);
    centreOn(body->position().x, body->position().y);
    showRegion(picture);
}

AirEnemyState FlyingEnemy::getState() const {
    return isAlive() ? AirEnemyState::IDLE : AirEnemyState::DEAD;
}

const PictureRegion& FlyingEnemy::currentFrame(float delta) {
    const AirEnemyState now = getState();
    const PictureRegion& frame =
        now == AirEnemyState::DEAD ? deathAnimation->frameAt(stateTime, false) : picture;
    advanceStateTime(now, delta);
    return frame;
}

void FlyingEnemy::update(float delta) {
    if (deathStep()) {
        return;
    }
    if (wakesNow(WAKE_DISTANCE)) {
        diving = true;
    }
    if (!asleep) {
        if (diving) {
            body->setVelocity(SPEED_X, -SPEED_Y);
        } else if (climbing) {
            body->setVelocity(SPEED_X, SPEED_Y);
        }
        if (body->position().y <= LOWEST) {
            diving = false;
            climbing = true;
        }
        // The climbing flag matters: an enemy placed above 2.048 must dive first, not stop as it
        // wakes.
        if (climbing && body->position().y >= HIGHEST) {
            climbing = false;
            // Out of the simulation it stays where it is, still drawn.
            body->setSimulated(false);
        }
    }
    showFrame(delta);
}

// --- SwoopingEnemy ---------------------------------------------------------------------

SwoopingEnemy::SwoopingEnemy(LevelParts& theScreen, const MapRectangle& rectangle)
    : AirEnemy(theScreen, rectangle) {
    platform::CircleOutline circle;
    circle.setRadius(CIRCLE_RADIUS);
    attachHitShape(circle);
    const PictureRegion& strip = enemyAtlas->regionByName(REGION);
    standingPicture = PictureRegion(strip, 0, 0, SWOOPER_PIXELS_WIDE, SWOOPER_PIXELS_HIGH);
    std::vector<PictureRegion> frames;
    // Cell 0 is the standing picture, so the flaps are cells 1 to 3, starting at 160, 320 and 480
    // pixels.
    for (int i = 1; i <= FLAP_FRAMES; ++i) {
        frames.emplace_back(strip, SWOOPER_PIXELS_WIDE * i, 0, SWOOPER_PIXELS_WIDE,
                            SWOOPER_PIXELS_HIGH);
    }
    flapAnimation =
        std::make_unique<platform::FrameAnimation<>>(FLAP_FRAME_SECONDS, std::move(frames));
    placeAndSize(0.0f, 0.0f, SIZE, SIZE);
    centreOn(body->position().x, body->position().y);
    showRegion(standingPicture);
}

AirEnemyState SwoopingEnemy::getState() const {
    if (!isAlive()) {
        return AirEnemyState::DEAD;
    }
    return zigzag ? AirEnemyState::ATTACK : AirEnemyState::IDLE;
}

const PictureRegion& SwoopingEnemy::currentFrame(float delta) {
    const AirEnemyState now = getState();
    const PictureRegion& frame =
        now == AirEnemyState::DEAD     ? deathAnimation->frameAt(stateTime, false)
        : now == AirEnemyState::ATTACK ? flapAnimation->frameAt(stateTime, true)
                                       : standingPicture;
    advanceStateTime(now, delta);
    return frame;
}

void SwoopingEnemy::update(float delta) {
    if (deathStep()) {
        return;
    }
    if (wakesNow(WAKE_DISTANCE)) {
        dropping = true;
        wakePoint = playerPosition();
    }
    if (!asleep) {
        if (dropping) {
            body->setVelocity(0.0f, DROP_SPEED);
        }
        // The dropping flag makes this happen once; later dips below 1.2 belong to the zigzag. The
        // zero velocity is replaced further down in this same update, since rising is now set.
        if (body->position().y <= CRUISE && dropping) {
            body->setVelocity(0.0f, 0.0f);
            dropping = false;
            zigzag = true;
            rising = true;
        }
        // A full leg between 0.9 and 1.3 takes about 0.5 s and carries the swooper 0.25 left. The
        // direction flags keep an overshoot from turning it twice.
        if (zigzag) {
            if (body->position().y >= ZIG_TOP && rising) {
                rising = false;
                sinking = true;
            }
            if (body->position().y <= ZIG_BOTTOM && sinking) {
                rising = true;
                sinking = false;
            }
        }
        if (rising) {
            body->setVelocity(SPEED_X, SPEED_Y);
        } else if (sinking) {
            body->setVelocity(SPEED_X, -SPEED_Y);
        }
        // Measured from the player's place at waking, not the enemy's: with the player at x 20
        // then, the flight ends at 9.76.
        if (zigzag && body->position().x <= wakePoint.x - RANGE) {
            zigzag = false;
            // Its rising or sinking stays set: a body out of the simulation ignores the
            // velocity it is still given.
            body->setSimulated(false);
        }
    }
    showFrame(delta);
}

}  // namespace entities
