#include <gtest/gtest.h>

#include <dlfcn.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/memory/MemoryManager.h"
#include "engine/core/threads/JobScheduler.h"
#include "engine/core/utility/SystemInfo.h"
#include "tests/support/LogCapture.h"

namespace {
// One work item: counts its runs and records the thread it ran on.
struct Item {
    std::atomic<int> runs{0};
    std::thread::id ranOn;
    int32_t value = 0;
};

int32_t CountRun(void* data) {
    Item* item = static_cast<Item*>(data);
    item->runs.fetch_add(1);
    item->ranOn = std::this_thread::get_id();
    return item->value * 2;
}

// Runs one batch through a group and checks every job ran once and left its result.
void RunBatch(JobScheduler& scheduler, int jobCount) {
    std::vector<Item> items(static_cast<size_t>(jobCount));
    std::vector<int32_t> results(static_cast<size_t>(jobCount), -1);
    const int group = scheduler.BeginGroup(jobCount);
    ASSERT_GE(group, 0);
    for (int i = 0; i < jobCount; ++i) {
        items[size_t(i)].value = i;
        ASSERT_TRUE(scheduler.SubmitJob(group, &CountRun, &items[size_t(i)], &results[size_t(i)]));
    }
    scheduler.WaitForGroup(group);
    for (int i = 0; i < jobCount; ++i) {
        ASSERT_EQ(items[size_t(i)].runs.load(), 1) << "job " << i;
        ASSERT_EQ(results[size_t(i)], i * 2) << "job " << i;
    }
}

int32_t WaitForGate(void* data) {
    auto* gate = static_cast<std::pair<std::atomic<bool>, std::atomic<bool>>*>(data);
    gate->first.store(true); // started
    while (!gate->second.load())
        std::this_thread::yield();
    return 0;
}
} // namespace

TEST(JobScheduler, WorkerCountIsOneLessThanTheProcessorsAndAtMost128) {
    const struct {
        int processors, workers;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {8, 7}, {128, 127}, {129, 128}, {500, 128}};
    for (const auto& c : cases)
        EXPECT_EQ(JobScheduler::ComputeWorkerCount(c.processors), c.workers) << c.processors << " processors";
}

TEST(JobScheduler, EveryJobRunsExactlyOnceAcrossReusedGroups) {
    JobScheduler scheduler(3, JobScheduler::kDefaultGroupCount);
    EXPECT_EQ(scheduler.GetWorkerCount(), 3);
    for (int round = 0; round < 30; ++round)
        RunBatch(scheduler, 1 + round * 37);
}

TEST(JobScheduler, SeveralGroupsOpenAtOnceOnOneThread) {
    JobScheduler scheduler(2, JobScheduler::kDefaultGroupCount);
    constexpr int kGroups = 5, kJobs = 200;
    std::vector<Item> items(kGroups * kJobs);
    int groups[kGroups];
    for (int g = 0; g < kGroups; ++g)
        groups[g] = scheduler.BeginGroup(kJobs);
    for (int i = 0; i < kJobs; ++i) {
        for (int g = 0; g < kGroups; ++g)
            ASSERT_TRUE(scheduler.SubmitJob(groups[g], &CountRun, &items[size_t(g * kJobs + i)], nullptr));
    }
    // Waiting in reverse order: each wait covers exactly its own group.
    for (int g = kGroups - 1; g >= 0; --g) {
        scheduler.WaitForGroup(groups[g]);
        for (int i = 0; i < kJobs; ++i)
            ASSERT_EQ(items[size_t(g * kJobs + i)].runs.load(), 1);
    }
}

TEST(JobScheduler, ThreadsUsingGroupsConcurrently) {
    JobScheduler scheduler(3, JobScheduler::kDefaultGroupCount);
    std::vector<std::thread> owners;
    for (int t = 0; t < 4; ++t) {
        owners.emplace_back([&scheduler, t] {
            for (int round = 0; round < 40; ++round)
                RunBatch(scheduler, 10 + (round * 7 + t) % 90);
        });
    }
    for (std::thread& owner : owners)
        owner.join();
}

TEST(JobScheduler, WithoutWorkersJobsRunOnTheCallerAndGroupsStillCycle) {
    JobScheduler scheduler(0, JobScheduler::kDefaultGroupCount);
    EXPECT_EQ(scheduler.GetWorkerCount(), 0);
    for (int round = 0; round < 40; ++round) { // more rounds than groups: every wait frees its group
        Item item;
        item.value = round;
        int32_t result = -1;
        const int group = scheduler.BeginGroup(1);
        ASSERT_GE(group, 0);
        ASSERT_TRUE(scheduler.SubmitJob(group, &CountRun, &item, &result));
        EXPECT_EQ(item.runs.load(), 1) << "run at submission";
        EXPECT_EQ(result, round * 2);
        EXPECT_EQ(item.ranOn, std::this_thread::get_id());
        scheduler.WaitForGroup(group);
    }
}

TEST(JobScheduler, WaitingThreadRunsItsGroupWhileEveryWorkerIsBusy) {
    JobScheduler scheduler(1, JobScheduler::kDefaultGroupCount);
    // Occupy the only worker with a job that does not end until released.
    std::pair<std::atomic<bool>, std::atomic<bool>> gate{false, false};
    const int blocked = scheduler.BeginGroup(1);
    ASSERT_TRUE(scheduler.SubmitJob(blocked, &WaitForGate, &gate, nullptr));
    while (!gate.first.load())
        std::this_thread::yield();

    constexpr int kJobs = 100;
    std::vector<Item> items(kJobs);
    const int group = scheduler.BeginGroup(kJobs);
    ASSERT_GE(group, 0);
    for (Item& item : items)
        ASSERT_TRUE(scheduler.SubmitJob(group, &CountRun, &item, nullptr));
    scheduler.WaitForGroup(group); // must not need the worker
    for (const Item& item : items) {
        EXPECT_EQ(item.runs.load(), 1);
        EXPECT_EQ(item.ranOn, std::this_thread::get_id());
    }

    gate.second.store(true);
    scheduler.WaitForGroup(blocked);
}

TEST(JobScheduler, WaitRightAfterBeginReturnsAndFreesTheGroup) {
    for (int workers : {0, 2}) {
        JobScheduler scheduler(workers, JobScheduler::kDefaultGroupCount);
        for (int round = 0; round < 3; ++round) {
            int groups[JobScheduler::kDefaultGroupCount];
            for (int& group : groups) {
                group = scheduler.BeginGroup(0);
                ASSERT_GE(group, 0) << "all sixteen groups free again, round " << round;
            }
            for (int group : groups)
                scheduler.WaitForGroup(group);
        }
    }
}

TEST(JobScheduler, SeventeenthGroupAndBadGroupIDsAreRefused) {
    JobScheduler scheduler(2, JobScheduler::kDefaultGroupCount);
    LogCapture capture;
    int groups[JobScheduler::kDefaultGroupCount];
    for (int& group : groups)
        group = scheduler.BeginGroup(1);
    EXPECT_EQ(scheduler.BeginGroup(1), -1);
    EXPECT_TRUE(capture.Contains("JobScheduler: too many job groups"));

    capture.Clear();
    Item item;
    EXPECT_FALSE(scheduler.SubmitJob(-1, &CountRun, &item, nullptr));
    EXPECT_FALSE(scheduler.SubmitJob(JobScheduler::kDefaultGroupCount, &CountRun, &item, nullptr));
    scheduler.WaitForGroup(-1);
    EXPECT_TRUE(capture.Contains("Invalid job group ID"));
    EXPECT_EQ(item.runs.load(), 0);

    for (int group : groups)
        scheduler.WaitForGroup(group);
    // A group that is not open is refused too, rather than corrupting its count.
    capture.Clear();
    EXPECT_FALSE(scheduler.SubmitJob(groups[0], &CountRun, &item, nullptr));
    scheduler.WaitForGroup(groups[0]);
    EXPECT_TRUE(capture.Contains("Invalid job group ID"));
    const int again = scheduler.BeginGroup(1);
    EXPECT_GE(again, 0);
    scheduler.WaitForGroup(again);
}

TEST(JobScheduler, SubmittingPastTheGroupsCapacityIsRefused) {
    JobScheduler scheduler(2, JobScheduler::kDefaultGroupCount);
    LogCapture capture;
    Item items[6];
    const int group = scheduler.BeginGroup(4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(scheduler.SubmitJob(group, &CountRun, &items[i], nullptr));
    EXPECT_FALSE(scheduler.SubmitJob(group, &CountRun, &items[4], nullptr));
    EXPECT_FALSE(scheduler.SubmitJob(group, &CountRun, &items[5], nullptr));
    EXPECT_TRUE(capture.Contains("JobScheduler: job group is full"));
    scheduler.WaitForGroup(group);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(items[i].runs.load(), 1);
    EXPECT_EQ(items[4].runs.load(), 0);
    EXPECT_EQ(items[5].runs.load(), 0);
}

TEST(JobScheduler, JobArraysGrowInStepsOf256AndKeepTheirCapacity) {
    // No workers: no worker can still be inside a group, so the lowest group is always the one handed out.
    JobScheduler scheduler(0, JobScheduler::kDefaultGroupCount);
    int group = scheduler.BeginGroup(300);
    ASSERT_EQ(group, 0);
    EXPECT_EQ(scheduler.GetGroupJobCapacity(group), 512);
    scheduler.WaitForGroup(group);
    group = scheduler.BeginGroup(10);
    ASSERT_EQ(group, 0);
    EXPECT_EQ(scheduler.GetGroupJobCapacity(group), 512);
    scheduler.WaitForGroup(group);
    EXPECT_EQ(scheduler.GetGroupJobCapacity(1), 0);
    EXPECT_EQ(scheduler.GetGroupJobCapacity(-1), 0);
}

TEST(JobScheduler, DestroyingStopsIdleAndBusyWorkers) {
    for (int round = 0; round < 10; ++round) {
        auto scheduler = std::make_unique<JobScheduler>(4, JobScheduler::kDefaultGroupCount);
        if (round % 2 == 0)
            RunBatch(*scheduler, 64);
        scheduler.reset();
    }
}

namespace {
// The process's address space in bytes (VmSize), or 0 when it cannot be read.
size_t AddressSpaceInUse() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return 0;
    char line[256];
    size_t kilobytes = 0;
    while (std::fgets(line, sizeof(line), status) != nullptr) {
        if (std::sscanf(line, "VmSize: %zu kB", &kilobytes) == 1)
            break;
    }
    std::fclose(status);
    return kilobytes * 1024;
}

int32_t CountInto(void* data) {
    static_cast<std::atomic<int>*>(data)->fetch_add(1);
    return 0;
}

// In a child process: runs a group of jobs on the scheduler and ends the process, with 0 when all ran.
[[noreturn]] void RunAGroupAndExit(JobScheduler& scheduler, int jobCount) {
    std::atomic<int> runs{0};
    const int group = scheduler.BeginGroup(jobCount);
    for (int i = 0; i < jobCount; ++i)
        scheduler.SubmitJob(group, &CountInto, &runs, nullptr);
    scheduler.WaitForGroup(group);
    std::_Exit(runs.load() == jobCount ? 0 : 4);
}

// In a child process: leaves no room for another thread's stack, starts a scheduler with four workers and runs a
// group of jobs. Ends with 0 when all ran.
[[noreturn]] void StartWithoutRoomForWorkers() {
    // A start-up that waited for them would never return; the alarm ends the child instead.
    alarm(60);
    const size_t inUse = AddressSpaceInUse();
    if (inUse == 0)
        std::_Exit(2);
    const rlimit limit{inUse + (2u << 20), inUse + (2u << 20)};
    if (setrlimit(RLIMIT_AS, &limit) != 0)
        std::_Exit(3);
    // The case needs the system to refuse threads now.
    pthread_t probe;
    if (pthread_create(&probe, nullptr, [](void*) -> void* { return nullptr; }, nullptr) == 0)
        std::_Exit(5);
    JobScheduler scheduler(4, JobScheduler::kDefaultGroupCount);
    RunAGroupAndExit(scheduler, 8);
}
} // namespace

// With no room left for a thread's stack the system refuses every worker: the scheduler starts without them (it
// does not wait for workers that never run) and its jobs run on the waiting thread.
TEST(JobScheduler, WorkersTheSystemRefusesAreNotWaitedFor) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(StartWithoutRoomForWorkers(), ::testing::ExitedWithCode(0), "");
}

namespace {
// While set, every new thread of this process waits for it to clear before it runs its entry.
std::atomic<bool> gHoldThreadStarts{false};

struct HeldStart {
    void* (*entry)(void*);
    void* argument;
};

void* RunWhenReleased(void* data) {
    const HeldStart start = *static_cast<HeldStart*>(data);
    std::free(data);
    while (gHoldThreadStarts.load())
        std::this_thread::yield();
    return start.entry(start.argument);
}
} // namespace

// Every thread the process creates starts here; without the hold it goes straight to the system's.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*entry)(void*),
                              void* argument) noexcept {
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const Create systemCreate = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    if (!gHoldThreadStarts.load())
        return systemCreate(thread, attributes, entry, argument);
    auto* start = static_cast<HeldStart*>(std::malloc(sizeof(HeldStart)));
    if (start == nullptr)
        return EAGAIN;
    *start = HeldStart{entry, argument};
    const int result = systemCreate(thread, attributes, &RunWhenReleased, start);
    if (result != 0)
        std::free(start);
    return result;
}

namespace {
// In a child process: the workers' threads exist but do not run yet when the scheduler is made. Ends with 0 when
// the constructor returned anyway and, once they run, the workers take their share of a group.
[[noreturn]] void StartWhileWorkersCannotRunYet() {
    // A start-up that waited for them would never return; the alarm ends the child instead.
    alarm(60);
    gHoldThreadStarts.store(true);
    JobScheduler scheduler(4, JobScheduler::kDefaultGroupCount);
    gHoldThreadStarts.store(false);
    RunAGroupAndExit(scheduler, 64);
}
} // namespace

// Making the scheduler starts its workers and waits for none of them to run.
TEST(JobScheduler, ConstructionDoesNotWaitForTheWorkersToRun) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(StartWhileWorkersCannotRunYet(), ::testing::ExitedWithCode(0), "");
}

TEST(JobScheduler, ProcessSchedulerLifecycle) {
    // The engine's graphics start-up made the process scheduler; start from none.
    DestroyJobScheduler();
    ASSERT_EQ(GetJobScheduler(), nullptr);
    CreateJobScheduler();
    ASSERT_NE(GetJobScheduler(), nullptr);
    EXPECT_EQ(GetJobScheduler()->GetWorkerCount(), JobScheduler::ComputeWorkerCount(SystemInfo::GetProcessorCount()));
    EXPECT_EQ(GetJobScheduler()->GetGroupCount(), 16);
    RunBatch(*GetJobScheduler(), 500);
    DestroyJobScheduler();
    EXPECT_EQ(GetJobScheduler(), nullptr);
    DestroyJobScheduler(); // nothing to destroy
    CreateJobScheduler();  // as the engine left it
}

// Which free group a batch gets depends on where the workers happen to be (one may still be leaving a group it just
// emptied), but a group's array keeps its capacity: a loop of equal batches grows each group at most once.
TEST(JobScheduler, SteadyBatchesGrowEachGroupAtMostOnce) {
    JobScheduler scheduler(4, JobScheduler::kDefaultGroupCount);
    Item items[2];
    auto batch = [&] {
        const int group = scheduler.BeginGroup(2);
        for (Item& item : items)
            scheduler.SubmitJob(group, &CountRun, &item, nullptr);
        scheduler.WaitForGroup(group);
    };
    const uint64_t before = GetThreadHeapAllocationCount();
    for (int i = 0; i < 20000; ++i)
        batch();
    EXPECT_LE(GetThreadHeapAllocationCount() - before, uint64_t(JobScheduler::kDefaultGroupCount));
    EXPECT_EQ(items[0].runs.load(), 20000);
}

TEST(JobScheduler, BeginGroupHandsOutTheLowestFreeGroup) {
    // No workers, so no group ever has a worker inside: the lowest free group wins, whatever its array holds.
    JobScheduler scheduler(0, JobScheduler::kDefaultGroupCount);
    const int small = scheduler.BeginGroup(10);
    const int large = scheduler.BeginGroup(300);
    ASSERT_EQ(small, 0);
    ASSERT_EQ(large, 1);
    scheduler.WaitForGroup(small);
    scheduler.WaitForGroup(large);
    const int next = scheduler.BeginGroup(300);
    EXPECT_EQ(next, 0) << "group 1 already holds 300 jobs, but group 0 is the lowest free one";
    EXPECT_EQ(scheduler.GetGroupJobCapacity(next), 512);
    scheduler.WaitForGroup(next);
}
