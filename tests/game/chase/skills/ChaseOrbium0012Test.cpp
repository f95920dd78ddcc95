// The two barriers: a tap's barrier of the action's points for at least 3 s, the hits it absorbs (300 then 300 of
// 500: 0 then 100 through) and its break sound right after, the erase sound when its time runs out, the effect's life
// points left as they started, the object that lives a second past the barrier's time (and follows a new barrier of
// its kind raised in that second), a supporter's barrier, both kinds up at once taking their own hits, and the id
// outside a kind's table that raises nothing.

#include <gtest/gtest.h>

#include "game/chase/enemybehaviours/mbChaseEnemy.h"
#include "game/chase/skills/cChaseOrbiumBarrier.h"
#include "game/effects/Barriers.h"
#include "tests/game/chase/skills/SkillKindFixture.h"
#include "tests/support/LogCapture.h"

namespace ChaseStageTests {
namespace {

using namespace Tovrin1::Chase;
using Tovrin1::GM::eOrbiumAction;

class ChaseOrbium0012Test : public SkillKindTest {
protected:
    void SetUp() override {
        SkillKindTest::SetUp();
        s_Sounds.clear();
        ChaseSoundTrace::sink = [](std::string_view name) { s_Sounds.emplace_back(name); };
        cChaseOrbium0012Beh::m_HP = cChaseOrbium0013Beh::m_HP = 0;
        cChaseOrbium0012Beh::m_BarrierParam = cChaseOrbium0013Beh::m_BarrierParam = nullptr;
        RegisterBarrierTemplates();
    }
    void TearDown() override {
        ChaseSoundTrace::sink = nullptr;
        cChaseOrbium0012Beh::m_HP = cChaseOrbium0013Beh::m_HP = 0;
        cChaseOrbium0012Beh::m_BarrierParam = cChaseOrbium0013Beh::m_BarrierParam = nullptr;
        SkillKindTest::TearDown();
    }
    static bool Played(const char* name) { return std::find(s_Sounds.begin(), s_Sounds.end(), name) != s_Sounds.end(); }
    static inline std::vector<std::string> s_Sounds;
    void Raise(eOrbiumAction a, int32_t id, int64_t points, float duration) {
        auto ma = SkillAction(a, id, eOrbiumAction::NONE, points);
        ma->duration = duration;
        Fire(ma);
    }
};

TEST_F(ChaseOrbium0012Test, ATapsBarrierAbsorbsItsPointsAndBreaksWithItsSoundRightAfter) {
    Raise(eOrbiumAction::BARRIER, 20, 500, 2.0f);
    ASSERT_EQ(cChaseOrbium0012Beh::m_HP, 500);
    EXPECT_EQ(cChaseOrbium0012Beh::m_MaxHP, 500);
    EXPECT_NEAR(cChaseOrbium0012Beh::m_TimeLeft, cChaseOrbiumMisc::LIFE_MIN, 0.05f) << "at least 3 s";
    EXPECT_FALSE(cChaseOrbium0012Beh::m_IsSupportSkill);
    EXPECT_FALSE(Firing<cChaseOrbium0012Beh>()) << "the behaviour raised it and went";
    const auto objects = Live<cChaseOrbium0012010>();
    ASSERT_EQ(objects.size(), 1u);
    const Obj<Eff_MagicBarrierPara2> effect = cChaseOrbium0012Beh::m_BarrierParam;
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(cChaseOrbium0012Beh::SetDamage(300), 0);
    EXPECT_EQ(cChaseOrbium0012Beh::m_HP, 200);
    EXPECT_TRUE(effect->m_hitTrigger);
    Step();
    EXPECT_EQ(cChaseOrbium0012Beh::SetDamage(300), 100);
    EXPECT_EQ(cChaseOrbium0012Beh::m_HP, 0);
    EXPECT_LE(effect->m_barrierLifeTime, 0.1f) << "cut to fade at once";
    EXPECT_EQ(cChaseOrbium0012Beh::SetDamage(300), 300) << "nothing up: all through";
    StepFor(0.15);
    EXPECT_TRUE(Played("se_magic_barrier_hit"));
    EXPECT_TRUE(Played("se_magic_barrier_break"));
    EXPECT_FALSE(Played("se_magic_barrier_erase"));
    EXPECT_EQ(cChaseOrbium0012Beh::m_BarrierParam, nullptr);
    EXPECT_NEAR(LifeOf(objects[0]) + 0.15 + 2.0 / 60, cChaseOrbiumMisc::LIFE_MIN + 1.0, 0.07)
        << "the object keeps the life it was given, a second past the barrier's time";
}

// The skill works its effect through the effect's time and its hit flash only: the effect's life points stay as
// they started however much the barrier absorbs, so the effect keeps its own colour and a renewal fades it in again.
TEST_F(ChaseOrbium0012Test, TheEffectsLifePointsStayAsTheyStartedWhileTheBarrierAbsorbs) {
    Raise(eOrbiumAction::BARRIER, 20, 500, 5.0f);
    const Obj<Eff_MagicBarrierPara2> effect = cChaseOrbium0012Beh::m_BarrierParam;
    ASSERT_NE(effect, nullptr);
    Step();
    for (const int64_t hit : {250, 5, 100}) {
        cChaseOrbium0012Beh::SetDamage(hit);
        Step();
        EXPECT_FLOAT_EQ(effect->m_barrierLifePoint, effect->StartHP()) << hit;
        TavroEngine::Color c;
        EXPECT_FALSE(BarrierColour(effect->m_barrierLifePoint, effect->StartHP(), effect->m_1DCinCollor,
                                   effect->m_2DCinCollor, effect->m_barrier1DownCollor, effect->m_barrier2DownCollor,
                                   c))
            << hit;
    }
}

TEST_F(ChaseOrbium0012Test, ABarrierWhoseTimeRunsOutEndsWithTheEraseSound) {
    Raise(eOrbiumAction::MBARRIER, 118, 50, 4.0f);
    ASSERT_EQ(cChaseOrbium0013Beh::m_HP, 50);
    EXPECT_EQ(Live<cChaseOrbium0013010>().at(0)->m_PrefabIndex, 2);
    StepFor(3.9);
    EXPECT_EQ(cChaseOrbium0013Beh::m_HP, 50);
    StepFor(0.2);
    EXPECT_EQ(cChaseOrbium0013Beh::m_HP, 0);
    EXPECT_TRUE(Played("se_magic_mbarrier_erase"));
    EXPECT_FALSE(Played("se_magic_mbarrier_break"));
}

// An object in the second after its barrier ended mirrors the kind's running barrier, so a new barrier raised then
// keeps it alive with the new one; the new barrier still ends once, with one erase sound.
TEST_F(ChaseOrbium0012Test, AnObjectInItsLastSecondLivesOnWithANewBarrierOfItsKind) {
    Raise(eOrbiumAction::BARRIER, 20, 100, 3.0f);
    StepFor(3.2);
    ASSERT_EQ(cChaseOrbium0012Beh::m_HP, 0) << "timed out";
    const auto old = Live<cChaseOrbium0012010>();
    ASSERT_EQ(old.size(), 1u) << "its object has its last second to go";
    Raise(eOrbiumAction::BARRIER, 20, 100, 5.0f);
    ASSERT_EQ(Live<cChaseOrbium0012010>().size(), 2u);
    StepFor(2.0);
    EXPECT_NE(old[0]->GetObject(), nullptr) << "past its own end, alive with the new barrier";
    StepFor(3.2);
    EXPECT_EQ(cChaseOrbium0012Beh::m_HP, 0);
    EXPECT_EQ(std::count(s_Sounds.begin(), s_Sounds.end(), "se_magic_barrier_erase"), 2) << "once per barrier";
    StepFor(1.1);
    EXPECT_TRUE(Live<cChaseOrbium0012010>().empty()) << "both end a second after the new barrier";
}

TEST_F(ChaseOrbium0012Test, BothKindsUpAtOnceTakeTheirOwnHitsAndARenewalReachesTheObject) {
    Raise(eOrbiumAction::BARRIER, 121, 100, 5.0f);
    Raise(eOrbiumAction::MBARRIER, 116, 80, 5.0f);
    EXPECT_EQ(cChaseOrbium0012Beh::SetDamage(30), 0);
    EXPECT_EQ(cChaseOrbium0012Beh::m_HP, 70);
    EXPECT_EQ(cChaseOrbium0013Beh::m_HP, 80);
    EXPECT_EQ(cChaseOrbium0013Beh::SetDamage(90), 10);
    EXPECT_EQ(cChaseOrbium0012Beh::m_HP, 70);
    // The tapped barrier renewed: refilled and its time set again; the object lives for the new time.
    StepFor(4.0);
    Raise(eOrbiumAction::BARRIER, 121, 100, 5.0f);
    EXPECT_EQ(cChaseOrbium0012Beh::m_HP, 100);
    EXPECT_EQ(Live<cChaseOrbium0012010>().size(), 1u);
    StepFor(4.0);
    EXPECT_EQ(cChaseOrbium0012Beh::m_HP, 100) << "still up past its first five seconds";
    EXPECT_EQ(Live<cChaseOrbium0012010>().size(), 1u);
}

TEST_F(ChaseOrbium0012Test, ASupportersBarrierTakesTheSkillsTimeAndPoints) {
    cChaseOrbium0012Beh::m_OrbiumAction = SkillAction(eOrbiumAction::BARRIER, 20, eOrbiumAction::NONE, 999);
    cChaseOrbium0012Beh::m_ID = 20;
    const Obj<cChaseOrbium0012Beh> beh = mm->gameObject()->AddComponent<cChaseOrbium0012Beh>();
    beh->m_SSDuration = 6.0f;
    beh->m_SSMaxHP = 120;
    Step();
    EXPECT_EQ(cChaseOrbium0012Beh::m_HP, 120);
    EXPECT_NEAR(cChaseOrbium0012Beh::m_TimeLeft, 6.0f, 0.05f);
    EXPECT_TRUE(cChaseOrbium0012Beh::m_IsSupportSkill);
}

TEST_F(ChaseOrbium0012Test, AnIdOutsideAKindsTableRaisesNothing) {
    LogCapture log;
    Raise(eOrbiumAction::BARRIER, 116, 100, 5.0f);
    EXPECT_EQ(cChaseOrbium0012Beh::m_HP, 0);
    EXPECT_TRUE(Live<cChaseOrbium0012010>().empty());
    EXPECT_TRUE(log.Contains("has no barrier tier"));
}

TEST(ChaseOrbiumBarrierSounds, TheHitSoundSitsOnTheBehaviourAndTheEndSoundsOnTheObject) {
    EXPECT_STREQ(cChaseOrbium0012Beh::SE_BARRIER_HIT, "se_magic_barrier_hit");
    EXPECT_STREQ(cChaseOrbium0012010::SE_BARRIER_ERASE, "se_magic_barrier_erase");
    EXPECT_STREQ(cChaseOrbium0012010::SE_BARRIER_BREAK, "se_magic_barrier_break");
    EXPECT_STREQ(cChaseOrbium0013Beh::SE_BARRIER_HIT, "se_magic_mbarrier_hit");
    EXPECT_STREQ(cChaseOrbium0013010::SE_BARRIER_ERASE, "se_magic_mbarrier_erase");
    EXPECT_STREQ(cChaseOrbium0013010::SE_BARRIER_BREAK, "se_magic_mbarrier_break");
    const BarrierRefs refs = cChaseOrbium0013Beh::Refs();
    EXPECT_STREQ(refs.hitSe, cChaseOrbium0013Beh::SE_BARRIER_HIT);
    EXPECT_STREQ(refs.eraseSe, cChaseOrbium0013010::SE_BARRIER_ERASE);
    EXPECT_STREQ(refs.breakSe, cChaseOrbium0013010::SE_BARRIER_BREAK);
}

} // namespace
} // namespace ChaseStageTests
