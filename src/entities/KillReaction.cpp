#include "entities/KillReaction.h"

#include "app/GameApp.h"
#include "entities/GameState.h"
#include "platform/Audio.h"
#include "platform/Physics.h"

namespace entities {

void scoreKill(bool& given, platform::SoundEffect& sound) {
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
