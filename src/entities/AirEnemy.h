#pragma once

#include <memory>

#include "entities/AirEnemyState.h"
#include "entities/MapRectangle.h"
#include "platform/FrameAnimation.h"
#include "platform/Physics.h"
#include "platform/PictureRegion.h"
#include "platform/SpriteBase.h"
#include "platform/Vec2.h"

namespace platform {
class PackedAtlas;
class SoundEffect;
}  // namespace platform

namespace entities {

class LevelParts;

// The airborne enemies of level 2 (map layer 10): a kinematic body whose fixtures are all
// sensors, a small circle (category 8) and a hit shape (512) that hurts the player and that
// a shot kills. A killed enemy plays its death sound, gives 50 points once, shows its death
// and, 1.0 s later, destroys its body and takes itself out of the level's air-enemy list.
// The screen updates each one once a frame, after the physics step.
class AirEnemy : public platform::SpriteBase, public platform::PhysicsOwner {
  public:
    static constexpr const char* DEATH_SOUND = "audio/enemy_death.wav";
    static constexpr float DYING_SECONDS = 1.0f;

    ~AirEnemy() override;

    // Removes the body (the level's release, for an enemy still listed).
    virtual void destroy();
    // The picture for the state, then the state time moves on.
    virtual const platform::PictureRegion& currentFrame(float delta) = 0;
    virtual AirEnemyState getState() const = 0;
    virtual void setAlive(bool value) { alive = value; }
    // The death step of a killed enemy; each kind runs it first in its own update.
    virtual void update(float delta);

    bool isAlive() const { return alive; }
    bool isDestroyed() const { return destroyed; }
    bool isScored() const { return scored; }
    // The state as the last update left it.
    AirEnemyState getStoredState() const { return state; }
    float getStateTime() const { return stateTime; }
    // Null once the enemy has destroyed its body.
    platform::PhysicsBody* getBody() const { return body; }
    const platform::FrameAnimation<>& getDeathAnimation() const { return *deathAnimation; }
    const platform::SoundEffect& getDeathSound() const { return *deathSound; }

  protected:
    AirEnemy(LevelParts& screen, const MapRectangle& rectangle);

    // While the stored state is DEAD: the kill reaction. True when the enemy has just left
    // the level: the update must then touch nothing of it.
    bool deathStep();
    // A second sensor on the body, owned by the enemy.
    void attachHitShape(const platform::Outline& shape);
    // The state-time step shared by both kinds: the time grows while the state stays.
    void advanceStateTime(AirEnemyState now, float delta);
    // Asleep, it wakes (and the call is true) in the update that finds the player's body
    // `distance` or less to its left (or anywhere to its right).
    bool wakesNow(float distance);
    // Shows the picture for the state and stands the sprite on the body.
    void showFrame(float delta);
    platform::Vec2 playerPosition() const;
    LevelParts& screen;
    platform::PhysicsWorld* world;
    platform::PhysicsBody* body = nullptr;
    platform::PackedAtlas* enemyAtlas;
    std::unique_ptr<platform::FrameAnimation<>> deathAnimation;
    float stateTime = 0.0f;
    bool asleep = true;

  private:
    void buildBody(const MapRectangle& rectangle);
    void killReaction();

    bool alive = true;
    bool destroyed = false;
    AirEnemyState state = AirEnemyState::IDLE;
    // Shared by every enemy of the level; the screen releases it with the level.
    platform::SoundEffect* deathSound;
    AirEnemyState previousState = AirEnemyState::IDLE;
    platform::PhysicsFixture* mainFixture = nullptr;
    bool scored = false;
};

// Sleeps until the player is 1.28 or less to its left, then dives down and to the left to
// a height of 1.0, climbs back up and, at 2.048, switches itself off where it is.
class FlyingEnemy : public AirEnemy {
  public:
    static constexpr const char* REGION = "flyer";
    static constexpr float WAKE_DISTANCE = 1.28f;
    static constexpr float SPEED_X = -0.7f;
    static constexpr float SPEED_Y = 0.8f;
    static constexpr float LOWEST = 1.0f;
    static constexpr float HIGHEST = 2.048f;
    static constexpr float WIDTH = 0.392f;
    static constexpr float HEIGHT = 0.512f;

    FlyingEnemy(LevelParts& screen, const MapRectangle& rectangle);

    const platform::PictureRegion& currentFrame(float delta) override;
    AirEnemyState getState() const override;
    void update(float delta) override;

    bool isAsleep() const { return asleep; }
    bool isDiving() const { return diving; }
    bool isClimbing() const { return climbing; }
    const platform::PictureRegion& getPicture() const { return picture; }

  private:
    platform::PictureRegion picture;
    bool diving = false;
    bool climbing = false;
};

// Sleeps until the player is 2.56 or less to its left, then drops to a height of 1.2 and
// zigzags to the left between 0.9 and 1.3, rising first, flapping as it goes, until it is
// 10.24 left of where the player stood when it woke; there it switches itself off.
class SwoopingEnemy : public AirEnemy {
  public:
    static constexpr const char* REGION = "swooper";
    static constexpr float WAKE_DISTANCE = 2.56f;
    static constexpr float DROP_SPEED = -0.6f;
    static constexpr float CRUISE = 1.2f;
    static constexpr float ZIG_TOP = 1.3f;
    static constexpr float ZIG_BOTTOM = 0.9f;
    static constexpr float SPEED_X = -0.5f;
    static constexpr float SPEED_Y = 0.8f;
    static constexpr float RANGE = 10.24f;
    static constexpr float SIZE = 0.256f;

    SwoopingEnemy(LevelParts& screen, const MapRectangle& rectangle);

    const platform::PictureRegion& currentFrame(float delta) override;
    AirEnemyState getState() const override;
    void update(float delta) override;

    bool isAsleep() const { return asleep; }
    bool isDropping() const { return dropping; }
    bool isZigzag() const { return zigzag; }
    bool isRising() const { return rising; }
    bool isSinking() const { return sinking; }
    platform::Vec2 getWakePoint() const { return wakePoint; }
    const platform::PictureRegion& getStandingPicture() const { return standingPicture; }
    const platform::FrameAnimation<>& getFlapAnimation() const { return *flapAnimation; }

  private:
    bool dropping = false;
    bool zigzag = false;
    platform::Vec2 wakePoint;
    platform::PictureRegion standingPicture;
    std::unique_ptr<platform::FrameAnimation<>> flapAnimation;
    bool rising = false;
    bool sinking = false;
};

}  // namespace entities
