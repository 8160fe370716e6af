#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "entities/EnemyState.h"
#include "entities/MapRectangle.h"
#include "platform/Audio.h"
#include "platform/FrameAnimation.h"
#include "platform/Physics.h"
#include "platform/PictureRegion.h"
#include "platform/SpriteBase.h"
#include "platform/Vec2.h"

namespace entities {

class LevelParts;
// A crawler of level 1: stands where the map puts it on a dynamic body with a solid circle
// (an enemy's body) and a sensor hit shape. A shot kills it: it shows its death, gives
// KILL_POINTS once, falls through the ground and takes itself out of the level's enemy
// list when its death has played. One the player leaves behind is knocked off and sinks
// out of the level.
class Enemy : public platform::SpriteBase, public platform::PhysicsOwner {
  public:
    static constexpr const char* KINDS_REGION = "enemies";
    static constexpr const char* DEATH_SOUND = "audio/enemy_death.wav";
    static constexpr int KILL_POINTS = 50;

    ~Enemy() override;

    virtual void destroy();
    virtual void setAlive(bool value) { alive = value; }
    virtual void knockOff(bool value);
    virtual void update(float delta);

    EnemyState getState() const { return alive ? EnemyState::Alive : EnemyState::Dying; }
    bool isKnockedOff() const { return knockedOff; }
    bool isRemoved() const { return removed; }
    float getStateTimer() const { return stateTimer; }
    // Null once the enemy has destroyed its body.
    platform::PhysicsBody* getBody() const { return body; }

  protected:
    Enemy(LevelParts& screen, const MapRectangle& rectangle);
    // The kind's picture: the cell at cellX of the kinds' strip, shown on the sprite
    // centred on the body.
    void showKind(int cellX);
    // The sensor hit shape with the kind's vertices, owned by the enemy.
    void attachHitShape(const std::vector<platform::Vec2>& vertices);

  private:
    void buildBody(const MapRectangle& rectangle);
    const platform::PictureRegion& pickFrame(float delta);
    void killReaction();
    void disableFixtures(std::int16_t category);
    // Destroys the body and leaves the enemy list; the last thing an update does.
    void leaveLevel();

    bool alive = true;
    bool knockedOff = false;
    bool removed = false;
    EnemyState state = EnemyState::Alive;
    std::unique_ptr<platform::SoundEffect> sound;
    EnemyState previousState = EnemyState::Alive;
    platform::PhysicsWorld* world;
    platform::PhysicsBody* body = nullptr;
    platform::PhysicsFixture* baseFixture = nullptr;
    platform::PictureRegion stillPicture;
    std::unique_ptr<platform::FrameAnimation<>> deathAnimation;
    float stateTimer = 0.0f;
    LevelParts& screen;
    bool scoreGiven = false;
};

class EnemyVariantA : public Enemy {
  public:
    EnemyVariantA(LevelParts& screen, const MapRectangle& rectangle);
    void addHitShape();
};

class EnemyVariantB : public Enemy {
  public:
    EnemyVariantB(LevelParts& screen, const MapRectangle& rectangle);
    void addHitShape();
};

class EnemyVariantC : public Enemy {
  public:
    EnemyVariantC(LevelParts& screen, const MapRectangle& rectangle);
    void addHitShape();
};

class EnemyVariantD : public Enemy {
  public:
    EnemyVariantD(LevelParts& screen, const MapRectangle& rectangle);
    void addHitShape();
};

}  // namespace entities
