/*
 * Walks through a fixed table of pictures and texts by step number, starting with step 0 on
 * construction. When the table has no more to show, the same setStep call ends the tutorial and
 * lets the level run.
 */
#include "screens/LevelOneTutorial.h"

#include <array>

#include "app/GameApp.h"
#include "entities/GoalRunner.h"
#include "entities/LevelParts.h"
#include "screens/OverlayTexts.h"

namespace screens {

namespace {

using namespace overlay;

using Side = StepSequence::Side;

constexpr std::array<StepSequence::Step, LevelOneTutorial::STEP_COUNT> STEPS = {{
    {Side::Left, PICTURE_A, PICTURE_E},
    {Side::Right, PICTURE_C, PICTURE_F},
    {Side::Right, PICTURE_D, PICTURE_F},
    {Side::Right, PICTURE_D, PICTURE_F},
    {Side::Right, PICTURE_D, PICTURE_F},
    {Side::Left, PICTURE_A, PICTURE_E},
    {Side::Left, PICTURE_B, PICTURE_E},
}};
// A step number picks from both tables, so a step added to one needs its partner in the other.
static_assert(STEPS.size() == LEVEL_ONE_TEXTS.size());

}  // namespace

LevelOneTutorial::LevelOneTutorial(entities::LevelParts& playScreen) : StepSequence(playScreen) {
    // Inside a constructor this runs the setStep of this class, even for an object of a derived
    // class.
    setStep(0);
}

void LevelOneTutorial::setStep(int newStep) {
    if (!showTableStep(STEPS, LEVEL_ONE_TEXTS, newStep)) {
        return;
    }
    entities::LevelParts& owner = getOwner();
    // A level may have no goal runner; the pause is lifted all the same.
    if (entities::GoalRunner* runner = owner.getGoalRunner()) {
        runner->setResting();
    }
    owner.setPaused(false);
    owner.getGame().setTutorialOnePending(false);
}

}  // namespace screens
