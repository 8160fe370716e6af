#include "screens/LevelTwoTutorial.h"

#include <array>

#include "app/GameApp.h"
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

constexpr std::array<Step, LevelTwoTutorial::STEP_COUNT> STEPS = {{
    {true, PICTURE_G, PICTURE_O},
    {true, PICTURE_G, PICTURE_O},
    {true, PICTURE_H, PICTURE_O},
    {true, PICTURE_I, PICTURE_E},
    {false, PICTURE_J, PICTURE_F},
    {false, PICTURE_J, PICTURE_F},
    {false, PICTURE_J, PICTURE_F},
    {false, PICTURE_D, PICTURE_F},
    {false, PICTURE_D, PICTURE_F},
    {true, PICTURE_K, PICTURE_E},
    {false, PICTURE_L, PICTURE_F},
    {true, PICTURE_M, PICTURE_N},
    {true, PICTURE_M, PICTURE_N},
    {false, PICTURE_Q, PICTURE_F},
}};

}  // namespace

LevelTwoTutorial::LevelTwoTutorial(world::PlayScreenBase& playScreen) : StepSequence(playScreen) {
    setStep(0);
}

void LevelTwoTutorial::setStep(int newStep) {
    if (newStep >= 0 && newStep < STEP_COUNT) {
        const Step& s = STEPS[static_cast<std::size_t>(newStep)];
        showStep(s.left ? Side::Left : Side::Right, s.side, s.centre,
                 LEVEL_TWO_TEXTS[static_cast<std::size_t>(newStep)]);
        return;
    }
    if (newStep < STEP_COUNT) {
        return;
    }
    world::PlayScreenBase& owner = getOwner();
    owner.setPaused(false);
    owner.getGame().setTutorialTwoPending(false);
}

}  // namespace screens
