#include <gtest/gtest.h>

#include "engine/core/memory/AsanPoison.h"
#include "engine/core/memory/MemoryPool.h"
#include "engine/core/memory/StackAllocator.h"

// Blocks recycled inside the engine's own allocators are poisoned while free, so AddressSanitizer reports a use
// after free there as it does for system blocks. Only sanitizer builds can show it.
namespace {
#if defined(TAVRO_ASAN_POOLS)
constexpr bool kPooledBlocksArePoisoned = true;
#else
constexpr bool kPooledBlocksArePoisoned = false;
#endif

// Read through a volatile pointer so that the compiler keeps the access.
int ReadAfterFree(volatile const char* block) { return block[3]; }
} // namespace

TEST(PooledUseAfterFreeDeathTest, ReadingAFreedPoolBlockIsReported) {
    if (!kPooledBlocksArePoisoned)
        GTEST_SKIP() << "needs AddressSanitizer";
    MemoryPool pool(false, "test", 32, 128, kMemPoolAlloc);
    char* kept = static_cast<char*>(pool.AllocateBlock());
    char* freed = static_cast<char*>(pool.AllocateBlock());
    kept[3] = 1;
    freed[3] = 2;
    pool.Deallocate(freed);
    EXPECT_EQ(ReadAfterFree(kept), 1) << "a live neighbour stays readable";
    EXPECT_DEATH(ReadAfterFree(freed), "use-after-poison");
    // Handed out again, the block is readable once more.
    EXPECT_EQ(pool.AllocateBlock(), freed);
    freed[3] = 3;
    EXPECT_EQ(ReadAfterFree(freed), 3);
}

TEST(PooledUseAfterFreeDeathTest, ReadingAFreedTemporaryBlockIsReported) {
    if (!kPooledBlocksArePoisoned)
        GTEST_SKIP() << "needs AddressSanitizer";
    StackAllocator stack(4096, "TEST_STACK");
    char* below = static_cast<char*>(stack.Allocate(64, 8));
    char* top = static_cast<char*>(stack.Allocate(64, 8));
    below[3] = 1;
    top[3] = 2;
    // Freed below the top (kept until the top goes) and at the top (its bytes go back at once).
    stack.Deallocate(below);
    EXPECT_DEATH(ReadAfterFree(below), "use-after-poison");
    stack.Deallocate(top);
    EXPECT_DEATH(ReadAfterFree(top), "use-after-poison");
    // The next block reuses the bytes and may be read and written whole.
    char* again = static_cast<char*>(stack.Allocate(200, 8));
    ASSERT_EQ(again, below);
    again[199] = 4;
    EXPECT_EQ(ReadAfterFree(again + 196), 4);
    stack.Deallocate(again);
}
