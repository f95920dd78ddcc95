// The limit burst on the racing stage: its effect entered at the player, the attack it lands once on each enemy in
// its reach (and on the boss of a boss mission) with the limit burst's damage, and its effect loaded again after the
// bundle it came from was released between two turns.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/boss/cBossBehaviour.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/skills/cChaseLimitBurst003.h"
#include "game/model/cBattleDamage.h"
#include "tests/game/chase/skills/SkillKindFixture.h"
#include "tests/support/LogCapture.h"

namespace ChaseStageTests {
namespace {

using namespace Tovrin1::Chase;
using TavroEngine::GameObject;
using Tovrin1::GM::cBattleDamage;
using Tovrin1::GM::cBattleParam;

// Metres along the course as the course's frames.
float Ahead(float metres) {
    return metres / cMakeMap::FRAME_2_METER;
}

class ChaseLimitBurstTest : public SkillKindTest {
protected:
    void SetUp() override {
        SkillKindTest::SetUp();
        // No fluctuation: a burst deals its power less the defence.
        cBattleDamage::random01 = [] { return 0.5f; };
        m_Template = RegisterSkillTemplate(cChaseLimitBurst003::EFFECT_PATH);
    }
    void TearDown() override {
        cBattleDamage::random01 = nullptr;
        mm->set_ChaseBoss(nullptr);
        mm->m_BossBehaviour = nullptr;
        SkillKindTest::TearDown();
    }
    // The boss slot: a chase object at course (x, z) before the boss's base distance, with a behaviour and a
    // defence of `defence`.
    Ref<cChaseEnemy> Boss(float x, float z, float defence) {
        m_BossDefence.physicDef = defence;
        const Ref<cChaseEnemy> boss = MakeRef<cChaseEnemy>(mm->gameObject());
        m_BossObj = GameObject::Create("boss");
        boss->m_Object = m_BossObj;
        boss->m_X = x;
        boss->m_Z = z;
        boss->m_DefenceParam = &m_BossDefence;
        mm->set_ChaseBoss(boss);
        mm->m_BossBehaviour = m_BossObj->AddComponent<cBossBehaviour>();
        mm->m_BossBehaviour->m_ChaseEnemy = boss;
        return boss;
    }
    Ref<cChaseLimitBurst003> Fire(int32_t level) {
        cChaseEnemy::FireLimitBurst(level, mm->gameObject());
        const auto bursts = Live<cChaseLimitBurst003>();
        return bursts.empty() ? nullptr : bursts.back();
    }

    Obj<GameObject> m_Template;
    Obj<GameObject> m_BossObj;
    Tovrin1::GM::cDefenceParam m_BossDefence;
};

TEST_F(ChaseLimitBurstTest, EveryEnemyInItsReachTakesTheBurstOnceAndTheRestNone) {
    const float pz = mm->GetPlayerZ();
    const float px = mm->GetPlayerX();
    const struct {
        const char* where;
        float x, metres;
        bool struck;
    } rows[] = {
        {"beside the player", px, 0, true},
        {"well ahead", px, 24.5f, true},
        {"past its far edge", px, 26, false},
        {"just behind", px, -3.5f, true},
        {"too far behind", px, -5, false},
        {"two lanes over", px + 2, 8, true},
        {"beyond the road's edge", px + 3.5f, 8, false},
    };
    std::vector<Ref<cChaseEnemy>> targets;
    for (const auto& r : rows)
        targets.push_back(Target(r.x, pz + Ahead(r.metres), 5000));
    // One more that has not yet appeared when the burst goes off: struck once it has, while the burst lives.
    const Ref<cChaseEnemy> late = Target(px, pz + Ahead(10), 5000);
    late->m_AppearWait = 1.0f;

    const Ref<cChaseLimitBurst003> burst = Fire(3);
    ASSERT_NE(burst, nullptr) << "the effect is entered";
    EXPECT_EQ(burst->GetObject()->transform()->parent(), mm->transform());
    StepFor(0.5);
    late->m_AppearWait = 0;
    const double life = LifeOf(burst);
    EXPECT_NEAR(0.5 + life, cChaseLimitBurst003::LIFE_SPAN, 0.05);

    // The burst's power, 3000, against no defence.
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(targets[i]->CurrentHP(), rows[i].struck ? 2000 : 5000) << rows[i].where;
    EXPECT_EQ(late->CurrentHP(), 2000) << "struck once, after it appeared";
    EXPECT_EQ(late->m_LastDamageKind, eStageParamKind::LIMIT_BURST);
    EXPECT_EQ(mm->m_LimitBurstDefeatCount, 5) << "one count per hit";
    EXPECT_EQ(cBattleParam::instance()->limitBurstDefeatCount, 5) << "the best burst kept at its end";
}

TEST_F(ChaseLimitBurstTest, TheBossIsStruckOnceInABossMissionWithItsDefenceTakenOff) {
    auto& battle = *cBattleParam::instance();
    const struct {
        Tovrin1::GM::eMissionGoal goal;
        float metres;
        int64_t damage;
    } rows[] = {
        {Tovrin1::GM::eMissionGoal::BOSS, 15, 3000 - 60},
        {Tovrin1::GM::eMissionGoal::BOSS, 30, 0},   // beyond the reach
        {Tovrin1::GM::eMissionGoal::CONVOY, 15, 0}, // the boss slot holds the escorted vehicle
    };
    for (const auto& r : rows) {
        cMakeMap::m_MissionGoal = r.goal;
        battle.enemy.hp = battle.enemy.hpMax = 7000;
        battle.bossCauseOfDeath = Tovrin1::GM::eCauseOfDeath::NOTHING;
        const Ref<cChaseEnemy> boss = Boss(mm->GetPlayerX(), mm->GetPlayerZ() + Ahead(r.metres) - mm->GetBossZ(), 60);
        boss->set_LastDamageValue(0);
        const Ref<cChaseLimitBurst003> burst = Fire(2);
        ASSERT_NE(burst, nullptr);
        LifeOf(burst);
        // The boss's damage routine got the burst's damage (its type applies it to the hit points).
        EXPECT_EQ(boss->get_LastDamageValue(), r.damage) << r.metres;
        EXPECT_EQ(battle.bossCauseOfDeath,
                  r.damage > 0 ? Tovrin1::GM::eCauseOfDeath::HIT_TO_LIMIT_BURST : Tovrin1::GM::eCauseOfDeath::NOTHING);
        TavroEngine::Object::DestroyImmediate(m_BossObj);
    }
}

TEST_F(ChaseLimitBurstTest, AnEffectReleasedWithItsBundleIsLoadedAgain) {
    ASSERT_NE(Fire(1), nullptr);
    // The duel between two turns releases the bundle, and its objects with it; the next turn's chase loads it again.
    Tovrin1::Sys::cResources::RemoveAssetBundle(std::string("test_") + cChaseLimitBurst003::EFFECT_PATH);
    ASSERT_EQ(m_Template, nullptr);
    m_Template = RegisterSkillTemplate(cChaseLimitBurst003::EFFECT_PATH);
    LogCapture log;
    const Ref<cChaseLimitBurst003> burst = Fire(1);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(cChaseLimitBurst003::m_Eff_00Org, m_Template);
    EXPECT_FALSE(log.Contains("nothing entered"));
}

} // namespace
} // namespace ChaseStageTests
