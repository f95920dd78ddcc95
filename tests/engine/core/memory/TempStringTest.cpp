#include "engine/core/memory/TempString.h"

#include <gtest/gtest.h>

#include "engine/core/memory/MemoryManager.h"
#include "engine/core/memory/TLSAllocator.h"

namespace {

size_t TempUsed() { return GetMemoryManager().GetTempAllocator()->GetUsedSize(); }

// A copy shares its text; the first change to a shared text gives the changed string text of its own and leaves the
// other as it was. Texts come from temporary memory and go back when the last string holding them goes; the empty
// string takes none.
TEST(TempString, CopiesShareTheirTextUntilOneOfThemChanges) {
    const size_t before = TempUsed();
    {
        TempString empty, other;
        EXPECT_TRUE(empty.SharesTextWith(other)) << "one empty representation";
        empty.resize(0);
        EXPECT_STREQ(empty.c_str(), "");
        EXPECT_EQ(TempUsed(), before);

        TempString text(std::string_view("hello"));
        EXPECT_GT(TempUsed(), before);
        const size_t oneText = TempUsed();
        TempString copy = text;
        EXPECT_TRUE(copy.SharesTextWith(text));
        EXPECT_EQ(TempUsed(), oneText) << "a copy takes no memory";

        copy[0] = 'j';
        EXPECT_FALSE(copy.SharesTextWith(text));
        EXPECT_EQ(text, "hello");
        EXPECT_EQ(copy, "jello");

        TempString grown = text;
        grown.resize(7);
        EXPECT_EQ(std::string_view(grown), std::string_view("hello\0\0", 7));
        EXPECT_EQ(text, "hello");
        grown.resize(2);
        EXPECT_EQ(grown, "he");
        EXPECT_STREQ(grown.c_str(), "he");

        TempString moved = std::move(copy);
        EXPECT_EQ(moved, "jello");
        EXPECT_TRUE(copy.empty());
        moved = text;
        EXPECT_TRUE(moved.SharesTextWith(text));
        moved.clear();
        EXPECT_TRUE(moved.SharesTextWith(empty));
    }
    EXPECT_EQ(TempUsed(), before) << "every text went back";
}

} // namespace
