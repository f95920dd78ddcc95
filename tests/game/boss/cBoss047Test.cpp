// Bosses 047 and 050 and their projectiles: the course wave's run from z 90 to the player's row, 050's tornadoes
// (their life, TornadeNum 1, 0, 1, 0 through attack A, the loop stopped by each), the attack mark's three phases and
// its following, the drain hit on the player handing over its damage and releasing the orb, the orb stopping when the
// boss is beaten, the entries that refuse (no owner, no animator), and the stage tunings' fallbacks.

#include <gtest/gtest.h>

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/core/math/Rand.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/boss/types/cBoss047Behaviour.h"
#include "game/chase/bullet/cChaseBulletBoss047.h"
#include "game/chase/hud/cChaseNamePanel.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/stage/cChaseStageParams.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cResources.h"
#include "tests/game/boss/BossTestFixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace BossTests {

using K = eStageParamKind;
using TavroEngine::GameObject;
using namespace Tovrin1::Chase;

namespace {

void UnloadWinged() {
    for (auto unload :
         {&cChaseBullet0471::unload, &cChaseBullet0472::unload, &cChaseBullet0473::unload, &cChaseBullet0474::unload,
          &cChaseBullet0475::unload, &cChaseBullet0476::unload, &cChaseBullet0501::unload, &cChaseBullet0502::unload,
          &cChaseBullet0503::unload, &cChaseBullet0504::unload, &cChaseBullet0505::unload, &cChaseBullet0506::unload})
        unload();
}

// A template for class T at its path: a root with a "control" child; `animator` puts an Animator on the control, a
// "bomb" part is a collision with a box collider. A path keeps the first template registered under it.
template <class T> void WingedTemplate(bool control = true, bool animator = false, bool bomb = false) {
    const Obj<GameObject> org = GameObject::Create(u"template");
    if (control) {
        const Obj<GameObject> c = GameObject::Create(u"control");
        c->transform()->set_parent(org->transform());
        if (animator)
            c->AddComponent<TavroEngine::Animator>();
        if (bomb) {
            const Obj<GameObject> b = GameObject::Create(u"bomb");
            b->transform()->set_parent(c->transform());
            b->AddComponent<TavroEngine::BoxCollider>();
            b->AddComponent<cChaseCollision>();
        }
    }
    std::vector<std::pair<std::string, Obj<TavroEngine::Object>>> assets;
    const std::string path = T::EFFPATH + T::kFiles[0];
    assets.emplace_back(path, org);
    Tovrin1::Sys::cResources::RegistLoadedAssets("test_template_" + path, assets);
    UnloadWinged();
}

void WingedVariables(std::initializer_list<std::pair<K, float>> values) {
    InstallBossVariables(18, values);
}

// An effect template at `path` (attack B's lights and laser): `hit` gives it a "bomb" child with a collision.
void EffectTemplate(const std::string& path, bool hit) {
    const Obj<GameObject> org = GameObject::Create(u"template");
    if (hit) {
        const Obj<GameObject> b = GameObject::Create(u"bomb");
        b->transform()->set_parent(org->transform());
        b->AddComponent<TavroEngine::BoxCollider>();
        b->AddComponent<cChaseCollision>()->m_Type = cChaseCollision::eType::TYPE_JUMP;
    }
    Tovrin1::Sys::cResources::RegistLoadedAssets("test_effect_" + path, {{path, org}});
}

} // namespace

class cBoss047Test : public BossTest {
protected:
    void TearDown() override {
        cMakeMap::m_StageParam = nullptr;
        UnloadWinged();
        cBoss047Behaviour::unload();
        cBoss050Behaviour::unload();
        BossTest::TearDown();
    }
    template <class B> Obj<B> Start(int32_t n) {
        bossNumber = n;
        RegisterFlyerPrefab({});
        StartBossStage();
        const Obj<B> b = mm->GetBossBehaviour().As<B>();
        EXPECT_NE(b, nullptr);
        return b;
    }
    // Runs `attack` until the boss stands at its place, then wall-attacks the boss through the hold: the wave must
    // still leave within the hold's time.
    template <class B> void WaveLeavesWhileWallAttacked(const Obj<B>& b, IEnumerator (B::*attack)(), float hold) {
        ASSERT_NE(b->get_ChaseEnemy(), nullptr);
        WingedVariables({});
        b->m_NextAction = cBossBehaviour::eAction::ACTION_SLEEP;
        const int32_t waves = b->m_Waves;
        b->StartCoroutine((b.Get()->*attack)());
        StepUntil([&] { return b->get_NotCollision2D(); }, 70 * 10);
        ASSERT_TRUE(b->get_NotCollision2D());
        StepUntil([] { return false; }, 77); // the 1 s move to the attack's place, and a little more
        b->get_ChaseEnemy()->m_WallAttacked = true;
        StepUntil([&] { return b->m_Waves != waves; }, static_cast<int32_t>(hold * 70) + 35);
        b->get_ChaseEnemy()->m_WallAttacked = false;
        EXPECT_EQ(b->m_Waves, waves + 1) << "the wave waited for the wall attack to end";
    }
    int32_t StepUntil(const std::function<bool()>& done, int32_t limit, double dt = 1.0 / 70.0) {
        int32_t f = 0;
        while (!done() && f < limit) {
            Step(dt);
            ++f;
        }
        return f;
    }
};

// A course wave from z 90 with BULLET_SPEED 3.5 runs at -245 a second, reaches z 20 after 0.2857 s and lives
// 0.7857 s; while held it stays; it carries attack E's record (047) or attack B's (050's 0501).
TEST_F(cBoss047Test, TheCourseWaveFromZ90ReachesThePlayersRowAfter02857s) {
    const Obj<cBoss047Behaviour> b = Start<cBoss047Behaviour>(47);
    ASSERT_NE(b, nullptr);
    WingedTemplate<cChaseBullet0472>();
    b->ReadWaveTuning();
    const Ref<cChaseBullet0472> wave = MakeRef<cChaseBullet0472>(mm->gameObject());
    wave->BULLET_SPEED = b->ATK_E_EF_SPEED0 * b->ATK_E_EF_SPEED;
    EXPECT_FLOAT_EQ(wave->BULLET_SPEED, 3.5f) << "BOSSVAR_011 absent: 7 x 0.5";
    wave->m_Wait = true;
    ASSERT_NE(wave->EntryDirect(mm->transform(), 0, 1, 90, 0), nullptr);
    EXPECT_EQ(wave->GetObject()->GetComponent<cChaseAttackInfo>()->m_Kind, K::BOSS_ATTACK_E);
    mm->AddBullets(wave);
    for (int i = 0; i < 5; ++i)
        Step(1.0 / 70.0);
    EXPECT_EQ(wave->m_Z, 90.0f) << "held";
    wave->m_Wait = false;
    Step(1.0 / 70.0); // the release: no move in this frame
    EXPECT_NEAR(wave->m_AddZ, -245.0f, 1e-3f);
    EXPECT_NEAR(wave->m_WaitCount, 0.7857f, 1e-4f);
    const int32_t toRow = StepUntil([&] { return wave->m_Z <= 20.0f + 1e-3f; }, 200);
    EXPECT_NEAR(toRow / 70.0f, 0.2857f, 1.0f / 70.0f);
    const int32_t rest = StepUntil([&] { return wave->GetObject() == nullptr; }, 200);
    EXPECT_NEAR((toRow + rest) / 70.0f, 0.7857f, 1.5f / 70.0f);
}

// Attack E raises the wing wind under the boss in its first frame (ATK_E_WIND_WAIT 0.01) and leaves it standing
// after the attack; the shot still leaves from lane 0.
TEST_F(cBoss047Test, AttackERaisesTheWingWindAtTheShadowAndLeavesIt) {
    bossNumber = 47;
    const std::string windPath =
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss012_Type002/Eff_Boss012_Type002_FarAttack1_Wind_00.prefab";
    RegisterFlyerPrefab({windPath});
    cBoss047Behaviour::unload();
    StartBossStage();
    const Obj<cBoss047Behaviour> b = mm->GetBossBehaviour().As<cBoss047Behaviour>();
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->m_Wind_00Org, nullptr);
    EXPECT_FLOAT_EQ(b->ATK_E_WIND_WAIT, 0.01f);
    WingedTemplate<cChaseBullet0472>();
    b->m_Wind_Obj = nullptr;
    b->StartCoroutine(b->ActionTypeAtkE());
    StepUntil([&] { return b->m_Wind_Obj != nullptr; }, 10 * 70);
    ASSERT_NE(b->m_Wind_Obj, nullptr) << "no wind in attack E";
    const Obj<GameObject> shadow = mm->GetBoss()->GetShadow();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(b->m_Wind_Obj->transform()->parent(), shadow->transform());
    const Obj<GameObject> wind = b->m_Wind_Obj;
    StepUntil([&] { return !b->m_ActionRunning; }, 10 * 70);
    EXPECT_FALSE(b->m_ActionRunning);
    EXPECT_EQ(b->m_Wind_Obj, wind) << "the attack leaves its wind";
    EXPECT_NE(wind, nullptr);
}

// 050's attack A with the defaults: two tornadoes 1 s apart, each living 1 / 3.5 + 0.5 = 0.7857 s, so TornadeNum goes
// 1, 0, 1, 0; each counts itself in at its entry and out once at its end, stopping its loop then.
TEST_F(cBoss047Test, TheTornadoesCountOneZeroOneZeroAndLiveTheirTime) {
    const Obj<cBoss050Behaviour> b = Start<cBoss050Behaviour>(50);
    ASSERT_NE(b, nullptr);
    WingedTemplate<cChaseBullet0503>(true, false, true);
    WingedVariables({{K::BOSSVAR_002, 4.0f}}); // BOSSVAR_001 absent: BOSSVAR_002 is ignored too
    // The values TornadeNum takes, as the frames see them (each tornado lives far longer than a frame).
    std::vector<int32_t> trace;
    b->StartCoroutine(b->ActionTypeAtkA());
    StepUntil(
        [&] {
            if (b->get_TornadeNum() != (trace.empty() ? 0 : trace.back()))
                trace.push_back(b->get_TornadeNum());
            return trace.size() >= 4 && b->m_Dodges + b->m_CoolDodges > 0;
        },
        30 * 70);
    EXPECT_FLOAT_EQ(b->ATK_A_EF_INTERVAL, 1.0f);
    EXPECT_FLOAT_EQ(b->ATK_A_EF_SPEED0 * b->ATK_A_EF_SPEED, 3.5f);
    EXPECT_EQ(trace, (std::vector<int32_t>{1, 0, 1, 0}));
    EXPECT_EQ(b->m_TornadeNum, 0);
    EXPECT_EQ(b->m_Dodges + b->m_CoolDodges, 1) << "judged once the first tornado is gone";

    const Ref<cChaseBullet0503> tornado = MakeRef<cChaseBullet0503>(mm->gameObject());
    tornado->BULLET_SPEED = 3.5f;
    ASSERT_NE(tornado->EntryDirect(mm->transform(), 0, 0, 90, 0), nullptr);
    ASSERT_NE(tornado->m_Bomb, nullptr);
    mm->AddBullets(tornado);
    EXPECT_EQ(b->m_TornadeNum, 1);
    const int32_t life = StepUntil([&] { return tornado->GetObject() == nullptr; }, 300);
    EXPECT_NEAR(life / 70.0f, 1.0f / 70.0f + 0.7857f, 1.5f / 70.0f);
    EXPECT_EQ(b->m_TornadeNum, 0);
}

// The attack mark with attack C's defaults: RED_SPEED 1.0 / (4 x 0.9 - 0.3 - 1.0 - 0.166666) = 0.46875, so its
// phases last 0.833333, 2.133334 and 0.166666 s; one with a parent follows that entity, one without stays.
TEST_F(cBoss047Test, TheAttackMarksThreePhasesAndItsFollowing) {
    const Obj<cBoss047Behaviour> b = Start<cBoss047Behaviour>(47);
    ASSERT_NE(b, nullptr);
    WingedTemplate<cChaseBullet0471>(true, true);
    const float red = 1.0f / (0.9f + 0.9f + 0.9f + 0.9f / 1.0f + -0.3f - 1.0f - 0.166666f);
    EXPECT_NEAR(red, 0.46875f, 1e-5f);
    for (const bool follow : {false, true}) {
        const Ref<cChaseBullet0471> mark = MakeRef<cChaseBullet0471>(mm->gameObject());
        mark->RED_SPEED = red;
        if (follow)
            mark->m_Parent = BossEntity();
        ASSERT_NE(mark->EntryDirect(mm->transform(), 1.5f, 0.1f, 30, 2.0f), nullptr);
        EXPECT_EQ(mark->m_ObjControl->transform()->localScale().x, 2.0f);
        mm->AddBullets(mark);
        const int32_t p1 = StepUntil([&] { return mark->m_State == cChaseEnemy::eAIState::AI_STATE_ACCEL1; }, 500);
        EXPECT_NEAR(mark->m_WaitCount, 2.133334f, 1e-4f);
        const int32_t p2 = StepUntil([&] { return mark->m_State == cChaseEnemy::eAIState::AI_STATE_ACCEL2; }, 500);
        EXPECT_NEAR(p1 / 70.0f, 0.833333f, 1.0f / 70.0f);
        EXPECT_NEAR(p2 / 70.0f, 2.133334f, 1.0f / 70.0f);
        if (follow) {
            EXPECT_EQ(mark->m_X, BossEntity()->m_X);
            EXPECT_NEAR(mark->m_Z, BossEntity()->m_Z + mm->GetBossZ(), 1e-3f);
        } else {
            EXPECT_EQ(mark->m_X, 1.5f);
            EXPECT_EQ(mark->m_Z, 30.0f);
        }
        StepUntil([&] { return mark->GetObject() == nullptr; }, 500);
    }
}

// The drain hit ignores its place and sits on the player at 0.5; when its hit phase ends it releases the orb and
// hands its dealt damage to its owner (0 when it never hit, so nothing heals). The orb stops where it is, and goes,
// in the update that finds the boss beaten. Without an owner of its class the hit is not entered; a mark without
// its animator is not set.
TEST_F(cBoss047Test, TheDrainHitHandsOverItsDamageAndTheOrbStopsWhenTheBossIsBeaten) {
    const Obj<cBoss047Behaviour> b = Start<cBoss047Behaviour>(47);
    ASSERT_NE(b, nullptr);
    auto& enemy = Tovrin1::GM::cBattleParam::instance()->enemy;
    enemy.hp = enemy.hpMax = 100;
    WingedTemplate<cChaseBullet0474>();
    WingedTemplate<cChaseBullet0475>();
    WingedTemplate<cChaseBullet0471>(true, false);
    for (const int64_t dealt : {int64_t(0), int64_t(37)}) {
        b->m_AbsorpVal = -1;
        const Ref<cChaseBullet0474> hit = MakeRef<cChaseBullet0474>(mm->gameObject());
        hit->m_ParentObj = b->gameObject();
        ASSERT_NE(hit->EntryDirect(mm->transform(), 2, 3, 99), nullptr);
        EXPECT_EQ(hit->m_X, mm->GetPlayerX());
        EXPECT_EQ(hit->m_Y, 0.5f);
        EXPECT_EQ(hit->m_Z, mm->GetPlayerZ());
        hit->GetObject()->GetComponent<cChaseAttackInfo>()->m_LastDamage = dealt;
        mm->AddBullets(hit);
        StepUntil([&] { return hit->m_Orb != nullptr; }, 100);
        ASSERT_NE(hit->m_Orb, nullptr);
        EXPECT_EQ(b->m_AbsorpVal, dealt);
        const Ref<cChaseBullet0475> orb = hit->m_Orb;
        EXPECT_EQ(orb->m_SplineStart.z, mm->GetPlayerZ());
        EXPECT_NEAR(orb->m_SplinePivot.y, (orb->m_SplineStart.y + orb->m_SplineEnd.y) * 0.5f + 5.0f, 1e-4f);
        if (dealt > 0) {
            Step(1.0 / 70.0);
            Step(1.0 / 70.0);
            enemy.hp = 0;
            const float x = orb->m_X, z = orb->m_Z;
            // The stage stops its frame once the boss is beaten: the orb's own update, as the stage would call it.
            orb->UpdateEnemy(0, 20);
            EXPECT_EQ(orb->GetObject(), nullptr) << "gone in the update that sees the boss beaten";
            EXPECT_EQ(orb->m_X, x);
            EXPECT_EQ(orb->m_Z, z);
            enemy.hp = 100;
        }
        StepUntil([&] { return hit->GetObject() == nullptr; }, 300);
    }
    const Ref<cChaseBullet0474> orphan = MakeRef<cChaseBullet0474>(mm->gameObject());
    EXPECT_EQ(orphan->EntryDirect(mm->transform(), 0, 0, 20), nullptr) << "no owner";
    // An owner of another class: the hit shows through both phases untagged, and hands nothing over at its end.
    const Obj<GameObject> stranger = GameObject::Create("not the drainer");
    const Ref<cChaseBullet0474> shown = MakeRef<cChaseBullet0474>(mm->gameObject());
    shown->m_ParentObj = stranger;
    b->m_AbsorpVal = -1;
    ASSERT_NE(shown->EntryDirect(mm->transform(), 0, 0, 20), nullptr) << "an owner of another class";
    const Obj<cChaseAttackInfo> tag = shown->GetObject()->GetComponent<cChaseAttackInfo>();
    EXPECT_TRUE(tag == nullptr || tag->m_Kind == eStageParamKind::NONE) << "untagged: it cannot hurt";
    mm->AddBullets(shown);
    StepUntil([&] { return shown->m_State != AI::AI_STATE_APPEAR; }, 100);
    EXPECT_EQ(shown->m_Orb, nullptr);
    EXPECT_EQ(b->m_AbsorpVal, -1);
    EXPECT_NE(shown->GetObject(), nullptr) << "it lingers";
    StepUntil([&] { return shown->GetObject() == nullptr; }, 300);
    EXPECT_EQ(shown->GetObject(), nullptr);
    const Ref<cChaseBullet0475> lost = MakeRef<cChaseBullet0475>(mm->gameObject());
    EXPECT_EQ(lost->EntryDirect(mm->transform(), 0, 0, 20), nullptr) << "no owner";
    const Ref<cChaseBullet0471> blind = MakeRef<cChaseBullet0471>(mm->gameObject());
    EXPECT_EQ(blind->EntryDirect(mm->transform(), 0, 0, 20, 1), nullptr) << "no animator";
}

// The stage tunings at the attacks' starts: 050's BOSSVAR_001 not above 0 takes 7 and an interval of 1, whatever
// BOSSVAR_002 holds; in range they are taken and clamped (30 to 20, 9 to 5); 047's wave 7 without BOSSVAR_011.
TEST_F(cBoss047Test, TheTornadoAndWaveTuningsFallBackAndClamp) {
    cBoss050Behaviour b;
    struct Case {
        float var1, var2, speed, interval;
    } cases[] = {{0, 3, 7, 1}, {-1, 0, 7, 1}, {2, 0.5f, 2, 0.5f}, {30, 9, 20, 5}};
    for (const Case& c : cases) {
        WingedVariables({{K::BOSSVAR_001, c.var1}, {K::BOSSVAR_002, c.var2}});
        b.ReadTornadoTuning();
        EXPECT_EQ(b.ATK_A_EF_SPEED, c.speed) << c.var1;
        EXPECT_EQ(b.ATK_A_EF_INTERVAL, c.interval) << c.var1;
    }
    cBoss047Behaviour w;
    WingedVariables({});
    w.ReadWaveTuning();
    EXPECT_EQ(w.ATK_E_EF_SPEED, 7.0f);
}

// 050's swoop guide time: the attack's waits are summed before the guide's offset is added, which in single
// precision is another value for some tunings (2.5 s hover at speed 10 among them).
TEST_F(cBoss047Test, TheSwoopGuideSumsTheWaitsFirst) {
    cBoss050Behaviour b;
    WingedVariables({{K::BOSSVAR_004, 2.5f}, {K::BOSSVAR_005, 10}});
    b.ReadSwoopTuning();
    volatile float waits = b.ATK_NA_WAIT1 + b.ATK_NA_WAIT2 + b.ATK_NA_WAIT3 + b.ATK_NA_WAIT4 / b.ATK_NA_SPEED;
    volatile float leftToRight =
        b.ATK_NA_TUTORIAL + b.ATK_NA_WAIT1 + b.ATK_NA_WAIT2 + b.ATK_NA_WAIT3 + b.ATK_NA_WAIT4 / b.ATK_NA_SPEED;
    const float bracketed = b.ATK_NA_TUTORIAL + waits;
    ASSERT_NE(bracketed, float(leftToRight)) << "a tuning where the order shows";
    EXPECT_EQ(b.ATK_NA_TUTORIAL2, bracketed);
}

// 050's tornado judgement: each frame lowers its 3 s timer by the frame that ends before it waits, so a long frame
// as it starts shortens the wait by that frame.
TEST_F(cBoss047Test, TheTornadoJudgementCountsTheFrameItStartsIn) {
    const Obj<cBoss050Behaviour> b = Start<cBoss050Behaviour>(50);
    ASSERT_NE(b, nullptr);
    b->StopAllCoroutines();
    b->m_ActionRunning = true;
    Step(0.25);
    const float first = TavroEngine::Time::deltaTime();
    ASSERT_GT(first, 0.2f);
    b->m_TornadeNum = 0;
    b->m_DistanceMin = 10000;
    const int32_t before = b->m_Dodges + b->m_CoolDodges;
    b->StartCoroutine(b->ActionTypeAtkA1());
    int frames = 0;
    while (b->m_Dodges + b->m_CoolDodges == before && frames < 200) {
        Step(1.0 / 30.0);
        ++frames;
    }
    // 3 s less the first frame, in frames of 1/30 s (one either side for rounding).
    const int expect = int(std::ceil((3.0f - first) * 30.0f));
    EXPECT_NEAR(frames, expect, 1);
}

// 047's drain: with the player inside the circle when the cast ends the drain hit sits on the player and the boss
// heals by what it took (40 here), but only with its heal effect (without it nothing is healed); with the player
// outside "MISS!" shows over the boss and the escape is graded; a battle allows ATK_F_DRAIN_NUM drains (BOSSVAR_016),
// the next attack F ends at once.
TEST_F(cBoss047Test, TheDrainHealsByWhatItTookOrShowsMiss) {
    const Obj<cBoss047Behaviour> b = Start<cBoss047Behaviour>(47);
    ASSERT_NE(b, nullptr);
    auto& enemy = Tovrin1::GM::cBattleParam::instance()->enemy;
    enemy.hpMax = 1000;
    enemy.hp = 500;
    WingedTemplate<cChaseBullet0471>(true, true);
    WingedTemplate<cChaseBullet0473>();
    WingedTemplate<cChaseBullet0474>();
    WingedTemplate<cChaseBullet0475>();
    auto runF = [&](int32_t limit) {
        StepUntil(
            [&] {
                if (!(b->m_ActionRunning && b->m_Action == cBossBehaviour::eAction::ACTION_ATTACK_F))
                    b->m_NextAction = cBossBehaviour::eAction::ACTION_ATTACK_F;
                return b->m_ActionRunning && b->m_Action == cBossBehaviour::eAction::ACTION_ATTACK_F;
            },
            200);
        b->m_NextAction = cBossBehaviour::eAction::ACTION_SLEEP;
        // The hit's damage as the collision would write it on the player.
        StepUntil(
            [&] {
                for (const Ref<cChaseEnemy>& e : mm->GetBullets())
                    if (const auto hit = RefAs<cChaseBullet0474>(e); hit != nullptr && hit->GetObject() != nullptr)
                        hit->GetObject()->GetComponent<cChaseAttackInfo>()->m_LastDamage = 40;
                return !(b->m_ActionRunning && b->m_Action == cBossBehaviour::eAction::ACTION_ATTACK_F);
            },
            limit);
    };
    // The heal goes with its effect: a catch without the heal effect heals nothing.
    const Obj<GameObject> healOrg = cBoss047Behaviour::m_Drain_getOrg;
    const Obj<GameObject> heal = GameObject::Create(u"heal");
    struct Case {
        float moveTime, scale;
        bool caught, healEffect;
    } cases[] = {{0, 0, true, true}, {0, 0, true, false}, {0.01f, 0.01f, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "caught " << c.caught << " heal effect " << c.healEffect);
        cBoss047Behaviour::m_Drain_getOrg = c.healEffect ? heal : nullptr;
        WingedVariables({{K::BOSSVAR_012, c.moveTime}, {K::BOSSVAR_015, c.scale}, {K::BOSSVAR_016, 5}});
        cBoss047Behaviour::m_DrainNum = 0;
        b->ATK_F_DRAIN_NUM = 1;
        const int32_t shown = Tovrin1::Common::cChaseNamePanel::s_Shown;
        if (!c.caught)
            SetBossDistance(60);
        const int64_t hp = enemy.hp, healed = b->m_Healed;
        const int32_t drains = b->m_Drains, misses = b->m_Misses;
        runF(70 * 30);
        if (c.caught) {
            EXPECT_EQ(b->m_Drains, drains + 1);
            const int64_t gain = c.healEffect ? 40 : 0;
            EXPECT_EQ(b->m_Healed, healed + gain);
            EXPECT_EQ(enemy.hp, hp + gain) << "healed by what the drain took, only with the heal effect";
        } else {
            EXPECT_EQ(b->m_Misses, misses + 1);
            EXPECT_EQ(Tovrin1::Common::cChaseNamePanel::s_Shown, shown + 1);
            EXPECT_EQ(Tovrin1::Common::cChaseNamePanel::s_LastText, System::String(u"MISS!"));
            EXPECT_EQ(enemy.hp, hp);
        }
        EXPECT_EQ(cBoss047Behaviour::m_DrainNum, 1);
    }
    cBoss047Behaviour::m_Drain_getOrg = healOrg;
    // The battle's one drain is spent: attack F gives the action back at once, and leaves its drain values alone.
    const int32_t drains = b->m_Drains + b->m_Misses;
    WingedVariables({{K::BOSSVAR_012, 4}, {K::BOSSVAR_015, 7}, {K::BOSSVAR_016, 5}});
    const float moveTime = b->ATK_F_MOVE_TIME, scale = b->ATK_F_DRAIN_SCALE;
    runF(10);
    EXPECT_EQ(b->ATK_F_MOVE_TIME, moveTime);
    EXPECT_EQ(b->ATK_F_DRAIN_SCALE, scale);
    EXPECT_EQ(b->m_Drains + b->m_Misses, drains);
    EXPECT_FALSE(b->m_ActionRunning && b->m_Action == cBossBehaviour::eAction::ACTION_ATTACK_F);
}

// Attacks D and E open as every attack does: after ActionWaitZ they wait for the run (at most 3 s while the boss is
// not in its run state, then 2 s more) before they take the boss out of the collisions and move.
TEST_F(cBoss047Test, AttacksDAndEWaitForTheRunBeforeTheyMove) {
    const Obj<cBoss047Behaviour> b = Start<cBoss047Behaviour>(47);
    ASSERT_NE(b, nullptr);
    WingedVariables({});
    WingedTemplate<cChaseBullet0472>();
    struct Case {
        const char* name;
        IEnumerator (cBoss047Behaviour::*attack)();
        cBossBehaviour::eAction action;
        float wait1, wait2;
    } cases[] = {
        {"D", &cBoss047Behaviour::ActionTypeAtkD, cBossBehaviour::eAction::ACTION_ATTACK_D, b->ATK_D_START_WAIT1,
         b->ATK_D_START_WAIT2},
        {"E", &cBoss047Behaviour::ActionTypeAtkE, cBossBehaviour::eAction::ACTION_ATTACK_E, b->ATK_E_START_WAIT1,
         b->ATK_E_START_WAIT2},
    };
    EXPECT_EQ(b->ATK_E_START_WAIT1, 3.0f);
    EXPECT_EQ(b->ATK_E_START_WAIT2, 2.0f);
    const double dt = 1.0 / 70.0;
    for (const Case& c : cases) {
        b->StopAllCoroutines();
        b->SetNotCollision2D(false);
        b->m_ActionRunning = false;
        const int32_t rushes = b->m_Rushes, waves = b->m_Waves;
        b->m_NextAction = cBossBehaviour::eAction::ACTION_SLEEP;
        b->StartCoroutine((b.Get()->*c.attack)());
        ASSERT_EQ(b->m_Action, c.action) << c.name;
        const int32_t frames = StepUntil([&] { return b->get_NotCollision2D(); }, 70 * 10, dt);
        EXPECT_TRUE(b->get_NotCollision2D()) << c.name;
        EXPECT_GE(frames * dt, c.wait1 + c.wait2 - 0.05) << c.name << ": waited for the run";
        EXPECT_EQ(b->m_Rushes, rushes) << c.name;
        EXPECT_EQ(b->m_Waves, waves) << c.name;
    }
}

// Attack E (047) and attack B (050) hold on plain frames: a wall attack on the boss once it stands does not hold
// back its wave, which leaves at the hold's time as it would untouched.
TEST_F(cBoss047Test, Boss047sWindWaveKeepsItsTimeWhileTheBossIsWallAttacked) {
    WingedTemplate<cChaseBullet0472>();
    const Obj<cBoss047Behaviour> b = Start<cBoss047Behaviour>(47);
    ASSERT_NE(b, nullptr);
    WaveLeavesWhileWallAttacked(b, &cBoss047Behaviour::ActionTypeAtkE, b->ATK_E_WAIT1);
}

TEST_F(cBoss047Test, Boss050sWaveKeepsItsTimeWhileTheBossIsWallAttacked) {
    WingedTemplate<cChaseBullet0501>();
    const Obj<cBoss050Behaviour> b = Start<cBoss050Behaviour>(50);
    ASSERT_NE(b, nullptr);
    WaveLeavesWhileWallAttacked(b, &cBoss050Behaviour::ActionTypeAtkB, b->ATK_B_WAIT1);
}

// Attack A's timed events run before the frame's placing: the feathers (1.0 s into the phase) leave from where the
// boss stood when the frame began (the test nudges the boss along the course before each frame, which the placing
// then undoes).
TEST_F(cBoss047Test, TheFeathersLeaveFromWhereTheBossStoodBeforeTheFramesPlacing) {
    const Obj<cBoss047Behaviour> b = Start<cBoss047Behaviour>(47);
    ASSERT_NE(b, nullptr);
    WingedTemplate<cChaseBullet0476>(true, false, true);
    WingedVariables({});
    b->m_NextAction = cBossBehaviour::eAction::ACTION_SLEEP;
    b->StartCoroutine(b->ActionTypeAtkA());
    float zBefore = b->m_Z;
    const int32_t feathers = b->m_Feathers;
    StepUntil(
        [&] {
            if (b->m_Feathers != feathers)
                return true;
            b->m_Z += 0.5f;
            zBefore = b->m_Z;
            return false;
        },
        70 * 15);
    ASSERT_GT(b->m_Feathers, feathers);
    ASSERT_FALSE(mm->GetBullets().empty());
    const Ref<cChaseEnemy> feather = mm->GetBullets().back(); // the last feather made
    ASSERT_GT(std::fabs(zBefore - b->m_Z), 0.4f) << "the placing moved the boss in that frame";
    EXPECT_NEAR(feather->m_Z - mm->GetBossZ(), zBefore, 0.05f);
}

// Attack A closes with its hold after the tornadoes whatever their count: a class set to none still stands its
// stance and the ATK_A_WAIT2 hold before it ends.
TEST_F(cBoss047Test, Boss050sAttackAHoldsAfterItsTornadoesEvenWithNone) {
    const Obj<cBoss050Behaviour> b = Start<cBoss050Behaviour>(50);
    ASSERT_NE(b, nullptr);
    WingedTemplate<cChaseBullet0503>(true, false, true);
    WingedVariables({});
    b->ATK_A_EF_NUM = 0;
    b->m_NextAction = cBossBehaviour::eAction::ACTION_SLEEP;
    b->StartCoroutine(b->ActionTypeAtkA());
    StepUntil([&] { return b->get_NotCollision2D(); }, 70 * 10);
    ASSERT_TRUE(b->get_NotCollision2D());
    const double dt = 1.0 / 70.0;
    // The close gives the boss back to the collisions.
    const int32_t frames = StepUntil([&] { return !b->get_NotCollision2D(); }, 70 * 20, dt);
    EXPECT_FALSE(b->get_NotCollision2D());
    EXPECT_GE(frames * dt, 1.0 + b->ATK_A_WAIT1 + b->ATK_A_WAIT2 - 0.05) << "the 1 s move, the stance and the hold";
}

// 050's near attacks read their stage blocks once they have opened: a value the stage holds by the end of the
// opening wait is the one the attack takes.
TEST_F(cBoss047Test, Boss050sNearAttacksReadTheirBlocksAfterTheOpening) {
    const Obj<cBoss050Behaviour> b = Start<cBoss050Behaviour>(50);
    ASSERT_NE(b, nullptr);
    WingedVariables({});
    b->m_NextAction = cBossBehaviour::eAction::ACTION_SLEEP;
    b->StartCoroutine(b->ActionTypeNAtkB());
    EXPECT_FLOAT_EQ(b->ATK_NB_MOVE_TIME, 3.0f) << "the constructor's, untouched at the start";
    WingedVariables({{K::BOSSVAR_007, 6}, {K::BOSSVAR_008, 1}, {K::BOSSVAR_009, 4}, {K::BOSSVAR_010, 1},
                     {K::BOSSVAR_011, 2}});
    StepUntil([&] { return b->get_NotCollision2D(); }, 70 * 5);
    EXPECT_FLOAT_EQ(b->ATK_NB_MOVE_TIME, 6.0f);
    EXPECT_FLOAT_EQ(b->ATK_NB_DRAIN_SCALE, 4.0f);
    StepUntil([&] { return !b->m_ActionRunning; }, 70 * 30);
    b->StopAllCoroutines();
    b->SetNotCollision2D(false);
    b->m_ActionRunning = false;
    WingedVariables({});
    b->StartCoroutine(b->ActionTypeNAtkA());
    EXPECT_FLOAT_EQ(b->ATK_NA_WAIT3, 0.9f) << "the constructor's, untouched at the start";
    WingedVariables({{K::BOSSVAR_004, 3}, {K::BOSSVAR_005, 5}, {K::BOSSVAR_006, 2}});
    StepUntil([&] { return b->get_NotCollision2D(); }, 70 * 5);
    EXPECT_FLOAT_EQ(b->ATK_NA_WAIT3, 3.0f);
    EXPECT_FLOAT_EQ(b->ATK_NA_SPEED, 0.5f);
    EXPECT_FLOAT_EQ(b->ATK_NA_WAIT5, 2.0f);
}

// Attack C's timed events run before the frame's placing: the mark (1.0 s, in the rise) takes the boss's yaw from
// where it stood when the frame began, not from where the rise puts it this frame (the test nudges the boss along
// the course before each frame, which the rise's placing then undoes).
TEST_F(cBoss047Test, TheSwoopsMarkTakesItsYawBeforeTheFramesPlacing) {
    // The game's random draws (seeded from the clock) decide where the rise stands in the mark's frame; about one
    // seed in fifteen leaves it unmoved there, which would hide what the test looks for.
    GetScriptingRand().SetSeed(47);
    const Obj<cBoss047Behaviour> b = Start<cBoss047Behaviour>(47);
    ASSERT_NE(b, nullptr);
    WingedTemplate<cChaseBullet0471>(true, true);
    WingedVariables({});
    b->m_NextAction = cBossBehaviour::eAction::ACTION_SLEEP;
    b->StartCoroutine(b->ActionTypeAtkC());
    auto yaw = [&](float z) {
        return std::atan2(-(b->m_TargetZ - z - mm->GetBossZ()) * 0.3f, (b->m_TargetX - b->m_X) * 2.6f) * 57.29578f -
               90.0f;
    };
    float zBefore = b->m_Z;
    const int32_t marks = b->m_Marks;
    StepUntil(
        [&] {
            if (b->m_Marks != marks)
                return true;
            // Nudged each frame so that the frame's placing visibly moves the boss back.
            b->m_Z += 0.5f;
            zBefore = b->m_Z;
            return false;
        },
        70 * 15);
    ASSERT_EQ(b->m_Marks, marks + 1);
    ASSERT_GT(std::fabs(yaw(zBefore) - yaw(b->m_Z)), 1e-4f) << "the placing moved the boss in that frame";
    EXPECT_NEAR(b->m_LastYdeg, yaw(zBefore), 1e-4f);
}

// The swoop's slash starts in the frame its remaining time crosses ATK_NA_EF_ZAN (0.5 s): at speed 1 (BOSSVAR_005 10)
// it slashes once and the slash is judged; at speed 2 (BOSSVAR_005 20) the swoop lasts 0.45 s and never slashes;
// without the slash prefab it never slashes either.
TEST_F(cBoss047Test, TheSwoopSlashesOnlyWhenItOutlastsTheSlashTime) {
    EffectTemplate(
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss013_Type002/Eff_boss013_Type002_NearAttack1_Slash_00.prefab",
        false);
    const Obj<cBoss050Behaviour> b = Start<cBoss050Behaviour>(50);
    ASSERT_NE(b, nullptr);
    WingedTemplate<cChaseBullet0502>(true, true);
    const Obj<GameObject> slashOrg = cBoss050Behaviour::m_Slash_00Org;
    ASSERT_NE(slashOrg, nullptr);
    struct Case {
        float speed;
        bool prefab;
        int32_t slashes;
    } cases[] = {{10, true, 1}, {20, true, 0}, {10, false, 0}};
    for (const Case& c : cases) {
        cBoss050Behaviour::m_Slash_00Org = c.prefab ? slashOrg : nullptr;
        WingedVariables({{K::BOSSVAR_004, 1}, {K::BOSSVAR_005, c.speed}, {K::BOSSVAR_006, 0.5f}});
        const int32_t before = b->m_Slashes, judged = b->m_SlashJudged, marks = b->m_Marks;
        StepUntil(
            [&] {
                if (!(b->m_ActionRunning && b->m_Action == cBossBehaviour::eAction::ACTION_NEAR_ATTACK_A))
                    b->m_NextAction = cBossBehaviour::eAction::ACTION_NEAR_ATTACK_A;
                return b->m_ActionRunning && b->m_Action == cBossBehaviour::eAction::ACTION_NEAR_ATTACK_A;
            },
            100);
        b->m_NextAction = cBossBehaviour::eAction::ACTION_SLEEP;
        StepUntil([&] { return !(b->m_ActionRunning && b->m_Action == cBossBehaviour::eAction::ACTION_NEAR_ATTACK_A); },
                  70 * 20);
        EXPECT_FLOAT_EQ(b->ATK_NA_SPEED, c.speed * 0.1f);
        EXPECT_EQ(b->m_Slashes - before, c.slashes) << c.speed << " " << c.prefab;
        EXPECT_EQ(b->m_SlashJudged - judged, c.slashes) << c.speed << " " << c.prefab;
        EXPECT_EQ(b->m_Marks - marks, 1) << "one mark where the player was";
    }
}

// 050's start faces the boss back to -180 with its aim whole whatever the prefab stored, and every preload asks the
// projectiles for their templates, so one whose statics were released alone loads again.
TEST_F(cBoss047Test, TheBoss050StartResetsItsFacingAndEveryPreloadAsksTheProjectiles) {
    const Obj<cBoss050Behaviour> b = Start<cBoss050Behaviour>(50);
    ASSERT_NE(b, nullptr);
    b->m_LastYdeg = 35;
    b->m_AimRate = 0.25f;
    b->Start();
    EXPECT_EQ(b->m_LastYdeg, -180.0f);
    EXPECT_EQ(b->m_AimRate, 1.0f);
    ASSERT_TRUE(cBoss050Behaviour::m_Loaded);
    cChaseBullet0503::unload();
    cChaseBullet0506::unload();
    b->preload();
    EXPECT_TRUE(cChaseBullet0503::m_Loaded);
    EXPECT_TRUE(cChaseBullet0506::m_Loaded);
}

// Attack A's three feathers fan about the boss's heading turned round (yaw + 150, + 180, + 210 with the angle 30),
// a heading that reaches 360 brought back once; a bomb's distance is the player's way out of its box along local x or
// z, 0 inside.
TEST_F(cBoss047Test, TheFeathersFanAndTheBombsBoxDistance) {
    struct Case {
        float yaw, angle;
        int32_t i;
        float expect;
    } cases[] = {{0, 30, 0, 150}, {0, 30, 1, 180}, {0, 30, 2, 210}, {200, 30, 2, 50}, {170, 0.1f, 1, 350}};
    for (const Case& c : cases)
        EXPECT_NEAR(cBoss047Behaviour::FeatherAngle(c.yaw, c.angle, c.i), c.expect, 1e-4f) << c.yaw << " " << c.i;
    const TavroEngine::Vector3 center(0, 2.5f, -5), size(2, 5, 10);
    EXPECT_EQ(cBoss047Behaviour::BoxDistance({0, 0, -5}, center, size), 0.0f);
    EXPECT_NEAR(cBoss047Behaviour::BoxDistance({3, 0, -5}, center, size), 2.0f, 1e-5f);
    EXPECT_NEAR(cBoss047Behaviour::BoxDistance({1.5f, 0, 4}, center, size), 4.0f, 1e-5f);
}

// Attack B's block: BOSSVAR_003 not above 0 gives the lights 5 s, the laser 2 s, the sweep 40 degrees and 1 s
// still, so the laser starts at 5.9 s, the first phase lasts 7.9 s and the guide comes at 9.0 s; the laser's still
// time stays at least 0.1 s short of its life, and a life at its least 0.1 s leaves a still time of 0.1 s (the range
// read low first) and a sweep that turns at the laser's end. The sweep turns toward the player's side: -degree for a
// player at local x > 0, +degree at x <= 0, after the still time.
TEST_F(cBoss047Test, TheSweepTuningFallsBackAndTheSweepTurnsTowardThePlayersSide) {
    struct Case {
        float var3, var4, var5, var18;
        float efEnd, ef2Wait, ef2End, ef2Wait2, degree, wait1, tutorial1;
    } cases[] = {
        {0, 3, 70, 0.5f, 5, 5.9f, 2, 1, 40, 7.9f, 9},
        {-1, 9, 9, 9, 5, 5.9f, 2, 1, 40, 7.9f, 9},
        {3, 1, 120, 5, 3, 3.9f, 1, 0.9f, 90, 6, 7},
        {20, 0.05f, 0.01f, 0, 10, 10.9f, 0.1f, 0.1f, 0.1f, 11, 14},
    };
    for (const Case& c : cases) {
        WingedVariables(
            {{K::BOSSVAR_003, c.var3}, {K::BOSSVAR_004, c.var4}, {K::BOSSVAR_005, c.var5}, {K::BOSSVAR_018, c.var18}});
        cBoss047Behaviour b;
        b.ReadSweepTuning();
        EXPECT_FLOAT_EQ(b.ATK_B_EF_END, c.efEnd) << c.var3;
        EXPECT_FLOAT_EQ(b.ATK_B_EF1_END, c.efEnd) << c.var3;
        EXPECT_NEAR(b.ATK_B_EF2_WAIT, c.ef2Wait, 1e-5f) << c.var3;
        EXPECT_FLOAT_EQ(b.ATK_B_EF2_END, c.ef2End) << c.var3;
        EXPECT_NEAR(b.ATK_B_EF2_WAIT2, c.ef2Wait2, 1e-5f) << c.var3;
        EXPECT_FLOAT_EQ(b.ATK_B_ROT_DEGREE, c.degree) << c.var3;
        EXPECT_NEAR(b.ATK_B_WAIT1, c.wait1, 1e-5f) << c.var3;
        EXPECT_NEAR(b.ATK_B_TUTORIAL1, c.tutorial1, 1e-5f) << c.var3;
    }
    struct Yaw {
        float playerX, rotTime, t, expect;
    } yaws[] = {{1, 1, 1.5f, -180}, {1, 1, 0.5f, -200},  {1, 1, 0, -220},     {1, 1, -0.02f, -220},
                {0, 1, 0, -140},    {-1, 1, 0.5f, -160}, {1, 0, 0.05f, -180}, {1, 0, 0, -220}};
    for (const Yaw& y : yaws)
        EXPECT_NEAR(cBoss047Behaviour::SweepYaw(-180, 40, y.playerX, y.rotTime, y.t), y.expect, 1e-4f)
            << y.playerX << " " << y.rotTime << " " << y.t;
}

// Attack B at the fallbacks with the player on either side of the boss's heading: both searchlights (the second
// stops the aim, and the heading is then turned 30 degrees off the player one way or the other), then (5 s after the
// first light) the laser at the signal object with attack B's record; its hit is dodged by moving for its first second
// and by sliding after; it turns 40 degrees toward the player's side, the two runs opposite ways, and is gone 3 s after
// it came; the sweep is graded once and the attack ends.
TEST_F(cBoss047Test, TheLaserSweepsTowardThePlayerAndChangesItsHitToSlide) {
    const Obj<cBoss047Behaviour> b = Start<cBoss047Behaviour>(47);
    ASSERT_NE(b, nullptr);
    const std::string e = std::string(cChaseBullet0476::EFFPATH) + "Eff_Boss012_Type002_";
    EffectTemplate(e + "SearchLight_00.prefab", false);
    EffectTemplate(e + "SearchLight_01.prefab", false);
    EffectTemplate(e + "Laser_00.prefab", true);
    cBoss047Behaviour::unload();
    b->preload();
    ASSERT_NE(cBoss047Behaviour::m_Laser_00Org, nullptr);
    WingedVariables({});
    const double dt = 1.0 / 30.0;
    float turned[2] = {0, 0};
    for (int32_t side = 0; side < 2; ++side) {
        const int32_t lights = b->m_Lights, lasers = b->m_Lasers, judged = b->m_SweepJudged;
        StepUntil(
            [&] {
                if (!(b->m_ActionRunning && b->m_Action == cBossBehaviour::eAction::ACTION_ATTACK_B))
                    b->m_NextAction = cBossBehaviour::eAction::ACTION_ATTACK_B;
                return b->m_ActionRunning && b->m_Action == cBossBehaviour::eAction::ACTION_ATTACK_B;
            },
            200, dt);
        b->m_NextAction = cBossBehaviour::eAction::ACTION_SLEEP;
        int32_t f = 0, firstLight = -1, laserFrom = -1, laserTo = -1, slideFrom = -1;
        float yawAtLaser = 0, yawAtEnd = 0;
        bool turnedAway = false;
        for (; f < 30 * 30 && b->m_ActionRunning && b->m_Action == cBossBehaviour::eAction::ACTION_ATTACK_B; ++f) {
            Step(dt);
            // The boss faces the player until its second light stops the aim; then its heading is turned 30 degrees
            // one way or the other, so that the player is off it on one side when the laser comes.
            if (!turnedAway && b->m_Lights == lights + 2) {
                turnedAway = true;
                EXPECT_EQ(b->m_AimRate, 0.0f) << "the second light stops the aim";
                b->m_LastYdeg += side == 0 ? 30.0f : -30.0f;
                b->m_ControlObject->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, b->m_LastYdeg, 0));
            }
            if (firstLight < 0 && b->m_Lights > lights)
                firstLight = f;
            if (b->m_LaserObj != nullptr) {
                if (laserFrom < 0) {
                    laserFrom = f;
                    yawAtLaser = b->m_LastYdeg;
                    ASSERT_NE(b->m_LaserObj->GetComponent<cChaseAttackInfo>(), nullptr);
                    EXPECT_EQ(b->m_LaserObj->GetComponent<cChaseAttackInfo>()->m_Kind, K::BOSS_ATTACK_B);
                    EXPECT_EQ(b->m_LaserObj->transform()->parent().Get(), BossEntity()->m_Signal->transform().Get());
                }
                laserTo = f;
                yawAtEnd = b->m_LastYdeg;
                const auto type = b->m_LaserObj->GetComponentInChildren<cChaseCollision>()->m_Type;
                if (slideFrom < 0 && type == cChaseCollision::eType::TYPE_SLIDE)
                    slideFrom = f;
                if (slideFrom < 0) {
                    EXPECT_EQ(type, cChaseCollision::eType::TYPE_MOVE) << f;
                    EXPECT_NEAR(b->m_LastYdeg, yawAtLaser, 1.5f) << "still before it sweeps: " << f;
                }
            }
        }
        EXPECT_FALSE(b->m_ActionRunning && b->m_Action == cBossBehaviour::eAction::ACTION_ATTACK_B) << "ends";
        StepUntil([&] { return b->m_LaserObj == nullptr; }, 120, dt);
        EXPECT_EQ(b->m_Lights - lights, 2) << side;
        EXPECT_EQ(b->m_Lasers - lasers, 1) << side;
        EXPECT_EQ(b->m_SweepJudged - judged, 1) << side;
        ASSERT_GE(firstLight, 0);
        ASSERT_GE(laserFrom, 0);
        EXPECT_NEAR((laserFrom - firstLight) * dt, 5.0, 0.1) << "the laser comes 5 s after the first light";
        EXPECT_NEAR((slideFrom - laserFrom) * dt, 1.0, 0.1) << "moved past for 1 s, then slid under";
        EXPECT_NEAR((laserTo - laserFrom + 1) * dt, 3.0, 0.1) << "2 s of sweep and 1 s of fading";
        turned[side] = yawAtEnd - yawAtLaser;
        EXPECT_NEAR(std::fabs(turned[side]), 40.0f, 1e-3f) << side;
    }
    EXPECT_LT(turned[0] * turned[1], 0) << "a boss on the other side sweeps the other way";
}

} // namespace BossTests
