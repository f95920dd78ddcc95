#include "game/mission/cMissionStartBridge.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/model/EnemyRows.h"
#include "game/data/model/EventRows.h"
#include "game/data/model/Mission.h"
#include "game/data/model/RaidRows.h"
#include "game/data/model/StoreRows.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/session/SessionRecords.h"
#include "game/data/session/gv.h"
#include "game/duel/eDuelKeys.h"
#include "game/duel/mbDuelMode.h"
#include "game/gui3d/skit/mbSkit.h"
#include "game/mission/cMissionTable.h"
#include "game/model/cBattleDamage.h"
#include "game/model/cBattleDuelParam.h"
#include "game/model/cBattleParam.h"
#include "game/model/cMissionEnemy.h"
#include "game/uikit/Localization.h"
#include "game/model/cPlayerWealth.h"
#include "game/sys/cAssetBundleAccessTable.h"
#include "game/sys/cCommonError.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cPauseManager.h"
#include "game/sys/cSysServices.h"
#include "game/sys/cResources.h"
#include "game/sys/cVersion.h"
#include "platform/runtime/BinaryObjectGraph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

using Tovrin1::GM::cBattleParam;
using Tovrin1::GM::cMissionData;

namespace {

class MissionStartBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        cMissionStartBridge::Reset();
        cBattleParam::Reset();
        gv::Create();
    }
    void TearDown() override {
        cMissionStartBridge::Reset();
        cBattleParam::Reset();
        gv::Destroy();
        Tovrin1_Debug::cDebugSetting::set_isQRTMenu(false);
        Tovrin1::Skit::mbSkit::SkitData = nullptr;
        Tovrin1::Skit::mbSkit::NextScene.clear();
    }
};

} // namespace

// The raid kind: the screens' flag first, then whichever raid data is selected (running before rescue).
TEST_F(MissionStartBridgeTest, RaidTypeByFlagAndRaidData) {
    struct Case {
        bool flag, running, rescue;
        eRaidType type;
    } cases[] = {{false, true, true, eRaidType::NONE},    {true, false, false, eRaidType::NONE},
                 {true, true, false, eRaidType::RUNNING}, {true, false, true, eRaidType::RESCUE},
                 {true, true, true, eRaidType::RUNNING},  {false, false, false, eRaidType::NONE}};
    for (const Case& c : cases) {
        gv& g = *gv::Instance();
        cMissionStartBridge::set_isRaid(c.flag);
        g.SelectedRunningRaidData = c.running ? std::make_shared<Tovrin1::Model::RunningRaid>() : nullptr;
        g.SelectedRescueRaidData = c.rescue ? std::make_shared<Tovrin1::Model::RescueRaid>() : nullptr;
        EXPECT_EQ(cMissionStartBridge::raidType(), c.type) << c.flag << c.running << c.rescue;
        EXPECT_EQ(cMissionStartBridge::isRaid(), c.type != eRaidType::NONE);
    }
}

// The first scene: one row per demo flag, support demo and skit.
TEST_F(MissionStartBridgeTest, NextSceneByDemoSupportDemoAndSkit) {
    struct Case {
        bool demoStart;
        int32_t supportSkill;
        int32_t skit;
        const char* scene;
        const char* afterSkit;
        bool skipStart;
        bool reserved;
    } cases[] = {{false, 0, 0, "Chase", "", false, true},          {true, 0, 0, "Duel", "", false, false},
                 {false, 9, 0, "Duel", "", true, false},           {true, 9, 0, "Duel", "", false, false},
                 {false, 1, 0, "Chase", "", false, true},          {false, 0, 3, "SimpleChat", "Chase", false, true},
                 {true, 0, 3, "SimpleChat", "Duel", false, false}};
    for (const Case& c : cases) {
        cBattleParam::Reset();
        cMakeMap::s_EntryReservation = Tovrin1::Chase::eChaseEntry::None;
        Tovrin1::Skit::mbSkit::NextScene.clear();
        Tovrin1::Skit::mbSkit::SkitData = nullptr;
        Tovrin1::Duel::mbDuelMode::Settings = MakeRef<Tovrin1::Duel::cDuelSettingParam>();
        Tovrin1::Duel::mbDuelMode::Settings->SkipMissionStart = true;
        cBattleParam::instance()->missionDemoStart = c.demoStart;
        if (c.supportSkill != 0)
            cBattleParam::instance()->supportSkill.push_back({c.supportSkill, {}, {}, {}});
        cMissionStartBridge::m_MissionInfo =
            c.skit != 0 ? std::make_shared<cMissionInformation>(*cMissionTable::getLocalMission(50010002)) : nullptr;
        if (c.skit != 0)
            cMissionStartBridge::m_MissionInfo->m_SkitID = c.skit;
        cMakeMap::m_MapID = Tovrin1::Map::eMap::m003002;
        EXPECT_EQ(cMissionStartBridge::getNextScene(), c.scene);
        EXPECT_EQ(Tovrin1::Skit::mbSkit::NextScene, c.afterSkit);
        // The story chat is handed its skit, on the mission's map (without one it would open its chooser).
        ASSERT_EQ(Tovrin1::Skit::mbSkit::SkitData != nullptr, c.skit != 0);
        if (c.skit != 0) {
            EXPECT_EQ(Tovrin1::Skit::mbSkit::SkitData->map_id, cMissionStartBridge::m_MissionInfo->m_MapID);
        }
        EXPECT_EQ(Tovrin1::Duel::mbDuelMode::Settings->SkipMissionStart, c.skipStart);
        EXPECT_EQ(Tovrin1::Duel::mbDuelMode::Settings->MapID, int32_t(Tovrin1::Map::eMap::m003002));
        EXPECT_EQ(cMakeMap::s_EntryReservation == Tovrin1::Chase::eChaseEntry::MissionStart, c.reserved);
    }
    // A record with skit 0 changes nothing.
    cMissionStartBridge::m_MissionInfo = cMissionTable::getLocalMission(50010002);
    cBattleParam::Reset();
    EXPECT_EQ(cMissionStartBridge::getNextScene(), "Chase");
    // The duel's middle backdrop follows the current stage's record.
    for (const bool on : {true, false}) {
        cBattleParam::instance()->stageData.MiddleBackGroundOn = on;
        cMissionStartBridge::getNextScene();
        EXPECT_EQ(Tovrin1::Duel::mbDuelMode::Settings->MiddleBackGroundOn, on);
    }
}

TEST_F(MissionStartBridgeTest, SetupTakesTheTableRecordOrTheRowAlone) {
    gv& g = *gv::Instance();
    auto row = std::make_shared<Tovrin1::Model::Mission>();
    row->Id = std::string("50010003");
    g.MissionData = row;
    g.IsMissionFailed = true;
    cMissionStartBridge::Setup();
    EXPECT_FALSE(g.IsMissionFailed);
    EXPECT_EQ(cMissionStartBridge::mission(), row);
    ASSERT_EQ(cMissionStartBridge::m_MissionInfo, cMissionTable::getLocalMission(50010003));
    ASSERT_TRUE(cMissionData::instance());
    EXPECT_EQ(cMissionData::instance()->assetName, "mission0003");
    EXPECT_EQ(cMissionData::instance()->goal, cMissionTable::getLocalMission(50010003)->m_Goal);
    EXPECT_EQ(cMissionData::instance()->missionId(), 50010003);
    EXPECT_EQ(cBattleParam::instance()->mission, cMissionData::instance());

    // An id the table lacks: no record, the data from the row alone.
    row->Id = std::string("777");
    row->set_AssetName(std::string("stage777"));
    cMissionStartBridge::Setup();
    EXPECT_EQ(cMissionStartBridge::m_MissionInfo, nullptr);
    ASSERT_TRUE(cMissionData::instance());
    EXPECT_EQ(cMissionData::instance()->info, nullptr);
    EXPECT_EQ(cMissionData::instance()->assetName, "stage777");

    cMissionStartBridge::s_ReadMethod = cMissionStartBridge::eReadMethod::MasterDB;
    row->Id = std::string("50010003");
    cMissionStartBridge::Setup();
    EXPECT_EQ(cMissionStartBridge::m_MissionInfo, nullptr);
}

// The chase reads the row's clear count to decide whether it builds the tutorial boxes (only for a mission never
// cleared); a mission started from the table record alone counts as never cleared.
TEST_F(MissionStartBridgeTest, TheChaseLearnsHowOftenTheMissionWasCleared) {
    gv& g = *gv::Instance();
    auto row = std::make_shared<Tovrin1::Model::Mission>();
    row->Id = std::string("50010003");
    g.MissionData = row;
    const struct {
        int64_t stored;
        int32_t seen;
    } cases[] = {{0, 0}, {3, 3}, {int64_t(1) << 40, std::numeric_limits<int32_t>::max()}};
    for (const auto& c : cases) {
        row->ClearCount = c.stored;
        cMissionStartBridge::Setup();
        EXPECT_EQ(cBattleParam::instance()->missionData.clearCount, c.seen) << c.stored;
    }
    cMissionData::Create(cMissionTable::getLocalMission(50010003));
    EXPECT_EQ(cBattleParam::instance()->missionData.clearCount, 0);
}

// The battle learns from the start whether the forced tutorial runs (only with the menus and the player's forced
// flag) and whether the mission is its prologue (the tutorial's first mission); the keep-alive, the chase's and the
// duel's tutorial rules and the roulette's pages read both.
TEST_F(MissionStartBridgeTest, SetupMarksTheForcedTutorialAndItsPrologue) {
    struct Case {
        bool menus, forced;
        const char* first;
        bool tutorial, prologue;
    } cases[] = {{true, true, "50010001", true, true},   {false, true, "50010001", false, true},
                 {true, false, "50010001", false, true}, {true, true, "50010002", true, false},
                 {true, true, "", true, false},          {true, true, nullptr, true, false}};
    gv& g = *gv::Instance();
    g.My = std::make_shared<User>();
    auto row = std::make_shared<Tovrin1::Model::Mission>();
    row->Id = std::string("50010001");
    g.MissionData = row;
    for (const Case& c : cases) {
        Tovrin1_Debug::cDebugSetting::set_isQRTMenu(c.menus);
        g.My->Tutorial->IsForce = c.forced;
        g.FirstMissionId = c.first != nullptr ? NString(std::string(c.first)) : NString();
        cMissionStartBridge::Setup();
        EXPECT_EQ(cBattleParam::IsTutorialForce(), c.tutorial) << c.menus << c.forced << (c.first ? c.first : "-");
        EXPECT_EQ(cBattleParam::IsPrologueMission(), c.prologue) << c.menus << c.forced << (c.first ? c.first : "-");
    }
}

// An event mission of a ranking event is a ranking mission; a normal mission, or an event without a ranking, is
// not.
TEST_F(MissionStartBridgeTest, SetupMarksARankingEventsMission) {
    using Category = GameEnum::MissionCategory;
    const struct {
        Category category;
        bool event, ranking, expected;
    } cases[] = {{Category::Event, true, true, true},
                 {Category::Event, true, false, false},
                 {Category::Event, false, false, false},
                 {Category::Normal, true, true, false}};
    gv& g = *gv::Instance();
    auto row = std::make_shared<Tovrin1::Model::Mission>();
    row->Id = std::string("3001");
    g.MissionData = row;
    for (const auto& c : cases) {
        row->Category = c.category;
        g.EventInfoData = nullptr;
        if (c.event) {
            g.EventInfoData = std::make_shared<Tovrin1::Model::EventInfo>();
            g.EventInfoData->IsRanking = c.ranking;
        }
        cMissionStartBridge::Setup();
        EXPECT_EQ(cBattleParam::instance()->IsRankingMission(), c.expected) << int(c.category) << c.ranking;
    }
    g.EventInfoData = nullptr;
}

// A start given up for the title leaves the bridge idle: the title's session reset clears it.
TEST_F(MissionStartBridgeTest, ReturningToTheTableClearsABusyBridge) {
    cMissionStartBridge::instance();
    ASSERT_TRUE(cMissionStartBridge::IsBusy());
    Tovrin1::Sys::cCommonError::ResetSession();
    EXPECT_FALSE(cMissionStartBridge::IsBusy());
}

// A mission record's goal enemies are pairs of id and count; a last id without its count asks for one kill.
TEST_F(MissionStartBridgeTest, GoalEnemiesComeInPairsOfIdAndCount) {
    const struct {
        std::vector<int32_t> list;
        std::vector<std::pair<int32_t, int32_t>> goals;
    } cases[] = {{{}, {}}, {{2, 2}, {{2, 2}}}, {{4, 2, 0, 3}, {{4, 2}, {0, 3}}}, {{7, 1, 5}, {{7, 1}, {5, 1}}}};
    for (const auto& c : cases) {
        const auto goals = cMissionStartBridge::GoalEnemies(c.list);
        ASSERT_EQ(goals.size(), c.goals.size());
        for (size_t i = 0; i < goals.size(); ++i) {
            EXPECT_EQ(goals[i]->enemyId, c.goals[i].first);
            EXPECT_EQ(goals[i]->goalCount, c.goals[i].second);
            EXPECT_EQ(goals[i]->defeatedCount, 0);
        }
    }
}

TEST_F(MissionStartBridgeTest, MenuSceneToGoBackTo) {
    Tovrin1_Debug::cDebugSetting::set_isQRTMenu(false);
    EXPECT_EQ(cMissionStartBridge::GetMenuSceneToBack(), "MissionSelect");
    Tovrin1_Debug::cDebugSetting::set_isQRTMenu(true);
    EXPECT_EQ(cMissionStartBridge::GetMenuSceneToBack(), "QRT_MainMenu");
}

// The pause's links on the mission road: the icon waits while the screen fade shows anything (a fade held at a
// level as much as a moving one), and a retire ends the mission, whose end ends the pause service.
TEST_F(MissionStartBridgeTest, ThePauseWaitsForAHeldScreenFadeAndItsRetireEndsTheMission) {
    using Tovrin1::Sys::cPauseManager;
    struct Keep {
        Tovrin1::Sys::cSysServices kept = Tovrin1::Sys::SysServices();
        ~Keep() {
            Tovrin1::Sys::SysServices() = kept;
            cPauseManager::Remove();
            cPauseManager::SetLinks({});
            cPauseManager::SetPanelFactory({});
        }
    } keep;
    cPauseManager::SetLinks({});
    Tovrin1::Sys::RunSysServicesInstallers();
    cPauseManager::SetPanelFactory({}); // no panels here
    const cPauseManager::Links& links = cPauseManager::links();
    ASSERT_TRUE(links.isScreenFade && links.missionEnd);
    Tovrin1::Sys::SysServices().fadeIsFade = [] { return true; };
    Tovrin1::Sys::SysServices().fadeIsFadeExec = [] { return false; };
    EXPECT_TRUE(links.isScreenFade()) << "a fade held at its level";
    Tovrin1::Sys::SysServices().fadeIsFade = [] { return false; };
    EXPECT_FALSE(links.isScreenFade());

    int ends = 0;
    cBattleParam::AddMissionEndStep([&] { ++ends; });
    cPauseManager::Setup();
    cPauseManager::set_enable(true);
    ASSERT_TRUE(cPauseManager::enable());
    links.missionEnd();
    EXPECT_EQ(ends, 1) << "the mission's end steps ran";
    EXPECT_FALSE(cPauseManager::enable()) << "the pause service was ended";
    EXPECT_EQ(cPauseManager::instance()->stat(), cPauseManager::eStat::DISABLE);
}

// The touch effect shows on the menus only: the mission's start ends it and its end starts it again.
TEST_F(MissionStartBridgeTest, AMissionEndsTheTouchEffectUntilItsEnd) {
    struct Keep {
        Tovrin1::Sys::cSysServices kept = Tovrin1::Sys::SysServices();
        ~Keep() { Tovrin1::Sys::SysServices() = kept; }
    } keep;
    std::vector<std::string> calls;
    Tovrin1::Sys::SysServices().touchEffectStart = [&] { calls.push_back("start"); };
    Tovrin1::Sys::SysServices().touchEffectEnd = [&] { calls.push_back("end"); };
    Tovrin1::Sys::RunSysServicesInstallers();
    Tovrin1::Sys::RunSysServicesInstallers(); // installed again: still one step each
    cBattleParam::MissionStart();
    EXPECT_EQ(calls, (std::vector<std::string>{"end"}));
    cBattleParam::MissionEnd();
    EXPECT_EQ(calls, (std::vector<std::string>{"end", "start"}));
}

// The mission's enemy rows give each enemy type's kill its gauge points, by the row's enemy id (the chase type
// number); a row whose id is no positive whole number is left out, and a type without a row keeps the default. A
// later mission's rows replace the earlier ones.
TEST_F(MissionStartBridgeTest, EnemyRowsGiveTheKillsTheirGaugePoints) {
    const auto row = [](std::optional<std::string> id, int64_t points) {
        Tovrin1::Model::Enemy e;
        e.Id = std::move(id);
        e.MissionId = "1001";
        e.LimitPoint = points;
        return e;
    };
    cMissionStartBridge::setEnemyLimitPoints(
        {row("1", 20), row("3", 0), row("x7", 40), row(std::nullopt, 50), row("-2", 60), row("2", 30)});
    EXPECT_FLOAT_EQ(cBattleParam::GetLimitPointOfEnemyDead(1), 20.0f);
    EXPECT_FLOAT_EQ(cBattleParam::GetLimitPointOfEnemyDead(2), 30.0f);
    EXPECT_FLOAT_EQ(cBattleParam::GetLimitPointOfEnemyDead(3), 0.0f) << "a row's 0 is the mission's word";
    EXPECT_FLOAT_EQ(cBattleParam::GetLimitPointOfEnemyDead(7), 0.1f);
    EXPECT_FLOAT_EQ(cBattleParam::GetLimitPointOfEnemyDead(-2), 0.1f);
    EXPECT_EQ(cBattleParam::instance()->enemyDeadLimitPoints.size(), 3u);
    cMissionStartBridge::setEnemyLimitPoints({row("2", 5)});
    EXPECT_FLOAT_EQ(cBattleParam::GetLimitPointOfEnemyDead(1), 0.1f);
    EXPECT_FLOAT_EQ(cBattleParam::GetLimitPointOfEnemyDead(2), 5.0f);
}

// The same rows give each enemy type its defence: the row's defence power comes off a weapon's hit, and the row's
// element reactions decide a spell's effect (weak, resisted, nullified, absorbed). A type without a row has no
// defence (the hit keeps its whole power); a later mission's rows replace the earlier ones.
TEST_F(MissionStartBridgeTest, EnemyRowsGiveTheTypesTheirDefence) {
    using GameEnum::ElementAttribute;
    using Tovrin1::GM::cBattleDamage;
    using Tovrin1::GM::eEffectType;
    const auto row = [](std::optional<std::string> id, int64_t defence) {
        Tovrin1::Model::Enemy e;
        e.Id = std::move(id);
        e.DefencePower = defence;
        return e;
    };
    auto fireWeak = row("22", 50);
    fireWeak.ElementAttribute[1] = ElementAttribute::Weak;
    fireWeak.ElementAttribute[2] = ElementAttribute::Strong;
    fireWeak.ElementAttribute[3] = ElementAttribute::Invalid;
    fireWeak.ElementAttribute[4] = ElementAttribute::Absorption;
    cMissionStartBridge::setEnemyDefenceParams({fireWeak, row("x3", 70), row("4", 10)});
    EXPECT_EQ(cBattleParam::instance()->enemyDefenceParams.size(), 2u);
    EXPECT_EQ(cBattleParam::GetEnemyDefenceParam(3), nullptr);
    const Tovrin1::GM::cDefenceParam* dp = cBattleParam::GetEnemyDefenceParam(22);
    ASSERT_NE(dp, nullptr);
    EXPECT_FLOAT_EQ(dp->physicDef, 50.0f);
    EXPECT_EQ(dp->AttributeOf(GameEnum::Element(1)), ElementAttribute::Weak);
    const eEffectType effects[] = {eEffectType::NORMAL, eEffectType::WEAK, eEffectType::RESIST, eEffectType::NO_EFFECT,
                                   eEffectType::ABSORB};
    for (int32_t el = 0; el < 5; ++el)
        EXPECT_EQ(dp->EffectOf(el), effects[el]) << "element " << el;

    cBattleDamage::random01 = [] { return 0.5f; }; // no fluctuation
    eEffectType effect{};
    EXPECT_EQ(cBattleDamage::calcDamage_PlayerWeapon(*dp, effect, 1), 50) << "100 less the row's 50";
    EXPECT_EQ(cBattleDamage::calcDamage_PlayerWeapon(*cBattleParam::GetEnemyDefenceParam(4), effect, 1), 90);
    cBattleDamage::random01 = nullptr;

    // An enemy of the type made on the stage takes the row as its defence.
    const Ref<Tovrin1::Chase::cChaseEnemy> enemy = MakeRef<Tovrin1::Chase::cChaseEnemy>();
    enemy->SetupAttribute(Tovrin1::Chase::eItemKind(0), 22);
    EXPECT_EQ(enemy->m_DefenceParam, dp);

    cMissionStartBridge::setEnemyDefenceParams({row("3", 20)});
    EXPECT_EQ(cBattleParam::GetEnemyDefenceParam(22), nullptr);
    ASSERT_NE(cBattleParam::GetEnemyDefenceParam(3), nullptr);
    EXPECT_FLOAT_EQ(cBattleParam::GetEnemyDefenceParam(3)->physicDef, 20.0f);
}

// The chase's goal view names its targets by the mission's stored enemy and boss rows: the row of that id, named by
// its localised name; an id without a row has no record.
TEST_F(MissionStartBridgeTest, TheGoalViewsRecordsComeFromTheMissionsRows) {
    cMissionData::Create(1001);
    ASSERT_TRUE(cMissionData::instance());
    auto enemy = std::make_shared<Tovrin1::Model::Enemy>();
    enemy->Id = "8";
    enemy->Name = "Label_CommonMenu_Kor"; // any key of the table
    auto unnamed = std::make_shared<Tovrin1::Model::Enemy>();
    unnamed->Id = "9";
    cMissionData::instance()->setMissionEnemy({unnamed, enemy});
    auto boss = std::make_shared<Tovrin1::Model::Boss>();
    boss->Id = "1";
    boss->Name = "Label_CommonMenu_Gem";
    cMissionData::instance()->setMissionBoss({boss});
    const auto found = cMissionData::getMissionEnemy(8);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->id, 8);
    EXPECT_EQ(found->name, Localization::Get(u"Label_CommonMenu_Kor").ToUTF8());
    EXPECT_EQ(cMissionData::getMissionEnemy(9), nullptr) << "a row without a name";
    EXPECT_EQ(cMissionData::getMissionEnemy(7), nullptr);
    const auto foundBoss = cMissionData::getMissionBoss(Tovrin1::Model::eDuelBoss(1));
    ASSERT_NE(foundBoss, nullptr);
    EXPECT_EQ(foundBoss->name, Localization::Get(u"Label_CommonMenu_Gem").ToUTF8());
    cMissionData::remove();
    EXPECT_EQ(cMissionData::getMissionEnemy(8), nullptr) << "no mission, no records";
}

// The boss's hit points and defence come from the mission's boss row (a row without hit points is passed over);
// without a row the boss has the mission record's hit points and no defence, so the chase's hits still do damage.
TEST_F(MissionStartBridgeTest, TheBossRowGivesTheBossItsHitPointsAndDefence) {
    using GameEnum::ElementAttribute;
    using Tovrin1::GM::eEffectType;
    cMissionData::Create(50010008);
    ASSERT_TRUE(cMissionData::instance());
    auto empty = std::make_shared<Tovrin1::Model::Boss>();
    auto boss = std::make_shared<Tovrin1::Model::Boss>();
    boss->Hp = 7000;
    boss->DefencePower = 60;
    boss->ElementAttribute[2] = ElementAttribute::Weak;
    boss->Name = "Label_CommonMenu_Gem";
    cMissionData::instance()->setMissionBoss({empty, boss});
    gv::Instance()->My = std::make_shared<::User>();
    gv::Instance()->My->Name = "Rin";
    cMissionStartBridge::setBattleHitPoints();
    const auto& battle = *cBattleParam::instance();
    EXPECT_EQ(battle.enemy.hp, 7000);
    // The duel's HP panels name the rider by the record and the boss by its row's text.
    EXPECT_EQ(battle.player.get_name(), "Rin");
    EXPECT_EQ(battle.enemy.get_name(), Localization::Get(u"Label_CommonMenu_Gem").ToUTF8());
    const Tovrin1::GM::cDefenceParam* dp = cBattleParam::GetBossDefenceParam();
    ASSERT_NE(dp, nullptr);
    EXPECT_FLOAT_EQ(dp->physicDef, 60.0f);
    EXPECT_EQ(dp->EffectOf(2), eEffectType::WEAK);
    // The boss made on the stage takes it.
    const Ref<Tovrin1::Chase::cChaseEnemy> chaseBoss = MakeRef<Tovrin1::Chase::cChaseEnemy>();
    chaseBoss->SetupAttribute(Tovrin1::Chase::eItemKind::BOSS032, 0);
    EXPECT_EQ(chaseBoss->m_DefenceParam, dp);

    cMissionData::instance()->setMissionBoss({});
    gv::Instance()->My = nullptr;
    cMissionStartBridge::setBattleHitPoints();
    EXPECT_EQ(battle.player.get_name(), "") << "no record, no name";
    EXPECT_EQ(battle.enemy.get_name(), "") << "no row, no name";
    ASSERT_NE(cBattleParam::GetBossDefenceParam(), nullptr);
    EXPECT_FLOAT_EQ(cBattleParam::GetBossDefenceParam()->physicDef, 0.0f);
}

// A raid's boss starts with the hit points the raid has left (the start reply's, which the raid list shows), not
// the boss row's; the end's damage then counts from them. Outside a raid, or with a reply that gave none, the row's.
TEST_F(MissionStartBridgeTest, ARaidBossStartsWithTheRaidsHitPointsLeft) {
    cMissionData::Create(50010003);
    ASSERT_TRUE(cMissionData::instance());
    auto boss = std::make_shared<Tovrin1::Model::Boss>();
    boss->Hp = 7000;
    cMissionData::instance()->setMissionBoss({boss});
    struct Case {
        bool raid;
        int64_t left, hp;
    } cases[] = {{true, 6000, 6000}, {true, 0, 7000}, {false, 6000, 7000}};
    for (const Case& c : cases) {
        cMissionStartBridge::set_isRaid(c.raid);
        gv::Instance()->SelectedRunningRaidData = std::make_shared<Tovrin1::Model::RunningRaid>();
        cMissionData::instance()->raidBossNowHp = c.left;
        cMissionStartBridge::setBattleHitPoints();
        auto& battle = *cBattleParam::instance();
        EXPECT_EQ(battle.enemy.hp, c.hp) << c.raid << " " << c.left;
        EXPECT_EQ(battle.enemy.hpMax, c.hp) << c.raid << " " << c.left;
        battle.enemy.hp = 0;
        EXPECT_EQ(battle.GetBossDamage(), c.hp) << "a kill reports what was left";
    }
}

// A mission brings the bundles of its mission access table row (one already registered is not fetched again) and
// nothing for a mission without a row; the mission's end releases them.
TEST_F(MissionStartBridgeTest, AMissionBringsItsRowsBundlesAndItsEndReleasesThem) {
    using Tovrin1::Sys::cAssetBundleAccessTable;
    using Tovrin1::Sys::cResources;
    using Tovrin1::Sys::cSceneFlag;
    cResources::Setup();
    cResources::RegistLoadedAssets("Chase_BossX", {});
    cAssetBundleAccessTable::SetTables(
        nullptr, MakeRef<cAssetBundleAccessTable>(
                     cAssetBundleAccessTable::NameList{"Chase_Other", "Chase_BossX", "Chase_New"},
                     std::vector<Ref<cSceneFlag>>{MakeRef<cSceneFlag>("missionX", std::vector<int32_t>{0b110})}));
    cMissionStartBridge::registMissionBundles("mission0001");
    EXPECT_FALSE(cResources::IsLoading()) << "a mission without a row brings nothing";
    cMissionStartBridge::registMissionBundles("missionX");
    EXPECT_FLOAT_EQ(cResources::GetLoadRemain(), 1.0f) << "Chase_New is fetched, Chase_BossX is there already";
    EXPECT_TRUE(cResources::IsRegistAssetBundle("Chase_BossX"));
    cBattleParam::MissionEnd();
    EXPECT_FALSE(cResources::IsRegistAssetBundle("Chase_BossX")) << "the mission's end lets its bundles go";
    cAssetBundleAccessTable::SetTables(nullptr, nullptr);
    cResources::Remove();
}

// A mission start lets go of the chase and duel bundles of the version table that the coming mission does not ask
// for; its own (the mission's, its row's) stay, and so do bundles of neither kind.
TEST_F(MissionStartBridgeTest, AMissionStartReleasesTheChaseAndDuelBundlesItDoesNotNeed) {
    using Tovrin1::Sys::cAssetBundleAccessTable;
    using Tovrin1::Sys::cResources;
    using Tovrin1::Sys::cSceneFlag;
    using Tovrin1::Sys::cVersion;
    std::vector<uint8_t> table;
    ASSERT_TRUE(System::Runtime::Serialization::WriteStringInt32Dictionary(
        {{"Chase_Other", 1}, {"Chase_BossX", 1}, {"Chase_missionX", 1}, {"Duel_Old", 1}, {"Common", 1}}, table));
    cVersion::loadVersion(table);
    cResources::Setup();
    for (const char* name : {"Chase_Other", "Chase_BossX", "Chase_missionX", "Duel_Old", "Common"})
        cResources::RegistLoadedAssets(name, {});
    cAssetBundleAccessTable::SetTables(
        nullptr, MakeRef<cAssetBundleAccessTable>(
                     cAssetBundleAccessTable::NameList{"Chase_BossX"},
                     std::vector<Ref<cSceneFlag>>{MakeRef<cSceneFlag>("Chase_missionX", std::vector<int32_t>{0b1})}));
    cMissionStartBridge::registMissionBundles("Chase_missionX");
    cMissionStartBridge::registDuelAndSceneBundles("ChaseStage");
    EXPECT_FALSE(cResources::IsRegistAssetBundle("Chase_Other"));
    EXPECT_FALSE(cResources::IsRegistAssetBundle("Duel_Old"));
    EXPECT_TRUE(cResources::IsRegistAssetBundle("Chase_BossX")) << "the mission's row";
    EXPECT_TRUE(cResources::IsRegistAssetBundle("Chase_missionX")) << "the mission's own bundle";
    EXPECT_TRUE(cResources::IsRegistAssetBundle("Common"));
    cBattleParam::MissionEnd();
    cAssetBundleAccessTable::SetTables(nullptr, nullptr);
    cResources::Remove();
    cVersion::Reset();
}

// The mission's duels: the player as the equipped set (the nearest listed union), the boss as the duel boss whose
// chase bundle the mission's access row names (the first duel boss without one); the default settings take both.
TEST_F(MissionStartBridgeTest, TheDuelsTakeTheEquippedSetAndTheMissionsDuelBoss) {
    using Tovrin1::Duel::eDuelEnemyUnion;
    using Tovrin1::Duel::eDuelPlayerUnion;
    using Tovrin1::Model::eDuelBoss;
    using Tovrin1::Sys::cAssetBundleAccessTable;
    using Tovrin1::Sys::cSceneFlag;
    cAssetBundleAccessTable::SetTables(
        nullptr, MakeRef<cAssetBundleAccessTable>(
                     cAssetBundleAccessTable::NameList{"Chase_Boss003", "Chase_e017001"},
                     std::vector<Ref<cSceneFlag>>{MakeRef<cSceneFlag>("missionX", std::vector<int32_t>{0b11})}));
    struct Case {
        const char* mission;
        eDuelBoss boss;
        eDuelEnemyUnion enemy;
    } cases[] = {{"missionX", eDuelBoss::e017001, eDuelEnemyUnion::ue001001002004601001},
                 {"mission0001", eDuelBoss::e001001, eDuelEnemyUnion::ue001001002004601001}};
    for (const Case& c : cases) {
        cBattleParam::Reset();
        cMissionStartBridge::setDuelParticipants(c.mission);
        Tovrin1::Duel::mbDuelMode::Settings = MakeRef<Tovrin1::Duel::cDuelSettingParam>();
        Tovrin1::Duel::mbDuelMode::Settings->prepareDefault();
        const auto& settings = *Tovrin1::Duel::mbDuelMode::Settings;
        EXPECT_EQ(cBattleParam::instance()->GetDuelBoss(), c.boss) << c.mission;
        ASSERT_NE(settings.PlayerUnion, nullptr);
        ASSERT_NE(settings.EnemyUnion, nullptr);
        EXPECT_EQ(settings.PlayerUnion->getPlayerUnion(), eDuelPlayerUnion::up001001001001001001) << c.mission;
        EXPECT_EQ(settings.EnemyUnion->getEnemyUnion(), c.enemy) << c.mission;
        EXPECT_NE(settings.EnemyAttack, Tovrin1::Duel::eDuelAttack::None) << c.mission;
    }
    cAssetBundleAccessTable::SetTables(nullptr, nullptr);
    Tovrin1::GM::cBattleDuelParam::Reset();
}

// The timed prompts' factors come from the login's coefficients with the menus; otherwise the defaults stand.
TEST_F(MissionStartBridgeTest, PromptFactorsComeFromTheLoginsCoefficients) {
    using Tovrin1::GM::cBattleDuelParam;
    auto coefficients = std::make_shared<DamageCoefficient>();
    coefficients->QuickTimeEventPerfect = 1.5f;
    coefficients->QuickTimeEventGood = 1.2f;
    coefficients->QuickTimeEventGuard = 0.7f;
    for (const bool menus : {false, true}) {
        cBattleDuelParam::Reset();
        Tovrin1_Debug::cDebugSetting::set_isQRTMenu(menus);
        gv::Instance()->DamageCoefficientData = coefficients;
        cMissionStartBridge::setupDamageCoefficient();
        EXPECT_FLOAT_EQ(cBattleDuelParam::dmgCoefficientQtePerfect, menus ? 1.5f : 1.0f);
        EXPECT_FLOAT_EQ(cBattleDuelParam::dmgCoefficientQteGood, menus ? 1.2f : 1.0f);
        EXPECT_FLOAT_EQ(cBattleDuelParam::dmgCoefficientQteGuard, menus ? 0.7f : 1.0f);
    }
    gv::Instance()->DamageCoefficientData = nullptr;
    cMissionStartBridge::setupDamageCoefficient();
    EXPECT_FLOAT_EQ(cBattleDuelParam::dmgCoefficientQteGuard, 0.7f) << "no coefficients: the last ones stay";
    Tovrin1::GM::cBattleParam::Reset(); // the record's other coefficients (all 0) must not reach later tests
    Tovrin1_Debug::cDebugSetting::set_isQRTMenu(false);
}

// With the menus the login's other eleven coefficients reach the chase's formulas too: the element factors, the
// speed bonus by gear, the wall attack and the third-level attack; without them the model's defaults stand.
TEST_F(MissionStartBridgeTest, TheLoginsCoefficientsReachTheDamageFormulas) {
    using Tovrin1::GM::cBattleDamage;
    using Tovrin1::GM::cBattleParam;
    using Tovrin1::GM::cDefenceParam;
    using Tovrin1::GM::eEffectType;
    ReplyMap reply;
    for (const auto& [key, percent] : std::vector<std::pair<const char*, const char*>>{
             {"element_normal", "100"}, {"element_weak", "150"}, {"element_resist", "40"}, {"element_invalid", "10"},
             {"element_absorb", "-50"}, {"anti_enemy_category_element_magnification", "120"},
             {"speed_bonus_low", "105"}, {"speed_bonus_medium", "110"}, {"speed_bonus_high", "120"},
             {"wall_attack", "300"}, {"quick_time_event_perfect", "150"}, {"quick_time_event_good", "120"},
             {"quick_time_event_guard", "70"}, {"attack_count_bonus", "130"}})
        reply.Set(key, percent);
    gv::Instance()->DamageCoefficientData = std::make_shared<DamageCoefficient>(reply);
    cBattleDamage::random01 = [] { return 0.5f; }; // no fluctuation
    const cDefenceParam open;
    eEffectType effect;
    cBattleParam::Reset();
    Tovrin1_Debug::cDebugSetting::set_isQRTMenu(false);
    cMissionStartBridge::setupDamageCoefficient();
    const int64_t wall = cBattleDamage::calcDamage_WallAttack(open, effect);
    const int64_t second = cBattleDamage::calcDamage_PlayerWeapon(open, effect, 2);
    const int64_t third = cBattleDamage::calcDamage_PlayerWeapon(open, effect, 3);
    EXPECT_EQ(cBattleDamage::EffectFactor(eEffectType::WEAK), 2.5);
    EXPECT_FLOAT_EQ(cBattleParam::instance()->GetDmgCoefficientSpeedBonus(0.5f), 1.1f);

    Tovrin1_Debug::cDebugSetting::set_isQRTMenu(true);
    cMissionStartBridge::setupDamageCoefficient();
    EXPECT_EQ(cBattleDamage::calcDamage_WallAttack(open, effect), int64_t(std::floor(double(wall) * 3.0)));
    EXPECT_EQ(cBattleDamage::calcDamage_PlayerWeapon(open, effect, 2), second);
    EXPECT_EQ(cBattleDamage::calcDamage_PlayerWeapon(open, effect, 3),
              int64_t(std::floor(double(third) * double(1.3f))));
    const std::pair<eEffectType, float> factors[] = {{eEffectType::NORMAL, 1.0f},  {eEffectType::WEAK, 1.5f},
                                                     {eEffectType::RESIST, 0.4f},  {eEffectType::NO_EFFECT, 0.1f},
                                                     {eEffectType::ABSORB, -0.5f}};
    for (const auto& [type, factor] : factors)
        EXPECT_FLOAT_EQ(float(cBattleDamage::EffectFactor(type)), factor) << int(type);
    const std::pair<float, float> gears[] = {{0.0f, 1.0f},  {0.3f, 1.0f},   {0.31f, 1.05f}, {0.6f, 1.05f},
                                             {0.61f, 1.1f}, {0.999f, 1.1f}, {1.0f, 1.2f}};
    for (const auto& [rate, bonus] : gears)
        EXPECT_FLOAT_EQ(cBattleParam::instance()->GetDmgCoefficientSpeedBonus(rate), bonus) << rate;
    EXPECT_FLOAT_EQ(cBattleParam::dmgCoefficientAntiEnemyCategory, 1.2f);

    cBattleParam::Reset(); // back to the defaults
    EXPECT_EQ(cBattleDamage::calcDamage_WallAttack(open, effect), wall);
    EXPECT_FLOAT_EQ(cBattleParam::instance()->GetDmgCoefficientSpeedBonus(0.5f), 1.1f);
    cBattleDamage::random01 = nullptr;
    gv::Instance()->DamageCoefficientData = nullptr;
    Tovrin1_Debug::cDebugSetting::set_isQRTMenu(false);
}

// The supporter's learned skills become the battle's, by type with their four values and icon; a skill not learned
// yet and a mission without a supporter bring none, and a new mission's list replaces the last one's.
TEST_F(MissionStartBridgeTest, SupportSkillsFromTheSupportersLearnedSkills) {
    using Tovrin1::GM::cPlayerWealth;
    using Tovrin1::Model::SupporterSkill;
    cPlayerWealth::setup();
    auto skill = [](GameEnum::SupporterSkillType type, int64_t v, bool learned, const char* icon) {
        auto s = std::make_shared<SupporterSkill>();
        s->SkillType = type;
        s->EffectValue = v;
        s->EffectValue2 = v + 1;
        s->EffectValue3 = v + 2;
        s->EffectValue4 = v + 3;
        s->IsLearned = learned;
        s->set_AssetName(std::string(icon));
        return std::shared_ptr<const SupporterSkill>(s);
    };
    auto supporter = std::make_shared<Tovrin1::Model::Supporter>();
    supporter->SupporterId = std::string("3");
    cPlayerWealth::Instance()->setSupporter(supporter);
    cPlayerWealth::Instance()->setSupportSkill({skill(GameEnum::SupporterSkillType(9), 20, true, "iSupportSkill0009"),
                                                skill(GameEnum::SupporterSkillType::Unison, 5, false, "iU"),
                                                skill(GameEnum::SupporterSkillType::Attack, 7, true, "iA")});
    cMissionStartBridge::setBattleSupportSkills();
    const auto& got = cBattleParam::instance()->supportSkill;
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].id, Tovrin1::GM::cSupportSkill::AutoRegene);
    EXPECT_EQ(got[0].values, (std::vector<int64_t>{20, 21, 22, 23}));
    EXPECT_EQ(got[0].assetName, "iSupportSkill0009");
    EXPECT_EQ(got[1].id, int32_t(GameEnum::SupporterSkillType::Attack));
    // The regeneration's demo follows the mission start; the unison one was not learned.
    EXPECT_TRUE(cBattleParam::instance()->checkSupportDemo(2));
    EXPECT_FALSE(cBattleParam::instance()->checkSupportDemo(1));
    EXPECT_EQ(cBattleParam::instance()->getUnisonCharacter(), 32) << "the regeneration's demo needs the duel model";
    // A learned skill with no demo of its own brings the supporter into no duel.
    cPlayerWealth::Instance()->setSupportSkill({skill(GameEnum::SupporterSkillType::Attack, 7, true, "iA")});
    cMissionStartBridge::setBattleSupportSkills();
    EXPECT_EQ(cBattleParam::instance()->getUnisonCharacter(), 0) << "no demo: no duel model";
    // Learned, the unison skill makes the supporter the duel's unison supporter, with the supporter's duel union.
    cPlayerWealth::Instance()->setSupportSkill({skill(GameEnum::SupporterSkillType::Unison, 5, true, "iU")});
    cMissionStartBridge::setBattleSupportSkills();
    EXPECT_TRUE(cBattleParam::instance()->checkSupportDemo(1));
    EXPECT_EQ(cBattleParam::instance()->getUnisonCharacter(), 32);

    cPlayerWealth::Instance()->setSupporter(nullptr);
    cMissionStartBridge::setBattleSupportSkills();
    EXPECT_TRUE(cBattleParam::instance()->supportSkill.empty());
    cPlayerWealth::remove();
}

// The chase's weapon opens as many pits as the row has released (up to the highest released slot, as the slot
// screen counts them), pairs its slots by the row's joins and has a pairing in effect only when both of its slots
// are released.
TEST_F(MissionStartBridgeTest, TheChasesWeaponOpensThePitsItsRowReleasedAndPairsThemByItsJoins) {
    struct Case {
        bool release[4];
        bool join1, join3;
        int32_t open, connect;
        bool a, b;
    } cases[] = {{{true, false, false, false}, true, false, 1, 1, false, false},
                 {{true, true, true, false}, true, true, 3, 3, true, false},
                 {{true, false, true, false}, true, false, 3, 1, false, false},
                 {{true, true, true, true}, false, true, 4, 2, true, true},
                 {{false, false, false, false}, false, false, 0, 0, false, false}};
    for (const Case& c : cases) {
        Tovrin1::Model::Weapon row;
        row.WeaponId = std::string("5");
        row.PeakburstName = std::string("6211");
        row.OrbiumRelease1 = c.release[0];
        row.OrbiumRelease2 = c.release[1];
        row.OrbiumRelease3 = c.release[2];
        row.OrbiumRelease4 = c.release[3];
        row.IsJoin1 = c.join1;
        row.IsJoin3 = c.join3;
        const auto weapon = cMissionStartBridge::battleWeapon(row);
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(weapon->getID(), 5);
        EXPECT_EQ(weapon->getPeakburstNameKey(), "6211");
        EXPECT_EQ(weapon->getMaxPitNumber(), 4);
        EXPECT_EQ(weapon->getAvailablePitNumber(), c.open) << c.open;
        EXPECT_EQ(weapon->getConnect(), c.connect) << c.open;
        EXPECT_EQ(weapon->connectA, c.a) << c.open;
        EXPECT_EQ(weapon->connectB, c.b) << c.open;
    }
}
