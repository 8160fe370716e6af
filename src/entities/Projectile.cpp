#include "entities/Projectile.h"

#include <cmath>

#include "entities/Categories.h"
#include "entities/LevelParts.h"
#include "entities/Player.h"
#include "platform/PackedAtlas.h"

namespace entities {

using platform::Vec2;

Projectile::Projectile(LevelParts& screen, float x, float y, ShotKind theKind)
    : kind(theKind), world(screen.getWorld()), player(screen.getPlayer()) {
    alive = true;
    goingLeft = !player->isFacingRight();
    region = platform::PictureRegion(screen.getAtlas()->regionByName(REGION), 1, 1, 30, 14);
    const bool right = player->isFacingRight();
    velocity = right ? Vec2(SPEED, 0.0f) : Vec2(-SPEED, 0.0f);
    start = player->getState() == PlayerState::RUNNING ? Vec2(x + 0.14f, y + 0.07f)
                                                       : Vec2(x + 0.14f, y + 0.16f);
    if (!right) {
        start.x -= 0.26f;
    }
    end = right ? Vec2(start.x + RANGE, start.y) : Vec2(start.x - RANGE, start.y);
    buildBody();
    placeAndSize(0.0f, 0.0f, 0.12f, 0.056f);
    showRegion(region);
    // Centred on its body as every flight step does, so that the draw before its first
    // update shows it where it was fired.
    centreOn(start.x, start.y);
}

void Projectile::buildBody() {
    platform::CircleOutline circle;
    circle.setRadius(0.03f);
    using namespace category;
    constexpr std::int16_t MASK = HIT_SHAPE | BLOCK_EDGE | FIXED_BLOCK;
    static_assert(MASK == 704);
    body = platform::makeOneShapeBody(*world, platform::BodyKind::Dynamic, start, circle,
                                      {PROJECTILE, MASK, 0}, true, this);
    body->setGravityFactor(0.0f);
}

void Projectile::update(float delta) {
    if (alive) {
        fly(delta);
    } else {
        discard();
    }
}

void Projectile::fly(float delta) {
    if (kind == ShotKind::DIAGONAL) {
        setRotation(goingLeft ? 135.0f : 45.0f);
        // The frame's seconds are added to the speed, as the shot has always flown.
        body->setVelocity(velocity.x + delta, std::fabs(velocity.x) + delta);
    } else {
        body->setVelocity(velocity.x + delta, velocity.y);
    }
    const Vec2 at = body->position();
    centreOn(at.x, at.y);
    showRegion(region);
    const float x = body->position().x;
    if (!goingLeft && x > end.x) {
        alive = false;
    }
    if (goingLeft && x < end.x) {
        alive = false;
    }
}

void Projectile::discard() {
    // Out of the list first (the list keeps the shot until the frame ends), then the body.
    player->getProjectiles().removeValue(this);
    world->destroyBody(body);
    body = nullptr;
}

}  // namespace entities
