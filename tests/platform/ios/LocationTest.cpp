// The location service stand-in: scripted fixes and headings reach the managers that update, through the distance
// filter; a service error or the fault 'location' fails them; deliveries come from the run loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ios/InputEvent.h"
#include "platform/ios/InputScript.h"
#include "platform/ios/Location.h"
#include "platform/ios/RunLoop.h"
#include "tests/platform/ios/PlatformTestFixture.h"

namespace {

using namespace ios;

struct Recorder : LocationManagerDelegate {
    void DidUpdateToLocation(LocationManager&, const Location& location, const Location* previous) override {
        fixes.push_back(location);
        // Keeps only whether there was an earlier fix, which tells a first delivery from a later
        // one.
        previousSeen.push_back(previous != nullptr);
    }
    void DidUpdateHeading(LocationManager&, const Heading& heading) override { headings.push_back(heading); }
    void DidFail(LocationManager&) override { ++failures; }
    std::vector<Location> fixes;
    std::vector<bool> previousSeen;
    std::vector<Heading> headings;
    int failures = 0;
};

class LocationTest : public HeadlessPlatformTest {
protected:
    // Dispatches the parsed event at once, so the line's "frame" is not waited for. A failed
    // ASSERT here leaves only this helper, not the test that called it.
    static void Send(const std::string& line) {
        InputEvent event;
        std::string error;
        ASSERT_TRUE(InputScript::ParseLine(line, event, error)) << line << ": " << error;
        Platform::Get().Dispatch(event);
    }
    // Runs turns until no block is pending, but at most four, so a block that keeps queueing
    // another cannot hang the test.
    static void Drain() {
        for (int i = 0; i < 4 && RunLoop::Main().PendingBlockCount() > 0; ++i)
            RunLoop::Main().RunOnce();
    }
};

TEST(LocationScriptTest, LocationAndHeadingLinesParseAndBadOnesAreRefused) {
    InputEvent e;
    std::string error;
    ASSERT_TRUE(InputScript::ParseLine(
        R"({"frame":2,"type":"location","latitude":48.8566,"longitude":2.3522,"altitude":35,"timestamp":1700000000.5})",
        e, error))
        << error;
    EXPECT_EQ(e.type, InputEvent::Type::kLocation);
    // The geo slots depend on the event type. A location has latitude in 0, longitude in 1 and
    // accuracy in 3; a heading has the true heading in 1 and the last raw component in 4.
    EXPECT_DOUBLE_EQ(e.geo[0], 48.8566);
    EXPECT_DOUBLE_EQ(e.geo[1], 2.3522);
    EXPECT_DOUBLE_EQ(e.geo[3], 10.0); // default accuracy
    EXPECT_DOUBLE_EQ(e.timestamp, 1700000000.5);
    ASSERT_TRUE(InputScript::ParseLine(R"({"frame":3,"type":"heading","magnetic":90,"raw":[1,2,3]})", e, error));
    EXPECT_EQ(e.type, InputEvent::Type::kHeading);
    EXPECT_DOUBLE_EQ(e.geo[1], 90.0); // true heading follows the magnetic one
    EXPECT_DOUBLE_EQ(e.geo[4], 3.0);
    // A failing line needs no coordinates, and the table below shows that it may not carry them
    // either.
    ASSERT_TRUE(InputScript::ParseLine(R"({"frame":4,"type":"location","fail":true})", e, error));
    EXPECT_EQ(e.action, "fail");

    const struct {
        const char* line;
        const char* reason;
    } cases[] = {
        {R"({"frame":1,"type":"location","latitude":91,"longitude":0})", "out of range"},
        {R"({"frame":1,"type":"location","latitude":0})", "missing \"longitude\""},
        {R"({"frame":1,"type":"location","fail":true,"latitude":1,"longitude":1})", "carries no fix"},
        {R"({"frame":1,"type":"location","lat":1,"longitude":1})", "unknown field"},
        {R"({"frame":1,"type":"heading","magnetic":400})", "out of range"},
        {R"({"frame":1,"type":"heading"})", "missing \"magnetic\""},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(InputScript::ParseLine(c.line, e, error)) << c.line;
        // Compares a fragment of the message, so the wording around it is free to change.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << " -> " << error;
    }
}

TEST_F(LocationTest, FixesReachUpdatingManagersThroughTheDistanceFilter) {
    Recorder recorder;
    LocationManager manager;
    manager.SetDelegate(&recorder);
    manager.SetDistanceFilter(500.0);
    // Nobody is updating yet, but the service remembers the fix; the start below delivers it
    // without another event.
    Send(R"({"frame":0,"type":"location","latitude":10,"longitude":20,"timestamp":5})");
    EXPECT_TRUE(recorder.fixes.empty()) << "not updating yet";

    // Starting with a fix known delivers it from the run loop, not inside the start.
    manager.StartUpdatingLocation();
    EXPECT_TRUE(recorder.fixes.empty());
    Drain();
    ASSERT_EQ(recorder.fixes.size(), 1u);
    EXPECT_DOUBLE_EQ(recorder.fixes[0].latitude, 10.0);
    EXPECT_DOUBLE_EQ(recorder.fixes[0].timestamp, 5.0);
    EXPECT_FALSE(recorder.previousSeen[0]);

    // 0.001 degrees of latitude is about 111 m: filtered; 0.01 degrees (about 1.1 km) is delivered.
    Send(R"({"frame":0,"type":"location","latitude":10.001,"longitude":20})");
    EXPECT_EQ(recorder.fixes.size(), 1u);
    Send(R"({"frame":0,"type":"location","latitude":10.01,"longitude":20})");
    ASSERT_EQ(recorder.fixes.size(), 2u);
    EXPECT_TRUE(recorder.previousSeen[1]);
    // 1.0e9 seconds after 1970 falls in 2001, so a present-day clock passes, while a virtual clock
    // counting from the start of the run would not.
    EXPECT_GT(recorder.fixes[1].timestamp, 1.0e9) << "without a time, the fix is from now";
    // On a sphere of 6371 km radius one degree of latitude is about 111.19 km, so 0.01 degrees is
    // 1112 m. An ellipsoid gives about 1106 m at this latitude, which the tolerance of 2 m would
    // refuse.
    EXPECT_NEAR(LocationManager::DistanceBetween(recorder.fixes[0], recorder.fixes[1]), 1112.0, 2.0);

    // Headings reach only managers updating headings.
    Send(R"({"frame":0,"type":"heading","magnetic":45,"true":47})");
    EXPECT_TRUE(recorder.headings.empty());
    // The heading sent before the start is kept like the fix was, so starting is enough to have it
    // delivered.
    manager.StartUpdatingHeading();
    Drain();
    ASSERT_EQ(recorder.headings.size(), 1u);
    EXPECT_DOUBLE_EQ(recorder.headings[0].trueHeading, 47.0);

    // A service error fails the manager and stops its updates.
    Send(R"({"frame":0,"type":"location","fail":true})");
    EXPECT_EQ(recorder.failures, 1);
    EXPECT_FALSE(manager.IsUpdatingLocation());
    // This fix is some 30 degrees away, far beyond the filter, so only the stopped updates can
    // explain that it does not arrive.
    Send(R"({"frame":0,"type":"location","latitude":40,"longitude":20})");
    EXPECT_EQ(recorder.fixes.size(), 2u);
}

TEST_F(LocationTest, WithTheServiceOffEveryStartFailsAndAGoneManagerHearsNothing) {
    SetFault(Fault::kLocationUnavailable, true);
    Recorder recorder;
    {
        LocationManager manager;
        manager.SetDelegate(&recorder);
        EXPECT_FALSE(LocationManager::LocationServicesEnabled());
        manager.StartUpdatingLocation();
        manager.StartUpdatingHeading();
        EXPECT_FALSE(manager.IsUpdatingLocation());
        Drain();
        // One failure for each start, location and heading, both delivered by the Drain above.
        EXPECT_EQ(recorder.failures, 2);

        SetFault(Fault::kLocationUnavailable, false);
        // No turn runs between this start and the end of the scope, so whatever it queued is still
        // pending when the manager is destroyed. The recorder outlives the manager and would show
        // a late delivery.
        manager.StartUpdatingLocation();
    }
    // The manager went away before its queued failure or fix could be delivered.
    Send(R"({"frame":0,"type":"location","latitude":1,"longitude":1})");
    Drain();
    EXPECT_EQ(recorder.failures, 2);
    EXPECT_TRUE(recorder.fixes.empty());
}

} // namespace
