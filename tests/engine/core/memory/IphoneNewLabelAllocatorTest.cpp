#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/memory/IphoneNewLabelAllocator.h"

TEST(IphoneNewLabelAllocator, BlocksAlignedAboveFourBytesMoveOnReallocation) {
    IphoneNewLabelAllocator allocator("TEST_NEW_LABEL");
    // Eight-byte alignment is served by posix_memalign, and a reallocation takes a new block with the data copied.
    auto* p = static_cast<char*>(allocator.Allocate(256, 8));
    ASSERT_NE(p, nullptr);
    std::memset(p, 0x5a, 256);
    auto* q = static_cast<char*>(allocator.Reallocate(p, 64, 8));
    ASSERT_NE(q, nullptr);
    EXPECT_NE(q, p);
    EXPECT_TRUE(allocator.Contains(q));
    EXPECT_FALSE(allocator.Contains(p));
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(q[i], 0x5a) << i;
    allocator.Deallocate(q);
}
