#pragma once

#include "entities/NamedValues.h"

namespace entities {

// What an airborne enemy of level 2 is doing: a swooper zigzagging (ATTACK, flapping), a
// shot enemy (DEAD, its death playing), or anything else (IDLE).
enum class AirEnemyState { ATTACK, DEAD, IDLE };

inline constexpr NamedValues<AirEnemyState, 3> AIR_ENEMY_STATES{"AirEnemyState",
                                                                {{{AirEnemyState::ATTACK, "ATTACK"},
                                                                  {AirEnemyState::DEAD, "DEAD"},
                                                                  {AirEnemyState::IDLE, "IDLE"}}}};

}  // namespace entities
