// A whole run of level 1 as a player would play it, from the level's start to the level
// select after the story.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/WorldUnits.h"
#include "level1_support.h"
#include "platform/Input.h"
#include "screens/LevelResultScreen.h"
#include "screens/LevelSelectScreen.h"
#include "screens/StoryScreen.h"
#include "world/LevelObjects.h"

namespace {

using entities::GameState;
using entities::MapRectangle;
using level1::LevelOne;
using world::LevelObjects;

struct KeyAt {
    float x;  // the player's body x at which the key goes down
    int key;
};

using play::left;

float centreX(const MapRectangle& r) {
    return r.centre().x;
}

// Jumps in the middle of the take-off window of each block, pit and lone bonus pickup,
// and a shot 1.2 before each enemy, all read from the map's objects.
std::vector<KeyAt> planRun(world::PlayScreen& screen) {
    std::vector<float> obstacles;
    std::vector<KeyAt> plan;
    for (const MapRectangle& r : world::layerRectangles(screen, LevelObjects::BLOCK_LAYER)) {
        obstacles.push_back(left(r));
        plan.push_back({left(r) - 0.79f, platform::Keys::SPACE});
    }
    std::vector<MapRectangle> ground;
    for (const MapRectangle& r : world::layerRectangles(screen, LevelObjects::GROUND_LAYER)) {
        if (r.y == 0.0f) {
            ground.push_back(r);
        }
    }
    std::sort(ground.begin(), ground.end(),
              [](const MapRectangle& a, const MapRectangle& b) { return a.x < b.x; });
    for (std::size_t i = 1; i < ground.size(); ++i) {
        const float pitLeft = (ground[i - 1].x + ground[i - 1].width) / app::PIXELS_PER_UNIT;
        const float width = left(ground[i]) - pitLeft;
        if (width > 0.01f) {
            obstacles.push_back(pitLeft);
            plan.push_back({pitLeft - (width < 0.3f ? 0.91f : 0.49f), platform::Keys::SPACE});
        }
    }
    for (const MapRectangle& r : world::layerRectangles(screen, LevelObjects::BONUS_LAYER)) {
        const float x = centreX(r);
        const bool covered = std::any_of(obstacles.begin(), obstacles.end(),
                                         [x](float o) { return o <= x && o >= x - 0.3f; });
        if (!covered) {
            plan.push_back({x - 0.70f, platform::Keys::SPACE});
        }
    }
    for (const MapRectangle& r : world::layerRectangles(screen, LevelObjects::ENEMY_LAYER)) {
        plan.push_back({centreX(r) - 1.2f, platform::Keys::F});
    }
    std::sort(plan.begin(), plan.end(), [](const KeyAt& a, const KeyAt& b) { return a.x < b.x; });
    return plan;
}

TEST(LevelOneRun, AScriptedRunReachesTheGoalAndTheStoryLeadsToTheLevelSelect) {
    LevelOne l(false, 2024);
    const std::vector<KeyAt> plan = planRun(*l.screen);
    ASSERT_EQ(plan.size(), 11u + 5u + 2u + 14u);
    std::size_t next = 0;
    int frames = 0;
    while (l.levelIsCurrent() && frames < 60 * 80) {
        while (next < plan.size() && l.playerX() >= plan[next].x) {
            l.app.tapKey(plan[next].key);
            ++next;
        }
        l.frame();
        ++frames;
        ASSERT_TRUE(l.levelIsCurrent() || l.current<screens::StoryScreen>() != nullptr)
            << "left the level at frame " << frames << " (lives " << GameState::lives << ")";
    }
    ASSERT_NE(l.current<screens::StoryScreen>(), nullptr) << "still in the level";
    EXPECT_EQ(next, plan.size());
    EXPECT_EQ(GameState::lastScore, GameState::score);
    EXPECT_EQ(GameState::lives, 3) << "the run is meant to finish unhurt";
    // 14 kills, 5 bonus pickups and most of the 79 letters.
    EXPECT_GE(GameState::score, 14 * 50 + 5 * 100 + 70 * 10);
    RecordProperty("frames", frames);
    RecordProperty("score", GameState::score);

    // The story: SPACE through the lines, A at the choice, on to the result screen.
    for (int i = 0; i < 60 && l.current<screens::LevelResultScreen>() == nullptr; ++i) {
        auto* story = l.current<screens::StoryScreen>();
        ASSERT_NE(story, nullptr);
        l.app.tapKey(story->isChoiceMode() ? platform::Keys::A : platform::Keys::SPACE);
        l.frames(2);
    }
    ASSERT_NE(l.current<screens::LevelResultScreen>(), nullptr);
    l.app.tapKey(platform::Keys::SPACE);
    l.frames(2);
    EXPECT_NE(l.current<screens::LevelSelectScreen>(), nullptr);
}

}  // namespace
