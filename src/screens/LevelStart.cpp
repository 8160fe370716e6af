#include "screens/LevelStart.h"

#include "app/GameApp.h"
#include "world/LevelTwoScreen.h"
#include "world/PlayScreen.h"

namespace screens {

std::unique_ptr<platform::AppScreen> makeLevelScreen(app::GameApp& game, int level) {
    // The one place that builds a level's play screen.
    switch (level) {
        case 1:
            return std::make_unique<world::PlayScreen>(game);
        case 2:
            return std::make_unique<world::LevelTwoScreen>(game);
        default:
            return nullptr;
    }
}

}  // namespace screens
