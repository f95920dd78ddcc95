#include "game/mission/oldselect/cMissionPanelObj.h"
#include "game/mission/oldselect/cMissionPlaneObj.h"
#include "platform/runtime/Exception.h"

#include <gtest/gtest.h>

using Tovrin1::Sys::cMissionPanelObj;
using Tovrin1::Sys::eOriginIs;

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
TEST(MissionPanelMeshTest, ColourGroups) {
    cMissionPanelObj panel(64, 64, cMissionPanelObj::DefaultMargin());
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
TEST(MissionPanelMeshTest, ShortMarginsAreRefused) {
    const std::vector<int32_t> five{24, 12, 24, 12, 12};
    EXPECT_THROW(cMissionPanelObj(64, 64, five), System::ArgumentException);
    EXPECT_THROW(cMissionPanelObj(64, 64, cMissionPanelObj::DefaultMargin(), five), System::ArgumentException);
    EXPECT_THROW(cMissionPanelObj::Positions(200, 100, eOriginIs::LEFT_TOP, five), System::ArgumentException);
    EXPECT_THROW(cMissionPanelObj::UVs(64, 64, {}), System::ArgumentException);
    EXPECT_THROW(cMissionPanelObj(0, 64, cMissionPanelObj::DefaultMargin()), System::ArgumentException);
}

using Tovrin1::Sys::cMissionPlaneObj;

// A plane's UVs from its area in pixels (from the texture's top-left corner), its vertices from its position, size
// and origin.
TEST(MissionPlaneMeshTest, UVsAndVertices) {
    cMissionPlaneObj plane(256, 128, {TavroEngine::Rect(64, 32, 32, 16)});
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
TEST(MissionPlaneMeshTest, SeveralPlanesAndColours) {
    cMissionPlaneObj plane(64, 64, {TavroEngine::Rect(0, 0, 32, 32), TavroEngine::Rect(32, 0, 32, 32)});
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
TEST(MissionPlaneMeshTest, UnequalCountsAreRefused) {
    cMissionPlaneObj plane(64, 64);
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
    EXPECT_THROW(cMissionPlaneObj(0, 0), System::ArgumentException);
}
