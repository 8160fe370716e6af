#pragma once

#include <memory>

#include "entities/MapRectangle.h"
#include "platform/GrowList.h"
#include "platform/Physics.h"

namespace entities {
class AirEnemy;
class LevelTwoEnemyBase;
class MovingBlock;
class TouchObject;
class TriggerZone;
}  // namespace entities

namespace world {

class LevelTwoScreen;

// The object holder of level 2. Its constructor turns the map's object layers into the
// ground and walls and the goal line, and into the moving blocks, airborne enemies,
// walking enemies, pickups and trigger zones, which it keeps in five lists in map order.
// A map without the object layers, without a moving block or without a trigger zone is
// malformed: PlatformError naming the map file.
class LevelTwoObjects : public platform::PhysicsOwner {
  public:
    using FlyerList = platform::GrowList<std::unique_ptr<entities::AirEnemy>>;
    using PickupList = platform::GrowList<std::unique_ptr<entities::TouchObject>>;
    using BlockList = platform::GrowList<std::unique_ptr<entities::MovingBlock>>;
    using WalkerList = platform::GrowList<std::unique_ptr<entities::LevelTwoEnemyBase>>;
    using ZoneList = platform::GrowList<std::unique_ptr<entities::TriggerZone>>;

    // Map layers, by their index in the level-2 map's layer list.
    static constexpr int GROUND_LAYER = 3;
    static constexpr int PICKUP_LAYER = 6;
    static constexpr int BONUS_LAYER = 7;
    static constexpr int BLOCK_LAYER = 9;
    static constexpr int FLYER_LAYER = 10;
    static constexpr int WALKER_LAYER = 11;
    static constexpr int GOAL_LAYER = 12;
    static constexpr int ZONE_LAYER = 13;
    static constexpr int LAYER_COUNT = 14;

    explicit LevelTwoObjects(LevelTwoScreen& screen);
    ~LevelTwoObjects() override;

    // Destroys every entity's body (flyers, pickups, blocks, walkers, zones) and empties
    // the lists.
    virtual void disposeAll();
    virtual ZoneList& getTriggerZones() { return triggerZones; }
    virtual BlockList& getMovingBlocks() { return movingBlocks; }
    virtual FlyerList& getFlyers() { return flyers; }
    virtual PickupList& getPickups() { return pickups; }
    virtual WalkerList& getWalkers() { return walkers; }

    // The airborne and walking enemy that a rectangle of layer 10 or 11 makes for the
    // builder's random pick: 0 a flying enemy or walker B, 1 a swooping enemy or walker A,
    // 2 nothing (null).
    static std::unique_ptr<entities::AirEnemy> makeFlyer(LevelTwoScreen& screen,
                                                         const entities::MapRectangle& r, int pick);
    static std::unique_ptr<entities::LevelTwoEnemyBase> makeWalker(LevelTwoScreen& screen,
                                                                   const entities::MapRectangle& r,
                                                                   int pick);

  private:
    FlyerList flyers;
    PickupList pickups;
    BlockList movingBlocks;
    WalkerList walkers;
    ZoneList triggerZones;
};

}  // namespace world
