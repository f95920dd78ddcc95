// Bosses 010 and 011 as tables: the laser checks' moments (made, taken down, never at 0), the field's bounds, and a
// laser that its attack's end or the boss's death leaves standing until its own lifetime ends it.

#include <gtest/gtest.h>

#include "engine/core/math/Rand.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/boss/types/cBoss010Behaviour.h"
#include "game/chase/bullet/cChaseBulletBoss009.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/stage/cChaseAutoKill.h"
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
        if (persistent != nullptr)
            MarkPersistent(persistent, false);
        cBoss010Behaviour::unload();
        BossTest::TearDown();
    }
    // Every game object under root becomes an asset (or a scene object again).
    static void MarkPersistent(const Obj<GameObject>& root, bool asset) {
        const auto all = root->GetComponentsInChildren<TavroEngine::Transform>(true);
        for (int32_t i = 0; i < all->Length(); ++i)
            if (auto* native =
                    dynamic_object_cast<::GameObject>(::Object::IDToPointer((*all)[i]->gameObject()->GetInstanceID())))
                native->SetIsPersistent(asset);
    }
    Obj<GameObject> persistent;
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

// A closing leaves the laser standing: near attack B's laser (made 1 s into a phase cut to 2 s) stays on the control
// object past the attack's end, and after a fatal hit; the template's lifetime then ends it with its hit volume (and
// the loop, which plays on it), so nothing of the attack is left to hurt the rider.
TEST_F(cBoss010Test, AClosingLeavesTheLaserWhichEndsByItsLifetime) {
    const Obj<cBoss010Behaviour> beh = StartRobot();
    ASSERT_NE(beh, nullptr);
    constexpr float kLife = 3.0f;
    const Obj<GameObject> tmpl = cBoss010Behaviour::m_NearLaser_Org;
    ASSERT_NE(tmpl, nullptr);
    const Obj<GameObject> shot = GameObject::Create(u"control_shot");
    shot->transform()->set_parent(tmpl->transform());
    shot->AddComponent<TavroEngine::BoxCollider>()->set_isTrigger(true);
    shot->AddComponent<cChaseCollision>();
    tmpl->AddComponent<cChaseAutoKill>()->m_KillTime = kLife;
    // A template, as the content's is: its own lifetime does not run.
    tmpl->SetActive(false);
    MarkPersistent(tmpl, true);
    tmpl->SetActive(true);
    persistent = tmpl;
    beh->ATK_NB_WAIT2 = 2.0f;
    auto& enemy = Tovrin1::GM::cBattleParam::instance()->enemy;
    enemy.hp = enemy.hpMax = 10;
    for (const bool death : {false, true}) {
        SCOPED_TRACE(death ? "the fatal hit" : "the attack's end");
        GetScriptingRand().SetSeed(7);
        beh->SetAction(A::ACTION_NEAR_ATTACK_B);
        Obj<GameObject> laser;
        for (int32_t f = 0; f < 300 && laser == nullptr; ++f) {
            SetBossDistance(10);
            Step(1.0 / 30);
            laser = beh->m_LaserGunObj;
        }
        ASSERT_NE(laser, nullptr) << "near attack B put its laser up";
        const Obj<TavroEngine::Collider> volume = laser->GetComponentInChildren<TavroEngine::Collider>();
        ASSERT_NE(volume, nullptr);
        // The laser's age in game time (the death slows the clock).
        float age = 0;
        int32_t frames = 0;
        const auto step = [&] {
            SetBossDistance(10);
            Step(1.0 / 30);
            age += TavroEngine::Time::deltaTime();
            ++frames;
        };
        if (death) {
            beh->ExecDamage(10, 1);
            step();
            step();
            EXPECT_EQ(beh->m_Action, A::ACTION_DEAD);
        }
        while (beh->m_ActionRunning && !death && frames < 300)
            step();
        ASSERT_TRUE(bool(laser)) << "the closing left the laser";
        EXPECT_EQ(laser->transform()->parent(), beh->m_ControlObject->transform()) << "still on the control object";
        EXPECT_EQ(beh->m_LaserGunObj, laser);
        while (bool(laser) && frames < 600)
            step();
        EXPECT_FALSE(bool(laser)) << "the laser ended itself";
        EXPECT_LE(age, kLife + 0.05f) << "within its lifetime";
        EXPECT_GE(age, kLife - 0.1f) << "and not before it";
        EXPECT_FALSE(bool(volume)) << "and its hit volume";
        EXPECT_EQ(beh->m_LaserGunObj, nullptr);
        if (death)
            break;
        const auto infos = beh->m_ControlObject->GetComponentsInChildren<cChaseAttackInfo>(true);
        for (int32_t i = 0; i < infos->Length(); ++i)
            EXPECT_NE((*infos)[i]->m_Kind, eStageParamKind::BOSS_ATTACK_NB) << "a laser's attack left on the body";
    }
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
