#pragma once

#include "platform/Physics.h"
#include "platform/PictureRegion.h"
#include "platform/SpriteBase.h"

namespace entities {

class LevelParts;

// The boulder that level 2 sends at regular times: made AHEAD of the player at SPAWN_Y, it
// flies left at SPEED without falling, on a sensor that hurts the player and is turned off
// by a wall, and leaves the level once it is BEHIND_LIMIT behind the player.
class TimedHazard : public platform::SpriteBase, public platform::PhysicsOwner {
  public:
    static constexpr const char* REGION = "hazard";
    static constexpr float AHEAD = 2.56f;
    static constexpr float SPAWN_Y = 0.7168f;
    static constexpr float SPEED = 0.9f;
    static constexpr float BEHIND_LIMIT = 3.84f;

    explicit TimedHazard(LevelParts& screen);
    ~TimedHazard() override;

    // Removes the body.
    virtual void destroy();
    // Harmless and invisible from now on; it flies on until it leaves.
    virtual void disable();
    // Flies on; once the player is BEHIND_LIMIT or more to its right it destroys its body
    // and takes itself out of the screen's hazard list (the last thing it does).
    virtual void update(float delta);
    void draw(platform::QuadBatch& batch) override { SpriteBase::draw(batch); }

    bool isAlive() const { return alive; }
    // Null once destroyed.
    platform::PhysicsBody* getBody() const { return body; }

  private:
    void buildBody();
    void placeSprite();

    bool alive = true;
    platform::PhysicsBody* body = nullptr;
    LevelParts& screen;
    platform::PictureRegion picture;
};

}  // namespace entities
