#pragma once

#include "platform/Physics.h"
#include "platform/SpriteBase.h"

namespace entities {

// The walking enemies of level 2 (map layer 11), as the level sees them: the holder
// destroys them with the level, and the screen updates and draws them once a frame.
class LevelTwoEnemyBase : public platform::SpriteBase, public platform::PhysicsOwner {
  public:
    ~LevelTwoEnemyBase() override = default;

    virtual void destroy() = 0;
    virtual void update(float delta) = 0;
};

}  // namespace entities
