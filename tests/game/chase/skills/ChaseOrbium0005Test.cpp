// The fire skill: shots a second apart with a muzzle flash each (the second flash for every orbium but the first),
// the straight flight without an aim, the homing ball that lands on its target and damages it through the target's
// enemy-layer collision, the ball that flies on straight when its target dies, ZODEROD's ball at every enemy in one
// frame, the hit effect by level, and the entries without templates.

#include <gtest/gtest.h>

#include "game/chase/enemy/ChaseEnemyDetail.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/skills/cChaseOrbium0005.h"
#include "tests/game/chase/skills/SkillKindFixture.h"
#include "tests/support/LogCapture.h"

namespace ChaseStageTests {
namespace {

using namespace Tovrin1::Chase;
using TavroEngine::GameObject;
using Tovrin1::GM::eOrbiumAction;

// Flash and hit effect each have two templates of one class, so the fixture gives the templates
// names and the tests tell them apart by the name of the clone.
class ChaseOrbium0005Test : public SkillKindTest {
protected:
    // Refills the static handles on each call, so a test must call it before it reads flash01 or
    // any of the others.
    static void RegisterAll() {
        RegisterSkillTemplate(cChaseOrbium0005010::PATH_BASE, true);
        RegisterSkillTemplate(cChaseOrbium0005010::PATH_BURST, true);
        RegisterSkillTemplate(cChaseOrbium0005010::PATH_ALL, true);
        flash01 = Named(u"flash01", RegisterSkillTemplate(cChaseOrbium0005011::PATH01));
        flash02 = Named(u"flash02", RegisterSkillTemplate(cChaseOrbium0005011::PATH02));
        hit01 = Named(u"hit01", RegisterSkillTemplate(cChaseOrbium0005012::PATH01));
        hit02 = Named(u"hit02", RegisterSkillTemplate(cChaseOrbium0005012::PATH02));
    }
    // Returns the same prefab it was given, renamed. Objects instantiated later carry that name
    // with "(Clone)" appended, which is what the tests compare.
    static Obj<GameObject> Named(const char16_t* name, const Obj<GameObject>& prefab) {
        prefab->set_name(System::String(name));
        return prefab;
    }
    void FireBall(int32_t id, eOrbiumAction a2 = eOrbiumAction::NONE) {
        Fire(SkillAction(eOrbiumAction::FIRE, id, a2, 100));
    }
    static inline Obj<GameObject> flash01, flash02, hit01, hit02;
};

TEST_F(ChaseOrbium0005Test, WithoutAnAimEachShotFliesStraightAheadForThreeSecondsASecondApart) {
    RegisterAll();
    // With -2 nothing is aimed at; a value of 0, as in the homing tests, picks the first entry of
    // the stage's enemies.
    mm->m_AimedEnemy = -2;
    FireBall(2, eOrbiumAction::DOUBLE);
    auto balls = Live<cChaseOrbium0005010>();
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(Live<cChaseOrbium0005011>().size(), 1u) << "a flash with each shot";
    // Held by Ref because a second ball joins the live list later and the life of this one is
    // still to be measured.
    const Ref<cChaseOrbium0005010> first = balls[0];
    EXPECT_FLOAT_EQ(first->m_AddZ, 1.0f);
    const Obj<cChaseAttackInfo> cai = first->GetObject()->GetComponent<cChaseAttackInfo>();
    ASSERT_NE(cai, nullptr);
    EXPECT_EQ(int32_t(cai->m_ID), 2);
    EXPECT_EQ(cai->m_OrbiumAction2, eOrbiumAction::DOUBLE);
    // One frame passes before the position is sampled, so the distance below covers flight only
    // and not the entry.
    Step();
    const float x = first->m_X, z = first->m_Z;
    StepFor(0.1);
    EXPECT_FLOAT_EQ(first->m_X, x);
    // 30 / 0.3 is 100 units a second, hence 10 units in 0.1 s.
    EXPECT_NEAR(first->m_Z - z, 10.0f, 1e-3f) << "30 / 0.3 course units a second";
    StepFor(0.9);
    // One step, 0.1 s and 0.9 s add up to just over the second between shots.
    EXPECT_EQ(Live<cChaseOrbium0005010>().size(), 2u) << "the second shot a second later";
    EXPECT_EQ(Live<cChaseOrbium0005011>().size(), 2u);
    // LifeOf gives what is left of the first ball's life, so the time already flown, 1.0 s and the
    // frames around it, is added back to reach 3 s.
    EXPECT_NEAR(LifeOf(first) + 1.0 + 2.0 / 60, 3.0, 0.05);
    StepFor(0.2);
    EXPECT_FALSE(Firing<cChaseOrbium0005Beh>());
}

TEST_F(ChaseOrbium0005Test, TheFlashIsTheFirstOrbiumsOwnAndTheSecondForEveryOther) {
    RegisterAll();
    // The pairs copy the handles when the list is built, so RegisterAll has to come first.
    for (const auto& [id, org] : {std::pair{1, flash01}, std::pair{3, flash02}}) {
        // The flash of the previous id may still be live, so the count is compared with the one
        // before the shot and the newest flash is taken from the back.
        const size_t before = Live<cChaseOrbium0005011>().size();
        FireBall(id);
        const auto flashes = Live<cChaseOrbium0005011>();
        ASSERT_EQ(flashes.size(), before + 1);
        EXPECT_EQ(flashes.back()->GetObject()->name().ToUTF8(), org->name().ToUTF8() + "(Clone)") << id;
    }
}

TEST_F(ChaseOrbium0005Test, TheHomingBallLandsOnItsTargetAndDamagesItWithTheHitEffectOfItsLevel) {
    RegisterAll();
    const Ref<cChaseEnemy> e = Target(1.5f, mm->GetPlayerZ() + 20.0f);
    // The target just added is the stage's only enemy, so index 0 aims at it.
    mm->m_AimedEnemy = 0;
    FireBall(3);
    const auto balls = Live<cChaseOrbium0005010>();
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(balls[0]->m_Target, e);
    EXPECT_GT(balls[0]->m_AddX, 0.0f) << "aimed across towards the target's lane";
    // Damage and hit effect are read only once the ball's object is gone, as both come with the
    // landing.
    EXPECT_TRUE(StepUntil([&] { return balls[0]->GetObject() == nullptr; }, 180));
    EXPECT_LT(e->m_HP, 1000) << "the hit through the target's collision";
    const auto hits = Live<cChaseOrbium0005012>();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]->GetObject()->name().ToUTF8(), hit02->name().ToUTF8() + "(Clone)")
        << "Fire03 on FIRE is not the action's plain orbium";
}

TEST_F(ChaseOrbium0005Test, ABallWhoseTargetDiesFliesOnStraight) {
    RegisterAll();
    // 60 units ahead keeps the ball in the air during the 0.1 s before its target dies.
    const Ref<cChaseEnemy> e = Target(2.0f, mm->GetPlayerZ() + 60.0f);
    mm->m_AimedEnemy = 0;
    FireBall(1);
    const Ref<cChaseOrbium0005010> ball = Live<cChaseOrbium0005010>().at(0);
    StepFor(0.1);
    // The HP is set directly, so the target dies without being hit by this ball; the next step
    // makes the ball let go of it.
    e->m_HP = 0;
    Step();
    EXPECT_EQ(ball->m_Target, nullptr);
    // The direction is sampled after the target was dropped. From then on it must not change,
    // whereas a ball still homing could go on correcting it.
    const float ax = ball->m_AddX, az = ball->m_AddZ;
    StepFor(0.2);
    EXPECT_FLOAT_EQ(ball->m_AddX, ax);
    EXPECT_FLOAT_EQ(ball->m_AddZ, az);
}

TEST_F(ChaseOrbium0005Test, ZoderodSendsABallAtEveryEnemyInOneFrameAndOnlyAFlashWithoutEnemies) {
    RegisterAll();
    // The first cast meets an empty stage and leaves just its flash. It has to precede the Target
    // calls, since the second cast covers each enemy present.
    FireBall(1, eOrbiumAction::ZODEROD);
    EXPECT_TRUE(Live<cChaseOrbium0005010>().empty());
    EXPECT_EQ(Live<cChaseOrbium0005011>().size(), 1u);
    const Ref<cChaseEnemy> a = Target(-1.0f, mm->GetPlayerZ() + 30.0f);
    const Ref<cChaseEnemy> b = Target(1.0f, mm->GetPlayerZ() + 40.0f);
    FireBall(1, eOrbiumAction::ZODEROD);
    const auto balls = Live<cChaseOrbium0005010>();
    ASSERT_EQ(balls.size(), 2u);
    // Balls come out in the order in which the enemies were added.
    EXPECT_EQ(balls[0]->m_Target, a);
    EXPECT_EQ(balls[1]->m_Target, b);
    EXPECT_EQ(balls[0]->m_OrbiumBranch, eOrbiumBranch::All01);
    // A single step is enough for the behaviour to end, because it has no later shots to time.
    Step();
    EXPECT_FALSE(Firing<cChaseOrbium0005Beh>());
}

TEST_F(ChaseOrbium0005Test, WithoutTemplatesNothingIsEnteredAndTheVariantNeverIs) {
    LogCapture log;
    FireBall(1);
    EXPECT_TRUE(Live<cChaseOrbium0005010>().empty());
    EXPECT_TRUE(Live<cChaseOrbium0005011>().empty());
    EXPECT_TRUE(log.Contains("no template"));
    cChaseOrbium0005013 variant(mm->gameObject());
    EXPECT_EQ(variant.EntryDirect(mm->transform(), 0, 1, 20), nullptr);
}

// Each effect class loads its two templates once a stage: the muzzle flash loaded its second at every shot.
TEST_F(ChaseOrbium0005Test, EachEffectLoadsItsTwoTemplatesOnce) {
    LogCapture log;
    // Two instances of each class are built with no templates registered. Each failed load logs
    // its path, so the number of messages is the number of loads; a load per instance would give
    // 2.
    cChaseOrbium0005011 flashA(mm->gameObject()), flashB(mm->gameObject());
    cChaseOrbium0005012 hitA(mm->gameObject(), 1.0f), hitB(mm->gameObject(), 1.0f);
    for (const char* path : {cChaseOrbium0005011::PATH01, cChaseOrbium0005011::PATH02, cChaseOrbium0005012::PATH01,
                             cChaseOrbium0005012::PATH02}) {
        const std::string text = log.Text(), missing = std::string("no prefab ") + path;
        size_t count = 0;
        // The search resumes one character past the last match; from the same position it would
        // find that match for ever.
        for (size_t at = text.find(missing); at != std::string::npos; at = text.find(missing, at + 1))
            ++count;
        EXPECT_EQ(count, 1u) << path;
    }
}

} // namespace
} // namespace ChaseStageTests
