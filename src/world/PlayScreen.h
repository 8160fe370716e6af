#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/TrueTypeFontMaker.h"
#include "world/PlayScreenBase.h"

namespace world {

class CollisionRules;

// The screen on which level 1 is played: the courier runs right by itself over a floor
// that collapses behind it, shoots crawlers and collects letters, and the level ends when
// the companion, released once the courier has crossed the goal line, reaches it too.
class PlayScreen : public PlayScreenBase {
  public:
    static constexpr const char* ATLAS = "sprites/level1.json";
    static constexpr const char* MAP = "maps/level1.tmx";
    static constexpr const char* MUSIC = "audio/level_theme.ogg";
    static constexpr const char* PAUSE_SOUND = "audio/pause.wav";
    // The tile layer whose pieces collapse.
    static constexpr int FLOOR_LAYER = 1;
    // An enemy this far (three tiles) or more behind the player's body is knocked off.
    static constexpr float KNOCK_OFF_DISTANCE = 0.768f;

    explicit PlayScreen(app::GameApp& game);
    ~PlayScreen() override;

    // The picture files the screen opens (the level's and the companion's atlases, those
    // of the display, pause menu and tutorial, the pickups, the map's tilesets), found
    // without decoding any. A file that cannot be read or parsed is left out, with what it
    // names: building the screen reports it.
    static std::vector<std::string> pictureFiles();
    // The fonts building the screen makes (those of the display, the pause menu and the
    // tutorial), for rendering their glyphs ahead.
    static std::vector<platform::FontAhead> fonts();

    entities::GoalRunner* getGoalRunner() const override { return goalRunner.get(); }
    platform::PackedAtlas* getAtlas() const override { return atlas.get(); }
    platform::TiledMap* getMap() const override { return map.get(); }
    EntityList* getEntities() const override { return entities.get(); }
    HazardList* getHazards() const override { return nullptr; }
    entities::Player* getPlayer() const override { return player.get(); }
    LevelObjects* getLevelObjects() const override { return levelObjects.get(); }
    LevelTwoObjects* getLevelTwoObjects() const override { return nullptr; }
    platform::PhysicsWorld* getWorld() const override { return world.get(); }
    bool isTutorialActive() const override { return tutorialActive; }
    platform::PackedAtlas* getEnemyAtlas() const override { return nullptr; }
    // The courier runs by itself on this screen (not on one made from it).
    bool playerRunsByItself() const override { return typeid(*this) == typeid(PlayScreen); }

    void draw(float delta) override;
    void frameLogic(float delta) override;

    bool isEndStarted() const { return endStarted; }
    const platform::OrthoCamera& getCamera() const { return *camera; }
    platform::MusicTrack& getMusic() const { return *music; }

  protected:
    void releaseResources() override;

  private:
    void handleInput(float delta);
    void collapseTiles(float delta);
    void walkEntities();
    void walkEnemies(float delta);

    std::unique_ptr<CollisionRules> rules;
    bool endStarted = false;
    std::unique_ptr<EntityList> entities;
    std::unique_ptr<entities::GoalRunner> goalRunner;
    std::unique_ptr<LevelObjects> levelObjects;
};

}  // namespace world
