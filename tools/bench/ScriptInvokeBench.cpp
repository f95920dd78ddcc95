// Calling a script method by name through the class registry against a direct virtual call.
#include <benchmark/benchmark.h>

#include "engine/script/ScriptingInvocation.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace BenchScripts {

class Base : public System::Object {
    TAVRO_SCRIPT_CLASS(Base, System::Object)
    virtual void Update() = 0;
};

class Mover : public Base {
    TAVRO_SCRIPT_CLASS(Mover, Base)
    void Update() override { position += 1.0f; }
    void Move(int32_t steps, float scale) { position += float(steps) * scale; }
    float position = 0;
};

TAVRO_REGISTER_SCRIPT_CLASS(Base, "Bench", "Tovrin1.dll") {
    klass.Method<&Base::Update>(kMethodPublic | kMethodVirtual | kMethodAbstract);
}
TAVRO_REGISTER_SCRIPT_CLASS(Mover, "Bench", "Tovrin1.dll") {
    klass.Method<&Mover::Update>();
    klass.Method<&Mover::Move>();
}

} // namespace BenchScripts

namespace {

using BenchScripts::Base;
using BenchScripts::Mover;

void BM_DirectVirtualCall(benchmark::State& state) {
    Ref<Mover> mover = MakeRef<Mover>();
    Base* target = mover.Get();
    for (auto _ : state) {
        benchmark::DoNotOptimize(target);
        target->Update();
    }
    benchmark::DoNotOptimize(mover->position);
}
BENCHMARK(BM_DirectVirtualCall);

// The engine's per-frame path: the method looked up once (the script's method cache), the invocation prepared once.
void BM_InvokeCachedMethod(benchmark::State& state) {
    Ref<Mover> mover = MakeRef<Mover>();
    ScriptingInvocationNoArgs invocation(Mover::StaticClass().FindMethod("Update", 0));
    invocation.target = mover.Get();
    for (auto _ : state)
        benchmark::DoNotOptimize(invocation.InvokeNoExceptionOut());
    benchmark::DoNotOptimize(mover->position);
}
BENCHMARK(BM_InvokeCachedMethod);

// SendMessage and Invoke by name: the lookup by name on every call.
void BM_InvokeByName(benchmark::State& state) {
    Ref<Mover> mover = MakeRef<Mover>();
    for (auto _ : state) {
        ScriptingInvocationNoArgs invocation(&mover->GetScriptClass(), "Update");
        invocation.target = mover.Get();
        benchmark::DoNotOptimize(invocation.InvokeNoExceptionOut());
    }
    benchmark::DoNotOptimize(mover->position);
}
BENCHMARK(BM_InvokeByName);

// Two converted arguments (an integer and a float) through the bounded argument list.
void BM_InvokeWithArguments(benchmark::State& state) {
    Ref<Mover> mover = MakeRef<Mover>();
    const ScriptMethod* move = Mover::StaticClass().FindMethod("Move", 2);
    for (auto _ : state) {
        ScriptingInvocation invocation(move);
        invocation.target = mover.Get();
        invocation.arguments.AddInt(2);
        invocation.arguments.AddFloat(0.5f);
        benchmark::DoNotOptimize(invocation.InvokeNoExceptionOut());
    }
    benchmark::DoNotOptimize(mover->position);
}
BENCHMARK(BM_InvokeWithArguments);

} // namespace
