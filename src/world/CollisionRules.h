#pragma once

#include "platform/Physics.h"

namespace world {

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
