#pragma once

#include <memory>

#include "platform/PackedAtlas.h"
#include "platform/Physics.h"
#include "platform/PictureRegion.h"
#include "platform/SpriteBase.h"

namespace entities {

class LevelParts;

// The companion of level 2: a small round body at the start of the level that the player
// pushes along. Each touch by the player changes its picture, and from the third touch on
// it slides almost freely. If it falls out of the level the attempt is lost: the retry
// screen opens with its second picture.
class LevelTwoRunner : public platform::SpriteBase, public platform::PhysicsOwner {
  public:
    static constexpr const char* ATLAS = "sprites/level2_runner.json";
    static constexpr const char* REGION_ONE = "runner_1";
    static constexpr const char* REGION_TWO = "runner_2";
    static constexpr const char* REGION_THREE = "runner_3";
    static constexpr const char* REGION_FOUR = "runner_4";
    static constexpr float START_X = 0.4f;
    static constexpr float START_Y = 0.82f;
    static constexpr float RADIUS = 0.06f;
    static constexpr float FRICTION = 1.0f;
    static constexpr float SLIDING_FRICTION = 0.1f;
    static constexpr float FALL_LIMIT = -1.0f;

    explicit LevelTwoRunner(LevelParts& screen);
    ~LevelTwoRunner() override;

    // Releases the atlas and removes the body.
    virtual void destroy();
    // The player touched it: the next picture, and from the third touch on the low friction.
    virtual void advanceStep();
    // Places the sprite; a fall out of the level ends the attempt (and releases the screen).
    virtual void update(float delta);
    void draw(platform::QuadBatch& batch) override { SpriteBase::draw(batch); }

    int getStep() const { return step; }
    const platform::PictureRegion& getPicture() const { return picture; }
    // Null once destroyed.
    platform::PhysicsBody* getBody() const { return body; }

  private:
    void buildBody();
    void placeSprite();

    platform::PictureRegion picture;
    int step = 1;
    platform::PhysicsBody* body = nullptr;
    LevelParts& screen;
    std::unique_ptr<platform::PackedAtlas> atlas;
};

}  // namespace entities
