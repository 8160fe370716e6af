#include "world/LevelExits.h"

#include "app/GameApp.h"
#include "screens/BlankScreen.h"

namespace world {

std::unique_ptr<platform::AppScreen> makeStoryScreen(app::GameApp& game) {
    (void)game;
    return std::make_unique<screens::BlankScreen>();
}

std::unique_ptr<platform::AppScreen> makeRetryScreen(app::GameApp& game, int level, int variant) {
    (void)game;
    (void)level;
    (void)variant;
    return std::make_unique<screens::BlankScreen>();
}

}  // namespace world
