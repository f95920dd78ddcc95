// Damage numbers on a virtual clock: shares by weight (remainder first; weights of 0 share equally), hits shown at
// their times draining the HP, healing, no-damage and resisted hits, a tap row's ratio reaching only the hits to
// come (lethal only at ×1.70, then the finishing effect), guard hits with and without their guard (a guarded hit is
// stored data, shows no number and is not the attack's last hit), numbers over the defender's damage point, and the
// raid's drops (none for a hit that lands nothing).

#include <gtest/gtest.h>

#include "engine/render/camera/RenderManager.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/api/Transform.h"

#include "engine/script/api/GameObject.h"
#include "game/chase/runtime/cChaseDuelCalcAdapter.h"
#include "game/duel/cDamageNumber.h"
#include "game/duel/mbQteGuard.h"
#include "game/duel/mbTerminateEffect.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/model/cBattleParam.h"
#include "game/duel/cQteInfomation.h"
#include "game/sys/cCoordinate.h"
#include "game/duel/mbQuickTimeEvent.h"
#include "tests/game/mission/RaidTestSupport.h"
#include "tests/game/duel/DuelSceneFixture.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/support/LogCapture.h"

#include <map>
#include <set>

namespace Tovrin1::Duel {
namespace {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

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
        cMissionStartBridge::set_isRaid(false);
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

// The split marks its guard hit as prefab data does, through the stored field. In the guard mode the hit gets its
// prompt 0.8 s ahead; won, it takes the guard's ratio and shows the guard's string, no number, and it is not counted
// towards the attack's last hit: the plain hit after it ends nothing, lethal as it is.
TEST_F(cDamageNumberTest, AStoredGuardHitTakesItsGuardAndIsNotTheLastHit) {
    cDamageNumber::Split split = SplitOf({{1.0f, 50}, {1.5f, 50}});
    const ScriptField* type = ScriptClassOf<cDamageDivisionData>().FindField("Type");
    ASSERT_NE(type, nullptr) << "the display kind is stored";
    type->SetValue((*split)[0].Get(), ScriptValue::FromInt32(int32_t(eDuelText::GuardQte)));
    ASSERT_EQ((*split)[0]->Type, eDuelText::GuardQte);
    enemy.hp = 800;
    Common::QuickTimeEvent->m_Type = eDamageType::Pinpoint;
    cDamageNumber numbers;
    numbers.setup(split, 1000, 0);
    Run(numbers, 0.25f);
    const Obj<mbQteGuard> guard = numbers.m_GuardQtes[0];
    ASSERT_NE(guard, nullptr) << "the prompt opens 0.8 s before the hit";
    guard->m_Result = eResult::Good;
    guard->m_End = true;
    numbers.update();
    EXPECT_EQ(enemy.limitDamageReserve, 350) << "500 at the guard's 0.7";
    EXPECT_EQ(numbers.m_TextObjs[0], nullptr) << "the guard's string is its display";
    guard->destroy(); // its slow motion ends with it
    Common::QuickTimeEvent->m_Type = eDamageType::None;
    Run(numbers, 1.5f);
    EXPECT_EQ(enemy.limitDamageReserve, 850);
    EXPECT_EQ(numbers.m_RestDataCount, 1);
    EXPECT_FALSE(numbers.m_FinishRequested) << "850 of 800 HP, but not the attack's last hit";
}

// With a main camera, a hit over the defender's damage point stands where that point is on the screen (in the layout
// of its anchor), moved by the hit's offset: a point straight ahead puts it at the layout's centre, one to the right
// to the right of it.
TEST_F(cDamageNumberTest, NumbersStandOverTheDefendersDamagePoint) {
    // A 1136 x 640 window, its layout of the same size.
    GetRenderManager().SetWindowRect(CameraRect{0, 0, 1136, 640});
    struct ScreenBack {
        ~ScreenBack() {
            GetRenderManager().SetWindowRect(CameraRect{});
            Tovrin1::Sys::cScreen::SetSize(0, 0);
        }
    } back;
    Tovrin1::Sys::cScreen::SetSize(1136, 640);
    Tovrin1::Sys::cLayout::instance()->Update();
    const Obj<GameObject> eye = GameObject::Create(u"Eye", {&ScriptClassOf<TavroEngine::Camera>()});
    eye->set_tag(System::String(u"MainCamera"));
    const Obj<TavroEngine::Camera> camera = TavroEngine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const Obj<GameObject> body = GameObject::Create(u"Enemy");
    const Obj<GameObject> point = GameObject::Create(u"DamagePoint");
    point->transform()->set_parent(body->transform());
    Common::Enemy->m_GameObject = body;
    std::vector<float> xs;
    for (const float side : {0.0f, 2.0f}) {
        point->transform()->set_position(camera->transform()->position() + Vector3(side, 0, 10));
        cDamageDivisionData hit(0.0f, 100);
        hit.UseEnemyDamagePoint = true;
        hit.x = 5;
        hit.y = -30;
        auto split = MakeRef<System::Array<Ref<cDamageDivisionData>>>(1);
        (*split)[0] = MakeRef<cDamageDivisionData>(hit);
        cDamageNumber numbers;
        numbers.setup(split, 100, 0);
        Run(numbers, 0.05f);
        ASSERT_EQ(numbers.m_TargetObjs[0], point);
        xs.push_back(numbers.m_FirstPositions[0].x);
        if (side == 0) {
            EXPECT_NEAR(numbers.m_FirstPositions[0].x, 426.5f + 5, 1.0f);
            EXPECT_NEAR(numbers.m_FirstPositions[0].y, 320 - 30, 1.0f);
        }
    }
    EXPECT_GT(xs[1], xs[0] + 10) << "a point to the right puts its number to the right";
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
    // Outside raids; a raid attack without effect, whose hits land nothing (so the drop stays for the next);
    // a raid attack.
    const struct {
        bool raid;
        int32_t damage, effect;
    } rows[] = {{false, 300, 0}, {true, 0, 5}, {true, 300, 0}};
    for (const auto& [raid, damage, effect] : rows) {
        RaidTests::SelectRaid(raid);
        DestroyLaunchedRareDropPanels();
        cDamageNumber numbers;
        numbers.setup(SplitOf({{0.0f, 100}, {0.1f, 100}, {0.2f, 100}}), damage, effect);
        // The panels open and go within a frame or two (they carry no animation here): collect them as they come.
        std::map<int32_t, std::pair<std::string, int32_t>> panels; // by instance: prefab name, slot
        for (int frame = 0; frame < 6; ++frame) {
            Step(0.05);
            numbers.update();
            for (const auto& view : LaunchedRareDropPanels())
                panels.emplace(view->GetInstanceID(), std::pair(view->gameObject()->name().ToUTF8().substr(0, 15),
                                                                 view->m_panel->m_Index));
        }
        if (!raid || effect == 5) {
            EXPECT_TRUE(panels.empty()) << (raid ? "no drop for hits of no damage"
                                                 : "outside raids the boss drops at the finish alone");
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
    RaidTests::SelectRaid(false);
    Common::TerminateEffect = nullptr;
    Common::Adapter = nullptr;
}

} // namespace
} // namespace Tovrin1::Duel
