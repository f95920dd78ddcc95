// A "Roulette" scene frame on the chase tests' script loop: the reward roulette's model stepped during the bonus
// gauge's fill and during the spin, against a frame of the same scene with the model not stepped. One iteration is
// one frame of 1/30 s (behaviours, coroutines and the model's step); a run that leaves the measured phase is rebuilt
// outside the timing. Target: each stepped frame within 1.3 times the frame without the step. Figures in
// docs/performance.md.
#include <benchmark/benchmark.h>

#include "engine/animation/AnimationModule.h"
#include "engine/physics/2d/Physics2DSettings.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/player/EngineStartup.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/roulette/cResultRoulette.h"
#include "game/roulette/mbRouletteBonusGauge.h"
#include "game/sys/cLayout.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "tests/game/uikit/KitPrefsStore.h"

namespace {

using Tovrin1::Duel::cResultRoulette;
using Tovrin1::Duel::mbRouletteBonusGauge;
using Tovrin1::GM::cRouletteData;

enum class Phase { Gauge, Spin, Still };

class RouletteHarness : public ChaseStageTests::ChaseStageTest {
public:
    void TestBody() override {}
    void Start() {
        SetUp();
        Tovrin1::Sys::cLayout::Setup();
        UIKitTests::InstallMemoryPrefs();
    }
    void Finish() {
        if (roulette != nullptr)
            roulette->Finalize();
        roulette = nullptr;
        UIKitTests::RemoveMemoryPrefs();
        Tovrin1::Sys::cLayout::Remove();
        TearDown();
    }
    // The set the stage scans: its turntable with ten pillars, the stop button and the searchlights.
    static void MakeSet() {
        using TavroEngine::GameObject;
        const Obj<GameObject> set = GameObject::Create(System::String(u"Eff_Roulette_ALL"));
        const Obj<GameObject> table = GameObject::Create(System::String(u"RouletteTurnTable"));
        table->transform()->set_parent(set->transform());
        for (int i = 0; i < 10; ++i)
            GameObject::Create(System::String::FromUTF8("Eff_Roulette_pillar0" + std::to_string(i)))
                ->transform()
                ->set_parent(table->transform());
        for (const char16_t* name : {u"Eff_Roulette_buttonON", u"pos_Serchlight_ALL_00", u"Eff_LaunchPad_01"})
            GameObject::Create(System::String(name))->transform()->set_parent(set->transform());
    }
    // A fresh run brought to the measured phase.
    bool Build(Phase phase) {
        if (roulette != nullptr)
            roulette->Finalize();
        // Finalize destroys the set with the stage on it; every run gets its own.
        MakeSet();
        auto data = cResultRoulette::debugDataCreate();
        // A large gauge keeps filling for a while: 999 of 1000 points take 5 s of game time.
        data->CurrentBonusPoint = 0;
        data->MaxBonusPoint = 1000;
        data->AdditionBonusPoint = phase == Phase::Spin ? 0 : 999;
        data->RareDrops = nullptr;
        data->RareDropIndexes = nullptr;
        roulette = MakeRef<cResultRoulette>(data, false);
        roulette->set_StopIndexRecord(-1);
        for (int i = 0; i < 600 && !InPhase(phase); ++i)
            Frame(true);
        // The spin starts after the rarest item's information (0.25 s and a 3 s hold) and turns from 4.25 s on.
        for (int i = 0; phase == Phase::Spin && i < 130; ++i)
            Frame(true);
        return InPhase(phase);
    }
    bool InPhase(Phase phase) const {
        switch (phase) {
        case Phase::Gauge:
            return roulette->m_BonusGauge != nullptr &&
                   roulette->m_BonusGauge->m_Phase == mbRouletteBonusGauge::ePhase::Gauge;
        case Phase::Spin:
            return roulette->m_Phase == cResultRoulette::ePhase::Pawlen;
        default:
            return true;
        }
    }
    void Frame(bool stepModel) {
        Step(1.0 / 30.0);
        if (stepModel)
            roulette->update();
    }
    Ref<cResultRoulette> roulette;
};

void StartModules() {
    static const bool modules = (InitializeAnimationModule(), PlayerPreInitialize(), InitializeEngineNoGraphics([] {}),
                                 EnsurePhysics2DModuleStarted(), RegisterPhysicsBindings(), true);
    (void)modules;
}

void Run(benchmark::State& state, Phase phase, bool stepModel) {
    StartModules();
    RouletteHarness scene;
    scene.Start();
    // The frame without the step stands in the spin's scene, so both measure the same objects.
    const Phase reached = phase == Phase::Still ? Phase::Spin : phase;
    if (!scene.Build(reached)) {
        scene.Finish();
        state.SkipWithError("the roulette did not reach its phase");
        return;
    }
    int64_t rebuilds = 0;
    for (auto _ : state) {
        scene.Frame(stepModel);
        if (stepModel && !scene.InPhase(phase)) {
            state.PauseTiming();
            ++rebuilds;
            scene.Build(phase);
            state.ResumeTiming();
        }
    }
    state.counters["rebuilds"] = double(rebuilds);
    state.counters["time_scale"] = TavroEngine::Time::timeScale();
    scene.Finish();
}

void BM_RouletteGaugeFrame(benchmark::State& state) {
    Run(state, Phase::Gauge, true);
}
void BM_RouletteSpinFrame(benchmark::State& state) {
    Run(state, Phase::Spin, true);
}
void BM_RouletteFrameNotStepped(benchmark::State& state) {
    Run(state, Phase::Still, false);
}
BENCHMARK(BM_RouletteGaugeFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_RouletteSpinFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_RouletteFrameNotStepped)->Unit(benchmark::kMicrosecond)->Iterations(600);

} // namespace
