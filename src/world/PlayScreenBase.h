#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "entities/LevelParts.h"
#include "platform/Screen.h"

namespace platform {
class FittedViewport;
class MapLayerRenderer;
class MusicTrack;
class OrthoCamera;
class PhysicsDebugDrawer;
class SoundEffect;
class TextureImage;
class TileMapLoader;
struct FontAhead;
}  // namespace platform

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
// a level only through the accessors of LevelParts and the two object holders below.
class PlayScreenBase : public platform::AppScreen, public entities::LevelParts {
  public:
    ~PlayScreenBase() override;

    app::GameApp& getGame() const override { return *game; }
    int getLevel() const override { return level; }
    // Each level's object holder; the other level's is null.
    virtual LevelObjects* getLevelObjects() const = 0;
    virtual LevelTwoObjects* getLevelTwoObjects() const = 0;

    // The frame as the screen draws it; it ends with the frame's logic.
    virtual void draw(float delta) = 0;
    // The world viewport, the map's view, the HUD, the pause menu and the tutorial overlay
    // all follow the window. The game sizes a screen as it makes it current, so the first
    // frame already draws the map around the camera's start.
    void resize(int width, int height) override;
    // The frame's logic, run at the end of draw.
    virtual void frameLogic(float delta) = 0;

    // The screen's render is its draw; then the pointer goes to the overlay that the next
    // frame shows, if any.
    void render(float delta) override;
    // The level starts unpaused: no overlay takes the pointer.
    void enter() override;

    bool isPaused() const override { return paused; }
    void setPaused(bool value) override { paused = value; }
    float getTutorialTimer() const override { return tutorialTimer; }
    // Only the level-1 play screen says so.
    bool playerRunsByItself() const override { return false; }
    // Into the level-1 holder's departed list, where there is one.
    void retireEnemy(const entities::Enemy& enemy) override;
    const platform::PictureRegion& levelPicture(const char* file) override;
    platform::SoundEffect& levelSound(const char* file) override;
    // The level-2 holder's list, where there is one.
    FlyerList* getFlyers() const override;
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

  private:
    // The sounds of levelSound, by file, until the release.
    std::map<std::string, std::unique_ptr<platform::SoundEffect>> sounds;
};

}  // namespace world
