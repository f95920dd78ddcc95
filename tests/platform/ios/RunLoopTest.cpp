#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/threads/BackgroundWork.h"

#include "platform/ios/RunLoop.h"
#include "tests/platform/ios/PlatformTestFixture.h"
#include "tests/support/LogCapture.h"

using namespace ios;

namespace {
class RunLoopTest : public HeadlessPlatformTest {};
} // namespace

TEST_F(RunLoopTest, DisplayLinkTicksAdvanceTheVirtualClockByTheFrameInterval) {
    std::vector<double> stamps;
    DisplayLink link([&](DisplayLink& l) { stamps.push_back(l.Timestamp()); });
    link.SetFrameInterval(2);
    link.AddToRunLoop(RunLoop::Main());
    for (int i = 0; i < 3; ++i)
        RunLoop::Main().RunOnce();
    // One tick per turn: the clock jumps straight to the next due vsync.
    ASSERT_EQ(stamps.size(), 3u);
    EXPECT_DOUBLE_EQ(stamps[0], 2.0 / 60.0);
    EXPECT_DOUBLE_EQ(stamps[1], 4.0 / 60.0);
    EXPECT_DOUBLE_EQ(stamps[2], 6.0 / 60.0);
    EXPECT_EQ(Platform::Get().Frame(), 6);
    EXPECT_DOUBLE_EQ(link.Duration(), 1.0 / 60.0);

    link.SetFrameInterval(1);
    RunLoop::Main().RunOnce();
    EXPECT_DOUBLE_EQ(stamps.back(), 7.0 / 60.0);

    LogCapture log;
    link.SetFrameInterval(0);
    EXPECT_EQ(link.FrameInterval(), 1);
    EXPECT_TRUE(log.Contains("frame interval below 1"));
}

TEST_F(RunLoopTest, PausingFromTheTickAndResumingFromAQueuedBlockRepaintsOncePerFrame) {
    // The frame driver's pattern: the tick pauses the link and queues the repaint, which resumes it.
    std::vector<int64_t> repaints;
    std::unique_ptr<DisplayLink> link;
    link = std::make_unique<DisplayLink>([&](DisplayLink& l) {
        l.SetPaused(true);
        RunLoop::Main().Async([&]() {
            repaints.push_back(Platform::Get().Frame());
            link->SetPaused(false);
        });
    });
    link->AddToRunLoop(RunLoop::Main());
    for (int i = 0; i < 5; ++i)
        RunLoop::Main().RunOnce();
    // Each turn runs the pending repaint and then the next vsync's tick: one repaint per frame.
    EXPECT_EQ(repaints, (std::vector<int64_t>{1, 2, 3, 4}));
    EXPECT_EQ(link->TickCount(), 5);
}

TEST_F(RunLoopTest, PausedLinkDoesNotTickAndTheClockStillMoves) {
    int ticks = 0;
    DisplayLink link([&](DisplayLink&) { ++ticks; });
    link.AddToRunLoop(RunLoop::Main());
    link.SetPaused(true);
    RunLoop::Main().RunOnce();
    RunLoop::Main().RunOnce();
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(Platform::Get().Frame(), 2);
    link.SetPaused(false);
    RunLoop::Main().RunOnce();
    EXPECT_EQ(ticks, 1);
    link.Invalidate();
    RunLoop::Main().RunOnce();
    EXPECT_EQ(ticks, 1);
}

TEST_F(RunLoopTest, BlocksRunInOrderAndTimersWhenTheirTimeHasCome) {
    std::vector<int> order;
    RunLoop& loop = RunLoop::Main();
    int64_t timerFrame = -1;
    loop.PerformAfterDelay(0.5, [&]() {
        order.push_back(3);
        timerFrame = Platform::Get().Frame();
    });
    loop.Async([&]() {
        order.push_back(1);
        loop.Async([&]() { order.push_back(2); }); // queued while running: next turn
    });
    loop.PerformAfterDelay(0.0, [&]() { order.push_back(0); });
    loop.RunOnce();
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
    loop.RunOnce();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    // Nothing else to do: the clock jumps to the timer, 30 frames on.
    while (order.size() < 4)
        loop.RunOnce();
    EXPECT_EQ(timerFrame, 30);
}

TEST_F(RunLoopTest, HeadlessRunStopsAfterTheFrameLimit) {
    PlatformOptions options = DefaultOptions();
    options.maxFrames = 5;
    StartPlatform(options);
    int ticks = 0;
    DisplayLink link([&](DisplayLink&) { ++ticks; });
    link.AddToRunLoop(RunLoop::Main());
    RunLoop::Main().Run();
    EXPECT_TRUE(RunLoop::Main().IsStopped());
    EXPECT_EQ(Platform::Get().Frame(), 6);
    EXPECT_EQ(ticks, 6);
}

TEST_F(RunLoopTest, TheVirtualClockWaitsForBackgroundWorkBeforeItMovesOn) {
    // A reply that takes real time reaches the main queue on the frame after its request, however long it took:
    // the clock does not move on while the work is in flight.
    DisplayLink link([](DisplayLink&) {});
    link.SetFrameInterval(2);
    link.AddToRunLoop(RunLoop::Main());
    SetBackgroundWorkWaits(true);
    int64_t arrivedAt = -1;
    std::thread worker([&arrivedAt, token = BackgroundWork("test reply")]() mutable {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        RunLoop::Main().Async([&arrivedAt] { arrivedAt = Platform::Get().Frame(); });
        token.Release();
    });
    for (int turn = 0; turn < 100000 && arrivedAt < 0; ++turn)
        RunLoop::Main().RunOnce();
    SetBackgroundWorkWaits(false);
    worker.join();
    EXPECT_EQ(arrivedAt, 2);
}
