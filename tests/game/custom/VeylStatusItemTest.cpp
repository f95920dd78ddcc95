// The veyl composition row's object names, which lists look rows up by.

#include "game/custom/UI_VeylStatusItem.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>

namespace {

TEST(VeylStatusItemTest, RowsAreNamedByTheirIndexInThreeDigits) {
    const std::pair<int32_t, const char*> rows[] = {{0, "000_"},
                                                    {7, "007_"},
                                                    {42, "042_"},
                                                    {999, "999_"},
                                                    {1234, "1234_"},
                                                    {-7, "-007_"},
                                                    {INT32_MIN, "-2147483648_"}};
    for (const auto& [index, name] : rows)
        EXPECT_EQ(UI_VeylStatusItem::RowName(index), name) << index;
}

} // namespace
