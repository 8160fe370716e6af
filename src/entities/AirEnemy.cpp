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
using namespace category;
constexpr std::int16_t BODY_MASK = GROUND | PROJECTILE | PLAYER;
constexpr std::int16_t HIT_MASK = PLAYER | PROJECTILE;
static_assert(BODY_MASK == 262 && HIT_MASK == 6);
constexpr float CIRCLE_RADIUS = 0.04f;
constexpr float FLYER_HALF_WIDTH = 0.14f;
constexpr float FLYER_HALF_HEIGHT = 0.24f;
constexpr int DEATH_FRAMES = 12;
constexpr int DEATH_FRAME_PIXELS = 96;
constexpr float DEATH_FRAME_SECONDS = 0.1f;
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
    std::vector<PictureRegion> frames;
    for (int i = 0; i < DEATH_FRAMES; ++i) {
        frames.emplace_back(screen.getAtlas()->regionByName(DEATH_REGION), DEATH_FRAME_PIXELS * i,
                            0, DEATH_FRAME_PIXELS, DEATH_FRAME_PIXELS);
    }
    deathAnimation =
        std::make_unique<platform::FrameAnimation<>>(DEATH_FRAME_SECONDS, std::move(frames));
}

AirEnemy::~AirEnemy() = default;

void AirEnemy::buildBody(const MapRectangle& r) {
    platform::CircleOutline circle;
    circle.setRadius(CIRCLE_RADIUS);
    body = platform::makeOneShapeBody(*world, platform::BodyKind::Kinematic, r.centre(), circle,
                                      {ENEMY, BODY_MASK, 0}, true, this);
    mainFixture = &body->fixture(0);
}

void AirEnemy::attachHitShape(const platform::Outline& shape) {
    platform::FixtureDefinition fixture;
    fixture.shape = &shape;
    fixture.isSensor = true;
    fixture.filter = {HIT_SHAPE, HIT_MASK, 0};
    body->attachFixture(fixture)->setOwner(this);
}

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

bool AirEnemy::deathStep() {
    if (state != AirEnemyState::DEAD || destroyed) {
        return false;
    }
    killReaction();
    return destroyed;
}

void AirEnemy::killReaction() {
    scoreKill(scored, *deathSound);
    disableFixtures(*body, *mainFixture, OUT_OF_PLAY);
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

float AirEnemy::distanceAhead() const {
    return body->position().x - playerPosition().x;
}

void AirEnemy::centreOnBody() {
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
    centreOnBody();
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
    if (distanceAhead() <= WAKE_DISTANCE && asleep) {
        asleep = false;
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
        if (climbing && body->position().y >= HIGHEST) {
            climbing = false;
            // Out of the simulation it stays where it is, still drawn.
            body->setSimulated(false);
        }
    }
    showRegion(currentFrame(delta));
    centreOnBody();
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
    for (int i = 1; i <= FLAP_FRAMES; ++i) {
        frames.emplace_back(strip, SWOOPER_PIXELS_WIDE * i, 0, SWOOPER_PIXELS_WIDE,
                            SWOOPER_PIXELS_HIGH);
    }
    flapAnimation =
        std::make_unique<platform::FrameAnimation<>>(FLAP_FRAME_SECONDS, std::move(frames));
    placeAndSize(0.0f, 0.0f, SIZE, SIZE);
    centreOnBody();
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
    if (distanceAhead() <= WAKE_DISTANCE && asleep) {
        asleep = false;
        dropping = true;
        wakePoint = playerPosition();
    }
    if (!asleep) {
        if (dropping) {
            body->setVelocity(0.0f, DROP_SPEED);
        }
        if (body->position().y <= CRUISE && dropping) {
            body->setVelocity(0.0f, 0.0f);
            dropping = false;
            zigzag = true;
            rising = true;
        }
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
        if (zigzag && body->position().x <= wakePoint.x - RANGE) {
            zigzag = false;
            // Its rising or sinking stays set: a body out of the simulation ignores the
            // velocity it is still given.
            body->setSimulated(false);
        }
    }
    showRegion(currentFrame(delta));
    centreOnBody();
}

}  // namespace entities
