#pragma once

#include "entities/NamedValues.h"

namespace entities {

// What the player is doing; the frame picker chooses the picture by it.
enum class PlayerState { FALLING, JUMPING, STANDING, RUNNING, DEAD };

inline constexpr NamedValues<PlayerState, 5> PLAYER_STATES{"PlayerState",
                                                           {{{PlayerState::FALLING, "FALLING"},
                                                             {PlayerState::JUMPING, "JUMPING"},
                                                             {PlayerState::STANDING, "STANDING"},
                                                             {PlayerState::RUNNING, "RUNNING"},
                                                             {PlayerState::DEAD, "DEAD"}}}};

}  // namespace entities
