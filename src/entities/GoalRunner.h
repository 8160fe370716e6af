#pragma once

#include <memory>

#include "entities/GoalRunnerState.h"
#include "platform/FrameAnimation.h"
#include "platform/PackedAtlas.h"
#include "platform/Physics.h"
#include "platform/PictureRegion.h"
#include "platform/SpriteBase.h"

namespace entities {

class LevelParts;
// The companion that ends level 1: it waits near the start on a kinematic body that meets
// only ground and walls; once the player has finished it is put on a rolling body at
// START_X, runs in from the right, leaps once at LEAP_X and ends the level when it
// touches the goal line.
class GoalRunner : public platform::SpriteBase, public platform::PhysicsOwner {
  public:
    static constexpr const char* ATLAS = "sprites/goal_runner.json";
    static constexpr const char* RUN_REGION = "runner_run";
    static constexpr const char* LEAP_REGION = "runner_leap";
    static constexpr const char* TUTORIAL_REGION = "runner_tutorial";
    static constexpr const char* REST_REGION = "runner_rest";
    static constexpr float LEAP_X = 100.096f;
    static constexpr float START_X = 102.0f;

    explicit GoalRunner(LevelParts& screen);
    ~GoalRunner() override;

    virtual void setResting() { state = GoalRunnerState::RESTING; }
    virtual void destroy();
    virtual void start();
    virtual void run();
    virtual void setReachedGoal() { reachedGoal = true; }
    virtual void update(float delta);
    void draw(platform::QuadBatch& batch) override { SpriteBase::draw(batch); }

    bool hasReachedGoal() const { return reachedGoal; }
    bool isRunning() const { return running; }
    GoalRunnerState getState() const { return state; }
    platform::PhysicsBody* getBody() const { return body; }

    const platform::PictureRegion& pickFrame(float delta);
    void leap();

  private:
    void buildBody();
    // Discards the body's joints and removes it from the world.
    void removeBody();
    // The sprite stands a little higher than centred on the body.
    void placeOnBody();
    const platform::PictureRegion& pictureForState() const;
    void push(float x, float y);

    bool reachedGoal = false;
    bool running = false;
    platform::PictureRegion leapPicture;
    platform::PictureRegion tutorialPicture;
    platform::PictureRegion restPicture;
    std::unique_ptr<platform::FrameAnimation<>> runAnimation;
    float stateTimer = 0.0f;
    platform::PhysicsBody* body = nullptr;
    LevelParts& screen;
    GoalRunnerState state = GoalRunnerState::AT_START;
    // Its own atlas, kept until the runner goes with the level (its pictures live on it).
    std::unique_ptr<platform::PackedAtlas> atlas;
};

}  // namespace entities
