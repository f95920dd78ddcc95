// Intersection tests at their boundaries, frustum corners, and the node filter of list culling.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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

} // namespace
