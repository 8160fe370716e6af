/*
 * Builds, draws, advances and takes down a play screen whose entities live in lists held by
 * LevelTwoObjects, plus a list of timed hazards of its own. draw paints the state the last frame
 * left and then calls frameLogic, which handles the finish, the pause, the shared update, the keys
 * and the entity lists, in that order. One timer, levelTimer, paces the hazards and, once the
 * finish is seen, measures the delay before the result screen. Several of these steps can end the
 * screen and release its members, so frameLogic asks isReleased before it touches them again.
 */
#include "world/LevelTwoScreen.h"

#include "app/GameApp.h"
#include "app/WorldUnits.h"
#include "entities/AirEnemy.h"
#include "entities/GameState.h"
#include "entities/LevelTwoEnemyBase.h"
#include "entities/LevelTwoRunner.h"
#include "entities/MovingBlock.h"
#include "entities/Player.h"
#include "entities/TimedHazard.h"
#include "entities/TouchObject.h"
#include "entities/TriggerZone.h"
#include "platform/Audio.h"
#include "platform/FittedViewport.h"
#include "platform/GlApi.h"
#include "platform/Input.h"
#include "platform/MapLayerRenderer.h"
#include "platform/OrthoCamera.h"
#include "platform/PackedAtlas.h"
#include "platform/Physics.h"
#include "platform/TextureImage.h"
#include "platform/TextureStore.h"
#include "platform/TileMapLoader.h"
#include "screens/Hud.h"
#include "screens/LevelTwoTutorial.h"
#include "screens/OverlayTexts.h"
#include "screens/PauseMenu.h"
#include "screens/StepSequence.h"
#include "world/LevelTwoCollisionRules.h"
#include "world/LevelTwoObjects.h"

namespace world {

using platform::Keys::E;

namespace {
constexpr unsigned COLOR_BUFFER_BIT = 16384;

// Updates every member of the list once, also when one leaves the list in its own update
// (the member behind it then moves into its place and is visited next).
template <class List, class Step>
void walk(List& list, Step step) {
    // The size is read anew on each pass, and after the step the old pointer is only compared, not
    // followed, since the member may be gone. With members A, B, C, if B leaves during its step,
    // index 1 now holds C, so the index stays at 1 and C comes next. If the last one leaves, the
    // index equals the size and the loop ends.
    for (int i = 0; i < list.size();) {
        auto* member = list.get(i).get();
        step(*member);
        if (i < list.size() && list.get(i).get() == member) {
            ++i;
        }
    }
}

template <class List>
void drawAll(List& list, platform::QuadBatch& batch) {
    for (auto& member : list) {
        member->draw(batch);
    }
}
}  // namespace

// The order matters: the map comes before its renderer, the level objects before respawnPoint,
// which reads their trigger zones, and the player and the renderer before placeCamera, which uses
// both.
LevelTwoScreen::LevelTwoScreen(app::GameApp& theGame) {
    initCommon(theGame);
    hazards = std::make_unique<HazardList>();
    levelTimer = 0.0f;
    rules = std::make_unique<LevelTwoCollisionRules>();
    // The world gets a plain pointer, so rules has to live until the listener is taken off in
    // releaseResources.
    world->setContactListener(rules.get());
    // The base class picks the camera's right limit, the tutorial flag and the level to retry by
    // this number.
    level = 2;
    finishSeen = false;
    endDelayElapsed = false;
    platform::TextureStore& pictures = platform::textureStore();
    atlas = std::make_unique<platform::PackedAtlas>(platform::assetFile(ATLAS), pictures);
    enemyAtlas =
        std::make_unique<platform::PackedAtlas>(platform::assetFile(ENEMY_ATLAS), pictures);
    // The backdrop is stretched some twelve screen pixels a pixel across: sampled smooth, its
    // shapes keep soft edges rather than steps.
    backdrop = &pictures.picture(BACKDROP, platform::TextureFilter::Smooth);
    map = mapLoader->load(MAP);
    mapRenderer = std::make_unique<platform::MapLayerRenderer>(*map, app::UNITS_PER_PIXEL);
    levelTwoObjects = std::make_unique<LevelTwoObjects>(*this);
    const platform::Vec2 p = respawnPoint();
    // An anchor at x 10 puts the player at 9.232, at the anchor's height.
    player = std::make_unique<entities::Player>(*this, platform::Vec2(p.x - RESPAWN_OFFSET, p.y));
    runner = std::make_unique<entities::LevelTwoRunner>(*this);
    tutorialActive = game->isTutorialTwoPending();
    music = platform::openMusic(platform::assetFile(MUSIC));
    music->setLooping(true);
    pauseSound = platform::loadSoundEffect(platform::assetFile(PAUSE_SOUND));
    // With music switched off the track is still opened, so releaseShared can release it in either
    // case.
    if (app::GameApp::isMusicPlaying()) {
        music->setVolume(app::GameApp::getVolume());
        music->start();
    }
    tutorial = std::make_unique<screens::LevelTwoTutorial>(*this);
    // The first frame is drawn before any update: the view is on the player already.
    placeCamera();
}

// Defined here, where LevelTwoCollisionRules and the other types held by unique_ptr are complete;
// the header only declares some of them.
LevelTwoScreen::~LevelTwoScreen() = default;

std::vector<std::string> LevelTwoScreen::pictureFiles() {
    std::vector<std::string> files;
    // In the order building the screen opens them.
    addAtlasPage(files, screens::overlay::HUD_ATLAS);
    addAtlasPage(files, screens::overlay::PAUSE_ATLAS);
    addAtlasPage(files, ATLAS);
    addAtlasPage(files, ENEMY_ATLAS);
    files.push_back(BACKDROP);
    // Adds as many entries as the map names pictures, or none if the map cannot be read; the atlas
    // calls likewise leave out a file that fails.
    addMapPictures(files, MAP);
    files.push_back(entities::MovingBlock::PICTURE);
    files.push_back(entities::Pickup::PICTURE);
    files.push_back(entities::BonusPickup::PICTURE);
    files.push_back(entities::TriggerZone::PICTURE);
    addAtlasPage(files, entities::LevelTwoRunner::ATLAS);
    addAtlasPage(files, screens::overlay::TUTORIAL_ATLAS);
    return files;
}

std::vector<platform::FontAhead> LevelTwoScreen::fonts() {
    return overlayFonts();
}

platform::Vec2 LevelTwoScreen::respawnPoint() const {
    LevelTwoObjects::ZoneList& zones = levelTwoObjects->getTriggerZones();
    const int i = app::GameApp::getCheckpointIndex();
    const entities::TriggerZone& zone =
        (i >= 0 && i < zones.size()) ? *zones.get(i) : *zones.get(0);
    return zone.getAnchor();
}

void LevelTwoScreen::draw(float delta) {
    platform::GlApi::clearColor(0.0f, 0.0f, 0.0f, 1.0f);
    platform::GlApi::clear(COLOR_BUFFER_BIT);
    viewport->apply();
    platform::QuadBatch& batch = game->batch();
    batch.setProjection(camera->combined());
    batch.begin();
    batch.draw(*backdrop, 0.0f, 0.0f, BACKDROP_WIDTH, BACKDROP_HEIGHT);
    player->draw(batch);
    runner->draw(batch);
    LevelTwoObjects& objects = *levelTwoObjects;
    drawAll(objects.getMovingBlocks(), batch);
    drawAll(objects.getFlyers(), batch);
    drawAll(objects.getPickups(), batch);
    drawAll(objects.getWalkers(), batch);
    drawAll(*hazards, batch);
    drawAll(objects.getTriggerZones(), batch);
    batch.end();
    // In level 2 the tiles lie over the sprites.
    mapRenderer->render();

    screens::Hud& theHud = *hud;
    // The display has a camera of its own, so the shared batch changes its projection between the
    // world and the display.
    batch.setProjection(theHud.getStage().camera().combined());
    theHud.getStage().draw();

    drawOverlay(delta);
    // Comes last because it may release the screen, after which there is nothing left to draw
    // from.
    frameLogic(delta);
}

void LevelTwoScreen::frameLogic(float delta) {
    if (player->isFinished()) {
        // Runs once. Setting the timer to 0 here makes it count from the finish instead of from
        // the last hazard.
        if (!finishSeen) {
            finishSeen = true;
            levelTimer = 0.0f;
            LevelTwoObjects::BlockList& blocks = levelTwoObjects->getMovingBlocks();
            // The last block in the list is the one set going at the finish, so the order of the
            // blocks matters and the list may not be empty.
            blocks.get(blocks.size() - 1)->start();
        }
        if (endDelayElapsed) {
            // respawnPoint reads this index, so the next start of the level begins at the first
            // zone again.
            app::GameApp::setCheckpointIndex(0);
            entities::GameState::setLastScore(entities::GameState::score);
            game->changeScreen([this] { return game->screens().makeLevelResult(*game); });
            return;
        }
        // The flag set here is acted on in the next frame. END_DELAY has to stay below
        // HAZARD_SECONDS: at 5 the timer goes back to 0 further down, so a delay of 6 would not be
        // reached.
        if (levelTimer >= END_DELAY) {
            endDelayElapsed = true;
        }
    }
    if (pauseStep()) {
        return;
    }
    update(delta);
    // update changes the screen when the player is dead; hazards and levelTwoObjects may then be
    // null.
    if (isReleased()) {
        return;
    }
    handleInput(delta);
    // A paused frame returns before this line, so neither the hazards nor the end delay advance
    // during a pause.
    levelTimer += delta;
    if (levelTimer >= HAZARD_SECONDS) {
        spawnHazard();
        levelTimer = 0.0f;
    }
    runner->update(delta);
    // A fall of the runner has ended the level: nothing of it runs any more.
    if (isReleased()) {
        return;
    }
    LevelTwoObjects& objects = *levelTwoObjects;
    walk(objects.getFlyers(), [delta](entities::AirEnemy& e) { e.update(delta); });
    walk(objects.getMovingBlocks(), [delta](entities::MovingBlock& b) { b.update(delta); });
    walk(objects.getTriggerZones(), [delta](entities::TriggerZone& z) { z.update(delta); });
    walk(objects.getWalkers(), [delta](entities::LevelTwoEnemyBase& e) { e.update(delta); });
    walkHazards(delta);
}

void LevelTwoScreen::handleInput(float) {
    // finishSeen is set earlier in the same frame, so the keys are dead from the very frame the
    // finish is noticed.
    if (player->isDead() || finishSeen) {
        return;
    }
    steerPlayer();
    if (platform::keyWentDown(E)) {
        player->shoot(entities::ShotKind::DIAGONAL);
    }
}

void LevelTwoScreen::spawnHazard() {
    // The new hazard joins the end of the list before walkHazards runs, so it can get its first
    // update in the same frame.
    hazards->add(std::make_unique<entities::TimedHazard>(*this));
}

void LevelTwoScreen::walkHazards(float delta) {
    walk(*hazards, [this, delta](entities::TimedHazard& hazard) {
        if (hazard.isAlive()) {
            hazard.update(delta);
        } else {
            // A hazard that dies in its update stays listed until the next walk, which removes it
            // here. The reference is not used after the removal, and walk sees the changed place
            // and keeps its index.
            hazards->removeValue(&hazard);
        }
    });
}

void LevelTwoScreen::releaseResources() {
    // Contacts end while bodies go: none of them may act (a trigger zone would rewrite the
    // respawn index).
    world->setContactListener(nullptr);
    // Leaves the physics world alone, so the runner, the hazards and the level objects can still
    // give up their bodies below.
    releaseShared();
    runner->destroy();
    for (auto& hazard : *hazards) {
        hazard->destroy();
    }
    hazards.reset();
    backdrop = nullptr;
    levelTwoObjects->disposeAll();
    levelTwoObjects.reset();
    enemyAtlas.reset();
    // Goes last, after everything that was placed in it.
    world.reset();
}

}  // namespace world
