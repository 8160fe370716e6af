#include <benchmark/benchmark.h>

#include <memory>

#include "app/WorldUnits.h"
#include "platform/Physics.h"

namespace {

using namespace platform;

// A map tile in world units.
constexpr float TILE = app::TILE_PIXELS / app::PIXELS_PER_UNIT;

// A world the size of a level: a floor and walls of static tiles, fixed blocks, walkers
// and pickups on dynamic and kinematic bodies.
std::unique_ptr<PhysicsWorld> levelWorld() {
    auto world = std::make_unique<PhysicsWorld>(Vec2(0, -10), true);
    PolygonOutline tile;
    tile.makeBox(TILE / 2.0f, TILE / 2.0f);
    FixtureDefinition ground;
    ground.shape = &tile;
    ground.filter = {256, 3082, 0};
    BodyDefinition fixed;
    for (int i = 0; i < 400; ++i) {
        fixed.position = {i * TILE, (i % 7 == 0) ? 1.5f * TILE : TILE / 2.0f};
        world->makeBody(fixed)->attachFixture(ground);
    }
    CircleOutline round;
    round.setRadius(0.07f);
    FixtureDefinition solid;
    solid.shape = &round;
    solid.filter = {8, 262, 0};
    PolygonOutline hit;
    hit.makeBox(0.06f, 0.06f);
    FixtureDefinition sensor;
    sensor.shape = &hit;
    sensor.isSensor = true;
    sensor.filter = {512, 6, 0};
    for (int i = 0; i < 40; ++i) {
        BodyDefinition bd;
        bd.kind = i % 4 == 0 ? BodyKind::Kinematic : BodyKind::Dynamic;
        bd.position = {0.3f + i * 2.5f, 0.6f};
        bd.linearVelocity = {i % 2 == 0 ? 0.4f : -0.4f, 0};
        PhysicsBody* body = world->makeBody(bd);
        body->attachFixture(solid);
        body->attachFixture(sensor);
    }
    // Let everything settle onto the floor first.
    for (int i = 0; i < 120; ++i) {
        world->step(1.0f / 60.0f, 6, 2);
    }
    return world;
}

void BM_LevelWorldStep(benchmark::State& state) {
    auto world = levelWorld();
    for (auto _ : state) {
        world->step(1.0f / 60.0f, 6, 2);
    }
}
BENCHMARK(BM_LevelWorldStep)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
