#pragma once

#include "screens/StepSequence.h"

namespace screens {

// The seven steps shown at the start of level 1. The seventh key press ends it: the goal
// runner sits down to rest, the level runs on and the tutorial is not shown again.
class LevelOneTutorial : public StepSequence {
  public:
    static constexpr int STEP_COUNT = 7;

    explicit LevelOneTutorial(world::PlayScreenBase& playScreen);
    void setStep(int newStep) override;
};

}  // namespace screens
