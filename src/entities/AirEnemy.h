#pragma once

#include "platform/Physics.h"
#include "platform/SpriteBase.h"

namespace entities {

// The airborne enemies of level 2 (map layer 10), as the level sees them: the holder
// destroys them with the level, the screen updates and draws them once a frame, and a shot
// that meets one clears its alive flag.
class AirEnemy : public platform::SpriteBase, public platform::PhysicsOwner {
  public:
    ~AirEnemy() override = default;

    virtual void destroy() = 0;
    virtual void setAlive(bool value) = 0;
    virtual void update(float delta) = 0;
};

}  // namespace entities
