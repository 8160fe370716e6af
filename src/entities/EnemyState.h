#pragma once

#include "entities/NamedValues.h"

namespace entities {

// A level-1 enemy is standing (alive) or dying after a shot.
enum class EnemyState { Alive, Dying };

inline constexpr NamedValues<EnemyState, 2> ENEMY_STATES{
    "EnemyState", {{{EnemyState::Alive, "Alive"}, {EnemyState::Dying, "Dying"}}}};

}  // namespace entities
