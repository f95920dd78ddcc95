#include "tools/contentbuilder/AtlasPacker.h"

#include <gtest/gtest.h>

namespace {

bool IsPowerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

struct PackCase {
    const char* what;
    std::vector<AtlasPackRect> sizes;
    AtlasPackOptions options;
};

std::vector<AtlasPackRect> Sizes(std::initializer_list<std::pair<int, int>> list) {
    std::vector<AtlasPackRect> out;
    for (auto [w, h] : list)
        out.push_back({0, 0, w, h});
    return out;
}

} // namespace

// Every layout: rectangles keep their sizes, stay `padding` away from the page edges and from each other, the page
// is a power of two when asked, and packing again gives the same layout.
TEST(AtlasPackerTest, LayoutsKeepSizesPaddingAndBoundsAndRepeatExactly) {
    std::vector<AtlasPackRect> many;
    for (int i = 0; i < 60; ++i)
        many.push_back({0, 0, 3 + (i * 7) % 29, 2 + (i * 11) % 23});
    const PackCase cases[] = {
        {"one", Sizes({{5, 7}}), {2, true, 64}},
        {"one exactly the page", Sizes({{16, 16}}), {0, true, 16}},
        {"equal squares", Sizes({{8, 8}, {8, 8}, {8, 8}, {8, 8}, {8, 8}}), {1, true, 64}},
        {"mixed, not power of two", Sizes({{30, 4}, {4, 30}, {10, 10}, {1, 1}, {17, 3}}), {2, false, 128}},
        {"many, power of two", many, {2, true, 512}},
        {"many, no padding", many, {0, false, 512}},
    };
    for (const PackCase& c : cases) {
        SCOPED_TRACE(c.what);
        AtlasPackResult r;
        std::string error;
        ASSERT_TRUE(PackAtlas(c.sizes, c.options, r, error)) << error;
        ASSERT_EQ(r.rects.size(), c.sizes.size());
        EXPECT_LE(r.width, c.options.maxSize);
        EXPECT_LE(r.height, c.options.maxSize);
        if (c.options.powerOfTwo) {
            EXPECT_TRUE(IsPowerOfTwo(r.width)) << r.width;
            EXPECT_TRUE(IsPowerOfTwo(r.height)) << r.height;
        }
        const int p = c.options.padding;
        for (size_t i = 0; i < r.rects.size(); ++i) {
            const AtlasPackRect& a = r.rects[i];
            EXPECT_EQ(a.width, c.sizes[i].width);
            EXPECT_EQ(a.height, c.sizes[i].height);
            EXPECT_GE(a.x, p);
            EXPECT_GE(a.y, p);
            EXPECT_LE(a.x + a.width + p, r.width);
            EXPECT_LE(a.y + a.height + p, r.height);
            for (size_t k = i + 1; k < r.rects.size(); ++k) {
                const AtlasPackRect& b = r.rects[k];
                const bool apart = a.x + a.width + p <= b.x || b.x + b.width + p <= a.x || a.y + a.height + p <= b.y ||
                                   b.y + b.height + p <= a.y;
                EXPECT_TRUE(apart) << "rectangles " << i << " and " << k << " overlap or touch";
            }
        }
        AtlasPackResult again;
        ASSERT_TRUE(PackAtlas(c.sizes, c.options, again, error));
        EXPECT_EQ(again.width, r.width);
        EXPECT_EQ(again.height, r.height);
        for (size_t i = 0; i < r.rects.size(); ++i)
            EXPECT_TRUE(again.rects[i].x == r.rects[i].x && again.rects[i].y == r.rects[i].y) << i;
    }
}

TEST(AtlasPackerTest, TheSmallestPageIsChosen) {
    // Four 16x16 squares with no padding fill a 32x32 page exactly; a 64x16 strip would be as small but longer.
    AtlasPackResult r;
    std::string error;
    ASSERT_TRUE(PackAtlas(Sizes({{16, 16}, {16, 16}, {16, 16}, {16, 16}}), {0, true, 1024}, r, error)) << error;
    EXPECT_EQ(r.width, 32);
    EXPECT_EQ(r.height, 32);
}

// Late rectangles come after all the others whatever their size: added to a finished page, a tall and a wide one
// leave every earlier rectangle where it was; the page grows downwards.
TEST(AtlasPackerTest, LateRectanglesLeaveTheOthersWhereTheyWere) {
    std::vector<AtlasPackRect> sizes;
    for (int i = 0; i < 40; ++i)
        sizes.push_back({0, 0, 10 + (i * 7) % 23, 4 + (i * 5) % 19});
    const AtlasPackOptions options{1, true, 1024};
    AtlasPackResult before, after;
    std::string error;
    ASSERT_TRUE(PackAtlas(sizes, options, before, error)) << error;
    std::vector<AtlasPackRect> more = sizes;
    more.push_back({0, 0, 120, 60, true}); // taller than every other: unmarked, it would come first
    more.push_back({0, 0, 3, 2, true});
    more.push_back({0, 0, 100, 30, true});
    ASSERT_TRUE(PackAtlas(more, options, after, error)) << error;
    ASSERT_EQ(after.width, before.width);
    EXPECT_GT(after.height, before.height);
    for (size_t i = 0; i < sizes.size(); ++i)
        EXPECT_TRUE(after.rects[i].x == before.rects[i].x && after.rects[i].y == before.rects[i].y) << i;
    // The late ones among themselves: tallest first, below or beside the earlier ones, without overlapping them.
    EXPECT_LE(after.rects[40].y, after.rects[42].y);
    for (size_t k = 40; k < more.size(); ++k)
        for (size_t i = 0; i < sizes.size(); ++i) {
            const AtlasPackRect& a = after.rects[i];
            const AtlasPackRect& b = after.rects[k];
            EXPECT_TRUE(a.x + a.width < b.x || b.x + b.width < a.x || a.y + a.height < b.y || b.y + b.height < a.y)
                << i << " and " << k;
        }
}

TEST(AtlasPackerTest, RefusesWhatCannotBePacked) {
    const PackCase cases[] = {
        {"nothing", {}, {}},
        {"empty size", Sizes({{0, 4}}), {}},
        {"negative size", Sizes({{4, -1}}), {}},
        {"wider than the page", Sizes({{65, 1}}), {0, true, 64}},
        {"no room for the padding", Sizes({{64, 64}}), {1, true, 64}},
        {"too many for the page", Sizes({{40, 40}, {40, 40}, {40, 40}, {40, 40}, {40, 40}}), {0, false, 100}},
        {"padding out of range", Sizes({{4, 4}}), {65, true, 64}},
    };
    for (const PackCase& c : cases) {
        AtlasPackResult r;
        std::string error;
        EXPECT_FALSE(PackAtlas(c.sizes, c.options, r, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}
