// Every boss driven off and then brought down, with the content's own animator controller on its body: the restart
// plays once and runs back to the run state (a restart parameter that is set and never cleared must neither hold the
// restart state for good nor bring it back), and hits to 0 HP give the death state, the defeat hand-over and the
// duel. The golden traces run the bosses on bare animators; this table is what ties the behaviours to the content.

#include <gtest/gtest.h>

#include "engine/animation/animator/AnimatorManager.h"
#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/core/math/Rand.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBossBehaviour.h"
#include "game/boss/mbChaseBossAI.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/stage/ChaseStageRecords.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "tests/game/boss/BossTestFixture.h"
#include "tests/game/chase/enemy/EnemyAnimators.h"

#include <string>

namespace BossTests {

using TavroEngine::GameObject;
using A = cBossBehaviour::eAction;
using K = eStageParamKind;
using Tovrin1::GM::cBattleParam;

namespace {

struct ControllerRow {
    int32_t boss;
    const char* model;
    const char* controller;
    // The body's run state, which the restart must come back to.
    const char16_t* run = u"Base Layer.Run_Normal";
    // The riders' bodies have no restart state of their own: they keep running through the restart.
    bool restartState = true;
    // Bosses 001 and 002's bodies have no hurt motion.
    bool hurtState = true;
};

void PrintTo(const ControllerRow& row, std::ostream* os) {
    *os << "Boss" << row.boss;
}

// One phase whose tables hold moves only: the boss runs and waits to be driven off and hit.
Ref<System::Array<Ref<cChaseBossEntry>>> MovesOnly() {
    auto table = MakeRef<System::Array<Ref<cChaseBossOne>>>(1);
    (*table)[0] = MakeRef<cChaseBossOne>();
    (*table)[0]->kind = K::BOSS_MOVE_A;
    (*table)[0]->rate = 100;
    auto phases = MakeRef<System::Array<Ref<cChaseBossEntry>>>(1);
    (*phases)[0] = MakeRef<cChaseBossEntry>();
    (*phases)[0]->hpRate = 0;
    (*phases)[0]->farInterval = (*phases)[0]->nearInterval = 0.5f;
    (*phases)[0]->farDuration = (*phases)[0]->nearDuration = 1000;
    (*phases)[0]->farTable = (*phases)[0]->nearTable = table;
    return phases;
}

} // namespace

class BossRestartDeathTest : public BossTest, public ::testing::WithParamInterface<ControllerRow> {};

TEST_P(BossRestartDeathTest, TheRestartRunsBackOnceAndHitsToZeroBringTheDeathAndTheDuel) {
    const ControllerRow& row = GetParam();
    bossNumber = row.boss;
    cChaseBossEntry::_data = MovesOnly();
    auto& enemy = cBattleParam::instance()->enemy;
    enemy.hp = enemy.hpMax = 30;
    if (!(row.boss <= 4 || row.boss == 19 || row.boss == 21 || row.boss == 57))
        RegisterFlyerPrefab({});
    GetScriptingRand().SetSeed(1234);
    StartBossStage(1);
    const Obj<cBossBehaviour> beh = mm->GetBossBehaviour();
    const Ref<Tovrin1::Chase::cChaseEnemy> boss = BossEntity();
    ASSERT_NE(beh, nullptr);
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(beh->m_Anim, nullptr);
    ASSERT_TRUE(ChaseStageTests::AttachContentAnimator(beh->m_Anim, row.model, row.controller));
    ASSERT_NE(mm->m_BossAI, nullptr);
    mm->m_BossAI->Setup();
    const Obj<GameObject> trueCamera = GameObject::Create(u"trueCamera");
    trueCamera->AddComponent<TavroEngine::Camera>();

    ASSERT_TRUE(ArmSword());

    const float frame = 1.0f / 30.0f;
    const auto step = [&] {
        cChaseCamera::m_TrueCamera = trueCamera;
        SetBossDistance(20.0f);
        Step(frame);
        if (AnimatorManager* animators = GetAnimatorManager(); animators != nullptr)
            animators->Update(false, frame);
    };
    const auto inState = [&](const System::String& name) {
        return beh->m_Anim->GetCurrentAnimatorStateInfo(0).IsName(name);
    };
    for (int f = 0; f < 30; ++f)
        step();

    // Driven off, as the stage asks when the player's special has ended.
    beh->SetAction(A::ACTION_RESTART);
    int32_t entries = 0;
    int32_t backAt = -1;
    bool wasIn = false;
    // The restart's own time (its half second and its wait) and well beyond, so that a state that came back would show.
    for (int f = 0; f < 12 * 30; ++f) {
        step();
        const bool in = inState(beh->TR_RESTART_ENEMY);
        entries += in && !wasIn;
        wasIn = in;
        if (backAt < 0 && entries > 0 && !in && inState(row.run))
            backAt = f;
    }
    if (row.restartState) {
        EXPECT_EQ(entries, 1) << "the restart state (named by the behaviour's TR_RESTART_ENEMY) plays once";
        EXPECT_GE(backAt, 0) << "the body runs again after its restart";
    }
    EXPECT_TRUE(inState(row.run));
    EXPECT_FALSE(inState(beh->TR_RESTART_ENEMY));
    EXPECT_NE(beh->m_Action, A::ACTION_DEAD);

    // One hit it survives: the hurt motion plays and the body runs again (the hurt parameter is set and never cleared).
    Strike();
    bool leftRun = false;
    for (int f = 0; f < 3 * 30; ++f) {
        step();
        leftRun = leftRun || !inState(row.run);
    }
    EXPECT_LT(enemy.hp, enemy.hpMax) << "the hit told";
    EXPECT_TRUE(inState(row.run)) << "the body runs again after its hurt motion";
    EXPECT_TRUE(leftRun || !row.hurtState) << "the hit shows";

    // Hits to 0 HP.
    int32_t deathFrame = -1;
    bool deathState = false;
    bool deadAction = false;
    for (int f = 0; f < 20 * 30; ++f) {
        if (enemy.hp > 0)
            Strike();
        step();
        if (enemy.hp == 0 && deathFrame < 0)
            deathFrame = f;
        deathState = deathState || inState(u"Base Layer.Death");
        if (deathFrame >= 0 && f == deathFrame + 2 * 30)
            deadAction = beh->m_Action == A::ACTION_DEAD;
        // The death sequence runs 10 s, after which the stage has changed scene.
        if (deathFrame >= 0 && f > deathFrame + 11 * 30)
            break;
    }
    ASSERT_GE(deathFrame, 0) << "the hits took the boss to 0 HP";
    EXPECT_TRUE(deadAction) << "the boss runs its death action";
    EXPECT_TRUE(deathState) << "the body plays its death";
    EXPECT_EQ(cBattleParam::instance()->defeatBossCount, 1) << "the defeat is handed over";
    int32_t duels = 0;
    for (const std::string& s : loadedScenes)
        duels += s == "Duel";
    EXPECT_EQ(duels, 1) << "the stage asks for the duel once";
}

INSTANTIATE_TEST_SUITE_P(
    Bosses, BossRestartDeathTest,
    ::testing::Values(
        ControllerRow{1, "models/bosses/Boss001Rider.gltf", "boss/animators/boss001_rider.json",
                      u"Base Layer.Run_Normal", false, false},
        ControllerRow{2, "models/bosses/Boss001Rider.gltf", "boss/animators/boss001_rider.json",
                      u"Base Layer.Run_Normal", false, false},
        ControllerRow{3, "models/bosses/Boss003Rider.gltf", "boss/animators/boss003_rider.json",
                      u"Base Layer.Run_Normal", false},
        ControllerRow{4, "models/bosses/Boss004Rider.gltf", "boss/animators/boss004_rider.json",
                      u"Base Layer.Run_Normal", false},
        ControllerRow{5, "models/bosses/Boss005Tank.gltf", "boss/animators/boss005_tank.json"},
        ControllerRow{6, "models/bosses/Boss006Tank.gltf", "boss/animators/boss006_tank.json"},
        ControllerRow{7, "models/bosses/Boss007Flyer.gltf", "boss/animators/boss007_flyer.json"},
        ControllerRow{8, "models/bosses/Boss008Flyer.gltf", "boss/animators/boss008_flyer.json"},
        ControllerRow{9, "models/bosses/Boss009Scorpion.gltf", "boss/animators/boss009_scorpion.json"},
        ControllerRow{10, "models/bosses/Boss010Robot.gltf", "boss/animators/boss010_robot.json"},
        ControllerRow{11, "models/bosses/Boss011Robot.gltf", "boss/animators/boss010_robot.json"},
        ControllerRow{12, "models/bosses/Boss012Behemoth.gltf", "boss/animators/boss012_behemoth.json",
                      u"Base Layer.Run_Natural"},
        ControllerRow{13, "models/bosses/Boss013Behemoth.gltf", "boss/animators/boss012_behemoth.json",
                      u"Base Layer.Run_Natural"},
        ControllerRow{14, "models/bosses/Boss014Runner.gltf", "boss/animators/boss014_runner.json"},
        ControllerRow{15, "models/bosses/Boss015Demon.gltf", "boss/animators/boss015_demon.json"},
        ControllerRow{17, "models/bosses/Boss017Dragon.gltf", "boss/animators/boss017_dragon.json"},
        ControllerRow{18, "models/bosses/Boss018Drone.gltf", "boss/animators/boss018_drone.json"},
        ControllerRow{19, "models/bosses/Boss019Rider.gltf", "boss/animators/boss019_rider.json"},
        ControllerRow{20, "models/bosses/Boss020Scorpion.gltf", "boss/animators/boss009_scorpion.json"},
        ControllerRow{21, "models/bosses/Boss021Rider.gltf", "boss/animators/boss021_rider.json"},
        ControllerRow{22, "models/bosses/Boss022Swordsman.gltf", "boss/animators/boss022_swordsman.json"},
        ControllerRow{23, "models/bosses/Boss023Caster.gltf", "boss/animators/boss023_caster.json"},
        ControllerRow{24, "models/bosses/Boss023Caster.gltf", "boss/animators/boss024_winged.json"},
        ControllerRow{25, "models/bosses/Boss023Caster.gltf", "boss/animators/boss025_winged.json"},
        ControllerRow{31, "models/bosses/Boss023Caster.gltf", "boss/animators/boss031_caster.json"},
        ControllerRow{32, "models/bosses/Boss032Behemoth.gltf", "boss/animators/boss032_beast.json",
                      u"Base Layer.Run_Natural"},
        ControllerRow{47, "models/bosses/Boss023Caster.gltf", "boss/animators/boss047_winged.json"},
        ControllerRow{50, "models/bosses/Boss023Caster.gltf", "boss/animators/boss047_winged.json"},
        ControllerRow{53, "models/bosses/Boss012Behemoth.gltf", "boss/animators/boss053_beast.json",
                      u"Base Layer.Run_Natural"},
        ControllerRow{54, "models/bosses/Boss012Behemoth.gltf", "boss/animators/boss053_beast.json",
                      u"Base Layer.Run_Natural"},
        ControllerRow{57, "models/bosses/Boss021Rider.gltf", "boss/animators/boss057_rider.json",
                      u"Base Layer.Run_Normal", false},
        ControllerRow{65, "models/bosses/Boss008Flyer.gltf", "boss/animators/boss065_flyer.json"},
        ControllerRow{85, "models/bosses/Boss023Caster.gltf", "boss/animators/boss085_caster.json"}),
    [](const ::testing::TestParamInfo<ControllerRow>& info) { return "Boss" + std::to_string(info.param.boss); });

} // namespace BossTests
