/*
 * Runs the level 2 tutorial as a table of steps, each pairing two pictures and a side with the
 * text of the same index. The constructor shows step 0, and when the steps run out setStep lets
 * the level run on.
 */
#include "screens/LevelTwoTutorial.h"

#include <array>

#include "app/GameApp.h"
#include "entities/LevelParts.h"
#include "screens/OverlayTexts.h"

namespace screens {

namespace {

using namespace overlay;

using Side = StepSequence::Side;

constexpr std::array<StepSequence::Step, LevelTwoTutorial::STEP_COUNT> STEPS = {{
    {Side::Left, PICTURE_G, PICTURE_O},
    {Side::Left, PICTURE_G, PICTURE_O},
    {Side::Left, PICTURE_H, PICTURE_O},
    {Side::Left, PICTURE_I, PICTURE_E},
    {Side::Right, PICTURE_J, PICTURE_F},
    {Side::Right, PICTURE_J, PICTURE_F},
    {Side::Right, PICTURE_J, PICTURE_F},
    {Side::Right, PICTURE_D, PICTURE_F},
    {Side::Right, PICTURE_D, PICTURE_F},
    {Side::Left, PICTURE_K, PICTURE_E},
    {Side::Right, PICTURE_L, PICTURE_F},
    {Side::Left, PICTURE_M, PICTURE_N},
    {Side::Left, PICTURE_M, PICTURE_N},
    {Side::Right, PICTURE_Q, PICTURE_F},
}};
// Compares the declared sizes, so a new text needs both a larger STEP_COUNT and a row in STEPS.
static_assert(STEPS.size() == LEVEL_TWO_TEXTS.size());

}  // namespace

LevelTwoTutorial::LevelTwoTutorial(entities::LevelParts& playScreen) : StepSequence(playScreen) {
    setStep(0);
}

void LevelTwoTutorial::setStep(int newStep) {
    // False means the tutorial goes on, so the level's pause and the pending flag stay untouched.
    if (!showTableStep(STEPS, LEVEL_TWO_TEXTS, newStep)) {
        return;
    }
    entities::LevelParts& owner = getOwner();
    owner.setPaused(false);
    owner.getGame().setTutorialTwoPending(false);
}

}  // namespace screens
