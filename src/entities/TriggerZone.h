#pragma once

#include <memory>

#include "entities/MapRectangle.h"
#include "entities/TriggerZoneState.h"
#include "platform/FrameAnimation.h"
#include "platform/Physics.h"
#include "platform/PictureRegion.h"
#include "platform/SpriteBase.h"
#include "platform/Vec2.h"

namespace entities {

class LevelParts;

// A checkpoint of level 2: a kinematic sensor over the left two fifths of its map
// rectangle. When the player leaves it, it records its index as the respawn index and
// plays its flag animation once; a later level-2 screen starts the player at its anchor.
class TriggerZone : public platform::SpriteBase, public platform::PhysicsOwner {
  public:
    static constexpr const char* PICTURE = "sprites/trigger_zone.png";
    static constexpr float WIDTH = 0.256f;
    static constexpr float HEIGHT = 0.4f;
    static constexpr int FRAME_COUNT = 18;
    static constexpr float FRAME_SECONDS = 0.05f;

    TriggerZone(LevelParts& screen, const MapRectangle& rectangle, int index);
    ~TriggerZone() override;

    virtual void destroy();
    // The player has left the zone: it shows its animation and becomes the respawn point.
    virtual void trigger();
    virtual void update(float delta);

    TriggerZoneState getState() const { return state; }
    float getStateTime() const { return stateTime; }
    int getIndex() const { return index; }
    // The body's centre when it was made: where the player starts again.
    platform::Vec2 getAnchor() const { return anchor; }
    // Null once destroyed.
    platform::PhysicsBody* getBody() const { return body; }
    const platform::PictureRegion& getIdleRegion() const { return idleRegion; }
    const platform::FrameAnimation<>& getReachAnimation() const { return *reachAnimation; }

  private:
    void buildBody(const MapRectangle& rectangle);
    const platform::PictureRegion& pictureForState() const;
    void placeSprite();

    TriggerZoneState state = TriggerZoneState::WAITING;
    TriggerZoneState previousState = TriggerZoneState::WAITING;
    float stateTime = 0.0f;
    platform::PhysicsBody* body = nullptr;
    platform::PictureRegion stripRegion;
    platform::PictureRegion idleRegion;
    std::unique_ptr<platform::FrameAnimation<>> reachAnimation;
    LevelParts& screen;
    platform::Vec2 anchor;
    int index = 0;
};

}  // namespace entities
