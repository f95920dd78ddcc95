// The duel's tiled bars and glyph texts on a small test atlas: tile counts and real widths from the worked values,
// anchors, the refused short bar, the mirrored right cap, and glyph rows placed by their anchor.

#include <gtest/gtest.h>

#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/duel/cDuelBar.h"
#include "game/sys/cAtlas.h"
#include "platform/runtime/List.h"
#include "tests/game/duel/DuelSceneFixture.h"

namespace Tovrin1::Duel {
namespace {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

// Side of the square test page in texels; as a power of two it keeps the UV fractions exact in
// floats.
constexpr int kPage = 256;

// Packs the sprites in one row with a texel between neighbours, so cap_l starts at 0, mid at 21
// and cap_r at 38. The tests below calculate with these sizes.
Ref<Sys::cAtlasManager> TestAtlas() {
    const Obj<mbAtlas> atlas = GameObject::Create(System::String(u"ChaseDuel"))->AddComponent<mbAtlas>();
    atlas->m_texWid = atlas->m_texHei = kPage;
    atlas->m_info = MakeRef<System::Collections::Generic::List<Ref<Sys::cAtlasInfo>>>();
    int x = 0;
    const auto add = [&](const char* name, int w, int h) {
        atlas->m_info->Add(MakeRef<Sys::cAtlasInfo>(System::String::FromUTF8(name), float(x) / kPage, 0.0f,
                                                    float(w) / kPage, float(h) / kPage, w, h));
        x += w + 1;
    };
    add("cap_l", 20, 30), add("mid", 16, 30), add("cap_r", 20, 30);
    // The point is named dot and the multiplication sign x; letters such as a and b get no sprite,
    // which the text test needs.
    add("dmgf_1", 8, 16), add("dmgf_2", 10, 16), add("dmgf_dot", 4, 16), add("dmgf_5", 12, 16);
    add("dmgf_x", 14, 20), add("dmgf_3", 10, 16);
    return MakeRef<Sys::cAtlasManager>(atlas);
}

class cDuelBarTest : public DuelSceneTest {};

TEST_F(cDuelBarTest, TilesAndRealWidths) {
    // The caps take 40 and a tile 16, and the rest is rounded up to whole tiles: 100 leaves 60, so
    // 4 tiles and 40 + 64 = 104 real; 57 leaves 17, so 2 tiles and 72. With flags 1 a single
    // centre fills the asked width.
    struct Row {
        float width;
        int32_t flags;
        int32_t tiles;
        float real;
    } rows[] = {{100, 0, 4, 104}, {92, 0, 4, 104}, {104, 0, 4, 104}, {57, 0, 2, 72}, {100, 1, 1, 100}};
    for (const Row& r : rows) {
        const auto l = cDuelBar::Layout(20, 16, 20, 30, r.width, 10, r.flags);
        ASSERT_TRUE(l.has_value()) << r.width;
        EXPECT_EQ(l->tiles, r.tiles) << r.width;
        EXPECT_EQ(l->width, r.real) << r.width;
    }
    // No room for a centre between the caps: refused.
    EXPECT_FALSE(cDuelBar::Layout(20, 16, 20, 30, 40.5f, 10, 0).has_value());
    // 12 is less than the caps' 40 together, yet with a scaled centre the same width is accepted
    // below.
    EXPECT_FALSE(cDuelBar::Layout(20, 16, 20, 30, 12, 10, 0).has_value());
    EXPECT_TRUE(cDuelBar::Layout(20, 16, 20, 30, 12, 10, cDuelBar::FLAG_CENTER_SCALING).has_value());
}

TEST_F(cDuelBarTest, AnchorCorners) {
    // Corners follow the real width 104, not the asked 100, with y upwards: a right anchor starts
    // at -104, a centred one at -52 and half the height up. Values 0 and 20 give the centred
    // corner too.
    struct Row {
        int32_t anchor;
        float x0, y0;
    } rows[] = {{5, 0, 0}, {7, -104, 0}, {10, -52, 15}, {13, 0, 30}, {15, -104, 30}, {0, -52, 15}, {20, -52, 15}};
    for (const Row& r : rows) {
        const auto l = cDuelBar::Layout(20, 16, 20, 30, 100, r.anchor, 0);
        EXPECT_EQ(l->x0, r.x0) << r.anchor;
        EXPECT_EQ(l->y0, r.y0) << r.anchor;
    }
}

TEST_F(cDuelBarTest, MeshQuadsAndTheMirroredCap) {
    const Ref<Sys::cAtlasManager> atlas = TestAtlas();
    const Obj<GameObject> bar =
        cDuelBar::createTiledBar(atlas, "cap_l", "mid", "", 100, 0, Sys::eOriginIs::LEFT_TOP,
                                 cDuelBar::FLAG_RIGHT_IS_REVERSE_OF_LEFT);
    ASSERT_NE(bar, nullptr);
    const Obj<TavroEngine::Mesh> mesh = bar->GetComponent<TavroEngine::MeshFilter>()->sharedMesh();
    const auto vs = mesh->vertices();
    const auto uv = mesh->uv();
    // The caps hold vertices 0 to 7 and the 4 tiles four each, so tile 3 starts at 20.
    ASSERT_EQ(vs->Length(), 8 + 4 * 4);
    EXPECT_EQ(mesh->triangles()->Length(), 3 * (4 + 2 * 4));
    EXPECT_EQ((*vs)[4].x, 84.0f) << "the right cap ends the real width";
    EXPECT_EQ((*vs)[6].x, 104.0f);
    EXPECT_EQ((*vs)[1].y, -30.0f);
    // The left cap covers u 0 to 20/256; mirrored, its inner edge is expected one texel short of
    // that, at 19/256, and its outer edge at 0.
    const float texel = 1.0f / kPage;
    EXPECT_FLOAT_EQ((*uv)[4].x, 20.0f / kPage - texel) << "mirrored: the inner edge takes the cap's far side";
    EXPECT_FLOAT_EQ((*uv)[6].x, 0.0f);
    EXPECT_EQ((*vs)[8 + 4 * 3 + 2].x, 84.0f) << "the last tile ends at the right cap";
    EXPECT_EQ(cDuelBar::createTiledBar(atlas, "cap_l", "mid", "cap_r", 30, 0, Sys::eOriginIs::CENTER, 0), nullptr);
}

TEST_F(cDuelBarTest, GlyphWidthsAndAnchoredRows) {
    const Ref<Sys::cAtlasManager> atlas = TestAtlas();
    EXPECT_EQ(cGlyphText::getTextLength(System::String(u"12.5"), atlas), 8 + 10 + 4 + 12);
    EXPECT_EQ(cGlyphText::getTextLength(System::String(u"ab"), atlas), 0);
    EXPECT_EQ(cGlyphText::createTextSprites(System::String(u""), Sys::eOriginIs::CENTER, atlas), nullptr);
    const Obj<GameObject> empty = cGlyphText::createTextSprites(System::String(u"ab"), Sys::eOriginIs::CENTER, atlas);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->transform()->childCount(), 0);

    // Children are made from the last character to the first; each hangs left of its local x.
    const Obj<GameObject> left = cGlyphText::createTextSprites(System::String(u"\u00d73"), Sys::eOriginIs::Left, atlas);
    ASSERT_EQ(left->transform()->childCount(), 2);
    EXPECT_EQ(left->transform()->GetChild(0)->localPosition(), Vector3(24, 0, 0)) << "the three ends the row";
    EXPECT_EQ(left->transform()->GetChild(1)->localPosition(), Vector3(14, 0, 0)) << "the sign starts at x 0";
    // The row is 14 + 10 = 24 wide and as high as its taller sign, 20. Centring moves the three
    // from 24 to 12, and the bottom anchor lifts it by 20, not by its own 16.
    const Obj<GameObject> bottom =
        cGlyphText::createTextSprites(System::String(u"\u00d73"), Sys::eOriginIs::CENTER_BOTTOM, atlas);
    EXPECT_EQ(bottom->transform()->GetChild(0)->localPosition(), Vector3(12, 20, 0)) << "centred, resting on y 0";

    float dx = 0, dy = 0;
    cGlyphText::AnchorShift(2, 10, 20, dx, dy);
    EXPECT_EQ(dx, 5);
    EXPECT_EQ(dy, 10);
    // dx and dy still hold 5 and 10 from the call before, so the zeros show that both are written
    // even when nothing moves.
    cGlyphText::AnchorShift(8, 10, 20, dx, dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0) << "Middle alone does not move it";
}

} // namespace
} // namespace Tovrin1::Duel
