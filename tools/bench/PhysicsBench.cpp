// 1000 boxes dropped in a 10 x 10 x 10 grid onto a floor, 120 fixed steps from the drop (2.4 seconds of
// simulation: falling, landing, settling). Each pair of benchmarks runs the same scene through the engine (the
// step, the pose write-back into the transforms and the dispatch of the contact reports) and through the library's
// own world alone, in one run; the engine's cost over the library is their ratio.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>
#include <btBulletDynamicsCommon.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/physics/2d/Collider2D.h"
#include "engine/physics/2d/Physics2DSettings.h"
#include "engine/physics/2d/Rigidbody2D.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/player/EngineStartup.h"
#include "tools/bench/BenchClock.h"
#include "tools/bench/BenchScene.h"

namespace {

constexpr int kGridSide = 10; // 1000 bodies
constexpr int kStepsPerRun = 120;
constexpr float kFixedStep = 0.02f;

void EnsurePhysicsEngine() {
    bench::EnsureEngineOnce([] {
        EnsurePhysicsModuleStarted();
        EnsurePhysics2DModuleStarted();
    });
}

using bench::Add;
using bench::MakeObject;
using bench::Produce;

// Grid positions: 1.5 units apart, the lowest layer 1 unit above the floor's top.
Vector3f GridPosition(int i, bool flat) {
    const int x = i % kGridSide, y = (i / kGridSide) % kGridSide, z = i / (kGridSide * kGridSide);
    if (flat) // 2D: a 40 x 25 wall
        return Vector3f(float(i % 40) * 1.5f - 30, 1.5f + float(i / 40) * 1.5f, 0);
    return Vector3f(float(x) * 1.5f - 7, 1.5f + float(y) * 1.5f, float(z) * 1.5f - 7);
}

// One engine run: the scene built, 120 fixed steps, the scene destroyed. Answers the steps' thread CPU seconds; the
// benchmark's own timing (when given) covers the steps only.
double RunEngineWorld(benchmark::State* state) {
    if (state != nullptr)
        state->PauseTiming();
    std::vector<GameObject*> objects;
    GameObject* floor = MakeObject(Vector3f(0, -0.5f, 0));
    Add<BoxCollider>(*floor)->SetSize(Vector3f(100, 1, 100));
    objects.push_back(floor);
    for (int i = 0; i < kGridSide * kGridSide * kGridSide; ++i) {
        GameObject* box = MakeObject(GridPosition(i, false));
        Add<BoxCollider>(*box);
        Add<Rigidbody>(*box);
        objects.push_back(box);
    }
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (state != nullptr)
        state->ResumeTiming();
    const double t0 = ThreadSeconds();
    for (int step = 0; step < kStepsPerRun; ++step)
        manager->FixedUpdateStep();
    const double seconds = ThreadSeconds() - t0;
    if (state != nullptr)
        state->PauseTiming();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        DestroyObjectImmediate(*it);
    if (state != nullptr)
        state->ResumeTiming();
    return seconds;
}

void BM_Physics3D_Engine(benchmark::State& state) {
    EnsurePhysicsEngine();
    for (auto _ : state)
        RunEngineWorld(&state);
}
BENCHMARK(BM_Physics3D_Engine)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same scene in a Bullet world set up as the kit sets up its scene (dynamic tree broad phase, sequential
// impulse solver with 8 iterations, each body a compound of one box).
// Argument 1: the world the kit itself must make: the soft-rigid world and its collision configuration (the kit's
// scenes hold cloth), the kit's default sleeping thresholds (0.15 m/s and 0.14 rad/s, where Bullet's own are 0.8 and
// 1.0), a motion state per body, a box shape of its own per body (the kit's shapes name their colliders), the default
// material's friction and the bodies' default angular drag. The difference between the two is Bullet's own extra
// work in the engine's world.
// Bullet multiplies the two bodies' frictions; the kit's default material gives every pair 0.6.
const float kKitFriction = std::sqrt(0.6f);

template <class Configuration, class World> double RunBulletWorld(benchmark::State* state, bool asKit) {
    {
        if (state != nullptr)
            state->PauseTiming();
        Configuration configuration;
        btCollisionDispatcher dispatcher(&configuration);
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        World world(&dispatcher, &broadphase, &solver, &configuration);
        world.setGravity(btVector3(0, -9.81f, 0));
        world.getSolverInfo().m_numIterations = 8;
        btBoxShape floorBox(btVector3(50, 0.5f, 50));
        btCompoundShape floorShape;
        floorShape.addChildShape(btTransform::getIdentity(), &floorBox);
        btRigidBody floor(0, nullptr, &floorShape);
        if (asKit)
            floor.setFriction(kKitFriction);
        floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        world.addRigidBody(&floor);
        btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
        std::vector<std::unique_ptr<btCompoundShape>> shapes;
        std::vector<std::unique_ptr<btBoxShape>> boxes;
        std::vector<std::unique_ptr<btRigidBody>> bodies;
        std::vector<std::unique_ptr<btDefaultMotionState>> motions;
        for (int i = 0; i < kGridSide * kGridSide * kGridSide; ++i) {
            auto shape = std::make_unique<btCompoundShape>();
            btBoxShape* child = &box;
            if (asKit)
                child = boxes.emplace_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f))).get();
            shape->addChildShape(btTransform::getIdentity(), child);
            btVector3 inertia;
            shape->calculateLocalInertia(1, inertia);
            const Vector3f p = GridPosition(i, false);
            const btTransform start(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
            btMotionState* motion = nullptr;
            if (asKit)
                motion = motions.emplace_back(std::make_unique<btDefaultMotionState>(start)).get();
            auto body = std::make_unique<btRigidBody>(1, motion, shape.get(), inertia);
            body->setWorldTransform(start);
            if (asKit) {
                body->setSleepingThresholds(0.15f, 0.14f);
                body->setFriction(kKitFriction);
                body->setDamping(0, 0.05f);
            }
            world.addRigidBody(body.get());
            shapes.push_back(std::move(shape));
            bodies.push_back(std::move(body));
        }
        if (state != nullptr)
            state->ResumeTiming();
        const double t0 = ThreadSeconds();
        for (int step = 0; step < kStepsPerRun; ++step)
            world.stepSimulation(kFixedStep, 0);
        const double seconds = ThreadSeconds() - t0;
        if (state != nullptr)
            state->PauseTiming();
        for (auto& body : bodies)
            world.removeRigidBody(body.get());
        world.removeRigidBody(&floor);
        if (state != nullptr)
            state->ResumeTiming();
        return seconds;
    }
}
double RunBulletWorld(benchmark::State* state, bool asKit) {
    if (!asKit)
        return RunBulletWorld<btDefaultCollisionConfiguration, btDiscreteDynamicsWorld>(state, false);
    return RunBulletWorld<btSoftBodyRigidBodyCollisionConfiguration, btSoftRigidDynamicsWorld>(state, true);
}
void BM_Physics3D_BulletWorld(benchmark::State& state) {
    for (auto _ : state)
        RunBulletWorld(&state, state.range(0) != 0);
}
BENCHMARK(BM_Physics3D_BulletWorld)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// The engine's run and the two Bullet runs in turn in one thread, so the shared machine's load falls on all alike:
// `engine_over_kit_world` and `engine_over_plain_world` are the ratios of their summed thread CPU times over the
// iterations (each iteration one run of each, 120 steps, in rotating order). Twelve iterations: single runs on the
// shared machine scatter by a fifth either way, and the sums over six still moved by a tenth from program to program.
void BM_Physics3D_EngineOverBullet(benchmark::State& state) {
    EnsurePhysicsEngine();
    double engine = 0.0, kit = 0.0, plain = 0.0;
    int turn = 0;
    for (auto _ : state) {
        // The order rotates, so that no run always follows the same one.
        for (int k = 0; k < 3; ++k) {
            const int which = (turn + k) % 3;
            if (which == 0)
                engine += RunEngineWorld(nullptr);
            else if (which == 1)
                kit += RunBulletWorld(nullptr, true);
            else
                plain += RunBulletWorld(nullptr, false);
        }
        ++turn;
    }
    state.counters["engine_over_kit_world"] = kit > 0.0 ? engine / kit : 0.0;
    state.counters["engine_over_plain_world"] = plain > 0.0 ? engine / plain : 0.0;
}
BENCHMARK(BM_Physics3D_EngineOverBullet)->Unit(benchmark::kMillisecond)->Iterations(12);

void BM_Physics2D_Engine(benchmark::State& state) {
    EnsurePhysicsEngine();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<GameObject*> objects;
        GameObject* floor = MakeObject(Vector3f(0, -0.5f, 0));
        Add<BoxCollider2D>(*floor)->SetSize(Vector2f(200, 1));
        objects.push_back(floor);
        for (int i = 0; i < kGridSide * kGridSide * kGridSide; ++i) {
            GameObject* box = MakeObject(GridPosition(i, true));
            Add<BoxCollider2D>(*box);
            Add<Rigidbody2D>(*box);
            objects.push_back(box);
        }
        state.ResumeTiming();
        for (int step = 0; step < kStepsPerRun; ++step)
            Physics2DFixedUpdate();
        state.PauseTiming();
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            DestroyObjectImmediate(*it);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Physics2D_Engine)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same wall in a Box2D world of the settings' iteration counts (8 velocity, 3 position).
void BM_Physics2D_Box2DWorld(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto owned = std::make_unique<b2World>(b2Vec2(0, -9.81f));
        b2World& world = *owned;
        b2BodyDef groundDef;
        b2Body* ground = world.CreateBody(&groundDef);
        b2PolygonShape floor;
        floor.SetAsBox(100, 0.5f, b2Vec2(0, -0.5f), 0);
        ground->CreateFixture(&floor, 0);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        for (int i = 0; i < kGridSide * kGridSide * kGridSide; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            const Vector3f p = GridPosition(i, true);
            def.position.Set(p.x, p.y);
            b2Body* body = world.CreateBody(&def);
            b2FixtureDef fixture;
            fixture.shape = &box;
            fixture.density = 1;
            fixture.friction = 0.4f;
            body->CreateFixture(&fixture);
        }
        state.ResumeTiming();
        for (int step = 0; step < kStepsPerRun; ++step)
            world.Step(kFixedStep, 8, 3);
        state.PauseTiming();
        owned.reset(); // the world frees its bodies
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Physics2D_Box2DWorld)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
