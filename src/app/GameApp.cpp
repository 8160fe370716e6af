#include "app/GameApp.h"

#include <algorithm>

#include "platform/AssetWarmer.h"
#include "platform/Files.h"
#include "screens/MainMenuScreen.h"
#include "world/LevelTwoScreen.h"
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

std::vector<std::string> GameApp::warmUpPictures() {
    // Level 1's first, then what level 2 adds; each file once.
    std::vector<std::string> files = world::PlayScreen::pictureFiles();
    for (std::string& file : world::LevelTwoScreen::pictureFiles()) {
        if (std::find(files.begin(), files.end(), file) == files.end()) {
            files.push_back(std::move(file));
        }
    }
    return files;
}

std::vector<platform::FontAhead> GameApp::warmUpFonts() {
    // Both levels make the same fonts.
    return world::PlayScreen::fonts();
}

void GameApp::create() {
    batch_ = std::make_unique<platform::QuadBatch>(BATCH_CAPACITY);
    music_ = platform::openMusic(platform::assetFile(GAME_MUSIC));
    music_->setLooping(true);
    // The menu starts the music itself when sound is on.
    switchScreen(std::make_unique<screens::MainMenuScreen>(*this));
    if (assetWarmUp) {
        warmer_ = std::make_unique<platform::AssetWarmer>(warmUpPictures(), warmUpFonts());
    }
}

}  // namespace app
