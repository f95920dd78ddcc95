// A "Roulette" scene frame on the chase tests' script loop: the reward roulette's model stepped during the bonus
// gauge's fill and during the spin, against a frame of the same scene with the model not stepped. One iteration is
// one frame of 1/30 s: behaviours, coroutines, the model's step, and the drawing of the set's camera (the set's
// meshes as the content builds them: ring segments, hub, pillars, stop button, launch pad, backdrop, and a card quad
// per pocket) through the render manager on the recording device, the same in every variant. A run that leaves the
// measured phase is rebuilt outside the timing. Target: each stepped frame within 1.3 times the frame without the
// step (the spin's scene; BM_RouletteGaugeSceneNotStepped is the gauge's own scene unstepped); the paired variants
// take both frames of one scene in turns and report their ratio. Figures in docs/performance.md.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/animation/AnimationModule.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GfxNullDevice.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/renderer/MeshRenderer.h"
#include "engine/render/renderer/RendererScene.h"
#include "engine/shaders/ShaderRuntime.h"
#include "tests/support/RenderContent.h"
#include "engine/physics/2d/Physics2DSettings.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/player/EngineStartup.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/roulette/RouletteAtlas.h"
#include "game/roulette/cResultRoulette.h"
#include "game/roulette/mbRouletteBonusGauge.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/sys/cLayout.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "tests/game/roulette/RouletteTestAtlas.h"
#include "tests/game/uikit/KitPrefsStore.h"

namespace {

using Tovrin1::Duel::cResultRoulette;
using Tovrin1::Duel::mbRouletteBonusGauge;
using Tovrin1::GM::cRouletteData;

enum class Phase { Gauge, Spin, Still, GaugeStill };

// The null device with fixed-function passes accepted (it keeps no combiners) and every call counted.
class RecordingDevice : public GfxNullDevice {
public:
    TextureCombinersHandle* CreateTextureCombiners(int count, const TextureCombinerStage* stages,
                                                   const Tincture::PropertySheet*, bool, bool) override {
        return new TextureCombinersHandle{count, stages};
    }
    void DeleteTextureCombiners(TextureCombinersHandle*& combiners) override {
        delete combiners;
        combiners = nullptr;
    }
    void OnCall(const char*) const override { ++calls; }
    mutable uint64_t calls = 0;
};

// The set as the content draws it, made with each benchmark's scene (its teardown destroys the objects): what the
// set's camera draws each frame.
struct DrawnSet {
    std::vector<::GameObject*> objects;
    Camera* camera = nullptr;
    DrawnSet() {
        Mesh* box = RenderContent::MakeCubeMesh(0.5f);
        const auto add = [&](const char* name, const ColorValue& colour, const Vector3f& at, const Vector3f& size) {
            ::GameObject* go = RenderContent::MakeMeshObject(name, box, RenderContent::MakeUnlitColorMaterial(colour), at);
            go->GetTransform()->SetLocalScale(size);
            objects.push_back(go);
        };
        const ColorValue ring{0.75f, 0.63f, 0.25f, 1}, pillar{0.88f, 0.88f, 0.94f, 1}, card{0.3f, 0.4f, 0.5f, 1};
        for (int i = 0; i < 20; ++i) {
            const float a = 6.2831853f * (float(i) + 0.5f) / 20.0f;
            add("RingSegment", ring, Vector3f(0.8f * std::sin(a), -0.12f, 0.8f * std::cos(a)), Vector3f(0.3f, 0.04f, 0.14f));
        }
        add("Hub", ColorValue{0.19f, 0.16f, 0.29f, 1}, Vector3f(0, -0.13f, 0), Vector3f(0.9f, 0.05f, 0.9f));
        for (int i = 0; i < 10; ++i) {
            const float a = 0.6283185f * float(i);
            add("PillarTop", pillar, Vector3f(0.8f * std::sin(a), -0.09f, 0.8f * std::cos(a)), Vector3f(0.16f, 0.05f, 0.16f));
            add("Card", card, Vector3f(0.8f * std::sin(a), 0.05f, 0.8f * std::cos(a) - 0.05f), Vector3f(0.2f, 0.2f, 0.001f));
        }
        add("StopButton", ColorValue{0.88f, 0.25f, 0.13f, 1}, Vector3f(0, -0.15f, -1.3f), Vector3f(0.24f, 0.06f, 0.16f));
        add("LaunchPad", ColorValue{0.25f, 0.31f, 0.38f, 1}, Vector3f(0, -0.2f, -1.3f), Vector3f(0.5f, 0.02f, 0.3f));
        add("Backdrop", ColorValue{0.09f, 0.06f, 0.16f, 1}, Vector3f(0, 0.6f, 2.5f), Vector3f(8, 4, 0.05f));
        camera = RenderContent::MakeCameraObject("RouletteCamera", Vector3f(0, 1.6f, -2.4f));
        camera->GetGameObject()->GetTransform()->SetRotation(EulerToQuaternion(Vector3f(0.5235988f, 0, 0)));
        camera->SetFar(100.0f);
        // As the content's set camera: not the UI layer (5) nor the 2D layer (30), which their own cameras draw.
        camera->SetCullingMask(~((1u << 5) | (1u << 30)));
        Renderer::UpdateAllRenderers();
    }
    // One camera frame on the recording device.
    void Draw() {
        GfxDevice& device = GetGfxDevice();
        device.BeginFrame();
        Renderer::UpdateAllRenderers();
        GetRenderManager().RenderCameras();
        GetRendererScene().ClearIntermediateRenderers();
        GetRendererScene().EndOfFrameVisibility();
        device.EndFrame();
    }
};


// The roulette atlas with the sprites the benched frames make (the gauge's frame, bar, flash and digits, the rank
// icon, the pockets' numbers and the won mark), 32 by 48 each, without a material: the set's camera does not see
// the 2D layer, so what counts is making and changing the sprites (the bar's cut, the changed digits) each frame.
void RegisterRouletteAtlas() {
    std::vector<std::string> names = {"roulette_guage_frame", "roulette_guage", "roulette_flash", "result_s",
                                      "roulette_hit", "dmgf_slash", "dmgf_x"};
    for (int d = 0; d <= 9; ++d)
        names.push_back("dmgf_" + std::to_string(d));
    for (int n = 1; n <= 10; ++n)
        names.push_back((n < 10 ? "no0" : "no") + std::to_string(n));
    RouletteTests::RegisterAtlas(Tovrin1::Duel::cRouletteAtlas::PREFAB_PATH, names, 32, 48, 1024);
    // The points still to add are the damage panel's digits of the chase-duel atlas.
    std::vector<std::string> digits;
    for (int d = 0; d <= 9; ++d)
        digits.push_back("dmgf_" + std::to_string(d));
    RouletteTests::RegisterAtlas("Assets/ABResources/ChaseDuel/ChaseDuel.prefab", digits, 32, 48, 1024);
}

class RouletteHarness : public ChaseStageTests::ChaseStageTest {
public:
    void TestBody() override {}
    void Start() {
        SetUp();
        Tovrin1::Sys::cLayout::Setup();
        UIKitTests::InstallMemoryPrefs();
        RegisterRouletteAtlas();
        drawn = std::make_unique<DrawnSet>();
    }
    void Finish() {
        if (roulette != nullptr)
            roulette->Finalize();
        roulette = nullptr;
        drawn = nullptr;
        Tovrin1::Duel::cRouletteAtlas::Destroy();
        Tovrin1::Common::cChaseDuelAtlas::Destroy();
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
        if (drawn != nullptr && draw) {
            const auto start = std::chrono::steady_clock::now();
            drawn->Draw();
            drawSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    Ref<cResultRoulette> roulette;
    std::unique_ptr<DrawnSet> drawn;
    bool draw = true;
    double drawSeconds = 0; // the camera's share of the frames, timed apart
};

void StartModules() {
    static const bool modules = (InitializeAnimationModule(), PlayerPreInitialize(), InitializeEngineNoGraphics([] {}),
                                 EnsurePhysics2DModuleStarted(), RegisterPhysicsBindings(),
                                 SetGfxDevice(new RecordingDevice()), Tincture::InitializeGlobalProperties(), true);
    (void)modules;
}

// The modules, the scene and a run brought to `phase`; false (the benchmark skipped, the scene finished) when the
// run does not get there.
bool Begin(benchmark::State& state, RouletteHarness& scene, Phase phase) {
    StartModules();
    scene.Start();
    if (scene.Build(phase))
        return true;
    scene.Finish();
    state.SkipWithError("the roulette did not reach its phase");
    return false;
}

void Run(benchmark::State& state, Phase phase, bool stepModel, bool draw = true) {
    RouletteHarness scene;
    scene.draw = draw;
    // The frame without the step stands in the spin's scene, so both measure the same objects.
    if (!Begin(state, scene, phase == Phase::Still ? Phase::Spin : phase == Phase::GaugeStill ? Phase::Gauge : phase))
        return;
    int64_t rebuilds = 0;
    scene.drawSeconds = 0;
    auto& device = static_cast<RecordingDevice&>(GetGfxDevice());
    device.calls = 0;
    for (auto _ : state) {
        scene.Frame(stepModel);
        if (stepModel && !scene.InPhase(phase)) {
            state.PauseTiming();
            ++rebuilds;
            const uint64_t calls = device.calls;
            const double drawing = scene.drawSeconds;
            scene.Build(phase);
            device.calls = calls;
            scene.drawSeconds = drawing;
            state.ResumeTiming();
        }
    }
    state.counters["rebuilds"] = double(rebuilds);
    state.counters["draw_us"] = 1e6 * scene.drawSeconds / double(std::max<int64_t>(state.iterations(), 1));
    state.counters["device_calls"] = double(device.calls) / double(std::max<int64_t>(state.iterations(), 1));
    device.calls = 0;
    state.counters["time_scale"] = TavroEngine::Time::timeScale();
    scene.Finish();
}

// The stepped and the unstepped frame of one scene taken in turns, each timed on its own: a load spike on the shared
// machine falls on both alike, so "ratio" (stepped over unstepped, means over the run) is the step's own cost. The
// model moves on every other frame only; the frame without the step still runs the behaviours and draws the set.
void RunPaired(benchmark::State& state, Phase phase) {
    RouletteHarness scene;
    if (!Begin(state, scene, phase))
        return;
    using Clock = std::chrono::steady_clock;
    double stepped = 0, unstepped = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        scene.Frame(true);
        const auto t1 = Clock::now();
        scene.Frame(false);
        const auto t2 = Clock::now();
        stepped += std::chrono::duration<double>(t1 - t0).count();
        unstepped += std::chrono::duration<double>(t2 - t1).count();
        if (!scene.InPhase(phase)) {
            state.PauseTiming();
            scene.Build(phase);
            state.ResumeTiming();
        }
    }
    const double n = double(std::max<int64_t>(state.iterations(), 1));
    state.counters["stepped_us"] = 1e6 * stepped / n;
    state.counters["unstepped_us"] = 1e6 * unstepped / n;
    state.counters["ratio"] = unstepped > 0 ? stepped / unstepped : 0.0;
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
// The gauge's scene (its sprites, the cards at rest before the spin) with the model not stepped.
void BM_RouletteGaugeSceneNotStepped(benchmark::State& state) {
    Run(state, Phase::GaugeStill, false);
}
// The same frames without the drawing: the behaviours and the model's step alone, to tell the step's cost from the
// camera's.
void BM_RouletteGaugeFrameUndrawn(benchmark::State& state) {
    Run(state, Phase::Gauge, true, false);
}
void BM_RouletteSpinFrameUndrawn(benchmark::State& state) {
    Run(state, Phase::Spin, true, false);
}
void BM_RouletteFrameNotSteppedUndrawn(benchmark::State& state) {
    Run(state, Phase::Still, false, false);
}
void BM_RouletteGaugeFramePaired(benchmark::State& state) {
    RunPaired(state, Phase::Gauge);
}
void BM_RouletteSpinFramePaired(benchmark::State& state) {
    RunPaired(state, Phase::Spin);
}
// Five repetitions of each, reported by their median and their least: the machine is shared, and a load spike in one
// variant's run alone would make the ratio of two variants measured moments apart say nothing about the step.
double Least(const std::vector<double>& v) {
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}
#define ROULETTE_FRAME(name)                                                                                           \
    BENCHMARK(name)->Unit(benchmark::kMicrosecond)->Iterations(600)->Repetitions(5)->ComputeStatistics("min", Least)  \
        ->ReportAggregatesOnly(true)
ROULETTE_FRAME(BM_RouletteGaugeFrame);
ROULETTE_FRAME(BM_RouletteSpinFrame);
ROULETTE_FRAME(BM_RouletteFrameNotStepped);
ROULETTE_FRAME(BM_RouletteGaugeSceneNotStepped);
ROULETTE_FRAME(BM_RouletteGaugeFrameUndrawn);
ROULETTE_FRAME(BM_RouletteSpinFrameUndrawn);
ROULETTE_FRAME(BM_RouletteFrameNotSteppedUndrawn);
ROULETTE_FRAME(BM_RouletteGaugeFramePaired);
ROULETTE_FRAME(BM_RouletteSpinFramePaired);

} // namespace
