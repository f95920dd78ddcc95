/*
 * Exercises MemoryPool, which cuts fixed-size blocks out of larger chunks called bubbles, and
 * MemoryPoolAllocator, which lets standard containers draw on a pool. Bubble counts and block
 * addresses serve as evidence: a count that stays put shows a request was served from existing
 * blocks or refused, and a repeated address shows a freed block was reused. Most tests build their
 * own local pool, while the static pool test adds to a process-wide list and so compares with the
 * count it found.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/memory/Allocation.h"
#include "engine/core/memory/MemoryPool.h"
#include "engine/core/memory/MemoryPoolAllocator.h"
#include "tests/support/LogCapture.h"

TEST(MemoryPool, BlockSizeIsAtLeastAPointer) {
    struct Case {
        int requested;
        int expected;
    };
    // Sizes below 8, zero and negative ones included, are raised to 8, the size of a pointer.
    // Larger sizes are kept as given: 12 stays 12 and is not rounded to 16.
    for (Case c : {Case{2, 8}, Case{0, 8}, Case{-5, 8}, Case{8, 8}, Case{12, 12}, Case{16, 16}}) {
        MemoryPool pool(false, "test", c.requested, 64, kMemPoolAlloc);
        EXPECT_EQ(pool.GetBlockSize(), c.expected) << c.requested;
    }
}

TEST(MemoryPool, BubblesAreThreadedInAddressOrder) {
    MemoryPool pool(true, "test", 16, 64, kMemPoolAlloc);
    EXPECT_EQ(pool.GetBubbleCount(), 0u) << "nothing allocated up front";
    char* first = static_cast<char*>(pool.AllocateBlock());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pool.GetBubbleCount(), 1u);
    EXPECT_EQ(pool.GetBlocksPerBubble(), 4);
    // A 64-byte bubble holds 64 / 16 = 4 blocks, so the remaining three lie at first + 16, + 32
    // and + 48.
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(pool.Allocate(16), first + 16 * i);
    EXPECT_EQ(pool.GetBubbleCount(), 1u);
    // Even a one-byte request takes a whole block. The first bubble is used up, so this one forces
    // a second.
    void* fifth = pool.Allocate(1);
    EXPECT_NE(fifth, nullptr);
    EXPECT_EQ(pool.GetBubbleCount(), 2u);
}

TEST(MemoryPool, AFreedBlockIsTheNextHandedOut) {
    // With 240 / 24 = 10 blocks in the bubble, neither reallocation below needs a new bubble; the
    // addresses depend on the free list alone.
    MemoryPool pool(false, "test", 24, 240, kMemPoolAlloc);
    void* a = pool.AllocateBlock();
    void* b = pool.AllocateBlock();
    pool.Deallocate(a);
    EXPECT_EQ(pool.AllocateBlock(), a);
    pool.Deallocate(b);
    // Freeing null must leave the free list alone, or the next request would not return b.
    pool.Deallocate(nullptr);
    EXPECT_EQ(pool.AllocateBlock(), b);
}

TEST(MemoryPool, OversizedRequestIsReportedWithBothSizes) {
    MemoryPool pool(false, "test", 16, 64, kMemPoolAlloc);
    LogCapture capture;
    EXPECT_EQ(pool.Allocate(17), nullptr);
    EXPECT_TRUE(capture.Contains("requested larger amount than block size! requested: 17, blocksize: 16"));
    // The refusal comes before any bubble is allocated, so a bad request costs no memory.
    EXPECT_EQ(pool.GetBubbleCount(), 0u);
    EXPECT_NE(pool.AllocateBlock(), nullptr) << "the pool stays usable";
}

TEST(MemoryPool, WithoutGrowthAnEmptyPoolYieldsNull) {
    MemoryPool pool(false, "test", 16, 32, kMemPoolAlloc);
    EXPECT_NE(pool.AllocateBlock(), nullptr);
    EXPECT_NE(pool.AllocateBlock(), nullptr);
    // Both blocks of the bubble (32 / 16 = 2) are taken by now. With growth still on, the next
    // request would add a bubble instead of returning null.
    pool.SetAllowGrowth(false);
    EXPECT_EQ(pool.AllocateBlock(), nullptr);
    EXPECT_EQ(pool.GetBubbleCount(), 1u);
}

TEST(MemoryPool, ABubbleSmallerThanABlockHoldsOneBlock) {
    // 16 / 64 gives zero whole blocks, so the pool has to raise the count to one and make the
    // bubble large enough for it.
    MemoryPool pool(false, "test", 64, 16, kMemPoolAlloc);
    EXPECT_EQ(pool.GetBlocksPerBubble(), 1);
    char* a = static_cast<char*>(pool.AllocateBlock());
    char* b = static_cast<char*>(pool.AllocateBlock());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(pool.GetBubbleCount(), 2u);
    // Each block is whole: writing one does not touch the other.
    std::memset(a, 1, 64);
    std::memset(b, 2, 64);
    EXPECT_EQ(a[63], 1);
}

TEST(MemoryPool, ManyBubblesGrowTheBubbleArray) {
    // Three blocks fit each bubble, so 300 blocks that are never freed need exactly 100 bubbles.
    MemoryPool pool(false, "test", 32, 32 * 3, kMemPoolAlloc);
    for (int i = 0; i < 300; ++i)
        ASSERT_NE(pool.AllocateBlock(), nullptr);
    EXPECT_EQ(pool.GetBubbleCount(), 100u);
}

TEST(MemoryPool, StaticPoolsAreKeptForTheEngineCleanUp) {
    size_t before = MemoryPool::GetStaticPoolCount();
    // The pool stays registered after the test ends, so it cannot be a local object: its
    // destruction would leave a dangling pointer in the static list.
    MemoryPool* pool = TAVRO_NEW(MemoryPool, kMemPoolAlloc)(false, "static", 16, 256, kMemPoolAlloc);
    MemoryPool::RegisterStaticPool(pool);
    EXPECT_EQ(MemoryPool::GetStaticPoolCount(), before + 1);
    EXPECT_NE(pool->AllocateBlock(), nullptr);
}

// A container over the pool allocator takes single nodes that fit a block from the pool and everything else (arrays,
// oversized nodes) from its fallback label, and gives each back where it came from.
TEST(MemoryPoolAllocator, SingleNodesFromThePoolTheRestFromTheLabel) {
    MemoryPool pool(false, "test", 32, 1024, kMemDefault);
    MemoryPoolAllocator<int> ints(pool, kMemDefault);
    int* node = ints.allocate(1);
    EXPECT_EQ(pool.GetBubbleCount(), 1u);
    // 64 ints take 256 bytes, more than the 32-byte block, so the pool's bubble count must not
    // move.
    int* array = ints.allocate(64);
    EXPECT_EQ(pool.GetBubbleCount(), 1u);
    array[63] = 1;
    ints.deallocate(array, 64);
    ints.deallocate(node, 1);
    EXPECT_EQ(ints.allocate(1), node) << "the freed block is handed out again";
    // At 40 bytes a single Big exceeds the 32-byte block, so size alone sends it to the label,
    // even with a count of one.
    struct Big {
        char bytes[40];
    };
    MemoryPoolAllocator<Big> bigs(ints);
    // Allocators for different element types over one pool compare equal, which tells a container
    // that either may free what the other allocated.
    EXPECT_TRUE(bigs == ints);
    Big* big = bigs.allocate(1);
    big->bytes[39] = 1;
    bigs.deallocate(big, 1);
    std::vector<int, MemoryPoolAllocator<int>> values(ints);
    values.assign(100, 7);
    EXPECT_EQ(values[99], 7);
    // Returns the block that the reuse check above took out again.
    ints.deallocate(node, 1);
}
