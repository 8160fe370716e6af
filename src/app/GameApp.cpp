#include "app/GameApp.h"

#include "screens/BlankScreen.h"

namespace app {

GameApp::GameApp() = default;
GameApp::~GameApp() = default;

void GameApp::staticInit() {
    soundEnabled = true;
    musicPlaying = true;
    volume = 1.0f;
    checkpointIndex = 0;
}

void GameApp::create() { switchScreen(std::make_unique<screens::BlankScreen>()); }

}  // namespace app
