// The story chat components' timings: the window's open and close scale, the tap icon's bob, the backdrop plates'
// travel and the portraits' fade.

#include <gtest/gtest.h>

#include "game/gui3d/skit/mbChatComponents.h"

namespace ChatTimingsTests {

using namespace Tovrin1::Skit;

// Direction 1 opens and -1 closes. Halfway through the eighth of a second, at 0.0625, both give
// 0.5, and times past the end hold the final scale: at 0.5 s it is still 1 or 0.
TEST(ChatTimingsTest, TheWindowScalesOverAnEighthOfASecondAndTheTapIconBobs) {
    const struct {
        float time;
        int32_t direction;
        float scale;
    } cases[] = {{0, 1, 0}, {0.0625f, 1, 0.5f}, {0.125f, 1, 1}, {0.5f, 1, 1},
                 {0, -1, 1}, {0.0625f, -1, 0.5f}, {0.125f, -1, 0}, {0.5f, -1, 0}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(mbChatWindow::ScaleAt(c.time, c.direction), c.scale) << c.time << " " << c.direction;
    // The icon starts at 8 and is sampled 6 above that at 0.125 s and 6 below it at 0.375 s.
    EXPECT_FLOAT_EQ(mbChatWindow::TapIconY(0), 8);
    EXPECT_FLOAT_EQ(mbChatWindow::TapIconY(0.125f), 14);
    EXPECT_FLOAT_EQ(mbChatWindow::TapIconY(0.375f), 2);
}

TEST(ChatTimingsTest, PlatesSlideInOneAfterAnotherFromAboveAndBelow) {
    EXPECT_FLOAT_EQ(mbChatScenery::EndTime(3), 0.525f);
    EXPECT_FLOAT_EQ(mbChatScenery::EndTime(1), 0.125f);
    EXPECT_FLOAT_EQ(mbChatScenery::EndTime(0), 0);
    // Plates 0 and 2 travel between -320 and 320, plate 1 between 960 and 320. Plate 0 at 0.1 s
    // has covered 0.8 of its 0.125 s, so y is -320 + 0.8 * 640 = 192 when opening and 320 - 512 =
    // -192 when closing.
    const struct {
        int32_t plate;
        float time;
        int32_t direction;
        float y;
    } cases[] = {{0, 0.1f, 1, 192},    {1, 0.1f, 1, 832},   {2, 0.1f, 1, -320}, {0, 0.125f, 1, 320},
                 {1, 0.2f, 1, 320},    {0, 0.1f, -1, -192}, {1, 0.1f, -1, 448}, {2, 0.1f, -1, 320},
                 {2, 0.525f, -1, -320}};
    for (const auto& c : cases) {
        const auto at = mbChatScenery::PlatePosition(c.plate, c.time, c.direction, 228);
        EXPECT_NEAR(at.y, c.y, 1e-3) << c.plate << " at " << c.time << " moving " << c.direction;
        EXPECT_FLOAT_EQ(at.x, (float(c.plate) + 0.5f) * 228);
        EXPECT_FLOAT_EQ(at.z, -10);
    }
    // 1136 / 5 is 227.2, expected as the whole number 227. 640 / 5 is only 128, below 140, so the
    // width becomes 640 / 4 = 160.
    EXPECT_FLOAT_EQ(mbChatScenery::SingleWidth(1136, 1.0f), 227) << "a fifth of the screen";
    EXPECT_FLOAT_EQ(mbChatScenery::SingleWidth(640, 1.0f), 160) << "a quarter when a fifth is under 140";
    EXPECT_FLOAT_EQ(mbChatScenery::SingleWidth(1136, 0), 228) << "no layout yet: the component's default";
}

TEST(ChatTimingsTest, PortraitsSlideIntoPlaceWhileFadingInFrontOfTheOutgoingOne) {
    // Halfway, at 0.125 s, position and alpha are both midway: x is (382 + 350) / 2 = 366. Only z
    // depends on direction alone, -101 coming in and -99 going out.
    const struct {
        float time;
        int32_t direction;
        float x, y, z, alpha;
    } cases[] = {{0, 1, 382, 554, -101, 0},     {0.125f, 1, 366, 562, -101, 0.5f}, {0.25f, 1, 350, 570, -101, 1},
                 {0, -1, 350, 570, -99, 1},     {0.125f, -1, 366, 562, -99, 0.5f}, {0.25f, -1, 382, 554, -99, 0},
                 {1, -1, 382, 554, -99, 0}};
    for (const auto& c : cases) {
        const auto at = cSkitCharacterSingle::PositionAt(c.time, c.direction);
        EXPECT_FLOAT_EQ(at.x, c.x) << c.time << " " << c.direction;
        EXPECT_FLOAT_EQ(at.y, c.y) << c.time << " " << c.direction;
        EXPECT_FLOAT_EQ(at.z, c.z) << c.time << " " << c.direction;
        EXPECT_FLOAT_EQ(cSkitCharacterSingle::AlphaAt(c.time, c.direction), c.alpha) << c.time << " " << c.direction;
    }
}

} // namespace ChatTimingsTests
