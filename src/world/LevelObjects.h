#pragma once

#include <memory>
#include <vector>

#include "entities/MapRectangle.h"
#include "platform/GrowList.h"
#include "platform/Physics.h"

namespace entities {
class Enemy;
class TouchObject;
}  // namespace entities

namespace world {

class PlayScreenBase;

// The object holder of level 1. Its constructor turns the map's object layers into the
// ground and walls, the fixed blocks with their harmful edges, the goal line, and the
// pickups and enemies, which it keeps in two lists.
//
// The lists own their members. An enemy that takes itself out of the list from its own
// update is moved to the holder's departed list (retireEnemy), where it and its sound stay
// until the level is released, so nothing is freed while its update is on the stack.
class LevelObjects : public platform::PhysicsOwner {
  public:
    using EnemyList = platform::GrowList<std::unique_ptr<entities::Enemy>>;
    using TouchList = platform::GrowList<std::unique_ptr<entities::TouchObject>>;

    // Map layers, by their index in the level-1 map's layer list.
    static constexpr int PICKUP_LAYER = 3;
    static constexpr int GOAL_LAYER = 4;
    static constexpr int BLOCK_LAYER = 5;
    static constexpr int ENEMY_LAYER = 6;
    static constexpr int BONUS_LAYER = 7;
    static constexpr int GROUND_LAYER = 8;

    explicit LevelObjects(PlayScreenBase& screen);
    ~LevelObjects() override;

    virtual void disposeAll();
    virtual EnemyList& getEnemies() { return enemies; }
    virtual TouchList& getTouchObjects() { return touchObjects; }

    // Takes the enemy out of the enemy list and keeps it until disposeAll.
    void retireEnemy(const entities::Enemy* enemy);
    int departedCount() const { return static_cast<int>(departed.size()); }

  private:
    EnemyList enemies;
    TouchList touchObjects;
    std::vector<std::unique_ptr<entities::Enemy>> departed;
};

// The rectangle objects of one object layer of the screen's map, in layer order (every
// other object kind is left out). A missing layer, or one that holds tiles, is a malformed
// map: PlatformError naming the map file.
std::vector<entities::MapRectangle> layerRectangles(PlayScreenBase& screen, int layerIndex);

}  // namespace world
