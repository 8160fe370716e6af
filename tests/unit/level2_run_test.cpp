// A whole run of level 2 as a player would play it, from the level's start to the result
// screen, and once more from the level select.
#include <gtest/gtest.h>

#include <optional>

#include "entities/TriggerZone.h"
#include "level2_pilot.h"
#include "screens/LevelResultScreen.h"
#include "screens/LevelSelectScreen.h"

namespace {

using entities::GameState;
using level2::LevelTwo;
namespace Keys = platform::Keys;

// Plays the level until it is left. Returns the frames played (none on a lost attempt).
std::optional<int> play(LevelTwo& l, int limit = 60 * 90) {
    level2::Pilot pilot(l);
    for (int frame = 0; frame < limit; ++frame) {
        if (!l.levelIsCurrent()) {
            l.app.releaseKey(Keys::D);
            return frame;
        }
        pilot.steer();
        l.frame();
        if (l.levelIsCurrent() && l.player().isDead()) {
            ADD_FAILURE() << "lost at x " << l.playerX() << " after " << frame << " frames";
            return std::nullopt;
        }
    }
    ADD_FAILURE() << "still in the level at x " << l.playerX();
    return std::nullopt;
}

TEST(LevelTwoRun, AScriptedRunReachesTheResultScreenAndAgainFromTheLevelSelect) {
    LevelTwo l(false, 2024);
    const std::optional<int> frames = play(l);
    ASSERT_TRUE(frames.has_value());
    auto* result = l.current<screens::LevelResultScreen>();
    ASSERT_NE(result, nullptr);
    EXPECT_GE(GameState::lives, 1);
    EXPECT_EQ(GameState::lastScore, GameState::score);
    EXPECT_GT(GameState::score, 0);
    RecordProperty("frames", *frames);
    RecordProperty("score", GameState::score);
    RecordProperty("lives", GameState::lives);

    // SPACE leads to the level select, and its level-2 button (at its centre) starts level 2
    // again, at its first zone.
    l.frames(2);
    l.app.tapKey(Keys::SPACE);
    l.frames(2);
    ASSERT_NE(l.current<screens::LevelSelectScreen>(), nullptr);
    l.app.pressPointer(440, 445);
    l.frame();
    l.app.releasePointer(440, 445);
    l.frame();
    auto* again = l.current<world::LevelTwoScreen>();
    ASSERT_NE(again, nullptr);
    l.screen = again;
    EXPECT_FLOAT_EQ(l.player().getStartPoint().x,
                    again->getLevelTwoObjects()->getTriggerZones().get(0)->getAnchor().x - 0.768f);
    ASSERT_TRUE(play(l).has_value());
    EXPECT_NE(l.current<screens::LevelResultScreen>(), nullptr);
    EXPECT_GE(GameState::lives, 1);
}

}  // namespace
