// The script component's per-frame paths against a real virtual call: SendMessage by name, one coroutine step as
// the delayed-call pass resumes it, and the update pass over 10,000 script components.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/ITimeManager.h"
#include "engine/core/object/hooks/ScriptCalls.h"
#include "engine/core/object/hooks/ScriptComponentHooks.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/messages/BehaviourManager.h"
#include "engine/core/object/messages/DelayedCallManager.h"
#include "engine/player/EngineStartup.h"
#include "engine/script/QueuedSendMessages.h"
#include "engine/script/RegisterScriptingClasses.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace BenchBehaviours {

class Ticker : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Ticker, TavroEngine::ScriptBehaviour)
    // Aligned, as the baseline loop below: where the linker happens to put them otherwise moves the baseline by a
    // fifth between two builds of the same code (1.19 against 1.43 ns), and every ratio with it.
    [[gnu::aligned(64)]] virtual void Update() { ++ticks; }
    void Ping() { ++pings; }
    IEnumerator Loop() {
        for (;;) {
            ++steps;
            co_yield nullptr;
        }
    }
    int ticks = 0;
    int pings = 0;
    int steps = 0;
};

// Update is a message: found by name without a line.
TAVRO_REGISTER_SCRIPT_CLASS(Ticker, "Bench", "Tovrin1.dll") {
    klass.Method<&Ticker::Ping>();
}

} // namespace BenchBehaviours

namespace {

using BenchBehaviours::Ticker;

class Clock : public ITimeManager {
public:
    double GetCurTime() const override { return time; }
    int32_t GetFrameCount() const override { return frame; }
    // Read as fields, as the player's time manager is.
    const double* GetCurTimeField() const override { return &time; }
    const int32_t* GetFrameCountField() const override { return &frame; }
    double time = 1.0;
    int32_t frame = 1;
};
Clock gClock;
DelayedCallManager* gDelayed = nullptr;

void EnsureEngine() {
    static bool started = false;
    if (started)
        return;
    started = true;
    PlayerPreInitialize();
    InitializeEngineNoGraphics();
    InitializeEngineGraphics();
    RegisterScriptingClasses();
    Object::RegisterClassesFromCallbacks();
    InitializeScriptingClassesLate();
    ScriptingRuntimeStart(0, nullptr);
    SetITimeManager(&gClock);
    gDelayed = static_cast<DelayedCallManager*>(
        Object::Produce(DelayedCallManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    SetManagerPtrInContext(kDelayedCallManagerSlot, gDelayed);
}

ScriptBehaviour* MakeTicker() {
    GameObject* gameObject = CreateGameObject("Ticker", {"Transform"});
    ScriptingClass* klass = reinterpret_cast<ScriptingClass*>(const_cast<ScriptClass*>(&Ticker::StaticClass()));
    return dynamic_object_cast<ScriptBehaviour>(AddComponent(*gameObject, kScriptBehaviourClassID, klass));
}

void Destroy(ScriptBehaviour* behaviour) {
    DestroyObjectImmediate(behaviour->GetGameObject());
    FlushDeferredScriptReleases();
}

// The baseline of the per-call targets: a real virtual call of the script's Update. Called plainly, the compiler
// checks the vtable slot against Ticker::Update and inlines the body (a register loop, about one cycle), so the
// call goes through a member pointer it cannot see into: a load of the vtable, a load of the slot and an indirect
// call of the out-of-line function, as a call through the base class makes.
using UpdateFunction = void (Ticker::*)();

inline void CallVirtualUpdate(Ticker* ticker, UpdateFunction update) {
    benchmark::DoNotOptimize(update);
    (ticker->*update)();
}

void BM_VirtualCall(benchmark::State& state) {
    EnsureEngine();
    ScriptBehaviour* behaviour = MakeTicker();
    Ticker* ticker = static_cast<Ticker*>(behaviour->GetInstance());
    for (auto _ : state) {
        benchmark::DoNotOptimize(ticker);
        CallVirtualUpdate(ticker, &Ticker::Update);
        benchmark::ClobberMemory();
    }
    Destroy(behaviour);
}
BENCHMARK(BM_VirtualCall);

// The game object's script components searched for the method by name and the method called with the argument
// conversion (what SendMessage and queued plug-in messages do for every call).
void BM_SendMessageByName(benchmark::State& state) {
    EnsureEngine();
    ScriptBehaviour* behaviour = MakeTicker();
    GameObject& gameObject = *behaviour->GetGameObject();
    for (auto _ : state)
        benchmark::DoNotOptimize(CallScriptMethodOnGameObject(gameObject, "Ping", nullptr));
    Destroy(behaviour);
}
BENCHMARK(BM_SendMessageByName);

// One step of a coroutine that yields null: the delayed-call pass resumes it, MoveNext runs the body to its next
// yield, Current is read and the next frame's continuation scheduled. With one coroutine the time includes the
// pass's own per-frame work (clock reads, queue trimming); with 100 it is spread, and the time per item is what
// one more resume costs.
void BM_CoroutineStep(benchmark::State& state) {
    EnsureEngine();
    std::vector<ScriptBehaviour*> behaviours;
    for (int i = 0; i < state.range(0); ++i) {
        behaviours.push_back(MakeTicker());
        Ticker* ticker = static_cast<Ticker*>(behaviours.back()->GetInstance());
        ticker->StartCoroutine(ticker->Loop());
    }
    for (auto _ : state) {
        ++gClock.frame;
        gDelayed->Update(kRunDynamicFrameRate);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
    for (ScriptBehaviour* behaviour : behaviours) {
        benchmark::DoNotOptimize(static_cast<Ticker*>(behaviour->GetInstance())->steps);
        Destroy(behaviour);
    }
}
BENCHMARK(BM_CoroutineStep)->Arg(1)->Arg(100);

// The update manager's pass over 10,000 script components, each calling its script's Update through the method
// cache.
void BM_ScriptUpdatePass(benchmark::State& state) {
    EnsureEngine();
    std::vector<ScriptBehaviour*> behaviours;
    for (int i = 0; i < state.range(0); ++i)
        behaviours.push_back(MakeTicker());
    ++gClock.frame;
    gDelayed->Update(kRunStartupFrame); // nothing pending: the tickers have no Start
    BehaviourManager& manager = *GetBehaviourManager();
    for (auto _ : state)
        manager.Update();
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
    for (ScriptBehaviour* behaviour : behaviours)
        DestroyObjectImmediate(behaviour->GetGameObject());
    FlushDeferredScriptReleases();
}
BENCHMARK(BM_ScriptUpdatePass)->Arg(1000)->Arg(10000);

// The same Update called through a real virtual call (see BM_VirtualCall) on the 10,000 instances, in the order
// the pass visits them.
void BM_VirtualUpdateLoop(benchmark::State& state) {
    EnsureEngine();
    std::vector<ScriptBehaviour*> behaviours;
    std::vector<Ticker*> tickers;
    for (int i = 0; i < state.range(0); ++i) {
        behaviours.push_back(MakeTicker());
        tickers.push_back(static_cast<Ticker*>(behaviours.back()->GetInstance()));
    }
    for (auto _ : state) {
        for (Ticker* ticker : tickers) {
            benchmark::DoNotOptimize(ticker);
            CallVirtualUpdate(ticker, &Ticker::Update);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
    for (ScriptBehaviour* behaviour : behaviours)
        DestroyObjectImmediate(behaviour->GetGameObject());
    FlushDeferredScriptReleases();
}
BENCHMARK(BM_VirtualUpdateLoop)->Arg(1000)->Arg(10000);

// The two above on the same objects, alternating within each iteration, so that a machine shared with other work
// slows both alike: the counters give each one's time per iteration and their ratio.
void BM_UpdatePassAgainstLoop(benchmark::State& state) {
    EnsureEngine();
    std::vector<ScriptBehaviour*> behaviours;
    std::vector<Ticker*> tickers;
    for (int i = 0; i < state.range(0); ++i) {
        behaviours.push_back(MakeTicker());
        tickers.push_back(static_cast<Ticker*>(behaviours.back()->GetInstance()));
    }
    ++gClock.frame;
    gDelayed->Update(kRunStartupFrame);
    BehaviourManager& manager = *GetBehaviourManager();
    using Clock = std::chrono::steady_clock;
    Clock::duration passTime{}, loopTime{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        manager.Update();
        const Clock::time_point middle = Clock::now();
        for (Ticker* ticker : tickers) {
            benchmark::DoNotOptimize(ticker);
            CallVirtualUpdate(ticker, &Ticker::Update);
        }
        benchmark::ClobberMemory();
        loopTime += Clock::now() - middle;
        passTime += middle - start;
    }
    const double iterations = double(state.iterations());
    state.counters["pass_us"] = std::chrono::duration<double, std::micro>(passTime).count() / iterations;
    state.counters["loop_us"] = std::chrono::duration<double, std::micro>(loopTime).count() / iterations;
    state.counters["ratio"] = double(passTime.count()) / double(loopTime.count());
    for (ScriptBehaviour* behaviour : behaviours)
        DestroyObjectImmediate(behaviour->GetGameObject());
    FlushDeferredScriptReleases();
}
BENCHMARK(BM_UpdatePassAgainstLoop)->Arg(1000)->Arg(10000);

// The per-call targets' ratios with the baseline measured in the same iteration: a run of real virtual calls, then
// the work (SendMessage by name to one receiver, or delayed-call passes resuming `range(0)` coroutines each), so that
// the core's clock speed and the machine's other work weigh on both alike. The counters give each one's time per
// call (per resume) and their ratio.
using TimePoint = std::chrono::steady_clock::time_point;

double Nanoseconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double, std::nano>(duration).count();
}

// 1,000 virtual calls: long enough that the clock reads around them do not count.
constexpr int kBaselineCalls = 1000;

[[gnu::noinline, gnu::aligned(64)]] void VirtualCallRun(Ticker* ticker) {
    for (int i = 0; i < kBaselineCalls; ++i) {
        benchmark::DoNotOptimize(ticker);
        CallVirtualUpdate(ticker, &Ticker::Update);
    }
    benchmark::ClobberMemory();
}

void SetRatioCounters(benchmark::State& state, double callTime, double workTime, double workItems) {
    const double call = callTime / (double(state.iterations()) * kBaselineCalls);
    const double work = workTime / (double(state.iterations()) * workItems);
    state.counters["call_ns"] = call;
    state.counters["work_ns"] = work;
    state.counters["ratio"] = work / call;
}

void BM_SendMessageAgainstCall(benchmark::State& state) {
    EnsureEngine();
    ScriptBehaviour* behaviour = MakeTicker();
    Ticker* ticker = static_cast<Ticker*>(behaviour->GetInstance());
    GameObject& gameObject = *behaviour->GetGameObject();
    constexpr int kSends = 100;
    double callTime = 0.0, workTime = 0.0;
    for (auto _ : state) {
        const TimePoint start = std::chrono::steady_clock::now();
        VirtualCallRun(ticker);
        const TimePoint middle = std::chrono::steady_clock::now();
        for (int i = 0; i < kSends; ++i)
            benchmark::DoNotOptimize(CallScriptMethodOnGameObject(gameObject, "Ping", nullptr));
        callTime += Nanoseconds(middle - start);
        workTime += Nanoseconds(std::chrono::steady_clock::now() - middle);
    }
    SetRatioCounters(state, callTime, workTime, kSends);
    Destroy(behaviour);
}
BENCHMARK(BM_SendMessageAgainstCall);

// Each timed stretch of work resumes at least 100 coroutines (a pass per 100, or 100 passes of one), as the baseline's
// stretch makes 1,000 calls: a clock read costs about 30 ns on this machine, more than one resume, and a stretch of one
// pass resuming one coroutine would count one read per resume.
constexpr int kResumesPerStretch = 100;

void BM_CoroutineStepAgainstCall(benchmark::State& state) {
    EnsureEngine();
    std::vector<ScriptBehaviour*> behaviours;
    for (int i = 0; i < state.range(0); ++i) {
        behaviours.push_back(MakeTicker());
        Ticker* ticker = static_cast<Ticker*>(behaviours.back()->GetInstance());
        ticker->StartCoroutine(ticker->Loop());
    }
    Ticker* first = static_cast<Ticker*>(behaviours.front()->GetInstance());
    const int passes = std::max<int>(1, kResumesPerStretch / int(state.range(0)));
    double callTime = 0.0, workTime = 0.0;
    for (auto _ : state) {
        const TimePoint start = std::chrono::steady_clock::now();
        VirtualCallRun(first);
        const TimePoint middle = std::chrono::steady_clock::now();
        for (int pass = 0; pass < passes; ++pass) {
            ++gClock.frame;
            gDelayed->Update(kRunDynamicFrameRate);
        }
        callTime += Nanoseconds(middle - start);
        workTime += Nanoseconds(std::chrono::steady_clock::now() - middle);
    }
    SetRatioCounters(state, callTime, workTime, double(state.range(0)) * passes);
    for (ScriptBehaviour* behaviour : behaviours)
        Destroy(behaviour);
}
BENCHMARK(BM_CoroutineStepAgainstCall)->Arg(1)->Arg(100);

} // namespace
