#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/threads/BackgroundWork.h"
#include "tests/support/LogCapture.h"

namespace {

// A one-shot gate a thread waits at.
class Gate {
public:
    void Open() {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Open = true;
        }
        m_Signal.notify_all();
    }
    void Pass() {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Signal.wait(lock, [this] { return m_Open; });
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Signal;
    bool m_Open = false;
};

} // namespace

TEST(BackgroundWork, TheWaitLastsUntilTheWorkersLetGoOfTheirTokens) {
    ASSERT_EQ(GetBackgroundWorkInFlight(), 0);
    EXPECT_TRUE(WaitForBackgroundWork(1.0));

    std::atomic<bool> finished{false};
    BackgroundWork queued("test job"); // made here, let go on the worker: the queued-work pattern
    std::thread worker([&finished, token = std::move(queued)]() mutable {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        finished = true;
        token.Release();
        token.Release(); // a second release does nothing
    });
    EXPECT_EQ(GetBackgroundWorkInFlight(), 1);
    EXPECT_TRUE(WaitForBackgroundWork(30.0));
    EXPECT_TRUE(finished.load());
    EXPECT_EQ(GetBackgroundWorkInFlight(), 0);
    worker.join();
}

TEST(BackgroundWork, AWorkerWaitingForTheMainThreadDoesNotHoldTheWaitAndCountsAgainOnceResumed) {
    // The loading-thread pattern: work, then wait for the main thread to integrate, then finish the rest.
    Gate integrated;
    std::atomic<BackgroundWorkAwaitsMainThread*> waiting{nullptr};
    std::atomic<bool> finished{false};
    BackgroundWorker loader;
    BackgroundWork queued("test load", loader);
    std::thread worker([&, token = std::move(queued)]() mutable {
        loader.BindThisThread();
        BackgroundWorkAwaitsMainThread awaiting;
        waiting = &awaiting;
        integrated.Pass();
        std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the rest of the work, after the integration
        finished = true;
        token.Release();
    });
    // The wait ends although the token is held: its worker waits for this thread.
    EXPECT_TRUE(WaitForBackgroundWork(30.0));
    while (waiting.load() == nullptr)
        std::this_thread::yield();
    EXPECT_FALSE(finished.load());

    // Resumed before the worker wakes: the next wait covers the rest of its work.
    waiting.load()->Resume();
    EXPECT_EQ(GetBackgroundWorkInFlight(), 1);
    integrated.Open();
    EXPECT_TRUE(WaitForBackgroundWork(30.0));
    EXPECT_TRUE(finished.load());
    worker.join();
    EXPECT_EQ(GetBackgroundWorkInFlight(), 0);
}

TEST(BackgroundWork, TokensMadeForASuspendedWorkerCountOnlyOnceItResumes) {
    // Work queued for a thread that is not started yet waits for the main thread, which starts it.
    BackgroundWorker loader;
    auto notStarted = std::make_unique<BackgroundWorkAwaitsMainThread>(loader);
    BackgroundWork first("test load", loader);
    BackgroundWork second("test load", loader);
    EXPECT_EQ(GetBackgroundWorkInFlight(), 0);
    EXPECT_TRUE(WaitForBackgroundWork(1.0));
    {
        BackgroundWorkAwaitsMainThread nested(loader); // suspensions nest
        notStarted.reset();
        EXPECT_EQ(GetBackgroundWorkInFlight(), 0);
    }
    EXPECT_EQ(GetBackgroundWorkInFlight(), 2);
    first.Release();
    second.Release();
    EXPECT_EQ(GetBackgroundWorkInFlight(), 0);
}

namespace {
int s_PumpCalls = 0;
int s_PumpBusyFor = 0;
bool CountingPump(int) {
    ++s_PumpCalls;
    return s_PumpCalls < s_PumpBusyFor;
}
} // namespace

TEST(BackgroundWork, APumpIsDrivenUntilItHasNothingInFlight) {
    s_PumpCalls = 0;
    s_PumpBusyFor = 4;
    AddBackgroundWorkPump(&CountingPump);
    EXPECT_TRUE(WaitForBackgroundWork(30.0));
    RemoveBackgroundWorkPump(&CountingPump);
    EXPECT_EQ(s_PumpCalls, 4);
    EXPECT_TRUE(WaitForBackgroundWork(1.0));
    EXPECT_EQ(s_PumpCalls, 4);
}

TEST(BackgroundWork, AStuckWorkerCostsOneTimeOutNamedInTheLogAndTheWaitsResumeOnceItSettles) {
    LogCapture log;
    auto stuck = std::make_unique<BackgroundWork>("stuck job");
    EXPECT_FALSE(WaitForBackgroundWork(0.05));
    EXPECT_TRUE(log.Contains("Background work still running after 0 s (1 stuck job)")) << log.Text();

    // Until it settles, later waits only look.
    log.Clear();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(WaitForBackgroundWork(30.0));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(log.Contains("Background work"));

    stuck.reset();
    EXPECT_TRUE(WaitForBackgroundWork(1.0));
    // Settled: the next stuck piece of work is waited for (and reported) again.
    BackgroundWork again("stuck job");
    EXPECT_FALSE(WaitForBackgroundWork(0.05));
    EXPECT_TRUE(log.Contains("Background work still running"));
    again.Release();
    EXPECT_TRUE(WaitForBackgroundWork(1.0));
}

TEST(BackgroundWork, PollPointsWaitOnlyWhenTheClockDoes) {
    ASSERT_FALSE(BackgroundWorkWaits());
    {
        // A real clock: a poll point does not wait (a wait for this token would run out and say so).
        LogCapture log;
        BackgroundWork held("test job");
        SyncBackgroundWork();
        EXPECT_FALSE(log.Contains("Background work"));
    }
    std::atomic<bool> finished{false};
    std::thread worker([&finished, token = BackgroundWork("test job")]() mutable {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        finished = true;
        token.Release();
    });
    SetBackgroundWorkWaits(true);
    SyncBackgroundWork();
    SetBackgroundWorkWaits(false);
    EXPECT_TRUE(finished.load());
    worker.join();
}
