// A job group of 10,000 small jobs against the same work done in a loop on one thread.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/threads/JobScheduler.h"
#include "engine/core/utility/SystemInfo.h"

namespace {
constexpr int kJobs = 10000;

// One small work item: a few hundred integer operations over its own slot.
struct alignas(64) WorkItem { // a line each: the figures measure the scheduler, not false sharing
    uint32_t seed;
    uint32_t result;
};

int32_t SmallJob(void* data) {
    WorkItem* item = static_cast<WorkItem*>(data);
    uint32_t h = item->seed;
    for (int i = 0; i < 256; ++i)
        h = (h ^ (h >> 15)) * 2246822519u + uint32_t(i);
    item->result = h;
    return 0;
}

std::vector<WorkItem> MakeItems() {
    std::vector<WorkItem> items(kJobs);
    for (int i = 0; i < kJobs; ++i)
        items[size_t(i)] = WorkItem{uint32_t(i) * 2654435761u, 0};
    return items;
}

void BM_SingleThread(benchmark::State& state) {
    std::vector<WorkItem> items = MakeItems();
    for (auto _ : state) {
        for (WorkItem& item : items)
            SmallJob(&item);
        benchmark::DoNotOptimize(items.data());
    }
    state.SetItemsProcessed(state.iterations() * kJobs);
}
BENCHMARK(BM_SingleThread)->Unit(benchmark::kMicrosecond);

// Argument: worker count (-1: the engine's own count for this machine).
void BM_JobGroup(benchmark::State& state) {
    const int workers =
        state.range(0) < 0 ? JobScheduler::ComputeWorkerCount(SystemInfo::GetProcessorCount()) : int(state.range(0));
    JobScheduler scheduler(workers, JobScheduler::kDefaultGroupCount);
    std::vector<WorkItem> items = MakeItems();
    for (auto _ : state) {
        const int group = scheduler.BeginGroup(kJobs);
        for (WorkItem& item : items)
            scheduler.SubmitJob(group, &SmallJob, &item, nullptr);
        scheduler.WaitForGroup(group);
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["workers"] = workers;
    state.SetItemsProcessed(state.iterations() * kJobs);
}
// CPU is the whole process's (every worker included), time is wall-clock.
BENCHMARK(BM_JobGroup)
    ->Arg(0)
    ->Arg(1)
    ->Arg(3)
    ->Arg(-1)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
} // namespace
