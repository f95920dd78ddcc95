// The effect previews' arithmetic as tables: the aura's alpha by the yaw between its reference object and the
// camera (with and without the front fade), the atlas cell of a texture property with and without trimming, and the
// quick-time guard's mask tiling.

#include <gtest/gtest.h>

#include "game/debug/EffectPreviews.h"
#include "game/debug/TestBehaviours.h"

#include "engine/core/object/managers/ManagerContext.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/effects/ChaseEffects.h"
#include "tests/game/debug/GameScriptLoopFixture.h"
#include "tests/support/LogCapture.h"

#include <cstring>
#include <vector>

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

// Game objects with transforms: the script runtime's common classes are filled as a player's are.
class EffectPreviewSceneTest : public GameScriptLoopTest {};

// The fade switch works below its "control" node; while that node is missing or switched off the frame is skipped
// and it is looked for again, so a control that comes back later is still driven.
TEST_F(EffectPreviewSceneTest, TheFadeSwitchFindsAControlThatComesBackLater) {
    m_Root = TavroEngine::GameObject::Create(u"Enemy");
    const Obj<Fade2_DoStart_test> fade = m_Root->AddComponent<Fade2_DoStart_test>();
    ASSERT_NE(fade, nullptr);
    fade->_on = true;
    fade->Update(); // no control at all yet
    const Obj<TavroEngine::GameObject> control = TavroEngine::GameObject::Create(u"control");
    control->transform()->set_parent(m_Root->transform());
    const Obj<TavroEngine::GameObject> effect = TavroEngine::GameObject::Create(u"Effect");
    effect->transform()->set_parent(control->transform());
    effect->SetActive(false);
    const Obj<Eff_EnemyEffFade> stop = effect->AddComponent<Eff_EnemyEffFade>();
    effect->SetActive(true);
    ASSERT_NE(stop, nullptr);
    control->SetActive(false);
    fade->Update();
    EXPECT_FALSE(stop->m_EffStop) << "an inactive control is not found";
    EXPECT_TRUE(fade->enabled());
    control->SetActive(true);
    fade->Update();
    EXPECT_TRUE(stop->m_EffStop) << "found again once active";
    fade->_on = false;
    fade->Update();
    EXPECT_FALSE(stop->m_EffStop);
}

// The ailment row: each child gets the effect under its "control" node and stands 5 units further along z. A child
// without "control" ends the row there: the children after it stay where the scene put them.
TEST_F(EffectPreviewSceneTest, TheAilmentRowPlacesChildrenUntilOneLacksItsControl) {
    using TavroEngine::GameObject;
    using TavroEngine::Vector3;
    const struct {
        std::vector<bool> controls;
        std::vector<float> z; // each child's z after Start (9 = not moved)
        int32_t placed;
    } rows[] = {{{true, true, true}, {0, 5, 10}, 3}, {{true, false, true}, {0, 9, 9}, 1}};
    for (const auto& row : rows) {
        m_Root = GameObject::Create(u"Row");
        const Obj<GameObject> prefab = GameObject::Create(u"Ailment");
        std::vector<Obj<GameObject>> children, controls;
        for (const bool withControl : row.controls) {
            const Obj<GameObject> child = GameObject::Create(u"Enemy");
            child->transform()->set_parent(m_Root->transform());
            child->transform()->set_position(Vector3(7, 0, 9));
            Obj<GameObject> control;
            if (withControl) {
                control = GameObject::Create(u"control");
                control->transform()->set_parent(child->transform());
            }
            children.push_back(child);
            controls.push_back(control);
        }
        const Obj<Eff_EnemyAilments_test> ailments = m_Root->AddComponent<Eff_EnemyAilments_test>();
        ASSERT_NE(ailments, nullptr);
        ailments->Eff_Ailments_Obj = prefab;
        LogCapture log;
        ailments->Start();
        EXPECT_EQ(ailments->ObjININT, row.placed);
        for (size_t i = 0; i < children.size(); ++i) {
            EXPECT_FLOAT_EQ(children[i]->transform()->position().z, row.z[i]) << i;
            if (controls[i] != nullptr) {
                EXPECT_EQ(controls[i]->transform()->childCount(), int32_t(i) < row.placed ? 1 : 0) << i;
            }
        }
        TavroEngine::Object::DestroyImmediate(prefab);
        TavroEngine::Object::DestroyImmediate(m_Root);
        m_Root = nullptr;
    }
}

TEST(EffectPreviewTest, BossListOfTheTestScenes) {
    EXPECT_STREQ(cEnemyList_pomo_Local::m_EnemyID.front(), "boss001");
    EXPECT_STREQ(cEnemyList_pomo_Local::m_EnemyID[3], "boss003B");
    EXPECT_STREQ(cEnemyList_pomo_Local::m_EnemyID.back(), "boss053");
}

} // namespace
