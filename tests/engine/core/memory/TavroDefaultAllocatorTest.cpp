/*
 * Tests TavroDefaultAllocator over LowLevelAllocator: alignment, ownership, reallocation, failure
 * and statistics. Each block carries a size header, and its start address is recorded in a pointer
 * map, which is how Contains and TryDeallocate recognise the allocator's own blocks. Used and peak
 * sizes count requested bytes, while headers and map tables count as overhead. The later tests
 * move blocks between threads and check that the totals stay exact. Each allocator here is local
 * to its test, so the figures start from zero.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/core/memory/LowLevelAllocator.h"
#include "engine/core/memory/SizeHeader.h"
#include "engine/core/memory/TavroDefaultAllocator.h"

namespace {
using DefaultAllocator = TavroDefaultAllocator<LowLevelAllocator>;

bool IsAligned(const void* p, size_t align) { return reinterpret_cast<uintptr_t>(p) % align == 0; }
} // namespace

TEST(TavroDefaultAllocator, SmallBlockIsAlignedSizedAndCounted) {
    DefaultAllocator allocator("TEST_DEFAULT");
    void* p = allocator.Allocate(1, 16);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(IsAligned(p, 16));
    EXPECT_EQ(allocator.GetPtrSize(p), 1u);
    EXPECT_EQ(allocator.GetUsedSize(), 1u);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 1);
    // Overhead is made up of the per-block cost and the pointer map's tables. The reserved size
    // below includes the per-block cost but leaves the tables out.
    EXPECT_EQ(allocator.GetOverheadSize(), SizeHeader::kOverheadPerBlock + allocator.GetPageMapBytes());
    EXPECT_EQ(allocator.GetReservedSize(), 1u + SizeHeader::kOverheadPerBlock);
    EXPECT_EQ(allocator.GetAllocationRoot(p), p);

    allocator.Deallocate(p);
    EXPECT_EQ(allocator.GetUsedSize(), 0u);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 0);
    // The peak does not fall when the block is freed.
    EXPECT_EQ(allocator.GetPeakSize(), 1u);
}

TEST(TavroDefaultAllocator, OwnsOnlyTheStartOfItsLiveBlocks) {
    DefaultAllocator allocator("TEST_DEFAULT");
    // Both allocators are of the same type and live in the same process, so ownership has to be
    // told apart per instance.
    DefaultAllocator other("TEST_OTHER");
    char* p = static_cast<char*>(allocator.Allocate(64, 16));
    void* q = other.Allocate(64, 16);
    int local = 0;

    EXPECT_TRUE(allocator.Contains(p));
    // p + 16 lies inside the 64-byte block, but only the start address is recorded, so an interior
    // pointer is not recognised.
    EXPECT_FALSE(allocator.Contains(p + 16));
    EXPECT_FALSE(allocator.Contains(q)) << "another allocator's block";
    EXPECT_FALSE(allocator.Contains(&local));
    EXPECT_FALSE(allocator.Contains(nullptr));
    // A refused free returns false and must leave the block with its real owner, which the next
    // line confirms.
    EXPECT_FALSE(allocator.TryDeallocate(q));
    EXPECT_TRUE(other.Contains(q));

    allocator.Deallocate(p);
    EXPECT_FALSE(allocator.Contains(p)) << "freed";
    other.Deallocate(q);
}

TEST(TavroDefaultAllocator, HonoursLargeAlignments) {
    DefaultAllocator allocator("TEST_DEFAULT");
    for (size_t align : {16, 32, 64, 256, 4096}) {
        // Size 0 is a valid request: it yields a non-null, aligned pointer that is owned, reports
        // size 0 and must be freed like the others.
        for (size_t size : {0, 1, 15, 100, 5000}) {
            void* p = allocator.Allocate(size, align);
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(IsAligned(p, align)) << align;
            // The size reported is the one asked for, without the padding that a large alignment
            // adds.
            EXPECT_EQ(allocator.GetPtrSize(p), size);
            EXPECT_TRUE(allocator.Contains(p));
            allocator.Deallocate(p);
        }
    }
    EXPECT_EQ(allocator.GetUsedSize(), 0u);
}

TEST(TavroDefaultAllocator, ReallocateKeepsContentsAlignmentAndOwnership) {
    DefaultAllocator allocator("TEST_DEFAULT");
    for (size_t align : {16, 64, 1024}) {
        // Reallocating null acts as a fresh allocation, here of 10 bytes.
        unsigned char* p = static_cast<unsigned char*>(allocator.Reallocate(nullptr, 10, align));
        ASSERT_NE(p, nullptr);
        for (int i = 0; i < 10; ++i)
            p[i] = static_cast<unsigned char>(i);
        size_t size = 10;
        // The sizes go up, down and up again: 10, 100, 3000, 70000, 20, 200000. None is below 10,
        // so the ten pattern bytes written above must survive each step.
        for (size_t next : {100, 3000, 70000, 20, 200000}) {
            unsigned char* moved = static_cast<unsigned char*>(allocator.Reallocate(p, next, align));
            ASSERT_NE(moved, nullptr);
            EXPECT_TRUE(IsAligned(moved, align));
            EXPECT_EQ(allocator.GetPtrSize(moved), next);
            for (size_t i = 0; i < std::min<size_t>(size, next) && i < 10; ++i)
                ASSERT_EQ(moved[i], i) << "align " << align << " size " << next;
            EXPECT_TRUE(allocator.Contains(moved));
            // If the block moved, its old address must have left the pointer map. If it stayed,
            // the same address is still owned, so the check would be wrong. The old pointer is
            // only looked up here, not read through.
            if (moved != p) {
                EXPECT_FALSE(allocator.Contains(p));
            }
            // Exactly the new size counts as used, so the old size must be taken off whether or
            // not the block moved.
            EXPECT_EQ(allocator.GetUsedSize(), next);
            p = moved;
            size = next;
        }
        allocator.Deallocate(p);
    }
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 0);
}

TEST(TavroDefaultAllocator, ImpossibleSizesFailWithoutHarm) {
    DefaultAllocator allocator("TEST_DEFAULT");
    // Adding even 16 bytes to SIZE_MAX - 8 wraps round to 7, so without an overflow check a tiny
    // block would be returned for a huge request.
    EXPECT_EQ(allocator.Allocate(SIZE_MAX - 8, 16), nullptr) << "the header would wrap the size";
    // 2^62 leaves room for a header without wrapping, so this covers the other case: a valid sum
    // that cannot be served.
    EXPECT_EQ(allocator.Allocate(size_t(1) << 62, 16), nullptr);
    void* p = allocator.Allocate(32, 16);
    std::memset(p, 7, 32);
    // As with the standard realloc, failure returns null and leaves the old block with the caller.
    // Assigning the result straight to p would lose it.
    EXPECT_EQ(allocator.Reallocate(p, size_t(1) << 62, 16), nullptr);
    // The old block is still there, whole and owned.
    EXPECT_TRUE(allocator.Contains(p));
    EXPECT_EQ(static_cast<char*>(p)[31], 7);
    EXPECT_EQ(allocator.GetUsedSize(), 32u);
    allocator.Deallocate(p);
}

TEST(TavroDefaultAllocator, CountsStayRightWhenBlocksAreFreedOnOtherThreads) {
    DefaultAllocator allocator("TEST_DEFAULT");
    std::vector<void*> blocks;
    for (int i = 0; i < 1000; ++i)
        blocks.push_back(allocator.Allocate(100, 16));
    EXPECT_EQ(allocator.GetUsedSize(), 100000u);
    // The vector has no lock of its own. The two threads may share it because the first waits in
    // join until the second is done.
    std::thread other([&] {
        for (void* p : blocks)
            EXPECT_TRUE(allocator.TryDeallocate(p));
        // Blocks made here and left for the first thread.
        blocks.clear();
        for (int i = 0; i < 10; ++i)
            blocks.push_back(allocator.Allocate(7, 16));
    });
    other.join();
    // 10 blocks of 7 bytes remain, 70 in all. The 1000 blocks allocated on one thread and freed on
    // the other must cancel out exactly.
    EXPECT_EQ(allocator.GetUsedSize(), 70u) << "the ended thread's counts are kept";
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 10);
    EXPECT_GE(allocator.GetPeakSize(), 100000u);
    for (void* p : blocks)
        allocator.Deallocate(p);
    EXPECT_EQ(allocator.GetUsedSize(), 0u);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 0);
}

// The pointer map's tables count as overhead while they exist; a leaf whose last bit is cleared goes back to the
// system, the tables above it stay.
TEST(TavroDefaultAllocator, AnEmptiedMapLeafIsFreedAndItsOverheadTakenBack) {
    DefaultAllocator allocator("TEST_DEFAULT");
    void* p = allocator.Allocate(1, 16);
    // Read while the block is live, so the figure covers the upper tables and the one leaf that
    // records the block.
    const size_t withLeaf = allocator.GetPageMapBytes();
    EXPECT_GT(withLeaf, 0u);
    EXPECT_EQ(allocator.GetOverheadSize(), SizeHeader::kOverheadPerBlock + withLeaf);
    allocator.Deallocate(p);
    const size_t withoutLeaf = allocator.GetPageMapBytes();
    EXPECT_LT(withoutLeaf, withLeaf) << "the emptied leaf is freed";
    EXPECT_GT(withoutLeaf, 0u) << "the upper tables stay";
    // With no blocks left there is no header cost, so the overhead is just the tables that remain.
    EXPECT_EQ(allocator.GetOverheadSize(), withoutLeaf);
}

// One lock guards the statistics, so they are exact whichever thread allocates or frees: the peak is the largest
// number of bytes ever live at once.
TEST(TavroDefaultAllocator, ThePeakIsExactAcrossThreads) {
    DefaultAllocator allocator("TEST_DEFAULT");
    // The thread is joined within the same statement, so each step is complete before the next
    // begins and the expected peaks are exact.
    std::thread([&] { allocator.Deallocate(allocator.Allocate(1000, 16)); }).join();
    EXPECT_EQ(allocator.GetPeakSize(), 1000u);
    void* p = nullptr;
    // p is written on the other thread and is read here only after the join.
    std::thread([&] { p = allocator.Allocate(600, 16); }).join();
    EXPECT_EQ(allocator.GetPeakSize(), 1000u) << "600 bytes live never passed the earlier 1000";
    void* q = allocator.Allocate(500, 16);
    // 600 + 500 = 1100 bytes are now live at once, blocks from two threads, which passes the
    // earlier peak of 1000.
    EXPECT_EQ(allocator.GetPeakSize(), 1100u);
    EXPECT_EQ(allocator.GetUsedSize(), 1100u);
    allocator.Deallocate(p);
    allocator.Deallocate(q);
    EXPECT_EQ(allocator.GetUsedSize(), 0u);
}
