// Cloning a prefab-like hierarchy of 100 game objects (a root, 9 children, 90 grandchildren), each with a Transform
// and a component holding two references into the hierarchy and one outside it: production of the 200 clones, the
// data copy through the block stream, the reference redirection and the awakening.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/memory/MemoryManager.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/gameobject/Component.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/core/object/base/RegisterAllClasses.h"
#include "engine/core/object/base/RuntimeInitCleanupRegistry.h"
#include "engine/core/threads/Thread.h"
#include "engine/core/transform/Transform.h"
#include "engine/serialize/CloneObject.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/serialize/SerializationSetup.h"
#include "engine/serialize/SerializeTraits.h"
#include "tests/support/TestClassIDs.h"

namespace {

class BenchLinks : public Component {
    TAVRO_DECLARE_OBJECT_CLASS(BenchLinks, Component, TestClassIDs::kBenchLinks, false)
    BenchLinks(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}

    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        TRANSFER(m_Parent);
        TRANSFER(m_Root);
        TRANSFER(m_Outside);
        TRANSFER(m_Speed);
    }

    PPtr<GameObject> m_Parent;
    PPtr<Transform> m_Root;
    PPtr<GameObject> m_Outside;
    float m_Speed = 1.0f;
};

void EnsureCore() {
    static bool started = false;
    if (started)
        return;
    started = true;
    Thread::SetCurrentThreadAsMainThread();
    InitializeMemoryForThread();
    RuntimeInitCleanupRegistry::RunInitialize();
    RegisterAllClasses();
    RegisterClassCallbacksFor<BenchLinks>();
    Object::RegisterClassesFromCallbacks();
    InitializeEngineSerialization();
    RegisterObjectTransfer<BenchLinks>();
    CreateMessageHandler();
    Object::InitializeClasses();
    Object::PostInitializeClasses();
    CloseMessageHandlers();
}

template <typename T> T* Produce() {
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
}

GameObject* MakeGameObject(const char* name, GameObject* parent) {
    GameObject* go = Produce<GameObject>();
    go->Reset();
    go->SetName(name);
    go->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    Transform* transform = Produce<Transform>();
    transform->Reset();
    go->AttachComponent(*transform);
    go->Activate();
    if (parent != nullptr)
        transform->SetParent(parent->GetTransform(), false);
    return go;
}

void DestroyTree(GameObject* go) {
    Transform* transform = go->GetTransform();
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
        DestroyTree(transform->GetChild(i)->GetGameObject());
    for (int i = 0; i < go->GetComponentCount(); ++i)
        DestroySingleObject(go->GetComponentAt(i));
    DestroySingleObject(go);
}

struct Prefab {
    GameObject* outside = nullptr;
    GameObject* root = nullptr;

    Prefab() {
        outside = MakeGameObject("Outside", nullptr);
        root = MakeGameObject("Prefab", nullptr);
        std::vector<GameObject*> all{root};
        for (int i = 0; i < 9; ++i) {
            GameObject* child = MakeGameObject("Child", root);
            all.push_back(child);
            for (int k = 0; k < 10; ++k)
                all.push_back(MakeGameObject("Leaf", child));
        }
        for (GameObject* go : all) {
            BenchLinks* links = Produce<BenchLinks>();
            go->AttachComponent(*links);
            Transform* parent = go->GetTransform()->GetParent();
            links->m_Parent = parent != nullptr ? parent->GetGameObject() : nullptr;
            links->m_Root = root->GetTransform();
            links->m_Outside = outside;
        }
    }
    ~Prefab() {
        DestroyTree(root);
        DestroyTree(outside);
    }
};

void BM_ClonePrefabOf100GameObjects(benchmark::State& state) {
    EnsureCore();
    Prefab prefab;
    for (auto _ : state) {
        Object* clone = DuplicateObject(prefab.root);
        benchmark::DoNotOptimize(clone);
        state.PauseTiming();
        DestroyTree(static_cast<GameObject*>(clone));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 100);
}
BENCHMARK(BM_ClonePrefabOf100GameObjects)->Unit(benchmark::kMicrosecond);

// The same clone placed at a position and rotation (the root's world pose is set before the awakening).
void BM_InstantiatePrefabAt(benchmark::State& state) {
    EnsureCore();
    Prefab prefab;
    for (auto _ : state) {
        Object* clone = DuplicateObjectAt(prefab.root, Vector3f(1.0f, 2.0f, 3.0f), Quaternionf(0.0f, 0.6f, 0.0f, 0.8f));
        benchmark::DoNotOptimize(clone);
        state.PauseTiming();
        DestroyTree(static_cast<GameObject*>(clone));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 100);
}
BENCHMARK(BM_InstantiatePrefabAt)->Unit(benchmark::kMicrosecond);

} // namespace
