/*
 * Fills level 1's physics world from its map and keeps the entities that came out of it. The
 * constructor reads one object layer at a time through layerRectangles, making plain bodies for
 * the ground, blocks and goal line, and list entries for pickups and enemies. During play
 * retireEnemy moves an enemy between two owning containers without freeing it. disposeAll ends the
 * level: it destroys what is still listed, then frees the listed and the departed entities
 * together.
 */
#include "world/LevelObjects.h"

#include "entities/Categories.h"
#include "entities/Enemy.h"
#include "entities/TouchObject.h"
#include "platform/Error.h"
#include "platform/Random.h"
#include "platform/TiledMap.h"
#include "world/PlayScreenBase.h"

namespace world {

using app::PIXELS_PER_UNIT;
using entities::MapRectangle;

namespace {
using namespace entities::category;
constexpr std::int16_t GROUND_MASK = GOAL_RUNNER | HURT_PLAYER | ENEMY | PLAYER;
constexpr std::int16_t BLOCK_MASK = ENEMY | PROJECTILE | PLAYER;
constexpr std::int16_t EDGE_MASK = PROJECTILE | PLAYER;
constexpr std::int16_t GOAL_MASK = GOAL_RUNNER | HURT_PLAYER | PLAYER;
// Pins the combined bits, so a change to a category's value stops the build here. BLOCK_MASK is
// EDGE_MASK plus the ENEMY bit, 6 + 8 = 14: enemies meet the block itself but not its harmful
// edge.
static_assert(GROUND_MASK == 3082 && BLOCK_MASK == 14 && EDGE_MASK == 6 && GOAL_MASK == 3074);

// A body of the given kind at the rectangle's centre with one box of the rectangle's size.
platform::PhysicsBody* makeBoxBody(platform::PhysicsWorld& world, const MapRectangle& r,
                                   platform::BodyKind kind, std::int16_t category,
                                   std::int16_t mask, bool sensor, platform::PhysicsOwner* owner) {
    platform::PolygonOutline box;
    // The box is given by half its width and half its height, measured from the body's centre,
    // hence the division by 2 before the change from pixels to world units.
    box.makeBox(r.width / 2.0f / PIXELS_PER_UNIT, r.height / 2.0f / PIXELS_PER_UNIT);
    return platform::makeOneShapeBody(world, kind, r.centre(), box, {category, mask, 0}, sensor,
                                      owner);
}
}  // namespace

LevelObjects::LevelObjects(PlayScreenBase& screen) {
    platform::PhysicsWorld& world = *screen.getWorld();
    // One definition serves all the blocks. It outlives the outline made inside the loop, so shape
    // has to be pointed at the current outline before each attachFixture.
    platform::FixtureDefinition edgeDef;

    for (const MapRectangle& r : layerRectangles(screen, GROUND_LAYER)) {
        makeBoxBody(world, r, platform::BodyKind::Static, GROUND, GROUND_MASK, false, this);
    }
    for (const MapRectangle& r : layerRectangles(screen, BLOCK_LAYER)) {
        platform::PhysicsBody* body = makeBoxBody(world, r, platform::BodyKind::Kinematic,
                                                  FIXED_BLOCK, BLOCK_MASK, false, this);
        // The harmful edge: the block's left side, from half its height below its bottom
        // up to a third of its height above its centre.
        platform::SegmentOutline edge;
        const float left = -r.width / 2.0f / PIXELS_PER_UNIT;
        // Heights are relative to the block's centre. For a block 90 pixels high, whose side runs
        // from -45 to 45, the edge runs from -90 to 30, which leaves the top 15 pixels of the side
        // harmless.
        edge.set(left, -r.height / PIXELS_PER_UNIT, left, r.height / 3.0f / PIXELS_PER_UNIT);
        edgeDef.shape = &edge;
        edgeDef.filter.category = BLOCK_EDGE;
        edgeDef.filter.mask = EDGE_MASK;
        // As a sensor the edge reports the touch without blocking movement; the solid box of the
        // same body does the blocking.
        edgeDef.isSensor = true;
        body->attachFixture(edgeDef)->setOwner(this);
    }
    for (const MapRectangle& r : layerRectangles(screen, GOAL_LAYER)) {
        makeBoxBody(world, r, platform::BodyKind::Static, GOAL_LINE, GOAL_MASK, true, this);
    }
    for (const MapRectangle& r : layerRectangles(screen, PICKUP_LAYER)) {
        touchObjects.add(std::make_unique<entities::Pickup>(screen, r));
    }
    for (const MapRectangle& r : layerRectangles(screen, BONUS_LAYER)) {
        touchObjects.add(std::make_unique<entities::BonusPickup>(screen, r));
    }
    for (const MapRectangle& r : layerRectangles(screen, ENEMY_LAYER)) {
        // The cast drops the fraction, so a draw of 0.6 gives 2.4 and then 2, the third variant.
        // The default takes 3, so every rectangle yields an enemy.
        const int pick = static_cast<int>(platform::randomUnit() * 4.0f);
        switch (pick) {
            case 0:
                enemies.add(std::make_unique<entities::EnemyVariantA>(screen, r));
                break;
            case 1:
                enemies.add(std::make_unique<entities::EnemyVariantB>(screen, r));
                break;
            case 2:
                enemies.add(std::make_unique<entities::EnemyVariantC>(screen, r));
                break;
            default:
                enemies.add(std::make_unique<entities::EnemyVariantD>(screen, r));
                break;
        }
    }
}

// Defined here because the header only forward-declares the entity classes, and the owning
// pointers need the complete types to delete them.
LevelObjects::~LevelObjects() = default;

std::vector<MapRectangle> layerRectangles(PlayScreenBase& screen, int layerIndex) {
    const platform::TiledMap& map = *screen.getMap();
    const std::string where = "layer " + std::to_string(layerIndex);
    // The index is checked before the layer is fetched. With 8 layers the valid indexes are 0 to
    // 7, so asking for layer 8 throws.
    if (layerIndex < 0 || layerIndex >= map.layerCount()) {
        throw platform::PlatformError(
            map.name(),
            where + " is missing (the map has " + std::to_string(map.layerCount()) + " layers)");
    }
    const platform::ObjectLayer* layer = map.layer(layerIndex).asObjectLayer();
    if (layer == nullptr) {
        throw platform::PlatformError(map.name(), where + " is not an object layer");
    }
    std::vector<MapRectangle> out;
    for (const platform::MapRect& r : layer->rectangles()) {
        out.push_back({r.x, r.y, r.width, r.height});
    }
    return out;
}

void LevelObjects::retireEnemy(const entities::Enemy* enemy) {
    for (int i = 0; i < enemies.size(); ++i) {
        if (enemies.get(i).get() == enemy) {
            // The pointer is moved out before its slot is removed; removing the slot first would
            // free an enemy whose update may still be running. The return then ends the loop,
            // whose indexes no longer match the list. An enemy that is not listed changes nothing.
            departed.push_back(std::move(enemies.get(i)));
            enemies.removeIndex(i);
            return;
        }
    }
}

void LevelObjects::disposeAll() {
    // destroy runs on the listed entities while they still exist, and only then are the lists
    // emptied. A second call finds empty lists and does nothing.
    for (int i = 0; i < enemies.size(); ++i) {
        enemies.get(i)->destroy();
    }
    for (int i = 0; i < touchObjects.size(); ++i) {
        touchObjects.get(i)->destroy();
    }
    enemies.clear();
    touchObjects.clear();
    // Enemies that left the list earlier: their bodies are gone; their sounds go now.
    departed.clear();
}

}  // namespace world
