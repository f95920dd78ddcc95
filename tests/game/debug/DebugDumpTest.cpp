// The debug tools' record dumps and the assert with a detail: the forms of the arrays, the stage binaries (a missing
// or empty array adds nothing, not even its label), the boss's element lines, the orbium and the login bonus.

#include <gtest/gtest.h>

#include "game/debug/cDebugDump.h"

#include "game/sys/cDebug.h"
#include "tests/support/LogCapture.h"
#include <memory>

namespace {

using Tovrin1_Debug::cDebugDump;

// Compares whole dump strings, so a changed separator, label or line feed fails a test. Records
// are filled in memory, often partly, to show what unset fields and missing lists print, and then
// passed to the ToString overload for their type. Strings builds the script arrays that the stage
// binaries hold, while the other records use standard containers. The assert test differs in that
// its output goes to the log, so it starts a capture first and searches the text afterwards.
Ref<System::Array<System::String>> Strings(std::initializer_list<const char16_t*> items) {
    auto a = MakeRef<System::Array<System::String>>(int32_t(items.size()));
    int32_t i = 0;
    for (const char16_t* s : items)
        (*a)[i++] = System::String(s);
    return a;
}

TEST(DebugDumpTest, ArraysAndLists) {
    // The type and count are printed even for an empty array.
    EXPECT_EQ(cDebugDump::ToString(std::vector<int32_t>{}), "int[0]:");
    EXPECT_EQ(cDebugDump::ToString(std::vector<int32_t>{1, 2, 3}), "int[3]:1,2,3");
    // Floats in the runtime's default text: 7 significant digits, an upper-case exponent.
    EXPECT_EQ(cDebugDump::ToString(std::vector<float>{0.5f, 2, 0.1234567f, 1e-5f, -3.25e12f}),
              "float[5]:0.5,2,0.1234567,1E-05,-3.25E+12");
    // Strings take a line each behind a tab, unlike the comma-separated numbers.
    EXPECT_EQ(cDebugDump::ToStringStrings({"x"}), "string[1]:\n\tx\n");
    // The cast picks the overload for a pointer to a list; null gives empty text, and a real list
    // has no header.
    EXPECT_EQ(cDebugDump::ToString(static_cast<const std::vector<std::string>*>(nullptr)), "");
    const std::vector<std::string> list{"a", "b"};
    EXPECT_EQ(cDebugDump::ToString(&list), "a\nb\n");
    // Pairs are numbered from 0 in their given order.
    EXPECT_EQ(cDebugDump::ToString(std::vector<std::pair<std::string, int32_t>>{{"alpha", 3}, {"beta", 4}}),
              "0)alpha:3\n1)beta:4\n");
}

TEST(DebugDumpTest, StageBinariesDumpWhatTheyHave) {
    cChaseStageBinary stage;
    stage.m_StageParam = System::String(u"P");
    stage.m_EntryNames = Strings({});
    stage.m_MapNames = Strings({u"a", u"b"});
    // m_SetNames and m_BossaiNames missing.
    EXPECT_EQ(cDebugDump::ToString(stage), "!Param:P Map:a,b");
    cChaseMissionBinary mission;
    // Without stage names the count reads 0 and the Stage label is left out.
    EXPECT_EQ(cDebugDump::ToString(mission), "!0");
    mission.m_StageNames = Strings({u"s1", u"s2"});
    EXPECT_EQ(cDebugDump::ToString(mission), "!2 Stage:s1,s2");
}

TEST(DebugDumpTest, TheBossesElementsRunFourToALine) {
    Tovrin1::Model::Boss boss;
    boss.Id = "b1";
    boss.Name = "Kaelo";
    boss.Hp = 900;
    boss.Level = 3;
    // Index 4 is the fifth of ten values, so Weak opens the second line; the lines hold four, four
    // and two values, with no separator and no final line feed.
    boss.ElementAttribute[4] = GameEnum::ElementAttribute::Weak;
    EXPECT_EQ(cDebugDump::ToString(boss), "id:b1 name:Kaelo hp:900 lv:3\nNoneNoneNoneNone\nWeakNoneNoneNone\nNoneNone");
    Tovrin1::Model::DuelBossOrbium orbium;
    orbium.OrbiumId = "o7";
    orbium.Rarity = 4;
    // Unset fields still print: the name is empty and both numbers are 0.
    EXPECT_EQ(cDebugDump::ToString(orbium), "Orbium(id:o7 name: r:4 Atk:0 Skill:0)");
}

TEST(DebugDumpTest, MissionsStartRepliesAndDictionaries) {
    Tovrin1::Model::Mission mission;
    mission.Id = "50010001";
    mission.Category = GameEnum::MissionCategory::Event;
    mission.Name = "Harbour 1";
    mission.Gasoline = 5;
    mission.PlayCount = 2;
    // Missing lists add their labels only.
    EXPECT_EQ(cDebugDump::ToString(mission),
              "!Id:50010001 cat:Event thema:None name:Harbour 1 st:5 Play:2 Boss[]: ClrReward[]: Reward[]:");
    mission.BossList = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"001", "004"});
    mission.ClearRewards = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"r9"});
    mission.LotteryRewards = std::make_shared<std::vector<Tovrin1::Model::Mission::LotteryReward>>();
    // Becomes (id:7 w:30), which follows its label without the space that the plain ids have.
    mission.LotteryRewards->emplace_back(std::string("7"), 30);
    EXPECT_EQ(cDebugDump::ToString(mission), "!Id:50010001 cat:Event thema:None name:Harbour 1 st:5 Play:2 Boss[]: 001 "
                                             "004 ClrReward[]: r9 Reward[]:(id:7 w:30)");

    auto boss = std::make_shared<Tovrin1::Model::Boss>();
    boss->Id = "b1";
    Tovrin1::Network::StartMissionResponse reply;
    // With no stage list the header stands alone, without a line feed.
    EXPECT_EQ(cDebugDump::ToString(reply), "StartMissionResponse:") << "no stage list";
    // Two stages, of which just the first gets a boss.
    reply.Stages = std::make_shared<std::vector<Tovrin1::Network::StartMissionResponse::Stage>>(2);
    (*reply.Stages)[0].BossData = boss;
    EXPECT_EQ(cDebugDump::ToString((*reply.Stages)[0]), cDebugDump::ToString(*boss));
    // The header is followed by a line feed and the boss, then by a second line feed and nothing,
    // which is why the text ends in one.
    EXPECT_EQ(cDebugDump::ToString(reply), "StartMissionResponse:\n" + cDebugDump::ToString(*boss) + "\n")
        << "a line feed before every stage, a stage without a boss empty";

    // The first line gives the number of entries, then each pair has its own line.
    EXPECT_EQ(cDebugDump::ToString(std::vector<std::pair<std::string, std::string>>{{"kor", "12"}, {"name", "x"}}),
              "dic:2\nkor:12\nname:x\n");
}

// A failed assert here logs and returns, so the calls run one after another and the log is checked
// at the end.
TEST(DebugDumpTest, AssertsLogTheirMessageAndDetail) {
    LogCapture log;
    Tovrin1_Debug::cDebug::Assert(true, "never");
    Tovrin1_Debug::cDebug::Assert(false, "no obj");
    Tovrin1_Debug::cDebug::Assert(false, "a", "b");
    Tovrin1_Debug::cDebug::Assert(true, "never", "{0}", {1});
    // D3 pads the number to three digits, so 7 prints as 007.
    Tovrin1_Debug::cDebug::Assert(false, "no enemy", "id {0:D3} at {1}", {7, "Lane2"});
    // With one argument the only valid index is 0, so {1} cannot be filled; the log then gets a
    // note quoting the format in place of the detail.
    Tovrin1_Debug::cDebug::Assert(false, "bad", "{1}", {5});
    EXPECT_FALSE(log.Contains("never"));
    EXPECT_TRUE(log.Contains("ASSERT:no obj"));
    EXPECT_TRUE(log.Contains("ASSERT:a:b"));
    EXPECT_TRUE(log.Contains("ASSERT:no enemy:id 007 at Lane2")) << log.Text();
    EXPECT_TRUE(log.Contains("ASSERT:bad:(detail format \"{1}\" does not fit its 1 arguments)")) << log.Text();
}

} // namespace
