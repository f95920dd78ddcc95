// The assist kinds 1001 to 1004: the slow and the haste their entry starts (5 s plus a hundredth of the attack,
// a new one replacing the running values), the protect's bare object, the 5 s life and the wall, and an assist
// whose template failed to load: nothing entered, nothing registered, no time effect.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "game/chase/player/cChaseTimer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/skills/cChaseOrbium1001.h"
#include "game/chase/skills/cChaseOrbium1002.h"
#include "game/chase/skills/cChaseOrbium1003.h"
#include "game/chase/skills/cChaseOrbium1004.h"
#include "game/chase/skills/cChaseOrbiumMisc.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "tests/game/chase/skills/SkillTemplates.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "tests/support/LogCapture.h"

#include <memory>

namespace ChaseStageTests {
namespace {

using namespace Tovrin1::Chase;
using Tovrin1::GM::cOrbiumAction;
using Tovrin1::GM::eOrbiumAction;

// Taps the assist kinds through FireOrbium and reads the resulting time effects back from
// cChaseTimer. Assist builds a bare action holding a kind and an attack value, and Tap fires it
// and returns the object it added to the stage's bullets, or null. The timer and the loaded
// templates are reached through static calls and belong to no single test, so SetUp and TearDown
// both reset them. Each test therefore starts at normal speed without templates and calls
// RegisterAll itself when it needs them.
std::shared_ptr<cOrbiumAction> Assist(eOrbiumAction a1, int64_t attack) {
    auto ma = std::make_shared<cOrbiumAction>(nullptr, nullptr, 1.0f, 1.0f, 0);
    ma->action1 = a1;
    ma->attack = attack;
    return ma;
}

// Without this a template loaded by one test could still serve the next, and the case without
// templates would prove nothing.
void DropAssistTemplates() {
    cChaseOrbium1001010::unload();
    cChaseOrbium1002010::unload();
    cChaseOrbium1003010::unload();
    cChaseOrbium1004010::unload();
}

// A factor of 1 for 0 seconds is the neutral value of both effects, so speed and rest time go back
// to normal together.
void ResetTimeEffects() {
    cChaseTimer::slow(1.0f, 0);
    cChaseTimer::haste(1.0f, 0);
}

class ChaseOrbiumAssistTest : public ChaseStageTest {
protected:
    void SetUp() override {
        ChaseStageTest::SetUp();
        Tovrin1::GM::cBattleParam::Reset();
        // Templates and time effects are cleared before the stage is built, so that the build and
        // its first step run at normal speed.
        DropAssistTemplates();
        ResetTimeEffects();
        BuildStage(true);
        Step();
    }
    void TearDown() override {
        DropAssistTemplates();
        ResetTimeEffects();
        ChaseStageTest::TearDown();
    }
    static void RegisterAll() {
        RegisterSkillTemplate(cChaseOrbium1001010::PATH);
        RegisterSkillTemplate(cChaseOrbium1002010::PATH);
        RegisterSkillTemplate(cChaseOrbium1003010::PATH);
        RegisterSkillTemplate(cChaseOrbium1004010::PATH);
    }
    Ref<cChaseEnemy> Tap(eOrbiumAction a1, int64_t attack) {
        // The list size before the shot tells a new object from an older one: if nothing was
        // added, back() would return an earlier bullet, so null is returned instead.
        const size_t before = mm->GetBullets().size();
        cChaseOrbiumMisc::FireOrbium(Assist(a1, attack), mm->gameObject());
        return mm->GetBullets().size() > before ? mm->GetBullets().back() : nullptr;
    }
    void StepFor(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not
        // lose one: 2.0 s gives 120 frames.
        for (int i = 0, n = int(seconds * 60 + 0.5); i < n; ++i)
            Step();
    }
    // Frames until `obj` has no object; the game time they took.
    double LifeOf(const Ref<cChaseEnemy>& obj, int limit = 2400) {
        double t = 0;
        // The limit keeps an object that never ends from hanging the test. The time is returned in
        // that case too, so callers need an upper bound of their own.
        for (int i = 0; i < limit && obj->GetObject() != nullptr; ++i) {
            Step();
            t += TavroEngine::Time::deltaTime();
        }
        return t;
    }
};

TEST_F(ChaseOrbiumAssistTest, ASlowRunsAtHalfSpeedForFiveSecondsAndAHundredthOfTheAttack) {
    RegisterAll();
    const Ref<cChaseEnemy> slow = Tap(eOrbiumAction::SLOW, 300);
    ASSERT_NE(slow, nullptr);
    EXPECT_NE(dynamic_cast<cChaseOrbium1001010*>(slow.Get()), nullptr);
    EXPECT_FLOAT_EQ(cChaseTimer::TimeScale(), 0.5f);
    EXPECT_FLOAT_EQ(TavroEngine::Time::timeScale(), 0.5f);
    // 5 s plus 300 / 100 gives 8 s.
    EXPECT_FLOAT_EQ(cChaseTimer::SlowRestTime(), 8.0f);
    EXPECT_FLOAT_EQ(slow->m_Y, 0.0f);
    ASSERT_NE(slow->GetObject()->GetComponent<cChaseAttackInfo>(), nullptr);
    // A second slow sets the timer again from its own time.
    StepFor(2.0);
    ASSERT_NE(Tap(eOrbiumAction::SLOW, 100), nullptr);
    // 5 + 100 / 100 = 6 s: the rest of the first slow is neither kept nor added. The scale also
    // stays at 0.5, as a second slow does not halve it again.
    EXPECT_FLOAT_EQ(cChaseTimer::SlowRestTime(), 6.0f);
    EXPECT_FLOAT_EQ(cChaseTimer::TimeScale(), 0.5f);
}

TEST_F(ChaseOrbiumAssistTest, AHasteSpeedsTheAttacksByHalfForItsTime) {
    RegisterAll();
    // 0 shows the base time of 5 s, and 250 adds 2.5 s. The second tap comes while the first haste
    // is still running, so 7.5 also shows that the new time replaces the old.
    const struct {
        int64_t attack;
        float time;
    } cases[] = {{0, 5.0f}, {250, 7.5f}};
    for (const auto& c : cases) {
        ASSERT_NE(Tap(eOrbiumAction::HASTE, c.attack), nullptr);
        EXPECT_FLOAT_EQ(cChaseTimer::get_AttackSpeed(), 1.5f);
        EXPECT_FLOAT_EQ(cChaseTimer::HasteRestTime(), c.time) << c.attack;
        EXPECT_FLOAT_EQ(cChaseTimer::TimeScale(), 1.0f) << "no slow";
    }
}

TEST_F(ChaseOrbiumAssistTest, EachAssistObjectLivesFiveSecondsAndEndsBeyondAWall) {
    RegisterAll();
    for (const eOrbiumAction a : {eOrbiumAction::PROTECT, eOrbiumAction::HASTE}) {
        const Ref<cChaseEnemy> obj = Tap(a, 0);
        ASSERT_NE(obj, nullptr) << int(a);
        const double life = LifeOf(obj);
        EXPECT_GE(life, 5.0) << int(a);
        // Three frames of slack cover the steps around entry and removal.
        EXPECT_LE(life, 5.0 + 3.0 / 60) << int(a);
    }
    // The protect carries nothing but its record: no time effect.
    EXPECT_FLOAT_EQ(cChaseTimer::TimeScale(), 1.0f);
    const Ref<cChaseOrbium1003010> outside = MakeRef<cChaseOrbium1003010>(mm->gameObject());
    ASSERT_NE(outside->EntryDirect(mm->transform(), 2.8f, 0, mm->GetPlayerZ()), nullptr);
    // EntryDirect bypasses FireOrbium, so the object is put in the stage's bullet list by hand for
    // the steps below to run it.
    mm->AddBullets(outside);
    Step();
    Step();
    EXPECT_EQ(outside->GetObject(), nullptr) << "beyond the wall: gone in its first running frame";
    // The barrier's effect object is complete, though the barrier fires as its own kind.
    const Ref<cChaseOrbium1002010> barrier = MakeRef<cChaseOrbium1002010>(mm->gameObject());
    EXPECT_NE(barrier->EntryDirect(mm->transform(), 0, 0, mm->GetPlayerZ()), nullptr);
    // The effect is scaled to the width of one lane.
    EXPECT_FLOAT_EQ(barrier->BULLET_SCALE_X, cMakeMap::GetLaneSize());
}

TEST_F(ChaseOrbiumAssistTest, WithoutItsTemplateAnAssistEntersNothingAndStartsNoTimeEffect) {
    LogCapture log;
    // SetUp has dropped the templates and none are registered here. An attack of 300 would give 8
    // s, so a rest time of 0 shows that the effect depends on the entry succeeding.
    for (const eOrbiumAction a : {eOrbiumAction::SLOW, eOrbiumAction::PROTECT, eOrbiumAction::HASTE})
        EXPECT_EQ(Tap(a, 300), nullptr) << int(a);
    EXPECT_FLOAT_EQ(cChaseTimer::TimeScale(), 1.0f) << "no slow";
    EXPECT_FLOAT_EQ(cChaseTimer::SlowRestTime(), 0.0f);
    EXPECT_FLOAT_EQ(cChaseTimer::get_AttackSpeed(), 1.0f) << "no haste";
    EXPECT_FLOAT_EQ(cChaseTimer::HasteRestTime(), 0.0f);
    EXPECT_TRUE(log.Contains("no template"));
}

} // namespace
} // namespace ChaseStageTests
