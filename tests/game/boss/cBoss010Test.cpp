// Bosses 010 and 011 as tables: the laser checks' moments (made, taken down, never at 0), the field's bounds, and a
// laser that the boss's death or its attack's end leaves no longer standing.

#include <gtest/gtest.h>

#include "engine/core/math/Rand.h"
#include "engine/script/api/GameObject.h"
#include "game/boss/types/cBoss010Behaviour.h"
#include "game/chase/bullet/cChaseBulletBoss009.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "tests/game/boss/BossTestFixture.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace BossTests {

using A = cBossBehaviour::eAction;
using TavroEngine::GameObject;

namespace {

std::vector<std::string> LaserEffects() {
    const std::string path = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss005_Type001/Eff_Boss005_Type001_";
    return {path + "LaserGun_00.prefab", path + "98LaserGun_R_00.prefab", path + "98LaserGun_L_00.prefab",
            path + "NearLaser_00.prefab"};
}

} // namespace

class cBoss010Test : public BossTest {
protected:
    // The class's templates are the test's own objects: released with them.
    void TearDown() override {
        cBoss010Behaviour::unload();
        BossTest::TearDown();
    }
    Obj<cBoss010Behaviour> StartRobot() {
        bossNumber = 10;
        cBoss010Behaviour::unload();
        RegisterFlyerPrefab(LaserEffects());
        StartBossStage();
        return mm->GetBossBehaviour().As<cBoss010Behaviour>();
    }
};

// Near attack B's check at 30 frames a second: the laser comes in the frame its moment falls in, tagged with the
// attack; a removal moment later than it takes it down then, the default (the same moment) never does, and a moment
// of 0 never comes.
TEST_F(cBoss010Test, TheLaserCheckMakesAndTakesDownTheLaserByItsMoments) {
    const Obj<cBoss010Behaviour> beh = StartRobot();
    ASSERT_NE(beh, nullptr);
    struct Case {
        float efWait, efEnd;
        int32_t madeAt, goneAt; // frames; -1: never
    } cases[] = {{1.0f, 1.0f, 30, -1}, {1.0f, 1.51f, 30, 46}, {0.0f, 1.0f, -1, -1}, {0.5f, 0.2f, 15, -1}};
    for (const Case& c : cases) {
        beh->RemoveLaser();
        beh->ATK_NB_EF_WAIT = c.efWait;
        beh->ATK_NB_EF_END = c.efEnd;
        float curTime = 0;
        int32_t made = -1, gone = -1;
        for (int32_t f = 1; f <= 90; ++f) {
            const bool before = beh->m_LaserGunObj != nullptr;
            beh->CheckAtkNB(curTime, 1.0f / 30);
            const bool after = beh->m_LaserGunObj != nullptr;
            if (!before && after) {
                made = f;
                const Obj<cChaseAttackInfo> info = beh->m_LaserGunObj->GetComponent<cChaseAttackInfo>();
                ASSERT_NE(info, nullptr);
                EXPECT_EQ(info->m_Kind, eStageParamKind::BOSS_ATTACK_NB);
            }
            if (before && !after)
                gone = f;
        }
        EXPECT_EQ(made, c.madeAt) << c.efWait << " " << c.efEnd;
        EXPECT_EQ(gone, c.goneAt) << c.efWait << " " << c.efEnd;
    }
    beh->RemoveLaser();
}

// The field pulls only beyond ATK_C_FIELD_MIN of the boss (the bound itself gets no push) and shocks only strictly
// inside ATK_C_FIELD_INNER.
TEST_F(cBoss010Test, TheFieldPullsBeyondItsMinimumAndShocksStrictlyInside) {
    const Obj<cBoss010Behaviour> beh = StartRobot();
    ASSERT_NE(beh, nullptr);
    beh->m_X = 0;
    struct Case {
        float px, push;
        bool inner;
    } cases[] = {{0, 0, true},          {1.0f, 0, false},     {-1.0f, 0, false},
                 {1.01f, -0.2f, false}, {-2.0f, 0.2f, false}, {0.99f, 0, true}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(beh->FieldPush(c.px), c.push) << c.px;
        EXPECT_EQ(beh->InInnerField(c.px), c.inner) << c.px;
    }
}

// Near attack A's side laser with the default moments stays up to the attack's end; the fatal hit in the middle of
// it takes the laser down at once (it would stay on the falling body), and the death asks for the duel once.
TEST_F(cBoss010Test, TheDeathTakesDownTheLaserOfTheRunningAttack) {
    const Obj<cBoss010Behaviour> beh = StartRobot();
    ASSERT_NE(beh, nullptr);
    auto& enemy = Tovrin1::GM::cBattleParam::instance()->enemy;
    enemy.hp = enemy.hpMax = 10;
    GetScriptingRand().SetSeed(7);
    beh->SetAction(A::ACTION_NEAR_ATTACK_A);
    Obj<GameObject> laser;
    for (int32_t f = 0; f < 300 && laser == nullptr; ++f) {
        SetBossDistance(10);
        Step(1.0 / 30);
        laser = beh->m_LaserGunObj;
    }
    ASSERT_NE(laser, nullptr) << "near attack A put its laser up";
    EXPECT_EQ(beh->m_Action, A::ACTION_NEAR_ATTACK_A);
    beh->ExecDamage(10, 1);
    Step(1.0 / 30);
    EXPECT_EQ(beh->m_LaserGunObj, nullptr);
    EXPECT_FALSE(bool(laser)) << "the laser object is gone";
    EXPECT_EQ(beh->m_Action, A::ACTION_DEAD);
}

// Its machine gun and thunder rings are boss 009's classes: under boss 010 they link to it, so its attacks count
// their shots on it and log no failed link.
TEST_F(cBoss010Test, ItsScorpionShotsLinkToIt) {
    bossNumber = 10;
    cBoss010Behaviour::unload();
    const std::string path = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss005_Type001/Eff_Boss005_Type001_";
    std::vector<std::string> effects = LaserEffects();
    effects.push_back(path + "MachineGun_00.prefab");
    effects.push_back(path + "ThunderRing_00.prefab");
    RegisterFlyerPrefab(effects);
    StartBossStage();
    const Obj<cBoss010Behaviour> beh = mm->GetBossBehaviour().As<cBoss010Behaviour>();
    ASSERT_NE(beh, nullptr);
    LogCapture log;
    for (const A attack : {A::ACTION_ATTACK_A, A::ACTION_ATTACK_B}) {
        beh->SetAction(attack);
        for (int32_t f = 0; f < 900 && (f < 5 || beh->m_ActionRunning); ++f) {
            SetBossDistance(40);
            Step(1.0 / 30);
        }
    }
    EXPECT_GT(beh->m_Shots, 0);
    EXPECT_EQ(log.Text().find("no link"), std::string::npos) << log.Text().substr(0, 300);
    // An impact counts itself on the boss that fired it.
    const int32_t before = beh->m_BulletNum;
    const Ref<Tovrin1::Chase::cChaseBullet0091> impact = MakeRef<Tovrin1::Chase::cChaseBullet0091>(mm->gameObject());
    ASSERT_NE(impact->EntryDirect(mm->transform(), 0, 0, 40), nullptr);
    EXPECT_EQ(beh->m_BulletNum, before + 1);
}

} // namespace BossTests
