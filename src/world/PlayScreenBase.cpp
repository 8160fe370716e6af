/*
 * Holds what the play screens share: the world, the camera, the display, the pause, the tutorial,
 * the steering and the pointer's target. A derived constructor calls initCommon first and then
 * fills in the player, the map, its renderer, the music and the tutorial. In a frame, render calls
 * the derived draw, which uses drawOverlay and then its own frameLogic, and that goes through
 * pauseStep and update before its own steps. The paused and tutorialActive flags tie these
 * together, deciding whether the level moves, which stage is drawn and which one gets the pointer.
 */
#include "world/PlayScreenBase.h"

#include "app/GameApp.h"
#include "entities/AirEnemy.h"
#include "entities/GoalRunner.h"
#include "entities/Player.h"
#include "entities/WorldSprite.h"
#include "platform/Audio.h"
#include "platform/Error.h"
#include "platform/FittedViewport.h"
#include "platform/GrowList.h"
#include "platform/Input.h"
#include "platform/MapLayerRenderer.h"
#include "platform/OrthoCamera.h"
#include "platform/PackedAtlas.h"
#include "platform/Physics.h"
#include "platform/PictureRegion.h"
#include "platform/TextureImage.h"
#include "platform/TextureStore.h"
#include "platform/TileMapLoader.h"
#include "platform/TrueTypeFontMaker.h"
#include "platform/WidgetStage.h"
#include "screens/FontFactory.h"
#include "screens/Hud.h"
#include "screens/PauseMenu.h"
#include "screens/StepSequence.h"
#include "world/LevelObjects.h"
#include "world/LevelTwoObjects.h"

namespace world {

namespace {
constexpr float VIEW_WIDTH = 3.2f;
constexpr float VIEW_HEIGHT = 1.8f;
// The physics step is fixed and does not depend on the frame's length.
constexpr float STEP = 1.0f / 60.0f;
constexpr int VELOCITY_ITERATIONS = 6;
constexpr int POSITION_ITERATIONS = 2;
// Half of VIEW_WIDTH, so the view's left edge stops at x 0.
constexpr float CAMERA_MIN_X = 1.6f;
// With half a view added, the view's right edge stops at 100.6 here and at 76.8 in level 2.
constexpr float LEVEL_ONE_CAMERA_MAX_X = 99.0f;
constexpr float LEVEL_TWO_CAMERA_MAX_X = 75.2f;
constexpr float PUSH_SPEED_LIMIT = 2.0f;
constexpr float SIDE_PUSH = 0.08f;
constexpr float TUTORIAL_DELAY = 0.1f;
constexpr float TUTORIAL_DONE = 10.0f;
// Added to the timer once the tutorial has opened. It has to be at least TUTORIAL_DONE, so that
// the timer passes that mark in one go and the tutorial does not open again.
constexpr float TUTORIAL_SKIP = 20.0f;
}  // namespace

PlayScreenBase::PlayScreenBase() = default;
PlayScreenBase::~PlayScreenBase() = default;

const platform::PictureRegion& PlayScreenBase::levelPicture(const char* file) {
    return platform::textureStore().picture(file);
}

platform::SoundEffect& PlayScreenBase::levelSound(const char* file) {
    // The lookup makes an empty entry for a new file, which is filled below. If loading throws,
    // the entry stays empty and the next call tries again. The returned reference holds until
    // releaseShared clears the sounds.
    std::unique_ptr<platform::SoundEffect>& sound = sounds[file];
    if (!sound) {
        sound = platform::loadSoundEffect(platform::assetFile(file));
    }
    return *sound;
}

PlayScreenBase::FlyerList* PlayScreenBase::getFlyers() const {
    LevelTwoObjects* objects = getLevelTwoObjects();
    // Null on a screen without level 2 objects, so callers have to test the result.
    return objects != nullptr ? &objects->getFlyers() : nullptr;
}

void PlayScreenBase::retireEnemy(const entities::Enemy& enemy) {
    // Does nothing on a screen without LevelObjects, such as the one for level 2.
    if (LevelObjects* objects = getLevelObjects()) {
        objects->retireEnemy(&enemy);
    }
}

// The camera has to exist before the viewport that is built on it. The player, the map renderer
// and the tutorial are still null when this returns.
void PlayScreenBase::initCommon(app::GameApp& theGame) {
    game = &theGame;
    camera = std::make_unique<platform::OrthoCamera>();
    viewport = std::make_unique<platform::FittedViewport>(VIEW_WIDTH, VIEW_HEIGHT, *camera);
    hud = std::make_unique<screens::Hud>(game->batch());
    mapLoader = std::make_unique<platform::TileMapLoader>();
    camera->position = {viewport->worldWidth() / 2.0f, viewport->worldHeight() / 2.0f, 0.0f};
    debugDrawer = std::make_unique<platform::PhysicsDebugDrawer>();
    world = std::make_unique<platform::PhysicsWorld>(platform::Vec2(0.0f, -10.0f), true);
    // The menu gets this screen while it is only partly built.
    pauseMenu = std::make_unique<screens::PauseMenu>(*this);
}

// Callers have to ask isReleased afterwards, because a dead player makes this change the screen
// instead of moving anything.
void PlayScreenBase::update(float delta) {
    if (player->isDead()) {
        game->changeScreen([this] { return game->screens().makeRetry(*game, level, false); });
        return;
    }
    player->update(delta);
    hud->update();
    // One step of 1/60 second is taken a call, whatever delta is, so bodies advance by the number
    // of frames while timers advance by delta.
    world->step(STEP, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    // After the step, so that the view is on the player's new position.
    placeCamera();
}

void PlayScreenBase::placeCamera() {
    if (!player->isDead()) {
        const float x = player->getBody().position().x;
        // For any other level number the limit is the player's own x, which means no limit on the
        // right.
        const float maxX = level == 1   ? LEVEL_ONE_CAMERA_MAX_X
                           : level == 2 ? LEVEL_TWO_CAMERA_MAX_X
                                        : x;
        // Outside the range the camera keeps its last x instead of being clamped. In level 1 a
        // player at 1.2 leaves it at the starting position, and one at 99.5 leaves it at the last
        // x followed, at most 99.
        if (x >= CAMERA_MIN_X && x <= maxX) {
            camera->position.x = x;
        }
    }
    camera->update();
    mapRenderer->setViewCamera(*camera);
}

void PlayScreenBase::steerPlayer() {
    using platform::Keys::A;
    using platform::Keys::D;
    using platform::Keys::F;
    using platform::Keys::SPACE;
    using platform::Keys::W;
    platform::PhysicsBody& body = player->getBody();
    if (platform::keyWentDown(SPACE) || platform::keyWentDown(W)) {
        const entities::PlayerState state = player->getState();
        // Rules out a second jump in the air; every other state may jump.
        if (state != entities::PlayerState::JUMPING && state != entities::PlayerState::FALLING) {
            player->jump();
        }
    }
    // The limit only stops a push that would add speed in the same direction: at speed 3 to the
    // right, D does nothing while A still slows the body. The speed is tested before the push, so
    // one push may carry it a little past 2. While the floor collapses, neither key pushes.
    if (platform::keyIsDown(D) && body.velocity().x <= PUSH_SPEED_LIMIT &&
        !player->isCollapseActive()) {
        body.pushBody(platform::Vec2(SIDE_PUSH, 0.0f), body.centreOfMass(), true);
    }
    if (platform::keyIsDown(A) && body.velocity().x >= -PUSH_SPEED_LIMIT &&
        !player->isCollapseActive()) {
        body.pushBody(platform::Vec2(-SIDE_PUSH, 0.0f), body.centreOfMass(), true);
    }
    if (platform::keyWentDown(F)) {
        player->shoot(entities::ShotKind::FORWARD);
    }
}

// The hud, the player, the pause menu and the tutorial are released but their objects stay, while
// the map, its renderer and the atlas become null. The world is left to the derived class, which
// still has bodies to remove from it.
void PlayScreenBase::releaseShared() {
    map.reset();
    mapRenderer.reset();
    debugDrawer.reset();
    hud->release();
    player->release();
    atlas.reset();
    music->release();
    pauseSound->release();
    // The pause menu's buttons may be what is releasing this screen.
    pauseMenu->release();
    tutorial->release();
    sounds.clear();
}

// Returns true when the level must stand still in this frame.
bool PlayScreenBase::pauseStep() {
    const bool levelOne = level == 1;
    if (platform::keyWentDown(platform::Keys::ESCAPE)) {
        app::GameApp::playEffect(*pauseSound);
        // Escape during the tutorial turns the pause off and clears the pending flag, so play goes
        // on in this same frame. Escape during play turns the pause on with the flag cleared, so
        // the pause menu shows and not the tutorial.
        paused = !paused;
        if (levelOne) {
            game->setTutorialOnePending(false);
        } else {
            game->setTutorialTwoPending(false);
        }
    }
    // Read again in each frame, after the key, because the game holds the flag and it can change
    // while the screen runs.
    tutorialActive = levelOne ? game->isTutorialOnePending() : game->isTutorialTwoPending();
    if (!paused) {
        return false;
    }
    // The frame that ends the tutorial runs no level logic either.
    if (tutorialActive) {
        tutorial->update();
    }
    return true;
}

void PlayScreenBase::drawOverlay(float delta) {
    // Starting at 0 with frames of 0.04, the timer reads 0.12 after three calls; the fourth pauses
    // the game and takes it to 20.12, past TUTORIAL_DONE. With no tutorial active it rests where
    // it is.
    if (tutorialTimer < TUTORIAL_DELAY) {
        tutorialTimer += delta;
    } else if (tutorialTimer < TUTORIAL_DONE && tutorialActive) {
        paused = true;
        tutorialTimer += TUTORIAL_SKIP;
    }
    // The pause set just above takes effect at once: the stage is drawn now, and the pauseStep
    // that follows in this frame sees it.
    if (paused) {
        platform::WidgetStage& stage =
            tutorialActive ? tutorial->getStage() : pauseMenu->getStage();
        game->batch().setProjection(stage.camera().combined());
        stage.draw();
    }
}

void PlayScreenBase::addAtlasPage(std::vector<std::string>& files, const char* atlasName) {
    try {
        files.push_back(platform::PackedAtlas::pageFile(platform::assetFile(atlasName)));
    } catch (const platform::PlatformError&) {
    }
}

void PlayScreenBase::addMapPictures(std::vector<std::string>& files, const char* mapName) {
    try {
        // The names are all fetched before the first is added, so a map that fails leaves the list
        // as it was.
        for (std::string& name : platform::TileMapLoader::imageFiles(mapName)) {
            files.push_back(std::move(name));
        }
    } catch (const platform::PlatformError&) {
    }
}

std::vector<platform::FontAhead> PlayScreenBase::overlayFonts() {
    using screens::FontFactory;
    // In the order building a play screen makes them.
    return {
        FontFactory::ahead(screens::Hud::FONT),
        FontFactory::ahead(screens::PauseMenu::BUTTON_FONT),
        FontFactory::ahead(screens::PauseMenu::TITLE_FONT),
        FontFactory::ahead(screens::PauseMenu::BACKGROUND_FONT),
        FontFactory::ahead(screens::StepSequence::FONT),
    };
}

void PlayScreenBase::render(float delta) {
    draw(delta);
    // draw runs the level's logic and may release the screen, whose stages must not become the
    // pointer's target then.
    if (!isReleased()) {
        routePointer();
    }
}

void PlayScreenBase::enter() {
    // Sets the target before the first frame, so the pointer does not stay with the previous
    // screen's stage.
    routePointer();
}

void PlayScreenBase::routePointer() const {
    // Stays null while the level is being played, so no stage gets the pointer.
    platform::InputTarget* target = nullptr;
    if (paused) {
        if (tutorialActive) {
            target = tutorial ? &tutorial->getStage() : nullptr;
        } else {
            target = &pauseMenu->getStage();
        }
    }
    platform::setInputTarget(target);
}

void PlayScreenBase::resize(int width, int height) {
    // The viewport updates the camera; the map takes the same view at once, so that a
    // level's first frame is drawn around the camera's start, not from nowhere.
    viewport->update(width, height, false);
    // The renderer and the tutorial are made after initCommon, and the renderer is null again
    // after a release, so both are tested. The hud and the pause menu exist from initCommon on.
    if (mapRenderer) {
        mapRenderer->setViewCamera(*camera);
    }
    hud->resize(width, height);
    pauseMenu->resize(width, height);
    if (tutorial) {
        tutorial->resize(width, height);
    }
}

}  // namespace world
