#pragma once

#include <memory>

namespace app {
class GameApp;
}

namespace platform {
class PackedAtlas;
class PictureRegion;
class PhysicsWorld;
class SoundEffect;
class TiledMap;
template <class T>
class GrowList;
}  // namespace platform

namespace entities {

class AirEnemy;
class Enemy;
class GoalRunner;
class Player;
class TimedHazard;
class WorldSprite;

// A level as the things in it see it: the parts of the play screen that its entities,
// overlays and collision rules reach. The play screens implement it (world's
// PlayScreenBase); the entities and the overlays know their level only through it, so
// that they need nothing of the folders above them. A part that a level does not have
// (the goal runner and the falling tiles in level 2, the hazards in level 1) is null; so
// is a part asked for before the screen has made it.
class LevelParts {
  public:
    using EntityList = platform::GrowList<std::unique_ptr<WorldSprite>>;
    using HazardList = platform::GrowList<std::unique_ptr<TimedHazard>>;
    using FlyerList = platform::GrowList<std::unique_ptr<AirEnemy>>;

    virtual GoalRunner* getGoalRunner() const = 0;
    virtual platform::PackedAtlas* getAtlas() const = 0;
    virtual app::GameApp& getGame() const = 0;
    virtual platform::TiledMap* getMap() const = 0;
    virtual EntityList* getEntities() const = 0;
    virtual HazardList* getHazards() const = 0;
    // The level's number, 1 or 2.
    virtual int getLevel() const = 0;
    virtual Player* getPlayer() const = 0;
    virtual platform::PhysicsWorld* getWorld() const = 0;
    virtual bool isTutorialActive() const = 0;
    // The second atlas of level 2 (its flying enemies); null in level 1.
    virtual platform::PackedAtlas* getEnemyAtlas() const = 0;

    // The world is frozen while paused; the tutorial's last step resumes the level.
    virtual bool isPaused() const = 0;
    virtual void setPaused(bool value) = 0;
    // Seconds counted towards the tutorial's auto-pause; pushed far past it once it has
    // fired, so that it fires once.
    virtual float getTutorialTimer() const = 0;

    // The picture of an asset file, shared by everything that shows the file (every level-2
    // block, every checkpoint) and kept for the levels after this one (the texture store).
    virtual const platform::PictureRegion& levelPicture(const char* file) = 0;
    // The sound of an asset file, loaded once for the level and shared by everything in it
    // that plays the file (the death sound of every level-2 airborne enemy), released with
    // the level.
    virtual platform::SoundEffect& levelSound(const char* file) = 0;
    // The airborne enemies of level 2, in the list a killed one leaves; null in level 1.
    virtual FlyerList* getFlyers() const = 0;

    // True for the level-1 play screen itself, on which the player runs by itself.
    virtual bool playerRunsByItself() const = 0;
    // A level-1 enemy that has left the level leaves the enemy list; it stays alive (with
    // its sound) until the level is released, since its own update is still running.
    virtual void retireEnemy(const Enemy& enemy) = 0;

  protected:
    LevelParts() = default;
    LevelParts(const LevelParts&) = delete;
    LevelParts& operator=(const LevelParts&) = delete;
    ~LevelParts() = default;
};

}  // namespace entities
