#pragma once

#include <memory>

#include "platform/Screen.h"

namespace app {
class GameApp;
}

namespace world {

// The screens a level leaves for: the story dialogue after level 1, the result screen
// after level 2, and the retry screen (picture variant 0, or 1 when level 2's runner fell)
// after a lost attempt in level `level`.
std::unique_ptr<platform::AppScreen> makeStoryScreen(app::GameApp& game);
std::unique_ptr<platform::AppScreen> makeResultScreen(app::GameApp& game);
std::unique_ptr<platform::AppScreen> makeRetryScreen(app::GameApp& game, int level, int variant);

}  // namespace world
