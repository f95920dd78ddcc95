// The notices page's web-view margins: screen pixels from layout pixels, the product first and the quotient
// truncated, and no division by a layout height of 0 or less.

#include <gtest/gtest.h>

#include "game/screens/UI_InformationList.h"

namespace {

TEST(InformationListRules, MarginsInScreenPixels) {
    const struct {
        int32_t screen, margin, layout, pixels;
    } rows[] = {{1136, 100, 640, 177}, {640, 100, 640, 100}, {1136, 0, 640, 0},
                {1136, 100, 0, 0},     {1136, 100, -640, 0}, {2147483, 1000, 640, 3355442}};
    for (const auto& row : rows)
        EXPECT_EQ(UI_InformationList::MarginPixels(row.screen, row.margin, row.layout), row.pixels)
            << row.screen << " " << row.margin << " " << row.layout;
}

} // namespace
