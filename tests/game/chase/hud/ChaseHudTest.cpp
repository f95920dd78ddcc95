// The chase HUD's shared pieces and its HP, number and speed views: paths and marks of the panel base, the gauge bar's
// trailing bars and blink, the number display's clamps and tints, the digit builder's layout, the damage pool, the
// player's band and the speed meter's segments.

#include <gtest/gtest.h>

#include "engine/render/api/MaterialApi.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationManager.h"
#include "engine/animation/api/AnimationApi.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/hud/cEnemyDamagePanel.h"
#include "game/chase/hud/cHudPanel.h"
#include "game/chase/hud/cPlayerHpPanel.h"
#include "game/chase/hud/cSpeedProgressPanel.h"
#include "game/chase/hud/mbHpGaugeParts.h"
#include "game/chase/hud/mbSpeedMeter.h"
#include "game/chase/hud/mbTimeUpCountDown.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/mbChaseIll.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/sys/cAtlas.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "tests/game/chase/hud/ChaseHudFixture.h"
#include "tests/game/sys/Gui3DTestSupport.h"
#include "tests/support/AnimationClipFixtures.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <cmath>

namespace ChaseHudTests {

using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::Chase::mbHpGaugeParts;
using Tovrin1::Chase::mbHpNumberDisp;
using Tovrin1::Common::cEnemyDamagePanel;
using Tovrin1::Sys::eOriginIs;

// Fixture for the tests that build HUD objects. The current player, the map root and the screen
// fade are static state shared by the whole test process, so both ends of a test deal with them:
// SetUp clears what an earlier test may have left, and TearDown drops what this one made.
class ChaseHudTest : public Gui3DTests::Gui3DTest {
protected:
    // The base fixture is set up first because the atlas and the layout created below are built on
    // top of it.
    void SetUp() override {
        Gui3DTest::SetUp();
        // No stage or player left active by an earlier test.
        cChasePlayer::s_Current = nullptr;
        cMakeMap::m_MapRoot = nullptr;
        Tovrin1::Sys::cScreen::FadeSet(0);
        atlas = MakeTestChaseDuelAtlas();
        Tovrin1::Sys::cLayout::Setup();
        // One update by hand gives the layout its screen width and GUI scale before a panel is
        // built. Several tests compare against those values directly.
        Tovrin1::Sys::cLayout::instance()->Update();
    }
    // Undoes SetUp roughly in reverse: the player pointer first, so that it does not outlive its
    // object, then the layout and the HUD's shared pieces, and the base fixture last.
    void TearDown() override {
        cChasePlayer::s_Current = nullptr;
        Tovrin1::Sys::cLayout::Remove();
        DropHud();
        Gui3DTest::TearDown();
    }
    // The duel test atlas, kept here so that a test can cut its own sprites from it, as the speed
    // meter test does for its bars.
    Obj<mbAtlas> atlas;
};

// Bars are measured through their local scale, so the result is in bar widths: with a 22-unit bar
// a value of 3 means 66 units, and a negative value means the bar extends to the left.
float ScaleX(const Obj<GameObject>& o) {
    return o->transform()->localScale().x;
}
// Local to the parent, so 0 is the middle of the gauge and not of the screen.
float PosX(const Obj<GameObject>& o) {
    return o->transform()->localPosition().x;
}

// Plain string building, hence TEST without the fixture: no scene, atlas or layout is involved.
TEST(ChaseHudPathTest, PanelPathsFollowTheFolderPattern) {
    using namespace Tovrin1::Chase::Hud;
    EXPECT_EQ(PrefabPath("BossGaugePanel"), "Assets/ABResources/ChaseUI4c/BossGaugePanel/BossGaugePanel.prefab");
    // The number is padded to two digits, so 3 ends in "03". The folder is passed in whole here,
    // while PrefabPath derives it from the panel's name.
    EXPECT_EQ(NumberedPrefabPath("Assets/ABResources/ChaseUI4c/ChainKillPanel", "ChainKillPanel", 3),
              "Assets/ABResources/ChaseUI4c/ChainKillPanel/ChainKillPanel03.prefab");
}

// The camera is left at the origin with its default rotation, looking along +z, so a point at z 10
// is in front of it and one at z -10 is behind.
TEST_F(ChaseHudTest, AMarkBehindTheCameraGoesOutOfViewAndComesBackInFront) {
    const Obj<GameObject> eye = GameObject::Create(System::String(u"Eye"));
    const Obj<TavroEngine::Camera> cam = eye->AddComponent<TavroEngine::Camera>();
    cam->set_fieldOfView(60);
    using Tovrin1::Chase::Hud::MarkPosition;
    const Vector3 ahead = MarkPosition(cam, Vector3(0, 0, 10), 20, -200, true);
    // Calling twice with offsets 20 and 0 cancels the projected height, so the difference is the
    // offset alone and the check does not depend on the field of view or the screen size.
    EXPECT_NEAR(ahead.y - MarkPosition(cam, Vector3(0, 0, 10), 0, -200, true).y, 20, 1e-3f)
        << "raised by the panel's offset";
    // The z of the result is the depth passed in, not the distance to the target; only a hidden
    // mark gets another z.
    EXPECT_EQ(ahead.z, -200);
    // A point behind a camera still projects to a screen position, mirrored, so x and y alone
    // cannot tell it from one in front. The mark is therefore moved away in z, which also happens
    // when the last argument is false.
    EXPECT_EQ(MarkPosition(cam, Vector3(0, 0, -10), 20, -200, true).z, Tovrin1::Chase::Hud::OUT_OF_VIEW_Z);
    EXPECT_EQ(MarkPosition(cam, Vector3(0, 0, 10), 20, -200, false).z, Tovrin1::Chase::Hud::OUT_OF_VIEW_Z);
}

// Update returns whether the gauge is hidden at the moment, and the same object must be used for
// the pause and the resume.
TEST_F(ChaseHudTest, PausingHidesAGaugeAndResumingRestoresTheLayoutScale) {
    const Obj<GameObject> gauge = GameObject::Create(System::String(u"Gauge"));
    Tovrin1::Chase::cHudPauseHide hide;
    EXPECT_FALSE(hide.Update(gauge->transform(), false));
    EXPECT_TRUE(hide.Update(gauge->transform(), true));
    // Hiding is done by a zero scale and not by deactivating the object, so whoever resumes it has
    // to write a scale back.
    EXPECT_EQ(gauge->transform()->localScale(), Vector3(0, 0, 0));
    EXPECT_FALSE(hide.Update(gauge->transform(), false));
    // The expected scale is taken from a second object run through the layout's own SetScale, so
    // the check holds at whatever GUI scale the layout has worked out.
    const Obj<GameObject> expected = GameObject::Create(System::String(u"Expected"));
    Tovrin1::Sys::cLayout::SetScale(expected->transform());
    EXPECT_EQ(gauge->transform()->localScale(), expected->transform()->localScale()) << "the layout scale, not one";
}

TEST_F(ChaseHudTest, ATapIsRefusedWhileThePlayerIsParalysed) {
    // No stage, player or screen fade left by an earlier test.
    cChasePlayer::s_Current = nullptr;
    // TapRefused has several possible reasons. With the map root and the fade cleared as well, the
    // refusal further down can come from the ailment alone.
    cMakeMap::m_MapRoot = nullptr;
    Tovrin1::Sys::cScreen::FadeSet(0);
    ASSERT_FALSE(Tovrin1::Sys::cScreen::IsFade());
    // The baseline: with no player at all the tap is accepted, so a missing player must not count
    // as a refusal.
    EXPECT_FALSE(Tovrin1::Chase::Hud::TapRefused());
    // The paralysis is the active player's ailment.
    const Obj<GameObject> rider = GameObject::Create(System::String(u"rider"));
    // SetIllTime is static and is given no player, so the current player and its ailment component
    // have to be in place before it is called.
    cChasePlayer::s_Current = rider->AddComponent<cChasePlayer>();
    cChasePlayer::s_Current->m_Ill = rider->AddComponent<mbChaseIll>();
    // No frame runs between this call and the check, so the 1.5 s are still untouched when the tap
    // is tried.
    cChasePlayer::SetIllTime(mbChaseIll::SD_PARALIZE, 1.5f);
    EXPECT_TRUE(Tovrin1::Chase::Hud::TapRefused());
}

// ---- gauge bar ----

// A 220-unit gauge: a share of r scales a 22-unit bar by 10 r.
struct GaugeCase {
    const char* what;
    // The calls are made in order on one gauge, since the trailing bars depend on the share shown
    // before. A rate2 of -1 leaves the trailing share to the gauge, while 0 or more states it.
    std::vector<std::pair<float, float>> calls; // (rate1, rate2)
    // The first three are x scales in bar widths, heal being negative because that bar grows to
    // the left. barX is where both trailing bars start, the end of the main bar: -110 + 220 times
    // the share, so 0.7 gives 44.
    float main, damage, heal, barX;
};

// The damage bar runs right from the end of the main bar over what was lost, and the heal bar runs
// left from the same point over what was gained.
TEST_F(ChaseHudTest, TheGaugeBarsShowTheShareAndWhatWasJustLostOrHealed) {
    // Two rows traced. Heal from 0.5 to 0.8: the main bar is 8 wide and ends at 66, and the heal
    // bar of scale -3 covers 66 units leftwards, back to 0, which is the 0.5 point. Clamping: 1.5
    // becomes 1 and -0.5 becomes 0, so the damage bar covers the full 10 from the left end at
    // -110.
    const GaugeCase cases[] = {
        {"the first call after construction trails nothing", {{0.7f, -1}}, 7, 0, 0, 44},
        {"30 % damage at full HP", {{1, -1}, {0.7f, -1}}, 7, 3, 0, 44},
        {"a second hit during the wait adds to the damage bar", {{1, -1}, {0.7f, -1}, {0.5f, -1}}, 5, 5, 0, 0},
        {"a heal from 0.5 to 0.8 covers the last 0.3 of the main bar", {{0.5f, 0}, {0.8f, -1}}, 8, 0, -3, 66},
        {"an explicit trailing share is limited to what is left", {{0.6f, 0.7f}}, 6, 4, 0, 22},
        {"shares are clamped", {{1.5f, 0}, {-0.5f, -1}}, 0, 10, 0, -110},
    };
    for (const GaugeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Obj<mbHpGaugeParts> g = MakeGaugeParts(nullptr, 220);
        // A deliberately wrong height and depth. Without it the two checks for 1 below would pass
        // even if setGauge wrote nothing but x.
        g->m_barB->transform()->set_localScale(TavroEngine::Vector3(1, 0.5f, 2));
        for (const auto& [r1, r2] : c.calls)
            g->setGauge(r1, r2);
        EXPECT_NEAR(ScaleX(g->m_barB), c.main, 1e-4f);
        EXPECT_EQ(g->m_barB->transform()->localScale().y, 1) << "the bar is one bar high";
        EXPECT_EQ(g->m_barB->transform()->localScale().z, 1);
        EXPECT_NEAR(ScaleX(g->m_barR), c.damage, 1e-4f);
        EXPECT_NEAR(ScaleX(g->m_barC), c.heal, 1e-4f);
        // Both trailing bars are placed at the same point even when one of them has no width, so
        // both positions are checked in each row.
        EXPECT_NEAR(PosX(g->m_barR), c.barX, 1e-3f);
        EXPECT_NEAR(PosX(g->m_barC), c.barX, 1e-3f);
        EXPECT_NEAR(PosX(g->m_barB), -110, 1e-4f) << "the main bar starts at the gauge's left end";
    }
}

// Drives the trailing bar by hand with chosen time steps, so no frame loop is involved.
TEST_F(ChaseHudTest, TheTrailingBarWaitsThenShrinksAndAResetDropsIt) {
    const Obj<mbHpGaugeParts> g = MakeGaugeParts(nullptr, 220);
    g->setGauge(1, -1);
    g->setGauge(0.7f, -1);
    // Running totals are 0.5, 0.75, 1.125, 1.5 and 2 s. The bar keeps its 3 widths up to 0.75 s,
    // is half gone at 1.125 s and has vanished at 1.5 s. The last step shows that it stays at 0
    // and does not turn negative.
    const struct { float dt, damage; } steps[] = {{0.5f, 3}, {0.25f, 3}, {0.375f, 1.5f}, {0.375f, 0}, {0.5f, 0}};
    for (const auto& s : steps) {
        g->UpdateSubBar(s.dt);
        g->UpdateSubBar(0); // the new time takes effect on the next frame
        EXPECT_NEAR(ScaleX(g->m_barR), s.damage, 1e-3f) << "after " << g->m_SubBarTime << " s";
    }
    g->setGauge(0.4f, -1);
    // No time passes after the hit to 0.4, so only the reset can have removed the damage bar.
    g->resetSubGauge();
    EXPECT_EQ(ScaleX(g->m_barR), 0);
    // The empty bar still sits at the end of the main bar, here 88 - 110 = -22, ready for the next
    // hit.
    EXPECT_NEAR(PosX(g->m_barR), 0.4f * 220 - 110, 1e-3f);
    g->m_DemoMode = true;
    g->setGauge(0.2f, -1);
    // Ten steps of 0.3 s make 3 s, twice the time after which a normal gauge has lost its trailing
    // bar. The 2 widths are the loss from 0.4 to 0.2.
    for (int i = 0; i < 10; ++i)
        g->UpdateSubBar(0.3f);
    EXPECT_NEAR(ScaleX(g->m_barR), 2, 1e-3f) << "a demonstration gauge holds its trailing bar";
}

// Covers who owns which material: the instance the gauge's back plate has for itself goes with the
// gauge, and a material shared with others must survive.
TEST_F(ChaseHudTest, AGaugeGoneTakesItsBackPlatesOwnMaterialAlong) {
    const Obj<mbHpGaugeParts> g = MakeGaugeParts(nullptr, 220);
    g->m_back = GameObject::Create("back");
    g->m_back->transform()->set_parent(g->transform());
    const Obj<TavroEngine::MeshRenderer> r = g->m_back->AddComponent<TavroEngine::MeshRenderer>();
    const Obj<TavroEngine::Material> shared = TavroEngine::Material::Create(Tovrin1::Sys::cMisc::GetGUIShader());
    r->set_sharedMaterial(shared);
    // Reading material() gives the renderer an instance of its own in place of the shared one.
    // That instance is not freed with the renderer, so somebody has to destroy it.
    const Obj<TavroEngine::Material> own = r->material();
    ASSERT_NE(own, shared);
    // Called directly, so the clean-up can be looked at while the renderer is still alive.
    g->OnDestroy();
    EXPECT_EQ(r->sharedMaterial(), nullptr) << "the renderer's material is cleared";
    EXPECT_NE(shared, nullptr) << "the shared one stays";
    EXPECT_EQ(g->m_blinkMesh, nullptr);
}

// The steps lie at 0.2, 0.3 and 0.4, and a share exactly on a step belongs to the slower side:
// 0.19 gives 0.3 but 0.2 gives 0.6. From 0.4 up the result is -1, meaning no blinking.
TEST(ChaseHudGaugeTest, TheLowHpPlateBlinksFasterTheLowerTheShare) {
    const std::pair<float, float> cases[] = {{0.19f, 0.3f}, {0.2f, 0.6f}, {0.29f, 0.6f}, {0.3f, 1.0f},
                                             {0.39f, 1.0f}, {0.4f, -1},   {1, -1}};
    for (const auto& [share, span] : cases)
        EXPECT_EQ(mbHpGaugeParts::BlinkSpan(share), span) << share;
}

// ---- numbers ----

TEST_F(ChaseHudTest, TheHpNumberIsClampedAndTintedByTheRemainingShare) {
    // A maximum of 0 is raised to 1 first, then the current value is limited to 0 .. maximum, so 5
    // of 0 shows 1 of 1. The tint is red below a share of 0.2, orange below 0.3, yellow below 0.4
    // and white from there on.
    const struct {
        int64_t current, max, shownCurrent, shownMax;
        Color tint;
    } cases[] = {
        {5, 0, 1, 1, Color(1, 1, 1, 1)},         {-3, 10, 0, 10, Color(1, 0, 0, 1)},
        {19, 100, 19, 100, Color(1, 0, 0, 1)},   {20, 100, 20, 100, Color(1, 0.5f, 0, 1)},
        {35, 100, 35, 100, Color(1, 1, 0, 1)},   {40, 100, 40, 100, Color(1, 1, 1, 1)},
        {150, 100, 100, 100, Color(1, 1, 1, 1)},
    };
    for (const auto& c : cases) {
        const Obj<mbHpNumberDisp> disp =
            mbHpNumberDisp::createObj(mbHpNumberDisp::eDispType::PlayerChase, nullptr, Vector3(), c.current, c.max);
        EXPECT_EQ(disp->m_Current, c.shownCurrent);
        EXPECT_EQ(disp->m_Max, c.shownMax);
        // The share is computed from the clamped pair. As the maximum is at least 1, the division
        // is defined even for the row that passes 0.
        EXPECT_EQ(mbHpNumberDisp::ShareColor(double(disp->m_Current) / double(disp->m_Max)), c.tint);
        ASSERT_NE(disp->m_CurrentObject, nullptr);
        ASSERT_NE(disp->m_MaxObject, nullptr);
        EXPECT_NE(disp->m_Slash, nullptr);
        EXPECT_EQ(disp->transform()->localScale(), Vector3(0.75f, 0.75f, 1));
    }
    const Obj<mbHpNumberDisp> duel =
        mbHpNumberDisp::createObj(mbHpNumberDisp::eDispType::EnemyDuel, nullptr, Vector3(), 7, 9);
    EXPECT_EQ(duel->m_MaxObject, nullptr) << "the enemy's duel number has no maximum";
    EXPECT_EQ(duel->m_Slash, nullptr);
    // The digits are separate objects made for a value, so keeping the same object is the sign
    // that no rebuild took place.
    const Obj<GameObject> before = duel->m_CurrentObject;
    duel->updateNumber(7, 9);
    EXPECT_EQ(duel->m_CurrentObject, before) << "an unchanged pair is not rebuilt";
}

// Whether the number object's first renderer draws.
bool Drawn(const Obj<GameObject>& number) {
    // The true includes inactive children, so a number inside a copy that is switched off can be
    // asked too. A number with no renderer at all counts as not drawn.
    const auto renderers = number->GetComponentsInChildren<TavroEngine::Renderer>(true);
    return renderers->Length() > 0 && (*renderers)[0]->enabled();
}

// The x extent of a number object's children's meshes, in the object's units.
std::pair<float, float> Extent(const Obj<GameObject>& number, bool vertical = false) {
    // Start values beyond any real coordinate. A number without vertices returns them unchanged,
    // low above high, which fails the comparisons instead of passing as 0.
    float lo = 1e9f, hi = -1e9f;
    const auto filters = number->GetComponentsInChildren<TavroEngine::MeshFilter>(true);
    for (int32_t f = 0; f < filters->Length(); ++f) {
        const Obj<TavroEngine::Transform> t = (*filters)[f]->transform();
        const auto v = (*filters)[f]->sharedMesh()->vertices();
        for (int32_t i = 0; i < v->Length(); ++i) {
            // Only the local position of the object holding the mesh is added. Scale and rotation
            // are left out, so the result is in units before the number's own scale, and deeper
            // nesting would be measured wrongly.
            const Vector3 p = (*v)[i] + t->localPosition();
            lo = std::min(lo, vertical ? p.y : p.x);
            hi = std::max(hi, vertical ? p.y : p.x);
        }
    }
    return {lo, hi};
}

TEST_F(ChaseHudTest, DigitsAreLaidOutFromTheLastToTheFirstAndShiftedToTheirOrigin) {
    // Without the same-width option the digits stand edge to edge, so the length is the plain sum
    // of their sprite widths.
    const float len123 = DigitWidth(1) + DigitWidth(2) + DigitWidth(3);
    EXPECT_EQ(cEnemyDamagePanel::calcLength("dmgf_", 123), len123);
    EXPECT_EQ(cEnemyDamagePanel::calcLength("dmgf_", -123), len123) << "the absolute value";
    // The same number can be built as one mesh or as one object per digit. Both must fill the same
    // rectangle, so both go through the same checks.
    for (bool chase : {true, false}) {
        SCOPED_TRACE(chase ? "one combined mesh" : "one object per digit");
        const Obj<GameObject> centred = cEnemyDamagePanel::createNumber("dmgf_", 123, eOriginIs::CENTER, false, chase);
        ASSERT_NE(centred, nullptr);
        EXPECT_EQ(centred->name(), System::String(u"DamageNumber"));
        const auto [x0, x1] = Extent(centred);
        EXPECT_NEAR(x0, -len123 / 2, 1e-3f);
        EXPECT_NEAR(x1, len123 / 2, 1e-3f);
        const auto [y0, y1] = Extent(centred, true);
        EXPECT_NEAR(y0, -kDigitHeight / 2, 1e-3f);
        EXPECT_NEAR(y1, kDigitHeight / 2, 1e-3f);
        // With the origin at the right top the text ends at x 0 and extends to the left, so the
        // low end is minus the summed width. The minus sign takes no room.
        const auto [r0, r1] = Extent(cEnemyDamagePanel::createNumber("dmgf_", -45, eOriginIs::RIGHT_TOP, false, chase));
        EXPECT_NEAR(r0, -(DigitWidth(4) + DigitWidth(5)), 1e-3f) << "a negative number shows its absolute value";
        EXPECT_NEAR(r1, 0, 1e-3f);
    }
    // With the same width every digit takes a 64-unit cell, its sprite centred.
    const auto [a0, a1] = Extent(cEnemyDamagePanel::createNumber("dmgf_", 1, eOriginIs::RIGHT_TOP, true, false));
    // 1 and 8 are compared because their sprites may differ in width: centring in the cell puts
    // the middle at -32 for both, half of 64 to the left of the right-hand origin.
    const auto [b0, b1] = Extent(cEnemyDamagePanel::createNumber("dmgf_", 8, eOriginIs::RIGHT_TOP, true, false));
    EXPECT_NEAR((a0 + a1) / 2, -32, 1e-3f);
    EXPECT_NEAR((b0 + b1) / 2, -32, 1e-3f);
    // Digits are laid out leftwards and downwards from the origin, so putting the left bottom
    // corner there means moving by the full width and height, 128 and 30.
    EXPECT_NEAR(cEnemyDamagePanel::OriginShift(eOriginIs::LEFT_BOTTOM, 128, 30).x, 128, 0);
    EXPECT_NEAR(cEnemyDamagePanel::OriginShift(eOriginIs::LEFT_BOTTOM, 128, 30).y, 30, 0);
    // The capture has to exist before the call, since it can only see messages written while it is
    // alive.
    LogCapture log;
    // A prefix without sprites gives null and a log line naming the sprite looked for, so a caller
    // has to be ready for null.
    EXPECT_EQ(cEnemyDamagePanel::createNumber("none_", 5, eOriginIs::CENTER, false, true), nullptr);
    EXPECT_TRUE(log.Contains("atlas.GetInfo(none_5) is null"));
}

TEST_F(ChaseHudTest, DamageNumbersComeFromAPoolOfThirtyAndTheOldestIsReused) {
    RegisterEnemyDamagePanelPrefab();
    // A local pool with its index at 0, so the order of hits below is also the order of the
    // copies.
    cEnemyDamagePanel panel;
    std::vector<Obj<GameObject>> shown;
    for (int i = 0; i < cEnemyDamagePanel::m_panelMax; ++i)
        shown.push_back(panel.generateObj(100 + i, Vector3(10, 20, -100), false, Tovrin1::GM::eEffectType::NORMAL));
    // The index names the copy the next hit will take. After thirty hits, 0 .. 29, it is back at
    // 0.
    EXPECT_EQ(panel.selectedPanelId(), 0) << "the index wrapped from 29";
    // The 31st hit differs from the first in value, position and kind, so the checks below can
    // tell whether the copy was rewritten.
    const Obj<GameObject> again = panel.generateObj(7, Vector3(0, 0, -100), false, Tovrin1::GM::eEffectType::WEAK);
    EXPECT_EQ(again, shown[0]) << "the 31st hit overwrites the oldest";
    EXPECT_EQ(again->transform()->position().z, -99) << "one behind the given point";
    const Obj<Tovrin1::Common::mbEnemyDamagePanel> view = again->GetComponent<Tovrin1::Common::mbEnemyDamagePanel>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_numA->name(), System::String(u"numA"));
    EXPECT_EQ(view->m_numB->name(), System::String(u"numB"));
    EXPECT_EQ(view->m_numA->transform()->localScale(), Vector3(0.5f, 0.5f, 1)) << "a weakness hit is larger";
    // Takes copy 1, so the weakness hit on copy 0 is not disturbed. The smaller scale of 0.3375
    // and the hidden second number mark a hit that is not a weakness.
    const Obj<GameObject> plain = panel.generateObj(-12, Vector3(), false, Tovrin1::GM::eEffectType::RESIST);
    const Obj<Tovrin1::Common::mbEnemyDamagePanel> plainView =
        plain->GetComponent<Tovrin1::Common::mbEnemyDamagePanel>();
    EXPECT_EQ(plainView->m_numA->transform()->localScale(), Vector3(0.3375f, 0.3375f, 1));
    const auto hidden = plainView->m_numB->GetComponentsInChildren<TavroEngine::MeshRenderer>(true);
    for (int32_t i = 0; i < hidden->Length(); ++i)
        EXPECT_FALSE((*hidden)[i]->enabled()) << "a plain hit hides the second number";
    // The colour is found in two steps, from the index table to the colour table, so changing the
    // order of either one changes which tint a hit gets.
    EXPECT_EQ(cEnemyDamagePanel::colorTable[size_t(cEnemyDamagePanel::colorIndexTable[3])],
              Color(87 / 255.0f, 165 / 255.0f, 1, 1));
}

// A copy fades out over the last 0.2 s of its clip and goes back to the pool; shown again for a hit of the same kind
// (the same tint) it draws opaque, not at the alpha its fade left it with.
TEST_F(ChaseHudTest, AReusedDamageCopyDrawsOpaqueAfterItsFade) {
    // A clip of 0.6 s that holds the copy still: its length is all that matters, as it decides
    // when the copy fades and returns.
    AnimationClip* clip = animfixtures::NewClip("EnemyDamageOpen1");
    animfixtures::AddPositionCurve(*clip, "",
                                   animfixtures::MakeVec3Curve({{0.0f, Vector3f(0, 0, 0)}, {0.6f, Vector3f(0, 0, 0)}}));
    clip->ClipWasModified(false);
    const Obj<GameObject> prefab = GameObject::Create(System::String(u"EnemyDamagePanel"));
    const Obj<Tovrin1::Common::mbEnemyDamagePanel> prefabView =
        prefab->AddComponent<Tovrin1::Common::mbEnemyDamagePanel>();
    // The view needs both numbers linked. The fourth character of the name, A or B, picks the
    // field.
    for (const char16_t* name : {u"numA", u"numB"}) {
        const Obj<GameObject> number = GameObject::Create(System::String(name));
        number->transform()->set_parent(prefab->transform());
        (name[3] == u'A' ? prefabView->m_numA : prefabView->m_numB) = number;
    }
    const Obj<TavroEngine::Animation> anim = prefab->AddComponent<TavroEngine::Animation>();
    // The script-side component offers no way to add a native clip here, so the engine object
    // behind it is looked up by its instance id.
    static_cast<::Animation*>(::Object::IDToPointer(anim->GetInstanceID()))->AddClip(clip, "EnemyDamageOpen1");
    prefabView->m_anim = anim;
    // Registered before the panel is made, so that the pool is filled with copies of this prefab
    // and its clip.
    RegisterPrefab(cEnemyDamagePanel::PREFAB_PATH, prefab);
    cEnemyDamagePanel panel;
    ASSERT_TRUE(panel.pooledDigits());
    // One frame at 30 per second. The clock moves first, then the animation, then the scripts, so
    // the fade reads the clip time of the same frame.
    const auto step = [this] {
        AdvanceTime(1.0 / 30);
        GetAnimationManager()->Update();
        Frame(1, 1.0 / 30);
    };
    // Fetches the renderer anew at each call, so it reads what the copy shows now and not an
    // object from before a rewrite.
    const auto alpha = [&] {
        const Obj<Tovrin1::Common::mbEnemyDamagePanel> view =
            panel.pooled(0)->GetComponent<Tovrin1::Common::mbEnemyDamagePanel>();
        return view->m_numA->GetComponentsInChildren<TavroEngine::Renderer>(true)->operator[](0)->material()->color().a;
    };
    panel.generateObj(100, Vector3(0, 0, -100), false, Tovrin1::GM::eEffectType::NORMAL);
    step();
    EXPECT_FLOAT_EQ(alpha(), 1);
    // At most 30 steps, one second, which is more than the 0.6 s clip. The limit keeps a copy that
    // never returns from hanging the test; the assertion after the loop reports it instead.
    for (int i = 0; i < 30 && panel.pooled(0)->activeSelf(); ++i)
        step();
    ASSERT_FALSE(panel.pooled(0)->activeSelf()) << "back in the pool when its clip ends";
    EXPECT_LT(alpha(), 0.5f) << "faded out";
    // The first hit took copy 0, so these thirty go to copies 1 .. 29 and then to copy 0 again.
    for (int i = 1; i <= cEnemyDamagePanel::m_panelMax; ++i)
        panel.generateObj(100 + i, Vector3(0, 0, -100), false, Tovrin1::GM::eEffectType::NORMAL);
    ASSERT_TRUE(panel.pooled(0)->activeSelf()) << "the 31st hit took the first copy again";
    step();
    EXPECT_FLOAT_EQ(alpha(), 1) << "the reused copy shows its number";
}

// Once every copy has shown each kind, a burst of 30 number hits on copies still showing rewrites their meshes in
// place: no allocation, and the numbers read as the digit builder lays them out. (A copy back in the pool is activated
// again, which is the engine's activation, not counted here.)
TEST_F(ChaseHudTest, ABurstOfThirtyDamageNumbersAllocatesNothingAndShowsEachNumber) {
    using Tovrin1::GM::eEffectType;
    RegisterEnemyDamagePanelPrefab();
    cEnemyDamagePanel panel;
    ASSERT_TRUE(panel.pooledDigits());
    // Five kinds over thirty copies: hit i uses kind i % 5, so copy 0 gets NORMAL, copy 1 WEAK and
    // copy 2 RESIST.
    const eEffectType numbers[] = {eEffectType::NORMAL, eEffectType::WEAK, eEffectType::RESIST, eEffectType::ABSORB,
                                   eEffectType::WEAK2};
    // The warm-up lets everything made on first use be made before counting starts. Number kinds
    // come last so that each copy ends up holding digits and not words. Six rounds of thirty also
    // bring the index back to copy 0.
    for (const eEffectType kind : {eEffectType::NO_EFFECT, eEffectType::NO_EFFECT2, eEffectType::NORMAL,
                                   eEffectType::WEAK, eEffectType::RESIST, eEffectType::ABSORB})
        for (int i = 0; i < cEnemyDamagePanel::m_panelMax; ++i)
            panel.generateObj(12345, Vector3(), false, kind);
    // The count is per thread, so work on other threads does not disturb it. It is read again
    // straight after the burst, before the lookups below can add to it.
    const uint64_t before = GetThreadHeapAllocationCount();
    // Each third hit shows the smallest int, written as a subtraction because 2147483648 does not
    // fit an int as a literal. Ten digits after the warm-up's five also show that a longer number
    // needs no new memory.
    for (int i = 0; i < cEnemyDamagePanel::m_panelMax; ++i)
        panel.generateObj(i % 3 == 0 ? -2147483647 - 1 : 7 * i, Vector3(float(i), 0, -100), false,
                          numbers[size_t(i) % std::size(numbers)]);
    EXPECT_EQ(GetThreadHeapAllocationCount() - before, 0u);

    // Copy 1 showed 7 (a weakness hit: both numbers), copy 2 14 (resisted: the second hidden).
    const auto view = [&](int i) { return panel.pooled(i)->GetComponent<Tovrin1::Common::mbEnemyDamagePanel>(); };
    // Widths follow from the hit number: copy 1 shows 7 * 1 = 7 and copy 2 shows 7 * 2 = 14.
    const float w7 = DigitWidth(7), w14 = DigitWidth(1) + DigitWidth(4);
    const auto [a0, a1] = Extent(view(1)->m_numA);
    EXPECT_NEAR(a0, -w7 / 2, 1e-3f);
    EXPECT_NEAR(a1, w7 / 2, 1e-3f);
    EXPECT_EQ(view(1)->m_numA->transform()->localScale(), Vector3(0.5f, 0.5f, 1));
    EXPECT_TRUE(Drawn(view(1)->m_numB));
    const auto [b0, b1] = Extent(view(2)->m_numA);
    EXPECT_NEAR(b1 - b0, w14, 1e-3f) << "a shorter number leaves no quad of the longer one behind";
    EXPECT_FALSE(Drawn(view(2)->m_numB));
    const auto [c0, c1] = Extent(view(0)->m_numA);
    float wMin = 0;
    // The absolute value of the smallest int is one more than the largest int, so negating it as
    // an int would overflow. The expected digits are therefore spelled out as text.
    for (const char d : std::string("2147483648"))
        wMin += DigitWidth(d - '0');
    EXPECT_NEAR(c1 - c0, wMin, 1e-3f) << "the smallest int shows its ten digits";
}

// Each word result is generated anew from the text generator, its colours and spacing set again for that hit, and
// replaces the copy's number (hidden) or its last words (destroyed).
TEST_F(ChaseHudTest, EachWordResultIsGeneratedAnewWithTheGeneratorsColoursSetAgain) {
    using Tovrin1::GM::eEffectType;
    RegisterEnemyDamagePanelPrefab();
    cEnemyDamagePanel panel;
    ASSERT_TRUE(panel.pooledDigits());
    const auto view = [&](int i) { return panel.pooled(i)->GetComponent<Tovrin1::Common::mbEnemyDamagePanel>(); };
    // One full round of numbers, so each copy has a number to give up and the next hit lands on
    // copy 0 again.
    for (int i = 0; i < cEnemyDamagePanel::m_panelMax; ++i)
        panel.generateObj(5, Vector3(), false, eEffectType::NORMAL);
    // Held so that it can be examined after the view's field has been pointed at the words.
    const Obj<GameObject> number = view(0)->m_numA;
    panel.generateObj(0, Vector3(), false, eEffectType::NO_EFFECT);
    const Obj<GameObject> words = view(0)->m_numA;
    ASSERT_NE(words, number);
    EXPECT_FALSE(Drawn(number)) << "the number gives way to the words";
    EXPECT_EQ(words->transform()->localScale(), Vector3(0.5f, 0.5f, 1));
    // Uses up copies 1 .. 29, leaving MISS! on each of them, so that the following hit comes back
    // to copy 0.
    for (int i = 1; i < cEnemyDamagePanel::m_panelMax; ++i)
        panel.generateObj(0, Vector3(), false, eEffectType::NO_EFFECT2);
    panel.generateObj(0, Vector3(), false, eEffectType::NO_EFFECT2);
    const Obj<GameObject> miss = view(0)->m_numA;
    // Compared before a frame runs, while the old words still exist. Afterwards the old handle
    // would equal null and the check would prove nothing.
    EXPECT_NE(miss, words);
    EXPECT_EQ(miss->transform()->localPosition(), words->transform()->localPosition());
    // 0.5 * 1.3 = 0.65, the scale of the first words times the factor for this kind.
    EXPECT_EQ(miss->transform()->localScale(), Vector3(0.65f, 0.65f, 1)) << "MISS! at 1.3 times";
    // A destroy takes effect at the end of the frame, so one frame has to pass before the handle
    // can read as null.
    Frame(1, 1.0 / 30);
    EXPECT_EQ(words, nullptr) << "the words it replaced are destroyed";
    // Copy 1 shows "MISS!" a second time: whatever was drawn with the generator since, the hit writes its colours and
    // spacing again and makes the text anew.
    const Obj<GameObject> firstMiss = view(1)->m_numA;
    // Three values that differ from what the hit needs. If the hit relied on the generator's
    // state, the text would come out red with wide spacing.
    panel.m_genNum1->set_mojiColor(Color(1, 0, 0, 1));
    panel.m_genNum1->set_edgeColor(Color(0, 0, 1, 1));
    panel.m_genNum1->set_letterSpacing(4);
    panel.generateObj(0, Vector3(), false, eEffectType::NO_EFFECT2);
    EXPECT_EQ(panel.m_genNum1->mojiColor(), Color(1, 1, 1, 1));
    EXPECT_EQ(panel.m_genNum1->edgeColor(), Color(0.4f, 0.4f, 0.4f, 1));
    EXPECT_EQ(panel.m_genNum1->letterSpacing(), -2);
    EXPECT_NE(view(1)->m_numA, firstMiss) << "made anew, not kept from the copy's first";
    // Copy 2 still holds its MISS! from the round above and is next in line, as copies 0 and 1
    // have just been used.
    const Obj<GameObject> next = view(2)->m_numA;
    panel.generateObj(9, Vector3(), false, eEffectType::WEAK);
    Frame(1, 1.0 / 30);
    EXPECT_EQ(next, nullptr) << "a copy's words are destroyed when a number comes back";
    EXPECT_TRUE(Drawn(view(2)->m_numA));
}

// The GUI scale applies over the copy's own scale each time it is shown: a copy used twice is not scaled twice.
TEST_F(ChaseHudTest, AReusedDamageCopyKeepsItsScale) {
    RegisterEnemyDamagePanelPrefab();
    cEnemyDamagePanel panel;
    // The larger screen is there to get a GUI scale clearly away from 1. At a scale of 1, applying
    // it twice would look the same as applying it once.
    Tovrin1::Sys::cScreen::SetSize(2272, 1280);
    Tovrin1::Sys::cLayout::instance()->Update();
    const float gui = Tovrin1::Sys::cLayout::instance()->guiScale();
    // The size is set back without another layout update, so the layout keeps the large scale for
    // the hits below.
    Tovrin1::Sys::cScreen::SetSize(1136, 640);
    ASSERT_GT(gui, 1.5f);
    Obj<GameObject> first;
    // The <= makes it 31 hits, so the last one lands on the first copy again. If the scale were
    // applied on top of the previous one, that copy would end at gui * gui.
    for (int i = 0; i <= cEnemyDamagePanel::m_panelMax; ++i) {
        const Obj<GameObject> shown = panel.generateObj(5, Vector3(), false, Tovrin1::GM::eEffectType::NORMAL);
        if (i == 0)
            first = shown;
    }
    EXPECT_EQ(first->transform()->localScale(), Vector3(gui, gui, 1));
}

// ---- the player's band ----

TEST_F(ChaseHudTest, TheBandFollowsTheRaceViewsCallsAndStretchesToTheScreen) {
    // The side strips share what the centre leaves free: (1136 - 200) / 2 = 468 each. A screen
    // narrower than the centre gives 0 and not a negative width.
    EXPECT_EQ(Tovrin1::Chase::cPlayerHpPanel::SideWidth(1136 * 640 / 640.0f, 200), 468);
    EXPECT_EQ(Tovrin1::Chase::cPlayerHpPanel::SideWidth(200, 200), 0) << "a screen as wide as the centre piece";
    EXPECT_EQ(Tovrin1::Chase::cPlayerHpPanel::SideWidth(100, 200), 0);
    RegisterPlayerHpPanelPrefab();
    const Ref<Tovrin1::Chase::cPlayerHpPanel> band = MakeRef<Tovrin1::Chase::cPlayerHpPanel>();
    ASSERT_NE(band->obj(), nullptr);
    ASSERT_NE(band->m_script, nullptr);
    const Obj<mbHpGaugeParts> g = band->m_script->m_hpGauge;
    // A heal while a damage bar shows: the damage bar goes at once and the heal shows alone.
    band->setHpGauge(1, -1);
    // Puts a damage bar on show, which the next line confirms, so the reset afterwards has
    // something to remove.
    band->setHpGauge(0.4f, -1);
    EXPECT_GT(ScaleX(g->m_barR), 0);
    // The reset has to come before the new share. It drops the trailing bar while the gauge still
    // remembers 0.4, from which the heal is then measured.
    band->resetSubGauge();
    band->setHpNumber(70, 100);
    band->setHpGauge(0.7f, -1);
    EXPECT_EQ(ScaleX(g->m_barR), 0);
    // This gauge is 176 units wide, so a heal of 0.3 is 52.8 units or 2.4 widths of the 22-unit
    // bar, negative because it runs left.
    EXPECT_NEAR(ScaleX(g->m_barC), -0.3f * 176 / 22, 1e-3f);
    EXPECT_EQ(band->m_HpDisp->m_Current, 70);
    band->SetDamageShake(true, false);
    // Read without a frame in between, so the shake timer still has its full starting value.
    EXPECT_EQ(g->m_shakeTime, mbHpGaugeParts::SHAKE_TIME);
    const float s = Tovrin1::Chase::cPlayerHpPanel::SideWidth(Tovrin1::Sys::cLayout::screenWidth, 200);
    // A strip is placed by its middle: half the 200-unit centre plus half its own width. For a
    // strip of 468 that is -334 on the left and 334 on the right.
    EXPECT_NEAR(PosX(band->m_script->m_backL), -100 - s / 2, 1e-3f);
    EXPECT_NEAR(PosX(band->m_script->m_backR), 100 + s / 2, 1e-3f);
    band->Destroy();
    // Destroy may be called again on a panel that has already been taken down.
    band->Destroy(); // gone already: nothing happens
}

// On a screen no wider than the band's centre piece the side strips have no width: they draw nothing (the tiler
// would read a width of 0 as one whole sprite past each end of the centre).
TEST_F(ChaseHudTest, TheBandsSideStripsDrawNothingOnAScreenAsWideAsItsCentre) {
    RegisterPlayerHpPanelPrefab();
    // The screen width is a static that other code reads, so it is kept and changed only while the
    // panel is being built.
    const float wide = Tovrin1::Sys::cLayout::screenWidth;
    Tovrin1::Sys::cLayout::screenWidth = 200;
    const Ref<Tovrin1::Chase::cPlayerHpPanel> band = MakeRef<Tovrin1::Chase::cPlayerHpPanel>();
    // Put back before the first assertion, because a failing ASSERT leaves the test at once and
    // the narrow width would stay behind.
    Tovrin1::Sys::cLayout::screenWidth = wide;
    ASSERT_NE(band->m_script, nullptr);
    for (const Obj<GameObject>& side : {band->m_script->m_backL, band->m_script->m_backR}) {
        const Obj<TavroEngine::Mesh> mesh = Tovrin1::Sys::cMisc::GetMesh(side);
        ASSERT_NE(mesh, nullptr);
        // The mesh object must exist but be empty, so nothing is drawn even though the strip is
        // still there.
        EXPECT_EQ(mesh->vertexCount(), 0);
    }
    band->Destroy();
}

// ---- speed meter ----

TEST_F(ChaseHudTest, TheSpeedMeterLightsReachedLevelsAndStretchesTheNextSegment) {
    using Tovrin1::Chase::mbSpeedMeter;
    const Obj<GameObject> root = GameObject::Create(System::String(u"Meter"));
    const Obj<mbSpeedMeter> meter = root->AddComponent<mbSpeedMeter>();
    // Filled by hand as a prefab would fill them: four lamps and four bars. The light bars are not
    // set here and come from the meter's own start-up.
    meter->m_Bars = MakeRef<System::Array<Obj<GameObject>>>(4);
    meter->m_Levels = MakeRef<System::Array<Obj<GameObject>>>(4);
    for (int i = 0; i < 4; ++i) {
        (*meter->m_Levels)[i] = GameObject::Create(System::String(u"Lamp"));
        (*meter->m_Bars)[i] = atlas->GenerateObj("speed_gauge3", eOriginIs::LEFT_TOP, 0.0f, 0.0f, false);
        (*meter->m_Bars)[i]->transform()->set_parent(root->transform());
    }
    // Called by hand in the engine's order, Awake before Start, since no frame runs in this test.
    // updateGauge needs both done.
    meter->Awake();
    meter->Start();
    meter->updateGauge(1, 0.5f);
    const auto on = [&](const Ref<System::Array<Obj<GameObject>>>& a, int i) { return (*a)[i]->activeSelf(); };
    // Level 1 at rate 0.5: levels 0 and 1 are reached, so their lamps and light bars are on. Bar 2
    // is on as the segment in progress but has no light yet, and bar 3 is off.
    const bool lamps[] = {true, true, false, false}, bars[] = {true, true, true, false},
               lights[] = {true, true, false, false};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(on(meter->m_Levels, i), lamps[i]) << "lamp " << i;
        EXPECT_EQ(on(meter->m_Bars, i), bars[i]) << "bar " << i;
        EXPECT_EQ(on(meter->m_LightBars, i), lights[i]) << "light bar " << i;
    }
    // Segment 2 of a 100-pixel sprite at half rate: the bottom edge from 0 to 42, the top one from 14 to 56.
    const auto v = Tovrin1::Sys::cMisc::GetMesh((*meter->m_Bars)[2])->vertices();
    // The corners run top left, top right, bottom right, bottom left, so 3 and 2 are the bottom
    // edge and 0 and 1 the top one. The top is shifted by 14, as much as the segment is high,
    // which keeps the slant at 45 degrees at any rate.
    EXPECT_EQ((*v)[3].x, 0);
    EXPECT_EQ((*v)[2].x, 42);
    EXPECT_EQ((*v)[0].x, 14);
    EXPECT_EQ((*v)[1].x, 56);
    EXPECT_EQ((*v)[0].y - (*v)[3].y, 14);
    meter->updateGauge(1, 0);
    EXPECT_FALSE(on(meter->m_Bars, 2)) << "a rate of 0 hides the segment";
    // A segment at its full rate counts as reached, so its light bar comes on without a change of
    // level.
    meter->updateBar(2, 1);
    EXPECT_TRUE(on(meter->m_LightBars, 2));
    meter->updateBar(9, 1); // outside the bars: nothing
}

TEST_F(ChaseHudTest, ProgressIconsSlideAlongTheLine) {
    const Obj<GameObject> icon = GameObject::Create(System::String(u"Icon"));
    // The line runs from -81 to 108, 189 units: 0.5 gives -81 + 94.5 = 13.5. Rates outside 0 .. 1
    // stop at the ends.
    const std::pair<float, float> cases[] = {{0, -81}, {1, 108}, {0.5f, 13.5f}, {-1, -81}, {2, 108}};
    for (const auto& [rate, x] : cases) {
        Tovrin1::Chase::mbProgressParts::setIconLocation(icon->transform(), rate);
        EXPECT_FLOAT_EQ(icon->transform()->localPosition().x, x) << rate;
    }
}

// ---- speed progress ----

TEST(ChaseHudTextTest, TimeAndDistanceTextsKeepTheirDigits) {
    using Tovrin1::Chase::cSpeedProgressPanel;
    // 83.456 s is one minute and 23 s, and the hundredths are rounded, .456 to .46. The bracketed
    // codes set the font size, the second one making the fraction smaller.
    EXPECT_EQ(cSpeedProgressPanel::getTimeStr(83.456f, 20), "[f20]1:23[f15].46");
    EXPECT_EQ(cSpeedProgressPanel::getTimeStr(0, 20), "[f20]0:00[f15].00");
    // Four digits is all the text has room for, so longer distances stop at 9999 and negative ones
    // at 0. Fractions are cut off: 42.9 shows 0042.
    EXPECT_EQ(cSpeedProgressPanel::getDistanceStr(12345.6f), "[f24]9999[f20]m");
    EXPECT_EQ(cSpeedProgressPanel::getDistanceStr(-3), "[f24]0000[f20]m");
    EXPECT_EQ(cSpeedProgressPanel::getDistanceStr(42.9f), "[f24]0042[f20]m");
    using Tovrin1::Chase::mbHurryUp;
    // From a minute up the number counts minutes, 125 giving 2. Below that it is a whole ten of
    // seconds, 44 giving 40. The colour goes with the shown number: white at 40, yellow at 30 and
    // 20, red at 10.
    const struct {
        float rest;
        int32_t number;
        std::string unit;
        Color color;
    } cases[] = {{60.2f, 1, "countf_min", Color(1, 1, 1, 1)},  {125, 2, "countf_min", Color(1, 1, 1, 1)},
                 {30.2f, 30, "countf_sec", Color(1, 1, 0, 1)}, {20.1f, 20, "countf_sec", Color(1, 1, 0, 1)},
                 {10.3f, 10, "countf_sec", Color(1, 0, 0, 1)}, {44, 40, "countf_sec", Color(1, 1, 1, 1)}};
    for (const auto& c : cases) {
        const mbHurryUp::Content content = mbHurryUp::ContentFor(c.rest);
        EXPECT_EQ(content.number, c.number) << c.rest;
        EXPECT_EQ(content.unit, c.unit) << c.rest;
        EXPECT_EQ(content.color, c.color) << c.rest;
    }
}

// A hurry-up notice: 0.15 s fading in, 1 s growing to 1.5, 0.25 s fading out growing on, then its parts go and
// the root stays. Its timeline is its own coroutine, so it runs even with the behaviour switched off.
TEST_F(ChaseHudTest, AHurryUpNoticeFadesInGrowsFadesOutAndLeavesItsRoot) {
    using Tovrin1::Chase::mbHurryUp;
    const Obj<mbHurryUp> hurry = mbHurryUp::createObj(25);
    ASSERT_NE(hurry->m_NumberTextObject, nullptr);
    ASSERT_NE(hurry->m_RestTextObject, nullptr);
    ASSERT_NE(hurry->m_UnitTextObject, nullptr);
    EXPECT_EQ(hurry->m_FontColor, Color(1, 1, 0, 1)) << "30 s, yellow";
    // From here on the behaviour gets no updates of its own, so any progress seen below must come
    // from the coroutine.
    hurry->set_enabled(false);
    const float gui = Tovrin1::Sys::cLayout::instance()->guiScale();
    const Obj<TavroEngine::Renderer> unit = hurry->m_UnitTextObject->GetComponentInChildren<TavroEngine::Renderer>();
    ASSERT_NE(unit, nullptr);
    const auto alpha = [&] { return unit->material()->color().a; };
    // The root also carries the GUI scale. Dividing it out leaves the notice's own growth,
    // starting at 1.
    const auto scale = [&] { return hurry->transform()->localScale().y / gui; };
    // Frames of 0.02 s; the first one after the notice is made starts the fade-in.
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    };
    // Two frames of 0.02 s make 0.04 s, and 0.04 / 0.15 is an alpha of about 0.27.
    frames(2);
    EXPECT_NEAR(alpha(), 0.04f / 0.15f, 1e-3f) << "0.04 s into the fade-in";
    EXPECT_NEAR(scale(), 1.0f, 1e-4f);
    // 33 frames in all, 0.66 s. Less the 0.15 s of fading in, that is 0.51 s of growth at 0.5 per
    // second, so about 1.255.
    frames(31);
    EXPECT_NEAR(alpha(), 1.0f, 1e-4f);
    EXPECT_NEAR(scale(), 1.25f, 0.015f) << "halfway through the growth";
    // 63 frames, 1.26 s: 0.11 s into the fade-out. The alpha is about 1 - 0.11 / 0.25 = 0.56 and
    // the scale about 1.5 + 0.055.
    frames(30);
    EXPECT_NEAR(alpha(), 0.6f, 0.1f) << "into the fade-out";
    EXPECT_NEAR(scale(), 1.55f, 0.015f) << "1.5 + 0.5 t";
    // 75 frames, 1.5 s, just past the 1.4 s the three phases take together.
    frames(12);
    EXPECT_EQ(hurry->m_NumberTextObject, nullptr);
    EXPECT_EQ(hurry->m_RestTextObject, nullptr);
    EXPECT_EQ(hurry->m_UnitTextObject, nullptr);
    EXPECT_NE(hurry->gameObject(), nullptr) << "the empty root stays for the mission clear";
}

// Runs a countdown of `limit` seconds from `from` down to `to` in steps of `step` seconds of rest.
std::vector<float> Countdown(Tovrin1::Chase::cSpeedProgressPanel& panel, float limit, float from, float to,
                             float step) {
    // setTime wants the time elapsed and not the time left, hence limit - rest. With a negative
    // `to` the panel is also driven past the limit.
    for (float rest = from; rest >= to; rest -= step)
        panel.setTime(limit - rest, limit);
    return panel.popups;
}

TEST_F(ChaseHudTest, HurryUpNoticesBeepsAndTheFinalCountdownComeAtTheirPoints) {
    using Tovrin1::Chase::cSpeedProgressPanel;
    {
        cSpeedProgressPanel panel;
        // Steps of 0.05 s are fine enough that no point is jumped over, and going down to -1
        // includes the passing of 0.
        const std::vector<float> popups = Countdown(panel, 120, 120, -1, 0.05f);
        ASSERT_EQ(popups.size(), 4u);
        // The loop sees a notice at the first step at or below its point plus 0.3, so up to one
        // step late. The tolerance of 0.06 covers that step and the float error of repeated
        // subtraction.
        const float points[] = {60, 30, 20, 10};
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(popups[i], points[i] + 0.3f, 0.06f) << "each notice pops 0.3 s before its point";
        EXPECT_EQ(panel.beeps, 9) << "one beep as the shown second passes 8 .. 0";
        EXPECT_TRUE(panel.m_FinalCountDown);
        // Counts the slots still holding a live object, since both an empty slot and a destroyed
        // object compare equal to null.
        const auto kept = [&] {
            return std::count_if(panel.m_CountDownObjects.begin(), panel.m_CountDownObjects.end(),
                                 [](const Obj<GameObject>& o) { return o != nullptr; });
        };
        ASSERT_EQ(kept(), 5) << "four notices and the final countdown";
        // Slots fill in the order the popups appear, so the final countdown, which comes last, is
        // in the fifth.
        EXPECT_NE(panel.m_CountDownObjects[4]->GetComponent<Tovrin1::Chase::mbTimeUpCountDown>(), nullptr);
        panel.clearMission();
        EXPECT_EQ(kept(), 0);
    }
    {
        cSpeedProgressPanel panel;
        // With a limit of 30 s the points 60 and 30 are left out, which leaves the notices at 20
        // and 10.
        EXPECT_EQ(Countdown(panel, 30, 30, 5, 0.05f).size(), 2u) << "no notice at points not below the limit";
        // This run stops at 5 s left, before the final countdown is due.
        EXPECT_FALSE(panel.m_FinalCountDown);
    }
    // A notice needs the time left to cross its point plus 0.3 between two calls: 30.5 to 30.29
    // crosses 30.3, 30.5 to 30.32 does not. It is also dropped when the crossing is noticed too
    // late: a jump to 29.5 still shows it, one to 28.5 does not.
    const struct {
        float before, after;
        size_t popups;
    } jumps[] = {{31, 29.5f, 1}, {31, 28.5f, 0}, {30.5f, 30.29f, 1}, {30.5f, 30.32f, 0}};
    for (const auto& j : jumps) {
        cSpeedProgressPanel panel;
        // The first call only sets where the time stands. Starting at 31 does not bring up the
        // notice for 60, although that point has already gone by.
        panel.setTime(100 - j.before, 100);
        panel.setTime(100 - j.after, 100);
        EXPECT_EQ(panel.popups.size(), j.popups) << j.before << " -> " << j.after;
    }
}

// The panel keeps ten popups for the mission clear to remove; with all ten slots in use a further one is not kept.
TEST_F(ChaseHudTest, TheMissionClearRemovesTheTenPopupsThePanelKeeps) {
    Tovrin1::Chase::cSpeedProgressPanel panel;
    std::vector<Obj<GameObject>> made;
    // Two more than the panel has slots for, so both the last kept popup and the first one turned
    // away are covered.
    for (int i = 0; i < 12; ++i) {
        made.push_back(GameObject::Create(System::String(u"Popup")));
        panel.addSubObject(made.back());
    }
    panel.clearMission();
    // The destroys take effect with the frame. After it, handles 0 .. 9 read as null while 10 and
    // 11 still point to live objects, which remain the business of whoever made them.
    Frame();
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(made[size_t(i)] == nullptr, i < 10) << i;
}

} // namespace ChaseHudTests
