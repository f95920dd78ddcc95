#include "game/mission/cMissionTable.h"
#include "game/model/cBattleParam.h"
#include "game/model/cMissionData.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cSysServices.h"
#include "game/mission/oldselect/OldSelectRules.h"
#include "game/mission/select/cMissionSelect.h"

#include <gtest/gtest.h>

#include <cstdio>

using Tovrin1::GM::eMissionGoal;
using Tovrin1::Map::eMap;

namespace {

class MissionTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        cMissionTable::Reset();
        cMissionSelect::m_MissionTable.clear();
        cMissionSelect::s_UserTestMessage = 0;
    }
    void TearDown() override { SetUp(); }
};

cMissionInformationPtr Record(const char* file, std::vector<uint8_t> wp = {1, 2, 3, 4, 5, 6},
                              std::optional<std::vector<int32_t>> enemies = std::vector<int32_t>{7}) {
    return std::make_shared<cMissionInformation>("A", "B", 5, 3, "Boss", 100, 200, wp, eMissionGoal::BOSS, enemies,
                                                 file, eMap::m001002, eMissionDemoFlag::None, 0);
}

} // namespace

TEST_F(MissionTableTest, RecordsOwnTheirArraysAndStartOpenAndUncleared) {
    std::vector<uint8_t> wp = {1, 2, 3, 4, 5, 6};
    std::vector<int32_t> enemies = {4, 5};
    cMissionInformation info("P0", "P1", 7, 9, "Boss", 10, 20, wp, eMissionGoal::CONVOY, enemies, "mission0003",
                             eMap::m002001, eMissionDemoFlag::Final, 4);
    wp[0] = 99;
    enemies[0] = 99;
    EXPECT_EQ(info.m_WeakPoints[0], 1);
    EXPECT_EQ((*info.m_Enemies)[0], 4);
    EXPECT_TRUE(info.m_Release);
    EXPECT_FALSE(info.m_Clear);
    EXPECT_EQ(info.m_PanelName[1], "P1");
    EXPECT_EQ(info.m_Stamina, 7);
    EXPECT_EQ(info.m_SkitID, 4);
    cMissionInformation copy(info);
    info.m_WeakPoints[1] = 42;
    (*info.m_Enemies)[1] = 42;
    EXPECT_EQ(copy.m_WeakPoints[1], 2);
    EXPECT_EQ((*copy.m_Enemies)[1], 5);

    // No enemies stay none through the copy; weak points under six bytes pad with 0.
    cMissionInformation bare("", "", 0, 0, "", 0, 0, {8, 9}, eMissionGoal::NONE, std::nullopt, "m", eMap::None,
                             eMissionDemoFlag::None, 0);
    EXPECT_FALSE(bare.m_Enemies.has_value());
    EXPECT_FALSE(cMissionInformation(bare).m_Enemies.has_value());
    EXPECT_EQ(bare.m_WeakPoints, (std::array<uint8_t, 6>{8, 9, 0, 0, 0, 0}));
}

TEST_F(MissionTableTest, CategoriesThemesAndTheServersIds) {
    const auto& categories = cMissionTable::m_MissionCategory();
    ASSERT_EQ(categories.size(), 3u);
    EXPECT_EQ(categories[0]->m_Category, eMissionCategory::VERSUS);
    EXPECT_EQ(categories[1]->m_Category, eMissionCategory::CHALLENGE);
    EXPECT_EQ(categories[2]->m_Category, eMissionCategory::NORMAL);
    for (const auto& c : categories) {
        EXPECT_TRUE(c->m_Release);
        EXPECT_EQ(c->m_Day, eDayOfWeek::WEEK_NONE);
    }
    ASSERT_EQ(cMissionTable::m_NormalTheme().size(), 4u);
    for (const auto& theme : cMissionTable::m_NormalTheme())
        EXPECT_EQ(theme->m_Mission.size(), 5u);
    // The default is the first theme's first mission.
    EXPECT_EQ(cMissionTable::GetDefault(), cMissionTable::m_NormalTheme()[3]->m_Mission[4]);
    EXPECT_EQ(cMissionTable::GetDefault()->m_MissionFile, "mission0001");
    // The normal missions are the server's rows 50010001 to 50010020, theme by theme, each list last to first.
    for (int32_t i = 0; i < 20; ++i)
        EXPECT_EQ(cMissionTable::getLocalMission(50010001 + i),
                  cMissionTable::m_NormalTheme()[size_t(3 - i / 5)]->m_Mission[size_t(4 - i % 5)])
            << i;
    EXPECT_EQ(cMissionTable::m_NormalTheme()[3]->m_Name, "Harbour Run");
    EXPECT_EQ(cMissionTable::m_NormalTheme()[2]->m_Name, "Dust Valley");
    EXPECT_EQ(cMissionTable::getLocalMission(50010021), nullptr);
    // Each chapter rides its own area's maps, the mission's place picking one of three: Harbour Run m001, Dust Valley
    // m002 (its boss missions too), Glass Canyon m003, Iron Pass m004.
    for (int32_t i = 0; i < 20; ++i)
        EXPECT_EQ(cMissionTable::getLocalMission(50010001 + i)->m_MapID, Tovrin1::Map::eMap(3 * (i / 5) + 1 + i % 5 % 3))
            << i;
    EXPECT_EQ(cMissionTable::getLocalMission(50010008)->m_MapID, Tovrin1::Map::eMap::m002003) << "Dust Valley 3";
    // The convoy chapter's two ride their own files to the convoy goal on Convoy Road's maps, in no theme.
    for (int32_t n : {1, 2}) {
        const cMissionInformationPtr convoy = cMissionTable::getLocalMission(50010030 + n);
        ASSERT_NE(convoy, nullptr) << n;
        EXPECT_EQ(convoy->m_MissionFile, n == 1 ? "mission0031" : "mission0032");
        EXPECT_EQ(convoy->m_Goal, Tovrin1::GM::eMissionGoal::CONVOY);
        EXPECT_EQ(convoy->m_MapID, n == 1 ? Tovrin1::Map::eMap::m005001 : Tovrin1::Map::eMap::m005002);
        for (const auto& theme : cMissionTable::m_NormalTheme())
            EXPECT_EQ(cMissionTable::find(theme->m_Mission, convoy), -1);
    }
    EXPECT_EQ(cMissionTable::getLocalMission(50010033), nullptr);
    // The sixth chapter's: its first 29 ride an enemy type to any two kills, the others fight a boss with no
    // opening duel; on the Proving Grounds' three maps in turn, in no theme.
    for (int32_t n = 1; n <= 48; ++n) {
        const cMissionInformationPtr field = cMissionTable::getLocalMission(50010040 + n);
        ASSERT_NE(field, nullptr) << n;
        char file[16];
        std::snprintf(file, sizeof file, "mission%04d", 300 + n);
        EXPECT_EQ(field->m_MissionFile, file);
        EXPECT_EQ(field->m_Goal, n <= 29 ? Tovrin1::GM::eMissionGoal::ENEMY : Tovrin1::GM::eMissionGoal::BOSS) << n;
        EXPECT_EQ(field->m_MapID, Tovrin1::Map::eMap(int32_t(Tovrin1::Map::eMap::m006001) + (n - 1) % 3)) << n;
        EXPECT_EQ(field->m_DemoFlag, eMissionDemoFlag::None) << n;
        for (const auto& theme : cMissionTable::m_NormalTheme())
            EXPECT_EQ(cMissionTable::find(theme->m_Mission, field), -1);
    }
    EXPECT_EQ(cMissionTable::getLocalMission(50010089), nullptr);
    EXPECT_EQ(cMissionTable::getLocalMission(1), nullptr);
}

// The enemy goals name what their stages field, as pairs of enemy id and count: Harbour 2 its four 002s, Harbour 4
// its gunships (a convoy goal without an escort on its stage never ended), Glass Canyon 5 any four of its casters.
TEST_F(MissionTableTest, EnemyGoalsNameWhatTheirStagesField) {
    using Tovrin1::GM::eMissionGoal;
    const struct {
        int32_t id;
        std::vector<int32_t> enemies;
    } cases[] = {{50010002, {2, 2}}, {50010004, {4, 2}}, {50010015, {0, 4}}};
    for (const auto& c : cases) {
        const cMissionInformationPtr m = cMissionTable::getLocalMission(c.id);
        ASSERT_NE(m, nullptr) << c.id;
        EXPECT_EQ(m->m_Goal, eMissionGoal::ENEMY) << c.id;
        EXPECT_EQ(m->m_Enemies, c.enemies) << c.id;
    }
    // No other normal mission has an enemy goal, and none rides a convoy goal but the escort stage's.
    for (int32_t i = 1; i <= 20; ++i) {
        const cMissionInformationPtr m = cMissionTable::getLocalMission(50010000 + i);
        if (i != 2 && i != 4 && i != 15) {
            EXPECT_NE(m->m_Goal, eMissionGoal::ENEMY) << i;
        }
        // A mission of another goal lists no goal enemies: the chase would count their kills aloud.
        EXPECT_EQ(m->m_Enemies.has_value(), m->m_Goal == eMissionGoal::ENEMY) << i;
        EXPECT_EQ(m->m_Goal == eMissionGoal::CONVOY, i == 14) << i;
    }
}

TEST_F(MissionTableTest, OpenAllMissionLeavesChallengeAndMondayAlone) {
    cMissionTable::OpenAllMission();
    for (auto* themes :
         {&cMissionTable::m_RaidTheme(), &cMissionTable::m_VersusTheme(), &cMissionTable::m_NormalTheme()})
        for (const auto& t : *themes) {
            EXPECT_TRUE(t->m_Release);
            for (const auto& m : t->m_Mission)
                EXPECT_TRUE(m->m_Release);
        }
    EXPECT_FALSE(cMissionTable::m_ChallengeTheme()[0]->m_Release);
    EXPECT_FALSE(cMissionTable::m_MondayTheme()[0]->m_Release);
}

TEST_F(MissionTableTest, FindMatchesByMissionFile) {
    const std::vector<cMissionInformationPtr> list = {Record("mission0001"), nullptr, Record("mission0002"),
                                                      Record("mission0002")};
    EXPECT_EQ(cMissionTable::find(list, Record("mission0002")), 2);
    EXPECT_EQ(cMissionTable::find(list, Record("mission0009")), -1);
    EXPECT_EQ(cMissionTable::find(list, nullptr), -1);
    EXPECT_EQ(cMissionTable::find({}, Record("mission0001")), -1);
}

// One row per clear: the position in the select's list, whether its predecessor was open, the hint number after.
TEST_F(MissionTableTest, ClearMissionOpensThePredecessorAndSetsTheHint) {
    struct Case {
        int32_t position;
        bool predecessorOpen;
        int32_t message;
    } cases[] = {{1, false, 4}, {2, false, 3}, {2, true, 0}, {4, false, 1}, {5, false, 0}, {6, false, -1}};
    for (const Case& c : cases) {
        SetUp();
        for (int32_t i = 0; i < 8; ++i) {
            auto r = Record(("mission00" + std::to_string(10 + i)).c_str());
            r->m_Release = false;
            cMissionSelect::m_MissionTable.push_back(r);
        }
        cMissionSelect::m_MissionTable[size_t(c.position - 1)]->m_Release = c.predecessorOpen;
        const auto cleared = cMissionSelect::m_MissionTable[size_t(c.position)];
        cMissionTable::ClearMission(cleared);
        EXPECT_TRUE(cleared->m_Clear);
        EXPECT_TRUE(cMissionSelect::m_MissionTable[size_t(c.position - 1)]->m_Release) << c.position;
        EXPECT_EQ(cMissionSelect::s_UserTestMessage, c.message) << c.position;
    }
    // The first mission: message 5 only the first time.
    SetUp();
    cMissionSelect::m_MissionTable = {Record("mission0001"), Record("mission0002")};
    cMissionTable::ClearMission(cMissionSelect::m_MissionTable[0]);
    EXPECT_EQ(cMissionSelect::s_UserTestMessage, 5);
    cMissionSelect::s_UserTestMessage = 0;
    cMissionTable::ClearMission(cMissionSelect::m_MissionTable[0]);
    EXPECT_EQ(cMissionSelect::s_UserTestMessage, 0);
    // The start panel builds the mission from a record of its own: the list's copy, which the select's return
    // merges, is marked cleared too.
    SetUp();
    cMissionSelect::m_MissionTable = {Record("mission0001"), Record("mission0002")};
    cMissionSelect::m_MissionTable[0]->m_Release = false;
    const auto own = std::make_shared<cMissionInformation>(*cMissionSelect::m_MissionTable[1]);
    cMissionTable::ClearMission(own);
    EXPECT_TRUE(own->m_Clear);
    EXPECT_TRUE(cMissionSelect::m_MissionTable[1]->m_Clear);
    EXPECT_FALSE(cMissionSelect::m_MissionTable[0]->m_Clear);
    EXPECT_TRUE(cMissionSelect::m_MissionTable[0]->m_Release);
    EXPECT_EQ(cMissionSelect::s_UserTestMessage, 4);
    cMissionSelect::s_UserTestMessage = 0;
    // A record the list lacks is only marked cleared.
    const auto stray = Record("other");
    cMissionTable::ClearMission(stray);
    EXPECT_TRUE(stray->m_Clear);
    EXPECT_EQ(cMissionSelect::s_UserTestMessage, 0);
    cMissionTable::ClearMission(nullptr);
}

TEST_F(MissionTableTest, FlavorTextByMissionFile) {
    const std::string& first = cMissionTable::GetFlavorText(std::string("mission0001"));
    const std::string& last = cMissionTable::GetFlavorText(std::string("mission0015"));
    EXPECT_NE(first, last);
    EXPECT_NE(cMissionTable::GetFlavorText(std::string("mission0002")), first);
    struct Case {
        const char* file;
        bool isFirst;
    } cases[] = {{"mission0016", true}, {"", true}, {"MISSION0002", true}, {"mission0014", false}};
    for (const Case& c : cases)
        EXPECT_EQ(cMissionTable::GetFlavorText(std::string(c.file)) == first, c.isFirst) << c.file;
    EXPECT_EQ(cMissionTable::GetFlavorText(nullptr), first);
    // Every text colours its words with the renderer's span markup and runs over several lines.
    for (int32_t i = 1; i <= 15; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "mission%04d", i);
        const std::string& text = cMissionTable::GetFlavorText(std::string(name));
        EXPECT_NE(text.find("[<c#"), std::string::npos) << name;
        EXPECT_NE(text.find("[>]"), std::string::npos) << name;
        EXPECT_GE(std::count(text.begin(), text.end(), '\n'), 2) << name;
    }
}

// The built table under the select's rules: a fresh entry opens the first theme alone; its five missions cleared
// from copies, as the start panel plays them, and merged on the return open the second theme with its first mission
// and leave hint 1.
TEST_F(MissionTableTest, TheFirstThemeClearedOpensTheSecond) {
    const auto& categories = cMissionTable::m_MissionCategory();
    OldSelect::ApplyReleaseRules(categories);
    const auto& themes = cMissionTable::m_NormalTheme();
    for (size_t i = 0; i < themes.size(); ++i)
        EXPECT_EQ(themes[i]->m_Release, i == 3) << themes[i]->m_Name;
    for (int32_t round = 0; round < 5; ++round) {
        // The start panel's launch: copies of the theme's list; the mission played is the round's from the end.
        cMissionSelect::m_MissionTable.clear();
        for (const auto& m : themes[3]->m_Mission)
            cMissionSelect::m_MissionTable.push_back(std::make_shared<cMissionInformation>(*m));
        const size_t played = size_t(4 - round);
        cMissionTable::ClearMission(std::make_shared<cMissionInformation>(*themes[3]->m_Mission[played]));
        int32_t hint = cMissionSelect::s_UserTestMessage;
        const auto r = OldSelect::MergeClear(categories, 2, 3, cMissionSelect::m_MissionTable, hint);
        EXPECT_TRUE(themes[3]->m_Mission[played]->m_Clear) << round;
        EXPECT_EQ(r.themeCleared, round == 4) << round;
        EXPECT_EQ(themes[2]->m_Release, round == 4) << round;
        // The missions are open from the start: only the list's first cleared the first time leaves a hint (5),
        // which the theme's clear turns into hint 1.
        EXPECT_EQ(hint, round == 4 ? 1 : 0) << round;
        cMissionSelect::s_UserTestMessage = 0;
    }
    EXPECT_TRUE(themes[3]->m_Clear);
    EXPECT_TRUE(themes[2]->m_Mission.back()->m_Release);
    EXPECT_EQ(themes[2]->m_Mission.back()->m_MissionFile, "mission0006");
    EXPECT_FALSE(themes[1]->m_Release);
}

// Without the menus the built-in table keeps a won mission's clear, which it takes as the clear is recorded (the
// roulette's end, after the result); with the menus the server keeps it and the table stays as it is.
TEST_F(MissionTableTest, ARecordedClearReachesTheTableOnlyWithoutTheMenus) {
    Tovrin1::GM::cBattleParam::Reset();
    Tovrin1::Sys::RunSysServicesInstallers();
    const auto data = std::make_shared<Tovrin1::GM::cMissionData>();
    data->info = Record("mission0002");
    Tovrin1::GM::cBattleParam::instance()->mission = data;
    Tovrin1_Debug::cDebugSetting::set_isQRTMenu(true);
    Tovrin1::GM::cBattleParam::MissionClear();
    EXPECT_FALSE(data->info->m_Clear) << "the menus' road";
    Tovrin1_Debug::cDebugSetting::set_isQRTMenu(false);
    Tovrin1::GM::cBattleParam::MissionClear();
    EXPECT_TRUE(data->info->m_Clear);
    Tovrin1::GM::cBattleParam::Reset();
}
