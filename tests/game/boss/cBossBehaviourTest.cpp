// The boss behaviour base on boss 001's stage: stage parameters and tiers at start, the speed history, requests by
// distance, the z homing step and the eased moves, damage, heal and absorb values, the entity's tyre spin, the
// counted-projectile share, and where the return from the boss's special puts boss 001.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "game/boss/cBoss001Behaviour.h"
#include "game/boss/cBossBulletCount.h"
#include "game/boss/cBossSettings.h"
#include "game/boss/cChaseBoss001.h"
#include "game/boss/types/cBoss002Behaviour.h"
#include "game/boss/types/cBoss003Behaviour.h"
#include "game/boss/types/cBoss004Behaviour.h"
#include "game/boss/types/cBoss005Behaviour.h"
#include "game/boss/types/cBoss006Behaviour.h"
#include "game/boss/types/cBoss009Behaviour.h"
#include "game/boss/types/cBoss014Behaviour.h"
#include "game/boss/types/cBoss085Behaviour.h"
#include "game/chase/enemy/types/cChaseEnemy024.h"
#include "game/chase/hud/mbActionPanel.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/skills/cChaseOrbium00081Beh.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cChaseStageParams.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/model/ReplyValue.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/model/cBattleParam.h"
#include "game/network/MissionResponses.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/boss/BossTestFixture.h"
#include "tests/game/mission/RaidTestSupport.h"
#include "tests/game/network/RareDropRows.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

// The lock-on mark's damage messages, as text ("SetDamageAB 250").
class mbBossMarkProbe : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbBossMarkProbe, TavroEngine::ScriptBehaviour)
public:
    std::vector<std::string> got;
    void SetDamage(int32_t v) { got.push_back("SetDamage " + std::to_string(v)); }
    void SetDamageAB(int32_t v) { got.push_back("SetDamageAB " + std::to_string(v)); }
    void SetDamageW1(int32_t v) { got.push_back("SetDamageW1 " + std::to_string(v)); }
};
TAVRO_REGISTER_SCRIPT_CLASS(mbBossMarkProbe, "", "Tovrin1.dll") {
    klass.Method<&mbBossMarkProbe::SetDamage>();
    klass.Method<&mbBossMarkProbe::SetDamageAB>();
    klass.Method<&mbBossMarkProbe::SetDamageW1>();
}

namespace BossTests {

using A = cBossBehaviour::eAction;
using TavroEngine::GameObject;
using Tovrin1::GM::cBattleParam;

namespace {

void SetParams(std::initializer_list<std::pair<eStageParamKind, float>> values) {
    const Obj<GameObject> holder = GameObject::Create(u"params");
    cMakeMap::m_StageParam = holder->AddComponent<cChaseStageParams>();
    cMakeMap::m_StageParam->m_Data = MakeRef<System::Array<Ref<cChaseStageParam>>>(int32_t(values.size()));
    int32_t i = 0;
    for (const auto& [kind, value] : values) {
        auto record = MakeRef<cChaseStageParam>();
        record->m_Kind = kind;
        record->m_Value = value;
        (*cMakeMap::m_StageParam->m_Data)[i++] = record;
    }
    cMakeMap::m_StageParam->m_Size = i;
}

} // namespace

class cBossBehaviourTest : public BossTest {
protected:
    // A fresh base behaviour started on the running stage (as the main boss's).
    Obj<cBossBehaviour> Started() {
        const Obj<cBossBehaviour> beh = GameObject::Create(u"beh")->AddComponent<cBossBehaviour>();
        beh->SetMakeMap(mm);
        beh->Start();
        return beh;
    }
};

TEST_F(cBossBehaviourTest, StageParametersAreTakenWhenPositiveAndTheShieldRisesAtItsRate) {
    StartBossStage();
    struct Row {
        float speed;
        float expectSpeed;
    };
    for (const Row& row : {Row{150.7f, 150.0f}, Row{0.0f, 100.0f}, Row{-3.0f, 100.0f}}) {
        SetParams({{eStageParamKind::BOSS_SPEED, row.speed}, {eStageParamKind::BOSS_BORDER_LINE, 35.0f}});
        const Obj<cBossBehaviour> beh = Started();
        EXPECT_EQ(beh->BOSS_SPEED, row.expectSpeed) << row.speed;
        EXPECT_EQ(beh->get_CurrentSpeed(), row.expectSpeed);
        EXPECT_EQ(beh->BOSS_BORDER_LINE, 35.0f);
    }
    // The far distance goes to the chase camera; a value not above 0 leaves the camera's.
    ASSERT_NE(mm->get_ChaseCamera(), nullptr);
    for (const auto& [far, expect] : {std::pair{55.5f, 55.5f}, std::pair{0.0f, 55.5f}, std::pair{-1.0f, 55.5f}}) {
        SetParams({{eStageParamKind::BOSS_MAX_DISTANCE, far}});
        Started();
        EXPECT_EQ(mm->get_ChaseCamera()->BOSS_IS_FAR, expect) << far;
    }
    auto& enemy = cBattleParam::instance()->enemy;
    enemy.hpMax = 100;
    for (const auto& [hp, shield] : {std::pair{30, true}, std::pair{31, false}}) {
        mm->set_BossShield(false);
        enemy.hp = hp;
        SetParams({{eStageParamKind::BOSS_SHIELD_RATE, 30.0f}});
        Started();
        EXPECT_EQ(mm->get_BossShield(), shield) << hp;
    }
}

TEST_F(cBossBehaviourTest, GaugeTiersAndTheLateralSpeedOverFourFrames) {
    struct Tier {
        float value;
        int32_t tier;
    };
    for (const Tier& t : {Tier{0.59f, 0}, Tier{0.6f, 1}, Tier{0.8f, 2}, Tier{0.9f, 3}, Tier{1.0f, 3}})
        EXPECT_EQ(cBossBehaviour::GetPeakburstLevel(t.value), t.tier) << t.value;

    StartBossStage();
    const Obj<cBossBehaviour> beh = Behaviour();
    beh->m_NotCollision2D = true; // the 2D body does not write m_X back
    beh->m_X = 0;
    beh->Start2();
    for (int i = 0; i < 5; ++i) {
        beh->m_X = 0.1f * float(i);
        const float before = beh->m_aveX;
        Step(1.0 / 60.0);
        beh->m_X = 0.1f * float(i); // the action of the frame may have moved it
        if (i == 4) {
            EXPECT_NEAR(beh->m_aveXt, 6.0f, 0.05f);
            EXPECT_NEAR(beh->m_aveX, before + (beh->m_aveXt - before) * 0.1f, 1e-4f);
        }
    }
}

TEST_F(cBossBehaviourTest, RequestsAreTakenByDistance) {
    StartBossStage();
    const Obj<cBossBehaviour> beh = Behaviour();
    struct Row {
        float distance;
        A request;
        bool accepted;
    };
    const Row rows[] = {
        {150, A::ACTION_ATTACK_A, false}, {150, A::ACTION_MOVE_C, true},   {150, A::ACTION_RESTART2, true},
        {250, A::ACTION_MOVE_C, false},   {250, A::ACTION_RESTART, false}, {50, A::ACTION_ATTACK_A, true},
    };
    for (const Row& row : rows) {
        SetBossDistance(row.distance);
        ASSERT_NEAR(mm->get_DistanceToBoss(), row.distance, 0.01f);
        beh->m_NextAction = A::ACTION_SLEEP;
        beh->SetAction(row.request);
        EXPECT_EQ(beh->m_NextAction == row.request, row.accepted) << row.distance << " " << int(row.request);
    }
    SetBossDistance(250);
    beh->SetAction(A::ACTION_COURSE_A);
    EXPECT_FALSE(beh->m_CourseRunning) << "a course change is ignored out of range too";
    SetBossDistance(150);
    beh->SetAction(A::ACTION_COURSE_B);
    EXPECT_TRUE(beh->m_CourseRunning);

    EXPECT_EQ(cBossBehaviour::GetAction(eStageParamKind::BOSS_DECELERATION_C), A::ACTION_RANDOM);
    EXPECT_EQ(cBossBehaviour::GetAction(eStageParamKind::BOSS_ATTACK_NB), A::ACTION_NEAR_ATTACK_B);
    EXPECT_EQ(cBossBehaviour::GetAction(eStageParamKind::BOSS_MOVE_E), A::ACTION_MOVE_E);
    EXPECT_EQ(cBossBehaviour::GetAttackKind(A::ACTION_JUMP), eStageParamKind::NONE);
    EXPECT_EQ(cBossBehaviour::GetAttackKind(A::ACTION_ATTACK_G), eStageParamKind::BOSS_ATTACK_G);
}

TEST_F(cBossBehaviourTest, MoveZSnapsClosesOrSteersTheMover) {
    StartBossStage();
    const Obj<cBossBehaviour> beh = Behaviour();
    const Obj<cChaseMove2D> mover = Boss()->get_Move2D();
    ASSERT_NE(mover, nullptr);
    struct Row {
        float z;
        float expectZ;
        float dirY; // the mover's direction afterwards, 0 when untouched
    };
    for (const Row& row : {Row{0.04f, 0.0f, 0}, Row{0.8f, 0.72f, 0}, Row{1.2f, 1.2f, -1}, Row{-1.2f, -1.2f, 1}}) {
        mover->SetDirection(0, 0);
        beh->m_Z = row.z;
        beh->MoveZ(0, 0.5f);
        EXPECT_NEAR(beh->m_Z, row.expectZ, 1e-5f) << row.z;
        EXPECT_EQ(mover->GetDirectionY() > 0, row.dirY > 0) << row.z;
        EXPECT_EQ(mover->GetDirectionY() < 0, row.dirY < 0) << row.z;
    }
}

TEST_F(cBossBehaviourTest, EasedMovesTakeTheirDurationAndASpeedOfZeroTakesTheFloor) {
    StartBossStage();
    const Obj<cBossBehaviour> beh = Behaviour();
    const float frame = 1.0f / 30.0f;
    const auto fresh = [&] {
        beh->StopAllCoroutines();
        beh->m_ActionRunning = true; // Update starts no action of its own meanwhile
        beh->m_NotCollision2D = true;
        beh->m_X = 1.0f;
        beh->m_Z = 0;
    };
    const auto steps = [&](int n) {
        for (int i = 0; i < n; ++i)
            Step(frame);
    };
    // From a boss already at the target the move lasts its 0.5 s floor and leaves m_Z where it was.
    fresh();
    beh->StartCoroutine(beh->ActionMoveZ(mm->GetBossZ() - cMakeMap::GetPlayerOffset(), 1.0f));
    steps(20);
    EXPECT_NEAR(beh->m_Z, 0.0f, 1e-4f);
    EXPECT_EQ(beh->m_X, 1.0f) << "x is held";

    // Speed 0 is taken as 0.01: a 10-unit move lasts 20 s.
    fresh();
    const float zval = mm->GetBossZ() - cMakeMap::GetPlayerOffset() + 10.0f;
    beh->StartCoroutine(beh->ActionMoveZ(zval, 0));
    steps(int(19.5f / frame));
    EXPECT_LT(beh->m_Z, 9.99f) << "not there after 19.5 s";
    EXPECT_GT(beh->m_Z, 9.0f);
    steps(int(1.0f / frame));
    EXPECT_NEAR(beh->m_Z, 10.0f, 1e-3f);

    // The lateral move on the player with speed 0 eases over the same floor instead of dividing by zero:
    // T = max(1 unit * 0.3 * 0.0666667 / 0.01, 1) = 2 s.
    fresh();
    beh->m_X = 0;
    const float ahead = mm->GetBossZ() - mm->GetPlayerZ() + 1.0f;
    beh->StartCoroutine(beh->ActionMovePX(0, ahead, 0));
    steps(30);
    EXPECT_TRUE(std::isfinite(beh->m_Z) && std::isfinite(beh->m_X));
    EXPECT_GT(beh->m_Z, 0.05f);
    EXPECT_LT(beh->m_Z, 0.95f);
    steps(40);
    EXPECT_NEAR(beh->m_Z, 1.0f, 1e-3f);
}

TEST_F(cBossBehaviourTest, DamageHealAndAbsorbValues) {
    StartBossStage();
    const Obj<cBossBehaviour> beh = Behaviour();
    const auto& battle = cBattleParam::instance();
    auto& enemy = battle->enemy;

    enemy.hp = 200;
    enemy.hpMax = 1000;
    battle->totalDamageCount = 0;
    battle->maxDamage = 100;
    int64_t diff = 0;
    EXPECT_EQ(beh->ExecDamage1st(300, diff), 0);
    EXPECT_EQ(diff, 300);
    EXPECT_EQ(battle->totalDamageCount, 300);
    EXPECT_EQ(battle->maxDamage, 300);

    struct Heal {
        int64_t hp, heal, expectHp, expectSum;
    };
    for (const Heal& h : {Heal{900, 500, 1000, 100}, Heal{0, 100, 0, 0}, Heal{100, 50, 150, 50}}) {
        enemy.hp = h.hp;
        beh->m_HealSum = 0;
        beh->HealHP(h.heal);
        EXPECT_EQ(enemy.hp, h.expectHp) << h.hp;
        EXPECT_EQ(beh->get_HealSum(), h.expectSum) << h.hp;
    }

    const Obj<mbBossMarkProbe> probe = GameObject::Create(u"mark")->AddComponent<mbBossMarkProbe>();
    Boss()->m_LockOnObj = probe->gameObject();
    Boss()->set_DamageType(Tovrin1::GM::eEffectType::ABSORB);
    beh->cBossBehaviour::ExecDamage(-250, 0);
    Boss()->set_DamageType(Tovrin1::GM::eEffectType::WEAK);
    beh->cBossBehaviour::ExecDamage(40, 0);
    EXPECT_EQ(probe->got, (std::vector<std::string>{"SetDamageAB 250", "SetDamageW1 40"}));
    EXPECT_EQ(Boss()->get_LastDamageValue(), 40);
    Boss()->set_DamageType(Tovrin1::GM::eEffectType::NORMAL);

    // A limit burst that finishes the boss is counted; one point short is not. A hit marked m_NoHit deals nothing.
    const Obj<cChaseAttackInfo> cai = GameObject::Create(u"burst")->AddComponent<cChaseAttackInfo>();
    cai->m_Kind = eStageParamKind::LIMIT_BURST;
    Boss()->m_DefenceParam = nullptr; // 1 damage without a defence record
    struct Burst {
        int64_t hp;
        int32_t counted;
    };
    for (const Burst& b : {Burst{1, 1}, Burst{2, 0}}) {
        enemy.hp = b.hp;
        enemy.hpMax = 1000;
        const int32_t before = mm->m_LimitBurstDefeatCount;
        beh->ExecuteDamage(cai, false, 1);
        EXPECT_EQ(mm->m_LimitBurstDefeatCount - before, b.counted) << b.hp;
    }
    enemy.hp = 500;
    cai->m_NoHit = true;
    cai->set_isCalcDamage(true);
    beh->ExecuteDamage(cai, false, 1);
    EXPECT_EQ(enemy.hp, 500);
    EXPECT_FALSE(cai->get_isCalcDamage());
}

// A poisoned boss keeps its copy of the mist's record only while the poison runs: each poisoning used to leave one
// more attack record on the boss for the rest of the stage.
TEST_F(cBossBehaviourTest, APoisonedBossKeepsNoAttackRecordOnceThePoisonEnds) {
    StartBossStage();
    const Obj<cBossBehaviour> beh = Behaviour();
    auto& enemy = cBattleParam::instance()->enemy;
    enemy.hp = enemy.hpMax = 100000;
    Boss()->m_DefenceParam = nullptr;
    const Obj<cChaseAttackInfo> cai = GameObject::Create(u"mist")->AddComponent<cChaseAttackInfo>();
    cai->m_Kind = eStageParamKind::ORBIUM_ATTACK;
    cai->m_OrbiumAction = Tovrin1::GM::eOrbiumAction::POISON;
    const Obj<GameObject> body = Boss()->GetObject();
    const int32_t records = body->GetComponents<cChaseAttackInfo>()->Length();
    beh->ExecuteDamage(cai, false, 1);
    ASSERT_NE(body->GetComponent<cChaseOrbium00081Beh>(), nullptr);
    EXPECT_EQ(body->GetComponents<cChaseAttackInfo>()->Length(), records + 1) << "the poison's copy";
    for (int f = 0; f < 60 * 12; ++f)
        Step();
    EXPECT_EQ(body->GetComponent<cChaseOrbium00081Beh>(), nullptr) << "the poison ended";
    EXPECT_EQ(body->GetComponents<cChaseAttackInfo>()->Length(), records) << "and took its record with it";
    EXPECT_LT(enemy.hp, 100000);
}

TEST_F(cBossBehaviourTest, ExecDeadBooksTheDefeatAndStartsDeathOnlyWhenRequested) {
    StartBossStage();
    const Obj<cBossBehaviour> beh = Behaviour();
    const int32_t before = cBattleParam::instance()->defeatBossCount;
    beh->m_NextAction = A::ACTION_RANDOM;
    beh->ExecDead();
    EXPECT_EQ(cBattleParam::instance()->defeatBossCount, before + 1);
    EXPECT_NE(beh->m_Action, A::ACTION_DEAD);
    beh->m_NextAction = A::ACTION_DEAD;
    beh->ExecDead();
    EXPECT_EQ(beh->m_Action, A::ACTION_DEAD) << "boss 001's death started";
    EXPECT_TRUE(beh->m_ActionRunning);
}

TEST_F(cBossBehaviourTest, TyresTurnOnceAnUpdateAndWrapAt360) {
    Tovrin1::Chase::cChaseBoss001 boss;
    for (int i = 0; i < 18; ++i)
        boss.SpinTires();
    EXPECT_NEAR(boss.m_TireAngle, 343.77454f, 1e-3f);
    boss.SpinTires();
    EXPECT_NEAR(boss.m_TireAngle, 2.8731079f, 1e-3f);
}

TEST_F(cBossBehaviourTest, ACountedProjectileGivesItsPlaceBackOnceHoweverItEnds) {
    const Obj<cBossBehaviour> beh = GameObject::Create(u"beh")->AddComponent<cBossBehaviour>();
    {
        cBossBulletCount dropped; // the stage drops it from outside: only its destruction releases it
        dropped.Take(beh);
        cBossBulletCount ended;
        ended.Take(beh);
        ended.Take(beh);
        EXPECT_EQ(beh->m_BulletNum, 2);
        ended.Release();
        ended.Release();
        EXPECT_EQ(beh->m_BulletNum, 1);
    }
    EXPECT_EQ(beh->m_BulletNum, 0);
}

} // namespace BossTests

namespace BossTests {

// The bike boss's walk over the stage's boss contacts of a frame (the SlideWall form): each row is the contacts of
// one frame, given as (collision part, course object), on a boss that starts on the road.
TEST_F(cBossBehaviourTest, FenceContactsSlideJumpAndBigJumpByPartAndWall) {
    StartBossStage();
    const Ref<Tovrin1::Chase::cChaseBoss001> boss = Boss();
    const auto contact = [](const char16_t* part, const char16_t* wall) {
        const Obj<GameObject> p = GameObject::Create(part);
        p->AddComponent<cChaseCollision>()->m_OtherObject = GameObject::Create(wall);
        return p;
    };
    struct Row {
        const char* what;
        std::vector<std::pair<const char16_t*, const char16_t*>> contacts;
        float slide, jump;
        bool bigJump;
    };
    const Row rows[] = {
        {"nothing", {}, 0, 0, false},
        {"tunnel walls are ignored", {{u"bikecollisionU", u"TunnelWall"}}, 0, 0, false},
        {"the upper part on a slide wall slides", {{u"bikecollisionU", u"SlideWall"}}, 1.1f, 0, false},
        {"the lower part on a slide wall does nothing", {{u"bikecollisionD", u"SlideWall"}}, 0, 0, false},
        {"a good wall is no slide wall here: it jumps", {{u"bikecollisionU", u"GoodWall"}}, 0, 0.5f, false},
        {"the upper part on a jump start jumps normally", {{u"bikecollisionU", u"JumpStart"}}, 0, 0.5f, false},
        {"the lower part on a jump start jumps big", {{u"bikecollisionD", u"JumpStart"}}, 0, 0.5f, true},
        {"a jump end with no jump does nothing", {{u"bikecollisionU", u"JumpEnd"}}, 0, 0, false},
        {"the later start wins", {{u"bikecollisionU", u"Rock"}, {u"bikecollisionU", u"SlideWall"}}, 1.1f, 0, false},
    };
    for (const Row& row : rows) {
        boss->m_SlideCountWait1 = boss->m_JumpCountWait1 = 0;
        boss->m_BigJump = false;
        mm->ClearBossFenceHit();
        for (const auto& [part, wall] : row.contacts)
            mm->AddBossFenceHit(contact(part, wall));
        boss->FenceContacts();
        EXPECT_FLOAT_EQ(boss->m_SlideCountWait1, row.slide) << row.what;
        EXPECT_FLOAT_EQ(boss->m_JumpCountWait1, row.jump) << row.what;
        EXPECT_EQ(boss->m_BigJump, row.bigJump) << row.what;
        EXPECT_FALSE(boss->IsSliding() && boss->IsJumping()) << row.what;
    }
    // A jump end stops the walk: the contact after it has no effect, and the timer left (0.01) runs out at once.
    boss->m_JumpCountWait1 = 0.3f;
    boss->m_SlideCountWait1 = 0;
    boss->m_BigJump = true;
    mm->ClearBossFenceHit();
    mm->AddBossFenceHit(contact(u"bikecollisionU", u"JumpEnd"));
    mm->AddBossFenceHit(contact(u"bikecollisionU", u"SlideWall"));
    boss->FenceContacts();
    EXPECT_FLOAT_EQ(boss->m_JumpCountWait1, 0.01f);
    EXPECT_EQ(boss->m_SlideCountWait1, 0.0f);
    EXPECT_FALSE(boss->m_BigJump);
    mm->ClearBossFenceHit();
    boss->Timers();
    EXPECT_FALSE(boss->IsJumping());
}

} // namespace BossTests

namespace BossTests {

// The stage's unload of its enemies releases what each boss met there loaded (entity and behaviour) and the
// templates all bosses share, so the next stage loads them again.
TEST_F(cBossBehaviourTest, UnloadingTheEnemiesReleasesTheBossBehaviourAndTheSharedTemplates) {
    bossNumber = 14;
    RegisterFlyerPrefab({});
    StartBossStage();
    ASSERT_NE(mm->GetBossBehaviour().As<cBoss014Behaviour>(), nullptr);
    EXPECT_TRUE(cBoss014Behaviour::m_Loaded);
    cBossBehaviour::m_FadeInL_00Org = GameObject::Create(u"fade");
    cBossBehaviour::m_DA_Signal_00Org[0] = GameObject::Create(u"signal");
    Tovrin1::Chase::cChaseEnemy::unloadAll();
    EXPECT_FALSE(cBoss014Behaviour::m_Loaded);
    EXPECT_EQ(cBoss014Behaviour::m_SeObjOrg, nullptr);
    EXPECT_EQ(cBossBehaviour::m_FadeInL_00Org, nullptr);
    EXPECT_EQ(cBossBehaviour::m_DA_Signal_00Org[0], nullptr);
}

TEST_F(cBossBehaviourTest, CaptionsOfAttacksTheHandOverOfZAndTheRandomOrder) {
    StartBossStage();
    const Obj<cBossBehaviour> beh = Behaviour();
    beh->StopAllCoroutines();
    beh->m_ActionRunning = true;
    struct Row {
        A action;
        const char* caption; // none: no panel
    };
    // Without a text for the key the caption is the action's name without "ACTION_".
    for (const Row& row : {Row{A::ACTION_COURSE_A, nullptr}, Row{A::ACTION_MOVE_B, nullptr},
                           Row{A::ACTION_ATTACK_B, "ATTACK_B"}, Row{A::ACTION_NEAR_ATTACK_C, "NEAR_ATTACK_C"}}) {
        beh->m_Caption = nullptr;
        beh->m_Action = row.action;
        beh->StartCoroutine(beh->ActionCaption(0));
        Step();
        if (row.caption == nullptr) {
            EXPECT_EQ(beh->m_Caption, nullptr) << cBossBehaviour::ToString(row.action);
            continue;
        }
        ASSERT_NE(beh->m_Caption, nullptr) << row.caption;
        EXPECT_EQ(beh->m_Caption->GetComponent<Tovrin1::Chase::mbActionPanel>()->m_Text.ToUTF8(), row.caption);
    }

    // The z a boss reached under its own control becomes the stage's boss distance.
    beh->m_NotCollision2D = false;
    beh->SetNotCollision2D(false);
    EXPECT_FALSE(beh->get_NotCollision2D());
    beh->SetNotCollision2D(true);
    beh->m_Z = 12.0f;
    beh->ResetCollision2D();
    const float reached = mm->GetBossZ() + 12.0f;
    beh->SetNotCollision2D(false);
    EXPECT_NEAR(mm->get_DuelBossDistance(), reached, 1e-3f);
    EXPECT_NEAR(mm->GetBossZ(), reached, 1e-3f);
    EXPECT_EQ(beh->m_Z, 0.0f);

    beh->SetRandomIndex(0);
    EXPECT_TRUE(beh->posIdx.empty());
    beh->SetRandomIndex(5);
    std::vector<int32_t> sorted = beh->posIdx;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int32_t>{0, 1, 2, 3, 4}));
}

} // namespace BossTests

namespace BossTests {

TEST_F(cBossBehaviourTest, ARestartPinsTheBossThenSetsTheEscapeByThePlayersDistance) {
    StartBossStage();
    const Obj<cBossBehaviour> beh = Behaviour();
    struct Row {
        float distance; // metres from the player, as the chase camera measures it
        float escape;
    };
    for (const Row& row : {Row{30, 20}, Row{60, 7}}) {
        beh->StopAllCoroutines();
        beh->m_EscapeLength = 7;
        mm->m_DuelBossDistance = mm->m_DuelBossDistanceOld =
            row.distance / cMakeMap::FRAME_2_METER + cMakeMap::GetPlayerOffset();
        beh->m_NextAction = A::ACTION_RESTART;
        beh->StartAction(A::ACTION_RESTART);
        EXPECT_EQ(beh->m_AimBaseRate, 0.0f);
        for (int i = 0; i < 10; ++i) {
            Step(1.0 / 30.0);
            EXPECT_EQ(beh->m_X, 0.5f) << "pinned";
        }
        for (int i = 0; i < 70 && beh->m_ActionRunning; ++i)
            Step(1.0 / 30.0);
        EXPECT_FALSE(beh->m_ActionRunning);
        EXPECT_EQ(beh->m_AimBaseRate, 1.0f);
        EXPECT_TRUE(beh->get_NotCollision2D()) << "the stage no longer drives its z";
        EXPECT_FLOAT_EQ(beh->get_EscapeLength(), row.escape) << row.distance;
        beh->m_NotCollision2D = false;
    }
}

} // namespace BossTests

namespace BossTests {

// The one place boss 001 comes within the rider's reach: back from its own special (the stage's PlayerRolling) its
// restart brings it 10 course frames ahead of the rider's place, where the rider's depth range ends, and it stays
// there while the restart is asked again. Its attacks hold it 30 frames or more ahead, out of the sword's reach.
TEST_F(cBossBehaviourTest, BackFromItsSpecialTheBossRollsUpWithinTheRidersDepthRange) {
    StartBossStage();
    const Obj<cBossBehaviour> beh = Behaviour();
    const float reach = cMakeMap::GetPlayerOffset() + cChasePlayer::PLAYER_RANGE_MAXZ;
    beh->StopAllCoroutines();
    beh->m_ActionRunning = false;
    mm->StartCoroutine(mm->PlayerRolling());
    for (int i = 0; i < 120; ++i)
        Step(1.0 / 60.0);
    EXPECT_EQ(beh->m_Action, A::ACTION_RESTART2);
    EXPECT_NEAR(mm->GetBossZ() + beh->m_Z, cMakeMap::GetPlayerOffset() + 10.0f, 0.05f);
    EXPECT_LE(mm->GetBossZ() + beh->m_Z, reach + 0.05f) << "level with a rider at the front of its range";
    EXPECT_NEAR(mm->get_DistanceToBoss(), 3.0f, 0.02f);
}

// Boss 002 releases the rider type it calls along with its own templates, as it loaded it.
TEST_F(cBossBehaviourTest, Boss002ReleasesTheRiderTypeItCalls) {
    BuildStage();
    const Obj<GameObject> holder = GameObject::Create(u"boss002");
    const Obj<cBoss002Behaviour> boss = holder->AddComponent<cBoss002Behaviour>();
    boss->SetMakeMap(mm);
    boss->preload();
    ASSERT_TRUE(Tovrin1::Chase::cChaseEnemy024::m_Loaded);
    cBoss002Behaviour::unload();
    EXPECT_FALSE(Tovrin1::Chase::cChaseEnemy024::m_Loaded);
    TavroEngine::Object::Destroy(holder);
}

TEST_F(cBossBehaviourTest, TheEntityReadsItsBehavioursSettingsAndThePrefabsPartNames) {
    const Obj<GameObject> holder = GameObject::Create(u"settings");
    EXPECT_EQ(holder->AddComponent<cBoss005Behaviour>()->WALL_ATTACK_LIMIT, 0.0f);
    EXPECT_EQ(holder->AddComponent<cBoss006Behaviour>()->WALL_ATTACK_LIMIT, 0.0f);
    EXPECT_EQ(holder->AddComponent<cBoss085Behaviour>()->WALL_ATTACK_LIMIT, 0.0f);
    EXPECT_EQ(holder->AddComponent<cBoss002Behaviour>()->BIKE_BODY_NAME.ToUTF8(), "bi_002_005_body");
    EXPECT_EQ(holder->AddComponent<cBoss004Behaviour>()->RIGHT_HAND.ToUTF8(), "RightHand");
    TavroEngine::Object::Destroy(holder);

    frontTire = u"wheel_front";
    StartBossStage();
    const Ref<Tovrin1::Chase::cChaseBoss001> boss = Boss();
    ASSERT_NE(boss->m_FrontTireObj, nullptr) << "the prefab's own name for the front tyre";
    EXPECT_EQ(boss->m_FrontTireObj->name().ToUTF8(), "wheel_front");
    ASSERT_NE(boss->m_RearTireObj, nullptr);
    ASSERT_NE(boss->m_body, nullptr);
    EXPECT_EQ(boss->m_body->name().ToUTF8(), "bi_002_004_body");
    EXPECT_NE(boss->GetEmitter(), nullptr);
    EXPECT_NE(boss->m_Signal, nullptr);
    EXPECT_NE(boss->m_ChaseBossShadow, nullptr);
    EXPECT_FLOAT_EQ(boss->m_WallAttackRadius, 0.3f);
    EXPECT_FLOAT_EQ(boss->m_WallAttackLimit, 5.0f);
    EXPECT_EQ(boss->m_Kind, Tovrin1::Chase::eItemKind::BOSS001);
    EXPECT_NE(boss->get_Collision2D(), nullptr);
    EXPECT_EQ(Behaviour()->get_ChaseEnemy().Get(), boss.Get()) << "the main boss's behaviour takes the stage's boss";
    EXPECT_EQ(Behaviour()->m_BossId, 1);
    // A kind that is not the class's enters nothing.
    const auto other = MakeRef<Tovrin1::Chase::cChaseBoss001>(mm->gameObject());
    EXPECT_EQ(other->EntryEnemy(mm->transform(), Tovrin1::Chase::eItemKind::BOSS002, 2, false, 0, 0, 0), nullptr);
}

} // namespace BossTests

namespace BossTests {

TEST_F(cBossBehaviourTest, TheDeadlyAttackSignalFollowsTheGaugeTier) {
    // The three signal templates, found by the common preload at the boss's start.
    std::vector<std::pair<std::string, Obj<TavroEngine::Object>>> assets;
    for (const char* level : {"1", "2", "3"}) {
        const Obj<GameObject> t = GameObject::Create(System::String((std::string("signal LV") + level).c_str()));
        t->transform()->set_position(TavroEngine::Vector3(0, -3000, 0));
        assets.emplace_back(
            std::string(cBossBehaviour::COMMON00) + "Eff_Etc_00/Eff_DeadlyAttack_Signal_LV" + level + "_00.prefab", t);
    }
    Tovrin1::Sys::cResources::RegistLoadedAssets("test_signals", assets);
    StartBossStage();
    const Obj<cBossBehaviour> beh = Behaviour();
    ASSERT_NE(cBossBehaviour::m_DA_Signal_00Org[2], nullptr);
    auto& enemy = cBattleParam::instance()->enemy;
    struct Row {
        float gauge;
        int32_t tier;
        const char* shown; // the template's name of the signal shown, none for no signal
    };
    for (const Row& row : {Row{0.59f, 0, nullptr}, Row{0.9f, 3, "signal LV3(Clone)"},
                           Row{0.85f, 2, "signal LV2(Clone)"}, Row{0.5f, 0, nullptr}}) {
        enemy.peakburst = row.gauge;
        Step();
        EXPECT_EQ(beh->m_LastPeakburstLevel, row.tier) << row.gauge;
        if (row.shown == nullptr) {
            EXPECT_EQ(beh->m_DA_SignalObj, nullptr) << row.gauge;
            continue;
        }
        ASSERT_NE(beh->m_DA_SignalObj, nullptr) << row.gauge;
        EXPECT_EQ(beh->m_DA_SignalObj->name().ToUTF8(), row.shown);
        EXPECT_EQ(beh->m_DA_SignalObj->transform()->parent().Get(), Boss()->m_Signal->transform().Get());
    }
    enemy.peakburst = 0;
}

// An attack that a script error ends midway (here the drum's entry raising, as an object used unchecked would) must
// not leave the boss marked busy for ever: the action guard logs it, runs the standard ending and the scheduler
// goes on to its next pick.
TEST_F(cBossBehaviourTest, AnActionEndedByAScriptErrorHandsBackToTheScheduler) {
    bossNumber = 2;
    RegisterTestShots(true, {"Tovrin1.Chase.cChaseBullet0022"});
    cBossShots::Maker raising;
    raising.enter = [](const Obj<GameObject>&, const Obj<TavroEngine::Transform>&, const cBossShotArgs&,
                       Obj<GameObject>&) -> cBossShots::Enemy { throw System::NullReferenceException(); };
    cBossShots::Register("Tovrin1.Chase.cChaseBullet0022", raising);
    StartBossStage();
    const Obj<cBossBehaviour> beh = mm->GetBossBehaviour();
    ASSERT_NE(beh.As<cBoss002Behaviour>(), nullptr);
    SetBossDistance(40.0f);
    Step(1.0f / 30.0f);
    beh->SetAction(A::ACTION_ATTACK_B);
    bool ran = false;
    int32_t after = 0;
    for (int i = 0; i < 600 && after < 60; ++i) {
        SetBossDistance(40.0f);
        Step(1.0f / 30.0f);
        ran = ran || (beh->m_ActionRunning && beh->m_Action == A::ACTION_ATTACK_B);
        after += ran && beh->m_Action != A::ACTION_ATTACK_B && beh->m_ActionRunning;
    }
    ASSERT_TRUE(ran) << "attack B started";
    EXPECT_GT(after, 0) << "the boss went on to other actions after the error";
}

// The lobbed mines and bombs join the stage's list whatever their entry gave (the stage drops an objectless one at
// its next purge): boss 002's mines, boss 003's bombs, boss 004's row of caltrops, the support machines of bosses
// 005 and 006, boss 005's aim mark, and boss 009's machine-gun impacts and thrown explosives; boss 002's laser drum
// only when it was placed.
TEST_F(cBossBehaviourTest, LobbedMinesAndBombsAreRegisteredWhateverTheirEntryGave) {
    struct Row {
        int32_t boss;
        A action;
        int32_t registered;
    };
    for (const Row& row :
         {Row{2, A::ACTION_ATTACK_A, 6}, Row{2, A::ACTION_NEAR_ATTACK_A, 1}, Row{2, A::ACTION_ATTACK_B, 0},
          Row{3, A::ACTION_ATTACK_B, 5}, Row{4, A::ACTION_ATTACK_B, 3}, Row{5, A::ACTION_ATTACK_B, 1},
          Row{6, A::ACTION_ATTACK_B, 1}, Row{5, A::ACTION_NEAR_ATTACK_B, 1}, Row{5, A::ACTION_ATTACK_A, 2},
          Row{9, A::ACTION_ATTACK_A, 30}, Row{9, A::ACTION_NEAR_ATTACK_B, 4}}) {
        SCOPED_TRACE(std::to_string(row.boss) + " " + std::to_string(int32_t(row.action)));
        TearDown();
        SetUp();
        bossNumber = row.boss;
        if (row.boss == 2)
            RegisterTestShots(false, {"Tovrin1.Chase.cChaseBullet0021", "Tovrin1.Chase.cChaseBullet0022",
                                      "Tovrin1.Chase.cChaseBullet0024"});
        else if (row.boss == 3) // no bomb template: every bomb's entry fails; the landing marks still enter
            RegisterEffects({"Assets/ABResources/Chase/Effect/Enemy/Boss/Boss002_Type001/"
                             "Eff_Boss002_Type001_WarningArea_00.prefab"});
        else if (row.boss == 9) { // no impact nor explosive template: their entries fail
            std::vector<std::string> files;
            for (const char* f : {"98LaserGun_R_00", "98LaserGun_L_00", "MachineGun_MuzzleFlash_00", "MuzzleSmoke_00",
                                  "ThunderRing_00", "GroundFire_00"})
                files.push_back(std::string("Assets/ABResources/Chase/Effect/Enemy/Boss/Boss005_Type001/"
                                            "Eff_Boss005_Type001_") +
                                f + ".prefab");
            RegisterFlyerPrefab(files);
        } else if (row.boss >= 5) { // the tanks' effects and shells, without the support machine and the aim mark
            std::vector<std::string> files;
            for (const char* f :
                 {"MuzzleSmoke_00", "SupportMachine_MuzzleSmoke_00", "TireSmoke_00", "TireTurnSmoke_00",
                  "Explosives_Signal_00", "Explosives_00", "Explosives_Burst_00", "NearExplosives_00", "GroundFire_00"})
                files.push_back(std::string("Assets/ABResources/Chase/Effect/Enemy/Boss/Boss003_Type001/"
                                            "Eff_Boss003_Type001_") +
                                f + ".prefab");
            RegisterFlyerPrefab(files);
        }
        StartBossStage();
        const Obj<cBossBehaviour> beh = mm->GetBossBehaviour();
        ASSERT_NE(beh, nullptr);
        const auto registered = [&beh] {
            if (const auto b2 = beh.As<cBoss002Behaviour>())
                return b2->m_Shots;
            if (const auto b3 = beh.As<cBoss003Behaviour>())
                return b3->m_Shots;
            if (const auto b5 = beh.As<cBoss005Behaviour>())
                return b5->m_Shots;
            if (const auto b6 = beh.As<cBoss006Behaviour>())
                return b6->m_Shots;
            if (const auto b9 = beh.As<cBoss009Behaviour>())
                return b9->m_Shots;
            return beh.As<cBoss004Behaviour>()->m_Shots;
        };
        const int32_t before = registered();
        bool ran = false;
        for (int i = 0; i < 900; ++i) {
            if (!ran)
                beh->SetAction(row.action);
            SetBossDistance(40.0f);
            Step(1.0f / 30.0f);
            const bool running = beh->m_ActionRunning && beh->m_Action == row.action;
            if (ran && !running)
                break;
            ran = ran || running;
        }
        ASSERT_TRUE(ran);
        EXPECT_EQ(registered() - before, row.registered);
    }
}

} // namespace BossTests

namespace BossTests {

// Boss 003 after the rush of its split: the hold takes the side away from the player again every frame, and the
// move after it takes that side once more.
TEST_F(BossTest, Boss003HoldsAwayFromThePlayerEveryFrameAfterItsRush) {
    bossNumber = 3;
    RegisterEffects({"Assets/ABResources/Chase/Effect/Enemy/Boss/Boss002_Type001/"
                     "Eff_Boss002_Type001_WarningArea_00.prefab"});
    StartBossStage();
    const Obj<cBoss003Behaviour> b3 = mm->GetBossBehaviour().As<cBoss003Behaviour>();
    ASSERT_NE(b3, nullptr);
    const auto frame = [&] {
        SetBossDistance(40.0f);
        Step(1.0f / 30.0f);
    };
    // The rider's lane follows its body on the 2D plane.
    const auto placeRider = [&](float lane) {
        const auto player = mm->get_ChasePlayer();
        const Obj<TavroEngine::Transform> body = player->Collision2D->transform();
        Vector3 at = body->position();
        at.x = lane / player->SteerLaneScale;
        body->set_position(at);
        player->LaneNow = player->LaneTarget = lane;
    };
    placeRider(-2);
    bool split = false, held = false;
    for (int i = 0; i < 900 && !held; ++i) {
        if (!split && !b3->m_ActionRunning)
            b3->SetAction(A::ACTION_NEAR_ATTACK_A);
        frame();
        held = split && !b3->m_AcceptPiyo; // the main body's rush is over
        split = split || b3->m_AcceptPiyo;
    }
    ASSERT_TRUE(held);
    EXPECT_EQ(b3->m_X, 2.0f);
    placeRider(2);
    frame();
    EXPECT_EQ(b3->m_X, -2.0f) << "the hold follows the player";
    for (int i = 0; i < int(b3->ATK_NA_WAIT3 * 30.0f) + 3; ++i)
        frame();
    EXPECT_EQ(b3->m_X, -2.0f) << "the move after the hold";
}

// Boss 004 hit off the stage (its body or a copy): the hit is said and the stage's parts are skipped, nothing breaks.
TEST_F(BossTest, Boss004HitWithoutAStageIsSaidAndSkipped) {
    for (const int32_t slot : {0, 2}) {
        SCOPED_TRACE(slot);
        const Obj<GameObject> o = GameObject::Create(u"boss004_alone");
        const Obj<cBoss004Behaviour> beh = o->AddComponent<cBoss004Behaviour>();
        beh->m_Slot = slot;
        auto& enemy = Tovrin1::GM::cBattleParam::instance()->enemy;
        enemy.hp = enemy.hpMax = 100;
        LogCapture log;
        EXPECT_NO_THROW(beh->ExecDamage(10, 1));
        EXPECT_NE(log.Text().find("cBoss004Behaviour: a hit without a stage"), std::string::npos);
    }
}

// The stage's boss takes the start reply's boss drops (in a raid all of them, each with its attack round), and a hit
// that draws for it in a raid grants the drop of the current round, once.
TEST_F(cBossBehaviourTest, TheStagesBossCarriesTheReplysBossDrops) {
    using DropType = GameEnum::DropType;
    using Response = Tovrin1::Network::StartMissionResponse;
    const auto drop = [](DropType type, bool granted, int64_t entry, int64_t lap) {
        return RareDropRows::Drop(entry, type, granted, lap);
    };
    struct Restore {
        ~Restore() {
            RaidTests::SelectRaid(false);
            cMissionStartBridge::s_startMissionRes = nullptr;
        }
    } restore;
    RaidTests::SelectRaid(true);
    cMissionStartBridge::s_startMissionRes = std::make_shared<Response>();
    cMissionStartBridge::s_startMissionRes->RareDrops = {drop(DropType::Roulette, true, 4, 0),
                                                         drop(DropType::RouletteRaidBoss, true, 7, 0),
                                                         drop(DropType::DefiniteRaidBoss, true, 7, 1)};
    StartBossStage();
    const cRareDropParam& drops = *BossEntity()->m_RareDropParam;
    EXPECT_EQ(drops.m_RareDropType,
              (std::vector<DropType>{DropType::RouletteRaidBoss, DropType::DefiniteRaidBoss, DropType::Roulette}))
        << "the plain drop skipped, the third entry left empty";
    EXPECT_EQ(drops.m_RareDropIndex, (std::vector<int32_t>{7, 7, -1}));
    EXPECT_EQ(drops.m_RareDropLap, (std::vector<int32_t>{0, 1, -1}));
    const auto& battle = cBattleParam::instance();
    battle->AttackCount = 0;
    BossEntity()->DropItem();
    EXPECT_EQ(battle->AttackCount, 1);
    EXPECT_TRUE(battle->FoundDropRare(0, 0));
}

} // namespace BossTests
