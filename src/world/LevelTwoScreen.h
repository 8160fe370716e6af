#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/TrueTypeFontMaker.h"
#include "platform/Vec2.h"
#include "world/PlayScreenBase.h"

namespace entities {
class LevelTwoRunner;
}

namespace platform {
class TextureImage;
}

namespace world {

class LevelTwoCollisionRules;

// The screen on which level 2 is played: the courier walks freely (A and D), pushes the
// companion along, rides moving blocks over the gaps, dodges a boulder sent every
// HAZARD_SECONDS and passes checkpoints; the level ends END_DELAY after the goal line, on
// the result screen. The backdrop and the sprites are drawn first and the map's tiles over
// them.
class LevelTwoScreen : public PlayScreenBase {
  public:
    static constexpr const char* ATLAS = "sprites/level1.json";
    static constexpr const char* ENEMY_ATLAS = "sprites/level2_enemies.json";
    static constexpr const char* BACKDROP = "sprites/level2_backdrop.png";
    static constexpr const char* MAP = "maps/level2.tmx";
    static constexpr const char* MUSIC = "audio/level_theme.ogg";
    static constexpr const char* PAUSE_SOUND = "audio/pause.wav";
    static constexpr float BACKDROP_WIDTH = 256.0f;
    static constexpr float BACKDROP_HEIGHT = 1.8f;
    // The player starts this far to the left of its checkpoint's anchor.
    static constexpr float RESPAWN_OFFSET = 0.768f;
    static constexpr float HAZARD_SECONDS = 5.0f;
    static constexpr float END_DELAY = 3.0f;

    explicit LevelTwoScreen(app::GameApp& game);
    ~LevelTwoScreen() override;

    // The picture files the screen opens and the fonts it makes, for the menus to prepare
    // ahead (as PlayScreen's).
    static std::vector<std::string> pictureFiles();
    static std::vector<platform::FontAhead> fonts();

    entities::GoalRunner* getGoalRunner() const override { return nullptr; }
    platform::PackedAtlas* getAtlas() const override { return atlas.get(); }
    platform::TiledMap* getMap() const override { return map.get(); }
    EntityList* getEntities() const override { return nullptr; }
    HazardList* getHazards() const override { return hazards.get(); }
    entities::Player* getPlayer() const override { return player.get(); }
    LevelObjects* getLevelObjects() const override { return nullptr; }
    LevelTwoObjects* getLevelTwoObjects() const override { return levelTwoObjects.get(); }
    platform::PhysicsWorld* getWorld() const override { return world.get(); }
    bool isTutorialActive() const override { return tutorialActive; }
    platform::PackedAtlas* getEnemyAtlas() const override { return enemyAtlas.get(); }

    void draw(float delta) override;
    void frameLogic(float delta) override;

    // The anchor of the trigger zone that the respawn index names (the first zone when
    // the index is past the last one).
    platform::Vec2 respawnPoint() const;

    entities::LevelTwoRunner& getRunner() const { return *runner; }
    bool isFinishSeen() const { return finishSeen; }
    bool isEndDelayElapsed() const { return endDelayElapsed; }
    float getLevelTimer() const { return levelTimer; }
    const platform::OrthoCamera& getCamera() const { return *camera; }

  protected:
    void releaseResources() override;

  private:
    void handleInput(float delta);
    void spawnHazard();
    void walkHazards(float delta);

    std::unique_ptr<LevelTwoCollisionRules> rules;
    bool finishSeen = false;
    bool endDelayElapsed = false;
    std::unique_ptr<LevelTwoObjects> levelTwoObjects;
    std::unique_ptr<platform::PackedAtlas> enemyAtlas;
    std::unique_ptr<HazardList> hazards;
    float levelTimer = 0.0f;
    const platform::PictureRegion* backdrop = nullptr;  // kept in the texture store
    std::unique_ptr<entities::LevelTwoRunner> runner;
};

}  // namespace world
