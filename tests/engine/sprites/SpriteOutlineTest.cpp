#include "engine/sprites/SpriteOutline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// A block from rows of characters: '#' opaque (alpha 255), '+' alpha 200, anything else transparent.
struct Block {
    int width = 0, height = 0;
    std::vector<ColorRGBA32> pixels;
};
Block MakeBlock(const std::vector<std::string>& rows) {
    Block b;
    b.height = int(rows.size());
    b.width = int(rows[0].size());
    for (const std::string& row : rows)
        for (char c : row)
            b.pixels.push_back(ColorRGBA32(255, 255, 255, c == '#' ? 255 : c == '+' ? 200 : 0));
    return b;
}

OutlineTracer Trace(const Block& b, float strength, bool holes, int dilation, int mode, unsigned threshold = 200) {
    OutlineTracer tracer;
    GenerateOutlinePaths(tracer, b.pixels.data(), b.width, b.height, strength, threshold, holes, dilation, 1.0f, mode);
    return tracer;
}

float ShoelaceArea(const std::vector<OutlineVertex>& p) {
    float a = 0.0f;
    for (size_t k = 0; k < p.size(); ++k) {
        const OutlineVertex &u = p[k], &v = p[(k + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2.0f;
}

std::vector<std::pair<float, float>> Points(const OutlinePath& path) {
    std::vector<std::pair<float, float>> out;
    for (const OutlineVertex& v : path.points)
        out.emplace_back(v.x, v.y);
    return out;
}

// Whether `points` is `expected` in some rotation.
bool SameCycle(const std::vector<std::pair<float, float>>& points, const std::vector<std::pair<float, float>>& expected) {
    if (points.size() != expected.size())
        return false;
    for (size_t r = 0; r < points.size(); ++r) {
        bool same = true;
        for (size_t k = 0; k < points.size() && same; ++k)
            same = points[(k + r) % points.size()] == expected[k];
        if (same)
            return true;
    }
    return false;
}

TEST(SpriteOutline, SinglePixelNeedsDilation) {
    const Block dot = MakeBlock({".....", "..#..", "....."});
    EXPECT_TRUE(Trace(dot, 0.0f, false, 0, 1).paths.empty()); // a contour of area 1 is dropped
    const OutlineTracer dilated = Trace(dot, 0.0f, false, 1, 1);
    ASSERT_EQ(dilated.paths.size(), 1u);
    EXPECT_EQ(dilated.paths[0].kind, '+');
    EXPECT_TRUE(Trace(MakeBlock({"++++", "++++"}), 0.0f, false, 0, 1).paths.empty()); // alpha at the threshold
}

TEST(SpriteOutline, OpaqueBlockGivesItsCornersMovedOutward) {
    const Block block = MakeBlock({"####", "####", "####"});
    const OutlineTracer plain = Trace(block, 0.0f, false, 0, 0);
    ASSERT_EQ(plain.paths.size(), 1u);
    EXPECT_TRUE(SameCycle(Points(plain.paths[0]), {{5, -1}, {5, 4}, {-1, 4}, {-1, -1}}));
    EXPECT_GT(ShoelaceArea(plain.paths[0].points), 0.0f);
    // The collider method clips outer paths to their bounds.
    const OutlineTracer clipped = Trace(block, 0.0f, false, 0, 1);
    ASSERT_EQ(clipped.paths.size(), 1u);
    EXPECT_TRUE(SameCycle(Points(clipped.paths[0]), {{4, 0}, {4, 3}, {0, 3}, {0, 0}}));
    Rectf bounds;
    ASSERT_TRUE(GetOutlinesBounds(clipped, bounds));
    EXPECT_EQ(bounds, Rectf(0, 0, 4, 3));
    std::vector<Vector2f> vertices;
    std::vector<int> indices;
    TriangulateOutlinePaths(clipped, vertices, indices);
    EXPECT_EQ(vertices.size(), 4u);
    EXPECT_EQ(indices.size(), 6u);
    EXPECT_FALSE(GetOutlinesBounds(OutlineTracer(), bounds));
}

// The tessellator works the plane's normal out from the paths, so its triangles wind as the paths do: a
// counter-clockwise outline gives counter-clockwise triangles and a clockwise one clockwise triangles.
TEST(SpriteOutline, TrianglesWindAsTheirOutline) {
    for (bool clockwise : {false, true}) {
        SCOPED_TRACE(clockwise);
        OutlineTracer tracer;
        OutlinePath path;
        const Vector2f corners[4] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
        for (int i = 0; i < 4; ++i) {
            OutlineVertex v;
            v.x = corners[clockwise ? 3 - i : i].x;
            v.y = corners[clockwise ? 3 - i : i].y;
            path.points.push_back(v);
        }
        tracer.paths.push_back(path);
        std::vector<Vector2f> vertices;
        std::vector<int> indices;
        TriangulateOutlinePaths(tracer, vertices, indices);
        ASSERT_EQ(indices.size(), 6u);
        float area = 0.0f;
        for (size_t k = 0; k < indices.size(); k += 3) {
            const Vector2f a = vertices[size_t(indices[k])], b = vertices[size_t(indices[k + 1])],
                           c = vertices[size_t(indices[k + 2])];
            area += 0.5f * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
        }
        EXPECT_EQ(area, clockwise ? -12.0f : 12.0f);
    }
}

// The triangles come in the tessellator's element order and the merged vertices are numbered in the order their
// corners first appear, so a frame with a hole gives exactly this mesh.
TEST(SpriteOutline, TrianglesComeInTheTessellatorsElementOrder) {
    OutlineTracer tracer;
    const std::vector<std::vector<Vector2f>> contours = {{{0, 0}, {4, 0}, {4, 3}, {0, 3}},
                                                         {{1, 1}, {1, 2}, {2, 2}, {2, 1}}};
    for (const auto& contour : contours) {
        OutlinePath path;
        for (const Vector2f& c : contour) {
            OutlineVertex v;
            v.x = c.x;
            v.y = c.y;
            path.points.push_back(v);
        }
        tracer.paths.push_back(path);
    }
    std::vector<Vector2f> vertices;
    std::vector<int> indices;
    TriangulateOutlinePaths(tracer, vertices, indices);
    EXPECT_EQ(vertices, (std::vector<Vector2f>{{4, 3}, {2, 2}, {4, 0}, {1, 2}, {0, 3}, {1, 1}, {2, 1}, {0, 0}}));
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 0, 3, 1, 3, 4, 5, 4, 3, 0, 6, 2, 1, 5, 2, 6, 5, 7, 2, 7, 5, 4}));
}

TEST(SpriteOutline, RingHolesFollowTheSwitchAndTheAutomaticStrength) {
    const Block ring = MakeBlock({"##########", "##########", "##......##", "##......##", "##......##",
                                  "##......##", "##......##", "##########", "##########"});
    const OutlineTracer withHoles = Trace(ring, 0.0f, true, 0, 1);
    ASSERT_EQ(withHoles.paths.size(), 2u);
    EXPECT_EQ(withHoles.paths[0].kind, '+');
    EXPECT_EQ(withHoles.paths[1].kind, '-');
    EXPECT_LT(ShoelaceArea(withHoles.paths[1].points), 0.0f);
    EXPECT_EQ(Trace(ring, 0.0f, false, 0, 1).paths.size(), 1u);
    // Automatic strength keeps a hole only when it covers at least a quarter of the block: the traced hole (12
    // corner cells) is below a quarter of 90.
    EXPECT_EQ(Trace(ring, -1.0f, true, 0, 1).paths.size(), 1u);
}

TEST(SpriteOutline, TouchingCornersAreOneContourAndOddGridsEnd) {
    const Block diagonal = MakeBlock({"##..", "##..", "..##", "..##"});
    EXPECT_EQ(Trace(diagonal, 0.0f, false, 0, 1).paths.size(), 1u);
    // Noise of single pixels: every run must end, whatever the shapes.
    Block noise;
    noise.width = noise.height = 33;
    uint32_t state = 12345;
    for (int k = 0; k < 33 * 33; ++k) {
        state = state * 1103515245u + 12345u;
        noise.pixels.push_back(ColorRGBA32(0, 0, 0, (state >> 16) & 1 ? 255 : 0));
    }
    for (int mode : {0, 1}) {
        const OutlineTracer t = Trace(noise, 0.5f, true, 0, mode);
        for (const OutlinePath& p : t.paths)
            for (const OutlineVertex& v : p.points)
                ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    }
}

TEST(SpriteOutline, RemoveCollinearPoints) {
    std::vector<OutlineVertex> points(5);
    const float xy[5][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}};
    for (int k = 0; k < 5; ++k) {
        points[k].x = xy[k][0];
        points[k].y = xy[k][1];
    }
    RemoveCollinearPoints(points);
    EXPECT_EQ(points.size(), 4u);
}

} // namespace
