#pragma once

#include "entities/MapRectangle.h"
#include "entities/WalkerState.h"
#include "platform/Physics.h"
#include "platform/PictureRegion.h"
#include "platform/SpriteBase.h"
#include "platform/Vec2.h"

namespace platform {
class PackedAtlas;
}

namespace entities {

class LevelParts;

// The walking enemies of level 2 (map layer 11): moving hazards on kinematic bodies that
// hurt the player on touch and that shots pass through. Each sleeps until the player is
// first less than 2.048 to its left, then moves for the rest of the level; while it is
// 2.048 or more to the right of the player it stands frozen out of the simulation.
class LevelTwoEnemyBase : public platform::SpriteBase, public platform::PhysicsOwner {
  public:
    static constexpr float WAKE_DISTANCE = 2.048f;

    ~LevelTwoEnemyBase() override;

    // A kinematic body at the rectangle's centre with the small base sensor (category 8).
    virtual void buildBody(const MapRectangle& rectangle);
    // Removes the body.
    virtual void destroy();
    // Run by every update while the walker is active; it does nothing.
    virtual void stepHook() {}
    virtual void setAlive(bool value) { alive = value; }
    // The part every walker's update begins with: state, state time and picture.
    virtual void update(float delta);

    // The enemy atlas of the level whose walker was built last (null once that walker is
    // gone).
    static platform::PackedAtlas* getWalkerAtlas() { return walkerAtlas; }

    WalkerState getState() const { return state; }
    // Asleep until the player first comes near.
    bool isDormant() const { return dormant; }
    float getStateTime() const { return stateTime; }
    const platform::PictureRegion& getPicture() const { return picture; }
    // Null once destroyed.
    platform::PhysicsBody* getBody() const { return body; }

  protected:
    LevelTwoEnemyBase(LevelParts& screen, const MapRectangle& rectangle);

    // The hurting sensor (category 512, met by the player only) of the shape, owned by the
    // walker; the picture (the corner of the region, of the pixel size) on a sprite of the
    // size, centred on the body.
    void dressUp(const platform::Outline& hurting, const char* region, int pixelsWide,
                 int pixelsHigh, float width, float height);
    // The rectangle of the given size at the top-left corner of a region of the enemy atlas.
    platform::PictureRegion cornerOf(const char* region, int width, int height) const;
    // Shows the picture on the sprite centred on the body.
    void showPicture();
    // Less than 2.048 to the right of the player: awake from now on, and simulated;
    // otherwise frozen out of the simulation.
    void wakeRule();

    LevelParts& screen;
    platform::PhysicsWorld* world;
    platform::PhysicsBody* body = nullptr;
    platform::PictureRegion picture;
    bool dormant = true;

  private:
    static inline platform::PackedAtlas* walkerAtlas = nullptr;

    bool alive = true;
    WalkerState state = WalkerState::ACTIVE;
    WalkerState previousState = WalkerState::ACTIVE;
    platform::PhysicsFixture* baseSensor = nullptr;
    float stateTime = 0.0f;
    // The level's enemy atlas, which the pictures come from.
    platform::PackedAtlas* atlas;
};

// Rises and sinks between 0.06 below and 0.46 above its home point at 0.4 a second, rising
// first, with one picture while rising and another while sinking.
class LevelTwoEnemyA : public LevelTwoEnemyBase {
  public:
    static constexpr const char* RISING_REGION = "walker_a_rising";
    static constexpr const char* SINKING_REGION = "walker_a_sinking";
    static constexpr float TOP = 0.46f;
    static constexpr float BOTTOM = 0.06f;
    static constexpr float SPEED = 0.4f;
    static constexpr float WIDTH = 0.256f;
    static constexpr float HEIGHT = 0.512f;

    LevelTwoEnemyA(LevelParts& screen, const MapRectangle& rectangle);

    void update(float delta) override;

    platform::Vec2 getAnchor() const { return anchor; }
    bool isMovingUp() const { return movingUp; }
    bool isMovingDown() const { return movingDown; }

  private:
    platform::Vec2 anchor;
    bool movingUp = true;
    bool movingDown = false;
};

// Circles counter-clockwise at 2 radians a second on a circle of radius 0.4 whose centre is
// 0.5 left of and 0.4 above its home point.
class LevelTwoEnemyB : public LevelTwoEnemyBase {
  public:
    static constexpr const char* REGION = "walker_b";
    static constexpr double RADIUS = 0.4;
    static constexpr float CENTRE_LEFT = 0.5f;
    static constexpr float CENTRE_UP = 0.4f;
    static constexpr float TURN_SPEED = 2.0f;
    static constexpr float WIDTH = 0.128f;
    static constexpr float HEIGHT = 0.082f;

    LevelTwoEnemyB(LevelParts& screen, const MapRectangle& rectangle);

    void update(float delta) override;

    platform::Vec2 getAnchor() const { return anchor; }
    double getAngle() const { return angle; }

  private:
    platform::Vec2 anchor;
    double angle = 0.0;
};

}  // namespace entities
