/*
 * Drives a heap that places blocks either in shared pools or in large blocks of their own, and
 * follows each step through its counters. Used size counts the bytes asked for, while reserved
 * size counts whole pools and large blocks. Each test builds its own heap, so counts start from
 * zero, and hands back what it allocated before that heap goes out of scope.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/memory/DynamicHeapAllocator.h"
#include "engine/core/memory/LowLevelAllocator.h"
#include "engine/core/memory/SizeHeader.h"
#include "tests/support/LogCapture.h"

namespace {
using HeapAllocator = DynamicHeapAllocator<LowLevelAllocator>;
// A quarter of this is 262144, so a request of 300000 bytes gets a block of its own and one of 100
// bytes goes to a pool.
constexpr size_t kPoolSize = 1048576;
} // namespace

TEST(DynamicHeapAllocator, LargeRequestsGetTheirOwnBlockAndSmallOnesAPool) {
    HeapAllocator heap(kPoolSize, 0, true, "TEST_FALLBACK");
    void* large = heap.Allocate(300000, 16); // not below a quarter of the pool size
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(heap.GetLargeBlockCount(), 1);
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_EQ(heap.GetReservedSize(), 300000u);

    void* small = heap.Allocate(100, 16);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(heap.GetPoolCount(), 1);
    // The first small block reserves a whole pool, although only 100 bytes were asked for.
    EXPECT_EQ(heap.GetReservedSize(), 300000u + kPoolSize);

    // 300000 + 100: the size headers are not part of the used size and are reported as overhead,
    // one per block.
    EXPECT_EQ(heap.GetUsedSize(), 300100u);
    EXPECT_EQ(heap.GetNumberOfAllocations(), 2);
    EXPECT_EQ(heap.GetOverheadSize(), 2 * SizeHeader::kOverheadPerBlock);
    EXPECT_EQ(heap.GetPtrSize(large), 300000u);
    EXPECT_EQ(heap.GetPtrSize(small), 100u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(small) % 16, 0u);

    EXPECT_TRUE(heap.Contains(large));
    EXPECT_FALSE(heap.Contains(static_cast<char*>(large) + 16)) << "a large block is owned by its start only";
    EXPECT_TRUE(heap.Contains(small));
    // The check walks every pool and prints its blocks.
    testing::internal::CaptureStdout();
    // The walk is printed to stdout, so the capture has to be running before this call.
    EXPECT_TRUE(heap.CheckIntegrity());
    const std::string walk = testing::internal::GetCapturedStdout();
    EXPECT_NE(walk.find(" used size: "), std::string::npos) << walk;
    EXPECT_NE(walk.find(" free size: "), std::string::npos) << walk;

    // Freeing the only block of a pool gives the pool back at once.
    heap.Deallocate(small);
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_EQ(heap.GetReservedSize(), 300000u);
    heap.Deallocate(large);
    EXPECT_EQ(heap.GetLargeBlockCount(), 0);
    EXPECT_EQ(heap.GetReservedSize(), 0u);
    EXPECT_EQ(heap.GetUsedSize(), 0u);
}

TEST(DynamicHeapAllocator, FreeingAnUnknownLargeBlockIsReportedAndChangesNothing) {
    HeapAllocator heap(kPoolSize, 0, true, "TEST_FALLBACK");
    void* kept = heap.Allocate(400000, 16);
    // A block with a valid size header that the heap never handed out.
    alignas(16) static unsigned char buffer[256];
    // The header makes the pointer look like a 64-byte block, so the heap gets as far as searching
    // its large blocks for it.
    void* stranger = SizeHeader::Write(buffer, 64, 16);

    LogCapture capture;
    heap.Deallocate(stranger);
    EXPECT_TRUE(capture.Contains("Could not find reallocpointer in LargeAllocationlist"));
    // Had the 64 bytes from the header been subtracted before the search, this would be 399936.
    EXPECT_EQ(heap.GetUsedSize(), 400000u);
    EXPECT_EQ(heap.GetNumberOfAllocations(), 1);
    heap.Deallocate(kept);
}

TEST(DynamicHeapAllocator, FreeBlockCountsGoByPowerOfTwoCappedAtTheLastBucket) {
    HeapAllocator heap(kPoolSize, 0, true, "TEST_FALLBACK");
    std::vector<void*> blocks;
    for (int i = 0; i < 8; ++i)
        blocks.push_back(heap.Allocate(200, 16));
    // Free every other block: they cannot merge with each other.
    for (int i = 0; i < 8; i += 2)
        heap.Deallocate(blocks[i]);

    // The nines show that free counts overwrite the caller's array, unlike the used counts further
    // down, which are added to it.
    int counts[4] = {9, 9, 9, 9};
    heap.GetFreeBlockCounts(counts, 4);
    EXPECT_EQ(counts[0] + counts[1] + counts[2], 0);
    // Blocks 1, 3, 5 and 7 are still live. Block 7 keeps freed block 6 apart from the unused rest
    // of the pool, so there are five separate free blocks, all large enough for the last bucket.
    EXPECT_EQ(counts[3], 5) << "4 freed blocks and the rest of the pool";

    int used[4] = {1, 0, 0, 0};
    heap.GetUsedBlockCounts(used, 4);
    EXPECT_EQ(used[0], 1) << "the caller's counts are added to";
    EXPECT_EQ(used[3], 4);
    for (int i = 1; i < 8; i += 2)
        heap.Deallocate(blocks[i]);
    EXPECT_EQ(heap.GetPoolCount(), 0);
}

TEST(DynamicHeapAllocator, ReallocateKeepsContentsInAPoolAndIntoALargeBlock) {
    HeapAllocator heap(kPoolSize, 0, true, "TEST_FALLBACK");
    char* p = static_cast<char*>(heap.Allocate(64, 64));
    ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % 64, 0u);
    std::memset(p, 'x', 64);
    char* grown = static_cast<char*>(heap.Reallocate(p, 5000, 64));
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(grown) % 64, 0u);
    // Only the first 64 bytes were ever written; the rest of the grown block has no defined
    // contents.
    EXPECT_EQ(std::memcmp(grown, std::string(64, 'x').data(), 64), 0);
    // The old 64 bytes are no longer counted: the total is 5000, not 5064.
    EXPECT_EQ(heap.GetUsedSize(), 5000u);

    // Growing within the pool's room stays in the pool.
    char* bigger = static_cast<char*>(heap.Reallocate(grown, 600000, 16));
    ASSERT_NE(bigger, nullptr);
    // A new request of 600000 bytes would get a large block, being over a quarter of the pool
    // size. A reallocation is held to a different limit and stays in the pool while there is room.
    EXPECT_EQ(heap.GetLargeBlockCount(), 0);
    EXPECT_EQ(std::memcmp(bigger, std::string(64, 'x').data(), 64), 0);

    // Past the pool size the block moves to a large block of its own.
    char* large = static_cast<char*>(heap.Reallocate(bigger, 2 * kPoolSize, 16));
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(std::memcmp(large, std::string(64, 'x').data(), 64), 0);
    EXPECT_EQ(heap.GetLargeBlockCount(), 1);
    EXPECT_EQ(heap.GetPoolCount(), 0) << "the pool emptied when the block moved out";
    EXPECT_EQ(heap.GetUsedSize(), 2 * kPoolSize);
    EXPECT_EQ(heap.GetNumberOfAllocations(), 1);
    heap.Deallocate(large);
}

TEST(DynamicHeapAllocator, SplitSizeSendsSmallRequestsToTheirOwnPools) {
    // The second argument is the split size. Requests on either side of it never share a pool, so
    // two small blocks are enough to create two pools.
    HeapAllocator heap(65536, 256, false, "TEST_SPLIT");
    std::vector<void*> blocks;
    blocks.push_back(heap.Allocate(16, 16));  // adjusted size below 256: small-pool list
    blocks.push_back(heap.Allocate(1000, 16)); // large-pool list
    EXPECT_EQ(heap.GetPoolCount(), 2);
    // Fill well past one pool: more pools are made, all blocks stay owned.
    for (int i = 0; i < 200; ++i)
        blocks.push_back(heap.Allocate(1000, 16));
    // 201 blocks of 1000 bytes need at least four pools of 65536, and the 16-byte block holds one
    // more.
    EXPECT_GT(heap.GetPoolCount(), 3);
    for (void* p : blocks)
        EXPECT_TRUE(heap.Contains(p));
    EXPECT_TRUE(heap.CheckIntegrity());
    for (void* p : blocks)
        heap.Deallocate(p);
    // Both lists have to be empty: pools of small and of large requests are given back alike.
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_EQ(heap.GetReservedSize(), 0u);
}
