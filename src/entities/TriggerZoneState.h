#pragma once

#include "entities/NamedValues.h"

namespace entities {

// What a checkpoint shows: the whole strip (never entered), its idle flag, or the flag's
// animation once the player has left it.
enum class TriggerZoneState { STRIP, WAITING, REACHED };

inline constexpr NamedValues<TriggerZoneState, 3> TRIGGER_ZONE_STATES{
    "TriggerZoneState",
    {{{TriggerZoneState::STRIP, "STRIP"},
      {TriggerZoneState::WAITING, "WAITING"},
      {TriggerZoneState::REACHED, "REACHED"}}}};

}  // namespace entities
