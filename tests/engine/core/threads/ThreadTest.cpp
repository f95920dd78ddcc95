/*
 * Runs real threads through Thread and looks at what they leave behind: exit codes, the running
 * flag, the quit request, logged errors and the number of registered temporary allocators. An
 * entry function gets one void pointer, through which it hands back results in atomics or reaches
 * the Thread object it runs on. The priority mapping and the sleep split are static helpers and
 * are checked as plain arithmetic.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/memory/Allocation.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/core/memory/StackAllocator.h"
#include "engine/core/memory/TLSAllocator.h"
#include "engine/core/threads/Thread.h"
#include "tests/support/LogCapture.h"

namespace {
// The initial values are the opposite of what a good run stores, so a field the entry never wrote
// fails its check.
struct EntryRecord {
    std::atomic<bool> ran{false};
    std::atomic<bool> isMain{true};
    std::atomic<size_t> tempBufferSize{0};
    std::atomic<bool> tempBlockInBuffer{false};
};

int32_t RecordEntry(void* user) {
    auto* record = static_cast<EntryRecord*>(user);
    record->isMain = Thread::CurrentThreadIsMainThread();
    StackAllocator* temp = GetMemoryManager().GetTempAllocator()->GetCurrentAllocator();
    if (temp != nullptr) {
        record->tempBufferSize = temp->GetBufferSize();
        // The block is taken and given back within the entry, because the thread's temporary
        // buffer goes away together with the thread.
        void* p = TAVRO_MALLOC(kMemTempAlloc, 32);
        record->tempBlockInBuffer = temp->InBuffer(p);
        FreeTempMemory(p);
    }
    record->ran = true;
    return 42;
}

int32_t WaitForQuit(void* user) {
    auto* thread = static_cast<Thread*>(user);
    while (!thread->IsQuitSignaled())
        Thread::Sleep(0.001);
    return 7;
}
} // namespace

TEST(Thread, RunsItsEntryWithTemporaryMemoryOfItsOwn) {
    // The registered count is the whole process's: the engine's workers, started in the background, may register
    // their buffers meanwhile. A run whose thread's buffer went with it leaves the count as it was in one of a few
    // tries; a buffer left behind would change it in every try.
    int registered = 0, after = -1;
    EntryRecord record;
    Thread thread;
    // The counts start out different (0 and -1), so the first pass runs. The loop then ends at the
    // first try whose counts agree, or after 20 tries.
    for (int attempt = 0; attempt < 20 && after != registered; ++attempt) {
        registered = GetMemoryManager().GetTempAllocator()->GetRegisteredAllocatorCount();
        record.ran = false;
        EXPECT_FALSE(thread.IsRunning());
        EXPECT_EQ(thread.GetPriority(), Thread::kNormalPriority);
        thread.Run(&RecordEntry, &record);
        thread.WaitForExit(false);
        after = GetMemoryManager().GetTempAllocator()->GetRegisteredAllocatorCount();
    }
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_TRUE(record.ran.load());
    EXPECT_FALSE(record.isMain.load());
    EXPECT_EQ(record.tempBufferSize.load(), MemoryManager::kOtherThreadTempSize);
    EXPECT_TRUE(record.tempBlockInBuffer.load());
    EXPECT_EQ(thread.GetExitCode(), 42);
    EXPECT_EQ(after, registered) << "the thread's buffer went with it";

    // A thread object can run again once joined, here with a stack size of its own.
    EntryRecord second;
    thread.Run(&RecordEntry, &second, 256 * 1024);
    thread.WaitForExit(true);
    EXPECT_TRUE(second.ran.load());
}

TEST(Thread, WaitForExitRaisesTheQuitRequest) {
    Thread thread;
    // The thread gets its own Thread object as the argument, so that the entry can poll the quit
    // flag.
    thread.Run(&WaitForQuit, &thread);
    EXPECT_FALSE(thread.IsQuitSignaled());
    // The entry loops until a quit is requested, so this join can return only because the call
    // raises the request before it waits.
    thread.WaitForExit(true);
    EXPECT_TRUE(thread.IsQuitSignaled());
    EXPECT_EQ(thread.GetExitCode(), 7);
    // Joining a finished, joined thread again does nothing.
    thread.WaitForExit(true);
}

TEST(Thread, AThreadJoiningItselfIsReportedAndDoesNotHang) {
    struct Self {
        Thread thread;
    } self;
    self.thread.SetName("Loader");
    LogCapture capture;
    self.thread.Run(
        [](void* user) -> int32_t {
            static_cast<Self*>(user)->thread.WaitForExit(false);
            return 0;
        },
        &self);
    // The flag drops only after the entry has returned, which needs the self-join inside it to
    // come back.
    while (self.thread.IsRunning())
        Thread::Sleep(0.001);
    EXPECT_TRUE(capture.Contains("***Thread 'Loader' tried to join itself!***")) << capture.Text();
    EXPECT_TRUE(capture.Contains("Error joining threads: ")) << capture.Text();
}

TEST(Thread, MainThreadIsTheOneRecordedAtStartUp) {
    EXPECT_TRUE(Thread::CurrentThreadIsMainThread());
    EXPECT_TRUE(Thread::EqualsCurrentThreadID(Thread::GetMainThreadID()));
    std::thread other([] { EXPECT_FALSE(Thread::CurrentThreadIsMainThread()); });
    other.join();
}

TEST(Thread, PrioritiesMapOntoThePolicyRange) {
    struct Case {
        int32_t priority;
        int expected;
    };
    // Range 15..99, the thread started at 31.
    for (Case c : {Case{Thread::kHighPriority, 99}, Case{Thread::kNormalPriority, 31},
                   Case{Thread::kBelowNormalPriority, 23}, Case{Thread::kLowPriority, 15}, Case{3, 15}})
        EXPECT_EQ(Thread::ComputeSchedulingPriority(c.priority, 15, 99, 31), c.expected) << c.priority;

    // Only a running thread takes a priority: one asked for before Run is not kept.
    Thread thread;
    thread.SetPriority(Thread::kLowPriority);
    EXPECT_EQ(thread.GetPriority(), Thread::kNormalPriority);
    // The entry stays in its loop until quit is raised, so the next SetPriority is sure to meet a
    // running thread.
    thread.Run(
        [](void* user) -> int32_t {
            auto* self = static_cast<Thread*>(user);
            while (!self->IsQuitSignaled())
                Thread::Sleep(0.001);
            return 0;
        },
        &thread);
    thread.SetPriority(Thread::kBelowNormalPriority);
    EXPECT_EQ(thread.GetPriority(), Thread::kBelowNormalPriority);
    thread.WaitForExit(true);
}

TEST(Thread, SleepSplitsWholeSecondsAndMicroseconds) {
    struct Case {
        double seconds;
        long wholeSeconds;
        long nanoseconds;
    };
    // The fraction is cut to whole microseconds: 0.0000015 s is 1.5 microseconds, which becomes 1
    // microsecond or 1000 ns. Negative times become zero.
    for (Case c : {Case{1.25, 1, 250000000}, Case{0.0000015, 0, 1000}, Case{2.0, 2, 0}, Case{-1.0, 0, 0},
                   Case{0.0, 0, 0}}) {
        // Both start at -1, so an output left unwritten cannot pass for a zero.
        long wholeSeconds = -1, nanoseconds = -1;
        Thread::SplitSleepTime(c.seconds, wholeSeconds, nanoseconds);
        EXPECT_EQ(wholeSeconds, c.wholeSeconds) << c.seconds;
        EXPECT_EQ(nanoseconds, c.nanoseconds) << c.seconds;
    }
    Thread::Sleep(0.0001);
    Thread::Sleep(-5.0);
}
