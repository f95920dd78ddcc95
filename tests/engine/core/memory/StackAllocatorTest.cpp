/*
 * Tests StackAllocator, which hands out temporary blocks from one buffer in stack order and sends
 * what does not fit to the default allocator. A block freed below the top is only marked, and its
 * space returns once everything above it is gone. The tests follow that rule through freeing,
 * reallocating and resizing, watching the top pointer and the size counters. Buffer size changes,
 * whether by SetSize or FrameMaintenance, have to wait until the blocks concerned are freed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/core/memory/BaseAllocator.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/core/memory/StackAllocator.h"
#include "tests/support/LogCapture.h"

namespace {
BaseAllocator* DefaultAllocator() { return GetMemoryManager().GetAllocator(kMemDefault); }
} // namespace

TEST(StackAllocator, BlocksFreedOutOfOrderAreReclaimedWhenTheTopGoes) {
    StackAllocator stack(4096, "TEST_STACK");
    void* a = stack.Allocate(100, 16);
    void* b = stack.Allocate(200, 16);
    void* c = stack.Allocate(50, 16);
    EXPECT_EQ(stack.GetTop(), c);
    // Used size counts requested bytes only: 100 + 200 + 50 = 350. Headers are counted apart, 8
    // bytes for each of the three blocks, and alignment padding appears in neither figure.
    EXPECT_EQ(stack.GetUsedSize(), 350u);
    EXPECT_EQ(stack.GetOverheadSize(), 24u);
    EXPECT_EQ(stack.GetNumberOfAllocations(), 3);

    stack.Deallocate(b);
    stack.Deallocate(a);
    EXPECT_EQ(stack.GetTop(), c) << "blocks below the top only get a mark";
    // The used size drops as soon as a block is marked, although its space cannot be reused while
    // c sits above it.
    EXPECT_EQ(stack.GetUsedSize(), 50u);
    // Freeing the top unwinds through the marked a and b too, which leaves the stack empty in one
    // call.
    stack.Deallocate(c);
    EXPECT_EQ(stack.GetTop(), nullptr);
    EXPECT_EQ(stack.GetUsedSize(), 0u);
    EXPECT_EQ(stack.GetNumberOfAllocations(), 0);
    EXPECT_EQ(stack.GetPeakSize(), 350u);
    // The space is all there again.
    EXPECT_EQ(stack.Allocate(100, 16), a);
}

TEST(StackAllocator, SixteenByteAlignedBlockSitsSixteenBytesAboveTheFreeStart) {
    StackAllocator stack(4096, "TEST_STACK");
    const char* start = static_cast<const char*>(stack.GetBufferStart());
    // The exact offset checked below holds only if the buffer itself starts on a 16-byte boundary.
    ASSERT_EQ(reinterpret_cast<uintptr_t>(start) % 16, 0u);
    char* p = static_cast<char*>(stack.Allocate(24, 16));
    EXPECT_EQ(p, start + 16);
    EXPECT_EQ(stack.GetPtrSize(p), 24u);
    // The next free start is p + 24; a 64-aligned block takes 64 bytes of header room above it.
    char* q = static_cast<char*>(stack.Allocate(1, 64));
    uintptr_t freeStart = reinterpret_cast<uintptr_t>(p + 24);
    // The free start is rounded up to a multiple of 64 and then 64 is added. If the buffer starts
    // on a 64-byte boundary, the free start is start + 40, which rounds to start + 64 and puts q
    // at start + 128.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(q), ((freeStart + 63) & ~uintptr_t(63)) + 64);
    stack.Deallocate(q);
    stack.Deallocate(p);
}

TEST(StackAllocator, WhatDoesNotFitGoesToTheOverflowAllocatorAndComesBack) {
    StackAllocator stack(4096, "TEST_STACK");
    void* inBuffer = stack.Allocate(3000, 16);
    // Other code uses the default allocator as well, so its figure is compared with this starting
    // value and not with zero.
    size_t defaultUsed = DefaultAllocator()->GetUsedSize();
    void* overflow = stack.Allocate(2000, 16);
    ASSERT_NE(overflow, nullptr);
    EXPECT_FALSE(stack.InBuffer(overflow));
    EXPECT_TRUE(DefaultAllocator()->Contains(overflow));
    EXPECT_EQ(stack.GetOverflowBytes(), 2000u);
    EXPECT_EQ(DefaultAllocator()->GetUsedSize(), defaultUsed + 2000);
    // Contains covers overflow blocks as well, while InBuffer answers only for the buffer. Size
    // queries and frees likewise go through the stack for both kinds.
    EXPECT_TRUE(stack.Contains(overflow));
    EXPECT_EQ(stack.GetPtrSize(overflow), 2000u);

    stack.Deallocate(overflow);
    EXPECT_EQ(stack.GetOverflowBytes(), 0u);
    EXPECT_EQ(stack.GetPeakOverflowBytes(), 2000u);
    EXPECT_EQ(DefaultAllocator()->GetUsedSize(), defaultUsed);
    stack.Deallocate(inBuffer);
}

TEST(StackAllocator, TheTopGrowsInPlaceWhileABlockBelowItMoves) {
    StackAllocator stack(4096, "TEST_STACK");
    char* below = static_cast<char*>(stack.Allocate(32, 16));
    std::memset(below, 'b', 32);
    char* top = static_cast<char*>(stack.Allocate(32, 16));
    std::memset(top, 't', 32);

    // Nothing lies above the top block, so it can be extended without copying. Used size becomes
    // 1000 + 32 = 1032.
    EXPECT_EQ(stack.Reallocate(top, 1000, 16), top);
    EXPECT_EQ(stack.GetPtrSize(top), 1000u);
    EXPECT_EQ(stack.GetUsedSize(), 1032u);
    EXPECT_EQ(stack.Reallocate(below, 16, 16), below) << "shrinking stays in place";

    // The block now has top above it and cannot grow where it is, so it is copied to a new place
    // at the top. Only 16 bytes are compared because the shrink before cut the block to that size.
    char* moved = static_cast<char*>(stack.Reallocate(below, 64, 16));
    EXPECT_NE(moved, below);
    EXPECT_EQ(std::string(moved, 16), std::string(16, 'b'));
    EXPECT_EQ(stack.GetTop(), moved);
    // The top cannot grow past the buffer: it moves to the overflow allocator.
    char* big = static_cast<char*>(stack.Reallocate(moved, 8000, 16));
    EXPECT_FALSE(stack.InBuffer(big));
    EXPECT_EQ(std::string(big, 16), std::string(16, 'b'));
    stack.Deallocate(big);
    // The old places of below and moved were already given up when they were reallocated, so
    // freeing this last live block empties the buffer.
    stack.Deallocate(top);
    EXPECT_EQ(stack.GetTop(), nullptr);
    EXPECT_EQ(stack.GetUsedSize(), 0u);
}

TEST(StackAllocator, FrameMaintenanceGrowsTheBufferAfterAnOverflowingFrame) {
    StackAllocator stack(65536, "TEST_STACK");
    void* overflow = stack.Allocate(100000, 16);
    // The overflow block is still live here, so the buffer has to keep its size. Growth happens at
    // the first maintenance call after the block is freed.
    stack.FrameMaintenance(false);
    EXPECT_EQ(stack.GetBufferSize(), 65536u) << "not while an overflow block lives";
    stack.Deallocate(overflow);
    stack.FrameMaintenance(false);
    EXPECT_EQ(stack.GetBufferSize(), 262144u);
    EXPECT_EQ(stack.GetReservedSize(), 262144u);
    // Maintenance also clears the overflow peak, so later overflow is measured from zero.
    EXPECT_EQ(stack.GetPeakOverflowBytes(), 0u);
    // The next frame fits.
    void* p = stack.Allocate(100000, 16);
    EXPECT_TRUE(stack.InBuffer(p));
    stack.Deallocate(p);
}

TEST(StackAllocator, SetSizeIsRefusedWhileBlocksAreHeld) {
    StackAllocator stack(4096, "TEST_STACK");
    void* p = stack.Allocate(10, 16);
    {
        LogCapture capture;
        // Replacing the buffer now would leave p pointing into the old one, so the call must fail,
        // log something and change nothing.
        EXPECT_FALSE(stack.SetSize(262144));
        EXPECT_FALSE(capture.Text().empty());
    }
    EXPECT_EQ(stack.GetBufferSize(), 4096u);
    stack.Deallocate(p);
    EXPECT_TRUE(stack.SetSize(262144));
    EXPECT_EQ(stack.GetBufferSize(), 262144u);
}

TEST(StackAllocator, FreeingABlockThatIsNotLiveIsReportedNotFollowed) {
    StackAllocator stack(4096, "TEST_STACK");
    void* a = stack.Allocate(10, 16);
    stack.Deallocate(a);
    // Capturing starts after the first, valid free, so the message can come only from the second.
    LogCapture capture;
    stack.Deallocate(a); // freed twice: the buffer is empty
    EXPECT_TRUE(capture.Contains("A temporary block was freed that is not allocated"));
    // The rejected free must not be counted, or the number of allocations would fall to -1.
    EXPECT_EQ(stack.GetNumberOfAllocations(), 0);
}
