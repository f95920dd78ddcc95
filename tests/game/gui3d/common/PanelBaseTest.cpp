#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/gui3d/common/cPanelBase.h"
#include "game/sys/Layers.h"
#include "game/sys/cMisc.h"
#include "game/sys/cResources.h"
#include "platform/runtime/Exception.h"
#include "tests/game/sys/Gui3DTestSupport.h"
#include "tests/support/LogCapture.h"

using TavroEngine::Vector2;
using TavroEngine::Vector3;
using Tovrin1::Common::cPanelBase;
using RectSpec = cPanelBase::cRectSpec;

namespace {

// A panel over a 512 x 384 texture with no material, so the tests drive the base directly.
Ref<cPanelBase> Panel(std::vector<RectSpec> table = {}) {
    return MakeRef<cPanelBase>(std::move(table), std::string(), 512, 384);
}

void ExpectNear(Vector3 got, Vector3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
}
void ExpectNear(Vector2 got, Vector2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-6f);
    EXPECT_NEAR(got.y, want.y, 1e-6f);
}

} // namespace

// Quads: y is stored negated, texture coordinates come from the rectangle's own pixel size (v from the top), a
// quad drawn at another size stretches the rectangle, and each quad of a build takes the next four vertices.
TEST(PanelBase, QuadsPlaceCornersAndCutTheirRectangleFromTheTop) {
    struct Case {
        const char* what;
        RectSpec spec;
        Vector3 p;
        float w, h;
        Vector3 topLeft, bottomRight;
        Vector2 uvTopLeft, uvBottomRight;
    };
    const Case cases[] = {
        {"own size", {0, 0, 32, 32}, {10, 20, 0}, 32, 32, {10, -20, 0}, {42, -52, 0}, {0, 1}, {0.0625f, 0.9166667f}},
        {"stretched", {0, 0, 32, 32}, {10, 20, 0}, 64, 16, {10, -20, 0}, {74, -36, 0}, {0, 1}, {0.0625f, 0.9166667f}},
        {"inside the sheet, in depth",
         {64, 96, 32, 48},
         {-5, 0, -2},
         32,
         48,
         {-5, 0, -2},
         {27, -48, -2},
         {0.125f, 0.75f},
         {0.1875f, 0.625f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ref<cPanelBase> panel = Panel();
        panel->iniMesh();
        panel->makeMesh(c.spec, c.p, c.w, c.h);
        ASSERT_EQ(panel->p_vertices.size(), 4u);
        ExpectNear(panel->p_vertices[0], c.topLeft);
        ExpectNear(panel->p_vertices[1], Vector3(c.bottomRight.x, c.topLeft.y, c.p.z));
        ExpectNear(panel->p_vertices[2], Vector3(c.topLeft.x, c.bottomRight.y, c.p.z));
        ExpectNear(panel->p_vertices[3], c.bottomRight);
        ASSERT_EQ(panel->p_uv.size(), 4u);
        ExpectNear(panel->p_uv[0], c.uvTopLeft);
        ExpectNear(panel->p_uv[1], Vector2(c.uvBottomRight.x, c.uvTopLeft.y));
        ExpectNear(panel->p_uv[2], Vector2(c.uvTopLeft.x, c.uvBottomRight.y));
        ExpectNear(panel->p_uv[3], c.uvBottomRight);
        EXPECT_EQ(panel->p_triangles, (std::vector<int32_t>{0, 1, 2, 2, 1, 3}));
    }

    // The table forms: own size, given size; a second quad in the build uses vertices 4 to 7.
    Ref<cPanelBase> panel = Panel({{0, 0, 32, 32}, {32, 0, 16, 8}});
    panel->iniMesh();
    panel->makeMesh(1, 0.0f, 0.0f, 0.0f);
    panel->makeMesh(0, Vector3(100, 0, 0), 10, 10);
    ExpectNear(panel->p_vertices[3], Vector3(16, -8, 0));
    ExpectNear(panel->p_vertices[7], Vector3(110, -10, 0));
    ExpectNear(panel->p_uv[4], Vector2(0, 1));
    EXPECT_EQ(std::vector<int32_t>(panel->p_triangles.begin() + 6, panel->p_triangles.end()),
              (std::vector<int32_t>{4, 5, 6, 6, 5, 7}));
    // iniMesh starts the next build from nothing.
    panel->iniMesh();
    EXPECT_TRUE(panel->p_vertices.empty() && panel->p_uv.empty() && panel->p_triangles.empty());
}

TEST(PanelBase, TableIndicesOutsideTheTableAreRefused) {
    Ref<cPanelBase> panel = Panel({{0, 0, 8, 8}});
    for (int32_t r : {-1, 1}) {
        LogCapture log;
        EXPECT_THROW(panel->getRectSpec(r), System::IndexOutOfRangeException) << r;
        EXPECT_TRUE(log.Contains("ASSERT:out of range")) << log.Text();
    }
    EXPECT_TRUE(panel->p_vertices.empty());
}

// Digit rows: digits by their entries, any other character by entry 10, a space advances by the width of "0"
// without a quad; the answer is the pen after the last character.
TEST(PanelBase, DigitRowsAdvanceByEachRectangleAndSpacesByTheZero) {
    // Digits 23 wide at x = 23 * d; entry 10 ("/") is 11 wide.
    std::vector<RectSpec> table;
    for (int16_t d = 0; d < 10; ++d)
        table.push_back({int16_t(23 * d), 0, 23, 30});
    table.push_back({230, 0, 11, 30});
    const std::vector<int16_t> numTbl = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    struct Case {
        std::u16string text;
        float x0;
        float end;
        std::vector<float> quadX;
        std::vector<int16_t> quadEntry;
    };
    const Case cases[] = {
        {u"1 2", 0, 69, {0, 46}, {1, 2}},
        {u"3/5", 10, 10 + 23 + 11 + 23, {10, 33, 44}, {3, 10, 5}},
        {u"", 7, 7, {}, {}},
        {u"  ", 0, 46, {}, {}},
    };
    Ref<cPanelBase> panel = Panel(table);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        panel->iniMesh();
        EXPECT_FLOAT_EQ(panel->makeMeshNum(c.text, numTbl, c.x0, 5, -1), c.end);
        ASSERT_EQ(panel->p_vertices.size(), 4 * c.quadX.size());
        for (size_t q = 0; q < c.quadX.size(); ++q) {
            ExpectNear(panel->p_vertices[4 * q], Vector3(c.quadX[q], -5, -1));
            // The quad shows the rectangle of its own character.
            EXPECT_NEAR(panel->p_uv[4 * q].x, float(table[size_t(c.quadEntry[q])].u) / 512, 1e-6f);
        }
    }
    // A table without entry 10 cannot show a non-digit, an empty one not even a space.
    panel->iniMesh();
    const std::vector<int16_t> digitsOnly(numTbl.begin(), numTbl.begin() + 10);
    EXPECT_THROW(panel->makeMeshNum(u"1-", digitsOnly, Vector3()), System::IndexOutOfRangeException);
    EXPECT_THROW(panel->makeMeshNum(u" ", std::span<const int16_t>(), Vector3()), System::IndexOutOfRangeException);
}

// Circle gauges: a centre and rim vertices from the start angle in steps of a turn / N up to the end angle (the
// last one at the end angle itself), fanned about the centre; the clockwise form mirrors x and the winding.
TEST(PanelBase, CircleGaugesFanFromTheStartAngleToTheRate) {
    constexpr float pi = std::numbers::pi_v<float>;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        int32_t div;
        float top, rate;
        std::vector<float> rimAngles;
    };
    const Case cases[] = {
        {"a full turn in quarters", 4, pi / 2, 1, {pi / 2, pi, 3 * pi / 2, 2 * pi, 5 * pi / 2}},
        {"a quarter of eight steps", 8, 0, 0.25f, {0, pi / 4, pi / 2}},
        {"between steps", 4, 0, 0.3f, {0, pi / 2, 0.6f * pi}},
        {"rate 0", 4, 0, 0, {0, 0}},
        // Faults: no division or a negative one would never reach the end; a rate that is not a number has none.
        {"no division", 0, 0, 0.5f, {0, pi}},
        {"negative division", -4, 0, 0.5f, {0, pi}},
        {"rate not a number", 4, 1, nan, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (float mirror : {1.0f, -1.0f}) {
            SCOPED_TRACE(mirror > 0 ? "counter-clockwise" : "clockwise");
            Ref<cPanelBase> panel = Panel();
            panel->m_circleGaugeDiv = c.div;
            panel->m_circleGaugeR = 50;
            panel->m_circleGaugeTop = c.top;
            // The centre texel truncates the halves: (100 + 33 / 2, 40 + 21 / 2) = (116, 50).
            const RectSpec sp(100, 40, 33, 21);
            cPanelBase::MeshRef mesh = mirror > 0 ? panel->genMeshCircleGaugeL(nullptr, c.rate, sp)
                                                  : panel->genMeshCircleGaugeR(nullptr, c.rate, sp);
            ASSERT_EQ(panel->p_vertices.size(), c.rimAngles.size() + 1);
            ExpectNear(panel->p_vertices[0], Vector3(0, 0, 0));
            const Vector2 centre(116.0f / 512, 1 - 50.0f / 384);
            ExpectNear(panel->p_uv[0], centre);
            for (size_t i = 0; i < c.rimAngles.size(); ++i) {
                const float a = c.rimAngles[i];
                ExpectNear(panel->p_vertices[i + 1], Vector3(mirror * 50 * std::cos(a), 50 * std::sin(a), 0));
                ExpectNear(panel->p_uv[i + 1],
                           Vector2(centre.x + mirror * 50 * std::cos(a) / 512, centre.y - 50 * std::sin(a) / 384));
            }
            std::vector<int32_t> fan;
            for (int32_t i = 1; i + 1 < int32_t(panel->p_vertices.size()); ++i) {
                const std::vector<int32_t> t =
                    mirror > 0 ? std::vector<int32_t>{i, 0, i + 1} : std::vector<int32_t>{i, i + 1, 0};
                fan.insert(fan.end(), t.begin(), t.end());
            }
            EXPECT_EQ(panel->p_triangles, fan);
            ASSERT_NE(mesh, nullptr);
            EXPECT_EQ(mesh->vertexCount(), int32_t(c.rimAngles.size() + 1));
        }
    }
}

TEST(PanelBase, AGaugeOfManyTurnsIsCutAtTheSegmentCap) {
    Ref<cPanelBase> panel = Panel();
    panel->m_circleGaugeDiv = 64;
    panel->m_circleGaugeR = 1;
    panel->genMeshCircleGaugeL(nullptr, 1e6f, RectSpec(0, 0, 8, 8));
    EXPECT_EQ(panel->p_vertices.size(), size_t(cPanelBase::kMaxGaugeSegments) + 2);
}

// Meshes and objects: the engine side of a build.
class PanelBaseObjects : public Gui3DTests::Gui3DTest {};

// A build written into no mesh makes one; into an existing mesh it refills that same mesh; the colours are white;
// an object made from the panel carries the mesh (named after it) and the panel's material on the 2D layer.
TEST_F(PanelBaseObjects, BuildsRefillTheirMeshAndBecomeObjectsOfTheLayer) {
    Ref<cPanelBase> panel = Panel({{0, 0, 32, 32}});
    panel->m_material = TavroEngine::Material::Create(Tovrin1::Sys::cMisc::GetGUIShader());
    int calls = 0;
    cPanelBase::GameObjectRef obj = panel->generateObj("Score", [&] {
        ++calls;
        panel->iniMesh();
        panel->makeMesh(0, Vector3(10, 20, 0));
        return panel->updateMesh(nullptr);
    });
    EXPECT_EQ(calls, 1);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->name(), System::String(u"Score"));
    EXPECT_EQ(obj->layer(), Tovrin1::Sys::eLayer::GUI3D);
    cPanelBase::MeshRef mesh = Tovrin1::Sys::cMisc::GetSharedMesh(obj);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name(), System::String(u"Score_mesh"));
    EXPECT_EQ(mesh->vertexCount(), 4);
    EXPECT_EQ(mesh->triangles()->Length(), 6);
    EXPECT_EQ(Tovrin1::Sys::cMisc::GetRenderer(obj)->sharedMaterial(), panel->m_material);

    // The next build (two quads) goes into the same mesh object.
    panel->iniMesh();
    panel->makeMesh(0, Vector3(0, 0, 0));
    panel->makeMesh(0, Vector3(40, 0, 0));
    EXPECT_EQ(panel->updateMesh(mesh), mesh);
    ASSERT_EQ(mesh->vertexCount(), 8);
    ExpectNear((*mesh->vertices())[5], Vector3(72, 0, 0));
    Ref<System::Array<TavroEngine::Color>> colors = mesh->colors();
    ASSERT_EQ(colors->Length(), 8);
    for (const TavroEngine::Color& c : *colors)
        EXPECT_TRUE(c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1) << c.r << " " << c.g << " " << c.b << " " << c.a;
    // Back to one quad: the mesh shrinks with it.
    EXPECT_EQ(panel->genMeshNum(mesh, u"0", std::vector<int16_t>(11, 0), Vector3()), mesh);
    EXPECT_EQ(mesh->vertexCount(), 4);

    // Without a material the object has no renderer.
    Ref<cPanelBase> bare = Panel();
    cPanelBase::GameObjectRef plain = bare->generateObj("Bare", [] { return cPanelBase::MeshRef(); });
    EXPECT_EQ(Tovrin1::Sys::cMisc::GetRenderer(plain), nullptr);
}

TEST_F(PanelBaseObjects, SetChildPlacesInDesignUnitsUnderTheParentOrNone) {
    Ref<cPanelBase> panel = Panel();
    cPanelBase::GameObjectRef parent = TavroEngine::GameObject::Create(System::String(u"Parent"));
    parent->transform()->set_localPosition(Vector3(100, 0, 0));
    cPanelBase::GameObjectRef obj = TavroEngine::GameObject::Create(System::String(u"Child"));
    obj->transform()->set_localScale(Vector3(3, 3, 3));

    cPanelBase::setChild(obj, 5, 10, -1, parent);
    EXPECT_EQ(obj->transform()->parent(), parent->transform());
    ExpectNear(obj->transform()->localPosition(), Vector3(5, -10, -1));
    ExpectNear(obj->transform()->position(), Vector3(105, -10, -1));
    ExpectNear(obj->transform()->localScale(), Vector3(1, 1, 1));

    cPanelBase::setChild(obj, 5, 10, -1, nullptr);
    EXPECT_EQ(obj->transform()->parent(), nullptr);
    ExpectNear(obj->transform()->localPosition(), Vector3(5, -10, -1));
    cPanelBase::setChild(nullptr, 1, 2, 3, parent); // ignored
}

// Materials: a ".mat" path is a material used as it is (resource paths lose the extension, asset paths keep it);
// any other path is a texture drawn with a new 2D-layer material; what cannot be loaded is reported.
TEST_F(PanelBaseObjects, MaterialsComeFromMaterialPathsOrAreMadeOverTextures) {
    using Tovrin1::Sys::cResources;
    cResources::Setup();
    Obj<TavroEngine::Material> fontMat = TavroEngine::Material::Create(Tovrin1::Sys::cMisc::GetGUIShader());
    Obj<TavroEngine::Material> bundleMat = TavroEngine::Material::Create(Tovrin1::Sys::cMisc::GetGUIShader());
    Obj<TavroEngine::Texture2D> tex = TavroEngine::Texture2D::Create(4, 4);
    cResources::RegistLoadedAssets("panel_test", {{"Font/font_panel", fontMat},
                                                  {"Assets/ABResources/Panel/panel.mat", bundleMat},
                                                  {"Assets/ABResources/Panel/panel.png", tex}});

    EXPECT_EQ(MakeRef<cPanelBase>(std::vector<RectSpec>{}, "Font/font_panel.mat", 64, 64)->m_material, fontMat);
    EXPECT_EQ(MakeRef<cPanelBase>(std::vector<RectSpec>{}, "Assets/ABResources/Panel/panel.mat", 64, 64)->m_material,
              bundleMat);
    {
        Ref<cPanelBase> panel =
            MakeRef<cPanelBase>(std::vector<RectSpec>{}, "Assets/ABResources/Panel/panel.png", 4, 4);
        ASSERT_NE(panel->m_material, nullptr);
        EXPECT_EQ(panel->m_material->mainTexture(), tex);
        EXPECT_EQ(panel->m_material->shader(), Tovrin1::Sys::cMisc::GetGUIShader());
        EXPECT_EQ(panel->texWid(), 4.0f);
    }
    {
        LogCapture log;
        Ref<cPanelBase> panel = MakeRef<cPanelBase>(std::vector<RectSpec>{}, "Assets/Missing/none.png", 4, 4);
        EXPECT_TRUE(log.Contains("ASSERT:no texture")) << log.Text();
        ASSERT_NE(panel->m_material, nullptr); // still made, without a texture
        EXPECT_EQ(panel->m_material->mainTexture(), nullptr);
    }
    {
        LogCapture quiet;
        Ref<cPanelBase> panel = MakeRef<cPanelBase>(std::vector<RectSpec>{}, "Assets/Missing/none.mat", 4, 4);
        EXPECT_EQ(panel->m_material, nullptr);
        EXPECT_EQ(Tovrin1::Sys::cMisc::GetRenderer(panel->generateObj("NoMat", [] { return cPanelBase::MeshRef(); })),
                  nullptr);
    }
    cResources::Remove();
}
