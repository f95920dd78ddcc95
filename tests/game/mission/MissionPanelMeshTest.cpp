#include "engine/physics/2d/Physics2DSettings.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/render/renderer/Renderer.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/Transform.h"
#include "game/mission/oldselect/cMissionPanelObj.h"
#include "game/mission/oldselect/cMissionPlaneObj.h"
#include "game/mission/oldselect/cPanelCollider.h"
#include "game/sys/Layers.h"
#include "platform/runtime/Exception.h"
#include "tests/game/sys/Gui3DTestSupport.h"

#include <gtest/gtest.h>

using Tovrin1::Sys::cMissionPanelObj;
using Tovrin1::Sys::eOriginIs;

namespace {
Obj<TavroEngine::Texture> Tex(int32_t w, int32_t h) {
    return TavroEngine::Texture2D::Create(w, h);
}

// The builders make their material from the 2D layer's shader: the 2D layer's fixture has it.
// The panel's collider refit needs the 2D physics.
class MeshBuilderTest : public Gui3DTests::Gui3DTest {
protected:
    void SetUp() override {
        EnsurePhysics2DModuleStarted();
        Gui3DTest::SetUp();
    }
};
} // namespace

// The grid's columns and rows for a 200 x 100 panel with the default margins, by origin: the vertices at (column,
// row) (0,0), (1,1), (2,2), (3,3) of the frame and (4,4) of the bottom band.
TEST(MissionPanelMeshTest, PositionsByOrigin) {
    struct Case {
        eOriginIs origin;
        float x[5], y[5];
    } cases[] = {
        {eOriginIs::LEFT_TOP, {0, 24, 176, 188, 200}, {0, -24, -76, -88, -100}},
        {eOriginIs::CENTER, {-100, -76, 76, 88, 100}, {50, 26, -26, -38, -50}},
        {eOriginIs::RIGHT_BOTTOM, {-200, -176, -24, -12, 0}, {100, 76, 24, 12, 0}},
    };
    for (const Case& c : cases) {
        const auto p = cMissionPanelObj::Positions(200, 100, c.origin, cMissionPanelObj::DefaultMargin());
        const int frame[4] = {0, 5, 10, 15};
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(p[size_t(frame[i])].x, c.x[i]) << int(c.origin) << " vertex " << frame[i];
            EXPECT_FLOAT_EQ(p[size_t(frame[i])].y, c.y[i]) << int(c.origin) << " vertex " << frame[i];
        }
        EXPECT_FLOAT_EQ(p[35].x, c.x[4]);
        EXPECT_FLOAT_EQ(p[35].y, c.y[4]);
        // The centre's own vertices sit on the frame's inner corners.
        EXPECT_FLOAT_EQ(p[16].x, p[5].x);
        EXPECT_FLOAT_EQ(p[19].y, p[10].y);
        // The right band's top row and the bottom band's first column.
        EXPECT_FLOAT_EQ(p[21].x, c.x[4]);
        EXPECT_FLOAT_EQ(p[21].y, c.y[0]);
        EXPECT_FLOAT_EQ(p[26].x, c.x[0]);
        EXPECT_FLOAT_EQ(p[26].y, c.y[3]);
    }
}

// UVs of a 64 x 64 texture with the default margins: u = 0, 0.375, 0.625, 0.8125, 1 and v = 1, 0.625, 0.375,
// 0.1875, 0.
TEST(MissionPanelMeshTest, UVsOfTheMargins) {
    const auto uv = cMissionPanelObj::UVs(64, 64, cMissionPanelObj::DefaultMargin());
    const float u[5] = {0, 0.375f, 0.625f, 0.8125f, 1}, v[5] = {1, 0.625f, 0.375f, 0.1875f, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(uv[size_t(5 * i)].x, u[i]);
        EXPECT_FLOAT_EQ(uv[size_t(5 * i)].y, v[i]);
    }
    EXPECT_FLOAT_EQ(uv[35].x, u[4]);
    EXPECT_FLOAT_EQ(uv[35].y, v[4]);
    EXPECT_FLOAT_EQ(uv[20].x, u[3]);
    EXPECT_FLOAT_EQ(uv[25].y, v[2]);
}

// The quads as a, b, c, c, b, d; the centre its own vertices; every index within the 36.
TEST(MissionPanelMeshTest, Triangles) {
    const auto& t = cMissionPanelObj::TRIANGLES;
    EXPECT_EQ((std::vector<int32_t>(t.begin(), t.begin() + 6)), (std::vector<int32_t>{0, 1, 4, 4, 1, 5}));
    EXPECT_EQ((std::vector<int32_t>(t.begin() + 30, t.begin() + 36)), (std::vector<int32_t>{16, 17, 18, 18, 17, 19}));
    EXPECT_EQ((std::vector<int32_t>(t.end() - 6, t.end())), (std::vector<int32_t>{29, 30, 34, 34, 30, 35}));
    for (int32_t i : t)
        EXPECT_TRUE(i >= 0 && i < cMissionPanelObj::VERT_COUNT);
}

// The colour groups: the inner colours touch only the centre, the outer ones the frame's quadrants, the shadow ones
// both bands.
TEST_F(MeshBuilderTest, PanelColourGroups) {
    cMissionPanelObj panel(Tex(64, 64), cMissionPanelObj::DefaultMargin());
    const TavroEngine::Color white(1, 1, 1, 1), red(1, 0, 0, 1), blue(0, 0, 1, 1);
    panel.SetInnerColor(red, red, red, red);
    for (int i = 0; i < cMissionPanelObj::VERT_COUNT; ++i)
        EXPECT_EQ(panel.colors()[size_t(i)] == red, i >= 16 && i <= 19) << i;
    panel.SetOuterColor(blue, white, white, white);
    for (int i : {0, 1, 4, 5})
        EXPECT_TRUE(panel.colors()[size_t(i)] == blue) << i;
    EXPECT_TRUE(panel.colors()[2] == white);
    panel.SetShadowColor(red, blue, red);
    EXPECT_TRUE(panel.colors()[20] == red);
    EXPECT_TRUE(panel.colors()[31] == blue);
    EXPECT_TRUE(panel.colors()[35] == red);
    EXPECT_TRUE(panel.InnerColor() == red);
    EXPECT_TRUE(panel.OuterColor() == blue);
}

// Margins of fewer than six entries are refused before anything is read past them.
TEST_F(MeshBuilderTest, PanelShortMarginsAreRefused) {
    const std::vector<int32_t> five{24, 12, 24, 12, 12};
    EXPECT_THROW(cMissionPanelObj(Tex(64, 64), five), System::ArgumentException);
    EXPECT_THROW(cMissionPanelObj(Tex(64, 64), cMissionPanelObj::DefaultMargin(), five), System::ArgumentException);
    EXPECT_THROW(cMissionPanelObj::Positions(200, 100, eOriginIs::LEFT_TOP, five), System::ArgumentException);
    EXPECT_THROW(cMissionPanelObj::UVs(64, 64, {}), System::ArgumentException);
    EXPECT_THROW(cMissionPanelObj(nullptr, cMissionPanelObj::DefaultMargin()), System::ArgumentNullException);
}

using Tovrin1::Sys::cMissionPlaneObj;

// A plane's UVs from its area in pixels (from the texture's top-left corner), its vertices from its position, size
// and origin.
TEST_F(MeshBuilderTest, PlaneUVsAndVertices) {
    cMissionPlaneObj plane(Tex(256, 128), TavroEngine::Rect(64, 32, 32, 16));
    plane.SetupUv(0);
    EXPECT_FLOAT_EQ(plane.uv()[0].x, 0.25f);
    EXPECT_FLOAT_EQ(plane.uv()[0].y, 0.75f);
    EXPECT_FLOAT_EQ(plane.uv()[3].x, 0.375f);
    EXPECT_FLOAT_EQ(plane.uv()[3].y, 0.625f);
    struct Case {
        eOriginIs origin;
        float x0, x1, y0, y1;
    } cases[] = {{eOriginIs::CENTER, -40, 60, 45, -5}, {eOriginIs::LEFT_TOP, 10, 110, 20, -30}};
    for (const Case& c : cases) {
        plane.SetPlanes({TavroEngine::Vector3(10, 20, 5)}, {TavroEngine::Vector2(100, 50)}, {c.origin});
        const auto& v = plane.vertices();
        ASSERT_EQ(v.size(), 4u);
        EXPECT_FLOAT_EQ(v[0].x, c.x0);
        EXPECT_FLOAT_EQ(v[0].y, c.y0);
        EXPECT_FLOAT_EQ(v[3].x, c.x1);
        EXPECT_FLOAT_EQ(v[3].y, c.y1);
        for (const auto& p : v)
            EXPECT_FLOAT_EQ(p.z, 5);
    }
}

// Three planes: 12 vertices, 18 indices, the third's 8, 9, 10, 10, 9, 11; colours per plane, white again after a new
// selection.
TEST_F(MeshBuilderTest, PlaneSeveralPlanesAndColours) {
    cMissionPlaneObj plane(
        Tex(64, 64), std::vector<TavroEngine::Rect>{TavroEngine::Rect(0, 0, 32, 32), TavroEngine::Rect(32, 0, 32, 32)});
    plane.SetupUv({0, 1, 0});
    const TavroEngine::Vector3 p(0, 0, 0);
    const TavroEngine::Vector2 s(10, 10);
    plane.SetPlanes({p, p, p}, {s, s, s}, {eOriginIs::LEFT_TOP, eOriginIs::LEFT_TOP, eOriginIs::LEFT_TOP});
    EXPECT_EQ(plane.vertices().size(), 12u);
    ASSERT_EQ(plane.triangles().size(), 18u);
    EXPECT_EQ((std::vector<int32_t>(plane.triangles().end() - 6, plane.triangles().end())),
              (std::vector<int32_t>{8, 9, 10, 10, 9, 11}));
    const TavroEngine::Color red(1, 0, 0, 1), white(1, 1, 1, 1);
    plane.SetColor(1, red, red, red, red);
    EXPECT_TRUE(plane.colors()[4] == red);
    EXPECT_TRUE(plane.colors()[3] == white);
    plane.SetupUv(1);
    ASSERT_EQ(plane.colors().size(), 4u);
    EXPECT_TRUE(plane.colors()[0] == white);
}

// Unequal counts and areas that are not there are refused before any mesh is written.
TEST_F(MeshBuilderTest, PlaneUnequalCountsAreRefused) {
    cMissionPlaneObj plane(Tex(64, 64));
    EXPECT_THROW(plane.SetupUv(1), System::ArgumentException);
    EXPECT_THROW(plane.SetupUv(-1), System::ArgumentException);
    plane.SetupUv(0);
    const TavroEngine::Vector3 p(0, 0, 0);
    const TavroEngine::Vector2 s(10, 10);
    EXPECT_THROW(plane.SetPlanes({p, p}, {s, s}, {eOriginIs::LEFT_TOP, eOriginIs::LEFT_TOP}),
                 System::ArgumentException); // one selected area, two planes
    EXPECT_THROW(plane.SetPlanes({p}, {}, {eOriginIs::LEFT_TOP}), System::ArgumentException);
    EXPECT_THROW(plane.SetPlanes({p}, {s}, {}), System::ArgumentException);
    EXPECT_THROW(plane.SetColor(1, {}, {}, {}, {}), System::ArgumentException);
    EXPECT_THROW(cMissionPlaneObj(Obj<TavroEngine::Texture>()), System::ArgumentNullException);
}

namespace {
// The shadow switches of an object's renderer (the script API only sets them).
bool CastsOrReceivesShadows(const Obj<TavroEngine::GameObject>& obj) {
    const auto* renderer = dynamic_cast<::Renderer*>(obj->GetComponent<TavroEngine::MeshRenderer>()->GetCachedPtr());
    return renderer == nullptr || renderer->GetCastShadows() || renderer->GetReceiveShadows();
}
Obj<TavroEngine::Mesh> MeshOf(const Obj<TavroEngine::GameObject>& obj) {
    return obj->GetComponent<TavroEngine::MeshFilter>()->sharedMesh();
}
} // namespace

// A panel builder's objects: on the 2D layer, drawn with the builder's one material (the 2D layer's shader, white,
// the builder's texture) and no shadows, each with a mesh of its own; a rebuild for a new size touches only the
// object it is given, and an object without a mesh filter is refused.
TEST_F(MeshBuilderTest, PanelObjectsShareTheBuildersMaterialAndHaveMeshesOfTheirOwn) {
    const Obj<TavroEngine::Texture> tex = Tex(64, 64);
    cMissionPanelObj panel(tex, cMissionPanelObj::DefaultMargin());
    EXPECT_EQ(panel.texture(), tex);
    const Obj<TavroEngine::GameObject> a = panel.GenerateObj(200, 100, eOriginIs::LEFT_TOP);
    const Obj<TavroEngine::GameObject> b = panel.GenerateObj(120, 60, eOriginIs::CENTER);
    for (const auto& obj : {a, b}) {
        EXPECT_EQ(obj->layer(), Tovrin1::Sys::eLayer::GUI3D);
        EXPECT_EQ(obj->transform()->parent(), nullptr);
        EXPECT_FALSE(CastsOrReceivesShadows(obj));
        EXPECT_EQ(MeshOf(obj)->vertexCount(), cMissionPanelObj::VERT_COUNT);
    }
    const Obj<TavroEngine::Material> material = a->GetComponent<TavroEngine::MeshRenderer>()->sharedMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(b->GetComponent<TavroEngine::MeshRenderer>()->sharedMaterial(), material);
    EXPECT_EQ(material->shader()->name(), System::String(u"GUI3D/Alpha Blend Back"));
    EXPECT_EQ(material->mainTexture(), tex);
    EXPECT_TRUE(material->color() == TavroEngine::Color(1, 1, 1, 1));
    EXPECT_NE(MeshOf(a), MeshOf(b));
    EXPECT_FLOAT_EQ(MeshOf(a)->bounds().size().x, 200);

    panel.UpdateMesh(a, 300, 100);
    EXPECT_FLOAT_EQ(a->GetComponent<TavroEngine::MeshFilter>()->mesh()->bounds().size().x, 300);
    EXPECT_FLOAT_EQ(MeshOf(b)->bounds().size().x, 120);
    EXPECT_FLOAT_EQ(panel.Width(), 300);
    EXPECT_THROW(panel.UpdateMesh(TavroEngine::GameObject::Create(System::String(u"Bare")), 10, 10),
                 System::ArgumentException);
}

// A plane builder's objects likewise; a new texture goes to the material while the areas keep the first texture's
// size, and a mesh keeps as many sizes as given, the planes' own copied.
TEST_F(MeshBuilderTest, PlaneObjectsShareTheBuildersMaterialAndTheFirstTexturesSize) {
    const Obj<TavroEngine::Texture> tex = Tex(256, 128);
    Tovrin1::Sys::cMissionPlaneObj plane(tex, TavroEngine::Rect(64, 32, 32, 16));
    plane.SetupUv(0);
    const Obj<TavroEngine::GameObject> one =
        plane.GenerateObj(TavroEngine::Vector3(10, 20, 5), TavroEngine::Vector2(100, 50), eOriginIs::LEFT_TOP);
    EXPECT_EQ(one->layer(), Tovrin1::Sys::eLayer::GUI3D);
    EXPECT_FALSE(CastsOrReceivesShadows(one));
    EXPECT_EQ(MeshOf(one)->vertexCount(), 4);
    const Obj<TavroEngine::Material> material = one->GetComponent<TavroEngine::MeshRenderer>()->sharedMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->mainTexture(), tex);
    EXPECT_TRUE(material->color() == TavroEngine::Color(1, 1, 1, 1));
    const Obj<TavroEngine::GameObject> two =
        plane.GenerateObj({TavroEngine::Vector3(0, 0, 0)}, {TavroEngine::Vector2(10, 10)}, {eOriginIs::CENTER});
    EXPECT_EQ(two->GetComponent<TavroEngine::MeshRenderer>()->sharedMaterial(), material);
    EXPECT_NE(MeshOf(one), MeshOf(two));

    const Obj<TavroEngine::Texture> other = Tex(64, 64);
    plane.set_texture(other);
    EXPECT_EQ(plane.texture(), other);
    EXPECT_EQ(material->mainTexture(), other);
    plane.SetupUv(0);
    EXPECT_FLOAT_EQ(plane.uv()[0].x, 0.25f) << "the areas keep the first texture's size";

    plane.UpdateMesh(two, {TavroEngine::Vector3(0, 0, 0)},
                     {TavroEngine::Vector2(30, 20), TavroEngine::Vector2(99, 99)});
    ASSERT_EQ(plane.Sizes().size(), 2u);
    EXPECT_TRUE(plane.Sizes()[0] == TavroEngine::Vector2(30, 20));
    EXPECT_TRUE(plane.Sizes()[1] == TavroEngine::Vector2(0, 0)) << "only the planes' sizes are copied";
    EXPECT_FLOAT_EQ(two->GetComponent<TavroEngine::MeshFilter>()->mesh()->bounds().size().x, 30);
    EXPECT_THROW(plane.UpdateMesh(TavroEngine::GameObject::Create(System::String(u"Bare"))), System::ArgumentException);
}

// The shared default builders: nothing to remove before a Setup; Setup needs the texture "Sys/cm_win", which this
// program's resources lack, and then leaves no builder behind.
TEST_F(MeshBuilderTest, TheDefaultBuildersNeedTheirTexture) {
    cMissionPanelObj::Remove();
    Tovrin1::Sys::cMissionPlaneObj::Remove();
    EXPECT_EQ(cMissionPanelObj::s_default, nullptr);
    EXPECT_THROW(cMissionPanelObj::Setup(), System::ArgumentNullException);
    EXPECT_THROW(Tovrin1::Sys::cMissionPlaneObj::Setup(), System::ArgumentNullException);
    EXPECT_EQ(cMissionPanelObj::s_default, nullptr);
    EXPECT_EQ(Tovrin1::Sys::cMissionPlaneObj::s_default, nullptr);
    EXPECT_THROW(cMissionPanelObj::Generate(10, 10, eOriginIs::LEFT_TOP), System::InvalidOperationException);
}

// The panel behaviour rebuilds only after a change: the size it was built at and no colour call leave the mesh as it
// is (a colour written to the builder behind its back stays unseen); a new size rebuilds it once and refits the
// box collider of its "WALL" child.
TEST_F(MeshBuilderTest, APanelRebuildsOnlyAfterASizeOrColourChange) {
    auto builder = std::make_shared<cMissionPanelObj>(Tex(64, 64), cMissionPanelObj::DefaultMargin());
    const Obj<TavroEngine::GameObject> obj = builder->GenerateObj(200, 100, eOriginIs::LEFT_TOP);
    const Obj<cMissionPanel> panel = obj->AddComponent<cMissionPanel>();
    panel->m_Panel = builder;
    const Obj<TavroEngine::GameObject> wall = TavroEngine::GameObject::Create(System::String(u"WALL"));
    wall->transform()->set_parent(obj->transform());
    const Obj<TavroEngine::BoxCollider2D> box = wall->AddComponent<TavroEngine::BoxCollider2D>();
    panel->Start();
    const TavroEngine::Color red(1, 0, 0, 1);
    const auto meshColour = [&](int i) { return (*obj->GetComponent<TavroEngine::MeshFilter>()->mesh()->colors())[i]; };
    panel->SetSize(200, 100);
    builder->SetInnerColor(red, red, red, red);
    panel->Update();
    EXPECT_TRUE(meshColour(16) == TavroEngine::Color(1, 1, 1, 1)) << "nothing rebuilt";
    EXPECT_TRUE(panel->InnerColor() == red);
    EXPECT_TRUE(panel->colors()[16] == red);
    panel->SetSize(300, 80);
    panel->Update();
    EXPECT_TRUE(meshColour(16) == red);
    EXPECT_FLOAT_EQ(box->size().x, 300);
    EXPECT_FLOAT_EQ(box->size().y, 80);
    EXPECT_FALSE(panel->m_SizeDirty);
}

// The plane behaviour's on/off switch: off before any on does nothing, on twice switches once, and the switch leaves
// the colours white; without a builder a colour call raises no flag.
TEST_F(MeshBuilderTest, APlaneSwitchesItsAreaOnceEachWay) {
    const TavroEngine::Color red(1, 0, 0, 1), white(1, 1, 1, 1);
    const Obj<cMissionPlane> bare =
        TavroEngine::GameObject::Create(System::String(u"Bare"))->AddComponent<cMissionPlane>();
    bare->SetColor(red, red, red, red);
    EXPECT_FALSE(bare->m_ColorDirty);

    auto builder = std::make_shared<Tovrin1::Sys::cMissionPlaneObj>(
        Tex(64, 64), std::vector<TavroEngine::Rect>{TavroEngine::Rect(0, 0, 32, 32), TavroEngine::Rect(32, 0, 32, 32)});
    builder->SetupUv(0);
    const Obj<TavroEngine::GameObject> obj =
        builder->GenerateObj(TavroEngine::Vector3(0, 0, 0), TavroEngine::Vector2(10, 10), eOriginIs::LEFT_TOP);
    const Obj<cMissionPlane> plane = obj->AddComponent<cMissionPlane>();
    plane->m_Plane = builder;
    plane->SetId(0, 1);
    plane->Start();
    plane->SetUvOff();
    EXPECT_FALSE(plane->m_UvDirty) << "never on: nothing to switch off";
    plane->SetColor(red, red, red, red);
    EXPECT_TRUE(plane->m_ColorDirty);
    EXPECT_TRUE(plane->colors()[0] == red);
    plane->SetUvOn();
    plane->Update();
    const float onU = (*obj->GetComponent<TavroEngine::MeshFilter>()->mesh()->uv())[0].x;
    EXPECT_FLOAT_EQ(onU, 0.5f);
    EXPECT_TRUE(plane->colors()[0] == white) << "the switch returns the colours to white";
    plane->SetColor(red, red, red, red);
    plane->SetUvOn();
    EXPECT_TRUE(plane->colors()[0] == red) << "a second on switches nothing";
    plane->SetUvOff();
    plane->Update();
    EXPECT_FLOAT_EQ((*obj->GetComponent<TavroEngine::MeshFilter>()->mesh()->uv())[0].x, 0);
    EXPECT_FALSE(plane->m_IsOn);
}

// The panel collider on a panel's child: an entry of an object without a position history (none at all here) is
// taken and brightens the parent panel's inner and outer colours by (0.2, 0.2, 0.2), rgb clamped and alpha kept, or
// switches the parent plane on; the exit restores them and switches the plane off, leaving the flags as they were
// (no object to tell where the probe went).
TEST_F(MeshBuilderTest, APanelColliderHighlightsItsParentWhileEntered) {
    auto builder = std::make_shared<cMissionPanelObj>(Tex(64, 64), cMissionPanelObj::DefaultMargin());
    const Obj<TavroEngine::GameObject> obj = builder->GenerateObj(200, 100, eOriginIs::LEFT_TOP);
    const Obj<cMissionPanel> panel = obj->AddComponent<cMissionPanel>();
    panel->m_Panel = builder;
    const TavroEngine::Color base(0.9f, 0.5f, 0.1f, 0.8f);
    panel->SetInnerColor(base, base, base, base);
    panel->SetOuterColor(base, base, base, base);
    const Obj<TavroEngine::GameObject> wall = TavroEngine::GameObject::Create(System::String(u"WALL"));
    wall->transform()->set_parent(obj->transform());
    const Obj<cPanelCollider> collider = wall->AddComponent<cPanelCollider>();

    auto planeBuilder = std::make_shared<Tovrin1::Sys::cMissionPlaneObj>(
        Tex(64, 64), std::vector<TavroEngine::Rect>{TavroEngine::Rect(0, 0, 32, 32), TavroEngine::Rect(32, 0, 32, 32)});
    planeBuilder->SetupUv(0);
    const Obj<TavroEngine::GameObject> planeObj =
        planeBuilder->GenerateObj(TavroEngine::Vector3(0, 0, 0), TavroEngine::Vector2(10, 10), eOriginIs::LEFT_TOP);
    const Obj<cMissionPlane> plane = planeObj->AddComponent<cMissionPlane>();
    plane->m_Plane = planeBuilder;
    plane->SetId(0, 1);
    const Obj<TavroEngine::GameObject> planeWall = TavroEngine::GameObject::Create(System::String(u"WALL"));
    planeWall->transform()->set_parent(planeObj->transform());
    const Obj<cPanelCollider> planeCollider = planeWall->AddComponent<cPanelCollider>();

    collider->OnCollisionEnter2D(nullptr);
    planeCollider->OnCollisionEnter2D(nullptr);
    EXPECT_TRUE(collider->Enter());
    EXPECT_FALSE(collider->m_Enter1st);
    for (const int i : {16, 19, 0, 2, 8, 10}) {
        const TavroEngine::Color c = panel->colors()[size_t(i)];
        EXPECT_FLOAT_EQ(c.r, 1.0f) << i;
        EXPECT_FLOAT_EQ(c.g, 0.7f) << i;
        EXPECT_FLOAT_EQ(c.b, 0.3f) << i;
        EXPECT_FLOAT_EQ(c.a, 0.8f) << i;
    }
    EXPECT_TRUE(panel->m_ColorDirty);
    EXPECT_TRUE(plane->m_IsOn);

    collider->OnCollisionExit2D(nullptr);
    planeCollider->OnCollisionExit2D(nullptr);
    EXPECT_TRUE(collider->Enter()) << "no object to tell where the probe went";
    EXPECT_FALSE(collider->Exit());
    EXPECT_TRUE(panel->InnerColor() == base);
    EXPECT_TRUE(panel->OuterColor() == base);
    EXPECT_FALSE(plane->m_IsOn);
}
