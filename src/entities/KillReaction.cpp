/*
 * Holds the shared steps of an enemy's death: cutting the death animation, paying for the kill
 * once, and turning the body's fixtures into sensors.
 */
#include "entities/KillReaction.h"

#include <vector>

#include "app/GameApp.h"
#include "entities/GameState.h"
#include "platform/Audio.h"
#include "platform/PackedAtlas.h"
#include "platform/Physics.h"

namespace entities {

namespace {
constexpr int DEATH_FRAMES = 12;
constexpr int DEATH_FRAME_PIXELS = 96;
constexpr float DEATH_FRAME_SECONDS = 0.1f;
}  // namespace

std::unique_ptr<platform::FrameAnimation<>> makeDeathAnimation(const platform::PackedAtlas& atlas) {
    const platform::PictureRegion& strip = atlas.regionByName(DEATH_REGION);
    std::vector<platform::PictureRegion> frames;
    // The frames begin at x = 0, 96 and so on up to 1056, so the strip must be 1152 pixels wide;
    // the whole animation lasts 1.2 s.
    for (int i = 0; i < DEATH_FRAMES; ++i) {
        frames.emplace_back(strip, DEATH_FRAME_PIXELS * i, 0, DEATH_FRAME_PIXELS,
                            DEATH_FRAME_PIXELS);
    }
    return std::make_unique<platform::FrameAnimation<>>(DEATH_FRAME_SECONDS, std::move(frames));
}

void scoreKill(bool& given, platform::SoundEffect& sound) {
    // The flag belongs to the caller and must last as long as the enemy: a score of 100 becomes
    // 150 on the first call and stays there on later ones.
    if (!given) {
        app::GameApp::playEffect(sound);
        GameState::addScore(KILL_POINTS);
        given = true;
    }
}

void disableFixtures(platform::PhysicsBody& body, platform::PhysicsFixture& kept,
                     std::int16_t category) {
    platform::CollisionFilter filter;
    filter.category = category;
    // -1 sets all the bits of the mask, so it excludes no category.
    filter.mask = -1;
    filter.group = 0;
    for (int i = 0; i < body.fixtureCount(); ++i) {
        platform::PhysicsFixture& fixture = body.fixture(i);
        fixture.setSensorFlag(true);
        fixture.applyFilter(filter);
        kept.applyFilter(filter);
    }
}

}  // namespace entities
