#pragma once

#include "platform/Physics.h"

namespace world {

// The contact rules of level 2: when two fixtures begin or end touching, the OR of their
// categories decides which entity reaction runs. Reactions only set flags, filters and
// counters; bodies are destroyed later, in the entity updates. A trigger zone acts when
// the player leaves it, not when the player enters it.
class LevelTwoCollisionRules : public platform::CollisionListener {
  public:
    LevelTwoCollisionRules() = default;

    void contactBegan(platform::PhysicsContact& contact) override;
    void contactEnded(platform::PhysicsContact& contact) override;
    void afterSolve(platform::PhysicsContact&, const platform::ContactImpulse&) override {}
    void beforeSolve(platform::PhysicsContact&, const platform::ContactManifold&) override {}
};

}  // namespace world
