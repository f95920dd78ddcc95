/*
 * Checks how render plug-in delegates get their calls: one delegate through posted notifications,
 * and several through an array that passes calls on. Each recording delegate appends its name and
 * the call to a log owned by the fixture, so a single vector comparison proves which calls
 * arrived, to whom and in what order. A bit mask given at construction decides which optional
 * calls a delegate answers.
 */
#include "Classes/PluginBase/RenderPluginDelegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Tavro/GlesHelper.h"
#include "platform/ios/NotificationCenter.h"
#include "tests/support/LogCapture.h"

namespace {

using Sel = RenderDelegateSelector;

// Records every call it hears with its own name in front.
class RecordingRenderDelegate : public RenderPluginDelegate {
public:
    // The answers mask is an OR of selector values. The log is borrowed and must outlive the
    // delegate.
    RecordingRenderDelegate(std::string name, uint32_t answers, std::vector<std::string>* log)
        : RenderPluginDelegate(answers), m_Name(std::move(name)), m_Log(log) {}
    void didBecomeActive(const ios::Notification&) override { m_Log->push_back(m_Name + " didBecomeActive"); }
    void willTerminate(const ios::Notification&) override { m_Log->push_back(m_Name + " willTerminate"); }
    void mainDisplayInited(TavroDisplaySurfaceBase* surface) override {
        // The base call sets mainDisplaySurface, which the tests compare with the surface they
        // passed in.
        RenderPluginDelegate::mainDisplayInited(surface);
        m_Log->push_back(m_Name + " mainDisplayInited");
    }
    void onOrientationChange(int orientation) override {
        m_Log->push_back(m_Name + " onOrientationChange " + std::to_string(orientation));
    }
    void onFrameResolved() override { m_Log->push_back(m_Name + " onFrameResolved"); }

private:
    std::string m_Name;
    std::vector<std::string>* m_Log;
};

// Answers every life-cycle call but is no render delegate.
class PlainListener : public LifeCycleListener {
public:
    // Claiming every selector means an array cannot skip this listener for a missing answer; only
    // its type sets it apart.
    bool RespondsTo(Sel) const override { return true; }
};

class RenderPluginDelegateTest : public ::testing::Test {
protected:
    // The default centre is shared between tests, so observers left by one must not hear the posts
    // of the next.
    void TearDown() override { ios::NotificationCenter::Default().Clear(); }
    std::vector<std::string> m_Log;
};

TEST_F(RenderPluginDelegateTest, ObservesOnlyTheLifeCycleNotificationsItAnswers) {
    RecordingRenderDelegate delegate("d", uint32_t(Sel::kDidBecomeActive), &m_Log);
    TavroDisplaySurfaceBase surface{};
    delegate.mainDisplayInited(&surface);
    EXPECT_EQ(delegate.mainDisplaySurface, &surface);
    ios::NotificationCenter::Default().Post("UIApplicationDidBecomeActiveNotification");
    // The recorder overrides willTerminate, but its mask lacks that bit, so this post must leave
    // no entry.
    ios::NotificationCenter::Default().Post("UIApplicationWillTerminateNotification");
    EXPECT_EQ(m_Log, (std::vector<std::string>{"d mainDisplayInited", "d didBecomeActive"}));
}

TEST_F(RenderPluginDelegateTest, TheArrayForwardsInOrderAndSkipsWhatAnElementDoesNotAnswer) {
    RecordingRenderDelegate first("a", uint32_t(Sel::kOnOrientationChange), &m_Log);
    RecordingRenderDelegate second("b", uint32_t(Sel::kOnFrameResolved) | uint32_t(Sel::kOnOrientationChange), &m_Log);
    RenderPluginArrayDelegate array;
    array.delegateArray = {&first, &second};
    TavroDisplaySurfaceBase surface{};
    // Neither mask names this call, yet both elements log it: it is forwarded without asking for
    // an answer bit.
    array.mainDisplayInited(&surface);
    array.onOrientationChange(3);
    array.onFrameResolved();
    array.onWillTerminate();
    EXPECT_EQ(m_Log, (std::vector<std::string>{"a mainDisplayInited", "b mainDisplayInited", "a onOrientationChange 3",
                                               "b onOrientationChange 3", "b onFrameResolved"}));
    EXPECT_EQ(first.mainDisplaySurface, &surface);
    EXPECT_EQ(array.mainDisplaySurface, &surface);
}

TEST_F(RenderPluginDelegateTest, AnElementThatIsNoRenderDelegateFailsTheAssertion) {
    PlainListener plain;
    RecordingRenderDelegate good("g", uint32_t(Sel::kOnFrameResolved), &m_Log);
    RenderPluginArrayDelegate array;
    // The wrong element comes first, so the entry from "g" shows that forwarding continues past
    // the failed assertion.
    array.delegateArray = {&plain, &good};
    LogCapture capture;
    array.onFrameResolved();
    EXPECT_TRUE(capture.Contains("only render delegates can be added to RenderPluginArrayDelegate"));
    EXPECT_EQ(m_Log, (std::vector<std::string>{"g onFrameResolved"}));
}

} // namespace
