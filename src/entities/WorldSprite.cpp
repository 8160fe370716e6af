/*
 * Carries one map tile's picture downwards on a kinematic body. The constructor turns the tile's
 * cell and pixel size into world units; each update sets the body's velocity and then copies its
 * position to the sprite.
 */
#include "entities/WorldSprite.h"

#include "app/WorldUnits.h"
#include "entities/Categories.h"
#include "entities/LevelParts.h"
#include "platform/Random.h"

namespace entities {

using app::PIXELS_PER_UNIT;
using app::TILE_PIXELS;

namespace {
constexpr float SINK_SPEED = -0.5f;
// From y = 3 a piece covers 4 units to reach this height, 8 seconds at SINK_SPEED.
constexpr float BOTTOM = -1.0f;
}  // namespace

WorldSprite::WorldSprite(LevelParts& screen, const platform::SpriteBase& tileSprite,
                         const platform::PictureRegion& tilePicture)
    : picture(tilePicture), world(screen.getWorld()) {
    setRotation(platform::randomUnit() * 20.0f);
    buildBody(*world, tileSprite.getX(), tileSprite.getY());
    placeAndSize(0.0f, 0.0f, tileSprite.getWidth() / PIXELS_PER_UNIT,
                 tileSprite.getHeight() / PIXELS_PER_UNIT);
}

void WorldSprite::buildBody(platform::PhysicsWorld& theWorld, float column, float row) {
    platform::PolygonOutline box;
    box.makeBox(BOX_HALF_EXTENT, BOX_HALF_EXTENT);
    body = platform::makeOneShapeBody(
        theWorld, platform::BodyKind::Kinematic,
        platform::Vec2(column * TILE_PIXELS / PIXELS_PER_UNIT, row * TILE_PIXELS / PIXELS_PER_UNIT),
        box, {category::OUT_OF_PLAY, -1, 0}, false, this);
}

// Uses the body unchecked, so it must not run after destroy().
void WorldSprite::update() {
    if (body->position().y <= BOTTOM) {
        body->setSimulated(false);
    }
    body->setVelocity(0.0f, SINK_SPEED);
    const platform::Vec2 at = body->position();
    setPosition(at.x, at.y);
    showRegion(picture);
}

// The null check lets a second call do nothing.
void WorldSprite::destroy() {
    if (body != nullptr) {
        world->destroyBody(body);
        body = nullptr;
    }
}

}  // namespace entities
