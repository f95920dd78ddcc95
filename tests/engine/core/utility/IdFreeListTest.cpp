#include <gtest/gtest.h>

#include "engine/core/utility/IdFreeList.h"

TEST(IdFreeList, HandsOutIdsFromOneAndReusesTheLastFreed) {
    IdFreeList ids;
    EXPECT_EQ(ids.Allocate(), 1u);
    EXPECT_EQ(ids.Allocate(), 2u);
    EXPECT_EQ(ids.Allocate(), 3u);
    ids.Free(2);
    ids.Free(1);
    EXPECT_EQ(ids.Allocate(), 1u);
    EXPECT_EQ(ids.Allocate(), 2u);
    EXPECT_EQ(ids.Allocate(), 4u);
    // IDs that were never handed out (0 and beyond the list) are ignored rather than corrupting the list.
    ids.Free(0);
    ids.Free(99);
    EXPECT_EQ(ids.Allocate(), 5u);
}
