// The end of the mission-select hint reported to the test game server on loopback ("/update_tutorial_progress"
// with the mission-select kind), and the reply recorded in the session.

#include <gtest/gtest.h>

#include <memory>

#include "game/data/session/GameSetting.h"
#include "tests/game/menu/tutorial/TutorialFixture.h"
#include "tests/game/network/NetworkTestSupport.h"

namespace TutorialTests {
namespace {
constexpr const char* kSessionId = "00112233445566778899aabbccddeeff";
constexpr const char* kSharedKey = "a1b2c3d4e5f60718";

// The network tests' world (data folder, database, session store, cipher, the test game server on loopback), held
// beside the tutorial's scene.
struct LoopbackWorld : NetworkFixture {
    using NetworkFixture::RunUntil;
    using NetworkFixture::server;
    using NetworkFixture::SetUp;
    using NetworkFixture::TearDown;
    void TestBody() override {}
};
} // namespace

class TutorialReportTest : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        net.SetUp();
        Session().SessionId = std::string(kSessionId);
        Session().SharedKey = std::string(kSharedKey);
        net.server->OpenSession(kSessionId, kSharedKey);
    }
    void TearDown() override {
        net.TearDown();
        TutorialTest::TearDown();
    }

    LoopbackWorld net;
};

TEST_F(TutorialReportTest, TheMissionSelectHintReportsItsEndToTheServer) {
    for (GameSetting::Menu m : {GameSetting::Menu::Mission, GameSetting::Menu::Custom})
        GameSetting::ExplanationMenu.set(m, true);
    Record().IsShowMissionSelect = true;
    controller->select("Menu_Mission");
    ASSERT_EQ(tutorial->CurrentProgressData->StepList.size(), 9u);
    EXPECT_TRUE(net.server->Requests().empty());

    tutorial->Step = 8; // the last step: fingers on the support and start buttons, and the report
    tutorial->showStep(true);
    ASSERT_TRUE(net.RunUntil([&] { return Session().IsShowedMissionSelect; }));
    const std::vector<TestGameServer::Received> requests = net.server->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/update_tutorial_progress");
    const ReplyValue* type = requests[0].data.Find("tutorial_type");
    ASSERT_NE(type, nullptr);
    ASSERT_NE(type->AsInt(), nullptr);
    EXPECT_EQ(*type->AsInt(), 1) << "the mission-select kind";
    EXPECT_EQ(tutorial->IconFinger.size(), 2u);
}

} // namespace TutorialTests
