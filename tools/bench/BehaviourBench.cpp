// The behaviour update pass over 10,000 behaviours against a plain loop of virtual Update calls over the same
// objects. The pass moves each node from its pass list back to the active list before the call, which is what
// lets behaviours join and leave mid-pass; the figure to watch is its cost over the bare virtual call.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/object/messages/Behaviour.h"
#include "engine/core/object/messages/BehaviourManager.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/base/RegisterAllClasses.h"
#include "engine/core/object/base/RuntimeInitCleanupRegistry.h"
#include "tests/support/TestClassIDs.h"

namespace {

class BenchBehaviour : public Behaviour {
    TAVRO_DECLARE_OBJECT_CLASS(BenchBehaviour, Behaviour, TestClassIDs::kBenchBehaviour, false)
    BenchBehaviour(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode), m_Node(this) {}

    void Update() override { ++updates; }
    void AddToManager() override { GetBehaviourManager()->AddBehaviour(m_Node, executionOrder); }
    void RemoveFromManager() override { m_Node.RemoveFromList(); }

    int32_t executionOrder = 0;
    int updates = 0;

private:
    BehaviourListNode m_Node;
};

void EnsureCore() {
    static bool started = false;
    if (started)
        return;
    started = true;
    RuntimeInitCleanupRegistry::RunInitialize();
    RegisterAllClasses();
    RegisterClassCallbacksFor<BenchBehaviour>();
    Object::RegisterClassesFromCallbacks();
    CreateMessageHandler();
    Object::InitializeClasses();
    Object::PostInitializeClasses();
    CloseMessageHandlers();
}

// `orders` distinct execution orders, spread round-robin; every behaviour joins the update manager.
std::vector<Behaviour*> MakeBehaviours(int count, int orders) {
    EnsureCore();
    std::vector<Behaviour*> behaviours;
    for (int i = 0; i < count; ++i) {
        auto* b = static_cast<BenchBehaviour*>(
            Object::Produce(BenchBehaviour::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        b->executionOrder = i % orders;
        b->UpdateEnabledState(true);
        behaviours.push_back(b);
    }
    return behaviours;
}

void DestroyAll(std::vector<Behaviour*>& behaviours) {
    for (Behaviour* b : behaviours)
        DestroySingleObject(b);
    behaviours.clear();
}

// The same objects in the order the pass visits them (by execution order, then joining order).
void BM_PlainVirtualLoop(benchmark::State& state) {
    const int orders = int(state.range(1));
    std::vector<Behaviour*> behaviours = MakeBehaviours(int(state.range(0)), orders);
    std::vector<Behaviour*> visitOrder;
    for (int order = 0; order < orders; ++order) {
        for (size_t i = size_t(order); i < behaviours.size(); i += size_t(orders))
            visitOrder.push_back(behaviours[i]);
    }
    for (auto _ : state) {
        for (Behaviour* b : visitOrder)
            b->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
    DestroyAll(behaviours);
}

void BM_BehaviourManagerPass(benchmark::State& state) {
    std::vector<Behaviour*> behaviours = MakeBehaviours(int(state.range(0)), int(state.range(1)));
    BehaviourManager& manager = *GetBehaviourManager();
    for (auto _ : state) {
        manager.Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
    DestroyAll(behaviours);
}

} // namespace

BENCHMARK(BM_PlainVirtualLoop)->Args({10000, 1})->Args({10000, 10});
BENCHMARK(BM_BehaviourManagerPass)->Args({10000, 1})->Args({10000, 10});
