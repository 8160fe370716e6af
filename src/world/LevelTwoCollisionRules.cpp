/*
 * Applies level 2's contact reactions in two stages. contactBegan tries the rules shared with
 * level 1 first and goes on to its own switch only when none matched; contactEnded has no shared
 * part. The moving block flag is set by the first and cleared by the second, so their cases for it
 * have to stay paired.
 */
#include "world/LevelTwoCollisionRules.h"

#include "entities/AirEnemy.h"
#include "entities/Categories.h"
#include "entities/LevelTwoRunner.h"
#include "entities/Player.h"
#include "entities/TimedHazard.h"
#include "entities/TriggerZone.h"
#include "world/CollisionRules.h"

namespace world {

using namespace entities::category;

void LevelTwoCollisionRules::contactBegan(platform::PhysicsContact& contact) {
    platform::PhysicsFixture& fa = contact.fixtureA();
    platform::PhysicsFixture& fb = contact.fixtureB();
    // In level 2 only the airborne enemies' hit shapes meet shots.
    const auto killEnemy = [](platform::PhysicsFixture& hitShape) {
        hitShape.ownerAs<entities::AirEnemy>().setAlive(false);
    };
    if (sharedContactBegan(fa, fb, killEnemy)) {
        return;
    }
    const int a = fa.category();
    const int b = fb.category();
    switch (a | b) {
        // Other owners use the HIT_SHAPE category as well, so the owner's exact class is tested
        // before it is read as a TimedHazard.
        case GROUND | HIT_SHAPE:
            // Of everything with a hit shape, only a boulder is turned off by the ground.
            if (fa.ownerIsExactly<entities::TimedHazard>() ||
                fb.ownerIsExactly<entities::TimedHazard>()) {
                (a == HIT_SHAPE ? fa : fb).ownerAs<entities::TimedHazard>().disable();
            }
            break;
        // There is no HURT_PLAYER case here, so a player in that category does not advance the
        // runner.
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
        // Both player categories are listed, so the flag is cleared even if the player's category
        // changed while on the block.
        case PLAYER | MOVING_BLOCK:
        case HURT_PLAYER | MOVING_BLOCK:
            (isPlayer(a) ? fa : fb).ownerAs<entities::Player>().setOnMovingBlock(false);
            break;
        case PLAYER | TRIGGER_ZONE:
        // The choice is the reverse of the one above: when the first fixture is the player, the
        // zone is the second.
        case HURT_PLAYER | TRIGGER_ZONE:
            (isPlayer(a) ? fb : fa).ownerAs<entities::TriggerZone>().trigger();
            break;
        default:
            break;
    }
}

}  // namespace world
