/*
 * Turns a contact into an entity reaction by ORing the two fixtures' categories, so the order in
 * which the physics reports them does not matter. contactBegan first offers the pair to
 * sharedContactBegan, passing a callback that treats a hit shape's owner as a level 1 enemy, and
 * tests for the goal runner only if that returned false. Each rule works out which fixture plays
 * which part before it reads an owner as a concrete class.
 */
#include "world/CollisionRules.h"

#include "entities/Categories.h"
#include "entities/Enemy.h"
#include "entities/GoalRunner.h"
#include "entities/Player.h"
#include "entities/Projectile.h"
#include "entities/TouchObject.h"

namespace world {

using namespace entities::category;

bool sharedContactBegan(platform::PhysicsFixture& fa, platform::PhysicsFixture& fb,
                        void (*killEnemy)(platform::PhysicsFixture& hitShape)) {
    const int a = fa.category();
    const int b = fb.category();
    switch (a | b) {
        case PLAYER | PICKUP:
        case HURT_PLAYER | PICKUP: {
            const bool aIsPlayer = isPlayer(a);
            platform::PhysicsFixture& pickup = aIsPlayer ? fb : fa;
            platform::PhysicsFixture& player = aIsPlayer ? fa : fb;
            pickup.ownerAs<entities::TouchObject>().onPlayerContact(
                player.ownerAs<entities::Player>());
            return true;
        }
        case PLAYER | GOAL_LINE:
        case HURT_PLAYER | GOAL_LINE:
            (isPlayer(a) ? fa : fb).ownerAs<entities::Player>().setFinished();
            return true;
        // HURT_PLAYER has no case with an edge or a hit shape, so a player already in that
        // category is not hurt again: the pair falls to the default and returns false.
        case PLAYER | BLOCK_EDGE:
        case PLAYER | HIT_SHAPE:
            (a == PLAYER ? fa : fb).ownerAs<entities::Player>().hurt();
            return true;
        case PROJECTILE | FIXED_BLOCK:
        case PROJECTILE | BLOCK_EDGE:
            (a == PROJECTILE ? fa : fb).ownerAs<entities::Projectile>().setAlive(false);
            return true;
        case PROJECTILE | HIT_SHAPE: {
            const bool aIsShot = a == PROJECTILE;
            (aIsShot ? fa : fb).ownerAs<entities::Projectile>().setAlive(false);
            killEnemy(aIsShot ? fb : fa);
            return true;
        }
        default:
            return false;
    }
}

void CollisionRules::contactBegan(platform::PhysicsContact& contact) {
    platform::PhysicsFixture& fa = contact.fixtureA();
    platform::PhysicsFixture& fb = contact.fixtureB();
    // It captures nothing, which is what lets it convert to the plain function pointer that
    // sharedContactBegan takes.
    const auto killEnemy = [](platform::PhysicsFixture& hitShape) {
        hitShape.ownerAs<entities::Enemy>().setAlive(false);
    };
    if (sharedContactBegan(fa, fb, killEnemy)) {
        return;
    }
    if ((fa.category() | fb.category()) == (GOAL_LINE | GOAL_RUNNER)) {
        (fa.category() == GOAL_RUNNER ? fa : fb).ownerAs<entities::GoalRunner>().setReachedGoal();
    }
}

}  // namespace world
