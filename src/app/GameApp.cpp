#include "app/GameApp.h"

#include "platform/AssetWarmer.h"
#include "platform/Files.h"
#include "screens/MainMenuScreen.h"
#include "world/PlayScreen.h"

namespace app {

GameApp::GameApp() = default;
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
    changeScreen([this] { return std::make_unique<screens::MainMenuScreen>(*this); });
    if (assetWarmUp) {
        warmer_ = std::make_unique<platform::AssetWarmer>(world::PlayScreen::pictureFiles(),
                                                          world::PlayScreen::fonts());
    }
}

}  // namespace app
