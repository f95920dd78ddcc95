// The behemoths 012 and 013 and their projectiles as tables: the collision layer by the signal's height, the dodge
// grades, the fireball's mirror at the walls, 013's stage values and counter, the whirlwind's run to the player's
// row, the held shock wave and the comet that refuses another boss.

#include <gtest/gtest.h>

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/script/api/GameObject.h"
#include "game/boss/types/cBoss012Behaviour.h"
#include "game/boss/types/cBoss013Behaviour.h"
#include "game/chase/bullet/cChaseBulletBoss012.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/enemybehaviours/mbChaseEnemy.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/stage/cChaseStageParams.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleDamage.h"
#include "game/model/cBattleParam.h"
#include "tests/game/boss/BossTestFixture.h"
#include "tests/game/chase/enemy/EnemyAnimators.h"
#include "tests/support/QuietLogCapture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace BossTests {

using K = eStageParamKind;
using TavroEngine::GameObject;
using Tovrin1::GM::eEffectType;

namespace {

std::vector<std::string> BehemothTemplates() {
    const std::string one = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss006_Type001/";
    const std::string two = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss006_Type002/";
    return {one + "Eff_Boss006_Type001_Whirlwind_00.prefab", one + "Eff_Enemy_Gravemaw_Attack_00.prefab",
            one + "Eff_Boss006_Type001_Comet00.prefab", two + "Eff_Boss006_Type002_Comet_00.prefab"};
}

// The stage's parameter table with one record for each of BOSSVAR_001 to BOSSVAR_012.
void BossVariables() {
    InstallBossVariables(12);
}

} // namespace

class cBossBehemothTest : public BossTest {
protected:
    void TearDown() override {
        cMakeMap::m_StageParam = nullptr;
        cBoss012Behaviour::unload();
        cBoss013Behaviour::unload();
        BossTest::TearDown();
    }
    // Boss 012 or 013 on the stage, the maelstrom's charge and storm among its templates.
    template <class T> Obj<T> StartBehemoth(int32_t number, const std::string& maelstrom) {
        bossNumber = number;
        std::vector<std::string> files = BehemothTemplates();
        files.push_back(maelstrom + "NearMaelstrom_00.prefab");
        files.push_back(maelstrom + "NearMaelstrom_01.prefab");
        RegisterFlyerPrefab(files);
        BossVariables();
        StartBossStage();
        return mm->GetBossBehaviour().As<T>();
    }
    // Starts `action` and steps until `until` holds once it runs; answers whether it did.
    template <class F> bool RunUntil(cBossBehaviour& beh, cBossBehaviour::eAction action, F until) {
        beh.SetAction(action);
        for (int i = 0; i < 30 * 20; ++i) {
            SetBossDistance(40);
            Step(1.0 / 30);
            if (beh.m_Action == action && beh.m_ActionRunning && until())
                return true;
        }
        return false;
    }
    // Marks the boss dying (as its death watch sees it) and steps until the running attack has ended.
    void DieInAttack(cBossBehaviour& beh) {
        beh.m_NextAction = cBossBehaviour::eAction::ACTION_DEAD;
        for (int i = 0; i < 30 * 10 && beh.m_ActionRunning; ++i)
            Step(1.0 / 30);
    }
};

// The maelstrom's death watch: 012 ends where it is and leaves its charge standing on the falling body; 013 takes
// the charge down and closes the attack, its body's place back on the road.
TEST_F(cBossBehemothTest, TheMaelstromsDeathWatchEndsEachBossItsOwnWay) {
    const Obj<cBoss012Behaviour> beh = StartBehemoth<cBoss012Behaviour>(
        12, "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss006_Type001/Eff_Boss006_Type001_");
    ASSERT_NE(beh, nullptr);
    ASSERT_TRUE(
        RunUntil(*beh, cBossBehaviour::eAction::ACTION_NEAR_ATTACK_B, [&] { return beh->m_ChargeObj != nullptr; }));
    DieInAttack(*beh);
    EXPECT_FALSE(beh->m_ActionRunning);
    EXPECT_NE(beh->m_ChargeObj, nullptr) << "the charge stays on the falling body";
    EXPECT_TRUE(beh->get_NotCollision2D());
}

// Dying in the charge, 013 still runs the lunge's set-up (the storm motion's bool) before its phases end.
TEST_F(cBossBehemothTest, Boss013sMaelstromTakesItsChargeDownAndClosesOnTheDeath) {
    const Obj<cBoss013Behaviour> beh = StartBehemoth<cBoss013Behaviour>(
        13, "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss006_Type002/Eff_Boss006_Type002_");
    ASSERT_NE(beh, nullptr);
    ASSERT_TRUE(ChaseStageTests::AttachContentAnimator(beh->m_Anim, "models/bosses/Boss013Behemoth.gltf",
                                                       "boss/animators/boss012_behemoth.json"));
    ASSERT_TRUE(
        RunUntil(*beh, cBossBehaviour::eAction::ACTION_NEAR_ATTACK_B, [&] { return beh->m_ChargeObj != nullptr; }));
    ASSERT_FALSE(beh->m_Anim->GetBool(beh->STATE_ATTACK006)) << "still in the charge";
    DieInAttack(*beh);
    EXPECT_FALSE(beh->m_ActionRunning);
    EXPECT_TRUE(beh->m_Anim->GetBool(beh->STATE_ATTACK006));
    EXPECT_EQ(beh->m_ChargeObj, nullptr);
    EXPECT_FALSE(beh->get_NotCollision2D()) << "the attack closed";
}

// The comets on a death: 012's volley (near attack C) stops with the comet it has sent and the attack lets go at
// once; 013's (attack B), the boss dying in its rise, still sends all its comets at once.
TEST_F(cBossBehemothTest, Boss012sCometsStopOnTheDeath) {
    const Obj<cBoss012Behaviour> beh = StartBehemoth<cBoss012Behaviour>(
        12, "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss006_Type001/Eff_Boss006_Type001_");
    ASSERT_NE(beh, nullptr);
    ASSERT_GT(beh->ATK_NC_BULLTE_NUM, 1);
    ASSERT_TRUE(RunUntil(*beh, cBossBehaviour::eAction::ACTION_NEAR_ATTACK_C, [&] { return beh->m_Shots >= 1; }));
    const int32_t shots = beh->m_Shots;
    DieInAttack(*beh);
    EXPECT_FALSE(beh->m_ActionRunning);
    EXPECT_EQ(beh->m_Shots, shots) << "no comet after the death";
}

TEST_F(cBossBehemothTest, Boss013sCometsAllComeWhenItDiesInTheRise) {
    const Obj<cBoss013Behaviour> beh = StartBehemoth<cBoss013Behaviour>(
        13, "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss006_Type002/Eff_Boss006_Type002_");
    ASSERT_NE(beh, nullptr);
    ASSERT_TRUE(RunUntil(*beh, cBossBehaviour::eAction::ACTION_ATTACK_B, [&] { return beh->get_NotCollision2D(); }));
    const int32_t shots = beh->m_Shots;
    DieInAttack(*beh);
    EXPECT_FALSE(beh->m_ActionRunning);
    EXPECT_EQ(beh->m_Shots - shots, beh->ATK_B_BULLTE_NUM) << "the whole volley, sent at once";
}

// The nearest approach is the fight's own state, not a tuning a prefab may set.
TEST_F(cBossBehemothTest, TheNearestApproachIsNoTuningField) {
    for (const ScriptClass* k : {&ScriptClassOf<cBoss012Behaviour>(), &ScriptClassOf<cBoss013Behaviour>()}) {
        const ScriptField* f = k->FindField("m_DistanceMin");
        ASSERT_NE(f, nullptr) << k->name;
        EXPECT_FALSE(f->IsPublic()) << k->name;
    }
}

TEST_F(cBossBehemothTest, LayerDodgeAndMirrorTables) {
    using B = cBossBehemothOf<cBoss012Behaviour>;
    struct Layer {
        int32_t from;
        float height;
        int32_t to;
    } layers[] = {{18, 5.1f, 19}, {18, 5.0f, 18}, {19, 5.0f, 19}, {19, 4.9f, 18}, {17, 9.0f, 17}, {20, 0.0f, 20}};
    for (const Layer& c : layers)
        EXPECT_EQ(B::LayerFor(c.from, c.height, 5.0f), c.to) << c.from << " at " << c.height;
    struct Dodge {
        float distance;
        int32_t grade;
    } dodges[] = {{2.0f, 2}, {2.01f, 1}, {10000.0f, 1}, {0.0f, 0}, {0.5f, 2}};
    for (const Dodge& c : dodges)
        EXPECT_EQ(B::DodgeGrade(c.distance, 2.0f), c.grade) << c.distance;
    struct Mirror {
        float x, addX, to, addTo;
    } mirrors[] = {{2.8f, 3, 2.6f, -3}, {2.7f, 3, 2.7f, 3}, {-2.8f, -3, -2.6f, 3}, {0, 1, 0, 1}};
    for (const Mirror& c : mirrors) {
        float add = c.addX;
        EXPECT_NEAR(Tovrin1::Chase::cChaseBullet0130::Mirror(c.x, add, 2.7f), c.to, 1e-5f) << c.x;
        EXPECT_EQ(add, c.addTo) << c.x;
    }
}

// Boss 013's stage values: a comet count below one is one (0.4 gives 1, 2.7 gives 2), a count of 0 or less keeps
// the attack's own values; the heals take their floors (0.01 s, 1 hit point, 0.01 s of healing: one heal); the
// shock wave's speed follows BOSSVAR_001 above 0.
TEST_F(cBossBehemothTest, Boss013TakesItsStageValuesWithinTheirBounds) {
    BossVariables();
    struct Comets {
        float var2;
        int32_t num;
        float interval;
    } comets[] = {{0.4f, 1, 0.3f}, {2.7f, 2, 0.3f}, {0, 4, 0.5f}, {-1, 4, 0.5f}};
    for (const Comets& c : comets) {
        const Obj<cBoss013Behaviour> beh = GameObject::Create(u"boss")->AddComponent<cBoss013Behaviour>();
        cMakeMap::SetStageParam(K::BOSSVAR_002, c.var2);
        cMakeMap::SetStageParam(K::BOSSVAR_003, 0.3f);
        beh->ReadAttackB();
        EXPECT_EQ(beh->ATK_B_BULLTE_NUM, c.num) << c.var2;
        EXPECT_EQ(beh->ATK_B_BULLTE_INT, c.interval) << c.var2;
    }
    const Obj<cBoss013Behaviour> beh = GameObject::Create(u"boss")->AddComponent<cBoss013Behaviour>();
    cMakeMap::SetStageParam(K::BOSSVAR_010, 0);
    cMakeMap::SetStageParam(K::BOSSVAR_011, 0.5f);
    cMakeMap::SetStageParam(K::BOSSVAR_012, 0);
    beh->ReadNearC();
    EXPECT_FLOAT_EQ(beh->ATK_NC_HEAL_INT, 0.01f);
    EXPECT_FLOAT_EQ(beh->ATK_NC_HEAL, 1.0f);
    EXPECT_FLOAT_EQ(beh->ATK_NC_HEAL_TIME, 0.01f);
    cMakeMap::SetStageParam(K::BOSSVAR_011, 0);
    cMakeMap::SetStageParam(K::BOSSVAR_010, 3);
    beh->ReadNearC();
    EXPECT_FLOAT_EQ(beh->ATK_NC_HEAL_INT, 0.01f) << "a heal of 0 or less keeps the values";
    for (const auto& [var1, speed] : {std::pair{0.0f, 0.8f}, {2.0f, 1.6f}, {-1.0f, 0.8f}}) {
        cMakeMap::SetStageParam(K::BOSSVAR_001, var1);
        beh->ReadAttackA();
        EXPECT_FLOAT_EQ(beh->ATK_A_BULLET_SPEED, speed) << var1;
    }
}

// The counter: an orbium hit whose effect type the stage enables, tried bit by bit; nothing without affinity or
// for another hit kind. On the stage, a hit of no damage counters, forces attack B and shows the aura; one during
// attack B does not; a heal of 0.01 s heals once.
TEST_F(cBossBehemothTest, Boss013CountersAnEnabledOrbiumHitAndHealsByItsTimes) {
    struct Case {
        int32_t affinity;
        K kind;
        eEffectType type;
        bool counter;
    } cases[] = {{1, K::ORBIUM_ATTACK, eEffectType::WEAK, true},      {1, K::ORBIUM_ATTACK, eEffectType::RESIST, false},
                 {2, K::ORBIUM_ATTACK, eEffectType::RESIST, true},    {16, K::ORBIUM_ATTACK, eEffectType::NORMAL, true},
                 {31, K::PLAYER_WEAPON, eEffectType::WEAK, false},    {0, K::ORBIUM_ATTACK, eEffectType::WEAK, false},
                 {8, K::ORBIUM_ATTACK, eEffectType::NO_EFFECT, true}, {4, K::ORBIUM_ATTACK, eEffectType::ABSORB, true}};
    for (const Case& c : cases)
        EXPECT_EQ(cBoss013Behaviour::CounterHit(c.affinity, c.kind, c.type), c.counter)
            << c.affinity << " " << int(c.type);

    bossNumber = 13;
    RegisterFlyerPrefab(BehemothTemplates());
    BossVariables();
    cMakeMap::SetStageParam(K::BOSSVAR_005, 1);
    StartBossStage();
    const Obj<cBoss013Behaviour> beh = mm->GetBossBehaviour().As<cBoss013Behaviour>();
    ASSERT_NE(beh, nullptr);
    EXPECT_EQ(beh->m_Affinity, 1) << "BOSSVAR_005 enables the weak type";
    beh->m_ChaseEnemy->m_LastDamageKind = K::ORBIUM_ATTACK;
    beh->m_ChaseEnemy->set_DamageType(eEffectType::WEAK);
    beh->m_ActionRunning = true;
    beh->m_Action = cBossBehaviour::eAction::ACTION_ATTACK_B;
    beh->ExecDamage(0, 1);
    EXPECT_FALSE(beh->m_CounterAttack) << "no counter during attack B";
    beh->m_ActionRunning = false;
    beh->m_Action = cBossBehaviour::eAction::ACTION_RANDOM;
    beh->ExecDamage(0, 1);
    EXPECT_TRUE(beh->m_CounterAttack) << "a hit of no damage counters";
    beh->UpdateMore();
    EXPECT_EQ(beh->m_NextAction, cBossBehaviour::eAction::ACTION_ATTACK_B);
    EXPECT_EQ(beh->m_Counters, 1);

    beh->ATK_NC_HEAL_TIME = 0.01f;
    beh->ATK_NC_HEAL_INT = 0.01f;
    beh->StartCoroutine(beh->ActionTypeNAtkC1());
    for (int i = 0; i < 5; ++i)
        Step(1.0 / 30);
    EXPECT_EQ(beh->m_Heals, 1);
}

// The whirlwind entered 70 down the course closes 80 % of its distance to the player's row a second and ends at 0
// after 1.75 s; the shock wave stands while held and starts its run when released; a comet under another boss is
// not entered at all.
TEST_F(cBossBehemothTest, WavesRunToThePlayersRowAndACometRefusesAnotherBoss) {
    using namespace Tovrin1::Chase;
    bossNumber = 12;
    RegisterFlyerPrefab(BehemothTemplates());
    StartBossStage();
    const Ref<cChaseBullet0120> wind = MakeRef<cChaseBullet0120>(mm->gameObject());
    ASSERT_NE(wind->EntryDirect(mm->transform(), 0, 0, 70, 0), nullptr);
    mm->AddBullets(wind);
    const Ref<cChaseBullet0122> wave = MakeRef<cChaseBullet0122>(mm->gameObject());
    ASSERT_NE(wave->EntryDirect(mm->transform(), 0, 6, 70, 0), nullptr);
    wave->m_Wait = true;
    mm->AddBullets(wave);
    float lastZ = wind->m_Z;
    int32_t frames = 0;
    while (wind->GetObject() != nullptr && frames < 200) {
        lastZ = wind->m_Z;
        Step(1.0 / 60);
        ++frames;
    }
    EXPECT_NEAR(lastZ, 0.0f, 0.7f) << "70 - 40 x 1.75";
    EXPECT_NEAR(frames, 106, 2) << "1.75 s and the first update";
    EXPECT_EQ(wave->m_Z, 70.0f) << "the held wave has not moved";
    ASSERT_NE(wave->GetObject(), nullptr);
    wave->m_Wait = false;
    Step(1.0 / 60);
    EXPECT_FLOAT_EQ(wave->m_AddZ, -40.0f);

    // Boss 013's comet under boss 012: nothing made.
    const int32_t objects = int32_t(mm->transform()->childCount());
    const Ref<cChaseBullet0131> comet = MakeRef<cChaseBullet0131>(mm->gameObject());
    EXPECT_EQ(comet->EntryDirect(mm->transform(), 1, 0, 25), nullptr);
    EXPECT_EQ(comet->GetObject(), nullptr);
    EXPECT_EQ(int32_t(mm->transform()->childCount()), objects);
    // 012's own comet enters; its template has no "bomb" collision, so the boss's distance stays as it was.
    const Obj<cBoss012Behaviour> beh = mm->GetBossBehaviour().As<cBoss012Behaviour>();
    beh->m_DistanceMin = 10000.0f;
    const Ref<cChaseBullet0121> own = MakeRef<cChaseBullet0121>(mm->gameObject());
    ASSERT_NE(own->EntryDirect(mm->transform(), 0, 0, 21), nullptr);
    mm->AddBullets(own);
    for (int i = 0; i < 10; ++i)
        Step(1.0 / 30);
    EXPECT_EQ(beh->m_DistanceMin, 10000.0f);
}

// Boss 013's straight fireball: one turned a degree has no timer and still flies past 10 s (it ends only at a wall),
// a straight one ends after its 10 s; the bouncing fireball's listed life and speed are the ones it flies by.
TEST_F(cBossBehemothTest, TheTurnedStraightFireballHasNoTimer) {
    using namespace Tovrin1::Chase;
    bossNumber = 13;
    std::vector<std::string> files = BehemothTemplates();
    files.push_back("Assets/ABResources/Chase/Effect/Enemy/Boss/Boss006_Type002/Eff_Boss013_SmallFireBall_00.prefab");
    RegisterFlyerPrefab(files);
    StartBossStage();
    const Ref<cChaseBullet0133> turned = MakeRef<cChaseBullet0133>(mm->gameObject());
    ASSERT_NE(turned->EntryDirect(mm->transform(), 0, 0, 30, 1.0f), nullptr);
    mm->AddBullets(turned);
    const Ref<cChaseBullet0133> straight = MakeRef<cChaseBullet0133>(mm->gameObject());
    ASSERT_NE(straight->EntryDirect(mm->transform(), 0, 0, 30, 0), nullptr);
    mm->AddBullets(straight);
    for (int i = 0; i < 12 * 30; ++i)
        Step(1.0 / 30);
    EXPECT_EQ(straight->GetObject(), nullptr) << "ended after its 10 s";
    ASSERT_NE(turned->GetObject(), nullptr) << "no timer: still short of the wall";
    EXPECT_NEAR(turned->m_X, 3.0f * std::sin(0.017453292f) * 12.0f, 0.05f);
    turned->LookAtPlayer();

    const Ref<cChaseBullet0130> bounce = MakeRef<cChaseBullet0130>(mm->gameObject());
    EXPECT_EQ(bounce->LIFE_SPAN, 6.0f);
    EXPECT_EQ(bounce->BULLET_SPEED, 30.0f);
    EXPECT_EQ(turned->BULLET_SPEED, 3.0f);
    EXPECT_EQ(MakeRef<cChaseBullet0131>(mm->gameObject())->BULLET_SPEED, 0.8f);
    EXPECT_EQ(cChaseBullet0132::BULLET_SCALE_WAIT, 1.0f);
    MakeRef<cChaseBullet0120>(mm->gameObject())->SmokeEnabled(false); // not entered: nothing to switch
}

// 012's jump action logs its line and holds the jump.
TEST_F(cBossBehemothTest, Boss012sJumpLogsItsLine) {
    bossNumber = 12;
    RegisterFlyerPrefab(BehemothTemplates());
    StartBossStage();
    const Obj<cBossBehaviour> beh = mm->GetBossBehaviour();
    ASSERT_NE(beh, nullptr);
    QuietLogCapture log;
    beh->StartCoroutine(beh->ActionTypeJump());
    EXPECT_EQ(log.Count("=========== Action Jump"), 1);
    EXPECT_EQ(beh->m_Action, cBossBehaviour::eAction::ACTION_JUMP);
}

// The behemoths' hit sound: a hit the boss survives plays it, the killing hit is silent (032 on the same frame
// sounds its killing hit, cBoss032Test).
TEST_F(cBossBehemothTest, TheKillingHitPlaysNoHitSound) {
    static std::vector<std::string> started;
    Tovrin1::Chase::ChaseSoundTrace::sink = [](std::string_view name) { started.emplace_back(name); };
    const auto sounded = [&](cBossBehaviour& beh, int64_t damage) {
        const Obj<GameObject> sounds = GameObject::Create(u"sounds");
        GameObject::Create(u"se_sword_hit_02")->transform()->set_parent(sounds->transform());
        Obj<cChaseAudioClip> list = beh.m_SeBody->GetComponent<cChaseAudioClip>();
        if (list == nullptr)
            list = beh.m_SeBody->AddComponent<cChaseAudioClip>();
        list->m_ReferAudioObj = sounds;
        started.clear();
        beh.ExecDamage(damage, 0);
        return std::count(started.begin(), started.end(), "se_sword_hit_02");
    };
    for (const int32_t number : {12, 13}) {
        TearDown();
        SetUp();
        bossNumber = number;
        RegisterFlyerPrefab(BehemothTemplates());
        auto& enemy = Tovrin1::GM::cBattleParam::instance()->enemy;
        enemy.hp = enemy.hpMax = 30;
        StartBossStage();
        const Obj<cBossBehaviour> beh = mm->GetBossBehaviour();
        ASSERT_NE(beh, nullptr);
        ASSERT_NE(beh->m_SeBody, nullptr);
        EXPECT_EQ(sounded(*beh, 1), 1) << number << ": a hit it survives";
        EXPECT_EQ(sounded(*beh, 1000), 0) << number << ": the killing hit";
        EXPECT_EQ(beh->m_NextAction, cBossBehaviour::eAction::ACTION_DEAD) << number;
    }
    Tovrin1::Chase::ChaseSoundTrace::sink = nullptr;
}

} // namespace BossTests
