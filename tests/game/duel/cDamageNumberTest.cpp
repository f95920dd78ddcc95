// Damage numbers on a virtual clock: shares by weight (remainder first; weights of 0 share equally), hits shown at
// their times draining the HP, healing, no-damage and resisted hits, a tap row's ratio reaching only the hits to
// come (lethal only at ×1.70, then the finishing effect), and guard hits without a guard.

#include <gtest/gtest.h>

#include "engine/script/api/Transform.h"

#include "engine/script/api/GameObject.h"
#include "game/chase/runtime/cChaseDuelCalcAdapter.h"
#include "game/duel/cDamageNumber.h"
#include "game/duel/mbTerminateEffect.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/model/cBattleParam.h"
#include "game/duel/cQteInfomation.h"
#include "game/duel/mbQuickTimeEvent.h"
#include "tests/game/duel/DuelSceneFixture.h"
#include "tests/support/LogCapture.h"

#include <map>
#include <set>

namespace Tovrin1::Duel {
namespace {

using TavroEngine::GameObject;

cDamageNumber::Split SplitOf(std::initializer_list<cDamageDivisionData> hits) {
    auto split = MakeRef<System::Array<Ref<cDamageDivisionData>>>(int32_t(hits.size()));
    int32_t i = 0;
    for (const cDamageDivisionData& h : hits)
        (*split)[i++] = MakeRef<cDamageDivisionData>(h.Time, h.Weight, h.Type);
    return split;
}

TEST(cDamageNumberSharesTest, SharesByWeightWithTheRemainderFirst) {
    const struct {
        int32_t damage;
        std::vector<int32_t> weights, shares;
    } cases[] = {
        {1000, {100, 100, 100}, {334, 333, 333}},
        {-1000, {100, 100, 100}, {334, 333, 333}}, // healing splits its magnitude
        {1000, {0, 0, 0}, {334, 333, 333}},        // weights of 0 share equally
        {10, {1, 2, 7}, {1, 2, 7}},
        {7, {50, 50}, {4, 3}},
        {0, {100, 100}, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cDamageNumber::Shares(c.damage, c.weights), c.shares) << c.damage;
}

class cDamageNumberTest : public DuelSceneTest {
protected:
    void SetUp() override {
        DuelSceneTest::SetUp();
        Common::Player = MakeRef<cBattler>();
        Common::Enemy = MakeRef<cBattler>();
        Common::Player->set_BattleParam(&player);
        Common::Enemy->set_BattleParam(&enemy);
        enemy.hp = enemy.hpMax = 1500;
        player.hp = player.hpMax = 2000;
        Common::CalcData = MakeRef<cCalcData>();
        Common::CalcData->Attacker = Common::Player;
        Common::CalcData->Defender = Common::Enemy;
        const Obj<GameObject> camera = GameObject::Create(System::String(u"DuelCamera"));
        Common::QuickTimeEvent = camera->AddComponent<mbQuickTimeEvent>();
        Common::QuickTimeEvent->initialize();
    }
    void TearDown() override {
        cMissionStartBridge::isRaid = false;
        Common::QuickTimeEvent->destroy();
        Common::QuickTimeEvent = nullptr;
        Common::Player = Common::Enemy = nullptr;
        Common::CalcData = nullptr;
        DuelSceneTest::TearDown();
    }
    void Run(cDamageNumber& numbers, float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) {
            Step(0.05);
            numbers.update();
        }
    }
    Tovrin1::GM::cBattlePlayerParam player, enemy;
};

TEST_F(cDamageNumberTest, HitsDrainTheHpAtTheirTimes) {
    cDamageNumber numbers;
    Common::CalcData->Damage = 1000;
    numbers.setup(SplitOf({{0.5f, 100}, {1.0f, 100}, {1.5f, 100}}), 1000, 0);
    Run(numbers, 0.45f);
    EXPECT_EQ(enemy.limitDamageReserve, 0);
    Run(numbers, 0.05f);
    EXPECT_EQ(enemy.limitDamageReserve, 334) << "shown in the first frame 0.5 s after the set-up";
    Run(numbers, 1.05f);
    EXPECT_EQ(enemy.limitDamageReserve, 1000);
    EXPECT_EQ(numbers.m_GaugeSteps, (std::vector<int64_t>{1166, 833, 500}));
    EXPECT_FALSE(numbers.m_FinishRequested) << "1000 of 1500 HP";
    Run(numbers, 0.95f);
    EXPECT_EQ(numbers.m_Times[0], 0.95f) << "faded out 0.95 s after it was shown";
}

TEST_F(cDamageNumberTest, ATapRowsRatioMakesTheLastHitLethalAndStartsTheFinish) {
    for (const float ratio : {1.0f, 1.7f}) {
        enemy.limitDamageReserve = 0;
        cDamageNumber numbers;
        Common::CalcData->Damage = 1000;
        Common::QuickTimeEvent->m_Type = eDamageType::ReCalc;
        Common::QuickTimeEvent->m_Info->m_DamageRatio = 1.0f;
        numbers.setup(SplitOf({{0.5f, 100}, {3.0f, 100}, {6.0f, 100}}), 1000, 0);
        Run(numbers, 0.6f);
        Common::QuickTimeEvent->m_Info->m_DamageRatio = ratio; // the prompts graded after the first hit
        Run(numbers, 6.0f);
        EXPECT_EQ(enemy.limitDamageReserve, int64_t(1000 * ratio + 0.5f)) << ratio;
        EXPECT_EQ(numbers.m_FinishRequested, ratio > 1.5f) << "lethal only at ×1.70";
    }
    // A change after the last hit is lost.
    Common::QuickTimeEvent->m_Type = eDamageType::None;
    LogCapture log;
    cDamageNumber late;
    late.setup(SplitOf({{0.1f, 100}}), 1000, 0);
    Run(late, 0.2f);
    late.updateSumDamage(2000);
    EXPECT_TRUE(log.Contains("QTE too late!"));
    EXPECT_EQ(late.Damages(), std::vector<int32_t>{1000});
}

TEST_F(cDamageNumberTest, HealingRaisesTheHpButNotPastItsMaximum) {
    enemy.hp = 1400;
    cDamageNumber numbers;
    numbers.setup(SplitOf({{0.0f, 50}, {0.1f, 50}}), -400, 0);
    Run(numbers, 0.2f);
    EXPECT_EQ(enemy.limitDamageReserve, -400);
    EXPECT_EQ(numbers.m_GaugeSteps, (std::vector<int64_t>{1500, 1500}));
}

TEST_F(cDamageNumberTest, NoEffectShowsNoDamageAndResistedHitsShowAtLeastOne) {
    cDamageNumber none;
    none.setup(SplitOf({{0.0f, 100}, {0.0f, 100}}), 0, 5);
    Run(none, 0.05f);
    EXPECT_EQ(enemy.limitDamageReserve, 0);
    ASSERT_NE(none.m_TextObjs[0], nullptr);
    // The message row: one glyph per letter, the space only advancing.
    const Obj<TavroEngine::GameObject> row = none.m_TextObjs[0];
    EXPECT_EQ(row->name().ToUTF8(), "DamageNumber");
    ASSERT_EQ(row->transform()->childCount(), 8);
    EXPECT_LT(row->transform()->GetChild(0)->localPosition().x, 0) << "centred on the root";
    EXPECT_GT(row->transform()->GetChild(7)->localPosition().x, 0);
    cDamageNumber resisted;
    resisted.setup(SplitOf({{0.0f, 100}}), 0, 3);
    Run(resisted, 0.05f);
    EXPECT_EQ(enemy.limitDamageReserve, 1);
    EXPECT_EQ(resisted.m_EffectScale, 0.5f);
    EXPECT_FLOAT_EQ(resisted.getColor().b, 1.0f);
    EXPECT_FLOAT_EQ(resisted.getColor().r, 87 / 255.0f);
}

TEST_F(cDamageNumberTest, AGuardHitWithoutItsGuardCountsInFull) {
    cDamageNumber numbers;
    numbers.setup(SplitOf({{0.0f, 100, eDuelText::GuardQte}}), 800, 0);
    Run(numbers, 0.05f);
    EXPECT_EQ(enemy.limitDamageReserve, 800) << "shown as a plain number, not lost";
    EXPECT_NE(numbers.m_TextObjs[0], nullptr);
}

TEST_F(cDamageNumberTest, ARaidBossDropsWithTheHitOfItsLap) {
    // One raid drop, granted for the second hit the boss takes.
    Tovrin1::GM::cBattleParam::Reset();
    Common::Adapter = std::make_shared<cChaseDuelCalcAdapter>();
    Common::Adapter->BossRareDropParam = std::make_shared<cRareDropParam>();
    cRareDropParam& drops = *Common::Adapter->BossRareDropParam;
    drops.Resize(1);
    drops.m_RareDrop[0] = true;
    drops.m_RareDropLap[0] = 1;
    drops.m_RareDropIndex[0] = 0;
    drops.m_RareDropType[0] = cRareDropParam::DropType::DefiniteRaidBoss;
    Common::TerminateEffect = GameObject::Create(System::String(u"finish"))->AddComponent<mbTerminateEffect>();
    RegisterRareDropPanels();
    for (const bool raid : {false, true}) {
        cMissionStartBridge::isRaid = raid;
        DestroyLaunchedRareDropPanels();
        cDamageNumber numbers;
        numbers.setup(SplitOf({{0.0f, 100}, {0.1f, 100}, {0.2f, 100}}), 300, 0);
        // The panels open and go within a frame or two (they carry no animation here): collect them as they come.
        std::map<int32_t, std::pair<std::string, int32_t>> panels; // by instance: prefab name, slot
        for (int frame = 0; frame < 6; ++frame) {
            Step(0.05);
            numbers.update();
            for (const auto& view : LaunchedRareDropPanels())
                panels.emplace(view->GetInstanceID(), std::pair(view->gameObject()->name().ToUTF8().substr(0, 15),
                                                                 view->m_panel->m_Index));
        }
        if (!raid) {
            EXPECT_TRUE(panels.empty()) << "outside raids the boss drops at the finish alone";
            continue;
        }
        std::multiset<std::pair<std::string, int32_t>> shown;
        for (const auto& [id, panel] : panels)
            shown.insert(panel);
        EXPECT_EQ(shown, (std::multiset<std::pair<std::string, int32_t>>{{"RareDropPanel20", 0}, {"RareDropPanel21", 0}}))
            << "one definite row, with the second hit";
    }
    // The boss's hits on the player draw nothing.
    DestroyLaunchedRareDropPanels();
    Tovrin1::GM::cBattleParam::instance()->AttackCount = 1;
    Common::CalcData->Attacker = Common::Enemy;
    Common::CalcData->Defender = Common::Player;
    cDamageNumber onPlayer;
    onPlayer.setup(SplitOf({{0.0f, 100}}), 100, 0);
    Run(onPlayer, 0.1f);
    EXPECT_TRUE(LaunchedRareDropPanels().empty());
    cMissionStartBridge::isRaid = false;
    Common::TerminateEffect = nullptr;
    Common::Adapter = nullptr;
}

} // namespace
} // namespace Tovrin1::Duel
