/*
 * Tests how TLSAllocator gives threads their own StackAllocator and what happens when temporary
 * blocks cross threads. Engine Thread objects and the main thread have a buffer, while a plain
 * std::thread has none and falls back to the default allocator. A block freed on a foreign thread
 * is returned to the owning buffer, which reclaims it at the owner's next request. The tests share
 * the engine's single instance, so they compare with starting values and free what they allocate.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "engine/core/memory/Allocation.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/core/memory/StackAllocator.h"
#include "engine/core/memory/TLSAllocator.h"
#include "engine/core/threads/Semaphore.h"
#include "engine/core/threads/Thread.h"
#include "tests/support/LogCapture.h"

namespace {
TLSAllocator<StackAllocator>* Temp() { return GetMemoryManager().GetTempAllocator(); }
BaseAllocator* Default() { return GetMemoryManager().GetAllocator(kMemDefault); }
} // namespace

TEST(TLSAllocator, TheMainThreadHasAHalfMegabyteBuffer) {
    ASSERT_NE(Temp(), nullptr);
    StackAllocator* mine = Temp()->GetCurrentAllocator();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->GetBufferSize(), MemoryManager::kMainThreadTempSize);
    EXPECT_TRUE(Temp()->IsActive());

    void* p = TAVRO_MALLOC(kMemTempAlloc, 64);
    EXPECT_EQ(mine->GetTop(), p);
    EXPECT_TRUE(Temp()->Contains(p));
    // The totals cover all registered buffers, and other threads may hold blocks of their own, so
    // only a lower bound can be checked.
    EXPECT_GE(Temp()->GetUsedSize(), 64u);
    EXPECT_GE(Temp()->GetReservedSize(), MemoryManager::kMainThreadTempSize);
    FreeTempMemory(p);
    // Holds only if no earlier test left a temporary block on this thread.
    EXPECT_EQ(mine->GetTop(), nullptr);
}

TEST(TLSAllocator, AThreadWithoutItsOwnBufferUsesTheDefaultAllocator) {
    std::thread plain([] {
        EXPECT_FALSE(Temp()->IsActive());
        // TLSAllocator itself returns null without a buffer. The fallback to the default allocator
        // is made by the allocation call above it, as the TAVRO_MALLOC below shows.
        EXPECT_EQ(Temp()->Allocate(16, 16), nullptr);
        // No allocator owns this static memory. Pointing at its middle keeps a look at the bytes
        // just before the pointer inside the array.
        static char unrelated[64];
        EXPECT_FALSE(Temp()->TryDeallocate(unrelated + 32));

        // The default allocator's figure is the whole process's: the engine's workers, started in the background,
        // may take their own blocks meanwhile. A block handed back leaves the figure as it was in one of a few
        // tries; one that stayed counted would change it in every try.
        size_t before = 0, after = 1;
        // The two figures start out unequal so that the loop runs at least once; it ends at the
        // first try that leaves the usage unchanged.
        for (int attempt = 0; attempt < 20 && after != before; ++attempt) {
            before = Default()->GetUsedSize();
            void* p = TAVRO_MALLOC(kMemTempAlloc, 48);
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(Default()->Contains(p));
            FreeTempMemory(p);
            EXPECT_FALSE(Default()->Contains(p));
            after = Default()->GetUsedSize();
        }
        EXPECT_EQ(after, before);
    });
    plain.join();
}

TEST(TLSAllocator, ATemporaryBlockFreedOnAnotherThreadGoesBackToItsOwner) {
    StackAllocator* mine = Temp()->GetCurrentAllocator();
    size_t usedBefore = mine->GetUsedSize();
    char* below = static_cast<char*>(TAVRO_MALLOC(kMemTempAlloc, 100));
    char* top = static_cast<char*>(TAVRO_MALLOC(kMemTempAlloc, 200));
    std::memset(top, 1, 200);

    // A thread without a buffer of its own, and an engine thread with one.
    std::thread plain([top] { FreeTempMemory(top); });
    // Joining here fixes the order: top is handed back before below, and both before the owner's
    // next request.
    plain.join();
    Thread engineThread;
    engineThread.Run([](void* block) -> int32_t {
        EXPECT_NE(Temp()->GetCurrentAllocator(), nullptr);
        // This thread has its own buffer, yet the block must go back to the main thread's, so the
        // owner is found from the block and not from the caller.
        FreeAllocInternal(block, kMemTempAlloc);
        return 0;
    }, below);
    engineThread.WaitForExit(false);

    // The owner takes both back at its next request, and the space is reused.
    char* again = static_cast<char*>(TAVRO_MALLOC(kMemTempAlloc, 100));
    // The same address comes back only if both frees were taken in. Had below stayed live, the new
    // block would lie above it.
    EXPECT_EQ(again, below);
    EXPECT_EQ(mine->GetUsedSize(), usedBefore + 100);
    FreeTempMemory(again);
    EXPECT_EQ(mine->GetTop(), nullptr);
}

TEST(TLSAllocator, ABufferOutlivesItsThreadUntilItsBlocksAreFreed) {
    const int registered = Temp()->GetRegisteredAllocatorCount();
    void* leftOver = nullptr;
    Thread worker;
    // The thread ends with its block still live and passes the pointer out through leftOver, which
    // is read only after WaitForExit.
    worker.Run([](void* out) -> int32_t {
        void* p = TAVRO_MALLOC(kMemTempAlloc, 300);
        EXPECT_TRUE(Temp()->GetCurrentAllocator()->InBuffer(p));
        *static_cast<void**>(out) = p;
        return 0;
    }, &leftOver);
    worker.WaitForExit(false);
    ASSERT_NE(leftOver, nullptr);
    EXPECT_EQ(Temp()->GetRegisteredAllocatorCount(), registered + 1) << "kept for its live block";

    void* copy = TAVRO_REALLOC(kMemTempAlloc, leftOver, 20); // moved off the ended thread's buffer
    ASSERT_NE(copy, nullptr);
    // The reallocation frees the old 300-byte block, the last one in the ended thread's buffer,
    // and that removes the buffer from the registry.
    EXPECT_EQ(Temp()->GetRegisteredAllocatorCount(), registered) << "released with its last block";
    FreeTempMemory(copy);
}

TEST(TLSAllocator, OnlyOneInstanceIsAllowed) {
    LogCapture capture;
    {
        // The engine's instance already exists, so this constructor has to report the second one.
        // The inner scope destroys it while the log is still being captured.
        TLSAllocator<StackAllocator> second("SECOND");
        EXPECT_TRUE(capture.Contains("Only one instance of the TLS allocator is allowed because of TLS implementation"));
    }
}

TEST(TLSAllocator, SetTempAllocatorSizeResizesTheCallingThreadsBuffer) {
    std::atomic<size_t> size{0};
    Thread loader;
    loader.Run([](void* out) -> int32_t {
        GetMemoryManager().SetTempAllocatorSize(262144);
        // GetCurrentAllocator answers for the calling thread, so the new size has to be read on
        // the loader thread and carried out through the atomic.
        static_cast<std::atomic<size_t>*>(out)->store(Temp()->GetCurrentAllocator()->GetBufferSize());
        return 0;
    }, &size);
    loader.WaitForExit(false);
    EXPECT_EQ(size.load(), 262144u);
    // The main thread's buffer keeps its size, which shows that the resize is per thread.
    EXPECT_EQ(Temp()->GetCurrentAllocator()->GetBufferSize(), MemoryManager::kMainThreadTempSize);
}
