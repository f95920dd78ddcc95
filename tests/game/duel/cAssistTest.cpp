// The duel's 2D assist helpers on a small test atlas: the bars' tile counts and real widths from the worked values,
// anchors, the refused short bar, the mirrored right cap and the bar kinds; glyph rows placed by their anchor; the
// vertex-colour tint of the active renderers.

#include <gtest/gtest.h>

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/duel/cAssist.h"
#include "game/duel/cHorizontalBar.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/gui3d/parts/mbAnimMaterial.h"
#include "game/sys/cResources.h"
#include "game/sys/cAtlas.h"
#include "platform/runtime/List.h"
#include "tests/game/duel/DuelSceneFixture.h"

namespace Tovrin1::Duel {
namespace {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

// A power of two, so a pixel position divided by the page size is exact in a float.
constexpr int kPage = 256;

// Builds the atlas in code and wraps it in a manager, so every expected number below follows from
// the sizes given here. The glyph and button names have to match the ones the helpers look up.
Ref<Sys::cAtlasManager> TestAtlas() {
    const Obj<mbAtlas> atlas = GameObject::Create(System::String(u"ChaseDuel"))->AddComponent<mbAtlas>();
    atlas->m_texWid = atlas->m_texHei = kPage;
    // A material of its own, so the atlas's quads get renderers.
    atlas->m_material = TavroEngine::Material::Create(
        System::String(u"Shader \"Test/Atlas\" { SubShader { Pass { } } }"));
    atlas->m_info = MakeRef<System::Collections::Generic::List<Ref<Sys::cAtlasInfo>>>();
    // The running left edge in pixels of the next sprite; all sprites stand in one row at v 0.
    int x = 0;
    const auto add = [&](const char* name, int w, int h) {
        // The rectangle goes in as fractions of the page, the last two values as pixels. A sprite
        // 20 wide at x 0 becomes u 0 to 20/256.
        atlas->m_info->Add(MakeRef<Sys::cAtlasInfo>(System::String::FromUTF8(name), float(x) / kPage, 0.0f,
                                                    float(w) / kPage, float(h) / kPage, w, h));
        // One empty pixel separates neighbours: cap_l covers 0 to 19, so mid starts at 21.
        x += w + 1;
    };
    // cap_l has to stay first: the mirrored cap's expected u values (0 and 19/256) count on it
    // starting at u 0.
    add("cap_l", 20, 30), add("mid", 16, 30), add("cap_r", 20, 30);
    add("dmgf_1", 8, 16), add("dmgf_2", 10, 16), add("dmgf_dot", 4, 16), add("dmgf_5", 12, 16);
    // The multiplication sign is 20 high and the other glyphs 16, which lets the bottom-anchored
    // row show whose height it uses.
    add("dmgf_x", 14, 20), add("dmgf_3", 10, 16);
    // The buttons get no right-cap sprite; their bars have to make it from the left one.
    add("button_red_left", 24, 40), add("button_red_center", 16, 40);
    add("button_green_left", 22, 36), add("button_green_center", 8, 36);
    return MakeRef<Sys::cAtlasManager>(atlas);
}

class cAssistTest : public DuelSceneTest {
protected:
    // The chase/duel atlas is shared static state, so it is dropped after each test, before the
    // base fixture is torn down; otherwise a later test could meet the sprites of an earlier one.
    void TearDown() override {
        Tovrin1::Common::cChaseDuelAtlas::Destroy();
        DuelSceneTest::TearDown();
    }
    // The test atlas as the chase/duel atlas the short overloads draw from.
    static void InstallChaseDuelAtlas() {
        // The manager is needed here only to reach the atlas's game object, which is registered as
        // the prefab; the path serves both as the bundle name and as the asset key.
        const Ref<Sys::cAtlasManager> atlas = TestAtlas();
        const std::string path = Tovrin1::Common::cChaseDuelAtlas::PREFAB_PATH;
        Sys::cResources::RegistLoadedAssets(path, {{path, atlas->script()->gameObject()}});
        // A fatal assertion leaves only this helper, so the calling test runs on even when the
        // atlas is not there.
        ASSERT_NE(Tovrin1::Common::cChaseDuelAtlas::instance(), nullptr);
    }
    // A copy: the vertex array is the mesh's copy for this call, gone with the statement.
    static TavroEngine::Vector3 Vertex(const Obj<GameObject>& bar, int32_t i) {
        return (*bar->GetComponent<TavroEngine::MeshFilter>()->sharedMesh()->vertices())[i];
    }
};

TEST_F(cAssistTest, TilesAndRealWidths) {
    // Caps of 20 leave width - 40 for tiles of 16, rounded up to whole tiles: 57 leaves 17, which
    // takes 2 tiles, so the bar becomes 20 + 32 + 20 = 72. Width 104 leaves exactly 64 and gets no
    // spare tile. With flag 1 a single centre is stretched and the asked width is kept.
    struct Row {
        float width;
        int32_t flags;
        int32_t tiles;
        float real;
    } rows[] = {{100, 0, 4, 104}, {92, 0, 4, 104}, {104, 0, 4, 104}, {57, 0, 2, 72}, {100, 1, 1, 100}};
    for (const Row& r : rows) {
        const auto l = cHorizontalBar::layout(20, 16, 20, 30, r.width, 10, r.flags);
        ASSERT_TRUE(l.has_value()) << r.width;
        EXPECT_EQ(l->tiles, r.tiles) << r.width;
        EXPECT_EQ(l->width, r.real) << r.width;
    }
    // No room for a centre between the caps: refused.
    EXPECT_FALSE(cHorizontalBar::layout(20, 16, 20, 30, 40.5f, 10, 0).has_value());
    // Narrower than the two caps together (40) is refused as well when tiling.
    EXPECT_FALSE(cHorizontalBar::layout(20, 16, 20, 30, 12, 10, 0).has_value());
    // The same width of 12 gets a layout once the centre is scaled instead of tiled.
    EXPECT_TRUE(cHorizontalBar::layout(20, 16, 20, 30, 12, 10, cHorizontalBar::FLAG_CENTER_SCALING).has_value());
}

TEST_F(cAssistTest, AnchorCorners) {
    // The corner is the bar's top left with y pointing up, and it is shifted by the real width of
    // 104, not the 100 asked for: right anchors give -104, centred ones -52. Bottom anchors lift
    // the top edge by the full height of 30, middle ones by 15. The values 0 and 20 are placed
    // like the centre, 10.
    struct Row {
        int32_t anchor;
        float x0, y0;
    } rows[] = {{5, 0, 0}, {7, -104, 0}, {10, -52, 15}, {13, 0, 30}, {15, -104, 30}, {0, -52, 15}, {20, -52, 15}};
    for (const Row& r : rows) {
        const auto l = cHorizontalBar::layout(20, 16, 20, 30, 100, r.anchor, 0);
        EXPECT_EQ(l->x0, r.x0) << r.anchor;
        EXPECT_EQ(l->y0, r.y0) << r.anchor;
    }
}

TEST_F(cAssistTest, MeshQuadsAndTheMirroredCap) {
    const Ref<Sys::cAtlasManager> atlas = TestAtlas();
    // The right cap's name may stay empty because the flag takes that cap from the left sprite.
    const Obj<GameObject> bar =
        cHorizontalBar::createHorizontalBar(atlas, "cap_l", "mid", "", 100, 0, Sys::eOriginIs::LEFT_TOP,
                                            cHorizontalBar::FLAG_RIGHT_IS_REVERSE_OF_LEFT);
    ASSERT_NE(bar, nullptr);
    const Obj<TavroEngine::Mesh> mesh = bar->GetComponent<TavroEngine::MeshFilter>()->sharedMesh();
    const auto vs = mesh->vertices();
    const auto uv = mesh->uv();
    // The caps' quads come first, left in 0 to 3 and right in 4 to 7; the 4 tiles follow from
    // index 8, which makes 24 vertices.
    ASSERT_EQ(vs->Length(), 8 + 4 * 4);
    // Two triangles per quad: 4 for the caps and 8 for the tiles, 36 indices in all.
    EXPECT_EQ(mesh->triangles()->Length(), 3 * (4 + 2 * 4));
    EXPECT_EQ((*vs)[4].x, 84.0f) << "the right cap ends the real width";
    EXPECT_EQ((*vs)[6].x, 104.0f);
    EXPECT_EQ((*vs)[1].y, -30.0f);
    const float texel = 1.0f / kPage;
    // The far side is taken one texel in: cap_l spans 20 texels, so the inner edge reads 19/256.
    EXPECT_FLOAT_EQ((*uv)[4].x, 20.0f / kPage - texel) << "mirrored: the inner edge takes the cap's far side";
    EXPECT_FLOAT_EQ((*uv)[6].x, 0.0f);
    // Vertex 22 is on the right edge of the fourth tile: 20 + 4 x 16 = 84, the x where the right
    // cap begins, so no gap shows.
    EXPECT_EQ((*vs)[8 + 4 * 3 + 2].x, 84.0f) << "the last tile ends at the right cap";
    // The refusal of layout comes through as a null object: 30 is less than the caps' 40.
    EXPECT_EQ(cHorizontalBar::createHorizontalBar(atlas, "cap_l", "mid", "cap_r", 30, 0, Sys::eOriginIs::CENTER, 0), nullptr);
}

TEST_F(cAssistTest, GlyphWidthsAndAnchoredRows) {
    const Ref<Sys::cAtlasManager> atlas = TestAtlas();
    EXPECT_EQ(cAssist::getTextLength(System::String(u"12.5"), atlas), 8 + 10 + 4 + 12);
    // Characters without a glyph add no width, and below they add no child either.
    EXPECT_EQ(cAssist::getTextLength(System::String(u"ab"), atlas), 0);
    EXPECT_EQ(cAssist::createTextSprites(System::String(u""), Sys::eOriginIs::CENTER, atlas), nullptr);
    // Only an empty text gives null; a text without one known glyph still gives a root, just with
    // no children.
    const Obj<GameObject> empty = cAssist::createTextSprites(System::String(u"ab"), Sys::eOriginIs::CENTER, atlas);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->transform()->childCount(), 0);

    // Children are made from the last character to the first; each hangs left of its local x.
    const Obj<GameObject> left = cAssist::createTextSprites(System::String(u"\u00d73"), Sys::eOriginIs::Left, atlas);
    ASSERT_EQ(left->transform()->childCount(), 2);
    // The row is 14 + 10 = 24 wide. The three is placed by its right edge at 24, and the sign by
    // its own at 24 - 10 = 14.
    EXPECT_EQ(left->transform()->GetChild(0)->localPosition(), Vector3(24, 0, 0)) << "the three ends the row";
    EXPECT_EQ(left->transform()->GetChild(1)->localPosition(), Vector3(14, 0, 0)) << "the sign starts at x 0";
    const Obj<GameObject> bottom =
        cAssist::createTextSprites(System::String(u"\u00d73"), Sys::eOriginIs::CENTER_BOTTOM, atlas);
    // Half the row's width is taken off x, 24 - 12 = 12. The y of 20 is the sign's height,
    // although this child, the three, is only 16 high.
    EXPECT_EQ(bottom->transform()->GetChild(0)->localPosition(), Vector3(12, 20, 0)) << "centred, resting on y 0";

    float dx = 0, dy = 0;
    // Anchor 2 names just the horizontal centre, yet the shift is half the size on both axes: 5 of
    // 10 and 10 of 20.
    cAssist::anchorShift(2, 10, 20, dx, dy);
    EXPECT_EQ(dx, 5);
    EXPECT_EQ(dy, 10);
    cAssist::anchorShift(8, 10, 20, dx, dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0) << "Middle alone does not move it";
}

TEST_F(cAssistTest, BarKindsTakeTheirSpritesHeightsAndMirrorTheButtonsCap) {
    InstallChaseDuelAtlas();
    // Red: caps 24 wide, tiles of 16; 100 asked gives G 52, T 4 and a real width of 112; 40 high whatever is passed.
    const Obj<GameObject> red =
        cHorizontalBar::createHorizontalBar(eHorizontalBar::RedButton, 100, 64, Sys::eOriginIs::LEFT_TOP, 0);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->GetComponent<TavroEngine::MeshFilter>()->sharedMesh()->vertices()->Length(), 8 + 4 * 4);
    EXPECT_EQ(Vertex(red, 6).x, 112.0f);
    EXPECT_EQ(Vertex(red, 1).y, -40.0f) << "the sprite's height, not the one passed";
    const auto uv = red->GetComponent<TavroEngine::MeshFilter>()->sharedMesh()->uv();
    // Vertices 0 and 6 lie on the outer edges of the left and right caps, so an equal u means both
    // read the same side of the one sprite.
    EXPECT_FLOAT_EQ((*uv)[6].x, (*uv)[0].x) << "the right cap is the left one mirrored without the flag";
    // Kind 0 (and 1) is the green button.
    for (const eHorizontalBar kind : {eHorizontalBar::None, eHorizontalBar::GreenButton}) {
        const Obj<GameObject> green = cHorizontalBar::createHorizontalBar(kind, 60, 0, Sys::eOriginIs::LEFT_TOP, 0);
        ASSERT_NE(green, nullptr) << int(kind);
        EXPECT_EQ(Vertex(green, 1).y, -36.0f);
        EXPECT_EQ(Vertex(green, 6).x, 60.0f) << "22 + 2 x 8 + 22";
    }
}

TEST_F(cAssistTest, ChangeColorTintsTheActiveRenderersByVertexColour) {
    const Ref<Sys::cAtlasManager> atlas = TestAtlas();
    const Obj<GameObject> root = GameObject::Create(System::String(u"row"));
    const auto sprite = [&](const char* name) {
        const Obj<GameObject> s = atlas->GenerateObj(name, Sys::eOriginIs::CENTER, 0.0f, 0.0f, false);
        s->transform()->set_parent(root->transform());
        return s;
    };
    // Three cases under one root: an active sprite without a tint component, an inactive one, and
    // one that already has its own.
    const Obj<GameObject> shown = sprite("dmgf_1"), hidden = sprite("dmgf_2"), kept = sprite("dmgf_3");
    hidden->SetActive(false);
    const Obj<mbAnimMaterialColor> own = kept->AddComponent<mbAnimMaterialColor>();
    // A component added directly starts in material mode, which changeColor has to leave as it is.
    ASSERT_NE(own->m_animMaterialColor, nullptr);
    const TavroEngine::Color tint(1, 0.5f, 0.25f, 0.5f);
    cAssist::changeColor(root, tint);
    const Obj<mbAnimMaterialColor> added = shown->GetComponent<mbAnimMaterialColor>();
    ASSERT_NE(added, nullptr);
    EXPECT_NE(added->m_animMeshColor, nullptr) << "a new tint is a vertex colour";
    EXPECT_EQ(added->m_animMaterialColor, nullptr);
    EXPECT_EQ(added->m_materialColor, tint);
    EXPECT_EQ(hidden->GetComponent<mbAnimMaterialColor>(), nullptr) << "inactive objects are skipped";
    EXPECT_NE(own->m_animMaterialColor, nullptr) << "one already there keeps its material mode";
    EXPECT_EQ(own->m_animMeshColor, nullptr);
    EXPECT_EQ(own->m_materialColor, tint);
    // Applied in the late update, to the sprite's own mesh copy.
    Step(1.0 / 60.0);
    const auto colors = shown->GetComponent<TavroEngine::MeshFilter>()->sharedMesh()->colors();
    ASSERT_NE(colors, nullptr);
    ASSERT_GT(colors->Length(), 0);
    // Vertex colours are kept in bytes.
    EXPECT_NEAR((*colors)[0].g, tint.g, 1 / 255.0f);
    // 0.25 is 63.75 of 255, so the stored byte is off by a fraction of a step; one whole step is
    // allowed whichever way it is rounded.
    EXPECT_NEAR((*colors)[0].b, tint.b, 1 / 255.0f);
    EXPECT_NEAR((*colors)[0].a, tint.a, 1 / 255.0f);
    // An empty object is accepted; the check is just that the call returns.
    cAssist::changeColor(Obj<GameObject>(), tint);
}

TEST_F(cAssistTest, TheGlyphTableHoldsExactlyItsCharactersAndIsMadeAgainAfterItIsDropped) {
    // Another test may have made the static table already, so it is dropped first to start from a
    // known state.
    cAssist::destroyFontDictionary();
    EXPECT_EQ(cAssist::s_FontDictionary, nullptr);
    const auto& table = cAssist::fontDictionary();
    EXPECT_EQ(table.size(), 14u) << "the digits, '.', the multiplication sign, '#' and ':'";
    EXPECT_EQ(table.count(u'/'), 0u);
    EXPECT_EQ(table.at(u'\u00d7'), "dmgf_x");
    // Only the mapping is checked: the test atlas has no sprite of this name.
    EXPECT_EQ(table.at(u'#'), "dmgf_LV");
    EXPECT_EQ(table.count(u'a'), 0u);
    InstallChaseDuelAtlas();
    // Dropped again so that the next call has to make the table itself; the reference taken above
    // is not read after this.
    cAssist::destroyFontDictionary();
    const Obj<GameObject> row = cAssist::createTextSprites(System::String(u"12"), Sys::eOriginIs::RIGHT_TOP);
    ASSERT_NE(row, nullptr) << "the chase/duel atlas without an atlas passed";
    EXPECT_EQ(row->name(), System::String(u"Duel_cAssit_Created"));
    EXPECT_EQ(row->transform()->childCount(), 2);
    // Glyphs of 8 and 10, measured on the installed atlas because none is passed.
    EXPECT_EQ(cAssist::getTextLength(System::String(u"12")), 18.0f);
    // The table is made before the text is looked at, an empty one too.
    cAssist::destroyFontDictionary();
    EXPECT_EQ(cAssist::createTextSprites(System::String(u""), Sys::eOriginIs::CENTER), nullptr);
    EXPECT_NE(cAssist::s_FontDictionary, nullptr);
}

} // namespace
} // namespace Tovrin1::Duel
