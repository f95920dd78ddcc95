#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/animation/ChainedAllocator.h"
#include "engine/animation/kinetra/KinetraAllocator.h"

namespace {

using kinetra::memory::ChainedAllocator;

// Allocators are values of their owners: the interface has no virtual destructor, and nothing deletes through it.
static_assert(!std::has_virtual_destructor_v<kinetra::memory::Allocator>);
static_assert(!std::is_destructible_v<kinetra::memory::Allocator>);

TEST(ChainedAllocatorTest, BumpsInsideABlockAndChainsWhatDoesNotFit) {
    ChainedAllocator allocator(4096);
    allocator.Reset(); // nothing to free
    EXPECT_EQ(allocator.GetBlockCount(), 0);

    auto* first = static_cast<uint8_t*>(allocator.Allocate(10, 4));
    EXPECT_EQ(first, allocator.GetCurrentBlockData());
    EXPECT_EQ(allocator.GetCurrentBlockSize(), 4096u);
    auto* second = static_cast<uint8_t*>(allocator.Allocate(10, 4));
    EXPECT_EQ(second, first + 12);
    allocator.Deallocate(second);
    EXPECT_EQ(static_cast<uint8_t*>(allocator.Allocate(4, 4)), second + 12); // freed memory is not reused

    // Too big for the rest of the block: a block of exactly the request joins the chain.
    void* big = allocator.Allocate(5000, 16);
    EXPECT_EQ(allocator.GetBlockCount(), 2);
    EXPECT_EQ(big, allocator.GetCurrentBlockData());
    EXPECT_EQ(allocator.GetCurrentBlockSize(), 5000u);

    allocator.Reset();
    EXPECT_EQ(allocator.GetBlockCount(), 0);
    EXPECT_NE(allocator.Allocate(1, 4), nullptr);
    EXPECT_EQ(allocator.GetBlockCount(), 1);
}

// Blocks start 16-aligned: a wider alignment pads the start, and the block made for the request holds the padding too.
TEST(ChainedAllocatorTest, AWideAlignmentStaysInsideItsBlock) {
    for (size_t alignment : {32u, 64u, 256u}) {
        for (size_t size : {size_t(64), size_t(4096), size_t(5000)}) {
            ChainedAllocator allocator(64);
            allocator.Allocate(1, 4); // the cursor is off any wide boundary
            auto* p = static_cast<uint8_t*>(allocator.Allocate(size, alignment));
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignment, 0u) << alignment << " " << size;
            EXPECT_LE(p + size, allocator.GetCurrentBlockData() + allocator.GetCurrentBlockSize())
                << alignment << " " << size;
        }
    }
}

TEST(ChainedAllocatorTest, AReservedBlockCountsTheAlignmentSlack) {
    struct Case {
        size_t reserved;
        int blocksAfterAllocate;
    };
    for (const Case& c : {Case{1700, 1}, Case{1680, 2}}) {
        SCOPED_TRACE(c.reserved);
        ChainedAllocator allocator(4096);
        allocator.Reserve(c.reserved);
        EXPECT_EQ(allocator.GetCurrentBlockSize(), c.reserved);
        void* reservedData = allocator.GetCurrentBlockData();
        void* result = allocator.Allocate(1680, 16);
        EXPECT_EQ(allocator.GetBlockCount(), c.blocksAfterAllocate);
        if (c.blocksAfterAllocate == 1)
            EXPECT_EQ(result, reservedData);
        else
            EXPECT_EQ(allocator.GetCurrentBlockSize(), 4096u);
    }
}

TEST(ChainedAllocatorTest, AnImpossibleRequestAnswersNullAndKeepsTheChain) {
    ChainedAllocator allocator(64);
    ASSERT_NE(allocator.Allocate(8, 4), nullptr);
    EXPECT_EQ(allocator.Allocate(SIZE_MAX - 8, 16), nullptr);
    EXPECT_EQ(allocator.GetBlockCount(), 1);
    EXPECT_NE(allocator.Allocate(8, 4), nullptr);
}

// The animator's allocator hands each request to the memory manager with the caller's alignment, wider ones
// included, on its own label; an empty request still gets a block of its own, and every block goes back.
TEST(ChainedAllocatorTest, TheRecordAllocatorTakesTheCallersAlignmentOnItsLabel) {
    for (MemLabelId label : {kMemAnimation, kMemTempAlloc}) {
        kinetra::memory::KinetraAllocator allocator(label);
        EXPECT_EQ(allocator.GetLabel(), label);
        std::vector<void*> blocks;
        const size_t alignments[] = {4, 16, 64, 256};
        for (size_t alignment : alignments) {
            auto* p = static_cast<uint8_t*>(allocator.Allocate(24, alignment));
            ASSERT_NE(p, nullptr) << alignment;
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignment, 0u) << alignment;
            std::memset(p, 0xab, 24);
            blocks.push_back(p);
        }
        void* empty = allocator.Allocate(0, 4);
        EXPECT_NE(empty, nullptr);
        blocks.push_back(empty);
        EXPECT_EQ(allocator.GetLiveCount(), 5);
        allocator.Deallocate(nullptr);
        for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
            allocator.Deallocate(*it);
        EXPECT_EQ(allocator.GetLiveCount(), 0);
    }
}

} // namespace
