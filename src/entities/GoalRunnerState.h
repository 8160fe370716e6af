#pragma once

#include "entities/NamedValues.h"

namespace entities {

// The goal runner waits at the start (AT_START, then RESTING after the tutorial), runs in
// from the right once the player has finished (RUNNING) and leaps once (LEAPING).
enum class GoalRunnerState { LEAPING, AT_START, RESTING, RUNNING };

inline constexpr NamedValues<GoalRunnerState, 4> GOAL_RUNNER_STATES{
    "GoalRunnerState",
    {{{GoalRunnerState::LEAPING, "LEAPING"},
      {GoalRunnerState::AT_START, "AT_START"},
      {GoalRunnerState::RESTING, "RESTING"},
      {GoalRunnerState::RUNNING, "RUNNING"}}}};

}  // namespace entities
