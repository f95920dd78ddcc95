// Geometry buffers: only a geometry transformed since its last fill writes, one normal and tangent serve every
// vertex, and the target lists grow in step.

#include <gtest/gtest.h>

#include <cstring>

#include "engine/script/api/Quaternion.h"
#include "game/uikit/UIGeometry.h"

namespace UICoreTests {
using namespace TavroEngine;

namespace {

void FillQuad(UIGeometry& g) {
    const Vector3 corners[4] = {{0, 0, 0}, {0, 2, 0}, {3, 2, 0}, {3, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        g.verts.Add(corners[i]);
        g.uvs.Add(Vector2(float(i), 0));
        g.cols.Add(Color32(uint8_t(i), 0, 0, 255));
    }
}

struct Buffers {
    BetterList<Vector3> v, n;
    BetterList<Vector2> u;
    BetterList<Color32> c;
    BetterList<Vector4> t;
};

} // namespace

TEST(UIGeometryTest, WritesOnlyWhatWasTransformedSinceTheLastFill) {
    UIGeometry g;
    Buffers out;
    FillQuad(g);
    EXPECT_TRUE(g.hasVertices());
    EXPECT_FALSE(g.hasTransformed());
    g.WriteToBuffers(out.v, out.u, out.c, nullptr, nullptr);
    EXPECT_EQ(out.v.size, 0) << "a filled but untransformed geometry writes nothing";

    g.ApplyTransform(Matrix4x4::TRS(Vector3(10, 20, 0), Quaternion::identity(), Vector3(1, 1, 1)));
    EXPECT_TRUE(g.hasTransformed());
    g.WriteToBuffers(out.v, out.u, out.c, nullptr, nullptr);
    ASSERT_EQ(out.v.size, 4);
    EXPECT_EQ(out.u.size, 4);
    EXPECT_EQ(out.c.size, 4);
    EXPECT_EQ(out.n.size, 0);
    EXPECT_EQ(out.v[2], Vector3(13, 22, 0)) << "vertices go out in panel space";
    EXPECT_EQ(out.u[3], Vector2(3, 0));
    EXPECT_EQ(out.c[1], Color32(1, 0, 0, 255));

    g.WriteToBuffers(out.v, out.u, out.c, &out.n, &out.t);
    EXPECT_EQ(out.v.size, 8) << "appended, never replaced";
    EXPECT_EQ(out.n.size, 4);
    EXPECT_EQ(out.t.size, 4);

    // A refill without a transform (the widget moved nothing yet) must not write the stale panel-space copy.
    g.verts.Add(Vector3());
    EXPECT_FALSE(g.hasTransformed());

    g.Clear();
    EXPECT_FALSE(g.hasVertices());
    EXPECT_FALSE(g.hasTransformed());
    g.WriteToBuffers(out.v, out.u, out.c, &out.n, &out.t);
    EXPECT_EQ(out.v.size, 8);
}

TEST(UIGeometryTest, NormalAndTangentFollowTheWidgetToPanelMatrix) {
    struct Case {
        const char* name;
        Matrix4x4 m;
        Vector3 normal;
        Vector4 tangent;
    };
    const Case cases[] = {
        {"identity", Matrix4x4::identity(), Vector3(0, 0, -1), Vector4(1, 0, 0, -1)},
        {"mirrored x", Matrix4x4::Scale(Vector3(-1, 1, 1)), Vector3(0, 0, -1), Vector4(-1, 0, 0, -1)},
        {"scaled and turned a quarter about z",
         Matrix4x4::TRS(Vector3(5, 5, 5), Quaternion::Euler(0, 0, 90), Vector3(4, 4, 4)), Vector3(0, 0, -1),
         Vector4(0, 1, 0, -1)},
    };
    for (const Case& c : cases) {
        UIGeometry g;
        FillQuad(g);
        g.ApplyTransform(c.m);
        EXPECT_EQ(g.mRtpNormal, c.normal) << c.name;
        EXPECT_EQ(g.mRtpTan, c.tangent) << c.name;
    }
    // One geometry taken through the matrices in turn, and back to the first: the kept axes follow each change.
    UIGeometry moved;
    FillQuad(moved);
    for (int pass = 0; pass < 2; ++pass)
        for (const Case& c : cases) {
            moved.ApplyTransform(c.m);
            EXPECT_EQ(moved.mRtpNormal, c.normal) << c.name << " after the others";
            EXPECT_EQ(moved.mRtpTan, c.tangent) << c.name << " after the others";
        }

    UIGeometry g;
    FillQuad(g);
    g.ApplyTransform(Matrix4x4::Scale(Vector3(-1, 1, 1)));
    g.Clear();
    g.ApplyTransform(Matrix4x4::identity());
    EXPECT_EQ(g.mRtpTan, Vector4(-1, 0, 0, -1)) << "an empty geometry keeps its last normal and tangent";
}

// The panel-space copy is Matrix4x4::MultiplyPoint3x4 of each vertex, and the normal and tangent the normalized -z
// and x axes from MultiplyVector, to the bit: a matrix whose sums round differently in another order, vertices with
// signed zeros and far-apart magnitudes.
TEST(UIGeometryTest, PanelSpaceVerticesAreTheMatrixProductsToTheBit) {
    Matrix4x4 m = Matrix4x4::TRS(Vector3(0.1f, -1e7f, 3.3f), Quaternion::Euler(17, 33, 71), Vector3(1.7f, -0.3f, 9));
    m.m03 = 1e8f; // x: a large offset after small terms
    UIGeometry g;
    const Vector3 local[] = {{-0.0f, 0.0f, -0.0f}, {1e-20f, 3e7f, -0.5f}, {0.3f, 0.7f, 0.1f},
                             {-5, 1e8f, 2},        {12.5f, -0.0f, 0},     {1e30f, -1e30f, 1}};
    for (const Vector3& v : local) {
        g.verts.Add(v);
        g.uvs.Add(Vector2());
        g.cols.Add(Color32());
    }
    g.ApplyTransform(m);
    ASSERT_EQ(g.mRtpVerts.size, 6);
    for (int i = 0; i < 6; ++i) {
        const Vector3 want = m.MultiplyPoint3x4(local[i]);
        const Vector3 got = g.mRtpVerts[i];
        EXPECT_EQ(std::memcmp(&want, &got, sizeof(Vector3)), 0) << "vertex " << i;
    }
    const Vector3 normal = m.MultiplyVector(Vector3(0, 0, -1)).normalized();
    const Vector3 tangent = m.MultiplyVector(Vector3(1, 0, 0)).normalized();
    const Vector4 tan4(tangent.x, tangent.y, tangent.z, -1);
    EXPECT_EQ(std::memcmp(&normal, &g.mRtpNormal, sizeof(Vector3)), 0);
    EXPECT_EQ(std::memcmp(&tan4, &g.mRtpTan, sizeof(Vector4)), 0);
}

} // namespace UICoreTests
