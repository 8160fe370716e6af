#pragma once

#include "platform/Physics.h"

namespace world {

// The begin rules both levels share: the player collects a pickup, reaches the goal line,
// is hurt by a block's edge or a hit shape; a shot is spent on a fixed block or its edge, or
// on an enemy's hit shape, whose fixture `killEnemy` is then given (each level's enemies are
// their own classes). Returns whether the two fixtures' categories made one of them.
bool sharedContactBegan(platform::PhysicsFixture& fa, platform::PhysicsFixture& fb,
                        void (*killEnemy)(platform::PhysicsFixture& hitShape));

// The contact rules of level 1: when two fixtures begin touching, the OR of their
// categories decides which entity reaction runs. Reactions only set flags, filters,
// opacity and counters; bodies are destroyed later, in the entity updates.
class CollisionRules : public platform::CollisionListener {
  public:
    CollisionRules() = default;

    void contactBegan(platform::PhysicsContact& contact) override;
    void contactEnded(platform::PhysicsContact&) override {}
    void afterSolve(platform::PhysicsContact&, const platform::ContactImpulse&) override {}
    void beforeSolve(platform::PhysicsContact&, const platform::ContactManifold&) override {}
};

}  // namespace world
