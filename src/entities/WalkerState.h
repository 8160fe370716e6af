#pragma once

#include "entities/NamedValues.h"

namespace entities {

// A walking enemy of level 2 is ACTIVE for the life of its level: nothing halts it.
enum class WalkerState { HALTED, ACTIVE };

inline constexpr NamedValues<WalkerState, 2> WALKER_STATES{
    "WalkerState", {{{WalkerState::HALTED, "HALTED"}, {WalkerState::ACTIVE, "ACTIVE"}}}};

}  // namespace entities
