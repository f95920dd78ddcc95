#include "engine/core/memory/AlignedScratch.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/memory/MemoryManager.h"
#include "engine/core/memory/TLSAllocator.h"

namespace {

size_t ScratchTempUsed() { return GetMemoryManager().GetTempAllocator()->GetUsedSize(); }

// Up to 1984 bytes (with the 15 bytes of alignment slack, under 2000) the array is the holder's own; from there it
// comes from temporary memory and goes back with the holder. Either way it is 16-byte aligned.
TEST(AlignedScratch, SmallArraysStayInTheHolderAndLargeOnesAreTemporary) {
    const size_t before = ScratchTempUsed();
    const struct {
        size_t count;
        bool onStack;
    } cases[] = {{0, true}, {1, true}, {496, true}, {497, false}, {100000, false}};
    for (const auto& each : cases) {
        {
            AlignedScratch<uint32_t> scratch(each.count);
            ASSERT_NE(scratch.Data(), nullptr) << each.count;
            EXPECT_EQ(scratch.Count(), each.count);
            EXPECT_EQ(scratch.OnStack(), each.onStack) << each.count;
            EXPECT_EQ(reinterpret_cast<uintptr_t>(scratch.Data()) % 16, 0u);
            EXPECT_EQ(ScratchTempUsed() > before, !each.onStack) << each.count;
            if (each.count > 0) {
                scratch[0] = 1;
                scratch[each.count - 1] = 2;
            }
        }
        EXPECT_EQ(ScratchTempUsed(), before) << each.count;
    }
    // A size past what a size_t holds gives no array rather than a short one.
    AlignedScratch<uint64_t> huge(SIZE_MAX / 4);
    EXPECT_EQ(huge.Data(), nullptr);
    EXPECT_EQ(huge.Count(), 0u);
}

} // namespace
