#include "world/PlayScreenBase.h"

#include "app/GameApp.h"
#include "entities/GoalRunner.h"
#include "entities/Player.h"
#include "entities/WorldSprite.h"
#include "platform/Audio.h"
#include "platform/FittedViewport.h"
#include "platform/GrowList.h"
#include "platform/Input.h"
#include "platform/MapLayerRenderer.h"
#include "platform/OrthoCamera.h"
#include "platform/PackedAtlas.h"
#include "platform/Physics.h"
#include "platform/TileMapLoader.h"
#include "screens/Hud.h"
#include "screens/PauseMenu.h"
#include "screens/StepSequence.h"
#include "world/LevelObjects.h"

namespace world {

namespace {
constexpr float VIEW_WIDTH = 3.2f;
constexpr float VIEW_HEIGHT = 1.8f;
constexpr float STEP = 1.0f / 60.0f;
constexpr int VELOCITY_ITERATIONS = 6;
constexpr int POSITION_ITERATIONS = 2;
constexpr float CAMERA_MIN_X = 1.6f;
constexpr float LEVEL_ONE_CAMERA_MAX_X = 99.0f;
constexpr float LEVEL_TWO_CAMERA_MAX_X = 75.2f;
}  // namespace

PlayScreenBase::PlayScreenBase() = default;
PlayScreenBase::~PlayScreenBase() = default;

void PlayScreenBase::retireEnemy(const entities::Enemy& enemy) {
    if (LevelObjects* objects = getLevelObjects()) {
        objects->retireEnemy(&enemy);
    }
}

void PlayScreenBase::initCommon(app::GameApp& theGame) {
    game = &theGame;
    camera = std::make_unique<platform::OrthoCamera>();
    viewport = std::make_unique<platform::FittedViewport>(VIEW_WIDTH, VIEW_HEIGHT, *camera);
    hud = std::make_unique<screens::Hud>(game->batch());
    mapLoader = std::make_unique<platform::TileMapLoader>();
    camera->position = {viewport->worldWidth() / 2.0f, viewport->worldHeight() / 2.0f, 0.0f};
    debugDrawer = std::make_unique<platform::PhysicsDebugDrawer>();
    world = std::make_unique<platform::PhysicsWorld>(platform::Vec2(0.0f, -10.0f), true);
    pauseMenu = std::make_unique<screens::PauseMenu>(*this);
}

void PlayScreenBase::update(float delta) {
    if (player->isDead()) {
        game->changeScreen([this] { return game->screens().makeRetry(*game, level, false); });
        return;
    }
    player->update(delta);
    hud->update();
    world->step(STEP, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    if (!player->isDead()) {
        const float x = player->getBody().position().x;
        const float maxX = level == 1   ? LEVEL_ONE_CAMERA_MAX_X
                           : level == 2 ? LEVEL_TWO_CAMERA_MAX_X
                                        : x;
        if (x >= CAMERA_MIN_X && x <= maxX) {
            camera->position.x = x;
        }
    }
    camera->update();
    mapRenderer->setViewCamera(*camera);
}

void PlayScreenBase::render(float delta) {
    draw(delta);
    if (!isReleased()) {
        routePointer();
    }
}

void PlayScreenBase::enter() {
    routePointer();
}

void PlayScreenBase::routePointer() const {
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
