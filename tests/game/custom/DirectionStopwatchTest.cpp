// A composition presentation is timed on a stopwatch started with it: a stall in its starting frame before the
// reply arrived does not count, so neither the creation screens' frame nor the veyl screens' end comes a frame (or a
// stall) early; ending stops the stopwatch.

#include "game/custom/CompositionFrame.h"
#include "game/custom/DirectionStopwatch.h"
#include "game/custom/VeylComposeShared.h"
#include "tests/game/gui3d/model/ModelDisplayFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace Tovrin1::Custom;
using ModelDisplayTests::FakeNow;

class DirectionStopwatchTest : public ModelDisplayTests::ModelDisplayTest {};

TEST_F(DirectionStopwatchTest, APresentationCountsFromItsStartNotFromItsFrame) {
    CompositionFrame frame;
    DirectionStopwatch veyl;
    Step();
    FakeNow() += 0.5; // the frame stalls before the reply comes in and the presentation starts
    frame.startDirection(Obj<TavroEngine::GameObject>());
    veyl.start();
    EXPECT_TRUE(frame.IsRunDirection);
    Step(599); // 9.983 s since the start; the frame clock has counted 10.483 s
    EXPECT_FALSE(frame.directionDone());
    EXPECT_FALSE(VeylPresentationDue(veyl, 10.0f, nullptr));
    EXPECT_NEAR(frame.directionElapsedMs(), 9983.3, 1.0);
    Step(2);
    EXPECT_TRUE(frame.directionDone());
    EXPECT_TRUE(VeylPresentationDue(veyl, 10.0f, nullptr));

    frame.endDirection();
    EXPECT_FALSE(frame.IsRunDirection);
    const double ended = frame.directionElapsedMs();
    Step(30);
    EXPECT_EQ(frame.directionElapsedMs(), ended) << "stopped at the end";
    EXPECT_FALSE(frame.directionDone()) << "nothing runs";
}

} // namespace
