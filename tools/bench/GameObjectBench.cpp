// Game objects and transforms: delivering a message to a game object with 8 components, and the world position of
// the leaf of a 32-deep hierarchy after one change at the root (the change notifies the whole chain; the getter then
// walks it, the cached matrix recomputes it).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/gameobject/Component.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/transform/Transform.h"
#include "engine/player/EngineStartup.h"
#include "tests/support/TestClassIDs.h"

namespace {

// A component whose class handles "OnLayersChanged" by counting.
class BenchReceiver : public Component {
    TAVRO_DECLARE_OBJECT_CLASS(BenchReceiver, Component, TestClassIDs::kBenchReceiver, false)
    BenchReceiver(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    int received = 0;
};

void OnLayersChanged(Object* receiver, int32_t, MessageArgument&) {
    ++static_cast<BenchReceiver*>(receiver)->received;
}

void EnsureCore() {
    static bool started = false;
    if (started)
        return;
    started = true;
    PlayerPreInitialize();
    InitializeEngineNoGraphics([] { RegisterClassCallbacksFor<BenchReceiver>(); });
    RegisterMessageHandler(BenchReceiver::kClassID, kOnLayersChanged, &OnLayersChanged, kNoParameter);
    InitializeEngineGraphics();
}

template <typename T> T* Produce() {
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
}

GameObject* MakeGameObject(const char* name) {
    GameObject* go = Produce<GameObject>();
    go->Reset();
    go->SetName(name);
    go->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    Transform* transform = Produce<Transform>();
    transform->Reset();
    go->AttachComponent(*transform);
    go->Activate();
    return go;
}

void Destroy(GameObject* go) {
    for (int i = 0; i < go->GetComponentCount(); ++i)
        DestroySingleObject(go->GetComponentAt(i));
    DestroySingleObject(go);
}

// A Transform and seven receivers; `message` is delivered to the receivers (7 dispatches) or to nobody (8 bit tests).
void SendToEightComponents(benchmark::State& state, const MessageDefinition& message) {
    EnsureCore();
    GameObject* go = MakeGameObject("Receiver");
    for (int i = 0; i < 7; ++i) {
        BenchReceiver* receiver = Produce<BenchReceiver>();
        go->AttachComponent(*receiver);
    }
    MessageArgument argument;
    for (auto _ : state) {
        go->SendMessageAny(message, argument);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
    Destroy(go);
}

void BM_SendMessageHandledBySeven(benchmark::State& state) {
    SendToEightComponents(state, kOnLayersChanged);
}
BENCHMARK(BM_SendMessageHandledBySeven);

void BM_SendMessageHandledByNone(benchmark::State& state) {
    SendToEightComponents(state, kOnTriggerEnter);
}
BENCHMARK(BM_SendMessageHandledByNone);

struct Chain {
    std::vector<GameObject*> objects;
    Transform* root = nullptr;
    Transform* leaf = nullptr;

    explicit Chain(int depth) {
        for (int i = 0; i < depth; ++i) {
            GameObject* go = MakeGameObject("Link");
            Transform* t = go->GetTransform();
            t->SetLocalPosition(Vector3f(0.0f, 1.0f, 0.0f));
            t->SetLocalRotation(Quaternionf(0.0f, 0.0998f, 0.0f, 0.995f));
            if (!objects.empty())
                t->SetParent(objects.back()->GetTransform(), false);
            objects.push_back(go);
        }
        root = objects.front()->GetTransform();
        leaf = objects.back()->GetTransform();
    }
    ~Chain() {
        for (size_t i = objects.size(); i-- > 0;)
            Destroy(objects[i]);
    }
};

// One notified change at the root, then the leaf's world position by walking the chain.
void BM_LeafPositionAfterRootChange(benchmark::State& state) {
    EnsureCore();
    Chain chain(int(state.range(0)));
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.001f;
        chain.root->SetLocalPosition(Vector3f(x, 0.0f, 0.0f));
        benchmark::DoNotOptimize(chain.leaf->GetPosition());
    }
}
BENCHMARK(BM_LeafPositionAfterRootChange)->Arg(32);

// The same change, then the leaf's position from the local-to-world matrix: the notification cleared every cache,
// so the query recomputes and caches all 32 levels (31 in its chain, the root as the collapsed base above them).
void BM_LeafMatrixAfterRootChange(benchmark::State& state) {
    EnsureCore();
    Chain chain(int(state.range(0)));
    float x = 0.0f;
    Matrix4x4f m;
    for (auto _ : state) {
        x += 0.001f;
        chain.root->SetLocalPosition(Vector3f(x, 0.0f, 0.0f));
        chain.leaf->CalculateTransformMatrix(m);
        benchmark::DoNotOptimize(m.GetPosition());
    }
}
BENCHMARK(BM_LeafMatrixAfterRootChange)->Arg(32);

// The parts: the notification of the 32 transforms alone, and the two reads alone.
void BM_RootChangeNotificationOnly(benchmark::State& state) {
    EnsureCore();
    Chain chain(int(state.range(0)));
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.001f;
        chain.root->SetLocalPosition(Vector3f(x, 0.0f, 0.0f));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RootChangeNotificationOnly)->Arg(32);

void BM_LeafPositionOnly(benchmark::State& state) {
    EnsureCore();
    Chain chain(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(chain.leaf->GetPosition());
}
BENCHMARK(BM_LeafPositionOnly)->Arg(32);

void BM_LeafMatrixCached(benchmark::State& state) {
    EnsureCore();
    Chain chain(int(state.range(0)));
    Matrix4x4f m;
    for (auto _ : state) {
        chain.leaf->CalculateTransformMatrix(m);
        benchmark::DoNotOptimize(m.GetPosition());
    }
}
BENCHMARK(BM_LeafMatrixCached)->Arg(32);

} // namespace
