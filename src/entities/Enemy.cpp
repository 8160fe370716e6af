/*
 * Stands level 1's crawlers on dynamic bodies and takes them out of the level after a shot or a
 * knock-off. The base constructor makes the body, on which each kind's constructor then puts its
 * picture and hit shape. An update picks the picture and state first, and its later steps branch
 * on that state. Both ways out end in leaveLevel(), after which the body is null and the update
 * must not touch it.
 */
#include "entities/Enemy.h"

#include "entities/Categories.h"
#include "entities/KillReaction.h"
#include "entities/LevelParts.h"
#include "platform/Files.h"
#include "platform/PackedAtlas.h"

namespace entities {

using platform::PictureRegion;
using platform::Vec2;

namespace {
using namespace category;
// One 128-pixel cell at 500 pixels to a world unit.
constexpr float SIZE = 0.256f;
constexpr float DYING_SECONDS = 1.0f;
constexpr float BOTTOM = -1.0f;
constexpr float SINK_SPEED = -0.3f;
}  // namespace

Enemy::Enemy(LevelParts& theScreen, const MapRectangle& rectangle)
    : world(theScreen.getWorld()), screen(theScreen) {
    buildBody(rectangle);
    deathAnimation = makeDeathAnimation(*screen.getAtlas());
    sound = platform::loadSoundEffect(platform::assetFile(DEATH_SOUND));
}

Enemy::~Enemy() = default;

void Enemy::buildBody(const MapRectangle& r) {
    platform::CircleOutline circle;
    circle.setRadius(0.07f);
    body = platform::makeOneShapeBody(*world, platform::BodyKind::Dynamic, r.centre(), circle,
                                      {ENEMY, ENEMY_BODY_MASK, 0}, false, this);
    baseFixture = &body->fixture(0);
}

void Enemy::showKind(int cellX) {
    // Cells are 128 pixels square; the strip holds the kinds in the order A, C, B, D.
    stillPicture = PictureRegion(screen.getAtlas()->regionByName(KINDS_REGION), cellX, 0, 128, 128);
    placeAndSize(0.0f, 0.0f, SIZE, SIZE);
    const Vec2 at = body->position();
    centreOn(at.x, at.y);
    showRegion(stillPicture);
}

void Enemy::attachHitShape(const std::vector<Vec2>& vertices) {
    platform::PolygonOutline polygon;
    polygon.setVertices(vertices);
    platform::FixtureDefinition fixture;
    fixture.shape = &polygon;
    fixture.friction = 0.2f;
    fixture.isSensor = true;
    fixture.filter.category = HIT_SHAPE;
    fixture.filter.mask = HIT_SHAPE_MASK;
    body->attachFixture(fixture)->setOwner(this);
}

void Enemy::knockOff(bool value) {
    setRotation(15.0f);
    knockedOff = value;
}

const PictureRegion& Enemy::pickFrame(float delta) {
    // Has to run before the rest of update(), which reads the state and timer written here; the
    // timer is 0 in a state's first update.
    state = getState();
    const PictureRegion& picture =
        state == EnemyState::Dying ? deathAnimation->frameAt(stateTimer, false) : stillPicture;
    stateTimer = state == previousState ? stateTimer + delta : 0.0f;
    previousState = state;
    return picture;
}

void Enemy::disableFixtures(std::int16_t category) {
    // The namespace is spelled out because this member hides the free function of the same name.
    entities::disableFixtures(*body, *baseFixture, category);
}

void Enemy::leaveLevel() {
    world->destroyBody(body);
    body = nullptr;
    baseFixture = nullptr;
    // The holder keeps this enemy (and its sound) until the level is released.
    screen.retireEnemy(*this);
}

void Enemy::killReaction() {
    scoreKill(scoreGiven, *sound);
    disableFixtures(OUT_OF_PLAY);
}

void Enemy::update(float delta) {
    showRegion(pickFrame(delta));
    if (state == EnemyState::Dying && !removed) {
        killReaction();
        // The timer starts at 0, so with updates 0.25 s apart the fifth one removes the enemy.
        // Meanwhile the body drops but the picture stays put, since only a knocked-off enemy is
        // recentred.
        if (stateTimer >= DYING_SECONDS) {
            setOpacity(0.0f);
            removed = true;
            leaveLevel();
            return;
        }
    }
    // Setting the velocity anew in each update keeps gravity from building up: from a height of
    // 0.5 the enemy sinks to -1.0 in about 5 s.
    if (knockedOff && body->position().y >= BOTTOM && state != EnemyState::Dying) {
        disableFixtures(OUT_OF_PLAY);
        body->setVelocity(0.0f, SINK_SPEED);
        const Vec2 at = body->position();
        centreOn(at.x, at.y);
    }
    // Also ends a dying enemy whose body falls this far before its second is up.
    if (body->position().y <= BOTTOM) {
        leaveLevel();
    }
}

void Enemy::destroy() {
    if (body != nullptr) {
        world->destroyBody(body);
        body = nullptr;
        baseFixture = nullptr;
    }
    // Outside the body check, because an enemy that has left the level has no body but still holds
    // its sound.
    if (sound) {
        sound->release();
    }
}

EnemyVariantA::EnemyVariantA(LevelParts& screen, const MapRectangle& rectangle)
    : Enemy(screen, rectangle) {
    showKind(0);
    addHitShape();
}

void EnemyVariantA::addHitShape() {
    attachHitShape({{-0.064f, -0.064f}, {0.064f, -0.064f}, {-0.08f, 0.16f}, {0.08f, 0.16f}});
}

EnemyVariantB::EnemyVariantB(LevelParts& screen, const MapRectangle& rectangle)
    : Enemy(screen, rectangle) {
    showKind(256);
    addHitShape();
}

void EnemyVariantB::addHitShape() {
    attachHitShape({{-0.1f, -0.064f},
                    {0.1f, -0.064f},
                    {-0.02f, 0.14f},
                    {0.02f, 0.14f},
                    {0.08f, 0.06f},
                    {-0.08f, 0.06f}});
}

EnemyVariantC::EnemyVariantC(LevelParts& screen, const MapRectangle& rectangle)
    : Enemy(screen, rectangle) {
    showKind(128);
    addHitShape();
}

void EnemyVariantC::addHitShape() {
    attachHitShape({{-0.1f, -0.064f}, {0.1f, -0.064f}, {-0.12f, 0.11f}, {0.1f, 0.11f}});
}

EnemyVariantD::EnemyVariantD(LevelParts& screen, const MapRectangle& rectangle)
    : Enemy(screen, rectangle) {
    showKind(384);
    addHitShape();
}

void EnemyVariantD::addHitShape() {
    // The top runs from -0.08 to 0.04, so this shape leans left of the body's centre.
    attachHitShape({{-0.1f, -0.064f}, {0.1f, -0.064f}, {-0.08f, 0.18f}, {0.04f, 0.18f}});
}

}  // namespace entities
