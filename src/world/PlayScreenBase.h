#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Screen.h"

namespace app {
class GameApp;
}

namespace platform {
class FittedViewport;
class MapLayerRenderer;
class MusicTrack;
class OrthoCamera;
class PackedAtlas;
class PhysicsDebugDrawer;
class PhysicsWorld;
class SoundEffect;
class TiledMap;
class TileMapLoader;
struct FontAhead;
template <class T>
class GrowList;
}  // namespace platform

namespace entities {
class GoalRunner;
class Player;
class TimedHazard;
class WorldSprite;
}  // namespace entities

namespace screens {
class Hud;
class PauseMenu;
class StepSequence;
}  // namespace screens

namespace world {

class LevelObjects;
class LevelTwoObjects;

// What both play screens share: the level's camera and view, map, physics world, player,
// heads-up display, pause menu and tutorial overlay, the pause state and the shared
// set-up and per-frame update. Entities, overlays and collision rules reach the parts of
// a level only through the accessors below.
class PlayScreenBase : public platform::AppScreen {
  public:
    using EntityList = platform::GrowList<std::unique_ptr<entities::WorldSprite>>;
    using HazardList = platform::GrowList<std::unique_ptr<entities::TimedHazard>>;

    ~PlayScreenBase() override;

    // Accessors, in slot order. A part that a level does not have (the goal runner and
    // the falling tiles in level 2, the hazards and the level-2 holder in level 1) is
    // null; so is a part asked for before the screen has made it.
    virtual entities::GoalRunner* getGoalRunner() const = 0;
    virtual platform::PackedAtlas* getAtlas() const = 0;
    virtual app::GameApp& getGame() const { return *game; }
    virtual platform::TiledMap* getMap() const = 0;
    virtual EntityList* getEntities() const = 0;
    virtual HazardList* getHazards() const = 0;
    virtual int getLevel() const { return level; }
    virtual entities::Player* getPlayer() const = 0;
    virtual LevelObjects* getLevelObjects() const = 0;
    virtual LevelTwoObjects* getLevelTwoObjects() const = 0;
    virtual platform::PhysicsWorld* getWorld() const = 0;
    virtual bool isTutorialActive() const = 0;

    // The frame as the screen draws it; it ends with the frame's logic.
    virtual void draw(float delta) = 0;
    // The world viewport, the map's view, the HUD, the pause menu and the tutorial overlay
    // all follow the window. The game sizes a screen as it makes it current, so the first
    // frame already draws the map around the camera's start.
    void resize(int width, int height) override;
    // The frame's logic, run at the end of draw.
    virtual void frameLogic(float delta) = 0;

    // The second atlas of level 2 (its flying enemies); null in level 1.
    virtual platform::PackedAtlas* getEnemyAtlas() const = 0;

    // The screen's render is its draw; then the pointer goes to the overlay that the next
    // frame shows, if any.
    void render(float delta) override;
    // The level starts unpaused: no overlay takes the pointer.
    void enter() override;

    // The world is frozen while paused; the tutorial's last step resumes the level.
    bool isPaused() const { return paused; }
    void setPaused(bool value) { paused = value; }
    // Seconds counted towards the tutorial's auto-pause (20 more once it has fired).
    float getTutorialTimer() const { return tutorialTimer; }
    // The overlays the screen owns and draws.
    screens::Hud* getHud() const { return hud.get(); }
    screens::PauseMenu* getPauseMenu() const { return pauseMenu.get(); }
    screens::StepSequence* getTutorial() const { return tutorial.get(); }

  protected:
    // For the lists of what the menus prepare ahead: the page of an atlas and the
    // pictures of a map's tilesets, added to `files`. A file that cannot be read or parsed
    // is left out, with what it names: building the screen reports it.
    static void addAtlasPage(std::vector<std::string>& files, const char* atlasName);
    static void addMapPictures(std::vector<std::string>& files, const char* mapName);
    // The fonts of the display, the pause menu and the tutorial overlay.
    static std::vector<platform::FontAhead> overlayFonts();

    // Out of line, like the destructor, so that a derived class needs only the
    // declarations above.
    PlayScreenBase();

    // The shared set-up, run first by each level's constructor: game, camera, world
    // viewport, HUD, map loader, camera centre, debug drawer, physics world, pause menu.
    void initCommon(app::GameApp& theGame);
    // The shared per-frame update of unpaused logic: death check, player, HUD, the fixed
    // physics step and the camera follow.
    void update(float delta);
    // The camera follows the player's x within the level's range (its y stays), and the
    // map is drawn through it from the next draw on.
    void placeCamera();
    // The keys both levels share, when the player is not dead: SPACE or W jumps from the
    // ground, D and A push sideways up to the walking speed (never once the floor
    // collapses), F shoots straight ahead.
    void steerPlayer();
    // What both levels release in the middle of their release, in this order: the map, its
    // renderer, the debug drawer, the HUD, the player, the atlas, the music, the pause
    // sound, the pause menu and the tutorial overlay.
    void releaseShared();
    // The pause step of both levels' frame logic: ESCAPE (with the pause sound) toggles the
    // pause and clears the level's tutorial flag; while paused, the tutorial overlay reads
    // its keys when the level's tutorial is pending. True while paused: the frame's logic
    // ends there.
    bool pauseStep();
    // The end of both levels' draw: the tutorial's auto-pause timer (it pauses the level in
    // the first frame that finds a tenth of a second counted, once per screen), then, while
    // paused, the tutorial overlay when the level's tutorial is pending, else the pause menu.
    void drawOverlay(float delta);

  private:
    // Pointer input reaches the pause menu only while it shows, and the tutorial overlay
    // only while it shows; while the level runs, no stage takes it.
    void routePointer() const;

  protected:
    app::GameApp* game = nullptr;
    std::unique_ptr<platform::MusicTrack> music;
    std::unique_ptr<platform::SoundEffect> pauseSound;
    std::unique_ptr<platform::OrthoCamera> camera;
    std::unique_ptr<platform::FittedViewport> viewport;
    std::unique_ptr<platform::TileMapLoader> mapLoader;
    std::unique_ptr<platform::TiledMap> map;
    std::unique_ptr<platform::MapLayerRenderer> mapRenderer;
    std::unique_ptr<platform::PhysicsWorld> world;
    std::unique_ptr<platform::PhysicsDebugDrawer> debugDrawer;
    std::unique_ptr<entities::Player> player;
    std::unique_ptr<platform::PackedAtlas> atlas;
    std::unique_ptr<screens::Hud> hud;
    std::unique_ptr<screens::PauseMenu> pauseMenu;
    std::unique_ptr<screens::StepSequence> tutorial;
    float tutorialTimer = 0.0f;
    int level = 0;
    bool paused = false;
    bool tutorialActive = false;
};

}  // namespace world
