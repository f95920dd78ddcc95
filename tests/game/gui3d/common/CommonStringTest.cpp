/*
 * Checks the string generator by building short texts and comparing vertices, texture coordinates,
 * colours and measured sizes with values worked out by hand. The layout tests make their own
 * generator with Nrodin and pass it to Build, which copies the mesh data out and destroys the
 * mesh; the measured size stays on the generator and belongs to its latest build. The last test
 * goes through the static interface instead, where Setup has to come before GenerateObj and the
 * fixture removes the shared generators afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "game/gui3d/common/cCommonString.h"
#include "game/sys/cMisc.h"
#include "game/sys/cResources.h"
#include "tests/game/sys/Gui3DTestSupport.h"

using TavroEngine::Color;
using TavroEngine::Vector2;
using TavroEngine::Vector3;
using Tovrin1::Common::cCommonString;
using Tovrin1::Common::eFont;
using Tovrin1::Sys::eOriginIs;

namespace {

Color Preset(int i) {
    return BitmapFont::cTextAttr::s_presetColor()[size_t(i)].color;
}

// A copy of one mesh's data that outlives the mesh. A glyph takes two quads of four vertices, so
// glyph g has its outline at vertices 8g to 8g + 3 and its own quad at 8g + 4 to 8g + 7. Within a
// quad, vertex 0 is top-left, 2 bottom-left and 3 bottom-right.
struct Built {
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    int32_t indices = 0;
    // Quad q of the build (the outline of glyph g is quad 2g, the glyph 2g + 1): its top-left and bottom-right.
    Vector3 TopLeft(size_t q) const { return v.at(4 * q); }
    Vector3 BottomRight(size_t q) const { return v.at(4 * q + 3); }
};

Built Build(cCommonString& gen, std::u16string_view text, eOriginIs origin = eOriginIs::LEFT_TOP) {
    // With a null mesh the generator makes a new one, which this function owns and destroys below.
    Obj<TavroEngine::Mesh> mesh = gen.genMeshStr(nullptr, text, origin);
    Built b;
    // Each read of a mesh array is a copy of its own.
    Ref<System::Array<Vector3>> v = mesh->vertices();
    Ref<System::Array<Vector2>> uv = mesh->uv();
    Ref<System::Array<Color>> colors = mesh->colors();
    b.v.assign(v->begin(), v->end());
    b.uv.assign(uv->begin(), uv->end());
    b.colors.assign(colors->begin(), colors->end());
    b.indices = mesh->triangles()->Length();
    TavroEngine::Object::DestroyImmediate(mesh);
    return b;
}

// A generator without its material (no built content here): the layout is the same.
Ref<cCommonString> Nrodin() {
    if (Tovrin1::Sys::cResources::instance() == nullptr)
        Tovrin1::Sys::cResources::Setup();
    return MakeRef<cCommonString>(eFont::NRODIN1);
}

// Needs no TearDown for the shared generators, because these tests use only their own.
class CommonStringTest : public Gui3DTests::Gui3DTest {};

} // namespace

TEST_F(CommonStringTest, GlyphsStandOnTheBaselineOverTheirOutlines) {
    Ref<cCommonString> gen = Nrodin();
    Built ab = Build(*gen, u"AB");
    // Two glyphs of two quads each: 4 x 4 vertices and 4 x 6 indices.
    ASSERT_EQ(ab.v.size(), 16u);
    EXPECT_EQ(ab.indices, 24);
    // A is 25 wide and B 24.
    EXPECT_FLOAT_EQ(gen->textWid(), 49);
    EXPECT_FLOAT_EQ(gen->textHei(), 32);
    // After the move to the left-top origin: A from 0 to 25, B from 25 to 49, cells from 0 down to -32.
    EXPECT_EQ(ab.TopLeft(1), Vector3(0, 0, 0));
    EXPECT_EQ(ab.BottomRight(1), Vector3(25, -32, 0));
    EXPECT_EQ(ab.TopLeft(3), Vector3(25, 0, 0));
    EXPECT_EQ(ab.BottomRight(3), Vector3(49, -32, 0));
    EXPECT_EQ(ab.TopLeft(0), ab.TopLeft(1)) << "the outline lies under the glyph";
    // Texture v runs upwards while sheet rows count down. A's cell starts at row 64, so its
    // outline starts at 64 + 192 = 256 and ends 32 rows lower at 288, which gives 1 - 288 / 384 =
    // 0.25.
    EXPECT_NEAR(ab.uv[0].y, 1 - 256.0f / 384, 1e-6) << "the outline copy 192 rows lower";
    EXPECT_NEAR(ab.uv[3].y, 0.25f, 1e-6);
    EXPECT_NEAR(ab.uv[4].x, 36.0f / 512, 1e-6);
    EXPECT_NEAR(ab.uv[4].y, 1 - 64.0f / 384, 1e-6);
    EXPECT_EQ(ab.colors[0], Color(0, 0, 0, 1)) << "black outline";
    EXPECT_EQ(ab.colors[4], Color(1, 1, 1, 1)) << "white glyph";

    Built centred = Build(*gen, u"AB", eOriginIs::CENTER);
    // Half of the 49 x 32 box lies on either side of the origin.
    EXPECT_EQ(centred.TopLeft(1), Vector3(-24.5f, 16, 0));
    EXPECT_EQ(centred.BottomRight(3), Vector3(24.5f, -16, 0));

    // Layout rules from the markup and the characters, by the second glyph's corners (or the sizes).
    const struct {
        // Reading the numbers: a line feed moves down 33, so two lines are 32 + 33 = 65 high and
        // as wide as the wider one, 25. Letter spacing counts only between glyphs: 25 + 1 + 24 =
        // 50. Fixed pitch advances 30, but the last glyph still ends at its own width: 30 + 24 =
        // 54.
        const char* what;
        std::u16string text;
        float wid, hei;
        Vector3 secondTopLeft;
    } cases[] = {
        {"font size 64", u"[f64]AB", 98, 64, {50, 0, 0}},
        {"line feed", u"A\nB", 25, 65, {0, -33, 0}},
        {"letter spacing 1", u"[l100]AB", 50, 32, {26, 0, 0}},
        {"fixed pitch", u"[p-]AB", 54, 32, {30, 0, 0}},
        {"code 200: the space cell", u"\u00C8A", 57, 32, {32, 0, 0}},
        {"an unclosed bracket", u"A[B", 0, 32, {25, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Built b = Build(*gen, c.text);
        // A width of 0 in the table means that the width is not checked for that case.
        if (c.wid != 0) {
            EXPECT_FLOAT_EQ(gen->textWid(), c.wid);
        }
        EXPECT_FLOAT_EQ(gen->textHei(), c.hei);
        // Quad 3 is the second glyph itself; quad 2 is its outline.
        EXPECT_EQ(b.TopLeft(3), c.secondTopLeft);
    }
    // Three glyphs of eight vertices: the text after an unclosed bracket is drawn too.
    EXPECT_EQ(Build(*gen, u"A[B").v.size(), 24u) << "\"[\" drawn as a glyph";

    Built italic = Build(*gen, u"[i]A");
    EXPECT_EQ(italic.TopLeft(1), Vector3(18, 0, 0)) << "the top corners lean right";
    EXPECT_EQ(italic.v[4 * 1 + 2], Vector3(0, -32, 0));
    // The lean counts in the measured width: 25 + 18.
    EXPECT_FLOAT_EQ(gen->textWid(), 43);

    Built located = Build(*gen, u"[x40]A");
    EXPECT_EQ(located.TopLeft(1), Vector3(0, 0, 0)) << "the bounds start at the pen's new place";
}

TEST_F(CommonStringTest, AttributesSaveRestoreAndOneRecordPerPosition) {
    Ref<cCommonString> gen = Nrodin();
    // "<" saves the current attributes before applying its own, and "[>]" brings them back, so C
    // returns to preset 2. The colours at 4, 12 and 20 are the first vertices of the three glyph
    // quads.
    Built b = Build(*gen, u"[c2]A[<c4]B[>]C");
    EXPECT_EQ(b.colors[4], Preset(2));
    EXPECT_EQ(b.colors[12], Preset(4));
    EXPECT_EQ(b.colors[20], Preset(2));
    b = Build(*gen, u"[>]A");
    EXPECT_EQ(b.colors[4], Color(1, 1, 1, 1)) << "a restore without a save changes nothing";
    b = Build(*gen, u"[c2][e4]A[c4]B");
    EXPECT_EQ(b.colors[4], Preset(2));
    EXPECT_EQ(b.colors[0], Color(0, 0, 0, 1)) << "the second bracket at a position never applies";
    EXPECT_EQ(b.colors[12], Preset(2)) << "and holds back every later one";
    b = Build(*gen, u"[e-]A");
    // The quad numbering therefore holds with the outline switched off as well.
    EXPECT_EQ(b.v.size(), 8u) << "the outline quad stays";
    EXPECT_EQ(b.colors[0], Color(1, 1, 1, 1)) << "in the white the switched-off outline carries";

    // Takes the markup without brackets and sets the generator's starting attributes, which carry
    // over into later builds. The checks after this one use a fresh generator for that reason.
    gen->readAttr(u"f64 c#ff0000");
    b = Build(*gen, u"A");
    EXPECT_FLOAT_EQ(gen->textHei(), 64);
    EXPECT_EQ(b.colors[4], Color(1, 0, 0, 1));

    Ref<cCommonString> fixed = Nrodin();
    fixed->set_isProportional(false);
    b = Build(*fixed, u"11");
    // 36 & ~31 is 32, the left edge of the cell, so the sampled columns run from 33 to 63. These
    // 30 columns are drawn on a quad only 23 wide.
    EXPECT_NEAR(b.uv[4].x, ((36 & ~31) + 1) / 512.0f, 1e-6) << "the inner 30 pixels of the cell";
    EXPECT_NEAR(b.uv[5].x - b.uv[4].x, 30 / 512.0f, 1e-6);
    EXPECT_FLOAT_EQ(b.TopLeft(3).x, 30) << "advance 30";
    EXPECT_FLOAT_EQ(b.BottomRight(1).x, 23) << "the quad keeps the table width";
}

// Empty texts measure nothing, so what is sized from them stays finite.
TEST_F(CommonStringTest, EmptyTextsMeasureZero) {
    Ref<cCommonString> gen = Nrodin();
    // Markup alone counts as empty: "[c2]" makes no glyph, and the height is 0 rather than the 32
    // of one line.
    for (std::u16string text : {u"", u"[c2]"}) {
        Built b = Build(*gen, text);
        EXPECT_TRUE(b.v.empty());
        EXPECT_EQ(gen->textWid(), 0);
        EXPECT_EQ(gen->textHei(), 0);
    }
}

class CommonStringObjectTest : public Gui3DTests::Gui3DTest {
protected:
    void TearDown() override {
        cCommonString::Remove();
        Gui3DTest::TearDown();
    }
};

TEST_F(CommonStringObjectTest, SharedGeneratorsBuildOnceAndRewriteInPlace) {
    // The shared generators are static, so this holds only while no earlier test has left them set
    // up.
    EXPECT_EQ(cCommonString::GenerateObj(eFont::NRODIN1, System::String(u"1"), eOriginIs::CENTER), nullptr)
        << "before Setup";
    if (Tovrin1::Sys::cResources::instance() == nullptr)
        Tovrin1::Sys::cResources::Setup();
    cCommonString::Setup();
    // One past the last of the three fonts, then one before the first: both ends of the range
    // answer null.
    EXPECT_EQ(cCommonString::GenerateObj(eFont(3), System::String(u"1"), eOriginIs::CENTER), nullptr);
    EXPECT_EQ(cCommonString::GenerateObj(eFont(-1), System::String(u"1"), eOriginIs::CENTER), nullptr);
    Obj<TavroEngine::GameObject> obj =
        cCommonString::GenerateObj(eFont::HTECHNO2, System::String(u"12"), eOriginIs::LEFT_TOP);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->name(), System::String(u"CommonString"));
    EXPECT_NE(obj->GetComponent<mbCommonString>(), nullptr);
    Obj<TavroEngine::Mesh> mesh = Tovrin1::Sys::cMisc::GetSharedMesh(obj);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertexCount(), 16);
    // The vertex count follows the new text, eight per glyph: 16 for "12", 24 for "345" and 8 for
    // "6".
    cCommonString::ChangeObj(eFont::HTECHNO2, obj, System::String(u"345"), eOriginIs::LEFT_TOP);
    EXPECT_EQ(Tovrin1::Sys::cMisc::GetSharedMesh(obj), mesh) << "the same mesh, rewritten";
    EXPECT_EQ(mesh->vertexCount(), 24);
    // The generator keeps nothing of the objects it serves: a mesh put on the object since is the one rewritten.
    const Obj<TavroEngine::Mesh> replaced = TavroEngine::Mesh::Create();
    obj->GetComponent<TavroEngine::MeshFilter>()->set_sharedMesh(replaced);
    cCommonString::ChangeObj(eFont::HTECHNO2, obj, System::String(u"6"), eOriginIs::LEFT_TOP);
    EXPECT_EQ(replaced->vertexCount(), 8);
    EXPECT_EQ(mesh->vertexCount(), 24) << "the mesh taken off keeps its text";
    // Puts the first mesh back before the replacement is destroyed, so the object does not keep a
    // dead mesh. It also lets the last check notice a stray write, since "9" would leave 8
    // vertices instead of 24.
    obj->GetComponent<TavroEngine::MeshFilter>()->set_sharedMesh(mesh);
    TavroEngine::Object::DestroyImmediate(replaced);
    cCommonString::ChangeObj(eFont::HTECHNO2, Obj<TavroEngine::GameObject>(), System::String(u"9"),
                             eOriginIs::LEFT_TOP); // no object, no mesh: nothing
    // An object without a mesh gets no text, and nothing is made under it.
    const Obj<TavroEngine::GameObject> place = TavroEngine::GameObject::Create(System::String(u"Place"));
    cCommonString::ChangeObj(eFont::HTECHNO2, place, System::String(u"9"), eOriginIs::LEFT_TOP);
    EXPECT_EQ(place->transform()->childCount(), 0);
    EXPECT_EQ(Tovrin1::Sys::cMisc::GetSharedMesh(place), nullptr);
    EXPECT_EQ(mesh->vertexCount(), 24) << "the object changed before keeps its text";
}
