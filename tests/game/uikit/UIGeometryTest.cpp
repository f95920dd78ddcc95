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
                             {-5, 1e8f, 2},        {12.5f, -0.0f, 0},     {1e30f, -1e30f, 1},
                             {7, -3e-38f, 0.25f},  {-1e8f, 1, -9},        {0.1f, 0.2f, 0.3f},
                             {-0.0f, 5e-7f, 1e20f}};
    // One geometry refilled in turn: a quad and a tail into new storage, two quads and a tail into the room left,
    // fewer vertices than before, then more than the storage holds. Every coordinate of a quad's four vertices
    // comes from its own lane of the loaded floats.
    for (const int count : {6, 10, 4, 40}) {
        SCOPED_TRACE(count);
        g.Clear();
        for (int i = 0; i < count; ++i) {
            const Vector3 v = local[i % 10];
            g.verts.Add(i < 10 ? v : Vector3(v.y, v.z, v.x));
            g.uvs.Add(Vector2());
            g.cols.Add(Color32());
        }
        g.ApplyTransform(m);
        ASSERT_EQ(g.mRtpVerts.size, count);
        for (int i = 0; i < count; ++i) {
            const Vector3 want = m.MultiplyPoint3x4(g.verts[i]);
            const Vector3 got = g.mRtpVerts[i];
            EXPECT_EQ(std::memcmp(&want, &got, sizeof(Vector3)), 0) << "vertex " << i;
        }
    }
    const Vector3 normal = m.MultiplyVector(Vector3(0, 0, -1)).normalized();
    const Vector3 tangent = m.MultiplyVector(Vector3(1, 0, 0)).normalized();
    const Vector4 tan4(tangent.x, tangent.y, tangent.z, -1);
    EXPECT_EQ(std::memcmp(&normal, &g.mRtpNormal, sizeof(Vector3)), 0);
    EXPECT_EQ(std::memcmp(&tan4, &g.mRtpTan, sizeof(Vector4)), 0);
}

TEST(UIGeometryTest, AppendedRunsAreTheSameWhateverRoomTheTargetListsHave) {
    // The panel's fill writes straight into lists with room and grows the others as Adds would; either way the
    // lists must end with the earlier entries, then the geometry's, and the capacities that many Adds give (the draw
    // call's choice between handing over its storage and copying it reads them).
    struct Case {
        const char* name;
        int vertices;          // in the geometry: whole quads, and a tail a fill should not leave
        int earlierV, earlierU, earlierC; // entries already in each target list
    };
    const Case cases[] = {
        {"fresh lists", 4, 0, 0, 0},
        {"room in all three", 8, 3, 3, 3},
        {"room in all three, filled unequally", 4, 10, 3, 20},
        {"exactly full after", 4, 28, 28, 28},
        {"one short in the vertices only", 4, 29, 28, 28},
        {"one short in the colours only", 4, 28, 28, 29},
        {"a tail after the quads", 7, 5, 5, 5},
        {"grown over two steps", 40, 30, 30, 30},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        UIGeometry g;
        for (int i = 0; i < k.vertices; ++i) {
            g.verts.Add(Vector3(float(i), float(-i), 0.5f * float(i)));
            g.uvs.Add(Vector2(0.25f * float(i), 1.0f - float(i)));
            g.cols.Add(Color32(uint8_t(i), uint8_t(2 * i), uint8_t(255 - i), uint8_t(i + 7)));
        }
        g.ApplyTransform(Matrix4x4::TRS(Vector3(1.5f, -2, 0), Quaternion::identity(), Vector3(2, 3, 1)));
        Buffers out, added;
        for (int i = 0; i < k.earlierV; ++i)
            out.v.Add(Vector3(-1, -1, -1)), added.v.Add(Vector3(-1, -1, -1));
        for (int i = 0; i < k.earlierU; ++i)
            out.u.Add(Vector2(-2, -2)), added.u.Add(Vector2(-2, -2));
        for (int i = 0; i < k.earlierC; ++i)
            out.c.Add(Color32(9, 9, 9, 9)), added.c.Add(Color32(9, 9, 9, 9));
        for (int i = 0; i < k.vertices; ++i) {
            added.v.Add(g.mRtpVerts[i]);
            added.u.Add(g.uvs[i]);
            added.c.Add(g.cols[i]);
        }
        g.WriteToBuffers(out.v, out.u, out.c, nullptr, nullptr);
        ASSERT_EQ(out.v.size, added.v.size);
        ASSERT_EQ(out.u.size, added.u.size);
        ASSERT_EQ(out.c.size, added.c.size);
        EXPECT_EQ(out.v.capacity(), added.v.capacity());
        EXPECT_EQ(out.u.capacity(), added.u.capacity());
        EXPECT_EQ(out.c.capacity(), added.c.capacity());
        EXPECT_EQ(std::memcmp(out.v.buffer->Data(), added.v.buffer->Data(), sizeof(Vector3) * size_t(out.v.size)), 0);
        EXPECT_EQ(std::memcmp(out.u.buffer->Data(), added.u.buffer->Data(), sizeof(Vector2) * size_t(out.u.size)), 0);
        EXPECT_EQ(std::memcmp(out.c.buffer->Data(), added.c.buffer->Data(), sizeof(Color32) * size_t(out.c.size)), 0);
        EXPECT_EQ(out.n.size, 0);
        EXPECT_EQ(out.t.size, 0);
    }
}

TEST(UIGeometryTest, StorageShorterThanTheFillThrowsAsTheIndexerDoes) {
    // A fill that left the coordinates short breaks the contract: the write refuses it after the entries before
    // the missing one, as element-wise copying did.
    UIGeometry g;
    FillQuad(g);
    g.ApplyTransform(Matrix4x4::identity());
    g.uvs.Release();
    Buffers out;
    for (int i = 0; i < 8; ++i)
        out.v.Add(Vector3()), out.u.Add(Vector2()), out.c.Add(Color32());
    EXPECT_THROW(g.WriteToBuffers(out.v, out.u, out.c, nullptr, nullptr), System::NullReferenceException);
    EXPECT_EQ(out.v.size, 9) << "the first vertex went in before the missing coordinate was read";
    EXPECT_EQ(out.u.size, 8);
}

} // namespace UICoreTests
