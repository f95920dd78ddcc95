// One battle-demo frame of the duel against the same scene with its phase machine not stepped, in the same run.
// The scene is the duel's on the chase tests' script loop (DuelSceneFixture): three riders (rider and bike each,
// with a looping clip), the duel camera's two rigs playing a 10 s attack clip, the effect manager, the prompt
// controller with three tap prompts and the finishing effect; the player's special attack is shown by the phase
// machine (prompts, damage numbers split into five hits, the gauges' settling) and restarted whenever it ends. One
// iteration is one frame of 1/30 s (the duel runs at 30 frames a second): behaviours, legacy animations and
// coroutines, rendering off. Target: the machine's share stays under 15% of the 33.3 ms budget (5 ms). Figures in
// docs/performance.md.
#include <benchmark/benchmark.h>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationManager.h"
#include "engine/animation/AnimationState.h"
#include "engine/animation/AnimationModule.h"
#include "engine/animation/api/AnimationApi.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/player/EngineStartup.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/duel/Common.h"
#include "game/duel/cDuelPhases.h"
#include "game/duel/cSequence.h"
#include "game/duel/cQteInfomation.h"
#include "game/duel/mbDuelCamera.h"
#include "game/duel/mbDuelDemoParameter.h"
#include "game/duel/mbDuelEffectManager.h"
#include "game/duel/mbQuickTimeEvent.h"
#include "game/duel/mbTerminateEffect.h"
#include "game/gui3d/parts/cSkipIcon.h"
#include "game/model/cBattleDuelParam.h"
#include "tests/game/duel/DuelSceneFixture.h"
#include "tests/support/AnimationClipFixtures.h"

#include <vector>

namespace {

using TavroEngine::GameObject;
using namespace Tovrin1::Duel;

constexpr const char* kAttackClip = "duel_attack_KaeloL3";

class DuelHarness : public DuelSceneTest {
public:
    void TestBody() override {}
    // A legacy animation on `obj` holding `clip` under `name`, playing it.
    void Animate(const Obj<GameObject>& obj, ::AnimationClip* clip, const char* name) {
        const Obj<TavroEngine::Animation> anim = obj->AddComponent<TavroEngine::Animation>();
        auto* native = static_cast<::Animation*>(::Object::IDToPointer(anim->GetInstanceID()));
        native->AddClip(clip, name);
        anim->Play(System::String::FromUTF8(name));
    }
    ::AnimationClip* Clip(const char* name, const char* path, float seconds, bool loop) {
        ::AnimationClip* clip = animfixtures::NewClip(name);
        animfixtures::AddPositionCurve(*clip, path,
                                       animfixtures::MakeVec3Curve({{0.0f, Vector3f(0, 0, 0)},
                                                                    {seconds, Vector3f(0, 1, 4)}}));
        if (loop)
            clip->m_WrapMode = AnimationState::kLoop;
        clip->ClipWasModified(false);
        clips.push_back(clip->GetInstanceID());
        return clip;
    }
    bool Build() {
        SetUp();
        ::AnimationClip* ride = Clip("ride", "", 1.0f, true);
        ::AnimationClip* attack = Clip(kAttackClip, "", 10.0f, false);
        const Obj<GameObject> camera = GameObject::Create(System::String(u"DuelCamera"));
        for (const char16_t* rig : {u"MainCamera", u"SubCamera"}) {
            const Obj<GameObject> r = GameObject::Create(System::String(rig));
            r->transform()->SetParent(camera->transform(), false);
            r->AddComponent<TavroEngine::Camera>();
            Animate(r, attack, kAttackClip);
        }
        Common::DuelCamera = camera->AddComponent<mbDuelCamera>();
        Common::QuickTimeEvent = camera->AddComponent<mbQuickTimeEvent>();
        Common::TerminateEffect = camera->AddComponent<mbTerminateEffect>();
        Common::QuickTimeEvent->initialize();
        Common::EffectManager = GameObject::Create(System::String(u"effects"))->AddComponent<mbDuelEffectManager>();
        Common::Player = MakeRef<cBattler>();
        Common::Enemy = MakeRef<cBattler>();
        Common::Support = MakeRef<cBattler>();
        for (const auto& [battler, name] :
             {std::pair{Common::Player, u"duel_character_player"}, std::pair{Common::Enemy, u"duel_character_enemy"},
              std::pair{Common::Support, u"duel_character_support"}}) {
            const Obj<GameObject> root = GameObject::Create(System::String(name));
            for (const char16_t* part : {u"character", u"bike"}) {
                const Obj<GameObject> child = GameObject::Create(System::String(part));
                child->transform()->SetParent(root->transform(), false);
                Animate(child, ride, "ride");
            }
            battler->setGameObject(root);
        }
        Common::Player->setUnion(MakeRef<cDuelPrefabUnion>(eDuelPlayerUnion::up001001001001001001));
        Common::Enemy->setUnion(MakeRef<cDuelPrefabUnion>(eDuelEnemyUnion::ue001001002004601001));
        Common::Player->set_BattleParam(&player);
        Common::Enemy->set_BattleParam(&enemy);
        const Obj<mbDuelDemoParameter> demo = camera->AddComponent<mbDuelDemoParameter>();
        demo->QTE_LV1 = MakeRef<System::Array<Ref<cQtePlayData>>>(3);
        for (int32_t i = 0; i < 3; ++i)
            (*demo->QTE_LV1)[i] = MakeRef<cQtePlayData>(eQteType::PlayerAttack_EasyTap, 1.5f + 2.0f * float(i));
        demo->MR_LV_1 = MakeRef<System::Array<Ref<cDamageDivisionData>>>(5);
        for (int32_t i = 0; i < 5; ++i)
            (*demo->MR_LV_1)[i] = MakeRef<cDamageDivisionData>(6.0f + 0.5f * float(i), 100);
        Common::DemoParamPlayer = demo;
        mbDuelMode::SceneReservation = eDuelScene::PlayerAttack;
        Restart();
        return sequence != nullptr && sequence->getPhase() == eSequence::Battle;
    }
    // A fresh attack: the boss's HP back, the phase machine made anew (its battle demo restarts the clips).
    void Restart() {
        player.hp = player.hpMax = 1000000;
        enemy.hp = enemy.hpMax = 1000000;
        enemy.limitDamageReserve = 0;
        sequence = MakeRef<cSequence>();
        ++attacks;
    }
    void Frame(bool stepMachine) {
        Step(1.0 / 30.0);
        if (AnimationManager* animations = GetAnimationManager())
            animations->Update();
        if (!stepMachine)
            return;
        sequence->update();
        if (sequence->getPhase() == eSequence::Finalize)
            Restart();
    }
    void Finish() {
        sequence = nullptr;
        Common::QuickTimeEvent->destroy();
        Common::releaseAll();
        mbDuelMode::SceneReservation = eDuelScene::None;
        mbDuelMode::s_goChaseScene = false;
        DestroyObjectsWithHierarchies(clips.data(), int(clips.size()));
        TearDown();
    }

    Tovrin1::GM::cBattlePlayerParam player, enemy;
    Ref<cSequence> sequence;
    std::vector<int32_t> clips;
    int attacks = 0;
};

void StartModules() {
    static const bool modules = (InitializeAnimationModule(), PlayerPreInitialize(), InitializeEngineNoGraphics([] {}),
                                 RegisterPhysicsBindings(), true);
    (void)modules;
}

void Run(benchmark::State& state, bool stepMachine) {
    StartModules();
    DuelHarness duel;
    if (!duel.Build()) {
        duel.Finish();
        state.SkipWithError("the battle demo did not start");
        return;
    }
    for (auto _ : state)
        duel.Frame(stepMachine);
    state.counters["attacks"] = double(duel.attacks);
    duel.Finish();
}

void BM_DuelBattleDemoFrame(benchmark::State& state) {
    Run(state, true);
}
void BM_DuelSceneFrameMachineIdle(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_DuelBattleDemoFrame)->Unit(benchmark::kMicrosecond)->Iterations(900);
BENCHMARK(BM_DuelSceneFrameMachineIdle)->Unit(benchmark::kMicrosecond)->Iterations(900);

} // namespace
