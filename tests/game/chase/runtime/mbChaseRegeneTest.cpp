// A supporter's regeneration: the first heal at once, then one a period (never two in one frame), none once the
// race closes; and the stage adding it for the regeneration skill.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/chase/runtime/mbChaseRegene.h"
#include "game/chase/skills/cChaseOrbium0003.h"
#include "game/chase/skills/cChaseOrbiumMisc.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "tests/game/chase/skills/SkillTemplates.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

namespace ChaseStageTests {

using mbChaseRegeneTest = ChaseStageTest;

TEST(mbChaseRegene, HealAmountTruncates) {
    EXPECT_EQ(mbChaseRegene::HealAmount(1999, 5), 99) << "99.95";
    EXPECT_EQ(mbChaseRegene::HealAmount(1000, 0.5f), 5);
    EXPECT_EQ(mbChaseRegene::HealAmount(0, 5), 0);
}

TEST_F(mbChaseRegeneTest, HealsAtOnceThenOncePerPeriodUntilTheRaceCloses) {
    BuildStage();
    Step();
    auto& player = Tovrin1::GM::cBattleParam::instance()->player;
    player.hpMax = 1999;
    player.hp = 1;
    // Each heal shows the cure's effect, so its template is there; a cure ends after its cast, so the heals are
    // counted from the hit points (99 each).
    Tovrin1::Chase::cChaseOrbium0003010::unload();
    RegisterSkillTemplate(Tovrin1::Chase::cChaseOrbium0003010::PATH);
    const Obj<TavroEngine::GameObject> holder = TavroEngine::GameObject::Create(u"regene");
    const Obj<mbChaseRegene> regene = holder->AddComponent<mbChaseRegene>();
    regene->m_TimerMax = 1;
    const auto cures = [&] { return int((player.hp - 1) / 99); };
    Step(0.1);
    ASSERT_EQ(holder->GetComponents<cChaseOrbium0003Beh>()->Length(), 1);
    const Obj<cChaseOrbium0003Beh> first = (*holder->GetComponents<cChaseOrbium0003Beh>())[0];
    Step();
    ASSERT_EQ(cures(), 1) << "the first heal comes at the first update";
    EXPECT_TRUE(first->m_SupportSkill);
    EXPECT_EQ(first->m_SSHealVal, 99);
    ASSERT_NE(first->m_OrbiumAction, nullptr);
    EXPECT_EQ(first->m_OrbiumAction->rate1, 100);
    EXPECT_EQ(first->m_OrbiumAction->index, -1);
    Step(0.25);
    Step(0.25);
    EXPECT_EQ(cures(), 1);
    Step(0.3); // 0.9 s since the heal
    EXPECT_EQ(cures(), 1);
    Step(0.2);
    EXPECT_EQ(cures(), 2);
    regene->m_TimerMax = 0.1f;
    regene->m_Timer = 0.05f;
    Step(0.3); // a frame three periods long
    EXPECT_EQ(cures(), 3) << "one heal at most per frame";
    const int before = cures();
    mm->m_raceStat = eRaceStat::CLOSING;
    for (int i = 0; i < 5; ++i)
        Step(0.3);
    EXPECT_EQ(cures(), before) << "nothing once the race is closing";
}

TEST_F(mbChaseRegeneTest, TheStageAddsItForTheRegenerationSkill) {
    Tovrin1::GM::cSupportSkill skill;
    skill.id = 9;
    skill.values = {50, 0, 800, 7};
    Tovrin1::GM::cBattleParam::instance()->supportSkill = {skill};
    BuildStage();
    Step();
    const Obj<mbChaseRegene> regene = mm->GetComponent<mbChaseRegene>();
    ASSERT_NE(regene, nullptr);
    EXPECT_FLOAT_EQ(regene->m_TimerMax, 0.5f) << "the period has a floor";
    EXPECT_FLOAT_EQ(regene->m_HealValue, 0.5f);
}

} // namespace ChaseStageTests
