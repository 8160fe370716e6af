#include "screens/LevelStart.h"

#include "app/GameApp.h"

namespace screens {

std::unique_ptr<platform::AppScreen> makeLevelScreen(app::GameApp& game, int level) {
    (void)game;
    // The one place that builds a level's play screen. Fill in as the play screens arrive:
    //   level 1: a new level-1 play screen on game
    //   level 2: a new level-2 play screen on game
    switch (level) {
        case 1:
        case 2:
        default:
            return nullptr;
    }
}

}  // namespace screens
