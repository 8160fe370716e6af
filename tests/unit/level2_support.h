#pragma once

#include "level_support.h"
#include "world/LevelTwoScreen.h"

namespace level2 {

// Level 2 on the real assets, stepped at 1/60 s.
using LevelTwo = play::Level<world::LevelTwoScreen, 2>;

}  // namespace level2
