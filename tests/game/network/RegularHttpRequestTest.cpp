#include "NetworkTestSupport.h"

#include "engine/player/TimeManager.h"
#include "engine/script/api/Application.h"

using Tovrin1::Network::RegularHttpRequest;

namespace {
// The keep-alive sender's decisions; a request under way is visible as Requesting.
class RegularHttpRequestTest : public NetworkFixture {
protected:
    KeepAliveSenderObject host;
    RegularHttpRequest& sender = host.sender();
};
} // namespace

TEST_F(RegularHttpRequestTest, IntervalSleepScenesAndResume) {
    // No interval yet: the first counted frame requests.
    sender.advance(0.016f);
    EXPECT_TRUE(sender.Requesting);
    sender.reset();

    sender.setInterval(300.0f);
    for (int i = 0; i < 3; ++i)
        sender.advance(100.0f); // exactly 300: not yet
    EXPECT_FALSE(sender.Requesting);
    sender.sleep();
    sender.advance(50.0f); // frozen
    EXPECT_FLOAT_EQ(sender.ElapsedTime, 300.0f);
    sender.resume(true);
    EXPECT_FLOAT_EQ(sender.ElapsedTime, 0.0f);
    sender.IgnoreScenes = {"QRT_Title"};
    sender.setValidScene("QRT_Title");
    sender.advance(400.0f);
    EXPECT_FALSE(sender.Requesting);
    // Back from the background in an ignored scene: sends at once when enabled, never twice.
    sender.OnApplicationPause(false);
    EXPECT_FALSE(sender.Requesting);
    sender.setResumeRequest(true);
    sender.OnApplicationPause(true);
    EXPECT_FALSE(sender.Requesting);
    sender.OnApplicationPause(false);
    EXPECT_TRUE(sender.Requesting);
    sender.onKeepAliveFailed(225);
    EXPECT_FALSE(sender.Requesting);
    EXPECT_FLOAT_EQ(sender.ElapsedTime, 0.0f);
    sender.setValidScene("qrt_title"); // names match exactly
    EXPECT_FALSE(sender.DisabledScene);
    sender.advance(300.5f);
    EXPECT_TRUE(sender.Requesting);
}

TEST_F(RegularHttpRequestTest, ANewServerDayRequestsBeforeTheInterval) {
    sender.setInterval(300.0f);
    gv::Instance()->Now = std::make_shared<TimeNow>("2026/12/17 23:59:59");
    sender.advance(1.0f);
    EXPECT_FALSE(sender.Requesting);
    // Move the reply's clock back so that its advancing time crosses midnight.
    gv::Instance()->Now->differenceTime = GetRealClockNow() - 15.0;
    sender.advance(1.0f);
    EXPECT_TRUE(sender.Requesting);
}

// The sender is the behaviour on its persistent object: it is the instance from its wake-up on, and it judges the
// loaded scene again on every scene load.
TEST_F(RegularHttpRequestTest, TheSenderIsItsObjectsBehaviourAndJudgesEachLoadedScene) {
    ASSERT_NE(RegularHttpRequest::Instance(), nullptr);
    EXPECT_EQ(RegularHttpRequest::Instance()->gameObject()->name().ToUTF8(), "RegularHttpRequest");
    const std::string loaded = TavroEngine::Application::loadedLevelName().ToUTF8();
    sender.IgnoreScenes = {loaded};
    EXPECT_FALSE(sender.DisabledScene);
    sender.OnLevelWasLoaded(0);
    EXPECT_TRUE(sender.DisabledScene) << "the loaded scene is an ignored one";
    sender.IgnoreScenes = {"QRT_Title"};
    sender.OnLevelWasLoaded(0);
    EXPECT_FALSE(sender.DisabledScene);
}

