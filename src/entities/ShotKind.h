#pragma once

#include "entities/NamedValues.h"

namespace entities {

// How a shot flies: FORWARD straight along x (the F key), SPARE the same (nothing fires
// it), DIAGONAL up and forward (the E key of level 2).
enum class ShotKind { FORWARD, SPARE, DIAGONAL };

inline constexpr NamedValues<ShotKind, 3> SHOT_KINDS{"ShotKind",
                                                     {{{ShotKind::FORWARD, "FORWARD"},
                                                       {ShotKind::SPARE, "SPARE"},
                                                       {ShotKind::DIAGONAL, "DIAGONAL"}}}};

}  // namespace entities
