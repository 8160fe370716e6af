/*
 * Fills level 2's physics world from its map and owns the entities made from it. The constructor
 * checks the layer count before it creates anything, then works through the layers, leaving some
 * flyer and walker rectangles empty at random. Last it checks that the lists other code relies on
 * have a first member. disposeAll releases the entities in two passes, bodies before objects.
 */
#include "world/LevelTwoObjects.h"

#include <string>

#include "app/WorldUnits.h"

#include "entities/AirEnemy.h"
#include "entities/Categories.h"
#include "entities/LevelTwoEnemyBase.h"
#include "entities/MovingBlock.h"
#include "entities/TouchObject.h"
#include "entities/TriggerZone.h"
#include "platform/Error.h"
#include "platform/Random.h"
#include "platform/TiledMap.h"
#include "world/LevelObjects.h"
#include "world/LevelTwoScreen.h"

namespace world {

using app::PIXELS_PER_UNIT;
using entities::MapRectangle;

namespace {
using namespace entities::category;
// HIT_SHAPE is in this mask and not in level 1's, 3594 against 3082. It lets hit shapes meet the
// ground, which the rule that disables a boulder depends on.
constexpr std::int16_t GROUND_MASK = GOAL_RUNNER | HURT_PLAYER | HIT_SHAPE | ENEMY | PLAYER;
// GOAL_RUNNER is left out, unlike in level 1, so only the two player categories can touch the goal
// line.
constexpr std::int16_t GOAL_MASK = HURT_PLAYER | PLAYER;
static_assert(GROUND_MASK == 3594 && GOAL_MASK == 1026);

// A third each: 0, 1 or 2.
int pickOfThree() {
    // The cast drops the fraction: a draw of 0.5 gives 1.5 and then 1.
    return static_cast<int>(platform::randomUnit() * 3.0f);
}

// A static body at the rectangle's centre with one box of the rectangle's size.
void makeStaticBox(platform::PhysicsWorld& world, const MapRectangle& r, std::int16_t category,
                   std::int16_t mask, bool sensor, platform::PhysicsOwner* owner) {
    platform::PolygonOutline box;
    box.makeBox(r.width / 2.0f / PIXELS_PER_UNIT, r.height / 2.0f / PIXELS_PER_UNIT);
    platform::makeOneShapeBody(world, platform::BodyKind::Static, r.centre(), box,
                               {category, mask, 0}, sensor, owner);
}
}  // namespace

LevelTwoObjects::LevelTwoObjects(LevelTwoScreen& screen) {
    const platform::TiledMap& map = *screen.getMap();
    // Index 13 is the highest one read, so 14 layers are the minimum; a map with 13 ends at index
    // 12 and is refused before a body exists.
    if (map.layerCount() < LAYER_COUNT) {
        throw platform::PlatformError(map.name(), "level 2 needs layers 0 to 13 (the map has " +
                                                      std::to_string(map.layerCount()) +
                                                      " layers)");
    }
    platform::PhysicsWorld& world = *screen.getWorld();
    for (const MapRectangle& r : layerRectangles(screen, GROUND_LAYER)) {
        // The holder is passed as the ground's owner. The contact rules ask both fixtures of a
        // ground contact for their owner's class, and this one is never taken for a TimedHazard.
        makeStaticBox(world, r, GROUND, GROUND_MASK, false, this);
    }
    for (const MapRectangle& r : layerRectangles(screen, GOAL_LAYER)) {
        makeStaticBox(world, r, GOAL_LINE, GOAL_MASK, true, this);
    }
    for (const MapRectangle& r : layerRectangles(screen, BLOCK_LAYER)) {
        movingBlocks.add(std::make_unique<entities::MovingBlock>(screen, r));
    }
    for (const MapRectangle& r : layerRectangles(screen, FLYER_LAYER)) {
        // A null result is skipped and not stored, so the list holds no null entries and
        // disposeAll can call each one without a test. Each rectangle uses up one random draw even
        // when it makes nothing.
        if (auto flyer = makeFlyer(screen, r, pickOfThree())) {
            flyers.add(std::move(flyer));
        }
    }
    for (const MapRectangle& r : layerRectangles(screen, WALKER_LAYER)) {
        // Walkers follow the same rule with a draw of their own, so about a third of their
        // rectangles stay empty too.
        if (auto walker = makeWalker(screen, r, pickOfThree())) {
            walkers.add(std::move(walker));
        }
    }
    for (const MapRectangle& r : layerRectangles(screen, PICKUP_LAYER)) {
        pickups.add(std::make_unique<entities::Pickup>(screen, r));
    }
    // Bonus pickups join the ordinary ones in a single list, after them, and are handled through
    // the shared TouchObject base from then on.
    for (const MapRectangle& r : layerRectangles(screen, BONUS_LAYER)) {
        pickups.add(std::make_unique<entities::BonusPickup>(screen, r));
    }
    // Zones are numbered from 0 in layer order, so a zone's index is also its position in
    // triggerZones. Skipping a rectangle here without care for the index would break that match.
    int index = 0;
    for (const MapRectangle& r : layerRectangles(screen, ZONE_LAYER)) {
        triggerZones.add(std::make_unique<entities::TriggerZone>(screen, r, index));
        ++index;
    }
    // The finish starts the last block, and a fresh level starts at the first zone.
    if (movingBlocks.isEmpty()) {
        throw platform::PlatformError(map.name(), "layer 9 has no moving block");
    }
    if (triggerZones.isEmpty()) {
        throw platform::PlatformError(map.name(), "layer 13 has no trigger zone");
    }
}

// Defined where the entity classes are complete, as the owning pointers in the five lists require.
LevelTwoObjects::~LevelTwoObjects() = default;

std::unique_ptr<entities::AirEnemy> LevelTwoObjects::makeFlyer(LevelTwoScreen& screen,
                                                               const MapRectangle& r, int pick) {
    switch (pick) {
        case 0:
            return std::make_unique<entities::FlyingEnemy>(screen, r);
        case 1:
            return std::make_unique<entities::SwoopingEnemy>(screen, r);
        default:
            return nullptr;
    }
}

std::unique_ptr<entities::LevelTwoEnemyBase> LevelTwoObjects::makeWalker(LevelTwoScreen& screen,
                                                                         const MapRectangle& r,
                                                                         int pick) {
    // Pick 0 makes variant B and pick 1 variant A, not the alphabetical order. The default covers
    // 2 and makes nothing.
    switch (pick) {
        case 0:
            return std::make_unique<entities::LevelTwoEnemyB>(screen, r);
        case 1:
            return std::make_unique<entities::LevelTwoEnemyA>(screen, r);
        default:
            return nullptr;
    }
}

// Every destroy call comes before the first clear, because clearing a list frees its entities.
// Calling this again is harmless, since the lists are then empty.
void LevelTwoObjects::disposeAll() {
    for (auto& flyer : flyers) {
        flyer->destroy();
    }
    for (auto& pickup : pickups) {
        pickup->destroy();
    }
    for (auto& block : movingBlocks) {
        block->destroy();
    }
    for (auto& walker : walkers) {
        walker->destroy();
    }
    for (auto& zone : triggerZones) {
        zone->destroy();
    }
    flyers.clear();
    pickups.clear();
    movingBlocks.clear();
    walkers.clear();
    triggerZones.clear();
}

}  // namespace world
