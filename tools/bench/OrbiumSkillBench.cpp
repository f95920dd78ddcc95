// The cost of the heavier orbium skills in a chase stage frame: the stage manager on the chase tests' script loop over
// the content's course (map001's ten road parts as the world imports them), its player, and 30 chase objects in the
// stage's enemy list (each an object with a box collider, a mesh renderer and an enemy-layer hit node, placed on the
// course by the frame); with the skills, three TRIPLE thunder beams, a blizzard ring of four crystals and a bio hit's
// five smokes under their damage box ride and act among them (every template a collider and a renderer, as the
// content's are; their lives held long so the whole run sees them). One iteration is one frame of 1/30 s.
// BM_OrbiumSkillFrame/0 is the frame without the skills, /1 with them; BM_OrbiumSkillRatio times 300 frames without
// and then 300 with the skills in the same run (thread CPU time) and reports their ratio. Target: the frame with the
// skills costs at most 1.5 times the frame without. Drawing is not included. Figures in docs/performance.md.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/animation/AnimationManager.h"
#include "engine/animation/AnimationModule.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/physics/2d/Physics2DSettings.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/player/EngineStartup.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/skills/cChaseOrbium0004.h"
#include "game/chase/skills/cChaseOrbium0006.h"
#include "game/chase/skills/cChaseOrbium0011.h"
#include "game/chase/skills/cChaseOrbiumMisc.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cResources.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "tools/bench/BenchClock.h"
#include "tools/contentbuilder/ModelImport.h"

namespace {

using namespace Tovrin1::Chase;
using Tovrin1::GM::eOrbiumAction;

constexpr int kObjects = 30;
constexpr float kForever = 1.0e6f;

std::shared_ptr<Tovrin1::GM::cOrbiumAction> Action(eOrbiumAction a1, int32_t id, eOrbiumAction a2) {
    auto ma = std::make_shared<Tovrin1::GM::cOrbiumAction>(nullptr, nullptr, 1.0f, 1.0f, 0);
    ma->action1 = a1;
    ma->action2 = a2;
    ma->action1ID = id;
    ma->attack = 1;
    ma->element = 1;
    return ma;
}

class SkillHarness : public ChaseStageTests::ChaseStageTest {
public:
    void TestBody() override {}

    // A template with a hurting part (a trigger box with the chase collision on the player-bomb layer) and a
    // renderer, as the content's skill prefabs are.
    Obj<TavroEngine::GameObject> Template(const char* path,
                                          std::vector<std::pair<std::string, Obj<TavroEngine::Object>>>& loaded) {
        const Obj<TavroEngine::GameObject> root = TavroEngine::GameObject::Create("template");
        const Obj<TavroEngine::GameObject> look = TavroEngine::GameObject::Create("control");
        look->AddComponent<TavroEngine::MeshFilter>();
        look->AddComponent<TavroEngine::MeshRenderer>();
        look->transform()->set_parent(root->transform());
        const Obj<TavroEngine::GameObject> bomb = TavroEngine::GameObject::Create("playerBomb");
        bomb->set_layer(13);
        bomb->AddComponent<TavroEngine::BoxCollider>()->set_isTrigger(true);
        bomb->AddComponent<cChaseCollision>();
        bomb->transform()->set_parent(root->transform());
        root->transform()->set_position(TavroEngine::Vector3(0, -100, 0));
        loaded.emplace_back(path, root);
        return root;
    }

    bool Build() {
        SetUp();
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
        std::vector<std::pair<std::string, Obj<TavroEngine::Object>>> skills;
        for (const char* path : cChaseOrbium0004010::PATHS)
            Template(path, skills);
        Template(cChaseOrbium0004011::PATH, skills);
        for (const char* path : cChaseOrbium0006010::PATHS)
            Template(path, skills);
        Template(cChaseOrbium0011012::PATH, skills);
        for (const char* path : cChaseOrbium0011013::PATHS)
            Template(path, skills);
        Tovrin1::Sys::cResources::RegistLoadedAssets("Chase_m001", loaded);
        Tovrin1::Sys::cResources::RegistLoadedAssets("bench_skills", skills);
        BuildContentStage(course);
        for (int i = 0; i < 60 && mm->GetMaps().size() != course.size(); ++i)
            Frame30();
        if (mm->GetMaps().size() != course.size() || mm->get_ChasePlayer() == nullptr)
            return false;
        auto& battle = *Tovrin1::GM::cBattleParam::instance();
        battle.player.hp = battle.player.hpMax = 1000000;
        battle.enemy.hp = 1000000;
        // 30 chase objects over the five lanes ahead, with more hit points than the run can take.
        for (int i = 0; i < kObjects; ++i) {
            const Ref<cChaseEnemy> e = MakeRef<cChaseEnemy>(mm->gameObject());
            e->m_Object = TavroEngine::GameObject::Create("object");
            e->m_Object->AddComponent<TavroEngine::MeshFilter>();
            e->m_Object->AddComponent<TavroEngine::MeshRenderer>();
            e->m_Object->AddComponent<cChaseHP>();
            const Obj<TavroEngine::GameObject> hit = TavroEngine::GameObject::Create("hit");
            hit->set_layer(cMakeMap::LAYER_HIT_ENEMY);
            hit->AddComponent<TavroEngine::BoxCollider>()->set_isTrigger(true);
            hit->AddComponent<cChaseCollision>();
            hit->transform()->set_parent(e->m_Object->transform());
            e->m_HP = e->m_MaxHP = 1000000000;
            e->m_EnemyId = 1;
            e->m_X = float(i % 5 - 2);
            e->m_Z = mm->GetPlayerZ() + 2.0f + 1.5f * float(i);
            mm->m_ChaseEnemies.push_back(e);
        }
        return true;
    }

    // Three TRIPLE beams up at once, a blizzard ring and a bio hit's smokes, all held up for the run.
    bool AddSkills() {
        const auto thunder = Action(eOrbiumAction::THUNDER, 55, eOrbiumAction::TRIPLE);
        for (int i = 0; i < 3; ++i) {
            const Ref<cChaseOrbium0004010> beam = MakeRef<cChaseOrbium0004010>(mm->gameObject(), 55, nullptr);
            beam->m_LifeTime = kForever;
            const Obj<TavroEngine::GameObject> obj =
                beam->EntryDirect(mm->transform(), mm->GetPlayerX(), 1.0f, mm->GetPlayerZ());
            if (obj == nullptr)
                return false;
            AddSkillAttackRecord(obj, thunder, true, true);
            mm->AddBullets(beam);
            held.push_back(beam);
        }
        const auto blizzard = Action(eOrbiumAction::BLIZZARD, 51, eOrbiumAction::NONE);
        const Ref<cChaseOrbium0006010> ring = MakeRef<cChaseOrbium0006010>(mm->gameObject(), 51, nullptr);
        ring->m_LifeTime = kForever;
        const Obj<TavroEngine::GameObject> ringObj =
            ring->EntryDirect(mm->transform(), mm->GetPlayerX(), 0, mm->GetPlayerZ());
        if (ringObj == nullptr)
            return false;
        AddSkillAttackRecord(ringObj, blizzard, true, true);
        mm->AddBullets(ring);
        held.push_back(ring);
        const Obj<cChaseAttackInfo> landed =
            TavroEngine::GameObject::Create("landed")->AddComponent<cChaseAttackInfo>();
        landed->set_orbiumAct(Action(eOrbiumAction::BIO, 112, eOrbiumAction::NONE));
        bio = MakeRef<cChaseOrbium0011012>(mm->gameObject(), 112, 1.0f, landed);
        if (bio->EntryDirect(mm->transform(), 0.5f, 1.0f, mm->GetPlayerZ() + 15.0f) == nullptr)
            return false;
        mm->AddBullets(bio);
        Frame30();
        Frame30();
        // Held past their own timers: the hit and its smokes, once they run.
        bio->m_WaitCount = kForever;
        for (const Ref<cChaseOrbium0011013>& smoke : bio->m_Smokes)
            if (smoke != nullptr)
                smoke->m_WaitCount = kForever;
        return bio->m_Smokes.size() == 5 && bio->m_BoxCol != nullptr;
    }
    int LiveSkills() const {
        int n = 0;
        for (const Ref<cChaseEnemy>& b : mm->GetBullets())
            n += b != nullptr && b->GetObject() != nullptr;
        return n;
    }

    void Frame30() {
        Step(1.0 / 30.0);
        if (AnimationManager* animations = GetAnimationManager())
            animations->Update();
    }
    void Finish() {
        held.clear();
        bio = nullptr;
        mm->m_ChaseEnemies.clear();
        cChaseEnemy::unloadAll();
        cMakeMap::DestroyAll();
        std::vector<int32_t> ids;
        for (const ImportedModel& m : imported) {
            ids.push_back(m.root->GetInstanceID());
            for (::Object* o : m.objects)
                ids.push_back(o->GetInstanceID());
        }
        DestroyObjectsWithHierarchies(ids.data(), int(ids.size()));
        TearDown();
    }
    std::vector<Ref<cChaseEnemy>> held;
    Ref<cChaseOrbium0011012> bio;
    std::vector<ImportedModel> imported;
};

void StartModules() {
    static const bool modules =
        (InitializeAnimationModule(), PlayerPreInitialize(), InitializeEngineNoGraphics([] {}),
         EnsurePhysics2DModuleStarted(), InitializeEngineGraphics(), RegisterPhysicsBindings(), true);
    (void)modules;
}

void BM_OrbiumSkillFrame(benchmark::State& state) {
    StartModules();
    SkillHarness stage;
    if (!stage.Build() || (state.range(0) != 0 && !stage.AddSkills())) {
        stage.Finish();
        state.SkipWithError("the stage did not start with its objects (and skills) on the content's course");
        return;
    }
    for (auto _ : state)
        stage.Frame30();
    state.counters["skill_objects"] = stage.LiveSkills();
    stage.Finish();
}
BENCHMARK(BM_OrbiumSkillFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_OrbiumSkillRatio(benchmark::State& state) {
    StartModules();
    constexpr int kFrames = 300;
    for (auto _ : state) {
        SkillHarness stage;
        if (!stage.Build()) {
            stage.Finish();
            state.SkipWithError("the stage did not start with its objects on the content's course");
            return;
        }
        for (int i = 0; i < 30; ++i)
            stage.Frame30();
        const double t0 = ThreadSeconds();
        for (int i = 0; i < kFrames; ++i)
            stage.Frame30();
        const double plain = ThreadSeconds() - t0;
        if (!stage.AddSkills()) {
            stage.Finish();
            state.SkipWithError("the skills did not enter");
            return;
        }
        for (int i = 0; i < 30; ++i)
            stage.Frame30();
        const double t1 = ThreadSeconds();
        for (int i = 0; i < kFrames; ++i)
            stage.Frame30();
        const double skilled = ThreadSeconds() - t1;
        state.counters["plain_us"] = plain / kFrames * 1e6;
        state.counters["skills_us"] = skilled / kFrames * 1e6;
        state.counters["ratio"] = skilled / plain;
        state.counters["skill_objects"] = stage.LiveSkills();
        stage.Finish();
        if (skilled > 1.5 * plain)
            state.SkipWithError("the frame with the skills costs more than 1.5 times the frame without");
    }
}
BENCHMARK(BM_OrbiumSkillRatio)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
