#pragma once

#include "app/ScreenFactory.h"

namespace world {

// The game's screen factory: the one place that names the screens of every folder, so
// that a level is added to the game here, with one line.
const app::ScreenFactory& gameScreens();

}  // namespace world
