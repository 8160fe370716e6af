#pragma once

#include "entities/ShotKind.h"
#include "platform/Physics.h"
#include "platform/PictureRegion.h"
#include "platform/SpriteBase.h"
#include "platform/Vec2.h"

namespace entities {

class LevelParts;
class Player;

// A shot of the player: a small sensor body without gravity flying at SPEED until it has
// gone RANGE in x or a collision rule has spent it. It lives in the player's
// projectile list and takes itself out of it in the player's update after it is spent.
class Projectile : public platform::SpriteBase, public platform::PhysicsOwner {
  public:
    static constexpr const char* REGION = "shot";
    static constexpr float RANGE = 3.0f;
    static constexpr float SPEED = 3.0f;

    Projectile(LevelParts& screen, float x, float y, ShotKind kind);

    virtual void release() {}
    virtual void setAlive(bool value) { alive = value; }
    virtual void update(float delta);
    void draw(platform::QuadBatch& batch) override { SpriteBase::draw(batch); }

    bool isAlive() const { return alive; }
    ShotKind getKind() const { return kind; }
    platform::Vec2 getStart() const { return start; }
    platform::Vec2 getEnd() const { return end; }
    platform::PhysicsBody& getBody() const { return *body; }

  private:
    void buildBody();
    void fly(float delta);
    void discard();

    bool alive = true;
    bool goingLeft = false;
    ShotKind kind;
    platform::PictureRegion region;
    platform::Vec2 velocity;
    platform::Vec2 start;
    platform::Vec2 end;
    platform::PhysicsWorld* world;
    platform::PhysicsBody* body = nullptr;
    Player* player;
};

}  // namespace entities
