#pragma once

#include "screens/StepSequence.h"

namespace screens {

// The steps shown at the start of level 1, one a key press. The press on the last step
// ends it: the goal runner sits down to rest, the level runs on and the tutorial is not
// shown again.
class LevelOneTutorial : public StepSequence {
  public:
    static constexpr int STEP_COUNT = 7;

    explicit LevelOneTutorial(entities::LevelParts& playScreen);
    void setStep(int newStep) override;
};

}  // namespace screens
