#pragma once

#include <memory>

#include "platform/Screen.h"

namespace app {
class GameApp;
}

namespace screens {

// The play screen of a level (1 or 2) on the game, for the screens that start a level (the
// level select's buttons, the pause menu's restart, the retry screen's SPACE). Null for
// any other level: the caller then stays where it is.
std::unique_ptr<platform::AppScreen> makeLevelScreen(app::GameApp& game, int level);

}  // namespace screens
