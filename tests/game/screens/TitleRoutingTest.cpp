// Where the title goes after the synchronisation: the interrupted roulette first, the prologue mission (the first
// of the local mission list in id order, or the one the server names) for a player below "created", the menu scene
// for everyone else; and the order of ids the mission list is walked in.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/script/api/Application.h"
#include "engine/script/api/PlayerPrefs.h"
#include "game/data/db/Database.h"
#include "game/data/model/Mission.h"
#include "game/data/session/LoginRecords.h"
#include "game/data/session/gv.h"
#include "game/network/RequestHelper.h"
#include "game/screens/IdOrder.h"
#include "game/uikit/UILabel.h"
#include "tests/game/screens/TitleFixture.h"

namespace TitleTests {
namespace {

using Tovrin1::Model::Mission;

// The first two tests check the id order and the choice of the first mission as plain functions;
// the others put the title into a login state, fill the local mission table and call checkLogin,
// or let the test server bring the state about. The route taken is read from the counters of
// started prologues and roulettes, from the noted scene names and from the mission held in the
// session values. The mission table has to be created before rows go in, and the session values
// have to be set after the title is loaded and before checkLogin reads them.
TEST(IdOrderTest, DecimalIdsInValueOrderThenTheRestByText) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    const Case cases[] = {
        {"9", "10", -1},
        {"10", "9", 1},
        {"007", "7", 0},                 // the same value
        {"9223372036854775807", "1", 1}, // far apart: no overflowing difference
        {"1", "9223372036854775807", -1},
        {"9223372036854775808", "1", 1}, // beyond 64 bits: not decimal, after the numbers
        {"abc", "99999", 1},
        {"-5", "3", 1}, // a sign is not an id digit
        {"", "0", 1},
        {"b", "a", 1},
        {"a", "a", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(IdOrder::Compare(std::string_view(c.a), std::string_view(c.b)), c.order);
    }
    EXPECT_EQ(IdOrder::Compare(NString(), NString("1")), 1) << "an absent id comes after the numbers";
    // An absent id counts as text and comes before "x", so it lies between the numbers and the
    // other texts.
    EXPECT_EQ(IdOrder::Compare(NString(), NString("x")), -1);

    // A sort with ids whose difference overflows 32 and 64 bits keeps a strict weak order.
    std::vector<NString> ids = {"4000000000", "x", "1", "9223372036854775807", "-2", "3000000000", "2", NString()};
    // std::sort requires a strict weak order and its behaviour is undefined without one. Here the
    // numbers come first by value, then the absent id, then "-2" and "x" by their characters.
    std::sort(ids.begin(), ids.end(), IdOrder::Less);
    const std::vector<NString> sorted = {"1",       "2",  "3000000000", "4000000000", "9223372036854775807",
                                         NString(), "-2", "x"};
    EXPECT_EQ(ids, sorted);
}

// Carries nothing but the id, which is enough for searching a list or for being held as the
// current mission. Rows written to the database come from StoredMission instead.
Mission MissionWithId(const char* id) {
    Mission m;
    m.Id = std::string(id);
    return m;
}

// A whole mission row (the fixtures' first, as the mission sync stores it) under another id.
Mission StoredMission(const char* id) {
    // The path starts from the source folder, so the test does not depend on the directory it is
    // run from.
    std::ifstream in(std::string(TAVRO_SOURCE_DIR) + "/content/fixtures/missions.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ReplyValue rows;
    std::string error;
    EXPECT_TRUE(ParseReplyJson(text.str(), rows, error)) << error;
    ReplyMap row = *(*rows.AsList())[0].AsMap();
    Mission mission(row);
    // The id is replaced after the row has been read, so that one fixture row can stand in the
    // table several times under different ids.
    mission.Id = std::string(id);
    return mission;
}

TEST(FirstMissionTest, TheFirstInIdOrderOrTheNamedOne) {
    struct Case {
        std::vector<const char*> ids;
        // A null pointer and an empty text both mean that no mission was named, and both lead to
        // the first in id order.
        const char16_t* named;
        const char* found; // nullptr: none
    };
    // In 10, 9, x, 2 the answer is 2: by value 2 comes before 9 and 10, and x follows the numbers.
    // A named id that is not in the list, such as 11, gives none and does not fall back to the
    // first.
    const Case cases[] = {
        {{"10", "9", "2"}, u"", "2"}, {{"10", "9", "x", "2"}, nullptr, "2"}, {{"10", "9", "2"}, u"9", "9"},
        {{"x", "y"}, u"", "x"},       {{"10", "9"}, u"11", nullptr},         {{}, u"", nullptr},
    };
    for (const Case& c : cases) {
        std::vector<Mission> list;
        for (const char* id : c.ids)
            list.push_back(MissionWithId(id));
        // The result points into the list, so the list has to live, unchanged, until the checks
        // below are done.
        const Mission* found = UI_Title::FindFirstMission(list, c.named ? System::String(c.named) : System::String());
        if (c.found == nullptr)
            EXPECT_EQ(found, nullptr);
        else
            EXPECT_EQ(found != nullptr ? found->Id.value_or("") : "none", c.found);
    }
}

TEST_F(TitleTest, APlayerBelowCreatedRestartsTheFirstMissionOfTheLocalList) {
    LoadTitle();
    title->LoginState = UI_Title::UserState::Tutorial;
    // The list as the mission sync left it.
    Tovrin1::Network::RequestHelper::createDefaultTable();
    // The ids are stored out of order, and 999x is no decimal id. Read by its leading digits it
    // would come first with 999; as text it follows the numbers, which leaves 1002.
    for (const char* id : {"1010", "1002", "999x"}) {
        Mission m = StoredMission(id);
        db->insert(m.TableName(), m.serialize());
    }
    gv::Instance()->FirstMissionId = std::string("");
    title->checkLogin();
    ASSERT_TRUE(RunUntil([this] { return prologueStarts == 1; }));
    ASSERT_NE(gv::Instance()->MissionData, nullptr);
    EXPECT_EQ(gv::Instance()->MissionData->Id, std::string("1002"));
    EXPECT_EQ(TavroEngine::Application::targetFrameRate(), 30);
    EXPECT_EQ(gv::Instance()->HttpRequestLoadingViewer, nullptr) << "the mission start shows no title overlay";

    // Named by the server: that one.
    gv::Instance()->FirstMissionId = std::string("1010");
    // The same title is routed a second time, so the counter goes on to 2, and the mission held
    // from the first start must give way to the named one.
    title->checkLogin();
    ASSERT_TRUE(RunUntil([this] { return prologueStarts == 2; }));
    EXPECT_EQ(gv::Instance()->MissionData->Id, std::string("1010"));
    EXPECT_TRUE(loaded.empty());
}

TEST_F(TitleTest, NoFirstMissionFoundIsAFailedReadNotAStartWithoutMission) {
    LoadTitle();
    // The table exists but has no rows. With no mission held in the session values either, there
    // is nothing the prologue could start with.
    Tovrin1::Network::RequestHelper::createDefaultTable();
    title->LoginState = UI_Title::UserState::Unstarted_Tutorial;
    gv::Instance()->FirstMissionId = std::string("5555");
    title->checkLogin();
    ASSERT_TRUE(RunUntil([this] { return Dialogs() == 1; }));
    EXPECT_EQ(BoxMessage(), "The game data could not be read. Returning to the title.");
    EXPECT_EQ(prologueStarts, 0);
    box->onClick_Ok();
    ASSERT_TRUE(RunUntil([this] { return !loaded.empty(); }));
    EXPECT_EQ(loaded, std::vector<std::string>{"QRT_Title"});
}

TEST_F(TitleTest, NoMatchInTheListStartsTheMissionAlreadyHeld) {
    LoadTitle();
    Tovrin1::Network::RequestHelper::createDefaultTable();
    Mission m = StoredMission("1002");
    db->insert(m.TableName(), m.serialize());
    title->LoginState = UI_Title::UserState::Tutorial;
    gv::Instance()->FirstMissionId = std::string("5555");
    // The held mission has the id that the server names, while the list has 1002 alone. The search
    // finds nothing, and the held one is started instead of being replaced or reported as a failed
    // read.
    gv::Instance()->MissionData = std::make_shared<Mission>(MissionWithId("5555"));
    title->checkLogin();
    ASSERT_TRUE(RunUntil([this] { return prologueStarts == 1; }));
    EXPECT_EQ(gv::Instance()->MissionData->Id, std::string("5555"));
    EXPECT_EQ(Dialogs(), 0);
}

TEST_F(TitleTest, ThePrologueDoesNothingWhileAMissionStartRuns) {
    LoadTitle();
    gv::Instance()->MissionData = std::make_shared<Mission>(MissionWithId("1001"));
    missionStartBusy = true;
    // Two calls are made while the start is busy, and the single call after it gives a count of 1.
    // Refused calls are therefore dropped and not made up for later.
    title->executePrologueMission();
    title->executePrologueMission();
    EXPECT_EQ(prologueStarts, 0);
    missionStartBusy = false;
    title->executePrologueMission();
    EXPECT_EQ(prologueStarts, 1);
}

TEST_F(TitleTest, AnInterruptedRouletteComesBeforeEveryOtherRoute) {
    LoadTitle();
    Tovrin1::Network::RequestHelper::createDefaultTable();
    Mission left = StoredMission("1002");
    db->insert(left.TableName(), left.serialize());
    // With the receipt key stored, the created player would go straight on to the menu scene, so
    // that the roulette has a real rival route in this test.
    TavroEngine::PlayerPrefs::SetInt(u"is_all_receipt", 1);
    for (UI_Title::UserState state : {UI_Title::UserState::Created, UI_Title::UserState::Tutorial}) {
        SCOPED_TRACE(int(state));
        // The counter runs on over both states, so each pass expects one more than it found.
        const int before = rouletteStarts;
        gv::Instance()->IsRouletteInterrupt = true;
        gv::Instance()->InterruptMissionId = std::string("1002");
        // The mission of the pass before is removed, so the one checked below must have been read
        // from the table through the interrupted id.
        gv::Instance()->MissionData = nullptr;
        title->LoginState = state;
        title->checkLogin();
        ASSERT_TRUE(RunUntil([&] { return rouletteStarts == before + 1; }));
        ASSERT_NE(gv::Instance()->MissionData, nullptr);
        EXPECT_EQ(gv::Instance()->MissionData->Id, std::string("1002"));
        EXPECT_EQ(prologueStarts, 0);
    }
    // This is longer than the one second the menu scene waits, so a load started beside the
    // roulette would have been noted by now.
    RunFor(1.5);
    EXPECT_TRUE(loaded.empty()) << "no menu scene beside the roulette";
}

TEST_F(TitleTest, TheServerNamesAnInterruptedRouletteAtLogin) {
    TestGameServer::LoginSwitches switches;
    // The switch takes a number, while the session values hold the id as text, which is the form
    // compared below.
    switches.rouletteInterruptMissionId = 1002;
    server->SetLoginSwitches(switches);
    TapToName();
    DecideName(u"Rider");
    title->nameValue->set_value(u"Rider");
    box->onClick_No();
    box->onClick_Yes();
    ASSERT_TRUE(RunUntil([this] { return rouletteStarts == 1; })) << ::testing::PrintToString(Paths());
    EXPECT_EQ(gv::Instance()->InterruptMissionId, std::string("1002"));
    ASSERT_NE(gv::Instance()->MissionData, nullptr) << "the left mission was read from the synchronised list";
    EXPECT_EQ(gv::Instance()->MissionData->Id, std::string("1002"));
}

} // namespace
} // namespace TitleTests

namespace TitleTests {
namespace {

// What the test server's login switches announce reaches the session values the home screen and the menus read.
TEST_F(TitleTest, TheLoginSwitchesReachTheSessionValues) {
    TestGameServer::LoginSwitches switches;
    switches.informationUpdateTime = "2026/12/15 12:00:00";
    switches.campaignLoginBonus = true;
    switches.bonusTimeMinutes = 90;
    server->SetLoginSwitches(switches);
    TapToName();
    // A fatal failure inside TapToName ends that helper but not this test, so it is asked for here
    // before the session values are dereferenced.
    ASSERT_FALSE(HasFatalFailure());
    gv& g = *gv::Instance();
    EXPECT_EQ(g.InformationUpdateTime, std::string("2026/12/15 12:00:00"));
    // The bonus and its two entries are required one after the other, from the outside in, because
    // each check below follows the pointer before it.
    ASSERT_NE(g.CampaignLoginBonus, nullptr);
    ASSERT_NE(g.CampaignLoginBonus->TodayBonus, nullptr);
    EXPECT_EQ(g.CampaignLoginBonus->TodayBonus->ItemType, GameEnum::Item::Crystal);
    ASSERT_NE(g.CampaignLoginBonus->NextBonus, nullptr);
    EXPECT_EQ(g.CampaignLoginBonus->NextBonus->Count, 1000);
    EXPECT_EQ(g.BonusTime.TotalMinutes(), 90.0);
    EXPECT_EQ(g.BonusTimeStartDate, System::DateTime(2026, 12, 17, 10, 0, 0));
    // No roulette mission was set in the switches, so the login must leave this flag down.
    EXPECT_FALSE(g.IsRouletteInterrupt);
}

} // namespace
} // namespace TitleTests
