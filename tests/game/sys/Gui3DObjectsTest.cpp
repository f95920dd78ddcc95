// The 2D layer's display objects and helpers, as values: meshes written from makers, atlas quads, tiles and fans,
// textured quads, fades and their clocks, the GUI roots, divided-camera viewports, the frame-rate meter and the
// scroll bar's parameters and knob.

#include <gtest/gtest.h>

#include <functional>

#include <cmath>
#include <numbers>

#include "engine/player/TimeManager.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/gui3d/bitmapfont/cTextAttr.h"
#include "game/sys/cAtlas.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cDivideCamera.h"
#include "game/sys/cFade.h"
#include "game/sys/cGUIRoot.h"
#include "game/sys/cMeasureFps.h"
#include "game/sys/cMeshMaker.h"
#include "game/sys/cResources.h"
#include "game/sys/cTexObj.h"
#include "game/sys/cTextObj.h"
#include "game/sys/cWWW.h"
#include "game/sys/mbGuiScrollBar.h"
#include "tests/game/sys/Gui3DTestSupport.h"
#include "tests/support/LogCapture.h"

namespace Gui3DTests {

using namespace Tovrin1::Sys;
using System::String;
using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Mesh;
using TavroEngine::Vector2;
using TavroEngine::Vector3;

const Color kWhite(1, 1, 1, 1);

// Copies the managed array into a std::vector, so that a test can compare it with == against a
// literal vector, index it and loop over it. The copy is independent of the mesh or atlas it came
// from. The reference is dereferenced unchecked, so a null array must not be passed.
template <class T> std::vector<T> Items(const Ref<System::Array<T>>& a) {
    return {a->begin(), a->end()};
}

// --- meshes

TEST_F(Gui3DTest, MeshesAreReplacedWholeAndRecoloured) {
    // The maker collects vertices, UVs, colours and indices for one rectangle. The 0 given to
    // AddRectTriangles is the index of the rectangle's first vertex, so its six indices stay
    // within 0 to 3: two triangles sharing the edge between corners 1 and 3.
    cMeshMaker maker;
    maker.AddRectVertices(0, 10, 20, 0, 0);
    maker.AddRectUv(0, 1, 1, 0);
    maker.AddRectColors(kWhite);
    maker.AddRectTriangles(0);
    Obj<Mesh> mesh = cMeshUtil::UpdateMesh(nullptr, maker);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertexCount(), 4);
    EXPECT_EQ(Items(mesh->triangles()), (std::vector<int32_t>{0, 1, 3, 3, 1, 2}));
    // Identity matters here: mesh filters hold the mesh itself, so an update that returned a
    // different mesh would leave them showing the old one.
    EXPECT_EQ(cMeshUtil::UpdateMesh(mesh, maker), mesh) << "an existing mesh is rewritten, not replaced";

    // Alpha is clamped to 0..1 before it is stored: 1.5 becomes 1 and -1 becomes 0. The value 0.25
    // has no exact 8-bit form (64/255 is about 0.251), hence the tolerance of one 8-bit step.
    for (const auto& [alpha, expected] : {std::pair{1.5f, 1.0f}, std::pair{-1.0f, 0.0f}, std::pair{0.25f, 0.25f}}) {
        cMeshUtil::SetAlpha(mesh, alpha);
        for (const Color& c : Items(mesh->colors())) // colours are kept in 8 bits
            EXPECT_NEAR(c.a, expected, 1.0 / 255) << alpha;
    }
    EXPECT_EQ(Items(mesh->triangles()).size(), 6u) << "recolouring keeps the geometry";

    // A mesh without colours gets black ones, made opaque by SetAlpha(1).
    Obj<Mesh> bare = cMeshUtil::UpdateMesh(nullptr, maker.p_vertices, maker.p_uv, maker.p_triangles, {});
    // The wrapper edits a mesh that was built with an empty colour list. The result is read only
    // after Update, and there must then be one colour for each of the four vertices, with black as
    // the base and only the alpha taken from the call.
    cMesh edit(bare);
    edit.SetAlpha(1);
    edit.Update();
    EXPECT_EQ(Items(bare->colors()), std::vector<Color>(4, Color(0, 0, 0, 1)));
}

// --- atlases

class AtlasTest : public Gui3DTest {
protected:
    // Fills the atlas by hand with what its methods read: the texture size, a material and the
    // image table. Table rectangles are fractions of the texture and are followed by the size in
    // pixels. For "panel", x is 64 / 256 = 0.25 and y is 32 / 128 = 0.25, and the width and height
    // work out to 0.25 in the same way.
    void SetUp() override {
        Gui3DTest::SetUp();
        Obj<GameObject> holder = GameObject::Create(String(u"Atlas"));
        atlas = holder->AddComponent<mbAtlas>();
        atlas->m_texWid = 256;
        atlas->m_texHei = 128;
        atlas->m_material = TavroEngine::Material::Create(gui3d_shader());
        atlas->m_info = MakeRef<System::Collections::Generic::List<Ref<cAtlasInfo>>>();
        // "panel": 64 x 32 pixels at atlas pixel (64, 32); "empty": an image of no pixels.
        atlas->m_info->Add(MakeRef<cAtlasInfo>(String(u"panel"), 0.25f, 0.25f, 0.25f, 0.25f, 64, 32));
        atlas->m_info->Add(MakeRef<cAtlasInfo>(String(u"empty"), 0.5f, 0.5f, 0, 0, 0, 0));
    }
    static Obj<TavroEngine::Shader> gui3d_shader() {
        return TavroEngine::Shader::Find(String::FromUTF8("GUI3D/Alpha Blend Back"));
    }
    // Built through the manager's forwards, as a caller appending images does.
    const cMeshMaker& Build(Ref<cAtlasMeshSpec> spec) {
        // The manager is a local that ends with this call, but the maker belongs to the atlas, so
        // the returned reference stays valid as long as the atlas does. initMakeMesh has to come
        // before makeMesh, or quads of the previous build would still be counted. Finish reading
        // one result before building the next.
        Tovrin1::Sys::cAtlasManager manager(atlas);
        manager.initMakeMesh();
        manager.makeMesh(spec);
        return *atlas->maker();
    }
    Obj<mbAtlas> atlas;
};

TEST_F(AtlasTest, QuadsTakeTheImageSizeAndTheirAnchor) {
    // A width or height of 0 or less means the image's own 64 x 32 pixels. The anchor is the point
    // of the quad that lies on the origin, with y growing upwards: RIGHT_BOTTOM at 100 x 50
    // therefore starts at (-100, 50) and ends at (0, 0). NONE gives the same corners as LEFT_TOP.
    const struct {
        float wid, hei;
        eOriginIs origin;
        Vector3 leftTop, rightBottom;
    } cases[] = {
        {0, 0, eOriginIs::LEFT_TOP, {0, 0, 0}, {64, -32, 0}},
        {100, 50, eOriginIs::CENTER, {-50, 25, 0}, {50, -25, 0}},
        {100, 50, eOriginIs::RIGHT_BOTTOM, {-100, 50, 0}, {0, 0, 0}},
        {-3, 0, eOriginIs::NONE, {0, 0, 0}, {64, -32, 0}},
    };
    for (const auto& c : cases) {
        const cMeshMaker& m = Build(MakeRef<cAtlasMeshSpec>("panel", c.origin, c.wid, c.hei, false));
        // Corners run left-top, right-top, right-bottom, left-bottom, so 0 and 2 are opposite ones
        // and fix the whole rectangle.
        ASSERT_EQ(m.p_vertices.size(), 4u);
        EXPECT_EQ(m.p_vertices[0], c.leftTop) << c.wid << " x " << c.hei;
        EXPECT_EQ(m.p_vertices[2], c.rightBottom) << c.wid << " x " << c.hei;
        // The v coordinate grows upwards, so the image's top edge is y + height = 0.25 + 0.25 =
        // 0.5 and its bottom edge is y = 0.25. The UVs are the same for each size and anchor,
        // because an untiled quad stretches the whole image.
        EXPECT_EQ(m.p_uv[0], Vector2(0.25f, 0.5f)) << "left-top texture corner";
        EXPECT_EQ(m.p_uv[2], Vector2(0.5f, 0.25f));
    }
    EXPECT_TRUE(Build(MakeRef<cAtlasMeshSpec>("nope", 10, 10, false)).p_vertices.empty())
        << "unknown names draw nothing";
}

// The atlas's single-image meshes follow their tile flag (a 160-pixel strip of a 64-pixel image: three tiles); the
// manager's forwards build plain quads whatever the flag says.
TEST_F(AtlasTest, SingleImageMeshesTileOnTheAtlasAndNotThroughTheManager) {
    Tovrin1::Sys::cAtlasManager manager(atlas);
    const Color white(1, 1, 1, 1);
    const Vector3 at(0, 0, 0);
    // Each row holds one GenerateMesh overload, called once on the atlas and once on the manager
    // with the tile flag left open, so one loop can run all of them. The lambdas capture by
    // reference and must run while manager, white and at are still alive. The form text names the
    // overload in a failure message.
    const struct {
        const char* form;
        std::function<Obj<TavroEngine::Mesh>(bool)> onAtlas, onManager;
    } cases[] = {
        {"name, color, org, origin",
         [&](bool t) { return atlas->GenerateMesh("panel", white, at, eOriginIs::LEFT_TOP, 160, 32, t); },
         [&](bool t) { return manager.GenerateMesh("panel", white, at, eOriginIs::LEFT_TOP, 160, 32, t); }},
        {"name, org, origin", [&](bool t) { return atlas->GenerateMesh("panel", at, eOriginIs::LEFT_TOP, 160, 32, t); },
         [&](bool t) { return manager.GenerateMesh("panel", at, eOriginIs::LEFT_TOP, 160, 32, t); }},
        {"name, color, origin",
         [&](bool t) { return atlas->GenerateMesh("panel", white, eOriginIs::LEFT_TOP, 160, 32, t); },
         [&](bool t) { return manager.GenerateMesh("panel", white, eOriginIs::LEFT_TOP, 160, 32, t); }},
        {"name, origin", [&](bool t) { return atlas->GenerateMesh("panel", eOriginIs::LEFT_TOP, 160, 32, t); },
         [&](bool t) { return manager.GenerateMesh("panel", eOriginIs::LEFT_TOP, 160, 32, t); }},
        {"name", [&](bool t) { return atlas->GenerateMesh("panel", 160, 32, t); },
         [&](bool t) { return manager.GenerateMesh("panel", 160, 32, t); }},
    };
    for (const auto& c : cases) {
        // A strip of 160 needs 160 / 64 = 2.5 images, which rounds up to three quads of four
        // vertices. Without tiling a single quad is stretched over the same area.
        EXPECT_EQ(c.onAtlas(true)->vertexCount(), 12) << c.form;
        EXPECT_EQ(c.onAtlas(false)->vertexCount(), 4) << c.form;
        EXPECT_EQ(c.onManager(true)->vertexCount(), 4) << c.form;
    }
}

TEST_F(AtlasTest, TilesCoverTheAreaWithCutLastTiles) {
    // 2.5 images wide, one high: three quads, the last showing the left half of the image.
    const cMeshMaker& m = Build(MakeRef<cAtlasMeshSpec>("panel", eOriginIs::LEFT_TOP, 160, 32, true));
    // Tiles share no vertices: three quads give 3 * 4 = 12 vertices and 3 * 6 = 18 indices.
    // Separate corners are needed because neighbouring tiles meet at the same position with
    // different UVs.
    ASSERT_EQ(m.p_vertices.size(), 12u);
    EXPECT_EQ(m.p_triangles.size(), 18u);
    // The third tile starts at 2 * 64 = 128 and is cut at 160, so it shows 32 of the image's 64
    // pixels. Its right-hand u is therefore 0.25 + 0.25 * 32 / 64 = 0.375 and not the image's full
    // 0.5. The image is cut here, not squeezed.
    EXPECT_EQ(m.p_vertices[8], Vector3(128, 0, 0));
    EXPECT_EQ(m.p_vertices[9], Vector3(160, 0, 0));
    EXPECT_FLOAT_EQ(m.p_uv[9].x, 0.25f + 0.125f);
    // Index 12 is the first of the third quad (2 * 6) and must name that quad's first vertex, 8 (2
    // * 4). Without this offset the later tiles would draw the first one again.
    EXPECT_EQ(m.p_triangles[12], 8);
    // Two rows: the second is cut at the top part of the image.
    const cMeshMaker& rows = Build(MakeRef<cAtlasMeshSpec>("panel", eOriginIs::LEFT_TOP, 64, 48, true));
    // A height of 48 is 1.5 rows of 32, so the second row is 16 high. Vertex 6 is the right-bottom
    // corner of the second quad (4 + 2), and its v has gone down from the top edge, 0.5, by half
    // the image height of 0.25.
    ASSERT_EQ(rows.p_vertices.size(), 8u);
    EXPECT_EQ(rows.p_vertices[6], Vector3(64, -48, 0));
    EXPECT_FLOAT_EQ(rows.p_uv[6].y, 0.5f - 0.125f);
    // An image of no pixels never covers anything: nothing is built and the build ends.
    EXPECT_TRUE(Build(MakeRef<cAtlasMeshSpec>("empty", eOriginIs::LEFT_TOP, 64, 48, true)).p_vertices.empty());
}

// A fan is one centre vertex followed by a ring of vertices on an ellipse that fits the quad's
// width and height. The rows cover the angle sequence: a step that doesn't divide the span ends
// with a shorter one (0, 0.4, 0.8, then 1), and a falling range with a negative step gives the
// same rising angles as its mirror.
TEST_F(AtlasTest, FansStepFromTheSmallerToTheLargerAngle) {
    const float pi = std::numbers::pi_v<float>;
    const struct {
        float from, to, step;
        std::vector<float> angles;
    } cases[] = {
        {0, pi, pi / 2, {0, pi / 2, pi}},
        {0, 1, 0.4f, {0, 0.4f, 0.8f, 1}},
        {1, 0, -0.4f, {0, 0.4f, 0.8f, 1}},
        {0, 1, 0, {0, 1}},       // a step of 0 goes to the end at once
        {0, 1, NAN, {0, 1}},     // so does a step that is not a number
        {0.5f, 0.5f, 0, {0.5f}}, // no span: one ring vertex, no triangle
    };
    auto tiny = MakeRef<cAtlasMeshSpec>("panel", eOriginIs::CENTER, 100, 50, false);
    // A span of 1 by steps of 1e-9 would ask for a billion segments. The count stops at
    // kMaxFanSegments instead, and N segments need N + 1 ring vertices plus the centre, hence the
    // + 2.
    tiny->SetFan(0, 1, 1e-9f);
    EXPECT_EQ(Build(tiny).p_vertices.size(), size_t(mbAtlas::kMaxFanSegments) + 2) << "a tiny step is bounded";
    for (const auto& c : cases) {
        auto spec = MakeRef<cAtlasMeshSpec>("panel", Vector3(0, 0, -5), eOriginIs::CENTER, 100, 50, false);
        spec->SetFan(c.from, c.to, c.step);
        const cMeshMaker& m = Build(spec);
        // The loop below indexes up to angles.size(), so a wrong count has to end the test here
        // and not read past the vector. The extra vertex is the centre.
        ASSERT_EQ(m.p_vertices.size(), c.angles.size() + 1) << c.from << ".." << c.to << " by " << c.step;
        EXPECT_EQ(m.p_vertices[0], Vector3(0, 0, -5));
        EXPECT_EQ(m.p_uv[0], Vector2(0.375f, 0.375f)) << "the image's centre";
        for (size_t i = 0; i < c.angles.size(); ++i) {
            // Half of the 100 x 50 size gives the radii 50 and 25. The centre sits at z -5 through
            // the spec's offset, and the ring's x and y are measured around that offset's x and y
            // of 0.
            EXPECT_NEAR(m.p_vertices[i + 1].x, 50 * std::cos(c.angles[i]), 1e-4);
            EXPECT_NEAR(m.p_vertices[i + 1].y, 25 * std::sin(c.angles[i]), 1e-4);
            // At pi / 2 the vertex is at the top, y = 25, while its v is 0.375 - 0.125 = 0.25, the
            // value a plain quad has on its bottom edge. Code that swaps a fan for a quad will see
            // the image turned upside down.
            EXPECT_NEAR(m.p_uv[i + 1].y, 0.375f - 0.125f * std::sin(c.angles[i]), 1e-6) << "mirrored vertically";
        }
        // Each neighbouring pair of ring vertices makes one triangle with the centre, so n angles
        // give n - 1 triangles. Three angles give (1, 0, 2) and (2, 0, 3), whose last index is 3,
        // the number of angles.
        EXPECT_EQ(m.p_triangles.size(), (c.angles.size() - 1) * 3);
        // A single angle builds no triangle, and back() or begin() + 3 on an empty index list
        // would be undefined behaviour.
        if (c.angles.size() > 1) {
            EXPECT_EQ(m.p_triangles.back(), int32_t(c.angles.size()));
        }
        if (c.angles.size() > 1) {
            EXPECT_EQ((std::vector<int32_t>(m.p_triangles.begin(), m.p_triangles.begin() + 3)),
                      (std::vector<int32_t>{1, 0, 2}));
        }
    }
}

TEST_F(AtlasTest, BordersShrinkEntriesAndMaterialsShowOneImage) {
    // A border of 1 moves each edge of the image inwards by one pixel: the left edge goes from 64
    // to 65 and the width loses one pixel on both sides, 64 - 2 = 62. The pixel size in the entry
    // shrinks too, so a quad that takes the image's own size becomes 62 x 30.
    atlas->SetBorder("panel", eBorderFlag::ALL, 1);
    Ref<cAtlasInfo> panel = atlas->GetInfo("panel");
    EXPECT_FLOAT_EQ(panel->x, 65.0f / 256);
    EXPECT_FLOAT_EQ(panel->y, 33.0f / 128);
    EXPECT_FLOAT_EQ(panel->width, 62.0f / 256);
    EXPECT_FLOAT_EQ(panel->height, 30.0f / 128);
    EXPECT_EQ(panel->texWid, 62);
    EXPECT_EQ(panel->texHei, 30);
    atlas->SetBorder("nope", eBorderFlag::ALL, 1); // unknown: nothing happens
    // The second argument must be contained in the first as a whole. LEFT_TOP covers TOP, but it
    // doesn't cover RIGHT_TOP.
    EXPECT_TRUE(mbAtlas::has(eBorderFlag::LEFT_TOP, eBorderFlag::TOP));
    EXPECT_FALSE(mbAtlas::has(eBorderFlag::LEFT_TOP, eBorderFlag::RIGHT_TOP));
    EXPECT_EQ(panel->ToString(), String::FromUTF8("\"panel\"") +
                                     TavroEngine::Rect(panel->x, panel->y, panel->width, panel->height).ToString() +
                                     String::FromUTF8(",62,30"));

    // The material is given the entry as it stands now, so its offset is the shrunken one, 65 /
    // 256, and not the 0.25 from the set-up. Both textures get the same offset, which keeps the
    // mask lined up with the image.
    Obj<TavroEngine::Material> m = atlas->GenerateMaterial("panel");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetTextureOffset(String(u"_MainTex")), Vector2(panel->x, panel->y));
    EXPECT_EQ(m->GetTextureOffset(String(u"_MaskTex")), Vector2(panel->x, panel->y));
    EXPECT_EQ(atlas->GenerateMaterial("nope"), nullptr);
}

TEST_F(AtlasTest, BuiltObjectsFreeTheirMeshButNotTheAtlasMaterial) {
    // Both specs go into one mesh: two quads of four vertices, drawn with a single material. The
    // second is moved 100 units to the right by its offset.
    SpecList specs{MakeRef<cAtlasMeshSpec>("panel", eOriginIs::CENTER, 0, 0, false),
                   MakeRef<cAtlasMeshSpec>("panel", Vector3(100, 0, 0), eOriginIs::CENTER, 0, 0, false)};
    Obj<GameObject> obj = atlas->GenerateObj(&specs);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->name(), String(u"panel"));
    EXPECT_EQ(obj->layer(), 30) << "the GUI3D layer";
    // The mesh is fetched while the object still exists. The handle then serves as a probe, since
    // it compares equal to null once the engine has destroyed the mesh behind it.
    Obj<Mesh> mesh = obj->GetComponent<TavroEngine::MeshFilter>()->sharedMesh();
    EXPECT_EQ(mesh->vertexCount(), 8);
    // The cast picks the overload that takes a list, because a bare nullptr doesn't say which
    // pointer is meant. A null list and an empty list give the same answer, a null object.
    EXPECT_EQ(atlas->GenerateObj(static_cast<const SpecList*>(nullptr)), nullptr);
    SpecList none;
    EXPECT_EQ(atlas->GenerateObj(&none), nullptr);

    // Immediate destruction is used so that the handles can be checked on the next line, without
    // running a frame first.
    TavroEngine::Object::DestroyImmediate(obj);
    EXPECT_EQ(mesh, nullptr) << "the mesh went with its object";
    EXPECT_NE(atlas->m_material, nullptr) << "the shared material stays";

    // Destroying a built object must leave the atlas usable: its image table still answers and
    // further objects can still be built from it.
    cAtlasManager manager(atlas);
    EXPECT_EQ(manager.GetTexWid("panel"), 64);
    EXPECT_NE(manager.GenerateObj("panel", 10.0f, 10.0f, false), nullptr);
}

// --- textured quads

TEST_F(Gui3DTest, TexturedQuadsTakeTheTextureSizeWhereNoneIsGiven) {
    cTexObj::Setup();
    Obj<TavroEngine::Texture2D> tex = TavroEngine::Texture2D::Create(64, 32);
    // Width and height fall back separately: -1 x 7 takes the texture's width of 64 but keeps the
    // given height of 7.
    const struct {
        float wid, hei;
        float w, h;
    } cases[] = {{0, 0, 64, 32}, {100, 0, 100, 32}, {-1, 7, 64, 7}};
    for (const auto& c : cases) {
        Obj<GameObject> obj = cTexObj::Generate(tex, c.wid, c.hei, kWhite, eOriginIs::LEFT_TOP);
        ASSERT_NE(obj, nullptr);
        auto v = Items(obj->GetComponent<TavroEngine::MeshFilter>()->sharedMesh()->vertices());
        // In these quads the right-bottom corner is vertex 3, while in atlas quads it is vertex 2.
        // Code that touches single corners can't be shared between the two.
        EXPECT_EQ(v[3], Vector3(c.w, -c.h, 0)) << c.wid << " x " << c.hei;
        // A quad made from a texture has a material of its own, which the flag marks for freeing
        // along with the object. The quad made from an existing material further down must not
        // free it.
        EXPECT_TRUE(obj->GetComponent<mbTexObj>()->destroyMaterial());
    }
    EXPECT_EQ(cTexObj::Generate(Obj<TavroEngine::Texture>(), 1, 1, kWhite, eOriginIs::CENTER), nullptr);

    // Fewer than four colours are allowed, and the missing corners are filled with white. The null
    // texture is accepted by the constructor, unlike by Generate, which returns null for it.
    cTexObj twoColours(nullptr, {Color(1, 0, 0, 1), Color(0, 1, 0, 1)});
    EXPECT_EQ(twoColours.vertColors(), (std::vector<Color>{Color(1, 0, 0, 1), Color(0, 1, 0, 1), kWhite, kWhite}));
    EXPECT_NE(twoColours.shader(), nullptr) << "the GUI shader stands in for a missing one";

    // A quad over an existing material tints that material and leaves it alive with the object.
    Obj<TavroEngine::Material> shared = TavroEngine::Material::Create(twoColours.shader());
    shared->set_mainTexture(tex);
    Obj<GameObject> quad = cTexObj::Generate(shared, 0, 0, Color(0.5f, 0.5f, 0.5f, 1), eOriginIs::CENTER);
    EXPECT_EQ(shared->color(), Color(0.5f, 0.5f, 0.5f, 1));
    TavroEngine::Object::DestroyImmediate(quad);
    EXPECT_NE(shared, nullptr);
    cTexObj::Remove();
}

// --- fades

// A fade on a clock the test sets.
class ClockedFade : public cFadeBase {
public:
    // The current time in seconds as the fade sees it. Set it before calling fadeStart or Update;
    // it doesn't advance by itself.
    float now = 0;

protected:
    // Replaces the base class's clock, so that the steps of a fade depend only on the values a
    // test assigns and can be compared exactly.
    float GetTime() override { return now; }
};

TEST_F(Gui3DTest, FadesMoveTowardsTheirTargetAndHoldIt) {
    using eStat = cFadeBase::eStat;
    ClockedFade fade;
    EXPECT_EQ(fade.stat(), eStat::NONE);
    const Color red(1, 0, 0, 0.3f); // the alpha inside a colour never matters
    struct Step {
        float now;
        float alpha;
        eStat stat;
    };
    // Fading from 0 to 1 over 2 seconds is a speed of 0.5 per second, so one second later the
    // alpha is 0.5. The step at 3 comes a second after the end and must not run past the target.
    fade.fadeStart(red, 1, 2);
    for (const Step& s :
         {Step{1, 0.5f, eStat::FADE_EXEC}, Step{2, 1, eStat::FADE_STOP}, Step{3, 1, eStat::FADE_STOP}}) {
        fade.now = s.now;
        fade.Update();
        EXPECT_FLOAT_EQ(fade.nowAlpha(), s.alpha) << s.now;
        EXPECT_EQ(fade.stat(), s.stat) << s.now;
    }
    EXPECT_EQ(fade.color(), Color(1, 0, 0, 1));
    // Half fade down from 1 holds 0.5; a colour change mid-fade continues from the alpha shown.
    fade.fadeStart(Color(0, 0, 0, 1), 0.5f, 1);
    fade.now = 3.5f;
    fade.Update();
    EXPECT_FLOAT_EQ(fade.nowAlpha(), 0.75f);
    // The new start measures what is left from the alpha now shown: 0.75 to 0.5 over one second.
    // Had it started again from 1, the screen would jump at the colour change.
    fade.fadeStart(Color(1, 1, 1, 1), 0.5f, 1); // recomputed speed: 0.25 per second
    EXPECT_EQ(fade.color(), Color(1, 1, 1, 0.75f));
    fade.now = 4.5f;
    fade.Update();
    EXPECT_FLOAT_EQ(fade.nowAlpha(), 0.5f);
    // A fade that is held partway counts as a fade but not as one in progress. Callers that wait
    // for movement to end need isFadeExec, and those that ask whether the screen is covered need
    // isFade.
    EXPECT_TRUE(fade.isFade());
    EXPECT_FALSE(fade.isFadeExec());

    // No span, a negative span (taken as none) and a fade to the alpha shown all land on the next step.
    for (const auto& [target, span] : {std::pair{0.0f, 0.0f}, std::pair{1.0f, -2.0f}, std::pair{1.0f, 5.0f}}) {
        // The clock stays at 4.5 throughout this loop, so Update sees no time pass and must still
        // reach the target. In the last row the alpha is already 1 from the row before, so the
        // distance, and with it the speed, is 0. Without a special end condition such a fade would
        // run for ever.
        fade.fadeStart(Color(0, 0, 0, 1), target, span == 5.0f ? 0.0f : span);
        if (span == 5.0f)
            fade.fadeStart(Color(0, 0, 0, 1), target, span); // speed 0: already there
        fade.Update();
        EXPECT_EQ(fade.nowAlpha(), target) << target << " over " << span;
        // Arriving at 0 means there is nothing left to show, so the state goes back to NONE. Any
        // other target is held as FADE_STOP.
        EXPECT_EQ(fade.stat(), target == 0 ? eStat::NONE : eStat::FADE_STOP);
    }
    fade.fadeSet(red, 0);
    EXPECT_EQ(fade.stat(), eStat::NONE);
}

TEST_F(Gui3DTest, FadePlanesShowTheirColourAndThePauseFadeRunsOnRealTime) {
    cTexObj::Setup();
    cFade3D game(-850);
    cFade3DForPause pause(-850);
    Obj<GameObject> plane = game.obj();
    ASSERT_NE(plane, nullptr);
    EXPECT_FALSE(plane->GetComponent<TavroEngine::Renderer>()->enabled()) << "made hidden before any fade";
    EXPECT_EQ(plane->transform()->position(), Vector3(0, 0, -850));
    EXPECT_EQ(plane->name(), String(u"Fade3D"));

    // With the time scale at 0 game time stands still while real time runs on. Both fades get the
    // same order, so a difference between them can only come from the clock each one reads.
    m_Time->SetTimeScale(0);
    game.fadeStart(Color(0, 0, 0, 1), 0.5f, 1);
    pause.fadeStart(Color(0, 0, 0, 1), 0.5f, 1);
    AdvanceTime(0.5);
    game.Update();
    pause.Update();
    EXPECT_EQ(game.nowAlpha(), 0) << "scaled time stands still";
    // The target 0.5 over one second is a speed of 0.5 per second, so half a second of real time
    // gives 0.25.
    EXPECT_FLOAT_EQ(pause.nowAlpha(), 0.25f);
    AdvanceTime(0.5);
    pause.Update();
    EXPECT_FLOAT_EQ(pause.nowAlpha(), 0.5f);
    Obj<TavroEngine::Renderer> shown = pause.obj()->GetComponent<TavroEngine::Renderer>();
    EXPECT_TRUE(shown->enabled());
    EXPECT_EQ(shown->sharedMaterial()->color(), Color(0, 0, 0, 0.5f));
    m_Time->SetTimeScale(1);
    // A second Destroy has to do nothing, so an owner may call it without keeping track of whether
    // it has done so before.
    game.Destroy();
    game.Destroy();
    pause.Destroy();
    cTexObj::Remove();
}

TEST_F(Gui3DTest, TheScreenFadeIsOneSingletonWithAPlaneInFront) {
    // The static calls can be made before Setup: the query answers false and FadeOut is ignored.
    // Scene code therefore needs no check for the singleton first.
    EXPECT_FALSE(cFadeScreen::IsFade()) << "no singleton: false";
    cFadeScreen::FadeOut(); // does nothing
    cFadeScreen::Setup();
    cFadeScreen::FadeSet(0.5f);
    Obj<GameObject> plane = cFadeScreen::instance()->obj();
    ASSERT_NE(plane, nullptr) << "a set shows the plane in the same frame";
    EXPECT_EQ(plane->name(), String(u"FadeScreen"));
    EXPECT_EQ(plane->transform()->position().z, -999);
    EXPECT_TRUE(plane->GetComponent<TavroEngine::Renderer>()->enabled());
    EXPECT_TRUE(cFadeScreen::IsFade());
    EXPECT_FALSE(cFadeScreen::IsFadeExec());
    cFadeScreen::FadeSet(0);
    // A set to 0 takes effect without an Update as well. The plane's object stays and only its
    // renderer is switched off.
    EXPECT_FALSE(plane->GetComponent<TavroEngine::Renderer>()->enabled());
    cFadeScreen::Remove();
    EXPECT_EQ(cFadeScreen::instance(), nullptr);
}

// --- roots

TEST_F(Gui3DTest, RootsAreMadeOnFirstUseAndAgainAfterTheirScene) {
    cGUIRoot::Add(Obj<GameObject>());
    EXPECT_EQ(GameObject::Find(String(u"GuiRoot")), nullptr) << "a missing object makes no root";
    Obj<GameObject> a = GameObject::Create(String(u"A"));
    cGUIRoot::Add(a);
    Obj<GameObject> root = cGUIRoot::root();
    EXPECT_EQ(a->transform()->parent(), root->transform());
    // The scale of 0 marks the old root. If the scale of 1 is found later, the root was really
    // made anew and isn't the old one handed out again.
    root->transform()->set_localScale({0, 0, 0});
    TavroEngine::Object::DestroyImmediate(root); // as a scene change does
    // The class still remembers the destroyed root at this point, so it has to notice that the
    // object is gone before it returns it.
    Obj<GameObject> again = cGUIRoot::root();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->name(), String(u"GuiRoot"));
    EXPECT_EQ(again->transform()->localScale(), Vector3(1, 1, 1));
    Obj<GameObject> b = GameObject::Create(String(u"B"));
    cGUIRoot::AddResident(b);
    EXPECT_EQ(b->transform()->parent()->gameObject()->name(), String(u"GuiResidentRoot"));
}

// --- divided cameras

TEST_F(Gui3DTest, DividedCamerasClipTheSameWorldTheMainCameraShows) {
    Obj<GameObject> manager = GameObject::Create(String(u"GameManager"));
    Obj<GameObject> cameraObject = GameObject::Create(String(u"CameraGUI3D"));
    cameraObject->transform()->set_parent(manager->transform());
    cCameraGUI3D::Init(cameraObject, 90);
    Obj<TavroEngine::Camera> main = cCameraGUI3D::camera();
    ASSERT_NE(main, nullptr);
    // Half the visible height in world units: 320 shows the 640 units of the design height. The
    // mask below lets this camera draw layer 30 only.
    EXPECT_EQ(main->orthographicSize(), 320);
    EXPECT_EQ(main->cullingMask(), 1 << 30);

    // Viewports are fractions of the screen. At 1136 x 640 the width 0.375 is 426 pixels, and the
    // CENTER offset of 141.5 is half the RIGHT offset of 283. At 2048 x 1536 the scale is 1536 /
    // 640 = 2.4, so the width becomes 426 * 2.4 = 1022.4 pixels.
    const struct {
        int w, h;
        eLayout layout;
        float x, width, y, height;
    } cases[] = {
        {1136, 640, eLayout::LEFT, 0, 0.375f, 0.5f, 0.5f},
        {1136, 640, eLayout::RIGHT, 283.0f / 1136, 0.375f, 0.5f, 0.5f},
        {1136, 640, eLayout::CENTER, 141.5f / 1136, 0.375f, 0.5f, 0.5f},
        {2048, 1536, eLayout::LEFT, 0, 1022.4f / 2048, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        // The screen size has to be set before the camera is made, because the viewport is worked
        // out from it during construction.
        cScreen::SetSize(c.w, c.h);
        cDivideCameraParameter param;
        param.layout = c.layout;
        cDivideCamera divided(param);
        ASSERT_NE(divided.camera(), nullptr);
        const TavroEngine::Rect vp = divided.camera()->rect();
        EXPECT_NEAR(vp.x(), c.x, 1e-5) << c.w;
        EXPECT_NEAR(vp.width(), c.width, 1e-5) << c.w;
        EXPECT_NEAR(vp.y(), c.y, 1e-5);
        EXPECT_NEAR(vp.height(), c.height, 1e-5);
        EXPECT_EQ(divided.camera()->depth(), 100);
        // Layer 29 is separate from the main camera's layer 30, so neither camera draws the
        // other's objects.
        EXPECT_EQ(divided.camera()->cullingMask(), 1 << 29);
        EXPECT_EQ(divided.gameObject()->name(), String(u"GUI3D_DivideCamera"));
        if (c.w == 1136 && c.layout == eLayout::LEFT) {
            // The viewport has half the screen's height, so half the main camera's size keeps the
            // scale unchanged. It covers 426 x 320 units in the upper left. Its centre is
            // therefore -568 + 213 = -355 across and 320 - 160 = 160 up, which is where the camera
            // must stand.
            EXPECT_EQ(divided.camera()->orthographicSize(), 160);
            EXPECT_EQ(divided.gameObject()->transform()->position(), Vector3(-355, 160, -1002));
            EXPECT_EQ(divided.ReverseLayout(), eLayout::RIGHT);
        }
        divided.destroy();
        divided.destroy();
        EXPECT_EQ(divided.gameObject(), nullptr);
    }
}

// --- frame-rate meter

TEST_F(Gui3DTest, FrameRateIsTheMeanOfTheLastEightMeasurements) {
    TavroEngine::Application::set_targetFrameRate(-1); // the music service sets 30 when a track starts
    // Each measurement spans 0.5 seconds, which is 15 frames of 1 / 30 second. Eight of them take
    // 15 * 8 = 120 frames, the length of the loop below.
    cMeasureFps fps(0.5f);
    EXPECT_EQ(fps.FPS(), 100) << "no target frame rate";
    for (int frame = 1; frame <= 15 * 8; ++frame) {
        FakeNow() += 1.0 / 30;
        m_Time->AdvanceFrame();
        fps.Update();
        if (frame == 15 * 8 - 1) {
            EXPECT_EQ(fps.FPS(), 100) << "unchanged before the ninth measurement";
        }
    }
    FakeNow() += 1.0 / 30;
    for (int frame = 0; frame < 15; ++frame) {
        FakeNow() += 1.0 / 30;
        fps.Update();
    }
    EXPECT_NEAR(fps.FPS(), 30, 0.5);
}

// --- scroll bar

TEST(GameSysScrollBarTest, ParametersAreRepaired) {
    // The result is true only when nothing had to be changed. A swapped range is turned round
    // first and the default is then clamped into it: 100..0 with -5 becomes 0..100 with 0. A
    // visual length of 50 is raised to 72, which leaves room only for the shortest knob, 22, and a
    // knob of 5 is raised to that same minimum.
    const struct {
        float min, max, def, visual, knob;
        bool valid;
        float wantMin, wantMax, wantDef, wantVisual, wantKnob;
    } cases[] = {
        {0, 200, 0, 320, 128, true, 0, 200, 0, 320, 128},      {100, 0, -5, 320, 128, false, 0, 100, 0, 320, 128},
        {0, 100, 150, 320, 128, false, 0, 100, 100, 320, 128}, {0, 100, 0, 50, 128, false, 0, 100, 0, 72, 22},
        {0, 100, 0, 320, 5, false, 0, 100, 0, 320, 22},
    };
    for (const auto& c : cases) {
        cScrollBarParameter p;
        p.scroll_min = c.min;
        p.scroll_max = c.max;
        p.default_scroll = c.def;
        p.visual_length = c.visual;
        p.knob_length = c.knob;
        EXPECT_EQ(p.checkParameter(), c.valid);
        EXPECT_EQ(p.scroll_min, c.wantMin);
        EXPECT_EQ(p.scroll_max, c.wantMax);
        EXPECT_EQ(p.default_scroll, c.wantDef);
        EXPECT_EQ(p.visual_length, c.wantVisual);
        EXPECT_EQ(p.knob_length, c.wantKnob);
    }
}

// Registers four empty "prefabs" for the bar's parts and lays the bar out.
Obj<mbGuiScrollBar> MakeScrollBar(Ref<cScrollBarParameter> param) {
    // The parts must be registered before create is called, under the paths built from ASSET_PATH
    // and these names. Plain game objects are enough, as only their transforms are looked at.
    // Their order matters to the tests: part(1) is the middle piece and part(3) the knob.
    cResources::Setup();
    std::vector<std::pair<std::string, Obj<TavroEngine::Object>>> parts;
    for (const char* part : {"top", "middle", "bottom", "knob"}) {
        std::string path = mbGuiScrollBar::ASSET_PATH;
        path.append("scrollbar_").append(part).append(".prefab");
        parts.push_back({path, GameObject::Create(String::FromUTF8(part))});
    }
    cResources::RegistLoadedAssets("ScrollBar", parts);
    return mbGuiScrollBar::create(param);
}

TEST_F(Gui3DTest, TheKnobFollowsTheValue) {
    cLayout::Setup();
    auto param = MakeRef<cScrollBarParameter>();
    param->scroll_max = 100;
    param->knob_length = 40;
    Obj<mbGuiScrollBar> bar = MakeScrollBar(param);
    ASSERT_NE(bar, nullptr);
    // Travel 320 - 48 - 40 - 2 = 230; reversed, the minimum puts the knob at the bottom of its travel.
    EXPECT_EQ(bar->scrollBarLength(), 230);
    // Reads the transform anew on each call, so the same expression can be checked before and
    // after the knob is moved.
    auto knobAt = [&] { return bar->part(3)->transform()->localPosition(); };
    EXPECT_EQ(knobAt(), cLayout::instance()->GetPosition(eLayout::LEFT, 6, 25 + 230, -100));
    // The middle piece fills the 320 units of the bar less the 48 that also come off the travel:
    // 272. The knob's scale is 40 / 22, so a knob of the minimum length has a scale of 1.
    EXPECT_EQ(bar->part(1)->transform()->localScale(), Vector3(1, 272.0f / 24, 1));
    EXPECT_EQ(bar->part(3)->transform()->localScale(), Vector3(1, 40.0f / 22, 1));
    // Setting the value doesn't touch the transform; updateKnob brings the knob into line. At the
    // maximum of a reversed bar the knob is at 25, and at the minimum it is 230 units further
    // down.
    bar->set_ScrollPoint(100);
    EXPECT_EQ(knobAt(), cLayout::instance()->GetPosition(eLayout::LEFT, 6, 25 + 230, -100)) << "not moved yet";
    bar->updateKnob();
    EXPECT_EQ(knobAt(), cLayout::instance()->GetPosition(eLayout::LEFT, 6, 25, -100));

    // No range: the knob fills the track and stays at the top.
    auto flat = MakeRef<cScrollBarParameter>();
    flat->scroll_max = 0;
    flat->knob_reverse = false;
    Obj<mbGuiScrollBar> still = MakeScrollBar(flat);
    EXPECT_EQ(still->part(3)->transform()->localScale(), Vector3(1, (320.0f - 51) / 22, 1));
    EXPECT_EQ(still->part(3)->transform()->localPosition(),
              cLayout::instance()->GetPosition(eLayout::LEFT, 6, 25, -100));
    // Reversed too (the scroll lists' bars are): a list that fits shows the full knob at the top, not past the track.
    flat->knob_reverse = true;
    // With a range of 0 the knob's place can't come from value / range, and reversing would turn
    // "at the minimum" into the far end of the travel. Both directions must therefore give the
    // same position, 25.
    Obj<mbGuiScrollBar> fits = MakeScrollBar(flat);
    EXPECT_EQ(fits->part(3)->transform()->localPosition(),
              cLayout::instance()->GetPosition(eLayout::LEFT, 6, 25, -100));
    cResources::Remove();
    cLayout::Remove();
}

} // namespace Gui3DTests

namespace Gui3DTests {

// --- text objects

class TextObjTest : public Gui3DTest {
protected:
    // The font is installed after the base fixture is up and taken away before the base goes down.
    // If the installation fails, the test body is skipped but TearDown still runs, so
    // UninstallTestFont must cope with that.
    void SetUp() override {
        Gui3DTest::SetUp();
        ASSERT_TRUE(InstallTestFont());
    }
    void TearDown() override {
        UninstallTestFont();
        Gui3DTest::TearDown();
    }
    // Each drawn glyph is a quad of four vertices, so this count divided by 4 is the number of
    // characters showing.
    static int VertexCount(const Obj<GameObject>& obj) {
        return obj->GetComponent<TavroEngine::MeshFilter>()->sharedMesh()->vertexCount();
    }
};

TEST_F(TextObjTest, TextsAreLaidOutChangedAndRevealed) {
    // The braces matter: with round brackets, cTextObj text(cTextObjParam()) would declare a
    // function and not create an object.
    cTextObj text{cTextObjParam()};
    EXPECT_EQ(text.GenerateObj(String(), eOriginIs::CENTER), nullptr) << "no text, no object";
    Obj<GameObject> first = text.GenerateObj(String(u"10"), eOriginIs::LEFT_TOP);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), String(u"TextObj"));
    EXPECT_EQ(text.charLength(), 2);
    EXPECT_EQ(text.textHei(), 24);
    // The pixel font's glyphs are 5 pixels wide plus one of spacing, at 24 / 7 units per pixel; the text's width
    // ends at the last glyph's ink.
    EXPECT_NEAR(text.textWid(), 11 * 24.0f / 7, 0.01);
    EXPECT_EQ(VertexCount(first), 8);

    // From here on the text object works on this second game object. ChangeText rewrites the
    // latest one only, so an earlier one keeps its mesh and is left to whoever holds it.
    Obj<GameObject> second = text.GenerateObj(String(u"ABC"), eOriginIs::CENTER);
    text.ChangeText(String(u"A"), eOriginIs::CENTER);
    EXPECT_EQ(VertexCount(first), 8) << "the earlier object keeps its text";
    EXPECT_EQ(VertexCount(second), 4);
    text.ChangeText(String(u"A\u00e9B"), eOriginIs::CENTER); // a character the font lacks is drawn as "?"
    EXPECT_EQ(text.charLength(), 3);

    // DispPartial shows the first n characters of the current text without laying it out again. 0
    // leaves an empty mesh, and 99 is cut to the three characters there are: 3 * 4 = 12 vertices.
    text.DispPartial(0);
    EXPECT_EQ(VertexCount(second), 0);
    text.DispPartial(1);
    EXPECT_EQ(VertexCount(second), 4);
    text.DispPartial(99);
    EXPECT_EQ(VertexCount(second), 12);

    // A box with right alignment ends the text at the box's right edge; the anchor places the box.
    const cTextObjParam boxed(cTextObjParam::DEFAULT_FONT_NAME, cTextObjParam::DEFAULT_FONT_SIZE, 200, 48,
                              BitmapFont::Align::RIGHT, BitmapFont::VerticalAlign::TOP, 0.25f, 1.0f, 0.0f, 4.0f, 0, 0);
    // The constructor takes a long row of plain numbers, so reading two of the fields back shows
    // that the arguments land where they are meant to.
    EXPECT_EQ(boxed.rightMargin, 0.0f);
    EXPECT_EQ(boxed.tabSpacing, 4.0f);
    cTextObj right(boxed);
    Obj<GameObject> r = right.GenerateObj(String(u"1"), eOriginIs::LEFT_TOP);
    const TavroEngine::Bounds b = r->GetComponent<TavroEngine::MeshFilter>()->sharedMesh()->bounds();
    EXPECT_NEAR(b.max().x, 200, 0.01) << "the glyph's ink ends at the box's edge";
    text.DeleteObject();
    EXPECT_EQ(text.obj(), nullptr);

    // The static Generate uses a shared default object that exists only between Setup and Remove.
    // Outside that span it returns null.
    EXPECT_EQ(cTextObj::Generate(String(u"1"), eOriginIs::CENTER), nullptr) << "no default text object yet";
    cTextObj::Setup();
    EXPECT_NE(cTextObj::Generate(String(u"1"), eOriginIs::CENTER), nullptr);
    cTextObj::Remove();
}

TEST_F(TextObjTest, TheStartingAttributesAreAddedToOrReplaced) {
    cTextObj text{cTextObjParam()};
    // Makes a new object each time, because the starting attributes take effect when a text is
    // generated. The first vertex's colour stands for the whole text, which has a single letter.
    auto firstColour = [&] {
        Obj<GameObject> obj = text.GenerateObj(String(u"A"), eOriginIs::LEFT_TOP);
        return Items(obj->GetComponent<TavroEngine::MeshFilter>()->sharedMesh()->colors()).at(0);
    };
    text.readAttr(String(u"c#00FF00"));
    EXPECT_EQ(firstColour(), Color(0, 1, 0, 1));
    text.setAttr(BitmapFont::cTextAttr(Color(1, 0, 0, 1), Color(0, 0, 0, 1), 24));
    EXPECT_EQ(firstColour(), Color(1, 0, 0, 1)) << "the record replaces what was read";
}

TEST_F(TextObjTest, ATextInputReservesItsLongestTextAndStartsEmpty) {
    cTextInput input(24, 8);
    // The width is reserved for the maximum length while the text is still empty, so a caller can
    // place the field before anything is typed. It is (8 * 6 - 1) = 47 font pixels: eight glyphs
    // with their spacing, less the space after the last.
    ASSERT_NE(input.obj(), nullptr);
    // Full-width W is not in the pixel font: its stand-in "?" is measured eight times.
    EXPECT_NEAR(input.width(), (8 * 6 - 1) * 24.0f / 7, 0.01);
    EXPECT_EQ(input.height(), 24);
    EXPECT_EQ(input.text(), String(u""));
    // The object and its mesh exist even when nothing is drawn, so a later set_text only has to
    // fill the mesh.
    EXPECT_EQ(VertexCount(input.obj()), 0);
    input.set_text(String(u"AB"));
    EXPECT_EQ(VertexCount(input.obj()), 8);
    input.Destroy();
}

} // namespace Gui3DTests

#include "game/sys/cButtonReceiver.h"

namespace Gui3DTests {

TEST_F(Gui3DTest, TheSecondCameraStandsInForTheFirstWhileEnabled) {
    // The first camera is looked up by the path GameManager/CameraGUI3D, so both names and the
    // parent link are needed here. Without them Add2nd logs an assertion.
    Obj<GameObject> manager = GameObject::Create(String(u"GameManager"));
    Obj<GameObject> first = GameObject::Create(String(u"CameraGUI3D"));
    first->transform()->set_parent(manager->transform());
    first->AddComponent<TavroEngine::Camera>();
    cCameraGUI3D::Init(first, 90);
    Obj<GameObject> loading = GameObject::Create(String(u"NowLoading"));
    cCameraGUI3D::Add2nd(loading, 130);
    Obj<TavroEngine::Camera> second = cCameraGUI3D::camera();
    EXPECT_EQ(second->gameObject()->name(), String(u"CameraGUI3D_2nd"));
    EXPECT_EQ(second->depth(), 130);
    EXPECT_EQ(second->gameObject()->transform()->position(), Vector3(0, 0, -1002));
    EXPECT_FALSE(first->activeSelf()) << "the 2D layer is drawn once";
    // Destroying the owner takes the second camera with it, and that switches the first one back
    // on within the same call. Only the object comes back, though: camera() still gives null, so a
    // caller has to check it after a loading screen has gone.
    TavroEngine::Object::DestroyImmediate(loading);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(cCameraGUI3D::camera(), nullptr) << "not restored: the statics still name the destroyed camera";
}

TEST_F(Gui3DTest, ASecondCameraWithoutTheFirstAssertsAndCarriesOn) {
    Obj<GameObject> loading = GameObject::Create(String(u"NowLoading"));
    // The capture has to exist before Add2nd runs, or the assertion's text would already have gone
    // past it.
    LogCapture log;
    cCameraGUI3D::Add2nd(loading, 130);
    EXPECT_TRUE(log.Contains("ASSERT:no GameManager/CameraGUI3D")) << log.Text();
    // The assertion only logs. The second camera is made and becomes the current one even though
    // there was no first camera to switch off.
    EXPECT_EQ(cCameraGUI3D::camera()->depth(), 130);
    TavroEngine::Object::DestroyImmediate(loading);
}

TEST_F(Gui3DTest, HitBoxesComeFromTheActiveMeshesOfTheHierarchy) {
    cTexObj::Setup();
    Obj<GameObject> parent = cTexObj::Generate(Obj<TavroEngine::Texture>(TavroEngine::Texture2D::Create(4, 4)), 100, 40,
                                               kWhite, eOriginIs::CENTER);
    Obj<GameObject> child = cTexObj::Generate(Obj<TavroEngine::Texture>(TavroEngine::Texture2D::Create(4, 4)), 20, 20,
                                              kWhite, eOriginIs::LEFT_TOP);
    child->transform()->set_parent(parent->transform());
    child->transform()->set_localPosition({50, 0, -5});
    parent->transform()->set_localScale({2, 2, 1});
    // The parent covers -50..50 by -20..20. The child hangs from its left-top corner at (50, 0),
    // so it covers 50..70 by -20..0 and widens the box to x = 70. The parent's scale of 2 doesn't
    // appear, since the box is in the parent's own space.
    const TavroEngine::Bounds b = cButtonReceiver::GetBounds(parent);
    EXPECT_EQ(b.min(), Vector3(-50, -20, 0)) << "local space, z flattened";
    EXPECT_EQ(b.max(), Vector3(70, 20, 0));
    child->SetActive(false);
    EXPECT_EQ(cButtonReceiver::GetBounds(parent).max(), Vector3(50, 20, 0)) << "inactive children do not count";

    Obj<GameObject> bare = GameObject::Create(String(u"Bare"));
    const TavroEngine::Bounds none = cButtonReceiver::GetBounds(bare);
    EXPECT_TRUE(std::isinf(none.extents().x)) << "no mesh filter: an empty box of infinite extents";
    // (568, 320) is the centre of a 1136 x 640 screen and so the world's origin, where this object
    // stands. The answer is false because there is no registry, not because the point misses.
    EXPECT_FALSE(cButtonReceiver::IsContain(bare, {568, 320})) << "no registry yet";
    cButtonReceiver::Setup();
    cButtonReceiver::Regist(bare);
    cButtonReceiver::Regist(parent);
    EXPECT_FALSE(cButtonReceiver::IsContain(bare, {568, 320})) << "an empty box contains nothing";
    // The box was taken when the child was already inactive, so it reaches 50 units to the right.
    // The scale of 2 makes that 100 on screen, and 99 is just inside.
    EXPECT_TRUE(cButtonReceiver::IsContain(parent, {568 + 99, 320}));
    parent->transform()->set_position({300, 0, 0});
    // The stored box is local and is combined with the transform at the moment of the question. At
    // x = 300 the button covers 200..400, so a moving button needs no new registration.
    EXPECT_FALSE(cButtonReceiver::IsContain(parent, {568 + 99, 320})) << "a moved object moves its rectangle";
    cButtonReceiver::Regist(parent); // registering again replaces, at the end of the list
    EXPECT_EQ(cButtonReceiver::instance()->buttons().size(), 2u);
    EXPECT_EQ(cButtonReceiver::instance()->buttons().back()->m_info->m_obj, parent);
    cButtonReceiver::Release(parent);
    EXPECT_EQ(cButtonReceiver::instance()->buttons().size(), 1u);
    cButtonReceiver::Remove();
    cTexObj::Remove();
}

TEST_F(Gui3DTest, ASecondFadeBehaviourRemovesItself) {
    ::ScriptBehaviour* first = AddScript(mbFade::StaticClass(), "Fade");
    ASSERT_NE(first, nullptr);
    // Keeps the instance that the first behaviour made, so that the check at the end can tell it
    // from a replacement.
    Ref<cFadeScreen> fade = cFadeScreen::instance();
    ASSERT_NE(fade, nullptr);
    ::ScriptBehaviour* second = AddScript(mbFade::StaticClass(), "Fade2");
    ASSERT_NE(second, nullptr);
    // The second object's removal is checked only after a frame has run.
    Frame();
    EXPECT_EQ(GameObject::Find(String(u"Fade2")), nullptr) << "the second removed its own object";
    EXPECT_EQ(cFadeScreen::instance(), fade) << "the first screen fade stays";
    // The singleton outlives the behaviours and would be carried into later tests, and the
    // screen-fade test expects none at its start.
    cFadeScreen::Remove();
}

} // namespace Gui3DTests

#include "game/sys/cIconManager.h"
#include "game/sys/cMisc.h"

namespace Gui3DTests {

TEST_F(Gui3DTest, IconQuadsShowTheLowerLeftOfTheirTextureAtOnePixelPerUnit) {
    cIconManager icons;
    Obj<TavroEngine::Material> mat = TavroEngine::Material::Create(cMisc::GetGUIShader());
    mat->set_mainTexture(TavroEngine::Texture2D::Create(256, 128));
    // Without a material there is no texture size to work out UVs from, so no object is made.
    EXPECT_EQ(icons.generateObjSub(nullptr, 114, 114, "none", eOriginIs::CENTER), nullptr);
    Obj<GameObject> quad = icons.generateObjSub(mat, 114, 100, "iOrbium0001", eOriginIs::CENTER);
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->name(), String(u"iOrbium0001"));
    Obj<Mesh> mesh = quad->GetComponent<TavroEngine::MeshFilter>()->sharedMesh();
    const auto v = Items(mesh->vertices());
    // The 114 x 100 quad is centred, so its corners are half of that from the origin. Here too the
    // left-top corner is vertex 0 and the right-bottom one vertex 3.
    EXPECT_EQ(v[0], Vector3(-57, 50, 0));
    EXPECT_EQ(v[3], Vector3(57, -50, 0));
    const auto uv = Items(mesh->uv());
    // One texture pixel covers one unit: the top edge is at 100 / 128 and the right edge at 114 /
    // 256. Both count from the texture's lower left, so the quad's size alone decides which part
    // is seen.
    EXPECT_EQ(uv[0], Vector2(0, 100.0f / 128));
    EXPECT_EQ(uv[3], Vector2(114.0f / 256, 0));
    EXPECT_EQ(quad->GetComponent<TavroEngine::Renderer>()->sharedMaterial(), mat) << "the atlas's own material";
}

} // namespace Gui3DTests

namespace Gui3DTests {

TEST_F(AtlasTest, ManagersLoadTheirPrefabAndBuiltObjectsFreeMaterialCopies) {
    cResources::Setup();
    cResources::RegistLoadedAssets("ChaseDuel",
                                   {{"Assets/ABResources/ChaseDuel/ChaseDuel.prefab", atlas->gameObject()}});
    // The manager finds its atlas through the registered asset with exactly this path and takes
    // the atlas component from it. A path that isn't registered leaves script() null without a
    // failure, so callers have to check it.
    cAtlasManager manager("Assets/ABResources/ChaseDuel/ChaseDuel.prefab");
    ASSERT_EQ(manager.script(), atlas);
    EXPECT_EQ(manager.GetTexHei("panel"), 32);
    EXPECT_EQ(manager.info().size(), 2u);
    cAtlasManager missing("Assets/ABResources/None.prefab");
    EXPECT_EQ(missing.script(), nullptr);

    Obj<GameObject> obj = manager.GenerateObj("panel", eOriginIs::CENTER, 0.0f, 0.0f, false);
    Obj<TavroEngine::Renderer> renderer = obj->GetComponent<TavroEngine::Renderer>();
    // Imitates a renderer that has been given a material of its own. When the object is destroyed,
    // the copy has to be freed with it, while the atlas's material, still used by other objects,
    // must be left alone.
    Obj<TavroEngine::Material> copy = TavroEngine::Material::Create(atlas->m_material);
    copy->set_name(String(u"ChaseDuel (Instance)"));
    renderer->set_sharedMaterial(copy);
    TavroEngine::Object::DestroyImmediate(obj);
    EXPECT_EQ(copy, nullptr) << "a per-object copy goes with the object";
    EXPECT_NE(atlas->m_material, nullptr);
    cResources::Remove();
}

} // namespace Gui3DTests
