// The small widget behaviours' rules: a list item's content by its height against the band (the edges keep the
// state) and a slider's colour blended or by threshold.

#include <gtest/gtest.h>

#include "game/menu/widgets/LinkedWidgets.h"

namespace {

TEST(ListItemCulling, TheBandSwitchesTheContent) {
    const struct {
        bool shown;
        float y;
        bool force, after;
    } rows[] = {{true, 0.0f, false, true},     {true, 1.2f, false, false},     {false, 1.0f, false, true},
                {true, -1.2f, false, false},   {false, -1.2f, false, false},   {true, 1.125f, false, true},
                {false, 1.125f, false, false}, {false, -1.125f, false, false}, {false, 5.0f, true, true}};
    for (const auto& row : rows)
        EXPECT_EQ(ListItemRoot::ShownAt(row.shown, row.y, 1.125f, -1.125f, row.force), row.after)
            << "shown " << row.shown << " at " << row.y << " force " << row.force;
}

TEST(SliderColour, BlendOrThreshold) {
    const TavroEngine::Color green(0, 1, 0, 1), red(1, 0, 0, 1);
    const struct {
        float value;
        bool threshold;
        TavroEngine::Color colour;
    } rows[] = {{1.0f, false, green}, {0.0f, false, red}, {0.5f, false, TavroEngine::Color(0.5f, 0.5f, 0, 1)},
                {0.3f, true, red}, // at the threshold: the minimum colour
                {0.31f, true, green}, {0.0f, true, red}};
    for (const auto& row : rows) {
        const TavroEngine::Color c = UI_SliderColor::ColorAt(row.value, red, green, row.threshold, 0.3f);
        EXPECT_FLOAT_EQ(c.r, row.colour.r) << row.value << " " << row.threshold;
        EXPECT_FLOAT_EQ(c.g, row.colour.g) << row.value << " " << row.threshold;
        EXPECT_FLOAT_EQ(c.b, row.colour.b) << row.value << " " << row.threshold;
        EXPECT_FLOAT_EQ(c.a, row.colour.a) << row.value << " " << row.threshold;
    }
}

} // namespace
