#include "world/LevelTwoCollisionRules.h"

#include "entities/AirEnemy.h"
#include "entities/LevelTwoRunner.h"
#include "entities/Player.h"
#include "entities/Projectile.h"
#include "entities/TimedHazard.h"
#include "entities/TriggerZone.h"
#include "world/Categories.h"
#include "world/CollisionRules.h"

namespace world {

namespace {
using namespace category;

bool isPlayer(int category) {
    return category == PLAYER || category == HURT_PLAYER;
}
}  // namespace

void LevelTwoCollisionRules::contactBegan(platform::PhysicsContact& contact) {
    platform::PhysicsFixture& fa = contact.fixtureA();
    platform::PhysicsFixture& fb = contact.fixtureB();
    if (sharedContactBegan(fa, fb)) {
        return;
    }
    const int a = fa.category();
    const int b = fb.category();
    switch (a | b) {
        case PROJECTILE | HIT_SHAPE: {
            // In level 2 only the airborne enemies' hit shapes meet shots.
            const bool aIsShot = a == PROJECTILE;
            (aIsShot ? fa : fb).ownerAs<entities::Projectile>().setAlive(false);
            (aIsShot ? fb : fa).ownerAs<entities::AirEnemy>().setAlive(false);
            break;
        }
        case GROUND | HIT_SHAPE:
            // Of everything with a hit shape, only a boulder is turned off by the ground.
            if (fa.ownerIsExactly<entities::TimedHazard>() ||
                fb.ownerIsExactly<entities::TimedHazard>()) {
                (a == HIT_SHAPE ? fa : fb).ownerAs<entities::TimedHazard>().disable();
            }
            break;
        case PLAYER | GOAL_RUNNER:
            (a == GOAL_RUNNER ? fa : fb).ownerAs<entities::LevelTwoRunner>().advanceStep();
            break;
        case PLAYER | MOVING_BLOCK:
        case HURT_PLAYER | MOVING_BLOCK:
            (isPlayer(a) ? fa : fb).ownerAs<entities::Player>().setOnMovingBlock(true);
            break;
        default:
            break;
    }
}

void LevelTwoCollisionRules::contactEnded(platform::PhysicsContact& contact) {
    platform::PhysicsFixture& fa = contact.fixtureA();
    platform::PhysicsFixture& fb = contact.fixtureB();
    const int a = fa.category();
    const int b = fb.category();
    switch (a | b) {
        case PLAYER | MOVING_BLOCK:
        case HURT_PLAYER | MOVING_BLOCK:
            (isPlayer(a) ? fa : fb).ownerAs<entities::Player>().setOnMovingBlock(false);
            break;
        case PLAYER | TRIGGER_ZONE:
        case HURT_PLAYER | TRIGGER_ZONE:
            (isPlayer(a) ? fb : fa).ownerAs<entities::TriggerZone>().trigger();
            break;
        default:
            break;
    }
}

}  // namespace world
