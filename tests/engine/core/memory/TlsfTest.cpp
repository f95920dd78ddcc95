/*
 * Drives the TLSF pool allocator over memory the tests own and checks its bookkeeping from
 * outside. A Region supplies the bytes, tlsf_create turns them into a pool, and the Region has to
 * outlive the pool because the blocks are carved from it. After allocating and freeing, the tests
 * judge the heap in two ways: Walk lists the blocks with their sizes and used flags, and
 * tlsf_check_heap returns 0 for a consistent heap and a negative number for a damaged one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/core/memory/Tlsf.h"

namespace {

struct BlockList {
    std::vector<std::pair<size_t, bool>> blocks; // size, used
};

void CollectBlock(void*, size_t size, int used, void* user) {
    static_cast<BlockList*>(user)->blocks.emplace_back(size, used != 0);
}

BlockList Walk(tlsf_pool pool) {
    BlockList list;
    tlsf_walk_heap(pool, &CollectBlock, &list);
    return list;
}

// A region of the given size, 8-byte aligned.
struct Region {
    // Rounds up to whole 8-byte words: 13 bytes give 13 / 8 + 1 = 2 words, and 65536 give 8193,
    // one word more than needed.
    explicit Region(size_t bytes) : storage(bytes / 8 + 1) {}
    void* data() { return storage.data(); }
    std::vector<uint64_t> storage;
};

} // namespace

TEST(Tlsf, CreateRefusesARegionOneByteTooSmallAndAcceptsTheSmallestPool) {
    const size_t smallest = tlsf_pool_overhead() + tlsf_block_size_min();
    Region region(smallest + 64);

    testing::internal::CaptureStdout();
    EXPECT_EQ(tlsf_create(region.data(), smallest - 1), nullptr);
    std::string printed = testing::internal::GetCapturedStdout();
    std::string expected = "tlsf_create: Pool size must be between " + std::to_string(smallest) + " and " +
                           std::to_string(tlsf_pool_overhead() + tlsf_block_size_max()) + " bytes.\n";
    EXPECT_EQ(printed, expected);

    tlsf_pool pool = tlsf_create(region.data(), smallest);
    ASSERT_NE(pool, nullptr);
    BlockList list = Walk(pool);
    ASSERT_EQ(list.blocks.size(), 1u);
    EXPECT_EQ(list.blocks[0].first, tlsf_block_size_min());
    EXPECT_FALSE(list.blocks[0].second);
    EXPECT_EQ(tlsf_check_heap(pool), 0);
}

TEST(Tlsf, RefusesEmptyAndOversizedRequests) {
    Region region(65536);
    tlsf_pool pool = tlsf_create(region.data(), 65536);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(tlsf_malloc(pool, 0), nullptr);
    EXPECT_EQ(tlsf_malloc(pool, tlsf_block_size_max()), nullptr);
    // The pool's own bookkeeping comes out of the same 65536 bytes, so a block of that size can't
    // fit.
    EXPECT_EQ(tlsf_malloc(pool, 65536), nullptr); // larger than the pool
    EXPECT_EQ(tlsf_check_heap(pool), 0);
}

TEST(Tlsf, FreeingInAnyOrderCoalescesBackToOneBlock) {
    const size_t bytes = 256 * 1024;
    Region region(bytes);
    tlsf_pool pool = tlsf_create(region.data(), bytes);
    ASSERT_NE(pool, nullptr);
    // Size of the one free block in a fresh pool, the yardstick after each round.
    const size_t whole = Walk(pool).blocks.at(0).first;

    std::mt19937 random(1234);
    for (int round = 0; round < 20; ++round) {
        std::vector<std::pair<char*, size_t>> live;
        for (int i = 0; i < 200; ++i) {
            // Sizes run from 1 to 700, since 0 would be refused; even 200 of the largest ask for
            // 140000 of the 262144 bytes.
            size_t size = 1 + random() % 700;
            char* p = static_cast<char*>(tlsf_malloc(pool, size));
            if (p == nullptr)
                continue;
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u);
            EXPECT_GE(tlsf_block_size(p), size);
            // The fill differs between blocks allocated one after the other, so a neighbour's
            // overrun shows as a last byte unlike the first.
            std::memset(p, i & 0xFF, size);
            live.emplace_back(p, size);
        }
        ASSERT_EQ(tlsf_check_heap(pool), 0);
        std::shuffle(live.begin(), live.end(), random);
        for (auto& [p, size] : live) {
            // Nobody wrote over the block while it was live.
            EXPECT_EQ(static_cast<unsigned char>(p[size - 1]), static_cast<unsigned char>(p[0]));
            tlsf_free(pool, p);
        }
        ASSERT_EQ(tlsf_check_heap(pool), 0);
        BlockList list = Walk(pool);
        ASSERT_EQ(list.blocks.size(), 1u);
        EXPECT_EQ(list.blocks[0].first, whole);
        EXPECT_FALSE(list.blocks[0].second);
    }
}

TEST(Tlsf, ReallocGrowsInPlaceIntoAFreeNeighbourAndMovesOtherwise) {
    Region region(65536);
    tlsf_pool pool = tlsf_create(region.data(), 65536);
    ASSERT_NE(pool, nullptr);

    char* a = static_cast<char*>(tlsf_malloc(pool, 100));
    std::memset(a, 'a', 100);
    // The rest of the pool follows a: growth stays in place.
    char* grown = static_cast<char*>(tlsf_realloc(pool, a, 400));
    EXPECT_EQ(grown, a);
    EXPECT_EQ(grown[99], 'a');

    char* b = static_cast<char*>(tlsf_malloc(pool, 100));
    // Now b blocks a's growth: the block moves and keeps its contents.
    char* moved = static_cast<char*>(tlsf_realloc(pool, grown, 2000));
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, grown);
    // Just the first 100 bytes were ever written, so the other 300 of the grown block say nothing.
    EXPECT_EQ(std::count(moved, moved + 100, 'a'), 100);

    // Shrinking keeps the pointer; size 0 frees.
    EXPECT_EQ(tlsf_realloc(pool, moved, 16), moved);
    EXPECT_EQ(tlsf_realloc(pool, moved, 0), nullptr);
    // With b gone too, a single block remains only if the realloc calls gave back both the old
    // block and the moved one.
    tlsf_free(pool, b);
    EXPECT_EQ(tlsf_check_heap(pool), 0);
    EXPECT_EQ(Walk(pool).blocks.size(), 1u);
}

TEST(Tlsf, CheckReportsADamagedBlockHeader) {
    Region region(65536);
    tlsf_pool pool = tlsf_create(region.data(), 65536);
    // In a fresh pool a lies directly before b, so freeing a marks b's header.
    char* a = static_cast<char*>(tlsf_malloc(pool, 64));
    char* b = static_cast<char*>(tlsf_malloc(pool, 64));
    ASSERT_NE(b, nullptr);
    tlsf_free(pool, a);
    ASSERT_EQ(tlsf_check_heap(pool), 0);
    // Clear b's "previous block is free" bit, as a stray write would.
    size_t word;
    std::memcpy(&word, b - sizeof(size_t), sizeof(word));
    // Clears the bit worth 2 and keeps the size bits: 66 becomes 64.
    word &= ~size_t(2);
    std::memcpy(b - sizeof(size_t), &word, sizeof(word));
    EXPECT_LT(tlsf_check_heap(pool), 0);
}
