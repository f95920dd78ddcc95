// The drain skill: the mark on the aimed target, its damage after 0.66 s and the orb it releases, the orb's curved
// 0.75 s flight to the player and its heal by DRAIN_HEAL_RATIO (0 the whole, 0.5 half cut off, negative nothing),
// the heal effect, a target gone before the tick (no damage, no orb), ZODEROD's marks 0.0625 s apart, the mark
// without a target ("Drain Error."), and the template record that leaves the stage object with its cast.

#include <gtest/gtest.h>

#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/skills/cChaseOrbium0007.h"
#include "tests/game/chase/skills/SkillKindFixture.h"
#include "tests/support/LogCapture.h"

namespace ChaseStageTests {
namespace {

using namespace Tovrin1::Chase;
using TavroEngine::GameObject;
using Tovrin1::GM::eOrbiumAction;

// Each of the three effect classes has two templates, and all six are registered, as a single cast
// runs from the mark through the orb to the heal effect.
class ChaseOrbium0007Test : public SkillKindTest {
protected:
    static void RegisterAll() {
        RegisterSkillTemplate(cChaseOrbium0007010::PATH01);
        RegisterSkillTemplate(cChaseOrbium0007010::PATH02);
        RegisterSkillTemplate(cChaseOrbium0007011::PATH01);
        RegisterSkillTemplate(cChaseOrbium0007011::PATH02);
        RegisterSkillTemplate(cChaseOrbium0007012::PATH01);
        RegisterSkillTemplate(cChaseOrbium0007012::PATH02);
    }
    void Drain(eOrbiumAction a2 = eOrbiumAction::NONE) { Fire(SkillAction(eOrbiumAction::DRAIN, 15, a2, 300)); }
    // Counts the attack records on an object. Tests compare it with an earlier count, so records
    // that were there before the cast do not matter.
    static int StageRecords(const Obj<GameObject>& obj) { return obj->GetComponents<cChaseAttackInfo>()->Length(); }
};

TEST_F(ChaseOrbium0007Test, TheMarkDrainsAfterItsDelayAndTheOrbHealsThePlayerByTheStagesRatio) {
    RegisterAll();
    // Each row pairs a ratio with the heal expected for a given damage. For 101 damage, ratio 0
    // heals 101, ratio 0.5 gives 50.5 cut to 50, and -1 heals 0.
    const struct {
        float ratio;
        int64_t (*heal)(int64_t);
    } rows[] = {{0.0f, [](int64_t d) { return d; }},
                {0.5f, [](int64_t d) { return int64_t(0.5f * float(d)); }},
                {-1.0f, [](int64_t) { return int64_t(0); }}};
    auto& player = Tovrin1::GM::cBattleParam::instance()->player;
    for (const auto& r : rows) {
        SetParam(eStageParamKind::DRAIN_HEAL_RATIO, r.ratio);
        // Without this the target of the previous row would keep index 0, and the aim below would
        // pick it instead of the new one.
        mm->m_ChaseEnemies.clear();
        const Ref<cChaseEnemy> e = Target(1.0f, mm->GetPlayerZ() + 25.0f, 5000);
        // Reset for each row, so that the heal of the previous one is not counted again.
        player.hp = 100;
        mm->m_AimedEnemy = 0;
        Drain();
        const auto marks = Live<cChaseOrbium0007012>();
        ASSERT_FALSE(marks.empty());
        // Marks outlive their tick, so one from an earlier row may still be in the list; the
        // newest is at the back.
        const Ref<cChaseOrbium0007012> mark = marks.back();
        EXPECT_EQ(mark->m_TargetEnemy, e);
        EXPECT_FLOAT_EQ(mark->m_Z, e->m_Z);
        // 0.6 s is short of the 0.66 s delay, and the further 0.1 s below goes past it to 0.7 s.
        StepFor(0.6);
        EXPECT_EQ(e->m_HP, 5000) << "not yet";
        const size_t orbsBefore = Live<cChaseOrbium0007010>().size();
        StepFor(0.1);
        ASSERT_LT(e->m_HP, 5000) << r.ratio;
        // The expected heal is built from the damage the enemy really took, so the test does not
        // depend on the damage formula.
        const int64_t drained = e->get_LastDamageValue();
        const auto orbs = Live<cChaseOrbium0007010>();
        ASSERT_EQ(orbs.size(), orbsBefore + 1);
        const Ref<cChaseOrbium0007010> orb = orbs.back();
        EXPECT_FLOAT_EQ(orb->m_SplineStart.z, e->m_Z) << "the orb leaves from the target";
        // The middle of the curve lies 5 above the mean of both ends: with a start at height 2 and
        // an end at 0 the pivot is at 6.
        EXPECT_FLOAT_EQ(orb->m_SplinePivot.y, (orb->m_SplineStart.y + orb->m_SplineEnd.y) * 0.5f + 5.0f);
        const Obj<cChaseAttackInfo> cai = orb->GetObject()->GetComponent<cChaseAttackInfo>();
        ASSERT_NE(cai, nullptr);
        EXPECT_EQ(cai->m_OrbiumAction, eOrbiumAction::DRAIN_HEAL);
        // The orb carries the finished heal in its attack record, so the ratio has been applied
        // before the flight starts.
        EXPECT_EQ(cai->m_Attack, r.heal(drained)) << r.ratio;
        // Has to be counted before LifeOf, which steps the stage until the orb is gone; the heal
        // and its effect happen during that call.
        const size_t heals = Live<cChaseOrbium0007011>().size();
        EXPECT_NEAR(LifeOf(orb), 0.75 + 1.0 / 60, 0.04);
        EXPECT_FLOAT_EQ(orb->m_Z, mm->GetPlayerZ()) << "it ends at the player";
        EXPECT_EQ(player.hp, 100 + r.heal(drained)) << r.ratio;
        EXPECT_EQ(Live<cChaseOrbium0007011>().size(), heals + 1) << "the heal effect";
        StepFor(1.0);
    }
}

TEST_F(ChaseOrbium0007Test, ATargetGoneBeforeTheTickTakesNoDamageAndReleasesNoOrb) {
    RegisterAll();
    const Ref<cChaseEnemy> e = Target(0.0f, mm->GetPlayerZ() + 20.0f);
    mm->m_AimedEnemy = 0;
    Drain();
    ASSERT_EQ(Live<cChaseOrbium0007012>().size(), 1u);
    // The target dies after it was marked but before the 0.66 s tick, which the full second below
    // passes.
    e->m_HP = 0;
    StepFor(1.0);
    EXPECT_TRUE(Live<cChaseOrbium0007010>().empty());
    EXPECT_EQ(Live<cChaseOrbium0007012>().size(), 1u) << "the mark still lingers";
}

TEST_F(ChaseOrbium0007Test, TripleMarksASecondApartAndTheCastsRecordLeavesTheStageObjectWithIt) {
    RegisterAll();
    // The player's tapped target keeps the stage's aim on it from frame to frame.
    mm->GetChasePlayer()->TappedEnemy = Target(0.0f, mm->GetPlayerZ() + 20.0f, 100000);
    mm->m_AimedEnemy = 0;
    const int before = StageRecords(mm->gameObject());
    Drain(eOrbiumAction::TRIPLE);
    EXPECT_EQ(StageRecords(mm->gameObject()), before + 1) << "the cast's template record";
    EXPECT_EQ(Live<cChaseOrbium0007012>().size(), 1u);
    // Marks are due at 0, 1 and 2 s. The counts are taken at 0.95, 1.05 and 2.05 s, just before or
    // after each. The third count also relies on the first mark still being live after 2 s.
    StepFor(0.95);
    EXPECT_EQ(Live<cChaseOrbium0007012>().size(), 1u);
    StepFor(0.1);
    EXPECT_EQ(Live<cChaseOrbium0007012>().size(), 2u);
    StepFor(1.0);
    EXPECT_EQ(Live<cChaseOrbium0007012>().size(), 3u);
    StepFor(1.0);
    EXPECT_FALSE(Firing<cChaseOrbium0007Beh>());
    // The record has to go with the behaviour, otherwise each cast would leave one more on the
    // stage object.
    EXPECT_EQ(StageRecords(mm->gameObject()), before) << "removed when the cast ended";
}

TEST_F(ChaseOrbium0007Test, ZoderodMarksEveryEnemyASixteenthOfASecondApart) {
    RegisterAll();
    for (int i = 0; i < 3; ++i)
        Target(float(i) - 1.0f, mm->GetPlayerZ() + 20.0f + 5.0f * float(i));
    Drain(eOrbiumAction::ZODEROD);
    EXPECT_EQ(Live<cChaseOrbium0007012>().size(), 1u);
    // Marks are due at 0, 0.0625 and 0.125 s. A wait of 0.07 s passes the second but not the
    // third, and 0.14 s passes the third.
    StepFor(0.07);
    EXPECT_EQ(Live<cChaseOrbium0007012>().size(), 2u);
    StepFor(0.07);
    EXPECT_EQ(Live<cChaseOrbium0007012>().size(), 3u);
    for (const auto& m : Live<cChaseOrbium0007012>())
        EXPECT_EQ(m->m_Branch, eOrbiumBranch::All01);
}

TEST_F(ChaseOrbium0007Test, AMarkWithoutATargetLogsAndIsNotEntered) {
    LogCapture log;
    RegisterAll();
    // A null entry at index 0 gives an aim that is valid as an index but has no enemy behind it,
    // which is the case that logs. The -2 below is no aim at all.
    mm->m_ChaseEnemies.push_back(nullptr);
    mm->m_AimedEnemy = 0;
    Drain();
    EXPECT_TRUE(Live<cChaseOrbium0007012>().empty());
    EXPECT_TRUE(log.Contains("Drain Error."));
    mm->m_AimedEnemy = -2;
    Drain();
    EXPECT_TRUE(Live<cChaseOrbium0007012>().empty()) << "nothing aimed at, nothing cast";
}

} // namespace
} // namespace ChaseStageTests
