// The basic sprite's fills: the quads, their vertex and texture-coordinate order, and the thresholds of the simple,
// sliced, tiled, filled (linear and radial) and advanced fills, run on a probe whose rectangle, border, pixel size
// and texture the test sets.

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "game/uikit/LoomTools.h"
#include "game/uikit/UIBasicSprite.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/uikit/KitTestSupport.h"

namespace UIBasicSpriteTests {

using TavroEngine::Rect;
using TavroEngine::Vector2;
using TavroEngine::Vector3;
using TavroEngine::Vector4;
using Type = UIBasicSprite::Type;
using Dir = UIBasicSprite::FillDirection;

// Checks the geometry a sprite fill emits by comparing it with points worked out by hand. A probe
// replaces the sprite's rectangle, border, texture, pixel size and premultiplied flag with plain
// fields; tests set these along with the sprite's own fill members, then Run collects one fill as
// flat point lists. Everything has to be set before Run, and settings carry over to later runs
// within the same test. The last two tests skip the fill and check colour conversion, a setter and
// minimum sizes directly.
class FillProbe : public UIBasicSprite {
    TAVRO_SCRIPT_CLASS(FillProbe, UIBasicSprite)
public:
    // Left, bottom, right, top rather than position and size. The default equals the unit texture
    // rectangle, so a test that leaves it alone gets equal vertices and texture coordinates.
    Vector4 rect = Vector4(0, 0, 1, 1);
    // Border widths as left, bottom, right, top, before scaling by the pixel size; zero until a
    // test sets them.
    Vector4 edges;
    Obj<TavroEngine::Texture> texture;
    float size = 1;
    Vector4 drawingDimensions() override { return rect; }
    Vector4 border() override { return edges; }
    Obj<TavroEngine::Texture> mainTexture() override { return texture; }
    float pixelSize() override { return size; }
    bool pma = false;
    bool premultipliedAlpha() override { return pma; }
};

} // namespace UIBasicSpriteTests

// The empty body lists no methods, since the tests call the probe straight from C++.
TAVRO_REGISTER_SCRIPT_CLASS_NAMED(UIBasicSpriteTests::FillProbe, "UIBasicSpriteTests", "FillProbe", "Tovrin1.dll") {}

namespace UIBasicSpriteTests {

// One fill's output, with xy and uv in step. Each quad takes four consecutive points in the order
// bottom-left, top-left, top-right, bottom-right, so quad q starts at index q * 4 and its opposite
// corner is at q * 4 + 2.
struct Filled {
    std::vector<Vector2> xy, uv;
    size_t quads() const { return xy.size() / 4; }
};

void ExpectPoints(const std::vector<Vector2>& got, const std::vector<Vector2>& want, const char* what) {
    // A fatal assertion leaves only this helper, which keeps the loop inside both lists but lets
    // the calling test go on. Tests that index a fill directly therefore assert its quad count
    // themselves first.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-4f) << what << " " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-4f) << what << " " << i;
    }
}

class UIBasicSpriteTest : public KitTests::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        probe = Make("Probe")->AddComponent<FillProbe>();
        ASSERT_NE(probe, nullptr);
    }

    // Fills new lists on each call, so a result never holds quads of an earlier run. The outer
    // rectangle is the texture area of the whole image, the inner one that of its middle without
    // the borders; both are position and size.
    Filled Run(const Rect& outer = Rect(0, 0, 1, 1), const Rect& inner = Rect(0, 0, 1, 1)) {
        BetterList<Vector3> verts;
        BetterList<Vector2> uvs;
        BetterList<TavroEngine::Color32> cols;
        probe->Fill(verts, uvs, cols, outer, inner);
        Filled out;
        for (int32_t i = 0; i < verts.size; ++i) {
            EXPECT_EQ(verts[i].z, 0);
            out.xy.emplace_back(verts[i].x, verts[i].y);
            out.uv.push_back(uvs[i]);
        }
        EXPECT_EQ(cols.size, verts.size);
        return out;
    }

    // Created anew for each test, so a type, flip or border set in one test doesn't reach the
    // next.
    Obj<FillProbe> probe;
};

TEST_F(UIBasicSpriteTest, SimpleFillAndItsFlips) {
    probe->rect = Vector4(-50, -25, 50, 25);
    Filled f = Run(Rect(0, 0, 0.5f, 0.5f));
    ExpectPoints(f.xy, {{-50, -25}, {-50, 25}, {50, 25}, {50, -25}}, "vertices");
    ExpectPoints(f.uv, {{0, 0}, {0, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}}, "plain");
    // A flip swaps texture coordinates only: here u trades 0 for 0.5 while v stays as it was.
    probe->mFlip = UIBasicSprite::Flip::Horizontally;
    ExpectPoints(Run(Rect(0, 0, 0.5f, 0.5f)).uv, {{0.5f, 0}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}}, "horizontally");
    probe->mFlip = UIBasicSprite::Flip::Both;
    ExpectPoints(Run(Rect(0, 0, 0.5f, 0.5f)).uv, {{0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {0, 0.5f}}, "both");
}

TEST_F(UIBasicSpriteTest, SlicedFillGoesColumnByColumn) {
    probe->mType = Type::Sliced;
    probe->rect = Vector4(0, 0, 100, 50);
    EXPECT_EQ(Run().quads(), 1u) << "a zero border is the simple fill";

    probe->edges = Vector4(10, 5, 20, 15);
    probe->centerType = UIBasicSprite::AdvancedType::Invisible;
    // The inner rectangle spans u 0.1 to 0.7 and v 0.2 to 0.7. On the 100 by 50 rectangle the
    // borders put the right column at 100 - 20 = 80 and the top row at 50 - 15 = 35.
    const Filled f = Run(Rect(0, 0, 1, 1), Rect(0.1f, 0.2f, 0.6f, 0.5f));
    ASSERT_EQ(f.quads(), 8u);
    // The bottom-left corner of each quad: columns at 0, 10, 80; rows at 0, 5, 35; the centre (1, 1) missing.
    const std::vector<Vector2> corners = {{0, 0}, {0, 5}, {0, 35}, {10, 0}, {10, 35}, {80, 0}, {80, 5}, {80, 35}};
    for (size_t q = 0; q < corners.size(); ++q)
        ExpectPoints({f.xy[q * 4]}, {corners[q]}, "corner");
    ExpectPoints({f.uv[0], f.uv[2]}, {{0, 0}, {0.1f, 0.2f}}, "bottom-left texture corner");

    // Flipped horizontally, the left column is as wide as the right border and shows the image's right edge.
    probe->centerType = UIBasicSprite::AdvancedType::Sliced;
    probe->edges = Vector4(4, 0, 10, 0);
    probe->mFlip = UIBasicSprite::Flip::Horizontally;
    const Filled flipped = Run(Rect(0, 0, 1, 1), Rect(0.1f, 0, 0.6f, 1));
    // Top and bottom borders are zero here, yet their flat quads still count: one non-zero border
    // is enough for the full grid of nine.
    ASSERT_EQ(flipped.quads(), 9u);
    ExpectPoints({flipped.xy[0], flipped.xy[2]}, {{0, 0}, {10, 0}}, "left column");
    // The inner rectangle ends at 0.1 + 0.6 = 0.7, so the flipped left column runs from u = 1 back
    // to 0.7.
    ExpectPoints({flipped.uv[0], flipped.uv[2]}, {{1, 0}, {0.7f, 0}}, "its texture");

    // Equal left and right borders make the flip still in force irrelevant to the widths.
    probe->edges = Vector4(1, 0, 1, 0);
    probe->size = 2;
    ExpectPoints({Run().xy[2]}, {{2, 0}}, "borders are scaled by the pixel size");
}

TEST_F(UIBasicSpriteTest, TiledFillCutsTheLastTile) {
    probe->mType = Type::Tiled;
    probe->rect = Vector4(0, 0, 100, 20);
    EXPECT_EQ(Run().quads(), 0u) << "no texture";
    probe->texture = MakeTexture(30, 30);
    // The inner rectangle covers the whole 30 by 30 texture, so a tile is 30 units square. A width
    // of 100 takes tiles at 0, 30, 60 and 90, and the height of 20 cuts the single row.
    const Filled f = Run(Rect(0, 0, 1, 1), Rect(0, 0, 1, 1));
    ASSERT_EQ(f.quads(), 4u) << "one row of 4";
    ExpectPoints({f.xy[12], f.xy[14]}, {{90, 0}, {100, 20}}, "the last tile is 10 wide");
    // The last tile keeps 10 of 30 units across and 20 of 30 up, and its texture coordinates
    // shrink by the same shares instead of squeezing the image.
    ExpectPoints({f.uv[14]}, {{1.0f / 3.0f, 20.0f / 30.0f}}, "cut in proportion");

    probe->texture = MakeTexture(3, 3);
    probe->size = 0.5f;
    EXPECT_EQ(Run().quads(), 0u) << "a tile of 1.5 units draws nothing";
}

TEST_F(UIBasicSpriteTest, LinearFills) {
    probe->mType = Type::Filled;
    probe->rect = Vector4(0, 0, 100, 10);
    // Inverting fills from the opposite side: 0.25 of 100 units covers 0 to 25, or 75 to 100
    // inverted. A full radial fill stays a single quad, and an amount below the 0.001 threshold
    // yields no points.
    const struct {
        Dir dir;
        float amount;
        bool invert;
        std::vector<Vector2> xy, uv;
    } rows[] = {
        {Dir::Horizontal, 0.25f, false, {{0, 0}, {0, 10}, {25, 10}, {25, 0}}, {{0, 0}, {0, 1}, {0.25f, 1}, {0.25f, 0}}},
        {Dir::Horizontal,
         0.25f,
         true,
         {{75, 0}, {75, 10}, {100, 10}, {100, 0}},
         {{0.75f, 0}, {0.75f, 1}, {1, 1}, {1, 0}}},
        {Dir::Vertical, 0.5f, true, {{0, 5}, {0, 10}, {100, 10}, {100, 5}}, {{0, 0.5f}, {0, 1}, {1, 1}, {1, 0.5f}}},
        {Dir::Radial360, 1, false, {{0, 0}, {0, 10}, {100, 10}, {100, 0}}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
        {Dir::Horizontal, 0.0009f, false, {}, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << int(r.dir) << " " << r.amount << " " << r.invert);
        probe->mFillDirection = r.dir;
        probe->mFillAmount = r.amount;
        probe->mInvert = r.invert;
        const Filled f = Run();
        ExpectPoints(f.xy, r.xy, "vertices");
        ExpectPoints(f.uv, r.uv, "coordinates");
    }
}

TEST_F(UIBasicSpriteTest, RadialFillsCutAroundTheirPivot) {
    probe->mType = Type::Filled;
    // The tangent of 22.5 degrees, where a quarter of a 90-degree sweep meets the far edge of the
    // unit square.
    const float k = 0.41421f;
    // A half or quarter turn is split into parts, each cut in its own proportions. For Radial360
    // at 0.125 one quadrant gets 0.125 * 4 = 0.5 of its sweep, a cut along its diagonal; the sweep
    // starts at the top and goes left, or right when inverted. A cut quad that becomes a triangle
    // keeps four points by repeating one.
    const struct {
        Dir dir;
        float amount;
        bool invert;
        std::vector<Vector2> xy; // every quad, in order
    } rows[] = {
        {Dir::Radial90, 0.25f, false, {{0, 0}, {1, k}, {1, k}, {1, 0}}},
        {Dir::Radial90, 0.25f, true, {{0, 0}, {0, 1}, {k, 1}, {k, 1}}},
        {Dir::Radial180, 0.25f, false, {{0, 0}, {0, 1}, {0, 1}, {0.5f, 0}}},
        {Dir::Radial180, 0.5f, false, {{0, 0}, {0, 1}, {0.5f, 1}, {0.5f, 0}}},
        {Dir::Radial360,
         0.5f,
         false,
         {{0, 0}, {0, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {0, 0.5f}, {0, 1}, {0.5f, 1}, {0.5f, 0.5f}}},
        {Dir::Radial360, 0.125f, false, {{0, 1}, {0, 1}, {0.5f, 1}, {0.5f, 0.5f}}},
        {Dir::Radial360, 0.125f, true, {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 1}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << int(r.dir) << " " << r.amount << " " << r.invert);
        probe->mFillDirection = r.dir;
        probe->mFillAmount = r.amount;
        probe->mInvert = r.invert;
        const Filled f = Run();
        ExpectPoints(f.xy, r.xy, "vertices");
        // Rectangle and texture area are both the unit square, so one list serves for both checks.
        ExpectPoints(f.uv, r.xy, "texture coordinates follow the unit quad");
    }

    // Nearly whole: the quarter is left alone where the sweep ends on it, cut where it starts.
    Vector2 xy[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    EXPECT_TRUE(UIBasicSprite::RadialCut(xy, uv, 0.9995f, false, 0));
    // RadialCut edits both arrays in place. A cut at 0.9995 would move a corner by about 0.0008,
    // more than the 1e-4 tolerance, so this does tell an untouched quad from a cut one. The next
    // call relies on the arrays still being whole.
    ExpectPoints({xy[0], xy[1], xy[2], xy[3]}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, "corner 0 untouched");
    EXPECT_TRUE(UIBasicSprite::RadialCut(xy, uv, 0.9995f, false, 1));
    EXPECT_NE(xy[2].y, 1) << "corner 1 still cuts";
    EXPECT_FALSE(UIBasicSprite::RadialCut(xy, uv, 0.0009f, false, 0));
}

TEST_F(UIBasicSpriteTest, AdvancedFillKeepsCornersAndTilesItsEdges) {
    probe->mType = Type::Advanced;
    probe->rect = Vector4(0, 0, 100, 100);
    probe->edges = Vector4(10, 10, 10, 10);
    EXPECT_EQ(Run().quads(), 0u) << "no texture";
    probe->texture = MakeTexture(100, 100);
    const Rect inner(0.1f, 0.1f, 0.3f, 0.3f); // a 30-unit middle: 80 units of edge take 3 tiles
    EXPECT_EQ(Run(Rect(0, 0, 1, 1), inner).quads(), 9u) << "all sliced";

    probe->leftType = UIBasicSprite::AdvancedType::Invisible;
    probe->rightType = UIBasicSprite::AdvancedType::Tiled;
    probe->centerType = UIBasicSprite::AdvancedType::Tiled;
    const Filled f = Run(Rect(0, 0, 1, 1), inner);
    // corners 4, left none, right 3 tiles, bottom and top 1 each, centre 3 x 3.
    EXPECT_EQ(f.quads(), 4u + 3u + 2u + 9u);
    // The second quad is the top-left corner, because the invisible left edge between the two
    // corners emits nothing.
    ExpectPoints({f.xy[0], f.xy[4]}, {{0, 0}, {0, 90}}, "the left corners stay");
}

// The drawn colour is the colour with the widget's final alpha (premultiplied when the material is), each channel
// converted as Color32(Color) converts it: NaN, -0, below 0, above 1 and the step just under a whole byte.
TEST_F(UIBasicSpriteTest, TheDrawnColourConvertsEachChannelAsTheLibraryDoes) {
    using TavroEngine::Color;
    using TavroEngine::Color32;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float values[] = {0, -0.0f, 1, 0.999f, 0.5f, 1.0f / 255, -0.25f, 7, nan, inf, -inf, 1e-40f};
    for (const bool pma : {false, true})
        for (int lane = 0; lane < 4; ++lane)
            for (const float v : values) {
                float channels[4] = {0.25f, 0.75f, 1, 0.6f};
                // One channel at a time takes the odd value while the others stay ordinary, so a
                // failure points to a single channel.
                channels[lane] = v;
                probe->pma = pma;
                // The colour's own alpha of 0.9 differs from the final alpha, so using the wrong
                // one would show up.
                probe->mColor = Color(channels[0], channels[1], channels[2], 0.9f);
                probe->finalAlpha = channels[3];
                Color want = Color(channels[0], channels[1], channels[2], channels[3]);
                if (pma)
                    want = LoomTools::ApplyPMA(want);
                const Color32 expected(want);
                const Color32 got = probe->drawingColor();
                EXPECT_TRUE(got == expected)
                    << "value " << v << " in channel " << lane << (pma ? ", premultiplied" : "") << ": " << int(got.r)
                    << " " << int(got.g) << " " << int(got.b) << " " << int(got.a);
            }
}

TEST_F(UIBasicSpriteTest, SettersAndMinimumSize) {
    // Writing the fields directly bypasses the setter, giving a known amount and a cleared change
    // flag to start from.
    probe->mFillAmount = 0.5f;
    probe->mChanged = false;
    probe->set_fillAmount(1.7f);
    EXPECT_EQ(probe->fillAmount(), 1);
    EXPECT_TRUE(probe->mChanged);
    probe->mChanged = false;
    probe->set_fillAmount(1);
    EXPECT_FALSE(probe->mChanged) << "an equal value changes nothing";

    // Borders count only for sliced and advanced sprites, scaled by the pixel size: 7 + 8 = 15
    // becomes the even 16, and (3 + 3) * 2 = 12 stays. Without borders, or for a simple sprite,
    // the minimum is 2.
    const struct {
        Type type;
        Vector4 border;
        float size;
        int32_t minWidth;
    } rows[] = {{Type::Sliced, {7, 0, 8, 0}, 1, 16},
                {Type::Sliced, {0, 0, 0, 0}, 1, 2},
                {Type::Advanced, {3, 0, 3, 0}, 2, 12},
                {Type::Simple, {7, 0, 8, 0}, 1, 2}};
    for (const auto& r : rows) {
        probe->mType = r.type;
        probe->edges = r.border;
        probe->size = r.size;
        EXPECT_EQ(probe->minWidth(), r.minWidth) << int(r.type);
        // The top and bottom borders are zero in each row, leaving the height at its floor of 2.
        EXPECT_EQ(probe->minHeight(), 2);
    }
}

} // namespace UIBasicSpriteTests
