#include "engine/core/math/Rand.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace {

TEST(RandTest, SeedAndDrawsFollowTheXorshiftRecurrence) {
    Rand rand(0);
    EXPECT_EQ(rand.GetState().x, 0u);
    EXPECT_EQ(rand.GetState().y, 1u);
    EXPECT_EQ(rand.GetState().z, 0x6c078966u);
    EXPECT_EQ(rand.GetState().w, 0x714acb3fu);
    EXPECT_EQ(rand.Get(), 0x714ac516u);
    EXPECT_EQ(rand.Get(), 0x714ac336u);
    EXPECT_EQ(rand.Get(), 0x215638c0u);

    // The same seed, the same sequence (two starts within one second draw alike).
    Rand a(12345), b(12345);
    for (uint32_t expected : {0x294b1decu, 0xdaf324ccu, 0x2144297fu}) {
        EXPECT_EQ(a.Get(), expected);
        EXPECT_EQ(b.Get(), expected);
    }
}

TEST(RandTest, UnitFloatsReachBothEnds) {
    EXPECT_EQ(Rand::ToUnitFloat(0), 0.0f);
    EXPECT_EQ(Rand::ToUnitFloat(0xFF800000u), 0.0f); // only the low 23 bits count
    EXPECT_EQ(Rand::ToUnitFloat(0x007FFFFFu), 1.0f);
    EXPECT_LT(Rand::ToUnitFloat(0x007FFFFEu), 1.0f);

    // A state whose next draw is 0, and one whose next draw has the low 23 bits set.
    Rand rand;
    rand.SetState({0, 0, 0, 0});
    EXPECT_EQ(rand.GetRange(2.0f, 8.0f), 8.0f);
    rand.SetState({0, 0, 0, 0x7FFFF0u});
    EXPECT_EQ(rand.GetRange(2.0f, 8.0f), 2.0f);
    rand.SetState({0, 0, 0, 0x7FFFF0u});
    EXPECT_EQ(rand.GetFloat(), 1.0f);
}

TEST(RandTest, IntegerRanges) {
    Rand rand(7);
    const Rand::State before = rand.GetState();
    EXPECT_EQ(rand.GetRange(5, 5), 5);
    EXPECT_EQ(rand.GetState().w, before.w); // no draw taken

    std::set<int32_t> seen;
    for (int i = 0; i < 400; ++i) {
        EXPECT_EQ(rand.GetRange(0, 1), 0);
        const int32_t reversed = rand.GetRange(3, -2);
        EXPECT_GE(reversed, -1);
        EXPECT_LE(reversed, 3);
        seen.insert(reversed);
        const int32_t wide = rand.GetRange(INT_MIN, INT_MAX); // the span does not overflow
        EXPECT_LT(wide, INT_MAX);
    }
    EXPECT_EQ(seen, (std::set<int32_t>{-1, 0, 1, 2, 3}));
}

} // namespace
