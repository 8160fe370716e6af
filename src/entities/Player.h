#pragma once

#include <memory>

#include "entities/PlayerState.h"
#include "entities/ShotKind.h"
#include "platform/Audio.h"
#include "platform/FrameAnimation.h"
#include "platform/GrowList.h"
#include "platform/Physics.h"
#include "platform/PictureRegion.h"
#include "platform/SpriteBase.h"
#include "platform/Vec2.h"

namespace entities {

class LevelParts;
class Projectile;

// The courier the user steers: a dynamic body with a run cycle and single poses, jump and
// shoot, a hurt blink with a short invulnerability, and the shots it has fired. In level 1
// it runs to the right by itself.
class Player : public platform::SpriteBase, public platform::PhysicsOwner {
  public:
    using ProjectileList = platform::GrowList<std::unique_ptr<Projectile>>;

    static constexpr const char* REGION = "player";
    static constexpr const char* SHOT_SOUND = "audio/shot.wav";
    static constexpr const char* JUMP_SOUND = "audio/jump.wav";
    static constexpr const char* LAND_SOUND = "audio/land.wav";
    static constexpr const char* HURT_SOUND = "audio/hurt.wav";

    Player(LevelParts& screen, platform::Vec2 startPoint);
    ~Player() override;

    virtual int gainLife();
    virtual void release();
    virtual void shoot(ShotKind kind);
    // On at least one moving block: the state ignores the vertical speed.
    virtual bool isOnMovingBlock() const { return movingBlockContacts > 0; }
    virtual PlayerState getState() const;
    virtual int tileColumn() const;
    virtual bool isFinished() const { return finished; }
    virtual void hurt();
    virtual bool isCollapseActive() const { return collapseActive; }
    virtual bool isDead() const { return dead; }
    virtual bool isFacingRight() const { return facingRight; }
    // A contact with a moving block began (true) or ended (false). The contacts are
    // counted, so leaving one of two blocks the player touches keeps it on the other.
    virtual void setOnMovingBlock(bool value);
    virtual void setFinished() { finished = true; }
    virtual void jump();
    virtual void update(float delta);

    // Its own quad, then every shot in firing order.
    void draw(platform::QuadBatch& batch) override;

    platform::PhysicsBody& getBody() const { return *body; }
    ProjectileList& getProjectiles() { return projectiles; }
    bool isHurt() const { return hurting; }
    platform::Vec2 getStartPoint() const { return startPoint; }

  private:
    void buildBody();
    const platform::PictureRegion& pickFrame(float delta);
    void playSound(const char* name);
    void setAllFilters(std::int16_t category);

    bool facingRight = false;
    bool dead = false;
    bool hurting = false;
    PlayerState currentState = PlayerState::STANDING;
    PlayerState previousState = PlayerState::STANDING;
    platform::PictureRegion jumpFrame;
    platform::PictureRegion standFrame;
    std::unique_ptr<platform::FrameAnimation<>> runAnimation;
    float stateTime = 0.0f;
    platform::PhysicsBody* body = nullptr;
    LevelParts& screen;
    float hurtTime = 0.0f;
    ProjectileList projectiles;
    std::unique_ptr<platform::AssetStore> sounds;
    platform::Vec2 startPoint;
    bool finished = false;
    int movingBlockContacts = 0;
    bool collapseActive = false;
    bool autoRun = false;
};

}  // namespace entities
