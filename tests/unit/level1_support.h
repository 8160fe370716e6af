#pragma once

#include "level_support.h"
#include "world/PlayScreen.h"

namespace level1 {

// Level 1 on the real assets, stepped at 1/60 s.
using LevelOne = play::Level<world::PlayScreen, 1>;

}  // namespace level1
