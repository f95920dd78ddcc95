// Trails on the stage's clock: when points are sampled (the first four always, then by bend or distance, every
// paced step with a reference), the smoothed copies of a new point, the emission countdown, dying points clearing
// the mesh, the ribbon's colours, widths and texture coordinates, and the flat ribbon that does not fold back.

#include <gtest/gtest.h>

#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/cChaseTrail.h"
#include "game/sys/Layers.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

namespace ChaseStageTests {

namespace {

using V3 = TavroEngine::Vector3;
using TavroEngine::Color;

} // namespace

class cChaseTrailTest : public ChaseStageTest {
protected:
    void SetUp() override {
        ChaseStageTest::SetUp();
        const Obj<TavroEngine::GameObject> eye = TavroEngine::GameObject::Create(u"eye");
        eye->AddComponent<TavroEngine::Camera>();
        eye->set_tag(u"MainCamera");
        eye->transform()->set_position(V3(0, 0, -10));
    }
    // A 3D trail on an object "bike" whose base is the object itself and whose tip is 1 above it.
    Obj<cChaseTrail> Trail(bool withRefer = false) {
        const Obj<TavroEngine::GameObject> bike = TavroEngine::GameObject::Create(u"bike");
        const Obj<TavroEngine::Transform> tip = TavroEngine::GameObject::Create(u"tip")->transform();
        tip->set_parent(bike->transform());
        tip->set_localPosition(V3(0, 1, 0));
        const Obj<cChaseTrail> trail = bike->AddComponent<cChaseTrail>();
        trail->_base = bike->transform();
        trail->_tip = tip;
        if (withRefer)
            trail->_refer = TavroEngine::GameObject::Create(u"refer")->transform();
        return trail;
    }
    // Moves the trail's object to x and runs one frame of `dt`.
    void MoveTo(const Obj<cChaseTrail>& trail, V3 at, double dt = 0.05) {
        trail->transform()->set_position(at);
        Step(dt);
    }
};

TEST_F(cChaseTrailTest, TheFirstFourMovesMakePointsThenOnlyABendOrAJumpDoes) {
    const auto trail = Trail();
    Step(); // Start: the ribbon object and its mesh
    ASSERT_NE(trail->_trailObject, nullptr);
    EXPECT_EQ(trail->_trailMesh->name(), System::String(u"bikeTrailMesh"));
    EXPECT_FLOAT_EQ(trail->_minVertexDistanceSqr, 0.01f);

    MoveTo(trail, V3(1, 0, 0));
    EXPECT_EQ(trail->_points.size(), 1u);
    EXPECT_EQ(trail->_smoothedPoints.size(), 1u) << "the only point goes in once";
    MoveTo(trail, V3(2, 0, 0));
    EXPECT_EQ(trail->_smoothedPoints.size(), 1u + 5u) << "a later point goes in subdivisions + 1 times";
    // Those copies are the one point: a small move takes them all along, and the older point stays.
    MoveTo(trail, V3(2.05f, 0, 0));
    EXPECT_NEAR(trail->_points.back().basePosition.x, 2.05f, 1e-5f);
    for (size_t i = 0; i < trail->_smoothedPoints.size(); ++i)
        EXPECT_NEAR(trail->_smoothedPoints[i].basePosition.x, i == 0 ? 1 : 2.05f, 1e-5f) << i;
    MoveTo(trail, V3(3, 0, 0));
    MoveTo(trail, V3(4, 0, 0));
    ASSERT_EQ(trail->_points.size(), 4u);
    MoveTo(trail, V3(4.05f, 0, 0));
    EXPECT_EQ(trail->_points.size(), 4u) << "below the minimum distance the newest point follows";
    EXPECT_NEAR(trail->_points.back().basePosition.x, 4.05f, 1e-5f);

    MoveTo(trail, V3(6, 0, 0));
    EXPECT_EQ(trail->_points.size(), 4u) << "straight on: no bend, no new point";
    EXPECT_NEAR(trail->_smoothedPoints.back().basePosition.x, 6, 1e-4f) << "the spline ends on the moved point";
    MoveTo(trail, V3(7, 3, 0));
    EXPECT_EQ(trail->_points.size(), 4u) << "the bend is measured over the points, not the move";
    trail->_points.back().basePosition = trail->_points.back().tipPosition = V3(7, 3, 0);
    MoveTo(trail, V3(8, 6, 0));
    EXPECT_EQ(trail->_points.size(), 5u) << "a bend above the maximum angle";
    MoveTo(trail, V3(30, 6, 0));
    EXPECT_EQ(trail->_points.size(), 6u) << "a jump beyond the maximum distance";

    // The mesh: two vertices a point, six indices a segment, base below and tip above.
    const auto mesh = trail->_trailMesh;
    EXPECT_EQ(mesh->vertexCount(), int32_t(2 * trail->_smoothedPoints.size()));
    const auto vertices = mesh->vertices();
    EXPECT_NEAR((*vertices)[1].y - (*vertices)[0].y, 1, 1e-4f);
}

TEST_F(cChaseTrailTest, WithAReferenceEveryPacedMoveMakesAPointInItsSpace) {
    const auto trail = Trail(true);
    trail->_refer->set_position(V3(100, 0, 0));
    Step();
    EXPECT_EQ(trail->_trailObject->transform()->parent(), trail->_refer);
    for (int i = 1; i <= 6; ++i)
        MoveTo(trail, V3(100 + float(i), 0, 0), 0.05); // straight on, but each step is past the 1/30 s pace
    EXPECT_EQ(trail->_points.size(), 6u) << "whatever the bend";
    EXPECT_NEAR(trail->_points.back().basePosition.x, 6, 1e-4f) << "kept in the reference's local space";

    // Frames faster than the 1/30 s pace are skipped: 0.3 s of 0.01 s frames is processed about 9 times.
    const auto fast = Trail(true);
    Step(0.01);
    for (int i = 1; i <= 30; ++i)
        MoveTo(fast, V3(float(i), 0, 0), 0.01);
    EXPECT_GE(fast->_points.size(), 8u);
    EXPECT_LE(fast->_points.size(), 10u);
}

TEST_F(cChaseTrailTest, EmissionCountdownAndDyingPoints) {
    const auto trail = Trail();
    trail->_lifeTime = 0.6f;
    trail->_emitTime = 1.0f;
    Step(0.25);
    MoveTo(trail, V3(1, 0, 0), 0.25);
    MoveTo(trail, V3(2, 0, 0), 0.25);
    EXPECT_TRUE(trail->_emit);
    MoveTo(trail, V3(3, 0, 0), 0.25);
    EXPECT_FALSE(trail->_emit) << "1 - 4 x 0.25 is exactly 0: stopped like a negative time";
    EXPECT_EQ(trail->_points.size(), 2u) << "no point once stopped";
    EXPECT_EQ(trail->_emitTime, -1);
    EXPECT_GT(trail->_trailMesh->vertexCount(), 0);
    for (int i = 0; i < 4; ++i)
        MoveTo(trail, V3(3 + float(i), 0, 0), 0.25);
    EXPECT_TRUE(trail->_points.empty());
    EXPECT_EQ(trail->_trailMesh->vertexCount(), 0) << "all points died: the mesh is cleared";

    // With auto-destruction the emptied trail takes its object with it, and its ribbon.
    trail->_autoDestruct = true;
    const Obj<TavroEngine::GameObject> ribbon = trail->_trailObject;
    Step(0.25);
    Step();
    EXPECT_EQ(trail, nullptr);
    EXPECT_EQ(ribbon, nullptr);
}

TEST_F(cChaseTrailTest, RibbonColoursWidthsAndTextureCoordinatesFollowAge) {
    // Three points aged 1, 0.5 and 0 of a life of 1 s.
    std::vector<ChaseTrailDetail::Point> points(3);
    for (int i = 0; i < 3; ++i)
        points[size_t(i)].timeCreated = 9.0f + 0.5f * float(i);
    std::vector<float> half;
    auto plain = ChaseTrailDetail::BuildCommon(points, 10, 1, nullptr, nullptr, half);
    EXPECT_EQ(plain.triangles->Length(), 12);
    EXPECT_FLOAT_EQ((*plain.colors)[5].a, 1) << "newest white";
    EXPECT_FLOAT_EQ((*plain.colors)[2].a, 0.5f);
    EXPECT_FLOAT_EQ((*plain.colors)[0].a, 0) << "oldest clear";
    EXPECT_EQ(half, (std::vector<float>{0, 0, 0}));
    EXPECT_FLOAT_EQ((*plain.uv)[0].x, 1) << "the oldest has u = 1";
    EXPECT_FLOAT_EQ((*plain.uv)[3].x, 0.5f);
    EXPECT_FLOAT_EQ((*plain.uv)[3].y, 1);
    EXPECT_FLOAT_EQ((*plain.uv)[4].x, 0);
    const int32_t expected[] = {0, 1, 2, 3, 2, 1, 2, 3, 4, 5, 4, 3};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ((*plain.triangles)[i], expected[i]) << i;

    auto one = MakeRef<System::Array<Color>>(1);
    (*one)[0] = Color(1, 0, 0, 1);
    auto sizes = MakeRef<System::Array<float>>(3);
    (*sizes)[0] = 2;
    (*sizes)[1] = 4;
    (*sizes)[2] = 8;
    auto keyed = ChaseTrailDetail::BuildCommon(points, 10, 1, one, sizes, half);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ((*keyed.colors)[i].g, 0) << "one key colours the whole ribbon";
    EXPECT_FLOAT_EQ((*keyed.colors)[0].r, 1);
    EXPECT_EQ(half, (std::vector<float>{4, 2, 1})) << "half the width key at each age";

    // Points made in one instant have no age span: u stays finite.
    std::vector<ChaseTrailDetail::Point> same(2);
    auto flat = ChaseTrailDetail::BuildCommon(same, 0, 1, nullptr, nullptr, half);
    EXPECT_FLOAT_EQ((*flat.uv)[0].x, 0);
}

TEST_F(cChaseTrailTest, TheFlatRibbonWaitsForItsReferenceAndDoesNotFoldBack) {
    const Obj<TavroEngine::GameObject> holder = TavroEngine::GameObject::Create(u"spark");
    const Obj<cChaseTrail2D> trail = holder->AddComponent<cChaseTrail2D>();
    trail->BASE_POINT = 2;
    auto sizes = MakeRef<System::Array<float>>(1);
    (*sizes)[0] = 2;
    trail->_sizes = sizes;
    Step();
    Step();
    EXPECT_EQ(trail->_trailObject, nullptr) << "no reference yet: waits";
    const Obj<TavroEngine::Transform> refer = TavroEngine::GameObject::Create(u"box")->transform();
    const Obj<TavroEngine::Transform> root = TavroEngine::GameObject::Create(u"GuiRoot")->transform();
    trail->set_Refer(refer);
    trail->set_GuiRoot(root);
    Step();
    ASSERT_NE(trail->_trailObject, nullptr);
    EXPECT_EQ(trail->BASE_POINT, 4) << "raised to 4";
    EXPECT_EQ(trail->_trailObject->layer(), Tovrin1::Sys::eLayer::GUI3D);
    EXPECT_NEAR(trail->_trailObject->transform()->localPosition().z, -120, 1e-4f);
    EXPECT_EQ(trail->m_BaseObj->transform()->parent(), refer);

    refer->set_position(V3(0, 0, 0));
    Step(0.05);
    refer->set_position(V3(10, 0, 0));
    Step(0.05);
    refer->set_position(V3(20, 0, 0));
    Step(0.05);
    const auto vertices = trail->_trailMesh->vertices();
    ASSERT_NE(vertices, nullptr);
    ASSERT_EQ(vertices->Length(), 2 * int32_t(trail->_smoothedPoints.size()));
    EXPECT_NEAR(((*vertices)[1] - (*vertices)[0]).magnitude(), 2, 1e-3f) << "half the size to each side";
}

TEST_F(cChaseTrailTest, TheFlatRibbonKeepsAVertexThatWouldFoldBack) {
    // A sharp turn right after p1: p1's edge straddles p2 along p2's direction, with its first vertex behind.
    std::vector<ChaseTrailDetail::Point> points(3);
    points[0].basePosition = V3(0, 0, 0);
    points[1].basePosition = V3(2, 0, 0);
    points[2].basePosition = V3(2.1f, 0.3f, 0);
    const std::vector<float> half{1, 1, 1};
    System::Array<V3> v(6);
    ChaseTrailDetail::FlatRibbon(points, half, 0, v);
    const V3 d1 = V3(2.1f, 0.3f, 0).normalized(); // p2 - p0 at the middle point
    const V3 d2 = V3(0.1f, 0.3f, 0).normalized(); // p2 - p1 at the last
    const V3 side1(d1.y, -d1.x, 0), side2(d2.y, -d2.x, 0);
    const auto near = [](V3 a, V3 b) { return (a - b).magnitude() < 1e-4f; };
    EXPECT_TRUE(near(v[0], V3(0, -1, 0)) && near(v[1], V3(0, 1, 0))) << "the first point across its first segment";
    EXPECT_TRUE(near(v[2], points[1].basePosition + side1) && near(v[3], points[1].basePosition - side1));
    EXPECT_TRUE(near(v[4], points[2].basePosition + side2)) << "the side ahead takes its new vertex";
    EXPECT_TRUE(near(v[5], v[3])) << "the side that would fold back keeps the previous one";
    EXPECT_FALSE(near(v[5], points[2].basePosition - side2));

    // On a gentle curve nothing is kept.
    points[2].basePosition = V3(4, 0.5f, 0);
    ChaseTrailDetail::FlatRibbon(points, half, 0.5f, v);
    const V3 d3 = V3(2, 0.5f, 0).normalized();
    EXPECT_TRUE(near(v[5], points[2].basePosition - V3(d3.y, -d3.x, 0) * 1.5f)) << "width adds to the half size";
}

} // namespace ChaseStageTests
