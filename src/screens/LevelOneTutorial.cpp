#include "screens/LevelOneTutorial.h"

#include <array>

#include "app/GameApp.h"
#include "entities/GoalRunner.h"
#include "screens/OverlayTexts.h"
#include "world/PlayScreenBase.h"

namespace screens {

namespace {

struct Step {
    bool left;
    const char* side;
    const char* centre;
};

using namespace overlay;

constexpr std::array<Step, LevelOneTutorial::STEP_COUNT> STEPS = {{
    {true, PICTURE_A, PICTURE_E},
    {false, PICTURE_C, PICTURE_F},
    {false, PICTURE_D, PICTURE_F},
    {false, PICTURE_D, PICTURE_F},
    {false, PICTURE_D, PICTURE_F},
    {true, PICTURE_A, PICTURE_E},
    {true, PICTURE_B, PICTURE_E},
}};

}  // namespace

LevelOneTutorial::LevelOneTutorial(world::PlayScreenBase& playScreen) : StepSequence(playScreen) {
    setStep(0);
}

void LevelOneTutorial::setStep(int newStep) {
    if (newStep >= 0 && newStep < STEP_COUNT) {
        const Step& s = STEPS[static_cast<std::size_t>(newStep)];
        showStep(s.left ? Side::Left : Side::Right, s.side, s.centre,
                 LEVEL_ONE_TEXTS[static_cast<std::size_t>(newStep)]);
        return;
    }
    if (newStep < STEP_COUNT) {
        return;
    }
    world::PlayScreenBase& owner = getOwner();
    if (entities::GoalRunner* runner = owner.getGoalRunner()) {
        runner->setResting();
    }
    owner.setPaused(false);
    owner.getGame().setTutorialOnePending(false);
}

}  // namespace screens
