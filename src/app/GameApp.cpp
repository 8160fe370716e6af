#include "app/GameApp.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/AssetWarmer.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/TextureStore.h"

namespace app {

GameApp::GameApp(const ScreenFactory& screens) : screens_(screens) {}
GameApp::~GameApp() {
    // The worker goes first: it may still be decoding pictures or rendering glyphs.
    warmer_.reset();
}

void GameApp::staticInit() {
    soundEnabled = true;
    musicPlaying = true;
    volume = 1.0f;
    checkpointIndex = 0;
}

void GameApp::create() {
    batch_ = std::make_unique<platform::QuadBatch>(BATCH_CAPACITY);
    music_ = platform::openMusic(platform::assetFile(GAME_MUSIC));
    music_->setLooping(true);
    // The menu starts the music itself when sound is on.
    changeScreen([this] { return screens_.makeMainMenu(*this); });
}

void GameApp::startWarmUp() {
    if (!assetWarmUp || warmer_) {
        return;
    }
    releaseIn_ = 0;  // what is still held stays: this warm-up counts on it
    if (warmUpFiles_.empty()) {
        // Listing them reads the maps and atlases: once a run, not in a frame that opens a
        // level. Level 1's pictures, then those level 2 adds, each file once.
        for (int level = 1; level <= LEVELS; ++level) {
            levelFiles_[level - 1] = screens_.levelPictures(level);
            for (const std::string& name : levelFiles_[level - 1]) {
                if (std::find(warmUpFiles_.begin(), warmUpFiles_.end(), name) ==
                    warmUpFiles_.end()) {
                    warmUpFiles_.push_back(name);
                }
            }
        }
    }
    std::vector<std::string> pictures;
    for (const std::string& name : warmUpFiles_) {
        if (!holdsPicture(name)) {
            pictures.push_back(name);
        }
    }
    warmer_ = std::make_unique<platform::AssetWarmer>(std::move(pictures), screens_.warmUpFonts());
    warmer_->holdAtMost(WARM_HOLD_BYTES);
}

void GameApp::levelOpened(int level) {
    if (!warmer_ || !warmer_->allUploaded() || level < 1 || level > LEVELS) {
        return;
    }
    warmer_.reset();
    // Not in the frame that opens the level, which has enough to do: at the end of the one
    // after it.
    releaseFor_ = level;
    releaseIn_ = 2;
}

void GameApp::releaseOtherLevelsPictures(int level) {
    const std::vector<std::string>& own = levelFiles_[level - 1];
    for (const std::string& name : warmUpFiles_) {
        if (std::find(own.begin(), own.end(), name) == own.end()) {
            try {
                platform::textureStore().release(platform::assetFile(name));
            } catch (const platform::PlatformError&) {
                // Not a file of the asset folder: nothing of it is held.
            }
        }
    }
}

bool GameApp::holdsPicture(const std::string& name) {
    try {
        return platform::textureStore().holds(platform::assetFile(name));
    } catch (const platform::PlatformError&) {
        return false;  // left for the warm-up, which skips it
    }
}

void GameApp::render() {
    ScreenGame::render();
    // A level opened before its pictures came up took them itself: they are in the store
    // already, and the warm-up passes over them.
    if (warmer_ && !warmer_->allUploaded()) {
        warmer_->uploadReady(platform::textureStore(), WARM_UPLOADS_PER_FRAME);
    }
    if (releaseIn_ > 0 && --releaseIn_ == 0) {
        releaseOtherLevelsPictures(releaseFor_);
    }
}

}  // namespace app
