// The rider behaviour's collider set-up (sides, jump spin, scanner and its semi-auto twin), the switches, the
// scanner's jump shapes, the timed coroutines' give-up, the wall-attack flags and the combo's cap.

#include <gtest/gtest.h>

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Rigidbody.h"
#include "engine/script/api/Transform.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "game/model/eMissionGoal.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "tests/support/LogCapture.h"

namespace ChaseStageTests {
namespace {

using TavroEngine::BoxCollider;
using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::GM::eMissionGoal;

Obj<GameObject> Part(const Obj<GameObject>& parent, const char* name, int32_t layer, const Vector3& size) {
    const Obj<GameObject> o = GameObject::Create(name);
    o->set_layer(layer);
    o->transform()->set_parent(parent->transform());
    o->transform()->set_localPosition(Vector3(0.5f, 0.25f, 0));
    o->AddComponent<cChaseCollision>();
    const Obj<BoxCollider> box = o->AddComponent<BoxCollider>();
    box->set_size(size);
    return o;
}

class cPlayer01BehaviourTest : public ChaseStageTest {
protected:
    void SetUp() override {
        ChaseStageTest::SetUp();
        Tovrin1::GM::cBattleParam::Reset();
    }
    void TearDown() override {
        cMakeMap::m_MissionGoal = eMissionGoal::BOSS;
        ChaseStageTest::TearDown();
    }
    // A machine with both sword sides, a jump bomb, the removed "playerBomb", another weapon collider and a scanner.
    Obj<cPlayer01Behaviour> Machine() {
        const Obj<GameObject> bike = GameObject::Create("bike");
        R = Part(bike, "playerBombR", 13, Vector3(1, 1, 1));
        L = Part(bike, "playerBombL", 13, Vector3(1, 1, 1));
        jump = Part(bike, "jumpBomb", 13, Vector3(3, 2, 4));
        jump->transform()->set_localPosition(Vector3(0, 1, 2));
        bomb = Part(bike, "playerBomb", 13, Vector3(1, 1, 1));
        other = Part(bike, "swordTip", 13, Vector3(1, 1, 1));
        scan = Part(bike, "playerScan", 20, Vector3(2, 1, 6));
        scan->AddComponent<TavroEngine::Rigidbody>()->set_mass(3.0f);
        // Its Start sorts the colliders.
        const Obj<cPlayer01Behaviour> machine = bike->AddComponent<cPlayer01Behaviour>();
        Step();
        return machine;
    }
    static bool On(const Obj<GameObject>& o) { return o->GetComponent<TavroEngine::Collider>()->enabled(); }
    Obj<GameObject> R, L, jump, bomb, other, scan;
};

TEST_F(cPlayer01BehaviourTest, TheSetUpSortsTheHitCollidersAndMakesTheSemiAutoScanner) {
    for (const auto& [goal, center, size] : {std::tuple{eMissionGoal::ENEMY, Vector3(-3, 1.5f, 0), Vector3(9, 3.8f, 5)},
                                             {eMissionGoal::BOSS, Vector3(-2, 1.5f, 0), Vector3(7, 3.8f, 5)}}) {
        cMakeMap::m_MissionGoal = goal;
        const Obj<cPlayer01Behaviour> m = Machine();
        EXPECT_EQ(m->m_RightBombHit, std::vector{R});
        EXPECT_EQ(m->m_LeftBombHit, std::vector{L});
        EXPECT_EQ(m->m_JumpBombHit, std::vector{jump});
        EXPECT_EQ(m->m_ScanHit, std::vector{scan});
        EXPECT_EQ(bomb, nullptr) << "the plain bomb collider is removed";
        for (const Obj<GameObject>& o : {R, L, jump, other})
            EXPECT_FALSE(On(o)) << o->name().ToUTF8();
        // The sword sides grow by one up and by two in height and one in depth; the scanner by one across.
        EXPECT_EQ(R->GetComponent<BoxCollider>()->center(), Vector3(0, 1, 0));
        EXPECT_EQ(R->GetComponent<BoxCollider>()->size(), Vector3(1, 3, 2));
        EXPECT_EQ(scan->GetComponent<BoxCollider>()->size(), Vector3(3, 3, 6));
        ASSERT_NE(m->m_SemiObj, nullptr);
        EXPECT_EQ(m->m_SemiObj->name(), System::String(u"semiScan"));
        EXPECT_EQ(m->m_SemiObj->layer(), 26);
        EXPECT_EQ(m->m_SemiObj->transform()->parent(), scan->transform()->parent());
        EXPECT_EQ(m->m_SemiObj->transform()->localPosition(), scan->transform()->localPosition());
        EXPECT_FLOAT_EQ(m->m_SemiObj->GetComponent<TavroEngine::Rigidbody>()->mass(), 3.0f);
        EXPECT_EQ(m->m_SemiObj->GetComponent<BoxCollider>()->center(), center);
        EXPECT_EQ(m->m_SemiObj->GetComponent<BoxCollider>()->size(), size);
        m->SetSemiAutoSize(Vector3(1, 2, 3), Vector3(4, 5, 6));
        EXPECT_EQ(m->m_SemiObj->GetComponent<BoxCollider>()->size(), Vector3(4, 5, 6));
    }
}

TEST_F(cPlayer01BehaviourTest, SwitchesActOnChangeAndTheJumpBombCarriesItsAttack) {
    BuildStage(true);
    Step();
    const Obj<cPlayer01Behaviour> m = Machine();
    m->SetRightBombColliderActive(true);
    EXPECT_TRUE(On(R) && !On(L));
    m->SetLeftBombColliderActive(true);
    m->SetRightBombColliderActive(false);
    EXPECT_TRUE(!On(R) && On(L));
    // The jump bomb: an attack of the player's weapon at level 1 while it is on.
    m->SetJumpBombColliderActive(true);
    EXPECT_TRUE(On(jump));
    const Obj<cChaseAttackInfo> cai = m->GetComponent<cChaseAttackInfo>();
    ASSERT_NE(cai, nullptr);
    EXPECT_EQ(cai->m_Kind, eStageParamKind::PLAYER_WEAPON);
    EXPECT_EQ(cai->m_Level, 1);
    EXPECT_EQ(cai->m_Speed, 1);
    m->SetJumpBombColliderActive(true);
    EXPECT_EQ(m->GetComponents<cChaseAttackInfo>()->Length(), 1) << "nothing happens without a change";
    m->SetJumpBombColliderActive(false);
    Step();
    EXPECT_EQ(m->GetComponent<cChaseAttackInfo>(), nullptr);
    EXPECT_FALSE(On(jump));
}

TEST_F(cPlayer01BehaviourTest, TheScannerTakesTheJumpBombsShapeWhileJumping) {
    const Obj<cPlayer01Behaviour> m = Machine();
    const Obj<BoxCollider> box = scan->GetComponent<BoxCollider>();
    const Vector3 pos = scan->transform()->localPosition(), centre = box->center(), size = box->size();
    // Restoring before any jump saves the shapes and leaves them as they are.
    m->m_ScannerJump = true;
    m->SetScanner(false);
    EXPECT_EQ(box->size(), size);
    m->SetScanner(true);
    EXPECT_EQ(scan->transform()->localPosition(), Vector3(0, 1, 2));
    EXPECT_EQ(box->size(), Vector3(3, 2, 4));
    box->set_size(Vector3(9, 9, 9));
    m->SetScanner(true);
    EXPECT_EQ(box->size(), Vector3(9, 9, 9)) << "twice in a row changes nothing";
    m->SetScanner(false);
    EXPECT_EQ(scan->transform()->localPosition(), pos);
    EXPECT_EQ(box->center(), centre);
    EXPECT_EQ(box->size(), size);
}

TEST_F(cPlayer01BehaviourTest, TimedCollidersGiveUpWhenTheAttackStateNeverComes) {
    BuildStage(true);
    Step();
    const Obj<cPlayer01Behaviour> m = Machine();
    m->StartCoroutine(m->SetCollisionEnable(1, 0));
    // Out-of-table attacks run nothing at all.
    m->StartCoroutine(m->SetCollisionEnable(1, 4));
    m->StartCoroutine(m->SwordEffectAct(0, -1));
    for (int i = 0; i < 150; ++i) {
        Step();
        EXPECT_FALSE(On(R)) << "the animator never entered the attack";
    }
    EXPECT_EQ(m->GetComponent<cChaseAttackInfo>(), nullptr);
    EXPECT_EQ(m->m_SwordEffect[0], nullptr);
}

TEST_F(cPlayer01BehaviourTest, TheWallAttackRunsWhileHeldAndItsHitFollowsEachSwing) {
    BuildStage(true);
    Step();
    const Obj<cPlayer01Behaviour> rider = mm->get_ChasePlayer()->GetPlayerBehavior();
    ASSERT_NE(rider, nullptr);
    rider->m_WallAttack = 1.0f;
    rider->StartCoroutine(rider->WallAttackAction());
    EXPECT_TRUE(rider->m_WallAttackAction);
    rider->StartCoroutine(rider->WallAttackSub(0.1f));
    EXPECT_FALSE(rider->m_WallHit);
    for (int i = 0; i < 7; ++i)
        Step();
    EXPECT_TRUE(rider->m_WallHit) << "0.1 s after the swing";
    // Let go, with the input lock still on: the attack ends once the player may act again.
    mm->get_ChasePlayer()->NoOpWaitCount = 0.2f;
    rider->m_WallAttack = 0;
    Step();
    Step();
    EXPECT_TRUE(rider->m_WallAttackAction);
    for (int i = 0; i < 30; ++i)
        Step();
    EXPECT_FALSE(rider->m_WallAttackAction);
    // The semi-auto input ends one second after it is switched off.
    mm->set_InputSemiAuto(true);
    rider->StartCoroutine(rider->SemiAutoOff());
    EXPECT_TRUE(rider->m_SemiAutoOffAction);
    for (int i = 0; i < 55; ++i)
        Step();
    EXPECT_TRUE(mm->get_InputSemiAuto());
    for (int i = 0; i < 10; ++i)
        Step();
    EXPECT_FALSE(mm->get_InputSemiAuto());
    EXPECT_FALSE(rider->m_SemiAutoOffAction);
}

TEST_F(cPlayer01BehaviourTest, AWeaponsLongerComboIsCutToTheTimedFourWithALogLine) {
    LogCapture log;
    EXPECT_EQ(cPlayer01Behaviour::ClampAttackMax(4), 4);
    EXPECT_FALSE(log.Contains("cut to"));
    EXPECT_EQ(cPlayer01Behaviour::ClampAttackMax(7), 4);
    EXPECT_TRUE(log.Contains("weapon attack count 7 cut to 4"));
    // And so the rider's combo, from the stage's weapon.
    BuildStage(true);
    mm->m_WeaponAttackMax = 6;
    const Obj<cPlayer01Behaviour> rider = GameObject::Create("rider")->AddComponent<cPlayer01Behaviour>();
    Step();
    EXPECT_EQ(rider->m_ContinuousAttackMax, 4);
}

} // namespace
} // namespace ChaseStageTests
