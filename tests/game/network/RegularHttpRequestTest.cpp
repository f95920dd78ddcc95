#include "NetworkTestSupport.h"

#include "engine/player/TimeManager.h"

using Tovrin1::Network::RegularHttpRequest;

namespace {
// The keep-alive sender's decisions; a request under way is visible as Requesting.
class RegularHttpRequestTest : public NetworkFixture {
protected:
    RegularHttpRequest& sender = RegularHttpRequest::Instance();
};
} // namespace

TEST_F(RegularHttpRequestTest, IntervalSleepScenesAndResume) {
    // No interval yet: the first counted frame requests.
    sender.Update(0.016f);
    EXPECT_TRUE(sender.Requesting);
    sender.reset();

    sender.setInterval(300.0f);
    for (int i = 0; i < 3; ++i)
        sender.Update(100.0f); // exactly 300: not yet
    EXPECT_FALSE(sender.Requesting);
    sender.sleep();
    sender.Update(50.0f); // frozen
    EXPECT_FLOAT_EQ(sender.ElapsedTime, 300.0f);
    sender.resume(true);
    EXPECT_FLOAT_EQ(sender.ElapsedTime, 0.0f);
    sender.IgnoreScenes = {"QRT_Title"};
    sender.setValidScene("QRT_Title");
    sender.Update(400.0f);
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
    sender.Update(300.5f);
    EXPECT_TRUE(sender.Requesting);
}

TEST_F(RegularHttpRequestTest, ANewServerDayRequestsBeforeTheInterval) {
    sender.setInterval(300.0f);
    gv::Instance()->Now = std::make_shared<TimeNow>("2026/12/17 23:59:59");
    sender.Update(1.0f);
    EXPECT_FALSE(sender.Requesting);
    // Move the reply's clock back so that its advancing time crosses midnight.
    gv::Instance()->Now->differenceTime = GetRealClockNow() - 15.0;
    sender.Update(1.0f);
    EXPECT_TRUE(sender.Requesting);
}
