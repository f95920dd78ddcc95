// Intersection tests at their boundaries, frustum and light-volume geometry, and the node filter of list culling.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "engine/core/math/AABB.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Ray.h"
#include "engine/render/culling/CullResults.h"
#include "engine/render/culling/CullingGeometry.h"
#include "engine/render/renderer/BaseRenderer.h"
#include "engine/render/renderer/RendererScene.h"

namespace {

Plane MakePlane(float nx, float ny, float nz, float d) {
    Plane plane;
    plane.normal = Vector3f(nx, ny, nz);
    plane.distance = d;
    return plane;
}

TEST(CullingGeometry, BoundaryCasesOfTheIntersectionTests) {
    const Vector3f a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
    float t = -1;
    EXPECT_FALSE(IntersectRayTriangle(Ray(Vector3f(-1, 0.2f, 0), Vector3f(1, 0, 0)), a, b, c)) << "in its plane";
    EXPECT_TRUE(IntersectRayTriangle(Ray(Vector3f(0, 0.5f, 1), Vector3f(0, 0, -1)), a, b, c, &t)) << "on an edge";
    EXPECT_FLOAT_EQ(t, 1.0f);
    EXPECT_TRUE(IntersectRayTriangle(Ray(Vector3f(0.2f, 0.2f, -1), Vector3f(0, 0, 1)), a, b, c)) << "two-sided";
    EXPECT_FLOAT_EQ(TriangleArea3D(a, b, c), 0.5f);

    const AABB unit(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    EXPECT_FALSE(IntersectAABBAABBStrict(unit, AABB(Vector3f(2, 0, 0), Vector3f(1, 1, 1)))) << "touching";
    EXPECT_TRUE(IntersectAABBAABBStrict(unit, AABB(Vector3f(1.9f, 0, 0), Vector3f(1, 1, 1))));
    EXPECT_FALSE(IntersectSphereAABB(unit, Sphere{Vector3f(3, 0, 0), 2.0f})) << "touching";
    EXPECT_TRUE(IntersectSphereAABB(unit, Sphere{Vector3f(2.9f, 0, 0), 2.0f}));

    // A box whose face lies exactly on the plane is not behind it; one a hair further is.
    const Plane facingX = MakePlane(1, 0, 0, -1);
    EXPECT_TRUE(IntersectAABBPlanes(AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)), &facingX, 1));
    EXPECT_FALSE(IntersectAABBPlanes(AABB(Vector3f(-0.01f, 0, 0), Vector3f(1, 1, 1)), &facingX, 1));
    const Plane pair[2] = {MakePlane(0, 1, 0, 0), MakePlane(1, 0, 0, -5)};
    EXPECT_TRUE(IntersectAABBPlanesMasked(unit, pair, 0u)) << "no planes tested";
    EXPECT_TRUE(IntersectAABBPlanesMasked(unit, pair, 1u));
    EXPECT_FALSE(IntersectAABBPlanesMasked(unit, pair, 2u));

    EXPECT_FLOAT_EQ(DistanceBehindPlanes(Vector3f(0, -2, 0), pair, 2), 2.0f) << "the smallest depth behind";
    EXPECT_FLOAT_EQ(DistanceBehindPlanes(Vector3f(6, 1, 0), pair, 2), 0.0f);
    EXPECT_FLOAT_EQ(DistanceBehindPlanes(Vector3f(0, -2, 0), pair, 0), 0.0f);

    const Plane ground = MakePlane(0, 1, 0, 0);
    EXPECT_FALSE(IntersectRayPlane(Ray(Vector3f(0, 0, 0), Vector3f(0, -1, 0)), ground, &t)) << "t = 0";
    EXPECT_EQ(t, 0.0f);
    EXPECT_TRUE(IntersectRayPlane(Ray(Vector3f(0, 3, 0), Vector3f(0, -1, 0)), ground, &t));
    EXPECT_FLOAT_EQ(t, 3.0f);
    Vector3f point;
    EXPECT_TRUE(IntersectSegmentPlane(Vector3f(0, 1, 0), Vector3f(0, 0, 0), ground, &point)) << "ends on the plane";
    EXPECT_EQ(point, Vector3f(0, 0, 0));
    EXPECT_FALSE(IntersectSegmentPlane(Vector3f(0, 2, 0), Vector3f(0, 1, 0), ground, &point));
}

TEST(CullingGeometry, FrustumCornersOfTheIdentityAreTheCubeAndAZeroWRowGivesZeros) {
    Vector3f corners[8];
    GetFrustumCorners(Matrix4x4f(), corners);
    EXPECT_EQ(corners[0], Vector3f(-1, -1, -1));
    EXPECT_EQ(corners[6], Vector3f(1, 1, 1));
    Vector3f slice[8];
    GetFrustumSliceCorners(corners, 0.0f, 1.0f, slice);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(slice[i], corners[i]) << i;

    Matrix4x4f flat;
    flat.Get(3, 3) = 0.0f;
    GetFrustumCorners(flat, corners);
    for (const Vector3f& corner : corners)
        EXPECT_EQ(corner, Vector3f(0, 0, 0));
}

void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(CullingGeometry, PyramidCornersFollowTheTransformAxes) {
    // Right along y, up along z, forward along x: a mix-up of the axes moves the base.
    Matrix4x4f transform;
    for (int i = 0; i < 16; ++i)
        transform[i] = 0.0f;
    transform[1] = 1.0f; // right (0, 1, 0)
    transform[6] = 1.0f; // up (0, 0, 1)
    transform[8] = 1.0f; // forward (1, 0, 0)
    transform[12] = 1.0f;
    transform[13] = 2.0f;
    transform[14] = 3.0f;
    transform[15] = 1.0f;
    Vector3f corners[5];
    GetPyramidCorners(4.0f, 2.0f, transform, corners);
    const Vector3f expected[5] = {{1, 2, 3}, {5, 0, 1}, {5, 4, 1}, {5, 4, 5}, {5, 0, 5}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(corners[i], expected[i]) << i;
}

TEST(CullingGeometry, ClipPolygonByPlaneKeepsTheFrontAndCollectsTheCrossings) {
    const Vector3f square[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    Vector3f out[8];
    Vector3f caps[4] = {{9, 9, 9}};
    uint8_t count = 0, capCount = 1; // the caps are appended after what is there

    ASSERT_TRUE(ClipPolygonByPlane(4, square, MakePlane(1, 0, 0, -1), out, 8, &count, caps, 4, &capCount));
    const Vector3f half[4] = {{1, 0, 0}, {2, 0, 0}, {2, 2, 0}, {1, 2, 0}};
    ASSERT_EQ(count, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(out[i], half[i]) << i;
    ASSERT_EQ(capCount, 3);
    EXPECT_EQ(caps[0], Vector3f(9, 9, 9));
    EXPECT_EQ(caps[1], Vector3f(1, 0, 0));
    EXPECT_EQ(caps[2], Vector3f(1, 2, 0));

    capCount = 0;
    EXPECT_FALSE(ClipPolygonByPlane(4, square, MakePlane(1, 0, 0, -5), out, 8, &count, caps, 4, &capCount));
    EXPECT_EQ(count, 0) << "wholly behind";
    EXPECT_EQ(capCount, 0);
    EXPECT_TRUE(ClipPolygonByPlane(4, square, MakePlane(1, 0, 0, 1), out, 8, &count, caps, 4, &capCount));
    ASSERT_EQ(count, 4) << "wholly in front";
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(out[i], square[(i + 1) % 4]) << "starts at the second point " << i;
    EXPECT_FALSE(ClipPolygonByPlane(2, square, MakePlane(1, 0, 0, 1), out, 8, &count, caps, 4, &capCount));
    EXPECT_EQ(count, 0) << "fewer than three points";
}

TEST(CullingGeometry, ClipPolygonByPlaneNeverWritesPastItsBuffers) {
    const Vector3f square[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    const Vector3f sentinel(7, 7, 7);
    Vector3f out[3] = {Vector3f(), Vector3f(), sentinel};
    Vector3f caps[2] = {Vector3f(), sentinel};
    uint8_t count = 0, capCount = 1;
    EXPECT_TRUE(ClipPolygonByPlane(4, square, MakePlane(1, 0, 0, -1), out, 2, &count, caps, 1, &capCount));
    EXPECT_EQ(count, 2) << "the points past the capacity are dropped";
    EXPECT_EQ(out[0], Vector3f(1, 0, 0));
    EXPECT_EQ(out[2], sentinel);
    EXPECT_EQ(capCount, 1);
    EXPECT_EQ(caps[1], sentinel);

    // A count would wrap past 255: the output stops there even when the caller offers more room.
    std::vector<Vector3f> ring(300), big(300, sentinel);
    for (int i = 0; i < 300; ++i)
        ring[i] = Vector3f(std::cos(i * 0.02f), std::sin(i * 0.02f), 0.0f);
    EXPECT_TRUE(
        ClipPolygonByPlane(300, ring.data(), MakePlane(0, 0, 1, 1), big.data(), 300, &count, caps, 1, &capCount));
    EXPECT_EQ(count, 255);
    EXPECT_EQ(big[255], sentinel);
}

TEST(CullingGeometry, ProjectClippedPolygonsBoundsDividesClampsAndKeepsEarlierContents) {
    // w = 2 everywhere, so the projection halves every point.
    Matrix4x4f halve;
    halve.Get(3, 3) = 2.0f;
    const Vector3f points[7] = {{-2, -3, 0.25f}, {2, -3, 0.25f}, {2, 0.5f, 0.25f}, {-2, 0.5f, 0.25f},
                                {-1, 0, -5},     {-2, 0, -5},    {-1, 1, -5}};
    const uint8_t counts[2] = {4, 3};
    MinMaxAABB box(Vector3f(-0.2f, 0, 7), Vector3f(-0.2f, 0, 7));
    ProjectClippedPolygonsBounds(points, counts, 2, MakePlane(1, 0, 0, 0), halve, box);
    // x from 0 to 1 (halved 2), y from -1.5 clamped to -1 up to 0.25; the triangle behind the plane adds nothing.
    ExpectNear(box.m_Min, Vector3f(-0.2f, -1.0f, 0.125f));
    ExpectNear(box.m_Max, Vector3f(1.0f, 0.25f, 7.0f));

    MinMaxAABB wide(Vector3f(-5, -5, -5), Vector3f(5, 5, 5));
    ProjectClippedPolygonsBounds(points, counts, 0, MakePlane(1, 0, 0, 0), halve, wide);
    EXPECT_EQ(wide.m_Min, Vector3f(-1, -1, -5)) << "x and y never leave [-1, 1], z is not clamped";
    EXPECT_EQ(wide.m_Max, Vector3f(1, 1, 5));
}

TEST(CullingGeometry, ProjectClippedPolygonsBoundsTakesAnyNumberOfPolygonsButCapsOne) {
    // Sixty triangles, 180 points in all, more than one working buffer holds: every one still counts.
    std::vector<Vector3f> points;
    std::vector<uint8_t> counts;
    for (int i = 0; i < 60; ++i) {
        points.insert(points.end(),
                      {Vector3f(0, 0, float(i)), Vector3f(0.1f, 0, float(i)), Vector3f(0, 0.1f, float(i))});
        counts.push_back(3);
    }
    MinMaxAABB box;
    ProjectClippedPolygonsBounds(points.data(), counts.data(), 60, MakePlane(0, 0, 1, 1), Matrix4x4f(), box);
    EXPECT_EQ(box.m_Min.z, 0.0f);
    EXPECT_EQ(box.m_Max.z, 59.0f);

    // One polygon of 200 points clips to more than the 128 the buffer holds: the rest are dropped. Wholly in front,
    // its output starts at the second point, so points 1..128 are kept.
    std::vector<Vector3f> line(200);
    for (int i = 0; i < 200; ++i)
        line[i] = Vector3f(0, 0, float(i));
    const uint8_t one = 200;
    MinMaxAABB capped;
    ProjectClippedPolygonsBounds(line.data(), &one, 1, MakePlane(0, 0, 1, 1), Matrix4x4f(), capped);
    EXPECT_EQ(capped.m_Min.z, 1.0f);
    EXPECT_EQ(capped.m_Max.z, 128.0f);
}

// The eight corners of the cube from -1 to 1, in frustum corner order.
void CubeCorners(Vector3f corners[8]) {
    GetFrustumCorners(Matrix4x4f(), corners);
}

// Where p + s * toLight first reaches a face of the box [-10, 10]^3 (toLight has positive x and y only).
Vector3f ExitUpRight(const Vector3f& p) {
    const float s = std::min(10.0f - p.x, 10.0f - p.y);
    return p + Vector3f(1, 1, 0) * s;
}

TEST(CullingGeometry, ClipFrustumToBoundsAndExtrudeInsideTheBoxExtrudesEveryFacePoint) {
    Vector3f corners[8];
    CubeCorners(corners);
    const MinMaxAABB bounds(Vector3f(-10, -10, -10), Vector3f(10, 10, 10));
    std::vector<Vector3f> out(1, Vector3f(42, 42, 42));
    ClipFrustumToBoundsAndExtrude(corners, Vector3f(-1, -1, 0), bounds, out);
    // Nothing is clipped: the six faces' 24 points, each followed by its exit towards the light.
    ASSERT_EQ(out.size(), 49u);
    EXPECT_EQ(out[0], Vector3f(42, 42, 42)) << "appended, not replaced";
    for (size_t i = 1; i < out.size(); i += 2) {
        const Vector3f& p = out[i];
        EXPECT_TRUE(std::fabs(p.x) == 1 && std::fabs(p.y) == 1 && std::fabs(p.z) == 1) << i;
        ExpectNear(out[i + 1], ExitUpRight(p));
    }
}

TEST(CullingGeometry, ClipFrustumToBoundsAndExtrudeCutsAtTheBoxAndAddsTheCap) {
    Vector3f corners[8];
    CubeCorners(corners);
    // The box's top at y = 0 cuts the cube in half.
    const MinMaxAABB bounds(Vector3f(-10, -10, -10), Vector3f(10, 0, 10));
    std::vector<Vector3f> out;
    ClipFrustumToBoundsAndExtrude(corners, Vector3f(0, -1, 0), bounds, out);
    // Four cut faces of 4 points, the untouched bottom face, the dropped top face and a cap of the 8 crossings.
    ASSERT_EQ(out.size(), 2u * 28u);
    int onCut = 0;
    for (size_t i = 0; i < out.size(); i += 2) {
        const Vector3f& p = out[i];
        EXPECT_TRUE(p.y >= -1.0f && p.y <= 0.0f && std::fabs(p.x) <= 1.0f && std::fabs(p.z) <= 1.0f) << i;
        onCut += p.y == 0.0f ? 1 : 0;
        EXPECT_EQ(out[i + 1], Vector3f(p.x, 0, p.z)) << "the light is straight above: the exit is the box top";
    }
    EXPECT_EQ(onCut, 8 + 8) << "two crossings on each of the four cut faces, and the cap repeating them";

    std::vector<Vector3f> none;
    ClipFrustumToBoundsAndExtrude(corners, Vector3f(0, -1, 0), MinMaxAABB(Vector3f(5, 5, 5), Vector3f(6, 6, 6)), none);
    EXPECT_TRUE(none.empty()) << "a slice wholly outside the box";
}

TEST(CullingGeometry, ClipFrustumToBoundsAndExtrudeStaysInTheBoxForTwistedCorners) {
    // Corners in no frustum's order make folded faces and jumbled caps; the working buffers must hold whatever
    // comes, and every kept point still lies in the box.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-3.0f, 3.0f);
    const MinMaxAABB bounds(Vector3f(-1, -1, -1), Vector3f(1, 1, 1));
    for (int round = 0; round < 500; ++round) {
        Vector3f corners[8];
        for (Vector3f& corner : corners)
            corner = Vector3f(coordinate(random), coordinate(random), coordinate(random));
        std::vector<Vector3f> out;
        ClipFrustumToBoundsAndExtrude(corners, Vector3f(0.3f, -1, 0.2f), bounds, out);
        for (const Vector3f& p : out)
            ASSERT_TRUE(std::fabs(p.x) <= 1.001f && std::fabs(p.y) <= 1.001f && std::fabs(p.z) <= 1.001f) << round;
    }
}

TEST(CullingGeometry, SliceBoundingSphereTriesThePairsThenTheCircumsphere) {
    struct Case {
        const char* name;
        Vector3f a, b, c, d; // corners 0, 3, 5 and 7
        Vector3f center;
        float radius;
    };
    const Case cases[] = {
        {"the far diagonal holds the near pair",
         {-0.1f, -0.1f, 0},
         {-0.1f, 0.1f, 0},
         {10, -10, 0.1f},
         {-10, 10, 0.1f},
         {0, 0, 0.1f},
         std::sqrt(200.0f)},
        {"the near pair holds the far pair",
         {-1, -1, 0},
         {-1, 1, 0},
         {-1, -0.1f, 0.1f},
         {-1, 0.1f, 0.1f},
         {-1, 0, 0},
         1.0f},
        {"neither: the circumsphere", {-1, -1, -1}, {-1, 1, -1}, {1, -1, 1}, {-1, 1, 1}, {0, 0, 0}, std::sqrt(3.0f)},
    };
    for (const Case& c : cases) {
        Vector3f corners[8];
        corners[0] = c.a;
        corners[3] = c.b;
        corners[5] = c.c;
        corners[7] = c.d;
        const Sphere sphere = GetFrustumSliceBoundingSphere(corners);
        SCOPED_TRACE(c.name);
        ExpectNear(sphere.center, c.center);
        EXPECT_NEAR(sphere.radius, c.radius, 1e-5f);
    }
}

TEST(CullingGeometry, CircumsphereOfFourPointsAndOfCoplanarOnes) {
    const Sphere sphere = GetCircumsphere(Vector3f(3, 2, 3), Vector3f(1, 4, 3), Vector3f(1, 2, 5), Vector3f(-1, 2, 3));
    ExpectNear(sphere.center, Vector3f(1, 2, 3));
    EXPECT_NEAR(sphere.radius, 2.0f, 1e-5f);
    const Sphere flat = GetCircumsphere(Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 0));
    EXPECT_FALSE(std::isfinite(flat.center.x) && std::isfinite(flat.radius));
}

// A stand-in renderer: the filter only checks that a node has one.
class NodeRenderer : public BaseRenderer {
public:
    NodeRenderer() : BaseRenderer(kRendererIntermediate) {}
    void Render(int, const VertexChannelBindings&) override {}
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int) const override { return PPtr<Material>(); }
};

TEST(RendererListCulling, NodeFilter) {
    NodeRenderer renderer;
    SceneCullingParameters parameters;
    parameters.cullingPlanes[5] = MakePlane(0, 0, -1, 0);
    // Group 1 shows level 1; group 0 is the registry's reserved slot (renderers under no level control).
    const uint8_t lodMasks[2] = {0, 0x2};
    parameters.lodMasks = lodMasks;
    parameters.lodGroupCount = 2;
    const AABB far(Vector3f(0, 0, 50), Vector3f(1, 1, 1));

    struct Case {
        const char* name;
        int layer;
        uint8_t disabled;
        int lodMask;
        int lodGroup;
        int layerCull;
        float distance;
        bool visible;
    };
    const Case cases[] = {
        {"plain", 0, 0, 0, 0, kLayerCullNone, 0, true},
        {"excluded", 0, 1, 0, 0, kLayerCullNone, 0, false},
        {"layer outside the mask", 3, 0, 0, 0, kLayerCullNone, 0, false},
        {"layer past 31", 40, 0, 0, 0, kLayerCullNone, 0, false},
        {"LOD shares a bit", 0, 0, 0x3, 1, kLayerCullNone, 0, true},
        {"LOD shares none", 0, 0, 0x4, 1, kLayerCullNone, 0, false},
        {"LOD bits under the reserved group", 0, 0, 0x4, 0, kLayerCullNone, 0, true},
        {"spherical 0 never culls", 0, 0, 0, 0, kLayerCullSpherical, 0, true},
        {"spherical too far", 0, 0, 0, 0, kLayerCullSpherical, 10, false},
        {"spherical near enough", 0, 0, 0, 0, kLayerCullSpherical, 60, true},
        {"planar beyond the layer distance", 0, 0, 0, 0, kLayerCullPlanar, 10, false},
        {"planar within", 0, 0, 0, 0, kLayerCullPlanar, 60, true},
    };
    for (const Case& c : cases) {
        SceneNode node;
        node.renderer = &renderer;
        node.layer = c.layer;
        node.disabled = c.disabled;
        node.lodIndexMask = c.lodMask;
        node.lodGroupIndex = c.lodGroup;
        parameters.cullingMask = ~(1u << 3);
        parameters.layerCull = c.layerCull;
        parameters.layerFarCullDistances[0] = c.distance;
        EXPECT_EQ(IsNodeVisible(node, far, parameters), c.visible) << c.name;
    }
    SceneNode hole;
    EXPECT_FALSE(IsNodeVisible(hole, far, parameters)) << "a node without a renderer";
}

// The list cull (one pass over planes and filter, skipping a planar far test that repeats the far plane) keeps the
// same nodes in the same order as the planes alone followed by the node filter: boxes across and beyond the frustum
// on layers that are masked, kept by the far plane itself, or cut nearer or further than it, in each layer-cull mode.
TEST(RendererListCulling, OnePassKeepsWhatThePlanesThenTheFilterKeep) {
    NodeRenderer renderer;
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.5f, 0.3f, 100.0f);
    Matrix4x4f view;
    view.SetScale(Vector3f(1, 1, -1));
    std::mt19937 random(5);
    std::uniform_real_distribution<float> place(-120.0f, 120.0f);
    std::vector<SceneNode> nodes(600);
    std::vector<AABB> bounds;
    for (size_t i = 0; i < nodes.size(); ++i) {
        nodes[i].renderer = &renderer;
        nodes[i].layer = int(i % 5);
        bounds.emplace_back(Vector3f(place(random), place(random) * 0.2f, place(random)), Vector3f(2, 2, 2));
    }
    for (int layerCull : {kLayerCullNone, kLayerCullSpherical, kLayerCullPlanar}) {
        SceneCullingParameters parameters;
        ExtractProjectionPlanes(projection * view, parameters.cullingPlanes);
        parameters.cullingPlaneCount = 6;
        parameters.cullingMask = ~(1u << 4);
        parameters.layerCull = layerCull;
        parameters.layerFarCullDistances[0] = parameters.cullingPlanes[5].distance; // the far plane's own
        parameters.layerFarCullDistances[1] = parameters.cullingPlanes[5].distance * 0.5f;
        parameters.layerFarCullDistances[2] = parameters.cullingPlanes[5].distance * 2.0f;
        parameters.layerFarCullDistances[3] = 0.0f;
        parameters.renderers[kDynamicRenderers] = RendererList{bounds.data(), nodes.data(), int(nodes.size())};
        IndexList lists[kRendererListCount];
        CullRendererLists(parameters, lists);

        IndexList expected;
        for (int i = 0; i < int(nodes.size()); ++i)
            if (IntersectAABBPlanes(bounds[size_t(i)], parameters.cullingPlanes, 6))
                expected.indices.push_back(i);
        expected.size = int(expected.indices.size());
        FilterCulledNodes(expected, nodes.data(), bounds.data(), parameters);
        expected.indices.resize(size_t(expected.size));
        std::vector<int> got(lists[kDynamicRenderers].indices.begin(),
                             lists[kDynamicRenderers].indices.begin() + lists[kDynamicRenderers].size);
        EXPECT_EQ(got, expected.indices) << "layer cull " << layerCull;
        EXPECT_GT(expected.size, 10) << "layer cull " << layerCull;
    }
}

// The list cull tests a box against its planes four at a time; it must keep exactly the boxes the plane-by-plane
// test keeps, for any number of planes (groups left partly empty included), for boxes that only touch a plane, and
// for boxes with infinite or undefined coordinates.
TEST(RendererListCulling, PlanesInGroupsKeepWhatThePlaneByPlaneTestKeeps) {
    NodeRenderer renderer;
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    std::mt19937 random(9);
    std::uniform_real_distribution<float> place(-3.0f, 3.0f);
    std::vector<AABB> bounds = {
        AABB(Vector3f(-1, 0, 0), Vector3f(1, 1, 1)),    // touches x = 0 from behind: dist + r is exactly 0
        AABB(Vector3f(-1.5f, 0, 0), Vector3f(1, 1, 1)), // wholly behind x = 0
        AABB(Vector3f(nan, 0, 0), Vector3f(1, 1, 1)),   AABB(Vector3f(0, 0, 0), Vector3f(inf, 1, 1)),
        AABB(Vector3f(-inf, 0, 0), Vector3f(1, 1, 1)),
    };
    for (int i = 0; i < 300; ++i)
        bounds.emplace_back(Vector3f(place(random), place(random), place(random)), Vector3f(0.5f, 0.25f, 1.0f));
    std::vector<SceneNode> nodes(bounds.size());
    for (SceneNode& node : nodes)
        node.renderer = &renderer;
    std::vector<Plane> planes = {MakePlane(1, 0, 0, 0)};
    for (int i = 1; i < 10; ++i) {
        Vector3f normal(place(random), place(random), place(random));
        normal = normal / std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
        planes.push_back(MakePlane(normal.x, normal.y, normal.z, place(random) + 2.0f));
    }
    for (int count : {0, 1, 3, 4, 5, 8, 9, 10}) {
        SceneCullingParameters parameters;
        for (int p = 0; p < count; ++p)
            parameters.cullingPlanes[p] = planes[size_t(p)];
        parameters.cullingPlaneCount = count;
        parameters.renderers[kDynamicRenderers] = RendererList{bounds.data(), nodes.data(), int(nodes.size())};
        IndexList lists[kRendererListCount];
        CullRendererLists(parameters, lists);
        std::vector<int> expected;
        for (int i = 0; i < int(bounds.size()); ++i)
            if (IntersectAABBPlanes(bounds[size_t(i)], parameters.cullingPlanes, count))
                expected.push_back(i);
        const IndexList& kept = lists[kDynamicRenderers];
        EXPECT_EQ(std::vector<int>(kept.indices.begin(), kept.indices.begin() + kept.size), expected)
            << count << " planes";
        if (count >= 1) {
            EXPECT_EQ(kept.size > 0 && kept.indices[0] == 0, true) << "a box touching a plane is kept";
            EXPECT_TRUE(kept.size < 2 || kept.indices[1] != 1) << "a box behind the first plane is not";
        }
    }
}

} // namespace
