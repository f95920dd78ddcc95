// The chase stage's 2D physics: the flat top-down world the stage keeps beside the 3D scene (no gravity), with the
// player's body (a kinematic circle of radius 0.3 riding up the course at 18 m/s) and 30 course bodies in view (the
// one-circle form of the stage's 2D bodies, radius 0.5, dynamic, spread over the five lanes ahead and closing in on
// the player, so they meet it and one another). 300 fixed steps of 0.02 s a run (6 s of the chase). The pair runs the
// same bodies through the engine (the step, the pose write-back into the transforms, the contact reports) and
// through Box2D's own world alone, in one run; the engine's cost over the library is their ratio (target: 1.5x at
// most). Figures in docs/performance.md.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/physics/2d/Collider2D.h"
#include "engine/physics/2d/Physics2DSettings.h"
#include "engine/physics/2d/Rigidbody2D.h"
#include "engine/player/EngineStartup.h"

namespace {

constexpr int kBodies = 30;
constexpr int kStepsPerRun = 300;
constexpr float kFixedStep = 0.02f; // the time manager's fixed step, which the engine's 2D step takes
constexpr float kLane = 1.8f;         // lane width of the course plane
constexpr float kPlayerSpeed = 18.0f; // the rail's speed at course speed 1
constexpr float kPlayerRadius = 0.3f;
constexpr float kBodyRadius = 0.5f;

void EnsureEngine() {
    static bool started = false;
    if (started)
        return;
    started = true;
    PlayerPreInitialize();
    InitializeEngineNoGraphics([] {});
    EnsurePhysics2DModuleStarted();
    GetPhysics2DSettings()->SetGravity(Vector2f(0, 0));
}

template <typename T> T* Produce() {
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
}

GameObject* MakeObject(const Vector3f& position) {
    GameObject* go = Produce<GameObject>();
    go->Reset();
    go->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    Transform* transform = Produce<Transform>();
    transform->Reset();
    go->AttachComponent(*transform);
    go->Activate();
    transform->SetPosition(position);
    return go;
}

template <typename T> T* Add(GameObject& go) {
    T* component = Produce<T>();
    component->Reset();
    go.AttachComponent(*component);
    return component;
}

// Body i: lane i % 5, from 8 m to 80 m ahead, drifting toward the player's lane and back down the course.
Vector2f BodyPosition(int i) { return Vector2f(float(i % 5 - 2) * kLane, 8.0f + 2.5f * float(i)); }
Vector2f BodyVelocity(int i) { return Vector2f(-0.4f * float(i % 5 - 2), 4.0f + 0.2f * float(i % 7)); }

void BM_ChaseBodies2D_Engine(benchmark::State& state) {
    EnsureEngine();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<GameObject*> objects;
        GameObject* player = MakeObject(Vector3f(0, 0, 0));
        Rigidbody2D* playerBody = Add<Rigidbody2D>(*player);
        playerBody->SetIsKinematic(true);
        playerBody->SetGravityScale(0);
        Add<CircleCollider2D>(*player)->SetRadius(kPlayerRadius);
        playerBody->SetVelocity(Vector2f(0, kPlayerSpeed));
        objects.push_back(player);
        for (int i = 0; i < kBodies; ++i) {
            const Vector2f p = BodyPosition(i);
            GameObject* go = MakeObject(Vector3f(p.x, p.y, 0));
            Rigidbody2D* body = Add<Rigidbody2D>(*go);
            body->SetGravityScale(0);
            body->SetFixedAngle(true);
            Add<CircleCollider2D>(*go)->SetRadius(kBodyRadius);
            body->SetVelocity(BodyVelocity(i));
            objects.push_back(go);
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
BENCHMARK(BM_ChaseBodies2D_Engine)->Unit(benchmark::kMicrosecond)->Iterations(20);

// The same bodies in a Box2D world of the settings' iteration counts (8 velocity, 3 position).
void BM_ChaseBodies2D_Box2DWorld(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto owned = std::make_unique<b2World>(b2Vec2(0, 0));
        b2World& world = *owned;
        b2CircleShape playerShape;
        playerShape.m_radius = kPlayerRadius;
        b2BodyDef playerDef;
        playerDef.type = b2_kinematicBody;
        playerDef.linearVelocity.Set(0, kPlayerSpeed);
        world.CreateBody(&playerDef)->CreateFixture(&playerShape, 1);
        b2CircleShape circle;
        circle.m_radius = kBodyRadius;
        for (int i = 0; i < kBodies; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.fixedRotation = true;
            const Vector2f p = BodyPosition(i), v = BodyVelocity(i);
            def.position.Set(p.x, p.y);
            def.linearVelocity.Set(v.x, v.y);
            b2FixtureDef fixture;
            fixture.shape = &circle;
            fixture.density = 1;
            fixture.friction = 0.4f;
            world.CreateBody(&def)->CreateFixture(&fixture);
        }
        state.ResumeTiming();
        for (int step = 0; step < kStepsPerRun; ++step)
            world.Step(kFixedStep, 8, 3);
        state.PauseTiming();
        owned.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChaseBodies2D_Box2DWorld)->Unit(benchmark::kMicrosecond)->Iterations(20);

} // namespace
