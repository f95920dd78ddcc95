#include <gtest/gtest.h>

#include "engine/core/memory/Allocation.h"

TEST(CoreSmoke, LabelledAllocationIsSixteenByteAligned) {
    void* p = TAVRO_MALLOC(kMemDefault, 24);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
    TAVRO_FREE(kMemDefault, p);
    EXPECT_STREQ(GetMemLabelName(kMemTempAlloc), "TempAlloc");
    EXPECT_STREQ(GetMemLabelName(200), "Custom");
}
