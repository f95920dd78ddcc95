#include "game/network/Requests.h"
#include "game/data/session/gv.h"
#include "game/network/NetworkSettings.h"
#include "platform/runtime/Exception.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> KeysOf(const ReplyMap& map) {
    std::vector<std::string> keys;
    for (const auto& entry : map.Entries())
        keys.push_back(entry.first);
    return keys;
}

class RequestsTest : public ::testing::Test {
protected:
    void SetUp() override {
        gv::Create();
        gv::Instance()->SessionId = std::string("sid");
        NetworkSettings::SetGameServerUrl("https://game.example/api");
    }
    void TearDown() override { gv::Destroy(); }
};

} // namespace

TEST_F(RequestsTest, FieldsInOrderWithTheirOptionalParts) {
    UseCrystalRequest buy(3, std::nullopt);
    EXPECT_EQ(buy.Url, "https://game.example/api/use_crystal");
    EXPECT_EQ(KeysOf(buy.Body), (std::vector<std::string>{"session_id"}));
    EXPECT_EQ(KeysOf(buy.Data), (std::vector<std::string>{"purpose", "is_use_ticket", "ticket_type"}));
    EXPECT_EQ(*buy.Data["ticket_type"].AsInt(), 0);

    gv::Instance()->LastStartedMissionId = 1001;
    UseCrystalRequest cont(1, 14);
    EXPECT_EQ(KeysOf(cont.Data), (std::vector<std::string>{"purpose", "is_use_ticket", "ticket_type", "mission_id"}));
    EXPECT_EQ(*cont.Data["is_use_ticket"].AsBool(), true);
    EXPECT_EQ(*cont.Data["mission_id"].AsInt(), 1001);

    StartMissionRequest event(std::string("2002"), std::string("77"), std::string("5"));
    EXPECT_EQ(KeysOf(event.Data), (std::vector<std::string>{"mission_id", "user_supporter_id", "event_mission_id"}));
    EXPECT_EQ(*event.Data["event_mission_id"].AsInt(), 77);
    EXPECT_EQ(gv::Instance()->LastStartedMissionId, 2002);
    StartMissionRequest alone(std::string("2003"), std::nullopt, std::nullopt);
    EXPECT_EQ(*alone.Data["user_supporter_id"].AsInt(), 0);

    EndMissionRequest::MissionResultBase result;
    EndMissionRequest withEvent(std::string("2002"), result, std::string("77"));
    EXPECT_EQ(*withEvent.Data["event_mission_id"].AsText(), "77"); // text here, a number when starting

    KeepAliveRequest keepAlive(std::string("2026/12/17 10-00-00"));
    EXPECT_EQ(KeysOf(keepAlive.Body), (std::vector<std::string>{"session_id", "server_time"}));
    EXPECT_TRUE(keepAlive.Data.Entries().empty());

    LaunchRequest launch;
    EXPECT_EQ(KeysOf(launch.Body), (std::vector<std::string>{"device_type"}));
    const ReplyMap* info = launch.Data["system_info"].AsMap();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Entries().size(), 29u);
    EXPECT_EQ(info->Entries().front().first, "device_model");
    EXPECT_EQ(info->Entries().back().first, "system_memory_size");
}

TEST_F(RequestsTest, IdsThatAreNotNumbersFailBeforeAnythingIsSent) {
    EXPECT_THROW(StartMissionRequest(std::string("12a"), std::nullopt, std::nullopt), System::FormatException);
    EXPECT_THROW(StartMissionRequest(std::string(""), std::nullopt, std::nullopt), System::FormatException);
    EXPECT_THROW(StartMissionRequest(std::string("99999999999999999999"), std::nullopt, std::nullopt),
                 System::FormatException);
    EXPECT_EQ(Tovrin1::Network::LongOf(std::string("-42")), -42);
}
