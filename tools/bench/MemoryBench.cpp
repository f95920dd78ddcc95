// Labelled small allocations against the system heap.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/core/memory/Allocation.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/core/memory/MemoryPool.h"
#include "engine/core/threads/Thread.h"

namespace {
// Sets memory up the way the engine's pre-initialisation does, before main runs the benchmarks.
struct MemoryStartup {
    MemoryStartup() {
        // Static initialisation runs on the thread that later enters main, so the thread prepared
        // here is the one that runs the benchmarks.
        Thread::SetCurrentThreadAsMainThread();
        InitializeMemoryForThread();
    }
    // Runs at exit, after the benchmarks; the thread's cleanup comes last, mirroring its set-up.
    ~MemoryStartup() {
        GetMemoryManager().FrameMaintenance(true);
        CleanupMemoryForThread();
    }
} s_MemoryStartup;

// Shared by every case, so the times differ by allocator and not by size.
constexpr size_t kSmallSize = 32;

void BM_SystemMallocFree(benchmark::State& state) {
    for (auto _ : state) {
        void* p = std::malloc(kSmallSize);
        // Without this the compiler may remove the malloc and free pair altogether, as the pointer
        // is otherwise unused.
        benchmark::DoNotOptimize(p);
        std::free(p);
    }
}
BENCHMARK(BM_SystemMallocFree);

void BM_LabelledDefault(benchmark::State& state) {
    for (auto _ : state) {
        void* p = TAVRO_MALLOC(kMemDefault, kSmallSize);
        benchmark::DoNotOptimize(p);
        // The free names the same label as the allocation.
        TAVRO_FREE(kMemDefault, p);
    }
}
BENCHMARK(BM_LabelledDefault);

void BM_LabelledTempAlloc(benchmark::State& state) {
    for (auto _ : state) {
        void* p = TAVRO_MALLOC(kMemTempAlloc, kSmallSize);
        benchmark::DoNotOptimize(p);
        // Temporary memory goes back through its own call, which takes no label.
        FreeTempMemory(p);
    }
}
BENCHMARK(BM_LabelledTempAlloc);

void BM_GlobalNewDelete(benchmark::State& state) {
    for (auto _ : state) {
        char* p = new char[kSmallSize];
        benchmark::DoNotOptimize(p);
        delete[] p;
    }
}
BENCHMARK(BM_GlobalNewDelete);

void BM_MemoryPoolBlock(benchmark::State& state) {
    // Built outside the loop, so only handing out and returning a block is timed, with at most one
    // block out at once.
    MemoryPool pool(false, "bench", kSmallSize, 32 * 1024, kMemPoolAlloc);
    for (auto _ : state) {
        void* p = pool.AllocateBlock();
        benchmark::DoNotOptimize(p);
        pool.Deallocate(p);
    }
}
BENCHMARK(BM_MemoryPoolBlock);
} // namespace
