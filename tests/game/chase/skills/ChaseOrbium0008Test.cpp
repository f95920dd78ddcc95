// The poison skill: one mist 10 ahead of the player at height 0 that stays where it was cast (whatever is
// connected), its record without an id and its release effect, the large ZODEROD mist, the poison a touched enemy
// takes (a tick at once, then every 0.5 s for 10 s, instead of one blow), and the mist without a template.

#include <gtest/gtest.h>

#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/skills/cChaseOrbium0008.h"
#include "game/chase/skills/cChaseOrbium00081Beh.h"
#include "tests/game/chase/skills/SkillKindFixture.h"
#include "tests/support/LogCapture.h"

namespace ChaseStageTests {
namespace {

using namespace Tovrin1::Chase;
using TavroEngine::GameObject;
using Tovrin1::GM::eOrbiumAction;

// Casts the poison skill through the fixture and steps the stage frame by frame to check the mist,
// its attack record and the damage it leads to. Poison fires an action, Live lists the running
// objects of one type, and Firing tells whether the casting behaviour is still there. Templates
// have to be registered before a cast that should make a mist. The damage test skips physics: it
// hands the mist's collider to the enemy's own hit routine and then watches the enemy's HP.
class ChaseOrbium0008Test : public SkillKindTest {
protected:
    static void RegisterAll() {
        RegisterSkillTemplate(cChaseOrbium0008010::PATH, true);
        RegisterSkillTemplate(cChaseOrbium0008100::PATH, true);
        RegisterSkillTemplate(cChaseOrbium0008011::PATH);
        RegisterSkillTemplate(cChaseOrbium0008012::PATH);
    }
    void Poison(eOrbiumAction a2 = eOrbiumAction::NONE) { Fire(SkillAction(eOrbiumAction::POISON, 17, a2, 40)); }
};

TEST_F(ChaseOrbium0008Test, OneMistTenAheadOfThePlayerStandsWhereItWasCastWhateverIsConnected) {
    RegisterAll();
    for (const eOrbiumAction a2 : {eOrbiumAction::NONE, eOrbiumAction::DOUBLE, eOrbiumAction::TRIPLE}) {
        // Read anew in each round, because the end of the round moves the player one lane over and
        // the expected place moves along.
        const float px = mm->GetPlayerX(), pz = mm->GetPlayerZ();
        const size_t releases = Live<cChaseOrbium0008011>().size();
        Poison(a2);
        const auto mists = Live<cChaseOrbium0008010>();
        ASSERT_EQ(mists.size(), 1u) << int(a2);
        EXPECT_FALSE(Firing<cChaseOrbium0008Beh>());
        EXPECT_EQ(Live<cChaseOrbium0008011>().size(), releases + 1) << "its release effect";
        EXPECT_FLOAT_EQ(mists[0]->m_X, px);
        EXPECT_FLOAT_EQ(mists[0]->m_Z, pz + cChaseOrbium0008Beh::OFFSET_POSZ);
        EXPECT_FLOAT_EQ(mists[0]->m_Y, 0.0f);
        const Obj<cChaseAttackInfo> cai = mists[0]->GetObject()->GetComponent<cChaseAttackInfo>();
        ASSERT_NE(cai, nullptr);
        EXPECT_EQ(cai->m_OrbiumAction, eOrbiumAction::POISON);
        EXPECT_EQ(int32_t(cai->m_ID), 0) << "the mist carries no id";
        // Shifting the lane after the cast is what gives the later x check its force: a mist tied
        // to the player would leave px during the next second.
        mm->GetChasePlayer()->LaneNow += 1.0f;
        StepFor(1.0);
        EXPECT_FLOAT_EQ(mists[0]->m_X, px) << "it stays";
        // LifeOf gives the time still left, so the second already stepped and one frame are added
        // back to reach the full 5 s. It also runs the mist to its end, which lets the next round
        // count exactly one again.
        EXPECT_NEAR(LifeOf(mists[0]) + 1.0 + 1.0 / 60, 5.0, 0.05);
    }
}

TEST_F(ChaseOrbium0008Test, ZoderodMakesTheLargeMist) {
    RegisterAll();
    Poison(eOrbiumAction::ZODEROD);
    EXPECT_TRUE(Live<cChaseOrbium0008010>().empty());
    ASSERT_EQ(Live<cChaseOrbium0008100>().size(), 1u);
    EXPECT_EQ(Live<cChaseOrbium0008011>().size(), 1u);
}

TEST_F(ChaseOrbium0008Test, ATouchedEnemyIsPoisonedATickAtOnceThenEveryHalfSecondForTenSeconds) {
    RegisterAll();
    // The enemy stands at the spot where the mist is cast, with far more HP than one 40 point
    // action takes.
    const Ref<cChaseEnemy> e = Target(mm->GetPlayerX(), mm->GetPlayerZ() + 10.0f, 100000);
    Poison();
    const Ref<cChaseOrbium0008010> mist = Live<cChaseOrbium0008010>().at(0);
    const Obj<cChaseCollision> hit = e->GetObject()->GetComponentInChildren<cChaseCollision>();
    hit->m_OtherObject = mist->GetObject()->GetComponentInChildren<cChaseCollision>()->gameObject();
    // Taken before the hit, so that anything the poison hangs under the enemy shows up as a
    // difference at the end.
    const int32_t children = e->GetObject()->transform()->childCount();
    e->ExecuteDamage(hit);
    EXPECT_EQ(e->m_HP, 100000) << "no blow: a poison";
    ASSERT_NE(e->GetObject()->GetComponent<cChaseOrbium00081Beh>(), nullptr);
    std::vector<double> ticks;
    int64_t hp = e->m_HP;
    double t = 0;
    // Twelve seconds of frames, two more than the poison lasts, so its end falls inside the loop.
    // A tick is recognised by HP lower than in the frame before.
    for (int f = 0; f < 60 * 12; ++f) {
        Step();
        t += TavroEngine::Time::deltaTime();
        if (e->m_HP < hp)
            ticks.push_back(t);
        hp = e->m_HP;
    }
    EXPECT_EQ(e->GetObject()->GetComponent<cChaseOrbium00081Beh>(), nullptr) << "the poison ended";
    EXPECT_EQ(e->GetObject()->transform()->childCount(), children) << "and left nothing under the enemy";
    // Ten seconds at 0.5 s give 20 intervals, so 21 ticks if the one at the very end still lands
    // and 20 if it does not.
    ASSERT_GE(ticks.size(), 20u);
    EXPECT_LE(ticks.size(), 21u);
    EXPECT_NEAR(ticks[0], 1.0 / 60, 1e-3) << "the first tick on the first frame";
    for (size_t i = 1; i < ticks.size(); ++i)
        EXPECT_NEAR(ticks[i] - ticks[i - 1], 0.5, 0.02) << i;
    // The tolerance covers both counts: 21 ticks span 10.0 s, 20 ticks span 9.5 s.
    EXPECT_NEAR(ticks.back() - ticks[0], 10.0, 0.55);
}

TEST_F(ChaseOrbium0008Test, WithoutItsTemplateTheCastEndsWithoutAMist) {
    // The capture starts before the cast so that it catches the message, and RegisterAll is left
    // out on purpose of the case.
    LogCapture log;
    Poison();
    EXPECT_TRUE(Live<cChaseOrbium0008010>().empty());
    EXPECT_FALSE(Firing<cChaseOrbium0008Beh>());
    EXPECT_TRUE(log.Contains("no template"));
}

} // namespace
} // namespace ChaseStageTests
