// One chase stage frame with the player and 30 chase objects: the stage manager on the chase tests' script loop over
// the content's course (map001's ten pieces imported as the world builds them), its player (the bike the stage adds,
// stepped by the frame: steering, jump and slide timers, signals, the rider behaviours), and 30 skill objects in the
// stage's bullet list (each with a box collider and a mesh renderer, stepped and placed on the course by the frame
// as it steps and places every chase object). One iteration is one frame of 1/30 s: the behaviours, the legacy
// animations (the rail clip) and the coroutines. /1: the same with the HUD's prefabs registered, so the race view's
// panels are live (the HUD tests' atlas and panels). Drawing is not included. Target: at most 25% of a 16.7 ms frame in
// CPU time. Figures in docs/performance.md.
// BM_DamageBurst: 30 damage numbers shown in one frame from one target's pool (the HUD tests' atlas and damage prefab),
// mixed number kinds (plain, weakness with its double, resisted, absorbed), every copy warmed once with each kind and
// the two word results (which are generated anew for each such hit, so they are not in the timed burst).
// /0: the hits land on copies still showing; /1: every copy back in the pool first (deactivated outside the timing),
// so each hit also pays the engine's activation of its copy. Neither may allocate ("allocs_per_burst").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/animation/AnimationManager.h"
#include "engine/animation/AnimationModule.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/physics/2d/Physics2DSettings.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/player/EngineStartup.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "engine/shaders/ShaderAsset.h"
#include "game/chase/hud/cEnemyDamagePanel.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/skills/cChaseOrbiumBase.h"
#include "game/chase/skills/cChaseOrbiumMisc.h"
#include "game/chase/stage/ChaseStageRecords.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/model/cBattleParam.h"
#include "game/model/cOrbiumPrefabPathDB.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cLayout.h"
#include "game/sys/cResources.h"
#include "tests/game/chase/hud/ChaseHudFixture.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "tests/game/sys/Gui3DTestSupport.h"
#include "tools/contentbuilder/ModelImport.h"

namespace {

constexpr int kObjects = 30;
constexpr const char* kShot = "Assets/ABResources/Chase/Effect/Player/Orbium/Eff_Orbium_Starfall_00.prefab";

class FrameHarness : public ChaseStageTests::ChaseStageTest {
public:
    void TestBody() override {}
    // With `hud`, the race view the stage makes finds the HUD's prefabs (the HUD tests' atlas and panels over the 2D
    // layer's shaders on a 1136 x 640 screen), so every panel it makes is live.
    bool Build(bool hud = false) {
        SetUp();
        if (hud) {
            for (const char* file : {"shaders/GUI3D_AlphaBlendBack.shader", "shaders/GUI3D_SolidColor.shader"}) {
                ::Shader* shader = ::Shader::CreateShaderFromText(Gui3DTests::ContentText(file));
                if (shader == nullptr)
                    return false;
                GetScriptMapper().AddShader(shader);
                shaders.push_back(shader);
            }
            Tovrin1::Sys::cScreen::SetSize(1136, 640);
            ChaseHudTests::MakeTestChaseDuelAtlas();
            ChaseHudTests::RegisterEnemyDamagePanelPrefab();
            ChaseHudTests::RegisterPlayerHpPanelPrefab();
            ChaseHudTests::RegisterPausePrefabs();
            ChaseHudTests::RegisterHudPrefabs();
            Tovrin1::Sys::cLayout::Setup();
            Tovrin1::Sys::cLayout::instance()->Update();
        }
        const std::vector<int32_t> course{0, 0, 2, 1, 4, 0, 3, 20, 21, 24};
        const std::string parts = "Assets/ABResources/Chase/MapParts/BG/m001/001/parts/";
        std::vector<std::pair<std::string, Obj<TavroEngine::Object>>> loaded;
        for (const int32_t kind : course) {
            const std::string& name = cMakeMap::partsName[size_t(kind)][0];
            if (std::any_of(loaded.begin(), loaded.end(),
                            [&](const auto& l) { return l.first == parts + name + ".prefab"; }))
                continue;
            ImportedModel model;
            std::string error;
            if (!ImportModel(TAVRO_SOURCE_DIR "/content", "models/roadparts/" + name + ".gltf", name, {}, model, error))
                return false;
            loaded.emplace_back(parts + name + ".prefab",
                                Obj<TavroEngine::Object>::FromInstanceID(model.root->GetInstanceID()));
            imported.push_back(model);
        }
        // The skill objects' template: a collider and a renderer, as a shot's prefab has.
        const Obj<TavroEngine::GameObject> shot = TavroEngine::GameObject::Create("Eff_Orbium_Starfall_00");
        shot->AddComponent<TavroEngine::BoxCollider>();
        shot->AddComponent<TavroEngine::MeshFilter>();
        shot->AddComponent<TavroEngine::MeshRenderer>();
        shot->transform()->set_position(TavroEngine::Vector3(0, -100, 0));
        loaded.emplace_back(kShot, shot);
        Tovrin1::Sys::cResources::RegistLoadedAssets("Chase_m001", loaded);
        Tovrin1::GM::cOrbiumPrefabPathDB::Load(std::string("21\t0\t") + kShot + "\n");
        BuildContentStage(course);
        for (int i = 0; i < 60 && mm->GetMaps().size() != course.size(); ++i)
            Frame30();
        if (mm->GetMaps().size() != course.size() || mm->get_ChasePlayer() == nullptr)
            return false;
        auto& battle = *Tovrin1::GM::cBattleParam::instance();
        battle.player.hp = battle.player.hpMax = 1000000;
        battle.enemy.hp = 1000000;
        // 30 shots over the five lanes ahead, living through the whole run.
        auto action = std::make_shared<Tovrin1::GM::cOrbiumAction>(nullptr, nullptr, 1.0f, 1.0f, 0);
        action->action1 = Tovrin1::GM::eOrbiumAction::STARFALL;
        for (int i = 0; i < kObjects; ++i) {
            const auto object = MakeRef<Tovrin1::Chase::cChaseOrbiumBase>(mm->gameObject(), action);
            object->m_EndTime = 1.0e6f;
            object->m_StartType = Tovrin1::Chase::eOrbiumStartPoint::NearestEnemyFromPoint;
            cChaseOrbiumMisc::entry(mm, action, object,
                                    TavroEngine::Vector3(float(i % 5 - 2), 0, 30.0f + 2.0f * float(i)));
            shots.push_back(object);
        }
        return mm->GetBullets().size() >= size_t(kObjects);
    }
    void Frame30() {
        Step(1.0 / 30.0);
        if (AnimationManager* animations = GetAnimationManager())
            animations->Update();
    }
    void Finish() {
        shots.clear();
        cMakeMap::DestroyAll();
        Tovrin1::GM::cOrbiumPrefabPathDB::Clear();
        Tovrin1::Chase::cChaseOrbiumBase::s_Prefabs.fill(nullptr);
        std::vector<int32_t> ids;
        for (const ImportedModel& m : imported) {
            ids.push_back(m.root->GetInstanceID());
            for (::Object* o : m.objects)
                ids.push_back(o->GetInstanceID());
        }
        DestroyObjectsWithHierarchies(ids.data(), int(ids.size()));
        if (!shaders.empty()) {
            // The stage's tear-down removes the resources the prefabs were registered in.
            Tovrin1::Sys::cLayout::Remove();
            Tovrin1::Common::cChaseDuelAtlas::Destroy();
            Tovrin1::Sys::cScreen::SetSize(0, 0);
        }
        TearDown();
        for (::Shader* shader : shaders)
            GetScriptMapper().RemoveShader(shader);
        shaders.clear();
    }
    cMakeMap& Stage() { return *mm; }
    std::vector<Ref<Tovrin1::Chase::cChaseEnemy>> shots;
    std::vector<ImportedModel> imported;
    std::vector<::Shader*> shaders;
};

void BM_ChaseFrame(benchmark::State& state) {
    static const bool modules =
        (InitializeAnimationModule(), PlayerPreInitialize(), InitializeEngineNoGraphics([] {}),
         EnsurePhysics2DModuleStarted(), InitializeEngineGraphics(), RegisterPhysicsBindings(), true);
    (void)modules;
    FrameHarness stage;
    if (!stage.Build(state.range(0) != 0)) {
        stage.Finish();
        state.SkipWithError("the stage did not start with its player and objects on the content's course");
        return;
    }
    for (auto _ : state)
        stage.Frame30();
    state.counters["chase_seconds"] = cMakeMap::m_ChaseTime;
    state.counters["objects"] = double(stage.Stage().GetBullets().size());
    state.counters["player_frames"] = double(stage.Stage().get_ChasePlayer()->m_UpdateCount);
    const auto& view = stage.Stage().get_raceView();
    state.counters["hud_live"] = view != nullptr && view->get_playerLimitObject() != nullptr ? 1 : 0;
    if (cMakeMap::m_ChaseTime <= 0 || stage.Stage().get_ChasePlayer()->m_UpdateCount <= 0)
        state.SkipWithError("the stage frame did not step the player");
    stage.Finish();
}
BENCHMARK(BM_ChaseFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(900);

// The 2D layer's fixture (script loop, the GUI shaders, a 1136 x 640 screen), as the HUD tests run on.
class HudHarness : public Gui3DTests::Gui3DTest {
public:
    void TestBody() override {}
    void Begin() { SetUp(); }
    void End() { TearDown(); }
};

void BM_DamageBurst(benchmark::State& state) {
    static const bool modules =
        (InitializeAnimationModule(), PlayerPreInitialize(), InitializeEngineNoGraphics([] {}),
         EnsurePhysics2DModuleStarted(), InitializeEngineGraphics(), RegisterPhysicsBindings(), true);
    (void)modules;
    using Tovrin1::Common::cEnemyDamagePanel;
    using Tovrin1::GM::eEffectType;
    const bool idle = state.range(0) != 0;
    HudHarness harness;
    harness.Begin();
    ChaseHudTests::MakeTestChaseDuelAtlas();
    ChaseHudTests::RegisterEnemyDamagePanelPrefab();
    Tovrin1::Sys::cLayout::Setup();
    Tovrin1::Sys::cLayout::instance()->Update();
    {
        cEnemyDamagePanel panel;
        const eEffectType kinds[] = {eEffectType::NORMAL, eEffectType::WEAK, eEffectType::RESIST, eEffectType::ABSORB};
        for (const eEffectType kind : {eEffectType::NO_EFFECT, eEffectType::NO_EFFECT2, eEffectType::NORMAL,
                                       eEffectType::WEAK, eEffectType::RESIST, eEffectType::ABSORB})
            for (int i = 0; i < cEnemyDamagePanel::m_panelMax; ++i)
                panel.generateObj(12345, TavroEngine::Vector3(), false, kind);
        uint64_t allocations = 0;
        int32_t damage = 1;
        for (auto _ : state) {
            if (idle) {
                state.PauseTiming();
                for (int i = 0; i < cEnemyDamagePanel::m_panelMax; ++i)
                    panel.pooled(i)->SetActive(false);
                state.ResumeTiming();
            }
            const uint64_t before = GetThreadHeapAllocationCount();
            for (int i = 0; i < cEnemyDamagePanel::m_panelMax; ++i) {
                damage = damage * 7 % 99991;
                panel.generateObj(damage, TavroEngine::Vector3(float(i), 0, -100), false,
                                  kinds[size_t(i) % std::size(kinds)]);
            }
            allocations += GetThreadHeapAllocationCount() - before;
        }
        state.counters["allocs_per_burst"] = double(allocations) / double(std::max<int64_t>(1, state.iterations()));
        if (!panel.pooledDigits())
            state.SkipWithError("the pool did not build its numbers");
        else if (allocations != 0)
            state.SkipWithError(idle ? "a burst re-activating pooled copies allocated"
                                     : "a burst on showing copies allocated");
    }
    Tovrin1::Sys::cLayout::Remove();
    ChaseHudTests::DropHud();
    harness.End();
}
BENCHMARK(BM_DamageBurst)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(300);

} // namespace
