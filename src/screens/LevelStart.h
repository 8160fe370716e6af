#pragma once

#include <memory>

#include "platform/Screen.h"

namespace app {
class GameApp;
}

namespace screens {

// The play screen of a level (1 or 2) on the game, for the screens that start a level (the
// level select's buttons, the retry screen's SPACE). Null while that level's play screen
// does not exist yet, and for any other level: the caller then stays where it is.
std::unique_ptr<platform::AppScreen> makeLevelScreen(app::GameApp& game, int level);

}  // namespace screens
