/*
 * Carries one boulder from its creation ahead of the player to its removal behind. The constructor
 * reads the player's position, so the player and its body must exist first. Each update moves the
 * sprite onto the body, renews the speed and measures the gap to the player; disable() changes
 * only filter and opacity, so that cycle goes on.
 */
#include "entities/TimedHazard.h"

#include "entities/Categories.h"
#include "entities/LevelParts.h"
#include "entities/Player.h"
#include "platform/GrowList.h"
#include "platform/PackedAtlas.h"

namespace entities {

namespace {
using namespace category;
// HURT_PLAYER is not in the mask, so a player who is still blinking does not meet the boulder.
constexpr std::int16_t MASK = GROUND | PLAYER;
static_assert(MASK == 258);
constexpr float HALF_WIDTH = 0.08f;
constexpr float HALF_HEIGHT = 0.128f;
constexpr float WIDTH = 0.366f;
constexpr float HEIGHT = 0.3f;
}  // namespace

TimedHazard::TimedHazard(LevelParts& theScreen) : screen(theScreen) {
    alive = true;
    buildBody();
    // The enemy atlas of the screen, which every level-2 screen has.
    picture = platform::PictureRegion(screen.getEnemyAtlas()->regionByName(REGION), 0, 0, 183, 150);
    placeAndSize(0.0f, 0.0f, WIDTH, HEIGHT);
    showRegion(picture);
    // Made after the frame's draw: placed now, so its first frame shows it where it is.
    placeSprite();
}

TimedHazard::~TimedHazard() = default;

void TimedHazard::buildBody() {
    const float playerX = screen.getPlayer()->getBody().position().x;
    platform::PolygonOutline box;
    box.makeBox(HALF_WIDTH, HALF_HEIGHT);
    body = platform::makeOneShapeBody(*screen.getWorld(), platform::BodyKind::Dynamic,
                                      platform::Vec2(playerX + AHEAD, SPAWN_Y), box,
                                      {HIT_SHAPE, MASK, 0}, true, this);
    body->setGravityFactor(0.0f);
}

void TimedHazard::placeSprite() {
    const platform::Vec2 at = body->position();
    centreOn(at.x, at.y);
}

void TimedHazard::update(float) {
    placeSprite();
    body->setVelocity(-SPEED, 0.0f);
    const float playerX = screen.getPlayer()->getBody().position().x;
    // From 2.56 ahead to 3.84 behind is 6.4 in all, about 7.1 seconds at speed 0.9 if the player
    // stands still.
    if (playerX - body->position().x >= BEHIND_LIMIT) {
        alive = false;
        body->setSimulated(false);
        // This nulls the body that placeSprite() reads, so the hazard must leave the list and not
        // be updated again.
        destroy();
        // The list keeps the hazard until the frame ends.
        screen.getHazards()->removeValue(this);
    }
}

void TimedHazard::disable() {
    platform::CollisionFilter filter;
    filter.category = OUT_OF_PLAY;
    filter.mask = -1;
    body->fixture(0).applyFilter(filter);
    setOpacity(0.0f);
}

void TimedHazard::destroy() {
    if (body != nullptr) {
        screen.getWorld()->destroyBody(body);
        body = nullptr;
    }
}

}  // namespace entities
