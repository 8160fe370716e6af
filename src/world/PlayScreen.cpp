/*
 * Builds, draws, advances and takes down a play screen whose floor falls away behind the player.
 * draw paints the state the last frame left and then calls frameLogic, which runs the shared
 * update first and then the goal runner, the keys, the collapsing floor, the loose pieces and the
 * enemies. Floor cells that collapse are emptied in the map and turned into sprites in the
 * entities list, where they stay until their bodies stop being simulated. The base class supplies
 * the world, the camera, the pause and the overlays.
 */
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

namespace {
// The player's column minus this gives the column that collapses: with the player in column 10,
// column 7 goes.
constexpr int COLLAPSE_BEHIND = 3;
// Both limits are exclusive: collapsing happens for player columns 4 to 386, so the columns that
// can fall are 1 to 383.
constexpr int COLLAPSE_FIRST_COLUMN = 3;   // the player's column must be above this
constexpr int COLLAPSE_LAST_COLUMN = 387;  // and below this
// Rows 0 to 6 are looked at, counted in the floor layer's own row numbers.
constexpr int COLLAPSE_ROWS = 7;
constexpr unsigned COLOR_BUFFER_BIT = 16384;
}  // namespace

// initCommon has to come first, since it makes the world and the map loader used below.
PlayScreen::PlayScreen(app::GameApp& theGame) {
    initCommon(theGame);
    rules = std::make_unique<CollisionRules>();
    world->setContactListener(rules.get());
    level = 1;
    atlas = std::make_unique<platform::PackedAtlas>(platform::assetFile(ATLAS),
                                                    platform::textureStore());
    // The player starts at a fixed point, not at a checkpoint. It is built before the map is
    // loaded, so getMap still returns null while its constructor runs.
    player = std::make_unique<entities::Player>(*this, platform::Vec2(0.896f, 0.61f));
    map = mapLoader->load(MAP);
    // A map with fewer than two layers, or whose layer 1 holds something other than tiles, stops
    // the building here. collapseTiles relies on this and uses the layer without a test.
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
    // In the order building the screen opens them.
    addAtlasPage(files, screens::overlay::HUD_ATLAS);
    addAtlasPage(files, screens::overlay::PAUSE_ATLAS);
    addAtlasPage(files, ATLAS);
    addMapPictures(files, MAP);
    files.push_back(entities::Pickup::PICTURE);
    files.push_back(entities::BonusPickup::PICTURE);
    addAtlasPage(files, entities::GoalRunner::ATLAS);
    addAtlasPage(files, screens::overlay::TUTORIAL_ATLAS);
    return files;
}

std::vector<platform::FontAhead> PlayScreen::fonts() {
    return overlayFonts();
}

void PlayScreen::draw(float delta) {
    platform::GlApi::clearColor(0.0f, 0.0f, 0.0f, 1.0f);
    platform::GlApi::clear(COLOR_BUFFER_BIT);
    viewport->apply();
    mapRenderer->render();

    platform::QuadBatch& batch = game->batch();
    screens::Hud& theHud = *hud;
    batch.setProjection(theHud.getStage().camera().combined());
    // Drawn before the player, the enemies and the pickups, so those lie over the display where
    // they overlap.
    theHud.getStage().draw();

    // Applied again after the display's stage has drawn, so the sprites use the world's view.
    viewport->apply();
    batch.setProjection(camera->combined());
    batch.begin();
    player->draw(batch);
    goalRunner->draw(batch);
    for (int i = 0; i < entities->size(); ++i) {
        entities::WorldSprite& piece = *entities->get(i);
        // A piece that is no longer simulated is waiting for walkEntities to remove it and is not
        // shown meanwhile.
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

    drawOverlay(delta);
    frameLogic(delta);
}

void PlayScreen::frameLogic(float delta) {
    if (player->isFinished()) {
        // The guard starts the goal runner once, though isFinished is asked in each frame. The
        // frames after that go on as usual until the runner reaches the goal, and then the score
        // is stored and the story screen asked for.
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
    if (pauseStep()) {
        return;
    }
    update(delta);
    // update may have asked for the retry screen, and releaseResources clears the list and the
    // world that the steps below need.
    if (isReleased()) {
        return;
    }
    goalRunner->update(delta);
    handleInput(delta);
    // Comes before walkEntities, so a piece broken off now is already walked in this frame.
    collapseTiles(delta);
    walkEntities();
    walkEnemies(delta);
}

void PlayScreen::handleInput(float) {
    // update tests for death before it moves the player and the world, so the state is asked again
    // here.
    if (player->isDead()) {
        return;
    }
    steerPlayer();
}

// Handles one column a call, the one three behind the player. The player spends many frames in a
// column; the first call empties the cells and later ones find nothing to do there.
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
        // Gaps in the floor and cells emptied earlier are passed over.
        if (cell == nullptr || cell->tile() == nullptr) {
            continue;
        }
        const platform::PictureRegion& picture = cell->tile()->region();
        if (picture.texture() == nullptr) {
            continue;
        }
        platform::SpriteBase tileSprite;
        tileSprite.showRegion(picture);
        // The position is given in tile columns and rows, but the size in the picture's pixels;
        // WorldSprite receives the sprite with these mixed units.
        tileSprite.placeAndSize(static_cast<float>(target), static_cast<float>(row),
                                static_cast<float>(picture.regionWidth()),
                                static_cast<float>(picture.regionHeight()));
        entities->add(std::make_unique<entities::WorldSprite>(*this, tileSprite, picture));
        // Without this the same cell would yield another piece in each frame the player stays in
        // the column.
        cell->setTile(nullptr);
    }
}

void PlayScreen::walkEntities() {
    for (int i = 0; i < entities->size();) {
        entities::WorldSprite& piece = *entities->get(i);
        if (piece.getBody().isSimulated()) {
            piece.update();
            // The index moves on without a look at the list, so a piece's update must not take the
            // piece out of it; the next one would be skipped.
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
    // Worked out once for the whole walk. With the player's body at x 10 the limit is 9.232: an
    // enemy at 9.2 is knocked off, one at 9.3 is not.
    const float knockOffX = player->getBody().position().x - KNOCK_OFF_DISTANCE;
    for (int i = 0; i < enemies.size();) {
        entities::Enemy* enemy = enemies.get(i).get();
        // An empty place in the list is stepped over, not removed.
        if (enemy == nullptr) {
            ++i;
            continue;
        }
        if (enemy->getX() <= knockOffX) {
            // Called again in each frame the enemy is still listed and behind the limit, so
            // knockOff has to bear repeated calls.
            enemy->knockOff(true);
        }
        enemy->update(delta);
        // An enemy that left the list lets the next one into its place.
        if (i < enemies.size() && enemies.get(i).get() == enemy) {
            ++i;
        }
    }
}

// The loose pieces, the goal runner, the player and the level objects are taken down while the
// world still exists; the world itself goes last.
void PlayScreen::releaseResources() {
    for (int i = 0; i < entities->size(); ++i) {
        entities->get(i)->destroy();
    }
    // The list is emptied but kept, so getEntities still returns a list after the release, while
    // getWorld returns null.
    entities->clear();
    goalRunner->destroy();
    releaseShared();
    levelObjects->disposeAll();
    world->setContactListener(nullptr);
    world.reset();
}

}  // namespace world
