#pragma once

#include "platform/Physics.h"
#include "platform/PictureRegion.h"
#include "platform/SpriteBase.h"

namespace entities {

class LevelParts;
// A piece of collapsing floor: the picture of one map tile on a kinematic body that sinks
// at a steady speed until it is below the level. The picture and the world belong to the
// level; the piece destroys its own body.
class WorldSprite : public platform::SpriteBase, public platform::PhysicsOwner {
  public:
    // Half extents of the piece's box. The piece is out of play, in no collision rule, and
    // its box only needs some extent, since the physics engine makes no box without one.
    static constexpr float BOX_HALF_EXTENT = 0.01f;

    // tileSprite: a sprite of the tile's picture, `picture`, whose position is the cell's
    // column and row and whose size is the picture's in pixels.
    WorldSprite(LevelParts& screen, const platform::SpriteBase& tileSprite,
                const platform::PictureRegion& picture);

    virtual void destroy();
    virtual void update();

    platform::PhysicsBody& getBody() const { return *body; }

  private:
    void buildBody(platform::PhysicsWorld& world, float column, float row);

    platform::PictureRegion picture;
    platform::PhysicsWorld* world;
    platform::PhysicsBody* body = nullptr;
};

}  // namespace entities
