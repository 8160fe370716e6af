#pragma once

#include <cstdint>
#include <memory>

#include "entities/MapRectangle.h"
#include "platform/Audio.h"
#include "platform/Physics.h"
#include "platform/PictureRegion.h"
#include "platform/SpriteBase.h"

namespace entities {

class LevelParts;
class Player;

// Something the player collects by touching it: a picture on a static sensor body, a
// sound, and what the touch does (onPlayerContact). After the touch it stays as an
// invisible, inert object until the level is released.
class TouchObject : public platform::SpriteBase, public platform::PhysicsOwner {
  public:
    ~TouchObject() override;

    // Releases the sound and destroys the body.
    virtual void destroy();
    // A new filter for the fixture: this category, mask all, group 0.
    virtual void setCategory(std::int16_t category);
    // Runs inside the physics step: filters, opacity and counters only.
    virtual void onPlayerContact(Player& player) = 0;

    platform::PhysicsFixture& getFixture() const { return *fixture; }
    platform::PhysicsBody& getBody() const { return *body; }

  protected:
    TouchObject(LevelParts& screen, const MapRectangle& rectangle);
    // The concrete kinds' construction: owner, the pickup category, picture, sprite, sound.
    void finishConstruction(const char* pictureFile, const char* soundFile);
    void playSound();

    platform::PhysicsBody* body = nullptr;
    std::unique_ptr<platform::SoundEffect> sound;
    platform::PictureRegion picture;
    LevelParts& screen;
    platform::PhysicsFixture* fixture = nullptr;
};

// A letter, worth POINTS.
class Pickup : public TouchObject {
  public:
    static constexpr const char* PICTURE = "sprites/pickup.png";
    static constexpr const char* SOUND = "audio/pickup.wav";
    static constexpr int POINTS = 10;

    Pickup(LevelParts& screen, const MapRectangle& rectangle);
    void onPlayerContact(Player& player) override;
};

// A winged heart, worth POINTS and a life (up to the full three).
class BonusPickup : public TouchObject {
  public:
    static constexpr const char* PICTURE = "sprites/bonus_pickup.png";
    static constexpr const char* SOUND = "audio/bonus_pickup.wav";
    static constexpr int POINTS = 100;

    BonusPickup(LevelParts& screen, const MapRectangle& rectangle);
    void onPlayerContact(Player& player) override;
};

}  // namespace entities
