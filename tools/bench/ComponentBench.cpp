// Adding components through the requirement and conflict checks, and finding a component on a game object.
// The physics classes are registered here under their engine names and IDs, so the requirement table applies to
// them as it does in the player.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/gameobject/Component.h"
#include "engine/core/object/gameobject/ComponentRequirement.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/base/RegisterAllClasses.h"
#include "engine/core/object/base/RuntimeInitCleanupRegistry.h"
#include "engine/core/transform/Transform.h"

namespace bench {

class Rigidbody : public Component {
    TAVRO_DECLARE_OBJECT_CLASS(Rigidbody, Component, 54, false)
    Rigidbody(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
};
class Joint : public Component {
    TAVRO_DECLARE_OBJECT_CLASS(Joint, Component, 57, true)
    Joint(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
};
class HingeJoint : public Joint {
    TAVRO_DECLARE_OBJECT_CLASS(HingeJoint, Joint, 59, false)
    HingeJoint(MemLabelId label, ObjectCreationMode mode) : Joint(label, mode) {}
};
class Collider : public Component {
    TAVRO_DECLARE_OBJECT_CLASS(Collider, Component, 56, true)
    Collider(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
};
class BoxCollider : public Collider {
    TAVRO_DECLARE_OBJECT_CLASS(BoxCollider, Collider, 65, false)
    BoxCollider(MemLabelId label, ObjectCreationMode mode) : Collider(label, mode) {}
};
class Light : public Component {
    TAVRO_DECLARE_OBJECT_CLASS(Light, Component, 108, false)
    Light(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
};

} // namespace bench

namespace {

void EnsureCore() {
    static bool started = false;
    if (started)
        return;
    started = true;
    RuntimeInitCleanupRegistry::RunInitialize();
    RegisterAllClasses();
    RegisterClassCallbacksFor<bench::Rigidbody>();
    RegisterClassCallbacksFor<bench::Joint>();
    RegisterClassCallbacksFor<bench::HingeJoint>();
    RegisterClassCallbacksFor<bench::Collider>();
    RegisterClassCallbacksFor<bench::BoxCollider>();
    RegisterClassCallbacksFor<bench::Light>();
    Object::RegisterClassesFromCallbacks();
    CreateMessageHandler();
    Object::InitializeClasses();
    Object::PostInitializeClasses();
    CloseMessageHandlers();
    InitComponentRequirements();
}

constexpr int kBatch = 64;

// Adds `className` to fresh game objects that have only a Transform; the game objects are made and destroyed
// outside the timing, a batch at a time.
void AddToFreshGameObjects(benchmark::State& state, int32_t classID) {
    EnsureCore();
    std::vector<GameObject*> objects;
    for (auto _ : state) {
        state.PauseTiming();
        for (GameObject* go : objects)
            DestroyObjectImmediate(go);
        objects.clear();
        for (int i = 0; i < kBatch; ++i)
            objects.push_back(CreateGameObject("Bench", {"Transform"}));
        state.ResumeTiming();
        for (GameObject* go : objects)
            benchmark::DoNotOptimize(AddComponent(*go, classID));
    }
    for (GameObject* go : objects)
        DestroyObjectImmediate(go);
    state.SetItemsProcessed(state.iterations() * kBatch);
}

// A component with its requirement present (BoxCollider needs the Transform through Collider).
void BM_AddComponent(benchmark::State& state) {
    AddToFreshGameObjects(state, bench::BoxCollider::kClassID);
}
BENCHMARK(BM_AddComponent);

// A component whose requirement is missing: HingeJoint adds a Rigidbody first (two components per call).
void BM_AddComponentWithRequirement(benchmark::State& state) {
    AddToFreshGameObjects(state, bench::HingeJoint::kClassID);
}
BENCHMARK(BM_AddComponentWithRequirement);

// The same production and attaching without the checks, for the cost of the checks themselves.
void BM_AddComponentInternal(benchmark::State& state) {
    EnsureCore();
    std::vector<GameObject*> objects;
    for (auto _ : state) {
        state.PauseTiming();
        for (GameObject* go : objects)
            DestroyObjectImmediate(go);
        objects.clear();
        for (int i = 0; i < kBatch; ++i)
            objects.push_back(CreateGameObject("Bench", {"Transform"}));
        state.ResumeTiming();
        for (GameObject* go : objects)
            benchmark::DoNotOptimize(AddComponentInternal(*go, bench::BoxCollider::kClassID, nullptr, nullptr));
    }
    for (GameObject* go : objects)
        DestroyObjectImmediate(go);
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_AddComponentInternal);

// A refused addition: the checks alone (a second Rigidbody).
void BM_AddComponentRefused(benchmark::State& state) {
    EnsureCore();
    GameObject* go = CreateGameObject("Bench", {"Transform", "Rigidbody"});
    std::string error;
    for (auto _ : state)
        benchmark::DoNotOptimize(AddComponent(*go, bench::Rigidbody::kClassID, nullptr, &error));
    DestroyObjectImmediate(go);
}
BENCHMARK(BM_AddComponentRefused);

// Finding a component on a game object of 8 (Transform, six Lights, the target last): by a base class (derivation
// bit per entry) and by exact class ID; the found entry is the only one resolved.
void FindLast(benchmark::State& state, bool exact) {
    EnsureCore();
    GameObject* go = CreateGameObject("Bench", {"Transform"});
    for (int i = 0; i < 6; ++i)
        AddComponentInternal(*go, bench::Light::kClassID, nullptr, nullptr);
    AddComponentInternal(*go, bench::BoxCollider::kClassID, nullptr, nullptr);
    for (auto _ : state) {
        Component* found = exact ? go->QueryComponentExactClassID(bench::BoxCollider::kClassID)
                                 : go->QueryComponent(bench::Collider::kClassID);
        benchmark::DoNotOptimize(found);
    }
    DestroyObjectImmediate(go);
}
void BM_GetComponentDerived(benchmark::State& state) {
    FindLast(state, false);
}
BENCHMARK(BM_GetComponentDerived);
void BM_GetComponentExact(benchmark::State& state) {
    FindLast(state, true);
}
BENCHMARK(BM_GetComponentExact);

void BM_GetTransform(benchmark::State& state) {
    EnsureCore();
    GameObject* go = CreateGameObject("Bench", {"Transform", "Light"});
    for (auto _ : state)
        benchmark::DoNotOptimize(go->GetTransform());
    DestroyObjectImmediate(go);
}
BENCHMARK(BM_GetTransform);

} // namespace
