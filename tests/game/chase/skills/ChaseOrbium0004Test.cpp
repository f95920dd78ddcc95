// The lightning skill: the beam's tiers and life by orbium id, TRIPLE's beams one after another 0.1 s apart, the
// beam's ride at a height of at least 1 with its own serial in the attack record, the ZODEROD chain (nearest first,
// then nearest to the point struck, no target twice, its damage), the hit effect that sticks to its enemy, and the
// ids and templates that fire nothing.

#include <gtest/gtest.h>

#include "game/chase/enemy/ChaseEnemyDetail.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/skills/cChaseOrbium0004.h"
#include "tests/game/chase/skills/SkillKindFixture.h"
#include "tests/support/LogCapture.h"

namespace ChaseStageTests {
namespace {

using namespace Tovrin1::Chase;
using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::GM::eOrbiumAction;

// Templates are not registered by the fixture itself: a test that needs objects calls RegisterAll
// before it fires, and one that checks the missing-template path leaves the call out.
class ChaseOrbium0004Test : public SkillKindTest {
protected:
    static void RegisterAll() {
        for (const char* path : cChaseOrbium0004010::PATHS)
            RegisterSkillTemplate(path, true);
        RegisterSkillTemplate(cChaseOrbium0004011::PATH);
        RegisterSkillTemplate(cChaseOrbium0004012::PATH);
        RegisterSkillTemplate(cChaseOrbium0004013::PATH);
    }
    void Thunder(int32_t id, eOrbiumAction a2 = eOrbiumAction::NONE) {
        Fire(SkillAction(eOrbiumAction::THUNDER, id, a2, 100));
    }
};

TEST_F(ChaseOrbium0004Test, TheBeamsTierAndLifeFollowTheOrbiumId) {
    // The rows cover the first tier, both ends of the longer id runs and an id outside them. Id 10
    // yields index -1 but still a life of 3.0, so only the index tells whether an id has a beam;
    // the life looks ordinary either way.
    const struct {
        int32_t id, index;
        float life;
    } rows[] = {{7, 0, 3.5f},  {8, 0, 3.0f},  {9, 0, 3.0f},  {52, 1, 4.0f}, {55, 4, 5.5f},
                {56, 1, 3.5f}, {59, 4, 5.0f}, {60, 1, 3.5f}, {63, 4, 5.0f}, {10, -1, 3.0f}};
    for (const auto& r : rows) {
        const cChaseOrbium0004010::Tier t = cChaseOrbium0004010::TierOf(r.id);
        EXPECT_EQ(t.index, r.index) << r.id;
        EXPECT_FLOAT_EQ(t.life, r.life) << r.id;
    }
    RegisterAll();
    Thunder(63);
    const auto beams = Live<cChaseOrbium0004010>();
    ASSERT_EQ(beams.size(), 1u);
    EXPECT_EQ(beams[0]->m_PrefabIndex, 4) << "Thunder03_05 takes the fifth beam";
    EXPECT_NEAR(LifeOf(beams[0]), 5.0, 0.05);
}

TEST_F(ChaseOrbium0004Test, TripleCastsThreeBeamsEachATenthOfASecondAfterThePreviousOneEnded) {
    RegisterAll();
    Thunder(7, eOrbiumAction::TRIPLE);
    // The Refs keep the beams' script objects readable after their game objects are gone, so a
    // null GetObject() can serve as the sign that a beam has ended.
    std::vector<Ref<cChaseOrbium0004010>> seen;
    // Both lists run parallel to seen: starts[i] and ends[i] are the times of seen[i].
    std::vector<double> starts, ends;
    double t = 0;
    // Three beams of 3.5 s with two gaps of 0.1 s take 10.7 s, so 13 s of frames leaves room to
    // spare. The loop goes on at three beams and stops at four, so that a surplus beam is recorded
    // and fails the count below.
    for (int f = 0; f < 60 * 13 && seen.size() <= 3; ++f) {
        for (const auto& b : Live<cChaseOrbium0004010>())
            if (std::find(seen.begin(), seen.end(), b) == seen.end()) {
                seen.push_back(b);
                starts.push_back(t);
                EXPECT_GE(b->m_Y, 1.0f);
                const Obj<cChaseAttackInfo> cai = b->GetObject()->GetComponent<cChaseAttackInfo>();
                ASSERT_NE(cai, nullptr);
                EXPECT_EQ(cai->m_OrbiumAction2, eOrbiumAction::TRIPLE);
                EXPECT_EQ(int32_t(cai->m_ID), 7);
                EXPECT_GT(cai->m_SubIdx, 0) << "the beam's own serial";
                if (seen.size() > 1) {
                    EXPECT_EQ(seen[seen.size() - 2]->GetObject(), nullptr) << "the previous beam has ended";
                }
            }
        // Beams do not overlap, so the next one to end is the first without an end time. The size
        // comparison must come first, as seen[ends.size()] is out of range while every known beam
        // has already ended.
        if (ends.size() < seen.size() && seen[ends.size()]->GetObject() == nullptr)
            ends.push_back(t);
        Step();
        // The clock advances only after the step, so starts and ends found in one pass share the
        // same time and their differences are whole frames.
        t += TavroEngine::Time::deltaTime();
        // Both conditions are needed: without the second, the loop could stop before the last
        // beam's end is noted.
        if (!Firing<cChaseOrbium0004Beh>() && ends.size() == seen.size())
            break;
    }
    // These two stop the test on a wrong count, because the checks below index up to starts[2] and
    // ends[2].
    ASSERT_EQ(seen.size(), 3u);
    ASSERT_EQ(ends.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(ends[i] - starts[i], 3.5, 0.07) << i;
    // The gap is measured from the end of one beam to the start of the next, not from start to
    // start. The tolerance of 0.04 is a little over two frames of 1/60 s.
    EXPECT_NEAR(starts[1] - ends[0], 0.1, 0.04);
    EXPECT_NEAR(starts[2] - ends[1], 0.1, 0.04);
    EXPECT_FALSE(Firing<cChaseOrbium0004Beh>()) << "the behaviour removed itself after the last beam";
}

TEST_F(ChaseOrbium0004Test, TheBeamRidesWithThePlayerNeverBelowHeightOneWithAShootOut) {
    RegisterAll();
    Thunder(8);
    const auto beams = Live<cChaseOrbium0004010>();
    ASSERT_EQ(beams.size(), 1u);
    EXPECT_EQ(Live<cChaseOrbium0004011>().size(), 1u) << "its shoot-out";
    // The player moves on during this half second, so the comparison shows that the beam follows
    // instead of keeping its entry position.
    StepFor(0.5);
    EXPECT_FLOAT_EQ(beams[0]->m_X, mm->GetPlayerX());
    EXPECT_FLOAT_EQ(beams[0]->m_Z, mm->GetPlayerZ());
    // A player at height 0 gives 1, one at height 2.5 gives 2.5.
    EXPECT_FLOAT_EQ(beams[0]->m_Y, std::max(mm->GetPlayerY(), 1.0f));
}

TEST_F(ChaseOrbium0004Test, ZoderodChainsNearestFirstStrikesEachTargetOnceAndEnds) {
    RegisterAll();
    // In squared offsets from the player, b is at 1+4=5, c at 9+16=25 and a at 36+1=37. From b, c
    // is at 4+4=8 and a at 49+1=50.
    const Vector3 p = mm->GetPlayer()->transform()->position();
    // From the player: b is nearest; from b, c is nearer than a; then a.
    const Ref<cChaseEnemy> a = Target(p.x - 6, p.z + 1);
    const Ref<cChaseEnemy> b = Target(p.x + 1, p.z + 2);
    const Ref<cChaseEnemy> c = Target(p.x + 3, p.z + 4);
    Thunder(7, eOrbiumAction::ZODEROD);
    std::vector<Ref<cChaseEnemy>> order;
    // At most three enemies can enter order, so the loop ends when the behaviour is gone or after
    // 300 frames.
    for (int f = 0; f < 300 && order.size() < 4; ++f) {
        // An enemy is noted in the first frame its HP is below the starting 1000. Enemies struck
        // in one frame would be listed as a, b, c, so a strike on a together with b would fail the
        // order check.
        for (const Ref<cChaseEnemy>& e : {a, b, c})
            if (e->m_HP < 1000 && std::find(order.begin(), order.end(), e) == order.end())
                order.push_back(e);
        // Checked after the scan, so that a strike in the behaviour's last frame is still
        // recorded.
        if (!Firing<cChaseOrbium0004Beh>())
            break;
        Step();
    }
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], b);
    EXPECT_EQ(order[1], c);
    EXPECT_EQ(order[2], a);
    EXPECT_FALSE(Firing<cChaseOrbium0004Beh>()) << "no candidate left";
    // The extra second gives a late second strike time to show: an enemy hit twice would then have
    // less HP than the others.
    StepFor(1.0);
    EXPECT_LT(b->m_HP, 1000);
    for (const Ref<cChaseEnemy>& e : {a, c})
        EXPECT_EQ(e->m_HP, b->m_HP) << "one strike each, all of the same attack";
    EXPECT_TRUE(Live<cChaseOrbium0004010>().empty()) << "the chain casts no beam";
    EXPECT_EQ(Live<cChaseOrbium0004012>().size(), 3u) << "each struck target shows the hit effect";
}

TEST_F(ChaseOrbium0004Test, TheHitEffectSticksToItsEnemyAndStaysWhereItWasOnceTheEnemyIsGone) {
    RegisterAll();
    const Ref<cChaseEnemy> e = Target(1.0f, 40.0f);
    // The effect is entered directly, without a cast, at the enemy's own x of 1 and z of 40, and
    // then has to be handed to the stage's bullets.
    const Ref<cChaseEnemy> effect = EnemyDetail::EnterByName(
        *mm, "cChaseOrbium0004012", {ScriptValue::FromFloat(1.0f), ScriptValue::FromObject(e)},
        {ScriptValue::FromFloat(1.0f), ScriptValue::FromFloat(1.5f), ScriptValue::FromFloat(40.0f)});
    ASSERT_NE(effect, nullptr);
    mm->AddBullets(effect);
    Step();
    e->m_X = -1.5f;
    e->m_Z = 44.0f;
    Step();
    EXPECT_FLOAT_EQ(effect->m_X, -1.5f);
    EXPECT_FLOAT_EQ(effect->m_Z, 44.0f);
    GameObject::Destroy(e->m_Object);
    // The enemy's object is cleared by hand, but the Ref still holds the enemy, so m_X can be
    // moved once more below. The effect must ignore that move.
    e->m_Object = nullptr;
    Step();
    e->m_X = 2.0f;
    Step();
    EXPECT_FLOAT_EQ(effect->m_X, -1.5f) << "left where it was";
    // Four single steps have passed since the effect entered; their 4/60 s are added back to the
    // life that remains.
    EXPECT_NEAR(LifeOf(effect) + 4.0 / 60, 3.5, 0.07);
}

TEST_F(ChaseOrbium0004Test, AnIdOutsideTheTableFiresNothing) {
    LogCapture log;
    RegisterAll();
    // DOUBLE asks for a second beam, so the behaviour would have to wait for the first one if it
    // had entered.
    Thunder(10, eOrbiumAction::DOUBLE);
    EXPECT_TRUE(Live<cChaseOrbium0004010>().empty());
    EXPECT_TRUE(log.Contains("has no beam tier"));
    StepFor(0.2);
    EXPECT_FALSE(Firing<cChaseOrbium0004Beh>()) << "a beam that never entered is not waited for";
}

TEST_F(ChaseOrbium0004Test, WithoutTemplatesNothingIsEnteredAndTheChainEnds) {
    LogCapture log;
    Thunder(7);
    EXPECT_TRUE(Live<cChaseOrbium0004010>().empty());
    EXPECT_TRUE(log.Contains("no template"));
    // The chain needs a candidate here; with no enemy it would end without ever trying to enter a
    // bolt.
    Target(1.0f, 30.0f);
    Thunder(7, eOrbiumAction::ZODEROD);
    StepFor(0.2);
    EXPECT_TRUE(Live<cChaseOrbium0004013>().empty());
    EXPECT_FALSE(Firing<cChaseOrbium0004Beh>()) << "the chain moves on past bolts that got no object";
}

} // namespace
} // namespace ChaseStageTests
