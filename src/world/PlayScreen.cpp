#include "world/PlayScreen.h"

#include "app/GameApp.h"
#include "app/WorldUnits.h"
#include "entities/Enemy.h"
#include "entities/GameState.h"
#include "entities/GoalRunner.h"
#include "entities/Player.h"
#include "entities/TouchObject.h"
#include "entities/WorldSprite.h"
#include "platform/Audio.h"
#include "platform/Error.h"
#include "platform/FittedViewport.h"
#include "platform/GlApi.h"
#include "platform/Input.h"
#include "platform/MapLayerRenderer.h"
#include "platform/OrthoCamera.h"
#include "platform/PackedAtlas.h"
#include "platform/Physics.h"
#include "platform/TextureStore.h"
#include "platform/TileMapLoader.h"
#include "screens/FontFactory.h"
#include "screens/Hud.h"
#include "screens/LevelOneTutorial.h"
#include "screens/OverlayTexts.h"
#include "screens/PauseMenu.h"
#include "screens/StepSequence.h"
#include "world/CollisionRules.h"
#include "world/LevelObjects.h"

namespace world {

using platform::Keys::A;
using platform::Keys::D;
using platform::Keys::ESCAPE;
using platform::Keys::F;
using platform::Keys::SPACE;
using platform::Keys::W;

namespace {
constexpr float TUTORIAL_DELAY = 0.1f;
constexpr float TUTORIAL_DONE = 10.0f;
constexpr float TUTORIAL_SKIP = 20.0f;
constexpr float PUSH_SPEED_LIMIT = 2.0f;
constexpr float SIDE_PUSH = 0.08f;
constexpr int COLLAPSE_BEHIND = 3;
constexpr int COLLAPSE_FIRST_COLUMN = 3;   // the player's column must be above this
constexpr int COLLAPSE_LAST_COLUMN = 387;  // and below this
constexpr int COLLAPSE_ROWS = 7;
constexpr unsigned COLOR_BUFFER_BIT = 16384;
}  // namespace

PlayScreen::PlayScreen(app::GameApp& theGame) {
    initCommon(theGame);
    rules = std::make_unique<CollisionRules>();
    world->setContactListener(rules.get());
    level = 1;
    atlas = std::make_unique<platform::PackedAtlas>(platform::assetFile(ATLAS),
                                                    platform::textureStore());
    player = std::make_unique<entities::Player>(*this, platform::Vec2(0.896f, 0.61f));
    map = mapLoader->load(MAP);
    if (map->layerCount() <= FLOOR_LAYER || map->layer(FLOOR_LAYER).asTileLayer() == nullptr) {
        throw platform::PlatformError(map->name(), "layer 1 is not the floor's tile layer");
    }
    mapRenderer = std::make_unique<platform::MapLayerRenderer>(*map, app::UNITS_PER_PIXEL);
    levelObjects = std::make_unique<LevelObjects>(*this);
    tutorialActive = game->isTutorialOnePending();
    goalRunner = std::make_unique<entities::GoalRunner>(*this);
    music = platform::openMusic(platform::assetFile(MUSIC));
    music->setLooping(true);
    pauseSound = platform::loadSoundEffect(platform::assetFile(PAUSE_SOUND));
    entities = std::make_unique<EntityList>();
    if (app::GameApp::isMusicPlaying()) {
        music->setVolume(app::GameApp::getVolume());
        music->start();
    }
    tutorial = std::make_unique<screens::LevelOneTutorial>(*this);
}

PlayScreen::~PlayScreen() = default;

std::vector<std::string> PlayScreen::pictureFiles() {
    std::vector<std::string> files;
    const auto addPage = [&files](const char* atlasName) {
        try {
            files.push_back(platform::PackedAtlas::pageFile(platform::assetFile(atlasName)));
        } catch (const platform::PlatformError&) {
        }
    };
    // In the order building the screen opens them.
    addPage(screens::overlay::HUD_ATLAS);
    addPage(screens::overlay::PAUSE_ATLAS);
    addPage(ATLAS);
    try {
        for (std::string& name : platform::TileMapLoader::imageFiles(MAP)) {
            files.push_back(std::move(name));
        }
    } catch (const platform::PlatformError&) {
    }
    files.push_back(entities::Pickup::PICTURE);
    files.push_back(entities::BonusPickup::PICTURE);
    addPage(entities::GoalRunner::ATLAS);
    addPage(screens::overlay::TUTORIAL_ATLAS);
    return files;
}

std::vector<platform::FontAhead> PlayScreen::fonts() {
    using screens::FontFactory;
    // In the order building the screen makes them.
    return {
        FontFactory::ahead(screens::Hud::FONT),
        FontFactory::ahead(screens::PauseMenu::BUTTON_FONT),
        FontFactory::ahead(screens::PauseMenu::TITLE_FONT),
        FontFactory::ahead(screens::PauseMenu::BACKGROUND_FONT),
        FontFactory::ahead(screens::StepSequence::FONT),
    };
}

void PlayScreen::draw(float delta) {
    platform::GlApi::clearColor(0.0f, 0.0f, 0.0f, 1.0f);
    platform::GlApi::clear(COLOR_BUFFER_BIT);
    viewport->apply();
    mapRenderer->render();

    platform::QuadBatch& batch = game->batch();
    screens::Hud& theHud = *hud;
    batch.setProjection(theHud.getStage().camera().combined());
    theHud.getStage().draw();

    viewport->apply();
    batch.setProjection(camera->combined());
    batch.begin();
    player->draw(batch);
    goalRunner->draw(batch);
    for (int i = 0; i < entities->size(); ++i) {
        entities::WorldSprite& piece = *entities->get(i);
        if (piece.getBody().isSimulated()) {
            piece.draw(batch);
        }
    }
    LevelObjects::EnemyList& enemies = levelObjects->getEnemies();
    for (int i = 0; i < enemies.size(); ++i) {
        enemies.get(i)->draw(batch);
    }
    LevelObjects::TouchList& touchObjects = levelObjects->getTouchObjects();
    for (int i = 0; i < touchObjects.size(); ++i) {
        touchObjects.get(i)->draw(batch);
    }
    batch.end();

    if (tutorialTimer < TUTORIAL_DELAY) {
        tutorialTimer += delta;
    } else if (tutorialTimer < TUTORIAL_DONE && tutorialActive) {
        paused = true;
        tutorialTimer += TUTORIAL_SKIP;
    }

    if (paused) {
        platform::WidgetStage& stage =
            tutorialActive ? tutorial->getStage() : pauseMenu->getStage();
        batch.setProjection(stage.camera().combined());
        stage.draw();
    }
    frameLogic(delta);
}

void PlayScreen::frameLogic(float delta) {
    if (player->isFinished()) {
        if (!endStarted) {
            endStarted = true;
            goalRunner->start();
            goalRunner->run();
        }
        if (goalRunner->hasReachedGoal()) {
            entities::GameState::setLastScore(entities::GameState::score);
            game->changeScreen([this] { return game->screens().makeStory(*game); });
            return;
        }
    }
    if (platform::keyWentDown(ESCAPE)) {
        app::GameApp::playEffect(*pauseSound);
        paused = !paused;
        game->setTutorialOnePending(false);
    }
    tutorialActive = game->isTutorialOnePending();
    if (paused) {
        if (tutorialActive) {
            tutorial->update();
        }
        return;
    }
    update(delta);
    if (isReleased()) {
        return;
    }
    goalRunner->update(delta);
    handleInput(delta);
    collapseTiles(delta);
    walkEntities();
    walkEnemies(delta);
}

void PlayScreen::handleInput(float) {
    if (player->isDead()) {
        return;
    }
    platform::PhysicsBody& body = player->getBody();
    if (platform::keyWentDown(SPACE) || platform::keyWentDown(W)) {
        const entities::PlayerState state = player->getState();
        if (state != entities::PlayerState::JUMPING && state != entities::PlayerState::FALLING) {
            player->jump();
        }
    }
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

void PlayScreen::collapseTiles(float) {
    const int column = player->tileColumn();
    if (!player->isCollapseActive() || column <= COLLAPSE_FIRST_COLUMN ||
        column >= COLLAPSE_LAST_COLUMN) {
        return;
    }
    platform::TileLayer* floor = map->layer(FLOOR_LAYER).asTileLayer();
    const int target = column - COLLAPSE_BEHIND;
    for (int row = 0; row < COLLAPSE_ROWS; ++row) {
        platform::MapCell* cell = floor->getCell(target, row);
        if (cell == nullptr || cell->tile() == nullptr) {
            continue;
        }
        const platform::PictureRegion& picture = cell->tile()->region();
        if (picture.texture() == nullptr) {
            continue;
        }
        platform::SpriteBase tileSprite;
        tileSprite.showRegion(picture);
        tileSprite.placeAndSize(static_cast<float>(target), static_cast<float>(row),
                                static_cast<float>(picture.regionWidth()),
                                static_cast<float>(picture.regionHeight()));
        entities->add(std::make_unique<entities::WorldSprite>(*this, tileSprite, picture));
        cell->setTile(nullptr);
    }
}

void PlayScreen::walkEntities() {
    for (int i = 0; i < entities->size();) {
        entities::WorldSprite& piece = *entities->get(i);
        if (piece.getBody().isSimulated()) {
            piece.update();
            ++i;
        } else {
            // The member behind moves into this place and is visited next.
            piece.destroy();
            entities->removeValue(&piece);
        }
    }
}

void PlayScreen::walkEnemies(float delta) {
    LevelObjects::EnemyList& enemies = levelObjects->getEnemies();
    const float knockOffX = player->getBody().position().x - KNOCK_OFF_DISTANCE;
    for (int i = 0; i < enemies.size();) {
        entities::Enemy* enemy = enemies.get(i).get();
        if (enemy == nullptr) {
            ++i;
            continue;
        }
        if (enemy->getX() <= knockOffX) {
            enemy->knockOff(true);
        }
        enemy->update(delta);
        // An enemy that left the list lets the next one into its place.
        if (i < enemies.size() && enemies.get(i).get() == enemy) {
            ++i;
        }
    }
}

void PlayScreen::releaseResources() {
    for (int i = 0; i < entities->size(); ++i) {
        entities->get(i)->destroy();
    }
    entities->clear();
    goalRunner->destroy();
    map.reset();
    mapRenderer.reset();
    debugDrawer.reset();
    hud->release();
    player->release();
    atlas.reset();
    music->release();
    pauseSound->release();
    // The pause menu's restart button may be what is releasing this screen.
    pauseMenu->release();
    tutorial->release();
    levelObjects->disposeAll();
    world->setContactListener(nullptr);
    world.reset();
}

}  // namespace world
