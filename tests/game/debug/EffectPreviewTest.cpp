// The effect previews' arithmetic as tables: the aura's alpha by the yaw between its reference object and the
// camera (with and without the front fade), the atlas cell of a texture property with and without trimming, and the
// quick-time guard's mask tiling.

#include <gtest/gtest.h>

#include "game/debug/EffectPreviews.h"
#include "game/debug/TestBehaviours.h"

#include <cstring>

namespace {

TEST(EffectPreviewTest, AuraAlphaByFacing) {
    struct Row {
        float referYaw, cameraYaw; // facing error = |referYaw - cameraYaw - 180|
        float alpha, front;
    };
    for (const Row& r : {
             Row{180, 0, 1, 0},    // the reference faces the camera
             Row{215, 0, 0.5f, 1}, // 35 degrees off: half way through the fading band
             Row{145, 0, 0.5f, 1}, // the same to the other side
             Row{225, 0, 0, 1},    // 45 degrees: gone
             Row{90, 0, 0, 1},     // far off
             Row{190, 0, 1, 0.5f}, // 10 degrees: fully visible, the front fade at half
             Row{10, 190, 1, 0},   // yaws past 360 fold back
         }) {
        const float d = EffectPreview::YawDifference(r.referYaw, r.cameraYaw);
        EXPECT_NEAR(EffectPreview::AngleAlpha(d, 25, 20), r.alpha, 1e-4) << r.referYaw << " " << r.cameraYaw;
        EXPECT_NEAR(EffectPreview::FrontAlpha(d), r.front, 1e-4) << r.referYaw << " " << r.cameraYaw;
    }
}

TEST(EffectPreviewTest, AtlasCells) {
    struct Row {
        int32_t columns, rows, cell;
        bool trimmed;
        float sx, sy, ox, oy;
    };
    for (const Row& r : {
             Row{4, 2, 5, false, 0.25f, 0.5f, 0.25f, 0.0f},      // column 1 of the bottom row
             Row{4, 2, 5, true, 0.244f, 0.488f, 0.253f, 0.006f}, // trimmed by 0.024 about its centre
             Row{4, 2, 0, false, 0.25f, 0.5f, 0.0f, 0.5f},       // the top left cell
             Row{1, 1, 0, false, 1, 1, 0, 0},                    // a plain texture
         }) {
        const auto cell = EffectPreview::AtlasCellOf(r.columns, r.rows, r.cell, r.trimmed, 0.024f);
        EXPECT_NEAR(cell.scale.x, r.sx, 1e-3) << r.cell << " " << r.trimmed;
        EXPECT_NEAR(cell.scale.y, r.sy, 1e-3) << r.cell << " " << r.trimmed;
        EXPECT_NEAR(cell.offset.x, r.ox, 1e-3) << r.cell << " " << r.trimmed;
        EXPECT_NEAR(cell.offset.y, r.oy, 1e-3) << r.cell << " " << r.trimmed;
    }
}

TEST(EffectPreviewTest, GuardMaskTilesTheScreen) {
    const auto landscape = EffectPreview::GuardMaskScale(1136, 640, 0.01f);
    EXPECT_NEAR(landscape.x, 11.36f, 1e-4);
    EXPECT_NEAR(landscape.y, 6.4f, 1e-4);
    // More than twice as wide as high: the width's share doubles.
    const auto wide = EffectPreview::GuardMaskScale(2000, 900, 0.01f);
    EXPECT_NEAR(wide.x, 40.0f, 1e-4);
    // A screen with no height yet tiles nothing across.
    EXPECT_EQ(EffectPreview::GuardMaskScale(1136, 0, 0.01f).x, 0.0f);
}

TEST(EffectPreviewTest, BossListOfTheTestScenes) {
    EXPECT_STREQ(cEnemyList_pomo_Local::m_EnemyID.front(), "boss001");
    EXPECT_STREQ(cEnemyList_pomo_Local::m_EnemyID[3], "boss003B");
    EXPECT_STREQ(cEnemyList_pomo_Local::m_EnemyID.back(), "boss053");
}

} // namespace
