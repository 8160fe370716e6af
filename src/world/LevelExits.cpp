/*
 * Builds the screens a level can leave for and hands ownership of each to the caller.
 */
#include "world/LevelExits.h"

#include "app/GameApp.h"
#include "screens/LevelResultScreen.h"
#include "screens/RetryScreen.h"
#include "screens/StoryScreen.h"

namespace world {

std::unique_ptr<platform::AppScreen> makeStoryScreen(app::GameApp& game) {
    return std::make_unique<screens::StoryScreen>(game);
}

std::unique_ptr<platform::AppScreen> makeResultScreen(app::GameApp& game) {
    return std::make_unique<screens::LevelResultScreen>(game);
}

// The screen takes a flag, so variant 0 becomes false and any other value becomes true.
std::unique_ptr<platform::AppScreen> makeRetryScreen(app::GameApp& game, int level, int variant) {
    return std::make_unique<screens::RetryScreen>(game, level, variant != 0);
}

}  // namespace world
