#include "screens/LevelStart.h"

#include "app/GameApp.h"
#include "world/PlayScreen.h"

namespace screens {

std::unique_ptr<platform::AppScreen> makeLevelScreen(app::GameApp& game, int level) {
    // The one place that builds a level's play screen. Fill in as the play screens arrive:
    //   level 2: a new level-2 play screen on game
    switch (level) {
        case 1:
            return std::make_unique<world::PlayScreen>(game);
        case 2:
        default:
            return nullptr;
    }
}

}  // namespace screens
