#pragma once

#include "screens/StepSequence.h"

namespace screens {

// The steps shown at the start of level 2, one a key press. The press on the last step
// ends it: the level runs on and the tutorial is not shown again.
class LevelTwoTutorial : public StepSequence {
  public:
    static constexpr int STEP_COUNT = 14;

    explicit LevelTwoTutorial(entities::LevelParts& playScreen);
    void setStep(int newStep) override;
};

}  // namespace screens
