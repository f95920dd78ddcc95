// Barrier icons: where a new icon goes (skill slot, supporter, duel layout), the gauge following the barrier and a
// new icon for a barrier raised again, the end at mission clear, and the repair of a barrier that lost its effect.
#include "game/chase/runtime/mbChaseBuff.h"

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/chase/hud/cBuffIconPanel.h"
#include "game/chase/skills/cChaseOrbiumBarrier.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/effects/ChaseEffects.h"
#include "game/model/cBattleParam.h"
#include "tests/game/chase/skills/SkillTemplates.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

namespace ChaseStageTests {
namespace {

using Tovrin1::Chase::cBuffIconPanel;

// The barriers keep their state in statics that the gauge reads on each update. An HP left above 0
// would give the next test's gauge an icon at once.
void ResetBarriers() {
    cChaseOrbium0012Beh::m_HP = cChaseOrbium0013Beh::m_HP = 0;
    cChaseOrbium0012Beh::m_MaxHP = cChaseOrbium0013Beh::m_MaxHP = 0;
    cChaseOrbium0012Beh::m_FireTime = cChaseOrbium0013Beh::m_FireTime = 0;
    cChaseOrbium0012Beh::m_OrbiumAction = cChaseOrbium0013Beh::m_OrbiumAction = nullptr;
    cChaseOrbium0012Beh::m_BarrierParam = nullptr;
    cChaseOrbium0013Beh::m_BarrierParam = nullptr;
    cChaseOrbium0012Beh::m_TimeLeft = cChaseOrbium0013Beh::m_TimeLeft = 0;
}

class BuffTest : public ChaseStageTest {
protected:
    void SetUp() override {
        ChaseStageTest::SetUp();
        ResetBarriers();
    }
    void TearDown() override {
        // Done before the stage is torn down, so the statics no longer refer to actions or barrier
        // effects when its objects go.
        ResetBarriers();
        ChaseStageTest::TearDown();
    }
    // Having a stage decides the layout: with it the icons use the supporter positions, without it
    // those of the duel. The map maker gets one step to start and is then disabled, so its own
    // updates cannot disturb the barriers.
    void InStage() {
        BuildStage();
        Step();
        mm->set_enabled(false); // only its object and statics are used
    }
    // The step lets the gauge start while both barriers are still at 0, so a test that raises one
    // afterwards shows it as newly raised.
    Obj<mbChaseBuff> Buff() {
        const Obj<mbChaseBuff> buff = TavroEngine::GameObject::Create("Gauge")->AddComponent<mbChaseBuff>();
        Step();
        return buff;
    }
    // Slot 0 belongs to cChaseOrbium0012Beh and slot 1 to cChaseOrbium0013Beh. The entry is null
    // until an update has seen that barrier with HP.
    Ref<cBuffIconPanel> Icon(const Obj<mbChaseBuff>& buff, int k) { return (*buff->m_BuffIcon)[k]; }
};

TEST_F(BuffTest, SupporterBarriersWithoutASkillSlotSitBySlotInTheStage) {
    InStage();
    const Obj<mbChaseBuff> buff = Buff();
    cChaseOrbium0012Beh::m_HP = 100;
    cChaseOrbium0012Beh::m_MaxHP = 200;
    cChaseOrbium0013Beh::m_HP = 50;
    Step();
    ASSERT_NE(Icon(buff, 0), nullptr);
    ASSERT_NE(Icon(buff, 1), nullptr);
    EXPECT_EQ(Icon(buff, 0)->xpos(), 0.0f);
    // Supporter icons stand 50 apart by slot number, not by the order in which the barriers were
    // raised.
    EXPECT_EQ(Icon(buff, 1)->xpos(), 50.0f);
    EXPECT_EQ(Icon(buff, 1)->posType(), mbChaseBuff::POS_TYPE_SUPPORT);
    // The icon's timer carries HP, not seconds: 100 of 200 is a half-full gauge.
    EXPECT_EQ(Icon(buff, 0)->reportedTimer, 100.0f);
    EXPECT_EQ(Icon(buff, 0)->maxTimer(), 200.0f);
}

// In the duel the newer barrier (or slot 0 on a tie) goes to +14.
TEST_F(BuffTest, DuelLayoutPutsBothIconsSideBySide) {
    const struct { float fire0, fire1, x0, x1; } rows[] = {{2, 2, 14, -14}, {3, 1, 14, -14}, {1, 3, -14, 14}};
    for (const auto& row : rows) {
        // Brings both HP back to 0 before the new gauge starts, so that each row raises its two
        // barriers together and only the fire times decide the sides.
        ResetBarriers();
        const Obj<mbChaseBuff> buff = Buff();
        cChaseOrbium0012Beh::m_HP = cChaseOrbium0013Beh::m_HP = 10;
        cChaseOrbium0012Beh::m_FireTime = row.fire0;
        cChaseOrbium0013Beh::m_FireTime = row.fire1;
        Step();
        ASSERT_NE(Icon(buff, 1), nullptr);
        EXPECT_EQ(Icon(buff, 0)->xpos(), row.x0) << row.fire0 << " " << row.fire1;
        EXPECT_EQ(Icon(buff, 1)->xpos(), row.x1) << row.fire0 << " " << row.fire1;
        EXPECT_EQ(Icon(buff, 0)->posType(), mbChaseBuff::POS_TYPE_DUEL);
    }
}

TEST_F(BuffTest, GaugeFollowsTheBarrierAndARaisedAgainBarrierGetsANewIcon) {
    const Obj<mbChaseBuff> buff = Buff();
    cChaseOrbium0012Beh::m_HP = 100;
    Step();
    // Kept so the later steps can tell an updated icon from a replaced one.
    const Ref<cBuffIconPanel> first = Icon(buff, 0);
    ASSERT_NE(first, nullptr);
    cChaseOrbium0012Beh::m_HP = 40;
    Step();
    EXPECT_EQ(first->reportedTimer, 40.0f);
    EXPECT_EQ(Icon(buff, 0), first);
    cChaseOrbium0012Beh::m_HP = 0;
    Step();
    EXPECT_EQ(first->reportedTimer, 0.0f);
    // The gauge remembers the HP it last saw. Going from 100 to 40 keeps the icon, while going
    // from a remembered 0 to 70 counts as a new barrier and replaces it.
    EXPECT_EQ((*buff->m_BuffHP)[0], 0);
    cChaseOrbium0012Beh::m_HP = 70;
    Step();
    EXPECT_NE(Icon(buff, 0), first);
    EXPECT_EQ(Icon(buff, 0)->reportedTimer, 70.0f);
}

TEST_F(BuffTest, SetEndEndsBothBarriersAndSpeedsOnlyShownIcons) {
    const Obj<mbChaseBuff> quiet = Buff();
    cChaseOrbium0013Beh::m_HP = 30; // not yet shown: no update ran since
    // Called before any update has made an icon for slot 1, so it must clear the HP without
    // touching the null entry.
    quiet->SetEnd();
    EXPECT_EQ(cChaseOrbium0012Beh::m_HP, 0);
    EXPECT_EQ(cChaseOrbium0013Beh::m_HP, 0);
    EXPECT_EQ(Icon(quiet, 1), nullptr);

    // Raised on the same gauge after SetEnd: ending the barriers does not stop it from showing a
    // later one.
    cChaseOrbium0012Beh::m_HP = 30;
    Step();
    const Ref<cBuffIconPanel> icon = Icon(quiet, 0);
    ASSERT_NE(icon, nullptr);
    quiet->SetEnd();
    // The shown icon is not removed at once: its timer is set to 0 and its speed to 10, so it runs
    // out quickly.
    EXPECT_EQ(icon->reportedSpeed, 10.0f);
    EXPECT_EQ(icon->reportedTimer, 0.0f);
    EXPECT_EQ(cChaseOrbium0012Beh::m_HP, 0);
}

TEST_F(BuffTest, ABarrierThatLostItsEffectIsRebuiltOnlyWithMoreThanASecondLeft) {
    InStage();
    // The result is not needed: the gauge's update does the repair, and the checks read only the
    // barrier's statics.
    Buff();
    RegisterBarrierTemplates();
    cChaseOrbium0012Beh::m_ID = 20; // the first tier's barrier
    const struct {
        float timeLeft;
        // The limit itself is excluded: exactly 1.0 second left is not rebuilt, 1.5 is.
        bool rebuilt;
    } rows[] = {{1.0f, false}, {1.5f, true}};
    for (const auto& row : rows) {
        cChaseOrbium0012Beh::m_HP = 10;
        cChaseOrbium0012Beh::m_TimeLeft = row.timeLeft;
        // HP above 0 with no barrier parameter is the state to repair. It is set for each row, so
        // an effect rebuilt in one row cannot pass for the next one's.
        cChaseOrbium0012Beh::m_BarrierParam = nullptr;
        Step();
        Step(); // the rebuilding behaviour raises the effect in its start
        EXPECT_EQ(cChaseOrbium0012Beh::m_BarrierParam != nullptr, row.rebuilt) << row.timeLeft;
        // A failed EXPECT does not end the test, so the pointer is checked again before it is
        // read.
        if (row.rebuilt && cChaseOrbium0012Beh::m_BarrierParam != nullptr) {
            EXPECT_NEAR(cChaseOrbium0012Beh::m_BarrierParam->m_barrierLifeTime, row.timeLeft, 0.05f)
                << "rebuilt with the time it had left";
        }
    }
}

} // namespace
} // namespace ChaseStageTests
