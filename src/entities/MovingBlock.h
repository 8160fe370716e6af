#pragma once

#include "entities/MapRectangle.h"
#include "platform/Physics.h"
#include "platform/PictureRegion.h"
#include "platform/SpriteBase.h"
#include "platform/Vec2.h"

namespace entities {

class LevelParts;

// A stone block of level 2 on a kinematic body that only the player meets. About one in
// four bobs up and down while the player is near (from BOB_BOTTOM below its home point to
// BOB_TOP above it, starting downwards); the others stand still. When the level is finished
// the last block of the map is started and glides to the right.
class MovingBlock : public platform::SpriteBase, public platform::PhysicsOwner {
  public:
    static constexpr const char* PICTURE = "sprites/moving_block.png";
    static constexpr float WIDTH = 0.36f;
    static constexpr float HEIGHT = 0.256f;
    // A bobbing block this far or more to the right of the player stands frozen.
    static constexpr float WAKE_DISTANCE = 2.048f;
    static constexpr float BOB_SPEED = 0.2f;
    static constexpr float BOB_TOP = 0.04f;     // above the home point
    static constexpr float BOB_BOTTOM = 0.32f;  // below the home point
    static constexpr float GLIDE_SPEED = 0.3f;

    MovingBlock(LevelParts& screen, const MapRectangle& rectangle);
    ~MovingBlock() override;

    virtual void destroy();
    // Stops the bobbing and sends the block gliding to the right, also when it stood
    // frozen out of the simulation.
    virtual void start();
    virtual void update(float delta);

    bool isBobbing() const { return bobbing; }
    bool isMovingDown() const { return movingDown; }
    bool isMovingUp() const { return movingUp; }
    platform::Vec2 getAnchor() const { return anchor; }
    // Null once destroyed.
    platform::PhysicsBody* getBody() const { return body; }

  private:
    void buildBody(const MapRectangle& rectangle);
    void placeSprite();

    bool bobbing = false;
    bool movingDown = true;
    bool movingUp = false;
    platform::PhysicsBody* body = nullptr;
    LevelParts& screen;
    platform::Vec2 anchor;
    platform::PictureRegion picture;
};

}  // namespace entities
