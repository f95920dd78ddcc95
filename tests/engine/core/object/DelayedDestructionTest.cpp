/*
 * Runs delayed destruction through a real DelayedCallManager against a clock that the tests move
 * by hand. A test schedules with DestroyObjectDelayed and then calls Frame, which advances the
 * clock and updates the manager once for each of five passes. Frame writes a marker to the shared
 * event log before each pass, and the components add their own lines there, so the order of the
 * log shows in which pass an object died.
 */
#include "engine/core/object/base/DelayedDestruction.h"

#include <gtest/gtest.h>

#include "engine/core/object/messages/DelayedCallManager.h"
#include "engine/core/object/hooks/ITimeManager.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "tests/engine/core/object/ComponentTestFixture.h"

namespace {

using Names = std::vector<std::string>;

class DelayedDestructionTest : public ComponentTestFixture {
protected:
    class Clock : public ITimeManager {
    public:
        double GetCurTime() const override { return time; }
        int32_t GetFrameCount() const override { return frame; }
        double time = 10.0;
        int32_t frame = 1;
    };

    void SetUp() override {
        ComponentTestFixture::SetUp();
        SetITimeManager(&clock);
        manager = static_cast<DelayedCallManager*>(
            Object::Produce(DelayedCallManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
        ASSERT_NE(manager, nullptr);
        SetManagerPtrInContext(kDelayedCallManagerSlot, manager);
    }
    void TearDown() override {
        DestroySingleObject(manager);
        // The clock is a member of the fixture, so the hook must let go of it before the fixture
        // is destroyed.
        SetITimeManager(nullptr);
        ComponentTestFixture::TearDown();
    }

    // One frame as the player loop runs it, each delayed-call pass marked in the event log.
    void Frame(double deltaTime) {
        // The clock moves before the passes, so a call that falls due at the new time runs within
        // this same frame.
        ++clock.frame;
        clock.time += deltaTime;
        // The update and late passes share mask 2, so only the marker tells them apart in the log.
        for (auto [mask, point] : {std::pair{4, "start"}, {1, "fixed"}, {2, "update"}, {2, "late"}, {32, "end"}}) {
            TestEventLog().push_back(std::string("pass ") + point);
            manager->Update(mask);
        }
    }
    // The pass after which the line appears, or "" when it does not.
    static std::string PassOf(const std::string& line) {
        std::string pass;
        for (const std::string& entry : TestEventLog()) {
            // Matches at position 0 only, so "pass fixed" yields "fixed". A line logged before the
            // first marker gives "", the same as a missing one.
            if (entry.rfind("pass ", 0) == 0)
                pass = entry.substr(5);
            else if (entry == line)
                return pass;
        }
        return "";
    }

    Clock clock;
    DelayedCallManager* manager = nullptr;
};

TEST_F(DelayedDestructionTest, ADelayOfZeroOrBelowIsDueInTheNextFixedOrUpdatePass) {
    for (float delay : {0.0f, -100.0f}) {
        // PassOf returns the first match, so without clearing, the second round would find the
        // line left by the first.
        TestEventLog().clear();
        GameObject* go = Make("Go", {"Transform", "AudioReverbZone"});
        const int32_t id = go->GetInstanceID();
        DestroyObjectDelayed(go, delay);
        EXPECT_EQ(Object::IDToPointer(id), go); // never inside the scheduling call
        Frame(0.02);
        EXPECT_EQ(Object::IDToPointer(id), nullptr);
        EXPECT_EQ(PassOf("destroyed AudioReverbZone"), "fixed") << delay;
    }
}

TEST_F(DelayedDestructionTest, ALaterDelayWaitsForItsGameTime) {
    GameObject* go = Make("Go", {"Transform", "AudioReverbZone"});
    Component* light = go->GetComponentAt(1);
    DestroyObjectDelayed(light, 1.0f);
    // The clock goes from 10.0 to 10.5 here, short of the due time 11.0. The next frame lands
    // exactly on 11.0, since steps of 0.5 carry no rounding error.
    Frame(0.5);
    EXPECT_EQ(go->GetComponentCount(), 2);
    Frame(0.5);
    EXPECT_EQ(ClassNames(*go), (Names{"Transform"}));
    // A single component goes through the component path: deactivated, told, deleted.
    EXPECT_EQ(PassOf("deactivate AudioReverbZone 2"), "fixed");
    EXPECT_EQ(PassOf("destroyed AudioReverbZone"), "fixed");
}

TEST_F(DelayedDestructionTest, AnObjectGoneBeforeTheCallIsDueIsSkipped) {
    LogCapture log;
    GameObject* twice = Make("Twice", {"Transform", "AudioReverbZone"});
    DestroyObjectDelayed(twice, 0.0f);
    // The first call destroys the object and the second finds it gone, so the expected log holds
    // just one destruction.
    DestroyObjectDelayed(twice, 0.0f);
    GameObject* early = Make("Early", {"Transform", "Camera"});
    DestroyObjectDelayed(early, 0.5f);
    DestroyObjectImmediate(early);
    DestroyObjectDelayed(nullptr, 0.0f);
    // Early has already logged its own destruction, so the log is emptied to show that its pending
    // call adds nothing.
    TestEventLog().clear();
    Frame(1.0);
    EXPECT_EQ(TestEventLog(), (Names{"pass start", "pass fixed", "deactivate AudioReverbZone 3", "willDestroy AudioReverbZone",
                                     "destroyed AudioReverbZone", "pass update", "pass late", "pass end"}));
    // Skipped calls leave the queue as well; none stays behind to be tried again.
    EXPECT_EQ(manager->GetCallCount(), 0u);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(DelayedDestructionTest, TheChecksOfImmediateDestructionApplyWhenDue) {
    LogCapture log;
    GameObject* go = Make("Go", {"Transform", "HingeJoint"});
    DestroyObjectDelayed(go->GetTransform(), 0.0f);
    DestroyObjectDelayed(go->GetComponentAt(1), 0.0f); // the Rigidbody the joint needs
    EXPECT_TRUE(log.Entries().empty());                // nothing is checked when scheduling
    Frame(0.02);
    // Both calls ran and were refused, so the object keeps all three components.
    EXPECT_EQ(ClassNames(*go), (Names{"Transform", "Rigidbody", "HingeJoint"}));
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_NE(log.Entries()[0].text.find("Can't destroy Transform component of 'Go'."), std::string::npos);
    EXPECT_NE(log.Entries()[1].text.find("Can't remove Rigidbody because HingeJoint depends on it"), std::string::npos);
}

} // namespace
