#include "app/GameApp.h"
#include "screens/PauseMenu.h"

namespace screens {

// Fill in with the level select when it is part of the game:
//   return std::make_unique<LevelSelectScreen>(game);
std::unique_ptr<platform::AppScreen> makeLevelSelectScreen(app::GameApp& game) {
    (void)game;
    return nullptr;
}

}  // namespace screens
