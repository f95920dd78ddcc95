// The end of the mission-select hint reported to the test game server on loopback ("/update_tutorial_progress"
// with the mission-select kind), and the reply recorded in the session.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "Classes/Tavro/WWWConnection.h"
#include "game/data/commit/Committer.h"
#include "game/data/db/Database.h"
#include "game/data/session/GameConfig.h"
#include "game/data/session/GameSetting.h"
#include "game/network/NetworkSettings.h"
#include "game/network/transport/Cipher.h"
#include "game/network/transport/HttpClient.h"
#include "tests/game/menu/tutorial/TutorialFixture.h"
#include "tools/gameserver/TestGameServer.h"

namespace TutorialTests {
namespace {
constexpr const char* kPayloadKey = "6d0f3b9e21c84a57";
constexpr const char* kSessionId = "00112233445566778899aabbccddeeff";
constexpr const char* kSharedKey = "a1b2c3d4e5f60718";
} // namespace

class TutorialReportTest : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        TavroLibs::File::SetDataFolder(m_Temp.Path());
        GameConfig::SetDbAuthKey("0xTutorialTestPassphrase0123456789");
        db = std::make_unique<Database>();
        NetworkSettings::SetPayloadKey(kPayloadKey);
        Cipher::Create();
        server = std::make_unique<TestGameServer>(kPayloadKey);
        NetworkSettings::SetGameServerUrl(server->BaseUrl());
        server->OpenSession(kSessionId, kSharedKey);
        Session().SessionId = std::string(kSessionId);
        Session().SharedKey = std::string(kSharedKey);
    }
    void TearDown() override {
        TavroLibs::Network::HttpClient::DisposeAll();
        WWWTransportShutdown();
        server.reset();
        Cipher::Destroy();
        db.reset();
        TutorialTest::TearDown();
    }
    // Frames as the player runs them (transport, client, database, commits, behaviours) until `done`, bounded.
    template <class F> bool RunUntil(F done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            WWWTransportUpdate();
            TavroLibs::Network::HttpClient::UpdateAll();
            db->Update();
            Tovrin1::Network::CommitBarrier::UpdateAll();
            Step();
            if (done())
                return true;
            WWWTransportWait(2);
        }
        return false;
    }

    std::unique_ptr<Database> db;
    std::unique_ptr<TestGameServer> server;
};

TEST_F(TutorialReportTest, TheMissionSelectHintReportsItsEndToTheServer) {
    for (GameSetting::Menu m : {GameSetting::Menu::Mission, GameSetting::Menu::Custom})
        GameSetting::ExplanationMenu.set(m, true);
    Record().IsShowMissionSelect = true;
    controller->select("Menu_Mission");
    ASSERT_EQ(tutorial->CurrentProgressData->StepList.size(), 9u);
    EXPECT_TRUE(server->Requests().empty());

    tutorial->Step = 8; // the last step: fingers on the support and start buttons, and the report
    tutorial->showStep(true);
    ASSERT_TRUE(RunUntil([&] { return Session().IsShowedMissionSelect; }));
    const std::vector<TestGameServer::Received> requests = server->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/update_tutorial_progress");
    const ReplyValue* type = requests[0].data.Find("tutorial_type");
    ASSERT_NE(type, nullptr);
    ASSERT_NE(type->AsInt(), nullptr);
    EXPECT_EQ(*type->AsInt(), 1) << "the mission-select kind";
    EXPECT_EQ(tutorial->IconFinger.size(), 2u);
}

} // namespace TutorialTests
