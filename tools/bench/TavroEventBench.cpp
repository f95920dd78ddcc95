// Raising a script event: runtime listeners called through their call records, against calling the delegate chain
// directly. An event with only runtime listeners of its own argument types hands the arguments to their delegates
// as they are; persistent listeners take them boxed in the argument array.
#include <benchmark/benchmark.h>

#include "engine/script/api/events/TavroEvent.h"

namespace {

using TavroEngine::Events::TavroAction;
using TavroEngine::Events::TavroEvent;

class Counter : public System::Object {
public:
    void OnText(System::String text) { length += text.Length(); }
    void OnValue(float value) { total += value; }
    int64_t length = 0;
    float total = 0.0f;
};

void BM_DelegateChainDirect(benchmark::State& state) {
    Ref<Counter> counter = MakeRef<Counter>();
    TavroAction<float> chain;
    for (int i = 0; i < 4; ++i)
        chain += TavroAction<float>(counter.Get(), &Counter::OnValue);
    for (auto _ : state)
        chain.Invoke(1.0f);
    benchmark::DoNotOptimize(counter->total);
}
BENCHMARK(BM_DelegateChainDirect);

// One listener: the direct delegate call, and the typed event raised to it (the event's own per-raise work).
void BM_DelegateCallOneListener(benchmark::State& state) {
    Ref<Counter> counter = MakeRef<Counter>();
    TavroAction<float> single(counter.Get(), &Counter::OnValue);
    for (auto _ : state)
        single.Invoke(1.0f);
    benchmark::DoNotOptimize(counter->total);
}
BENCHMARK(BM_DelegateCallOneListener);

void BM_RaiseEventToOneListener(benchmark::State& state) {
    Ref<Counter> counter = MakeRef<Counter>();
    Ref<TavroEvent<float>> changed = MakeRef<TavroEvent<float>>();
    changed->AddListener(TavroAction<float>(counter.Get(), &Counter::OnValue));
    for (auto _ : state)
        changed->Invoke(1.0f);
    benchmark::DoNotOptimize(counter->total);
}
BENCHMARK(BM_RaiseEventToOneListener);

void BM_RaiseEventWithString(benchmark::State& state) {
    Ref<Counter> counter = MakeRef<Counter>();
    Ref<TavroEvent<System::String>> submitted = MakeRef<TavroEvent<System::String>>();
    for (int i = 0; i < 4; ++i)
        submitted->AddListener(TavroAction<System::String>(counter.Get(), &Counter::OnText));
    const System::String text(u"submit");
    for (auto _ : state)
        submitted->Invoke(text);
    benchmark::DoNotOptimize(counter->length);
}
BENCHMARK(BM_RaiseEventWithString);

void BM_RaiseEventWithFloat(benchmark::State& state) {
    Ref<Counter> counter = MakeRef<Counter>();
    Ref<TavroEvent<float>> changed = MakeRef<TavroEvent<float>>();
    for (int i = 0; i < 4; ++i)
        changed->AddListener(TavroAction<float>(counter.Get(), &Counter::OnValue));
    for (auto _ : state)
        changed->Invoke(0.5f);
    benchmark::DoNotOptimize(counter->total);
}
BENCHMARK(BM_RaiseEventWithFloat);

} // namespace
