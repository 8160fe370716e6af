#include "app/GameApp.h"

#include "platform/AssetWarmer.h"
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
    if (assetWarmUp && !warmer_) {
        warmer_ = std::make_unique<platform::AssetWarmer>(screens_.warmUpPictures(),
                                                          screens_.warmUpFonts());
        warmer_->holdAtMost(WARM_HOLD_BYTES);
    }
}

void GameApp::render() {
    ScreenGame::render();
    // A level opened before its pictures came up took them itself: they are in the store
    // already, and the warm-up passes over them.
    if (warmer_ && !warmer_->allUploaded()) {
        warmer_->uploadReady(platform::textureStore(), WARM_UPLOADS_PER_FRAME);
    }
}

}  // namespace app
