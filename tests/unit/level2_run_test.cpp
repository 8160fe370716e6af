// A whole run of level 2 as a player would play it, from the level's start to the result
// screen, and once more from the level select; and runs that meet every kind of enemy at
// every spot.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "entities/TriggerZone.h"
#include "level2_pilot.h"
#include "level2_spots.h"
#include "screens/LevelResultScreen.h"
#include "screens/LevelSelectScreen.h"

namespace {

using entities::GameState;
using level2::LevelTwo;
namespace Keys = platform::Keys;

// Plays the level until it is left. Returns the frames played (none on a lost attempt), and
// the hurts taken in `hurts`.
std::optional<int> play(LevelTwo& l, int* hurts = nullptr, int limit = 60 * 150) {
    level2::Pilot pilot(l);
    int hurtCount = 0;
    int lives = GameState::lives;
    for (int frame = 0; frame < limit; ++frame) {
        if (GameState::lives < lives) {
            ++hurtCount;
        }
        lives = GameState::lives;
        if (!l.levelIsCurrent()) {
            pilot.stop();
            if (hurts != nullptr) {
                *hurts = hurtCount;
            }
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

// Seeds from 1 on, each taken when it gives some airborne or walker spot a pick that no seed
// taken before gave it, until every spot has had each of its three picks (nothing, and
// each of its two kinds).
std::vector<unsigned> coveringSeeds(const level2::SpotCounts& spots) {
    std::vector<std::vector<bool>> seen(spots.air + spots.walkers, std::vector<bool>(3, false));
    int missing = 3 * (spots.air + spots.walkers);
    std::vector<unsigned> seeds;
    for (unsigned seed = 1; missing > 0 && seed < 10000; ++seed) {
        const level2::Picks picks = level2::picksFor(seed, spots);
        std::vector<int> all = picks.air;
        all.insert(all.end(), picks.walkers.begin(), picks.walkers.end());
        bool fresh = false;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (!seen[i][all[i]]) {
                seen[i][all[i]] = true;
                --missing;
                fresh = true;
            }
        }
        if (fresh) {
            seeds.push_back(seed);
        }
    }
    EXPECT_EQ(missing, 0);
    return seeds;
}

TEST(LevelTwoRun, EveryPickOfEnemyAtEverySpotIsBeatenWithLivesLeft) {
    level2::SpotCounts spots;
    {
        LevelTwo probe;
        spots = level2::SpotCounts::of(*probe.screen);
    }
    const std::vector<unsigned> seeds = coveringSeeds(spots);
    std::string table;
    for (unsigned seed : seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        LevelTwo l(false, seed);
        // The level has the enemies the picks say.
        const level2::Picks picks = level2::picksFor(seed, spots);
        const auto built = [](const std::vector<int>& kinds) {
            return static_cast<int>(
                std::count_if(kinds.begin(), kinds.end(), [](int k) { return k != 2; }));
        };
        ASSERT_EQ(l.screen->getLevelTwoObjects()->getFlyers().size(), built(picks.air));
        ASSERT_EQ(l.screen->getLevelTwoObjects()->getWalkers().size(), built(picks.walkers));
        int hurts = 0;
        const std::optional<int> frames = play(l, &hurts);
        ASSERT_TRUE(frames.has_value());
        EXPECT_NE(l.current<screens::LevelResultScreen>(), nullptr);
        EXPECT_GE(GameState::lives, 2) << "hurts " << hurts;
        EXPECT_EQ(hurts, 0);
        table += std::to_string(seed) + ":" + std::to_string(*frames) + "f/" +
                 std::to_string(hurts) + "h ";
    }
    RecordProperty("seeds", table);
}

}  // namespace
