// The HUD panels beyond the HP band: the boss gauge's placement, prompt and link, the limit panel, the marks that
// follow world objects, the chain counter and banners, the buff and debuff pies, the action caption, the finger
// hint, the goal view and goal popups, messages, the time-up countdown, the rare drops, the pause configuration
// and the volume slider, and the text layouts and clamps of the counters.

#include <gtest/gtest.h>

#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/audio/api/Audio.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/hud/cActionGuidePanel.h"
#include "game/chase/hud/cBossGaugePanel.h"
#include "game/chase/hud/cBuffIconPanel.h"
#include "game/chase/hud/cChainKillPanel.h"
#include "game/chase/hud/cDebuffIconPanel.h"
#include "game/chase/hud/cHpGaugePanel.h"
#include "game/sys/cTextObj.h"
#include "game/chase/hud/cMissionGoalPanel.h"
#include "game/chase/hud/cOrbiumMountPanel.h"
#include "game/chase/hud/cPausePanels.h"
#include "game/chase/hud/cPlayerLimitPanel.h"
#include "game/chase/hud/cRareDropPanel.h"
#include "game/sys/cGUIRoot.h"
#include "game/chase/hud/cSpeedProgressPanel.h"
#include "game/chase/hud/cSupportTreasurePanel.h"
#include "game/chase/hud/cTargetMarkPanel.h"
#include "game/chase/hud/mbActionPanel.h"
#include "game/chase/hud/mbAutoPlayButton.h"
#include "game/chase/hud/mbChaseAnnounceMessage.h"
#include "game/chase/hud/mbFingerActionPanel.h"
#include "game/chase/hud/mbHpGaugeParts.h"
#include "game/chase/hud/mbMissionGoalView.h"
#include "game/chase/hud/mbSupportView.h"
#include "game/chase/hud/mbTimeUpCountDown.h"
#include "game/chase/hud/mbVolumeSlider.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/mbChaseGimicEntry.h"
#include "game/chase/runtime/mbChaseIll.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/model/Mission.h"
#include "game/data/session/GameSetting.h"
#include "game/data/session/Preferences.h"
#include "game/data/session/gv.h"
#include "game/duel/cSpriteData.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/gui3d/parts/mbAnimMaterial.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/model/cBattleParam.h"
#include "game/model/cPlayerWealth.h"
#include "game/sys/cAtlas.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cLayout.h"
#include "game/sys/cResources.h"
#include "game/sys/cSe.h"
#include "game/sys/cMisc.h"
#include "game/sys/cPauseFade.h"
#include "game/sys/cPauseManager.h"
#include "tests/game/chase/hud/ChaseHudFixture.h"
#include "tests/game/gui3d/OfflineSound.h"
#include "tests/game/sys/Gui3DTestSupport.h"
#include "tests/support/LogCapture.h"

#include <cmath>

namespace ChaseHudTests {

using TavroEngine::GameObject;
using TavroEngine::Vector2;
using TavroEngine::Vector3;
using namespace Tovrin1::Chase;
using Tovrin1::GM::eMissionGoal;

// Nearly every panel test here runs on this fixture because the HUD classes keep much of their
// state in statics (the current player, the map root, the goal, the goal enemies, the battle
// parameters) which outlive a test in one program. The cases written with plain TEST call static
// functions or registry lookups and need no fixture.
class ChaseHudPanelsTest : public Gui3DTests::Gui3DTest {
protected:
    // The base fixture comes first, then the statics are cleared, then the atlas and prefabs are
    // registered, because the panels are built from them in the tests' first lines. cLayout gets
    // one Update() at the end so that guiScale() is ready to read; a test that changes the screen
    // size has to call Update() again itself.
    void SetUp() override {
        Gui3DTest::SetUp();
        cChasePlayer::s_Current = nullptr;
        cMakeMap::m_MapRoot = nullptr;
        cMakeMap::m_MissionGoal = eMissionGoal::NONE;
        cMakeMap::m_GoalEnemy.clear();
        Tovrin1::Sys::cScreen::FadeSet(0);
        Tovrin1::GM::cBattleParam::Reset();
        MakeTestChaseDuelAtlas();
        RegisterEnemyDamagePanelPrefab();
        RegisterHudPrefabs();
        Tovrin1::Sys::cLayout::Setup();
        Tovrin1::Sys::cLayout::instance()->Update();
    }
    // Undoes SetUp from the inside out: the goal statics, the layout, the HUD objects, and the
    // base fixture last. s_Current and m_MapRoot are not cleared here, so a test that sets one
    // puts it back to null itself before the objects behind it go.
    void TearDown() override {
        cMakeMap::m_MissionGoal = eMissionGoal::NONE;
        cMakeMap::m_GoalEnemy.clear();
        Tovrin1::Sys::cLayout::Remove();
        DropHud();
        Gui3DTest::TearDown();
    }
    // One frame of `dt` seconds through the behaviours and coroutines.
    void Step(double dt = 1.0 / 30) {
        // The clock moves before the frame runs, so the behaviours of that frame already see the
        // new time. Panels that are plain objects and not behaviours are driven in their tests by
        // AdvanceTime and a direct update() call, which runs no behaviours or coroutines.
        AdvanceTime(dt);
        Frame(1, dt);
    }
    // Call this before a mark is placed: the marks project world positions through the camera. It
    // keeps its default place and direction, so in these tests an enemy at z 10 is in front of it
    // and one at z -10 is behind it.
    Obj<TavroEngine::Camera> MainCamera() {
        const Obj<GameObject> eye = GameObject::Create(System::String(u"Eye"));
        eye->set_tag(System::String(u"MainCamera"));
        const Obj<TavroEngine::Camera> cam = eye->AddComponent<TavroEngine::Camera>();
        cam->set_fieldOfView(60);
        return cam;
    }
};

namespace {
// Bars are sized by scaling a sprite along x, so the tests compare this with the wanted length
// divided by 22, the texWid the test atlas gives hud_bar. Half of a 120 long bar, for example, is
// 0.5 x 120 / 22 = 2.727.
float SX(const Obj<GameObject>& o) {
    return o->transform()->localScale().x;
}
// The first renderer under obj, inactive ones included.
template <class R = TavroEngine::Renderer> Obj<R> FirstRenderer(const Obj<GameObject>& obj) {
    // Gives null, not a failure, when there is no such component. Callers that go straight on to
    // enabled() therefore rely on the object having been built with a sprite.
    const auto list = obj->GetComponentsInChildren<R>(true);
    return list != nullptr && list->Length() > 0 ? (*list)[0] : nullptr;
}
} // namespace

// ---- boss gauge ----

TEST(ChaseHudBossGaugeTest, ThePlateKeepsOffTheEdgesTheCornerAndTheProgressMarker) {
    // A 1000 x 600 screen: a = 138 from the edges, the corner circle around (922, 522) has radius 216, the marker's
    // radius is 228.
    const float W = 1000, H = 600, a = 0.23f * H, b = 0.13f * H;
    // y grows upwards, so the corner circle sits at the top right, b = 78 in from both edges:
    // (1000 - 78, 600 - 78) = (922, 522). The marker is near the top in the middle of the width.
    const Vector2 corner(W - b, H - b), marker(500, 560);
    const struct {
        const char* what;
        Vector2 s;
        bool visible;
        Vector2 want;
    } rows[] = {
        {"in the open it stays", {300, 300}, true, {300, 300}},
        {"off the left and bottom edges it is clamped", {-50, 10}, true, {a, a}},
        {"not visible it is not clamped", {-50, 10}, false, {-50, 10}},
        {"inside the corner circle it goes to its edge", {922, 400}, false, {922, 522 - (a + b)}},
        {"on the corner point it is pushed straight down", corner, false, {corner.x, corner.y - (a + b)}},
        {"near the marker it is pushed away", {500, 500}, true, {500, 560 - (a + 0.15f * H)}},
        {"on the marker it is pushed straight down", marker, false, {500, 560 - (a + 0.15f * H)}},
    };
    // Inside a circle the plate moves along the line from the centre until it reaches the radius:
    // (922, 400) is 122 below the corner point, less than 216, and ends at 522 - 216 = 306.
    // Exactly on a centre that line has no direction; those two rows expect a fixed push
    // downwards, and the finite check guards against a division by the zero distance.
    for (const auto& r : rows) {
        const Vector2 got = mbBossGaugePanel::PlaceOnScreen(r.s, marker, W, H, r.visible);
        EXPECT_NEAR(got.x, r.want.x, 1e-3f) << r.what;
        EXPECT_NEAR(got.y, r.want.y, 1e-3f) << r.what;
        EXPECT_TRUE(std::isfinite(got.x) && std::isfinite(got.y)) << r.what;
    }
}

// Follows one gauge through the order of events that matters: break without a level, a level, a
// higher level, level 0 and a level again, then the end of break. The prompt needs both break and
// a level above 0, while the beam is switched by level changes during break and keeps its last
// state when break ends.
TEST_F(ChaseHudPanelsTest, TheBreakPromptAndTheLinkFollowTheBreakLevel) {
    const Ref<cBossGaugePanel> gauge = MakeRef<cBossGaugePanel>(0);
    ASSERT_NE(gauge->m_script, nullptr);
    const Ref<cLimitLink> link = MakeRef<cLimitLink>(GameObject::Create(u"src"), gauge->get_obj());
    gauge->set_limitLink(link);
    const auto prompt = [&] { return gauge->m_script->m_touch2->activeSelf(); };
    gauge->SetIsBreak(true);
    EXPECT_FALSE(prompt()) << "break with level 0 shows nothing";
    gauge->SetBreakLevel(2);
    EXPECT_TRUE(prompt());
    EXPECT_TRUE(link->m_linkOn);
    EXPECT_EQ(link->m_linkTime, 0) << "from level 0 the beam grows";
    // A made-up time in the middle of the growth. Restarting the beam on the change from 2 to 3
    // would set it back to 0; since it must be left untouched, the exact comparison with 0.4 is
    // right.
    link->m_linkTime = 0.4f;
    gauge->SetBreakLevel(3);
    EXPECT_EQ(link->m_linkTime, 0.4f) << "already on: the beam is left as it is";
    gauge->SetBreakLevel(0);
    EXPECT_FALSE(prompt());
    EXPECT_FALSE(link->m_linkOn) << "level 0 in break takes the beam off";
    gauge->SetBreakLevel(1);
    EXPECT_EQ(link->m_linkTime, 0);
    gauge->SetIsBreak(false);
    EXPECT_FALSE(prompt());
    EXPECT_TRUE(link->m_linkOn) << "leaving break hides the prompt without touching the beam";

    // Escort: hp and guard shown, attack and prompt hidden, break changes refused.
    const Ref<cBossGaugePanel> escort = MakeRef<cBossGaugePanel>(1);
    // Escort is set before anything else happens to this panel. It is a lasting mode:
    // SetIsBreak(true) afterwards leaves m_isBreak false, so the prompt cannot come back by way of
    // a later break.
    escort->SetEscort(true);
    const auto enabled = [](const std::vector<Obj<TavroEngine::Renderer>>& list) {
        return !list.empty() && list[0]->enabled();
    };
    EXPECT_TRUE(enabled(escort->m_script->m_hpRen));
    EXPECT_TRUE(enabled(escort->m_script->m_guardRen));
    EXPECT_FALSE(enabled(escort->m_script->m_atkRen));
    EXPECT_FALSE(enabled(escort->m_script->m_touchRen));
    escort->SetIsBreak(true);
    EXPECT_FALSE(escort->m_isBreak);
    // One and the same tap goes to both panels. The escort refuses it and the other gauge takes
    // it, although that one has left break by now, so the answer depends on the panel's mode and
    // not on the sprite in the tap or on the prompt being visible.
    Tovrin1::Sys::cButtonInfo tap(escort->m_script->m_touch2);
    tap.m_stat = Tovrin1::Sys::eButtonStat::TAP;
    EXPECT_FALSE(escort->onButton(tap));
    EXPECT_TRUE(gauge->onButton(tap));
    EXPECT_TRUE(gauge->get_isTap());
    // Even an argument of true leaves the request cleared. A request is only raised by a tap
    // through onButton, and code that handles it uses the setter to acknowledge it.
    gauge->set_isTap(true);
    EXPECT_FALSE(gauge->get_isTap()) << "the setter clears";
    gauge->Destroy();
    escort->Destroy();
}

TEST_F(ChaseHudPanelsTest, HpDownMarksCrossTheBossBarAndItsBackPlateGoes) {
    // Each mark is a quad of four vertices in one mesh, so two rates give eight. The bar is
    // centred on 0: rate 0.25 of 200 lies at (0.25 - 0.5) x 200 = -50 and the mark is 2.5 wide
    // from there, rate 0.5 lies at 0, and the height 11 runs from 5.5 to -5.5.
    const Obj<GameObject> marks = cBossGaugePanel::MakeSeparateMark(200, 11, {0.25f, 0.5f});
    const auto v = Tovrin1::Sys::cMisc::GetMesh(marks)->vertices();
    ASSERT_EQ(v->Length(), 8);
    EXPECT_FLOAT_EQ((*v)[0].x, -50);
    EXPECT_FLOAT_EQ((*v)[1].x, -47.5f);
    EXPECT_FLOAT_EQ((*v)[4].x, 0);
    EXPECT_FLOAT_EQ((*v)[0].y, 5.5f);
    EXPECT_FLOAT_EQ((*v)[2].y, -5.5f);

    cMakeMap::m_MissionGoal = eMissionGoal::BOSS;
    // The goal and the hpDown rates have to be in place before the panel is made, since its
    // construction already decides on the marks and drops the back plate. Setting them afterwards
    // would leave the ordinary bar.
    Tovrin1::GM::cBattleParam::instance()->enemy.hpDown = {0.5f};
    const Ref<cBossGaugePanel> gauge = MakeRef<cBossGaugePanel>(0);
    EXPECT_EQ(gauge->m_hpGaugeParts->m_back, nullptr) << "the boss bar never blinks";
    // One frame passes before the children are counted, so that a back plate handed to a deferred
    // destruction is no longer among them. The gauge's own reference to it is already null before
    // that.
    Step();
    EXPECT_EQ(gauge->m_script->m_hpGauge->transform()->childCount(), 4) << "three bars and the marks";
    gauge->SetAttackGauge(0.5f);
    EXPECT_NEAR(SX(gauge->m_atkGaugeParts->m_barY), 0.5f * 120 / 22, 1e-4f);
    // Rates above 1 are held at 1: 3 gives 120 / 22 = 5.4545 and not three times that, so an
    // overfull attack value cannot stretch the bar beyond its frame.
    gauge->SetAttackGauge(3);
    EXPECT_NEAR(SX(gauge->m_atkGaugeParts->m_barY), 120.0f / 22, 1e-4f) << "clamped to the full bar";
    gauge->Destroy();
}

TEST_F(ChaseHudPanelsTest, DamageMessagesPopNumbersAtTheGaugeOneBehindIt) {
    const Ref<cBossGaugePanel> gauge = MakeRef<cBossGaugePanel>(1);
    // Only x and y of the given point can matter for where the number appears: the 5 passed as its
    // z does not reach the number, whose depth comes from the gauge.
    gauge->SetDamage(120, Vector3(10, 20, 5), true, Tovrin1::GM::eEffectType::NO_EFFECT2);
    const Obj<GameObject> shown = gauge->m_enemyDamagePanel->pooled(0);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FLOAT_EQ(shown->transform()->position().z, -100) << "the depth -101, the number one behind it";
    gauge->Destroy();
}

// ---- limit panel and link ----

TEST_F(ChaseHudPanelsTest, TheLimitFanFillsTheFirstLevelAndTheBlinkComesWithEachWholeLevel) {
    // The panel remembers the level from one call to the next, so the rows form a sequence and
    // cannot be reordered. A blink is counted when the whole part of the rate rises, as from 0.5
    // to 1.2 or from 1.9 to 2.2. Moving within a level or falling back to 0.4 counts none.
    const Ref<cPlayerLimitPanel> panel = MakeRef<cPlayerLimitPanel>();
    ASSERT_NE(panel->m_script, nullptr);
    const struct {
        float rate, fanFrom;
        int blinks;
        bool lights;
    } steps[] = {{0.5f, -1.5707964f, 0, false},
                 {1.2f, -4.712389f, 1, true},
                 {1.9f, -4.712389f, 1, true},
                 {2.2f, -4.712389f, 2, true},
                 {0.4f, 1.5707964f - 2.5132742f, 2, false}};
    // The fan ends at twelve o'clock (pi/2) and its start moves back by a full turn times the
    // rate: 0.5 gives 1.5708 - 3.1416 = -1.5708. From rate 1 on it stays a full turn, 1.5708 -
    // 6.2832 = -4.7124, and higher levels show only in the light and the blink.
    for (const auto& s : steps) {
        panel->setLimitGauge(s.rate);
        EXPECT_NEAR(panel->m_gaugeMeshSpec->fanFrom, s.fanFrom, 1e-4f) << s.rate;
        EXPECT_EQ(panel->blinks, s.blinks) << s.rate;
        EXPECT_EQ(panel->m_script->m_light->activeSelf(), s.lights) << s.rate;
    }
    EXPECT_FALSE(panel->m_script->m_backEff->activeSelf()) << "back at level 0 the effect is off";
    // No race: a tap is taken but requests nothing.
    Tovrin1::Sys::cButtonInfo tap(panel->m_script->m_button);
    tap.m_stat = Tovrin1::Sys::eButtonStat::TAP;
    // The gauge is put above one level before the tap, so an empty gauge cannot be the reason why
    // nothing is requested. What is absent is the race: SetUp has cleared m_MapRoot.
    panel->setLimitGauge(1.5f);
    EXPECT_TRUE(panel->onButton(tap));
    EXPECT_FALSE(panel->get_isTap());
    panel->Destroy();
}

// The length runs over the whole distance, depth included: the ends lie 240 layout units apart across the screen
// and 100 in depth, 260 in all, so the full beam is 260 - 115 = 145 units (not 240 - 115 = 125).
TEST_F(ChaseHudPanelsTest, TheLinkGrowsOverASecondAndHidesWhenItsTargetIsFarAway) {
    const Obj<GameObject> src = GameObject::Create(u"src"), dst = GameObject::Create(u"dst");
    // The source sits on the HUD depth -100. The target's offsets are multiplied by guiScale()
    // because the link counts its length in layout units; this way the expected numbers hold for
    // whatever scale the layout has: sqrt(240 x 240 + 100 x 100) = 260.
    src->transform()->set_position(Vector3(0, 0, -100));
    const float scale = Tovrin1::Sys::cLayout::instance()->guiScale();
    dst->transform()->set_position(Vector3(0, 240 * scale, -100 - 100 * scale));
    const Ref<cLimitLink> link = MakeRef<cLimitLink>(src, dst);
    link->LinkOn(true);
    // Fifteen ticks of 1/30 s are half a second, which gives 145 / 2 = 72.5, with a tolerance of
    // one unit for where the first tick falls. The next twenty pass the full second, and the
    // length must then stop at 145 and not grow on.
    for (int i = 0; i < 15; ++i) {
        AdvanceTime(1.0 / 30);
        link->update();
    }
    EXPECT_NEAR(link->length, 72.5f, 1) << "half way after half a second";
    for (int i = 0; i < 20; ++i) {
        AdvanceTime(1.0 / 30);
        link->update();
    }
    EXPECT_NEAR(link->length, 145, 0.01f);
    // Among the link's objects index 0 is the root, 1 the mark at the target end and 2 the beam.
    // The mark's world distance is the length in layout units times the scale again.
    const Vector3 mark = link->get_obj()[1]->transform()->position();
    EXPECT_NEAR(mark.y, 145 * scale, 0.01f) << "the target mark at the beam's end";
    EXPECT_NEAR(mark.z, -100, 0.01f) << "in the source's plane";
    link->LinkOff();
    link->LinkOn(false);
    // A depth of -10000 is where the marks put themselves when they are out of view. A link to
    // such a target has nothing to point at; either no root or an inactive one satisfies the check
    // that follows.
    dst->transform()->set_position(Vector3(0, 10, -10000));
    link->update();
    EXPECT_FALSE(link->get_obj()[0] != nullptr && link->get_obj()[0]->activeSelf());
    link->Destroy();
}

// The root and the beam keep the place they were made at; a source that moves later turns and stretches the beam
// from there, and the target mark is measured from the root, not from the moved source.
TEST_F(ChaseHudPanelsTest, TheLinkStaysAnchoredWhereItWasMade) {
    const Obj<GameObject> src = GameObject::Create(u"src"), dst = GameObject::Create(u"dst");
    src->transform()->set_position(Vector3(0, 0, -100));
    dst->transform()->set_position(Vector3(0, 400, -100));
    const Ref<cLimitLink> link = MakeRef<cLimitLink>(src, dst);
    link->LinkOn(false);
    // The source moves after the link is made and before its update. A link that followed it would
    // put the root and the beam at (50, 30); the checks expect both still at (0, 0).
    src->transform()->set_position(Vector3(50, 30, -100));
    link->update();
    const Vector3 root = link->get_obj()[0]->transform()->position();
    const Vector3 beam = link->get_obj()[2]->transform()->position();
    const Vector3 mark = link->get_obj()[1]->transform()->position();
    EXPECT_NEAR(root.x, 0, 0.01f);
    EXPECT_NEAR(root.y, 0, 0.01f);
    EXPECT_NEAR(beam.x, 0, 0.01f);
    EXPECT_NEAR(beam.y, 0, 0.01f);
    const float scale = Tovrin1::Sys::cLayout::instance()->guiScale();
    const Vector3 up = link->get_obj()[2]->transform()->up();
    // The expected point is built from the beam's own up direction and length, so it holds for
    // whatever angle the beam has turned to. Starting from the moved source would put it off by 50
    // in x and 30 in y.
    EXPECT_NEAR(mark.x, root.x + up.x * link->length * scale, 0.01f);
    EXPECT_NEAR(mark.y, root.y + up.y * link->length * scale, 0.01f);
    link->Destroy();
}

// The link's copies are switched to mesh colouring by mbAnimMaterial's own switch: its behaviours, inactive ones
// too, and no mbAnimMaterialColor (whose material colouring stays).
TEST_F(ChaseHudPanelsTest, TheLinkSwitchesOnlyItsMaterialAnimationsToMeshColour) {
    // This is the registered prefab itself, not a copy. The two children have to be hung on it
    // before the link is made, because the link's copy takes over what the prefab holds at that
    // moment.
    const Obj<GameObject> prefab =
        Tovrin1::Sys::cResources::Load(std::string(cLimitLink::PREFAB_DIR) + "/" + cLimitLink::PREFAB1_NAME)
            .As<GameObject>();
    ASSERT_NE(prefab, nullptr);
    for (const char* name : {"Glow", "Fade"}) {
        const Obj<GameObject> child = GameObject::Create(System::String::FromUTF8(name));
        child->transform()->set_parent(prefab->transform());
        // Both children are inactive, so a search that skipped inactive objects would miss them.
        // That is what makes the switched Glow child a proof that the link looks at inactive
        // behaviours too.
        child->SetActive(false);
        if (std::string(name) == "Glow")
            child->AddComponent<mbAnimMaterial>();
        else
            child->AddComponent<mbAnimMaterialColor>();
    }
    const Ref<cLimitLink> link = MakeRef<cLimitLink>(GameObject::Create(u"src"), GameObject::Create(u"dst"));
    ASSERT_NE(link->m_root, nullptr);
    // Each search must find exactly one behaviour. This also shows that the two animation types
    // are not caught by each other's search, on which the difference in treatment rests.
    const auto glows = link->m_root->GetComponentsInChildren<mbAnimMaterial>(true);
    const auto fades = link->m_root->GetComponentsInChildren<mbAnimMaterialColor>(true);
    ASSERT_EQ(glows->Length(), 1);
    ASSERT_EQ(fades->Length(), 1);
    const Obj<mbAnimMaterial> glow = (*glows)[0];
    const Obj<mbAnimMaterialColor> fade = (*fades)[0];
    EXPECT_TRUE(glow->mesh);
    EXPECT_EQ(fade->m_animMeshColor, nullptr) << "an mbAnimMaterialColor under the link was switched";
    link->Destroy();
}

// The three-level gauge on a bar quad whose left corners sit at x 10 (top) and 4 (bottom), a title with its own
// material and three level effects.
TEST_F(ChaseHudPanelsTest, TheThreeLevelGaugeSlantsItsEndAndLightsTitleAndEffectsByWholeLevels) {
    // Builds the view by hand as a prefab would deliver it: gauge sprite, title, second title
    // part, three effects, flash and push. setGauge then only moves the bar's right corners,
    // vertices 1 and 3, and switches objects on and off.
    const Obj<GameObject> root = GameObject::Create(u"LimitPanel");
    const Obj<GameObject> gauge = Tovrin1::Common::cChaseDuelAtlas::instance()->GenerateObj(
        "hud_bar", Tovrin1::Sys::eOriginIs::LEFT_TOP, 0.0f, 0.0f, false);
    const Obj<TavroEngine::Mesh> mesh = Tovrin1::Sys::cMisc::GetMesh(gauge);
    // The quad starts with no width: each right corner lies on its left one. The top and bottom
    // left corners have different x values, so the checks can tell a right corner measured from
    // its own left corner from one measured from a common edge.
    const auto quad = MakeRef<System::Array<Vector3>>(4);
    (*quad)[0] = Vector3(10, 0, 0);
    (*quad)[1] = Vector3(10, 0, 0);
    (*quad)[2] = Vector3(4, -20, 0);
    (*quad)[3] = Vector3(4, -20, 0);
    mesh->set_vertices(quad);
    const Obj<mbLimitPanel> view = root->AddComponent<mbLimitPanel>();
    view->m_gauge = gauge;
    view->m_title = Tovrin1::Common::cChaseDuelAtlas::instance()->GenerateObj(
        "hud_bar", Tovrin1::Sys::eOriginIs::LEFT_TOP, 0.0f, 0.0f, false);
    view->m_titleb = GameObject::Create(u"titleb");
    view->m_effect = MakeRef<System::Array<Obj<GameObject>>>(3);
    for (int i = 0; i < 3; ++i)
        (*view->m_effect)[i] = GameObject::Create(u"effect");
    view->m_flash = GameObject::Create(u"flash");
    view->m_push = GameObject::Create(u"push");
    // Awake is called by hand once all fields are set, because it reaches for the title, the flash
    // and the push object to hide them. A newly made panel therefore shows none of the three
    // before the first setGauge.
    view->Awake();
    EXPECT_FALSE(view->m_title->activeSelf());
    EXPECT_FALSE(view->m_flash->activeSelf());
    EXPECT_FALSE(view->m_push->activeSelf());

    const struct {
        float rate, bottom, top;
        bool title;
        int effects;
    } cases[] = {{0, 0, 0, false, 0},       {0.5f, 27, 50, false, 0},
                 {1.5f, 104, 127, true, 1}, {2.5f, 207.5f, 230.5f, true, 2},
                 {3.7f, 260, 283, true, 3}, {-1, 0, 0, false, 0}};
    // At 1.5 the top right corner goes to 10 + 127 = 137 and the bottom one to 4 + 104 = 108. The
    // top leads by 23 whenever the bar has any length, which gives the slanted end. The texture
    // coordinates move along, 127 / 284 and 104 / 284, so the picture is cut off and not squeezed.
    // A rate of -1 behaves as 0, and 3.7 lights the three effects.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        view->setGauge(c.rate);
        const auto v = mesh->vertices();
        const auto uv = mesh->uv();
        EXPECT_NEAR((*v)[1].x, 10 + c.top, 1e-3f);
        EXPECT_NEAR((*v)[3].x, 4 + c.bottom, 1e-3f);
        EXPECT_NEAR((*uv)[1].x, c.top / 284, 1e-5f);
        EXPECT_NEAR((*uv)[3].x, c.bottom / 284, 1e-5f);
        EXPECT_EQ(view->m_title->activeSelf(), c.title);
        EXPECT_EQ(view->m_titleb->activeSelf(), c.title);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ((*view->m_effect)[i]->activeSelf(), i < c.effects) << i;
    }
    // An unchanged level switches no effect; a hidden title stays hidden above a level.
    view->setGauge(2.2f);
    // 2.2 and 2.9 have the same whole part, so the second call may stretch the bar but must not
    // touch the effects. Switching them again on each call would restart them in every frame in
    // which the gauge moves.
    const int switches = view->effectSwitches;
    view->setGauge(2.9f);
    EXPECT_EQ(view->effectSwitches, switches);
    view->setTitleVisible(false);
    EXPECT_FALSE(view->m_title->activeSelf());
    view->setTitleVisible(true);
    // The active title blinks: its alpha follows the one-second blink.
    AdvanceTime(0.25);
    view->Update();
    EXPECT_NEAR(view->m_titleMaterial->color().a, 1, 1e-3f) << "a quarter period in: full";
}

// ---- marks ----

TEST_F(ChaseHudPanelsTest, ATargetMarkFollowsItsEnemyHidesBehindTheCameraAndGoesWithItsFlag) {
    // The camera has to exist before the first updatePosition, which projects the enemy through
    // it.
    MainCamera();
    const Ref<Tovrin1::Common::cTargetMarkPanel> marks = MakeRef<Tovrin1::Common::cTargetMarkPanel>();
    const Obj<GameObject> enemy = GameObject::Create(u"enemy");
    enemy->transform()->set_position(Vector3(0, 0, 10));
    // The last argument chooses the kind of mark: with false it has an HP gauge, with true it is
    // bare, as the second mark of this test shows.
    const Obj<GameObject> mark = marks->generateObj(enemy->transform(), Vector3(), false);
    ASSERT_NE(mark, nullptr);
    const Obj<mbTargetMarkPanel> view = mark->GetComponent<mbTargetMarkPanel>();
    // Updates are called by hand here, so each check follows exactly one placement. The mark
    // always lies at a fixed HUD depth and not at the enemy's: -100 in view, -10000 behind the
    // camera. It stays active in both cases, so it can return by itself.
    view->updatePosition();
    EXPECT_EQ(mark->transform()->position().z, -100);
    enemy->transform()->set_position(Vector3(0, 0, -10));
    view->updatePosition();
    EXPECT_EQ(mark->transform()->position().z, -10000) << "behind the camera: out of view";
    enemy->transform()->set_position(Vector3(0, 0, 10));
    view->updatePosition();
    EXPECT_EQ(mark->transform()->position().z, -100) << "and back in front";
    // The gauge of a mark is 60 long, so a quarter is 0.25 x 60 / 22 = 0.6818 as the scale of the
    // front bar.
    view->SetGauge(0.25f);
    EXPECT_NEAR(SX(view->m_HpGaugeParts->m_barB), 0.25f * 60 / 22, 1e-4f);
    view->SetDamageW1(77);
    EXPECT_TRUE(marks->m_enemyDamagePanel->pooled(0)->activeSelf());

    const Obj<GameObject> bare = marks->generateObj(enemy->transform(), Vector3(), true);
    const Obj<mbTargetMarkPanel> bareView = bare->GetComponent<mbTargetMarkPanel>();
    EXPECT_EQ(bareView->m_gauge, nullptr);
    bareView->SetGauge(0.5f); // no gauge: nothing
    // Kill only hides the cursor. The mark's object lives on until the flag set below takes it
    // away, so the reference to it can still be used in between.
    bareView->Kill();
    EXPECT_FALSE(bareView->m_cursor->activeSelf());

    marks->set_isDestroy(true);
    // The flag lies on the panel, and each mark reads it in its own update, so a frame is needed.
    // An Obj whose engine object is destroyed compares equal to nullptr; that is why the tests
    // keep old references and compare them after a step.
    Step();
    EXPECT_EQ(mark, nullptr) << "the flag removes every mark on its next update";
    EXPECT_EQ(bare, nullptr);
}

TEST_F(ChaseHudPanelsTest, GoalAndRarePopMarksFollowAndGoAsTheirOwnersSay) {
    MainCamera();
    const Ref<cGoalMarkPanel> goals = MakeRef<cGoalMarkPanel>();
    const Ref<cRarePopPanel> pops = MakeRef<cRarePopPanel>();
    const Obj<GameObject> enemy = GameObject::Create(u"enemy");
    enemy->transform()->set_position(Vector3(0, 0, 10));
    // Both markers follow the same enemy, but only the goal mark has an offset, one unit up in the
    // world. A higher y on the screen can therefore come from nothing but that offset.
    const Obj<GameObject> goal = goals->generateObj(enemy->transform(), Vector3(0, 1, 0));
    const Obj<GameObject> pop = pops->generateObj(enemy->transform(), Vector3());
    Step();
    EXPECT_EQ(goal->transform()->position().z, -100);
    EXPECT_GT(goal->transform()->position().y, pop->transform()->position().y) << "raised by its offset";
    // Two ways to vanish: SetVisible(false) turns the renderers off and leaves the object running,
    // while Kill deactivates the whole object, which also ends its updates.
    goal->GetComponent<mbGoalMarkPanel>()->SetVisible(false);
    EXPECT_FALSE(FirstRenderer(goal)->enabled());
    goal->GetComponent<mbGoalMarkPanel>()->Kill();
    EXPECT_FALSE(goal->activeSelf());
    TavroEngine::Object::DestroyImmediate(enemy);
    Step();
    EXPECT_EQ(pop, nullptr) << "the marker goes with its enemy's object";
    goals->set_isDestroy(true);
    // Kill left the mark inactive, and an inactive object gets no update in which it could act on
    // the flag. It has to be switched on again before the step.
    goal->SetActive(true);
    Step();
    EXPECT_EQ(goal, nullptr);
}

TEST_F(ChaseHudPanelsTest, TheProgressStripTurnsTheBossIconIntoTheGuestsAndThePanelForwardsToIt) {
    const Ref<cSpeedProgressPanel> panel = MakeRef<cSpeedProgressPanel>();
    const Obj<mbProgressParts> strip = panel->m_progress;
    ASSERT_NE(strip, nullptr);
    // The same checks run for the strip called directly and for the panel that forwards to it;
    // only the swap differs. The ASSERT lines inside leave just this lambda, not the whole test.
    const auto swapped = [this](const Obj<mbProgressParts>& view, auto swap) {
        // The icon is moved to half way first. With the icon at its starting place, an equal
        // position afterwards would not show that the new icon had taken it over.
        view->setBossLocation(0.5f);
        const Obj<GameObject> boss = view->m_boss;
        ASSERT_NE(boss, nullptr);
        const Obj<TavroEngine::Transform> parent = boss->transform()->parent();
        // Parent and position are read before the swap, because the old icon is destroyed by it
        // and can no longer be asked.
        const Vector3 at = boss->transform()->localPosition();
        swap();
        Step();
        EXPECT_EQ(boss, nullptr) << "the boss icon is destroyed";
        ASSERT_NE(view->m_boss, nullptr);
        EXPECT_EQ(view->m_boss->name().ToUTF8(), "progres_g");
        EXPECT_EQ(view->m_boss->transform()->parent(), parent);
        EXPECT_EQ(view->m_boss->transform()->localPosition(), at);
        EXPECT_EQ(view->m_boss->transform()->localScale(), Vector3(1, 1, 1));
    };
    swapped(strip, [&] { strip->changeBoss2Guest(); });
    const Ref<cSpeedProgressPanel> other = MakeRef<cSpeedProgressPanel>();
    swapped(other->m_progress, [&] { other->changeBoss2Guest(); });
    EXPECT_TRUE(other->bossIsGuest);
    panel->Destroy();
    other->Destroy();
}

// ---- counters and banners ----

TEST(ChaseHudTextTest, CounterTextsKeepTheirDigitsAndClamps) {
    // Each counter has room for a fixed number of digits, so values are clamped and never wrapped:
    // the chain to 0..999, the boxes to 0..99 in two digits, the distance to 0..9999 in four.
    // 12345.6 metres show as 9999, and negative input shows as zero.
    EXPECT_EQ(mbChainNumsPanel::Digits(1000), "999");
    EXPECT_EQ(mbChainNumsPanel::Digits(45), "45");
    EXPECT_EQ(mbChainNumsPanel::Digits(-3), "0");
    EXPECT_EQ(cSupportTreasurePanel::BoxText(120).ToUTF8(), "*99");
    EXPECT_EQ(cSupportTreasurePanel::BoxText(7).ToUTF8(), "*07");
    EXPECT_EQ(cSupportTreasurePanel::BoxText(-1).ToUTF8(), "*00");
    EXPECT_EQ(cSpeedProgressPanel::getDistanceStr(12345.6f), "[f24]9999[f20]m");
    EXPECT_EQ(cSpeedProgressPanel::getDistanceStr(-3), "[f24]0000[f20]m");
    // The rare counter is padded to two digits but has no upper clamp, unlike the box counter: 3
    // gives x03, and 123 keeps all its digits.
    EXPECT_EQ(mbRareDropTopPanel::Text(3).ToUTF8(), "x03");
    EXPECT_EQ(mbRareDropTopPanel::Text(123).ToUTF8(), "x123");
    EXPECT_EQ(cMissionGoalPanel::RestText(9).ToUTF8(), "[c#FFC600]09");
    EXPECT_EQ(cMessagePanel::MessageKey(42).ToUTF8(), "entry_text_000042");
    // The number in a path is padded to two digits and grows when it needs three, while the
    // element icon's path takes it without padding. These strings must match the asset names
    // exactly, or the load finds nothing.
    EXPECT_EQ(cRareDropPanel::PrefabPath(5), "Assets/ABResources/ChaseUI4c/RareDropPanel/RareDropPanel05.prefab");
    EXPECT_EQ(cRareDropPanel::PrefabPath(120), "Assets/ABResources/ChaseUI4c/RareDropPanel/RareDropPanel120.prefab");
    EXPECT_EQ(cBuffIconPanel::PrefabPath(3), "Assets/ABResources/ChaseUI4c/BuffIconPanel/BuffIconPanel03.prefab");
    EXPECT_EQ(cElementIconPanel::PrefabPath(7),
              "Assets/ABResources/ChaseUI4c/ElementIconPanel/ElementIconPanel7.prefab");
}

TEST_F(ChaseHudPanelsTest, TheChainCounterShowsFromTheThirdKillForTwoSeconds) {
    const Ref<cChainKillPanel> chain = MakeRef<cChainKillPanel>();
    ASSERT_NE(chain->m_script, nullptr);
    // Counts the digit objects that are switched on. It shows how wide the number is without
    // looking at which sprites the digits carry.
    const auto digitsOn = [&] {
        int on = 0;
        for (int i = 0; i < 3; ++i)
            on += (*chain->m_script->m_nums)[i]->activeSelf();
        return on;
    };
    chain->setNum(2);
    EXPECT_EQ(digitsOn(), 0) << "kills 1 and 2 show no counter";
    chain->setNum(45);
    EXPECT_EQ(digitsOn(), 2);
    EXPECT_TRUE(chain->m_script->m_chain->activeSelf());
    chain->setNum(1000);
    EXPECT_EQ(digitsOn(), 3);
    // No time passes between the setNum calls, so the two seconds run from here. Fifty ticks are
    // 1.67 s and the number still stands; twelve more make 2.07 s and it is gone, the word beside
    // it included.
    for (int i = 0; i < 50; ++i)
        Step(1.0 / 30);
    EXPECT_EQ(digitsOn(), 3) << "still within the two seconds";
    for (int i = 0; i < 12; ++i)
        Step(1.0 / 30);
    EXPECT_EQ(digitsOn(), 0);
    EXPECT_FALSE(chain->m_script->m_chain->activeSelf());
    chain->Destroy();

    const std::string dir = "Assets/ABResources/ChaseUI4c/";
    // Nothing is registered under the banner's path yet. A missing prefab gives an empty path and
    // no banner; otherwise the path that was loaded is returned. This call must stay ahead of the
    // registrations below.
    EXPECT_EQ(cChainKillPanel::launchObj(Tovrin1::GM::eChainKill(0), nullptr), "");
    RegisterPrefab(dir + "ChainKillPanel/ChainKillPanel01.prefab", GameObject::Create(u"ChainKillPanel01"));
    RegisterPrefab(dir + "ChainKillPanel/ChainKillPanel06.prefab", GameObject::Create(u"ChainKillPanel06"));
    RegisterPrefab(dir + "CoolActionPanel/CoolActionPanel02.prefab", GameObject::Create(u"CoolActionPanel02"));
    EXPECT_EQ(cChainKillPanel::launchObj(Tovrin1::GM::eChainKill(0), nullptr),
              dir + "ChainKillPanel/ChainKillPanel01.prefab")
        << "grade 0 loads grade 1";
    EXPECT_EQ(cChainKillPanel::launchObj(Tovrin1::GM::eChainKill(9), nullptr),
              dir + "ChainKillPanel/ChainKillPanel06.prefab")
        << "grade 9 loads grade 6";
    EXPECT_EQ(cCoolActionPanel::launchObj(true, nullptr), dir + "CoolActionPanel/CoolActionPanel02.prefab");
}

// A dodge banner takes the layout scale once, at its launch: its own start places it and leaves the scale.
TEST_F(ChaseHudPanelsTest, ADodgeBannerTakesTheLayoutScaleOnce) {
    // A screen taller than the layout's 640: the layout scale is not 1.
    const int32_t width = Tovrin1::Sys::cScreen::width(), height = Tovrin1::Sys::cScreen::height();
    // 960 is one and a half times the layout's height of 640. With a scale of exactly 1, applying
    // it twice would look the same as applying it once and this test could not tell them apart.
    // The layout only takes over the new size in Update().
    Tovrin1::Sys::cScreen::SetSize(1704, 960);
    Tovrin1::Sys::cLayout::instance()->Update();
    const std::string path = "Assets/ABResources/ChaseUI4c/CoolActionPanel/CoolActionPanel01.prefab";
    const Obj<GameObject> prefab = GameObject::Create(u"CoolActionPanel01");
    prefab->AddComponent<mbCoolActionPanel>();
    RegisterPrefab(path, prefab);
    ASSERT_EQ(cCoolActionPanel::launchObj(false, nullptr), path);
    const Obj<mbCoolActionPanel> banner = TavroEngine::Object::FindObjectOfType<mbCoolActionPanel>();
    ASSERT_NE(banner, nullptr);
    // Launching has already scaled the banner. If its start multiplied again, the scale read below
    // would be the square of guiScale().
    banner->Start(); // without a clip to play, its first update ends it
    const float scale = Tovrin1::Sys::cLayout::instance()->guiScale();
    EXPECT_FLOAT_EQ(banner->transform()->localScale().x, scale);
    EXPECT_FLOAT_EQ(banner->transform()->localScale().y, scale);
    EXPECT_NE(scale, 1.0f);
    // The screen size is static and the fixture does not set it, so the old size is put back and
    // the layout is brought up to date with it.
    Tovrin1::Sys::cScreen::SetSize(width, height);
    Tovrin1::Sys::cLayout::instance()->Update();
}

// ---- buff and debuff icons ----

TEST_F(ChaseHudPanelsTest, ABuffPieFollowsTheReportedTimeAtItsSpeedAndADebuffCountsDownAlone) {
    // Made with a timer of 10 of 10. set_timer does not jump to the reported value; it sets a goal
    // that the shown timer runs towards in the following updates.
    const Ref<cBuffIconPanel> buff = MakeRef<cBuffIconPanel>(0, 0, 10, 10, 0, nullptr);
    ASSERT_NE(buff->m_script, nullptr);
    Step();
    buff->set_timer(4);
    // 10 x 1 x 0.08 per 1/30 s: 6 seconds of timer take 7.5 steps.
    for (int i = 0; i < 7; ++i)
        Step(1.0 / 30);
    EXPECT_GT(buff->get_timer(), 4);
    // Seven steps of 0.8 bring the timer from 10 to 4.4. The eighth would give 3.6, past the
    // reported time, so it has to stop at exactly 4.
    Step(1.0 / 30);
    EXPECT_FLOAT_EQ(buff->get_timer(), 4) << "reached after a quarter of a second, never past";
    // 7.853982 is five quarter turns, that is pi/2 plus a full turn. With 4 of 10 left, six tenths
    // of the turn are taken off and the fan ends at about 4.084, so the pie covers the four tenths
    // that remain.
    EXPECT_NEAR(buff->m_script->m_gaugeMeshSpec->fanTo, 7.853982f - 6.2831855f * 0.6f, 1e-4f);

    const Ref<cDebuffIconPanel> debuff = MakeRef<cDebuffIconPanel>(3, 0.1f, 2, nullptr);
    ASSERT_NE(debuff->m_script, nullptr);
    Step(0.05);
    EXPECT_NEAR(debuff->timer(), 0.05f, 1e-5f);
    EXPECT_TRUE(debuff->m_script->m_icon->GetComponent<TavroEngine::MeshRenderer>()->enabled());
    // Only 0.05 s are left and the step is 0.1 s long. The timer is held at 0 and not carried
    // below it, and the panel stays alive until its owner destroys it, as the check on get_obj
    // shows.
    Step(0.1);
    EXPECT_EQ(debuff->timer(), 0);
    EXPECT_FALSE(debuff->m_script->m_icon->GetComponent<TavroEngine::MeshRenderer>()->enabled())
        << "at 0 the symbol hides, the icon stays";
    EXPECT_NE(debuff->get_obj(), nullptr);
    buff->Destroy();
    debuff->Destroy();
}

TEST_F(ChaseHudPanelsTest, APieAtAQuarterCoversThreeQuartersFromTwelveOClock) {
    const Obj<GameObject> pie = Tovrin1::Common::cChaseDuelAtlas::instance()->GenerateObj(
        "debuff_gauge", Tovrin1::Sys::eOriginIs::CENTER, 0.0f, 0.0f, false);
    const Ref<Tovrin1::Sys::cAtlasMeshSpec> spec = Hud::PieSpec();
    // The rate is the part already uncovered: the fan starts at twelve o'clock and sweeps (1 -
    // rate) of a turn, here 0.75 x 6.2832 = 4.7124.
    Hud::SetPie(pie, spec, 0.25f);
    EXPECT_FLOAT_EQ(spec->fanFrom, 1.5707964f);
    EXPECT_NEAR(spec->fanTo, 1.5707964f + 4.712389f, 1e-4f) << "to 3 o'clock, counter-clockwise";
    // At rate 0 start and end are a full turn apart, which as directions are the same. Reducing
    // the angles to one turn anywhere on the way would make the disc empty instead of full.
    Hud::SetPie(pie, spec, 0);
    EXPECT_NEAR(spec->fanTo - spec->fanFrom, 6.2831855f, 1e-4f) << "0 draws the full disc";
}

// ---- action caption, guide and finger ----

TEST(ChaseHudCaptionTest, CaptionsMakeRoomForTheirIconsAndShareFourSlotsBeyondFour) {
    // Without icons the bar is the name plus 64: 100 + 64 = 164. Each of two icons adds 33.6,
    // giving 231.2. The name moves right by half of the 67.2 added, and the icons stand to its
    // left, 33.6 apart, so that name and icons together stay centred on the bar.
    const mbActionPanel::Layout two = mbActionPanel::LayoutFor(100, 2);
    EXPECT_NEAR(two.barLength, 231.2f, 1e-3f);
    EXPECT_NEAR(two.nameX, 33.6f, 1e-3f);
    ASSERT_EQ(two.iconX.size(), 2u);
    EXPECT_NEAR(two.iconX[0], -100.4f, 1e-3f);
    EXPECT_NEAR(two.iconX[1], -66.8f, 1e-3f);
    // Beyond four icons the bar does not make more room and the step shrinks: 3 x 33.6 / 5 =
    // 20.16. The first and the last of six are then as far apart as those of four, and the icons
    // overlap.
    const mbActionPanel::Layout six = mbActionPanel::LayoutFor(100, 6);
    ASSERT_EQ(six.iconX.size(), 6u);
    EXPECT_NEAR(six.iconX[1] - six.iconX[0], 20.16f, 1e-3f);
    EXPECT_NEAR(mbActionPanel::LayoutFor(100, 0).barLength, 164, 1e-3f);
    // The caption lives for three seconds, and its closing mirrors its opening: it is half open at
    // 0.04125 s and half closed at 3 - 0.04125 = 2.95875 s. Beyond the end the rate stays 0.
    const std::pair<float, float> rates[] = {{0, 0}, {0.04125f, 0.5f}, {1.5f, 1}, {2.95875f, 0.5f}, {3.1f, 0}};
    for (const auto& [t, h] : rates)
        EXPECT_NEAR(mbActionPanel::OpenRate(t, false), h, 1e-4f) << t;
    EXPECT_EQ(mbActionPanel::OpenRate(1.5f, true), 0) << "a closing race closes it";
}

TEST_F(ChaseHudPanelsTest, ACaptionWithIconsRemovesItselfAndANewOneHidesTheOld) {
    const Obj<GameObject> first = mbActionPanel::create(System::String(u"Blade"), {1, 2});
    ASSERT_NE(first, nullptr);
    // Creating a caption turns off the renderers of the one before it but does not destroy it. The
    // old one goes later by its own running time, which is why it still exists at the next check.
    const Obj<GameObject> second = mbActionPanel::create(System::String(u"Storm"), {1});
    EXPECT_FALSE(FirstRenderer(first)->enabled()) << "the old one vanishes";
    const Obj<GameObject> quiet = mbActionPanel::create(System::String(u"Calm"), {});
    // 110 ticks are 3.67 s, past the three seconds of a caption. The two with icons have removed
    // themselves by then, while the one without icons is only squeezed to height 0 and is left to
    // its owner.
    for (int i = 0; i < 110; ++i)
        Step(1.0 / 30);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    ASSERT_NE(quiet, nullptr) << "without icons it stays, closed";
    EXPECT_EQ(quiet->transform()->localScale().y, 0);
}

TEST(ChaseHudGuideTest, GuidesPickTheirClipAndTheFingerStrokeEasesIn) {
    // Values outside the known guides still give a clip instead of an index out of range: 7 falls
    // back to clip 2 and, with the second argument true, -2 falls back to clip 3.
    EXPECT_EQ(cActionGuidePanel::ClipIndex(eActionGuide::SLIDE, true), 4);
    EXPECT_EQ(cActionGuidePanel::ClipIndex(eActionGuide::MOVE, false), 2);
    EXPECT_EQ(cActionGuidePanel::ClipIndex(eActionGuide(7), false), 2);
    EXPECT_EQ(cActionGuidePanel::ClipIndex(eActionGuide(-2), true), 3);
    // The first argument is the distance at the start of the stroke, the second the speed of the
    // phase in radians a second. At pi/30 s the phase is 15 x pi/30 = pi/2, and 15 of the 20 are
    // left; that result equals the speed only by coincidence.
    EXPECT_FLOAT_EQ(mbFingerActionPanel::Offset(20, 15, 0, 0), 20);
    EXPECT_NEAR(mbFingerActionPanel::Offset(20, 15, 0, 3.14159265f / 30), 15, 1e-3f) << "a half phase: 3/4 left";
    EXPECT_NEAR(mbFingerActionPanel::Offset(20, 15, 0.1f, 0.1f), mbFingerActionPanel::Offset(20, 15, 0, 0.2f), 1e-4f)
        << "the phase runs on the sum of both times";
}

// ---- goal view and popups ----

TEST(ChaseHudGoalViewTest, EachGoalHasItsTitleLineAndTheIntroOpensHoldsAndCloses) {
    const struct {
        eMissionGoal goal;
        const char* key;
        bool high, time;
    } looks[] = {{eMissionGoal::ENEMY, "Text_On_Mission_GoalView_Enemy_Title", true, true},
                 {eMissionGoal::BOSS, "Text_On_Mission_GoalView_Boss_Title", true, true},
                 {eMissionGoal::CONVOY, "Text_On_Mission_GoalView_Convoy_Title", false, false},
                 {eMissionGoal::TIMELIMIT, "Text_On_Mission_GoalView_TimeLimit_Title", true, true},
                 {eMissionGoal::COLLECT, "Text_On_Mission_GoalView_Collect_Title", false, false},
                 {eMissionGoal(12), "Text_On_Mission_Ganbare", false, false}};
    for (const auto& l : looks) {
        // A goal value that is none of the known ones, like 12, gets a general line, the low title
        // place and no time limit, so a view can be made for it too. In the table the title is
        // high exactly where a time limit is shown.
        const mbMissionGoalView::GoalLook g = mbMissionGoalView::LookOf(l.goal);
        EXPECT_STREQ(g.titleKey, l.key);
        EXPECT_EQ(g.titleHigh, l.high) << l.key;
        EXPECT_EQ(g.timeLimit, l.time) << l.key;
    }
    // Times in seconds. The plate is four tenths open after 0.1 s, fully open at one second, half
    // shut at 2.05 s and shut by 2.125 s. Any test that waits for the intro to finish has to run
    // longer than that.
    const std::pair<float, float> rates[] = {{0.1f, 0.4f}, {1.0f, 1}, {2.05f, 0.5f}, {2.125f, 0}};
    for (const auto& [t, r] : rates)
        EXPECT_NEAR(mbMissionGoalView::AutoRate(t), r, 1e-4f) << t;
    // The colour is a text tag put before the remaining time. The samples show that 30 itself does
    // not belong to the yellow range in which 25 lies.
    EXPECT_STREQ(mbMissionGoalView::RestColor(9.5f), "[c#FF0000]");
    EXPECT_STREQ(mbMissionGoalView::RestColor(25), "[c#FFFF00]");
    EXPECT_STREQ(mbMissionGoalView::RestColor(30), "[c#FF8000]");
    // Rows stand 68 apart and the whole group is centred on 314. One row lies at 314, and of three
    // the outer ones lie at 314 - 68 = 246 and 314 + 68 = 382, so adding a row moves the ones
    // already there.
    EXPECT_FLOAT_EQ(mbSupportView::RowY(0, 1), 314);
    EXPECT_FLOAT_EQ(mbSupportView::RowY(0, 3), 246);
    EXPECT_FLOAT_EQ(mbSupportView::RowY(2, 3), 382);
}

// A sprite record binds a name to its atlas entry and the atlas's material; an unknown name has no entry; a missing
// atlas is refused.
TEST_F(ChaseHudPanelsTest, ASpriteRecordBindsItsNameToTheAtlasEntry) {
    const Obj<mbAtlas> atlas = MakeTestChaseDuelAtlas();
    const Ref<Tovrin1::Sys::cAtlasManager> manager = MakeRef<Tovrin1::Sys::cAtlasManager>(atlas);
    const Tovrin1::Duel::cSpriteData bar(manager, "hud_bar");
    EXPECT_EQ(bar.m_AtlasManager, manager);
    EXPECT_EQ(bar.m_Material, atlas->m_material);
    ASSERT_NE(bar.m_AtlasInfo, nullptr);
    EXPECT_EQ(bar.m_AtlasInfo->texWid, 22);
    EXPECT_EQ(bar.m_AtlasInfo->texHei, 12);
    // An unknown name is no error at this point: the material is bound as usual and only the entry
    // is null. Code that draws from a record has to check m_AtlasInfo before it reads a size from
    // it.
    const Tovrin1::Duel::cSpriteData unknown(manager, "no_such_sprite");
    EXPECT_EQ(unknown.m_AtlasInfo, nullptr);
    EXPECT_EQ(unknown.m_Material, atlas->m_material);
    EXPECT_THROW(Tovrin1::Duel::cSpriteData(nullptr, "hud_bar"), System::NullReferenceException);
}

// The goal panel prefab's behaviour is found by its name and stores its three lists, in order.
TEST(ChaseHudGoalViewTest, TheGoalPanelBehaviourIsFoundByNameWithItsThreeLists) {
    // The lookup goes by namespace and class name, and the fields are compared by name and
    // position. Renaming the class, or renaming or reordering its lists, therefore fails here
    // before a prefab that relies on them comes up empty.
    const ScriptClass* k = GetScriptClassRegistry().FindInAnyAssembly("Tovrin1.Chase", "mbMissionGoalPanel");
    ASSERT_NE(k, nullptr);
    ASSERT_EQ(k->fields.size(), 3u);
    EXPECT_EQ(k->fields[0].name, "m_text");
    EXPECT_EQ(k->fields[1].name, "m_nums");
    EXPECT_EQ(k->fields[2].name, "m_row");
}

TEST_F(ChaseHudPanelsTest, TheGoalViewLaysOutItsRowsAndHandsOverToTheSupportViewOnce) {
    const std::vector<Ref<cChaseGoalEnemy>> targets = {MakeRef<cChaseGoalEnemy>(1, 10), MakeRef<cChaseGoalEnemy>(2, 3),
                                                       MakeRef<cChaseGoalEnemy>(3, 1)};
    const Obj<mbMissionGoalView> view =
        mbMissionGoalView::createObj(nullptr, eMissionGoal::ENEMY, targets, Tovrin1::Model::eDuelBoss{}, -230);
    // The size is checked first because the loop below indexes the rows. They start at -64 and go
    // down by 68 each: -64, -132, -200.
    ASSERT_EQ(view->m_Targets.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(view->m_Targets[size_t(i)]->transform()->localPosition().y, -64.0f - 68 * i);
    EXPECT_NE(view->m_TargetBelts[0], nullptr) << "the grey plate";
    // The view has already made the time limit line for this goal. A second createTimeLimit must
    // find it and return without making another, which would lie on top of the first.
    const Obj<GameObject> line = view->m_TimeLimitText;
    view->createTimeLimit();
    EXPECT_EQ(view->m_TimeLimitText, line) << "made once";
    view->startAutoMode();
    // The intro is started from time 0 and run for 80 ticks, 2.67 s, past the closing at 2.125 s.
    // The frames after the end matter as much as the ones before it: a hand-over repeated in each
    // of them would push supportStarts above 1.
    view->m_Time = 0;
    for (int i = 0; i < 80; ++i)
        Step(1.0 / 30);
    EXPECT_FALSE(view->m_AutoMode);
    EXPECT_EQ(view->supportStarts, 1);
    EXPECT_EQ(view->m_CaptionBelt->transform()->localScale().y, 0) << "it stays, closed";

    const Obj<mbMissionGoalView> collect =
        mbMissionGoalView::createObj(nullptr, eMissionGoal::COLLECT, targets, Tovrin1::Model::eDuelBoss{}, -230);
    EXPECT_EQ(collect->m_TargetBelts[0], nullptr) << "no plate for a collect goal";
    EXPECT_EQ(collect->m_TimeLimitText, nullptr);
    EXPECT_EQ(collect->m_Targets.size(), 3u) << "the goal enemies' empty rows exist";
}

// A goal enemy's row puts its name (with the count asked) at the left and what remains at the right, in places laid
// out for short names: a long name is narrowed to the room between them, a short one keeps its width.
TEST_F(ChaseHudPanelsTest, ALongGoalEnemyNameIsNarrowedToClearItsRemainingCount) {
    const struct {
        float name, norma, scale;
    } fits[] = {{100, 100, 1}, {253, 100, 1}, {506, 100, 0.5f}, {300, 0, 353.0f / 300}, {0, 100, 1}, {400, 400, 1}};
    for (const auto& f : fits) {
        // The table holds the plain quotient (353 - count width) / name width, so 506 beside 100
        // gives 253 / 506 = 0.5, and 353 / 300 is cut to 1 here because names are never widened. A
        // name without width, or a count that leaves no room at all, gives 1, not a division by
        // zero or a negative scale.
        const float expected = std::min(f.scale, 1.0f);
        EXPECT_NEAR(mbMissionGoalView::NameFit(f.name, f.norma), expected, 1e-5f) << f.name << " " << f.norma;
    }

    const std::vector<Ref<cChaseGoalEnemy>> targets = {MakeRef<cChaseGoalEnemy>(1, 2), MakeRef<cChaseGoalEnemy>(2, 3)};
    const Obj<mbMissionGoalView> view =
        mbMissionGoalView::createObj(nullptr, eMissionGoal::ENEMY, targets, Tovrin1::Model::eDuelBoss{}, -230);
    ASSERT_NE(view->m_TargetNames[0], nullptr);
    ASSERT_EQ(view->m_TargetNameWidths.size(), 2u);
    // The fixture's texts are drawn without a font's metrics (no width): the row is given a name far too long.
    view->m_TargetNameWidths[0] = 2000;
    // updateNorma makes the remaining counts and fits the names again from the stored widths, so
    // the width changed above takes effect only through this call. With 2000 the scale can be at
    // most 353 / 2000 = 0.1765, well under the 0.25 checked.
    view->updateNorma();
    ASSERT_NE(view->m_TargetNormas[0], nullptr);
    const float narrowed = view->m_TargetNames[0]->transform()->localScale().x;
    EXPECT_LT(narrowed, 0.25f);
    // Works in the row's own coordinates: the right end of the narrowed name must stay left of the
    // count's right edge by at least the gap.
    EXPECT_LE(mbMissionGoalView::NAME_LEFT + 2000 * narrowed,
              mbMissionGoalView::NORMA_RIGHT - mbMissionGoalView::NAME_GAP + 1e-3f);
    EXPECT_FLOAT_EQ(view->m_TargetNames[1]->transform()->localScale().x, 1.0f) << "a short name keeps its width";
}

TEST_F(ChaseHudPanelsTest, GoalPopupsCountDownToTheCompletionAndTheDefeatPanelCountsKills) {
    const Ref<cChaseGoalEnemy> wolf = MakeRef<cChaseGoalEnemy>(4, 10);
    // The goal enemies and the goal are set before the panel is made. The panel reads the kills
    // from the same wolf object, so the test drives it by changing defeatedCount and calling
    // update().
    cMakeMap::m_GoalEnemy = {wolf};
    cMakeMap::m_MissionGoal = eMissionGoal::SURVIVAL;
    cMakeMap::m_TotalDeadCount = 0;
    const Ref<cMissionGoalPanel> panel = MakeRef<cMissionGoalPanel>();
    ASSERT_NE(panel->m_DefeatPanel, nullptr);
    panel->update();
    EXPECT_TRUE(panel->shown.empty()) << "no kill, no popup";
    EXPECT_FALSE(panel->m_DefeatPanel->m_Base->activeSelf()) << "count 0 stays hidden";
    // Ten kills are asked and twelve are made. Kills 1 to 10 report 9 down to 0 as remaining,
    // which makes ten popups; kills 11 and 12 must add nothing and must not produce negative
    // numbers.
    for (int kills = 1; kills <= 12; ++kills) {
        wolf->defeatedCount = kills;
        panel->update();
    }
    ASSERT_EQ(panel->shown.size(), 10u) << "once complete, the enemy is not looked at again";
    EXPECT_EQ(panel->shown.front(), 9);
    EXPECT_EQ(panel->shown[8], 1);
    EXPECT_EQ(panel->shown.back(), 0);
    EXPECT_TRUE(panel->m_remain->activeSelf());
    cMakeMap::m_TotalDeadCount = 7;
    panel->update();
    EXPECT_TRUE(panel->m_DefeatPanel->m_Base->activeSelf());
    EXPECT_FLOAT_EQ(panel->m_DefeatPanel->m_RemainTime, 3);
    // 95 ticks are 3.17 s, just over the three seconds for which the popup and the defeat count
    // stay. Nothing triggers them again during this time.
    for (int i = 0; i < 95; ++i) {
        AdvanceTime(1.0 / 30);
        panel->update();
    }
    EXPECT_FALSE(panel->m_remain->activeSelf()) << "three seconds after the last trigger";
    EXPECT_FALSE(panel->m_DefeatPanel->m_Base->activeSelf());
    // Neither SetUp nor TearDown of the fixture resets this count, so a later test that makes a
    // goal panel would otherwise start with seven kills.
    cMakeMap::m_TotalDeadCount = 0;
}

// ---- time-up countdown ----

TEST(ChaseHudCountdownTest, EachDigitFadesInGrowsAndFadesOutOnTheGrowRate) {
    // The alpha rises from 0 to 1 in the first 0.15 s and falls back to 0 between 0.95 and 1.2 s.
    // The size grows by 1.25 a second from 0.15 s on, through the fade too: at 1.075 s it is 1 +
    // 1.25 x 0.925 = 2.15625. After 1.2 s both values stand still.
    const struct {
        float t, alpha, scale;
    } rows[] = {{0, 0, 1},     {0.075f, 0.5f, 1},        {0.15f, 1, 1},      {0.55f, 1, 1.5f},
                {0.95f, 1, 2}, {1.075f, 0.5f, 2.15625f}, {1.2f, 0, 2.3125f}, {2, 0, 2.3125f}};
    for (const auto& r : rows) {
        const mbTimeUpCountDown::Look l = mbTimeUpCountDown::LookAt(r.t);
        EXPECT_NEAR(l.alpha, r.alpha, 1e-4f) << r.t;
        EXPECT_NEAR(l.scale, r.scale, 1e-4f) << r.t;
    }
}

TEST_F(ChaseHudPanelsTest, TheCountdownShowsThreeToZeroASecondApartAndClearsAtFive) {
    const Obj<mbTimeUpCountDown> view = mbTimeUpCountDown::createObj();
    // A tiny first step is enough to make the first digit without using up its time. The array is
    // indexed by the digit shown, so the countdown starts at entry 3 and ends at entry 0.
    Step(0.001);
    ASSERT_NE(view->m_CountObjects[3], nullptr);
    // Each later digit lies one nearer to the viewer, from -7 for the 3 to -10 for the 0. A digit
    // lasts 1.2 s and the next one comes after one second, so two overlap for a moment and the
    // newer has to be drawn on top.
    EXPECT_FLOAT_EQ(view->m_CountObjects[3]->transform()->localPosition().z, -7);
    for (int i = 0; i < 31; ++i)
        Step(0.1);
    ASSERT_NE(view->m_CountObjects[0], nullptr) << "0 at three seconds";
    EXPECT_FLOAT_EQ(view->m_CountObjects[0]->transform()->localPosition().z, -10) << "in front of the others";
    for (int i = 0; i < 21; ++i)
        Step(0.1);
    for (const Obj<GameObject>& digit : view->m_CountObjects)
        EXPECT_EQ(digit, nullptr) << "all removed at five seconds";
    EXPECT_NE(view->gameObject(), nullptr) << "the view stays for its owner";
}

// ---- rare drops ----

TEST_F(ChaseHudPanelsTest, RareCountersFlashOnlyOnAnIncreaseAndADropWaitsHidden) {
    const Obj<GameObject> counter = GameObject::Create(u"counter");
    const Obj<mbRareDropTopPanel> top = counter->AddComponent<mbRareDropTopPanel>();
    top->m_Effect = GameObject::Create(u"effect");
    top->m_Effect->SetActive(false);
    // The second argument allows the flash, but the value decides as well: 5 is set without
    // permission, 3 is a fall, and only 6, above the 3 before it, flashes.
    top->SetValue(5, false);
    top->SetValue(3, true);
    EXPECT_EQ(top->flashes, 0) << "a drop gives no flash";
    top->SetValue(6, true);
    EXPECT_EQ(top->flashes, 1);
    EXPECT_TRUE(top->m_Effect->activeSelf());
    for (int i = 0; i < 32; ++i)
        Step(1.0 / 30);
    EXPECT_FALSE(top->m_Effect->activeSelf()) << "for one second";

    const Obj<GameObject> prefab = GameObject::Create(u"RareDropPanel07");
    // The prefab needs something to draw, so a sprite is hung under it. Its renderer is what the
    // check below finds switched off while the drop waits.
    Tovrin1::Common::cChaseDuelAtlas::instance()
        ->GenerateObj("goal_mark", Tovrin1::Sys::eOriginIs::CENTER, 0.0f, 0.0f, false)
        ->transform()
        ->set_parent(prefab->transform());
    prefab->AddComponent<mbRareDropPanel>()->m_WaitCount = 0.2f;
    RegisterPrefab(cRareDropPanel::PrefabPath(7), prefab);
    const Ref<cRareDropPanel> drop = MakeRef<cRareDropPanel>();
    // The last argument is a wait of 0.5 s before the drop opens, separate from the 0.2 s in
    // m_WaitCount. After the first 11 ticks, 0.37 s, the drop must be hidden and m_WaitCount
    // untouched.
    drop->launch2D(7, Tovrin1::Sys::eLayout::CENTER, Vector3(426, 320, -100), 1, 0.5f);
    ASSERT_NE(drop->m_Object, nullptr);
    const Obj<mbRareDropPanel> view = drop->m_Object->GetComponent<mbRareDropPanel>();
    Step(1.0 / 30);
    EXPECT_FALSE(FirstRenderer<TavroEngine::MeshRenderer>(drop->m_Object)->enabled());
    for (int i = 0; i < 10; ++i)
        Step(1.0 / 30);
    ASSERT_NE(drop->m_Object, nullptr) << "not removed during its pre-wait";
    EXPECT_FLOAT_EQ(view->m_WaitCount, 0.2f) << "the drop wait does not count yet";
    // Eight more ticks make 19 in all, 0.63 s: past the 0.5 s of waiting but short of 0.7 s. The
    // drop has opened and, having nothing to play, is already gone.
    for (int i = 0; i < 8; ++i)
        Step(1.0 / 30);
    EXPECT_EQ(drop->m_Object, nullptr) << "without an animation it goes once it has opened";
}

// A drop effect whose prefab carries no view is still hung under the 2D root; it keeps no enemy to stream to.
TEST_F(ChaseHudPanelsTest, ADropEffectWithoutItsViewStillHangsUnderThe2DRoot) {
    RegisterPrefab(cRareDropPanel::PrefabPath(9), GameObject::Create(u"RareDropPanel09"));
    const Ref<cRareDropPanel> drop = MakeRef<cRareDropPanel>();
    drop->launchObj(9, nullptr, Vector3(0, 1.2f, 0), Vector3(2, 0, -20), nullptr, 1, 0);
    ASSERT_NE(drop->m_Object, nullptr);
    ASSERT_NE(Tovrin1::Sys::cGUIRoot::root(), nullptr);
    EXPECT_EQ(drop->m_Object->transform()->parent(), Tovrin1::Sys::cGUIRoot::root()->transform());
    // The number 9 from the call chooses the prefab and goes no further: with no view to hand it
    // to, m_Index keeps its initial 0.
    EXPECT_EQ(drop->m_Index, 0) << "no view: the controller keeps its own values";
}

// The burst's opening sound is the stage's clip 14, played once on the first free slot at full volume and pitch 1:
// a loop sounding on slot 0 (the bike's slide) goes on.
TEST_F(ChaseHudPanelsTest, TheRareDropBurstSoundsTheStageClipOnAFreeSlot) {
    Gui3DTests::OfflineSound sound;
    sound.Start();
    const Obj<TavroEngine::AudioClip> burst = sound.NewClip("rare_drop", 0.5f);
    const Obj<GameObject> root = GameObject::Create(u"MapRoot");
    const Obj<cMakeMap> mm = root->AddComponent<cMakeMap>();
    const Obj<cChaseAudioClip> clips = GameObject::Create(u"stage clips")->AddComponent<cChaseAudioClip>();
    // Only the entry used by the drop is filled. A panel that asked for any other index would get
    // null and play nothing, and the check on slot 1 would fail.
    clips->m_AudioClip = MakeRef<System::Array<Obj<TavroEngine::AudioClip>>>(19);
    (*clips->m_AudioClip)[mbRareDropPanel::SE_RARE_DROP] = burst;
    mm->m_AudioClip = clips;
    // The panel reaches the stage's clips through this static root, so the map object has to be
    // complete, with its clip holder set, before the drop starts.
    cMakeMap::m_MapRoot = root;
    const Obj<TavroEngine::AudioClip> slide = sound.NewClip("slide_loop", 0.25f);
    // Slot 0 is taken by a looping sound at pitch 1.5. If the drop reused this slot, its clip and
    // its loop would be lost; if the drop's slot took over such settings, the checks for pitch 1
    // and no loop would fail.
    const Ref<Tovrin1::Sys::cSePlayer> busy = Tovrin1::Sys::cSe::PlaySlot(slide, true, 1.5f);
    ASSERT_EQ(busy, Tovrin1::Sys::cSe::slot(0));

    const Obj<GameObject> prefab = GameObject::Create(u"RareDropPanel08");
    prefab->AddComponent<mbRareDropPanel>();
    RegisterPrefab(cRareDropPanel::PrefabPath(8), prefab);
    const Ref<cRareDropPanel> drop = MakeRef<cRareDropPanel>();
    drop->launch2D(8, Tovrin1::Sys::eLayout::CENTER, Vector3(426, 320, -100), 1, 0);
    ASSERT_NE(drop->m_Object, nullptr);
    drop->m_Object->GetComponent<mbRareDropPanel>()->Start();
    EXPECT_TRUE(busy->isPlaying());
    EXPECT_TRUE(busy->audio()->loop()) << "the loop on slot 0 is not cut";
    EXPECT_EQ(busy->audio()->clip(), slide);
    const Ref<Tovrin1::Sys::cSePlayer> slot1 = Tovrin1::Sys::cSe::slot(1);
    EXPECT_EQ(slot1->audio()->clip(), burst) << "on the first slot that was not playing";
    EXPECT_FALSE(slot1->audio()->loop());
    EXPECT_EQ(slot1->volume(), 1.0f);
    EXPECT_EQ(slot1->pitch(), 1.0f);
    // The static root is cleared and the sound stopped in the test itself, before the fixture
    // takes the objects down.
    cMakeMap::m_MapRoot = nullptr;
    sound.Stop();
}

// ---- support and treasure panel ----

TEST_F(ChaseHudPanelsTest, TheSupportPanelShowsItsSlotsOrTheSpecialsInTheirPlaceAndHidesWithNeither) {
    auto& bp = *Tovrin1::GM::cBattleParam::instance();
    // Turns a row of slots into a short string, '1' for active, '0' for inactive and '-' for a
    // missing object. One comparison with, say, 110 covers the whole row and shows it in the
    // message when it fails.
    const auto slots = [](const Ref<cSupportTreasurePanel>& p, bool special) {
        std::string on;
        const auto& list = special ? p->m_script->m_SpecialIcons : p->m_script->m_SupportIcons;
        for (const Obj<GameObject>& o : *list)
            on += o == nullptr ? '-' : o->activeSelf() ? '1' : '0';
        return on;
    };
    const auto group = [](const Obj<GameObject>& slot) { return slot->transform()->parent()->gameObject(); };
    {
        const Ref<cSupportTreasurePanel> p = MakeRef<cSupportTreasurePanel>();
        ASSERT_NE(p->m_script, nullptr);
        EXPECT_FALSE(p->get_obj()->activeSelf()) << "no supporter skills and no specials: hidden";
        p->Destroy();
    }
    // The panel decides on its slots while it is made, so each block fills the battle parameters
    // first and then makes a new panel. Two skills leave the first two slots on and the third off.
    bp.supportSkill.resize(2);
    bp.supportSkill[0].assetName = "iSupportSkill0009";
    bp.supportSkill[1].assetName = "iSupportSkill0003";
    {
        // The icons cannot be made here (no icon bundles): each skill keeps its placeholder; the third slot hides.
        const Ref<cSupportTreasurePanel> p = MakeRef<cSupportTreasurePanel>();
        EXPECT_TRUE(p->get_obj()->activeSelf());
        EXPECT_EQ(slots(p, false), "110");
        EXPECT_FALSE(group((*p->m_script->m_SpecialIcons)[0])->activeSelf()) << "no specials: their group hides";
        p->Destroy();
    }
    // The skills are taken away again so that only the two specials are left. Those are optional
    // strings, and a null pointer means that the weapon or the bike has no special.
    bp.supportSkill.clear();
    bp.antiEnemyDescriptionOfBike = std::make_shared<std::string>("bike");
    bp.antiEnemyDescriptionOfWeapon = std::make_shared<std::string>("weapon");
    {
        // Capturing starts before the panel is made because the message is written during its
        // construction.
        LogCapture log;
        const Ref<cSupportTreasurePanel> p = MakeRef<cSupportTreasurePanel>();
        EXPECT_TRUE(p->get_obj()->activeSelf()) << "the specials show the panel again";
        const Obj<GameObject> support = group((*p->m_script->m_SupportIcons)[0]);
        const Obj<GameObject> special = group((*p->m_script->m_SpecialIcons)[0]);
        EXPECT_FALSE(support->activeSelf());
        EXPECT_TRUE(special->activeSelf());
        // The special group moves to the place of the hidden support group. World positions are
        // compared, so it does not matter where the two groups hang.
        EXPECT_EQ(special->transform()->position().x, support->transform()->position().x);
        EXPECT_EQ(special->transform()->position().y, support->transform()->position().y);
        EXPECT_TRUE(log.Contains("IconManager.generateObj(bike:special) is null"));
        EXPECT_FALSE(log.Contains("weapon:special")) << "the first missing icon ends the set-up";
        EXPECT_EQ(slots(p, true), "11");
        p->Destroy();
    }
}

TEST_F(ChaseHudPanelsTest, AnIconTakesItsPlaceholdersParentAndPlaceAtTwoThirdsSize) {
    const Obj<GameObject> group = GameObject::Create(u"group");
    const Obj<GameObject> base = GameObject::Create(u"base");
    base->transform()->set_parent(group->transform());
    base->transform()->set_localPosition(Vector3(42, 5, 0));
    const Obj<GameObject> icon = GameObject::Create(u"icon");
    cSupportTreasurePanel::setIconParams(base, icon);
    // The placeholder's destruction is deferred to the end of a frame. Its parent and position
    // have been copied to the icon before that, so the icon is complete at once.
    Step();
    EXPECT_EQ(base, nullptr) << "the placeholder is destroyed";
    EXPECT_EQ(icon->transform()->parent(), group->transform());
    EXPECT_EQ(icon->transform()->localPosition().x, 42);
    // The scale is the same literal that was set, so an exact comparison is right here. Depth is
    // not scaled and z stays 1.
    EXPECT_EQ(icon->transform()->localScale().x, 0.64f);
    EXPECT_EQ(icon->transform()->localScale().z, 1);
}

// ---- auto-play button ----

TEST_F(ChaseHudPanelsTest, TheAutoPlayButtonSwitchesOnATapWithOneSoundAndRemembersTheMission) {
    Preferences::SetBackend({});
    gv& g = gv::Create();
    g.IsUsableAutoPlay = true;
    g.MissionData = std::make_shared<Tovrin1::Model::Mission>();
    g.MissionData->Id = "1203";
    // The receiver has to exist before the button is made, because the button registers its two
    // sprites there and the tap helper below finds them in that list.
    Tovrin1::Sys::cButtonReceiver::Setup();
    // A tap on a sprite as the receiver delivers it.
    const auto tap = [](const Obj<GameObject>& sprite) {
        // Looks the sprite up among the registered buttons and calls the callback with a touch and
        // then with a tap, as one press would arrive. A sprite that is no longer registered gives
        // false, and the end of the test uses that.
        for (const auto& b : Tovrin1::Sys::cButtonReceiver::instance()->buttons())
            if (b->m_info->m_obj == sprite) {
                b->m_info->m_stat = Tovrin1::Sys::eButtonStat::TOUCH;
                EXPECT_FALSE(b->m_callback(*b->m_info)) << "only a tap is taken";
                b->m_info->m_stat = Tovrin1::Sys::eButtonStat::TAP;
                return b->m_callback(*b->m_info);
            }
        return false;
    };

    cMakeMap::m_IsAutoPlay = true;
    const Obj<mbAutoPlayButton> button = mbAutoPlayButton::createObj();
    // The first state set counts as set-up: it shows the sprite for on but gives no sound. Later
    // calls give a sound only when the state changes.
    button->set_Activity(cMakeMap::m_IsAutoPlay);
    EXPECT_TRUE(button->m_OnButton->activeSelf());
    EXPECT_FALSE(button->m_OffButton->activeSelf());
    EXPECT_EQ(button->toggleSounds, 0) << "the set-up plays no sound";

    EXPECT_TRUE(tap(button->m_OnButton));
    EXPECT_FALSE(cMakeMap::m_IsAutoPlay);
    EXPECT_FALSE(button->get_Activity());
    EXPECT_TRUE(button->m_OffButton->activeSelf());
    EXPECT_EQ(button->toggleSounds, 1);
    // The choice is stored under a key that ends in the mission's id, so each mission has its own.
    // The fallback -1 tells a stored 0, which means off, from a key that was never written.
    EXPECT_EQ(Preferences::GetInt("auto_play_1203", -1), 0);
    button->set_Activity(false);
    EXPECT_EQ(button->toggleSounds, 1) << "the same state again changes nothing";
    EXPECT_TRUE(tap(button->m_OffButton));
    EXPECT_TRUE(cMakeMap::m_IsAutoPlay);
    EXPECT_EQ(button->toggleSounds, 2);
    EXPECT_EQ(Preferences::GetInt("auto_play_1203", -1), 1);

    // The sprite's reference is kept because destroy() clears the one in the button. Looking for
    // it afterwards shows that the registration went along with the sprites.
    const Obj<GameObject> on = button->m_OnButton;
    button->destroy();
    EXPECT_EQ(button->m_OnButton, nullptr);
    EXPECT_FALSE(tap(on)) << "no sprite is registered any more";
    EXPECT_NE(button->gameObject(), nullptr) << "the button's own object stays";
    cMakeMap::m_IsAutoPlay = false;
    Tovrin1::Sys::cButtonReceiver::Remove();
    gv::Destroy();
    Preferences::SetBackend({});
}

// ---- raid announcements ----

namespace {

// A fade the test switches: while it shows, the pause service reports a pause.
class SwitchedFade : public Tovrin1::Sys::iPauseFade {
public:
    // The manager's own calls to start or set the fade do nothing, so the state changes only when
    // the test writes to the switch. A fade that followed those calls could end or begin a pause
    // in the middle of a check.
    void fadeStart(const TavroEngine::Color&, float, float) override {}
    void fadeSet(const TavroEngine::Color&, float) override {}
    bool isFade() override { return on; }
    float alpha() override { return on ? 1.0f : 0.0f; }
    void Update() override {}
    void Destroy() override {}
    bool on = false;
};

// The mission-start reply of a raid with `n` announcements, the first one of a raid start.
std::shared_ptr<Tovrin1::Network::StartMissionResponse> RaidReply(int n) {
    auto res = std::make_shared<Tovrin1::Network::StartMissionResponse>();
    // The list is made even for n = 0. An empty list and a reply that has no list are different
    // cases: the first means no news, the second is reported as an error.
    res->RaidAnnounces = std::make_shared<std::vector<Tovrin1::Network::StartMissionResponse::RaidAnnounce>>();
    for (int i = 0; i < n; ++i) {
        ReplyMap row;
        row.Set("raid_announce_message", ReplyValue("news " + std::to_string(i)));
        // The type is given as a 64 bit number inside a reply map, and RaidAnnounce reads its
        // fields from the map. The first entry has type 1 and the others 3, so a chain shows both
        // looks.
        row.Set("raid_announce_type", ReplyValue(int64_t(i == 0 ? 1 : 3)));
        res->RaidAnnounces->emplace_back(row);
    }
    return res;
}

} // namespace

// Adds to the panel fixture what a chain of announcements rests on: the static chain object, the
// mission's start reply with three announcements, and the entry reservation that tells a new
// mission from a return. All three are statics and are cleared on the way out.
class ChaseAnnounceTest : public ChaseHudPanelsTest {
protected:
    void SetUp() override {
        ChaseHudPanelsTest::SetUp();
        // An old chain would keep its index. Without this line a test could begin in the middle of
        // the list that another one left behind.
        cRaidAnnounceMessage::s_instance = nullptr;
        cMissionStartBridge::s_startMissionRes = RaidReply(3);
    }
    void TearDown() override {
        cRaidAnnounceMessage::s_instance = nullptr;
        cMissionStartBridge::s_startMissionRes = nullptr;
        cMakeMap::set_EntryReservation(eChaseEntry::None);
        ChaseHudPanelsTest::TearDown();
    }
    // Gives the view of the latest announcement, or null when there is no chain or its object has
    // been destroyed. As the chain replaces the object, this has to be asked again for each
    // announcement.
    Obj<mbChaseAnnounceMessage> Showing() const {
        const Ref<cRaidAnnounceMessage>& chain = cRaidAnnounceMessage::s_instance;
        return chain != nullptr && chain->m_lastAnnounce != nullptr
                   ? chain->m_lastAnnounce->GetComponent<mbChaseAnnounceMessage>()
                   : nullptr;
    }
};

TEST_F(ChaseAnnounceTest, ThreeAnnouncementsFollowEachOtherThreeToTenSecondsApartAndTheChainEnds) {
    // The reservation is read by CreateRaidAnnounce: MissionStart begins the list at the first
    // entry, while a return from a duel goes on in the existing chain.
    cMakeMap::set_EntryReservation(eChaseEntry::MissionStart);
    cRaidAnnounceMessage::CreateRaidAnnounce(nullptr);
    double now = 0, lastEnd = 0;
    std::vector<std::string> names;
    for (int k = 0; k < 3; ++k) {
        const Obj<mbChaseAnnounceMessage> a = Showing();
        ASSERT_NE(a, nullptr) << k;
        EXPECT_EQ(a->gameObject()->name().ToUTF8(), "RaidAnnouce");
        EXPECT_GE(a->m_displayDelay_s, 3);
        EXPECT_LE(a->m_displayDelay_s, 10);
        EXPECT_EQ(a->m_displayDelay_s, std::floor(a->m_displayDelay_s)) << "whole seconds";
        EXPECT_EQ((*a->m_audioClip)[1], nullptr) << "no clips here: the presentation goes on silently";
        // The null check comes first because the object may be destroyed inside Step(), and the
        // state must not be read from it then. The added up time is compared with the drawn delay
        // with 0.1 s to spare, three frames.
        while (a != nullptr && a->state == mbChaseAnnounceMessage::eState::Waiting) {
            Step();
            now += 1.0 / 30;
        }
        ASSERT_NE(a, nullptr);
        EXPECT_NEAR(now - lastEnd, a->m_displayDelay_s, 0.1) << "announcement " << k << " waits after the last";
        // Holds one of three things: -1 before the text has begun to flow, the time at which it
        // began, and -2 once the duration has been checked, so that the check is made only in the
        // first closing frame.
        double flowStart = -1;
        while (a != nullptr && a->state != mbChaseAnnounceMessage::eState::Finished) {
            if (flowStart < 0 && a->state == mbChaseAnnounceMessage::eState::Flowing)
                flowStart = now;
            if (a->state == mbChaseAnnounceMessage::eState::Closing && flowStart >= 0) {
                const double w = a->m_screenWidth;
                // The text runs across the screen twice, and each pass covers its own length plus
                // the screen's width. With a width of 853 and a text of 347, for example, that is
                // 2 x 1200 / 200 = 12 s. On wider screens the speed grows with the width.
                EXPECT_NEAR(now - flowStart, 2 * (a->m_textPixelLength + w) / (200 * w / 853), 0.1)
                    << "two passes of text and screen at 200 units a second on the design width";
                flowStart = -2;
            }
            Step();
            now += 1.0 / 30;
        }
        lastEnd = now;
        EXPECT_EQ(cRaidAnnounceMessage::s_instance->m_announceID, k + 1);
    }
    // After the last announcement the index stays at 3, the length of the list, and nothing new is
    // made.
    Step();
    EXPECT_EQ(cRaidAnnounceMessage::s_instance->m_announceID, 3) << "the fourth index ends the chain";
    EXPECT_EQ(Showing(), nullptr);
}

// The delay is a random draw of whole seconds from 3 to 10 for each announcement: mission starts do not all wait the
// same time for their first one.
TEST_F(ChaseAnnounceTest, EachMissionStartDrawsItsFirstDelay) {
    std::set<float> firsts;
    // Eight delays are possible. If they are drawn evenly, 24 draws with no more than two
    // different values are so unlikely that the check does not fail by chance. No frame runs
    // between the draws, so none of the delays is waited for.
    for (int run = 0; run < 24; ++run) {
        cMakeMap::set_EntryReservation(eChaseEntry::MissionStart);
        cRaidAnnounceMessage::CreateRaidAnnounce(nullptr);
        const Obj<mbChaseAnnounceMessage> a = Showing();
        ASSERT_NE(a, nullptr);
        EXPECT_GE(a->m_displayDelay_s, 3);
        EXPECT_LE(a->m_displayDelay_s, 10);
        firsts.insert(a->m_displayDelay_s);
        TavroEngine::Object::Destroy(a->gameObject());
    }
    EXPECT_GT(firsts.size(), 2u) << "not one fixed sequence";
}

TEST_F(ChaseAnnounceTest, PausingFreezesAndHidesItAndTheClosingRaceRemovesItForGood) {
    const Ref<SwitchedFade> fade = MakeRef<SwitchedFade>();
    // The factory has to be in place before the manager is made, since the manager gets its fade
    // from it. The lambda returns the same object each time, so the switch held by the test is the
    // one the manager asks.
    Tovrin1::Sys::cPauseManager::SetFadeFactory([fade](float) { return Ref<Tovrin1::Sys::iPauseFade>(fade); });
    // A fresh manager: one left by an earlier test of this program keeps its own state.
    Tovrin1::Sys::cPauseManager::Remove();
    Tovrin1::Sys::cPauseManager::Start();
    const Obj<GameObject> stage = GameObject::Create(u"Stage");
    const Obj<cMakeMap> mm = stage->AddComponent<cMakeMap>();
    cMakeMap::set_EntryReservation(eChaseEntry::MissionStart);
    // The map object is passed along so that the announcement can see the state of the race. Other
    // tests pass null and have no race that could close.
    cRaidAnnounceMessage::CreateRaidAnnounce(mm);
    const Obj<mbChaseAnnounceMessage> a = Showing();
    ASSERT_NE(a, nullptr);
    // 400 ticks are 13.3 s, more than the longest delay of 10 s plus the opening of the band. The
    // limit keeps a presentation that never starts from hanging the test.
    for (int i = 0; i < 400 && a->state != mbChaseAnnounceMessage::eState::Flowing; ++i)
        Step();
    ASSERT_EQ(a->state, mbChaseAnnounceMessage::eState::Flowing);
    Step();
    // Only x changes while the text flows, to smaller values. Equal before and after two seconds
    // of pause means that the paused time is not made up later either, which the distance check
    // after the pause confirms.
    const float x = a->m_text->transform()->localPosition().x;
    fade->on = true;
    for (int i = 0; i < 60; ++i)
        Step();
    EXPECT_EQ(a->m_text->transform()->localPosition().x, x) << "no time passes while paused";
    EXPECT_EQ(a->transform()->localScale().x, 0) << "and it is hidden";
    fade->on = false;
    Step();
    Step();
    EXPECT_GT(a->transform()->localScale().x, 0);
    EXPECT_LT(a->m_text->transform()->localPosition().x, x) << "it flows on from where it stopped";
    // At 200 units a second on the design width the two paused seconds would be a jump of some 400
    // units. A few frames of normal flow stay far below 20.
    EXPECT_LT(x - a->m_text->transform()->localPosition().x, 20) << "without the paused time";

    mm->m_raceStat = eRaceStat::CLOSING;
    Step();
    Step();
    EXPECT_EQ(a, nullptr) << "the closing race removes it at once";
    EXPECT_EQ(cRaidAnnounceMessage::s_instance->m_announceID, 0) << "and the chain waits";
    // The wait is longer than any delay that could have been drawn, so a chain that still had a
    // next announcement scheduled would have shown it.
    for (int i = 0; i < 400; ++i)
        Step();
    EXPECT_EQ(cRaidAnnounceMessage::s_instance->m_announceID, 0);

    // Back from the duel: the next one, not the one cut off.
    cMakeMap::set_EntryReservation(eChaseEntry::PlayerAttack);
    // The reference is kept to show that the return from a duel uses the same chain and does not
    // make a new one. The index goes from 0 to 1, so the announcement cut short is skipped.
    const Ref<cRaidAnnounceMessage> chain = cRaidAnnounceMessage::s_instance;
    cRaidAnnounceMessage::CreateRaidAnnounce(nullptr);
    EXPECT_EQ(cRaidAnnounceMessage::s_instance, chain);
    EXPECT_EQ(chain->m_announceID, 1);
    ASSERT_NE(Showing(), nullptr);
    // The stage object, the manager and the factory were made by this test alone and are taken
    // down here. A factory left in place would hand the test's fade to the next manager made.
    TavroEngine::Object::DestroyImmediate(stage);
    Tovrin1::Sys::cPauseManager::Remove();
    Tovrin1::Sys::cPauseManager::SetFadeFactory(nullptr);
}

// The effect's "wait" part is found when the effect is made and first touched when the band has opened: until then
// it stays as the prefab has it (this fixture's is shown).
TEST_F(ChaseAnnounceTest, TheEffectsWaitPartStaysAsThePrefabHasItUntilTheBandHasOpened) {
    cMakeMap::set_EntryReservation(eChaseEntry::MissionStart);
    cRaidAnnounceMessage::CreateRaidAnnounce(nullptr);
    const Obj<mbChaseAnnounceMessage> a = Showing();
    ASSERT_NE(a, nullptr);
    // An announcement goes from Waiting through Light and Flowing to Closing and Finished. This
    // loop stops in the first frame of Light, before the wait part has been touched; the limit of
    // 400 ticks covers the longest delay.
    for (int i = 0; i < 400 && a->state != mbChaseAnnounceMessage::eState::Light; ++i)
        Step();
    ASSERT_EQ(a->state, mbChaseAnnounceMessage::eState::Light);
    ASSERT_NE(a->m_announceWaitEffectObj, nullptr);
    EXPECT_TRUE(a->m_announceWaitEffectObj->activeSelf()) << "not hidden when the effect is made";
    // The light lasts well under the two seconds allowed here. When the text begins to flow, the
    // start part goes off and the wait part has to be on.
    for (int i = 0; i < 60 && a->state != mbChaseAnnounceMessage::eState::Flowing; ++i)
        Step();
    ASSERT_EQ(a->state, mbChaseAnnounceMessage::eState::Flowing);
    EXPECT_TRUE(a->m_announceWaitEffectObj->activeSelf());
    EXPECT_FALSE(a->m_announceStartEffectObj->activeSelf()) << "the light gives way to the wait cycle";
}

TEST_F(ChaseAnnounceTest, WithoutAReplyOrAnnouncementsOrTheEffectNothingIsShown) {
    cMakeMap::set_EntryReservation(eChaseEntry::MissionStart);
    // No reply or a reply without the list is an error; an empty list is only information (quiet in a plain run).
    const struct {
        std::shared_ptr<Tovrin1::Network::StartMissionResponse> reply;
        bool error;
    } rows[] = {
        {nullptr, true}, {std::make_shared<Tovrin1::Network::StartMissionResponse>(), true}, {RaidReply(0), false}};
    // All three replies lead to no announcement and differ only in the log. The capture is made
    // anew in each round, so a message from one case does not count for the next.
    for (const auto& r : rows) {
        LogCapture log;
        cMissionStartBridge::s_startMissionRes = r.reply;
        cRaidAnnounceMessage::CreateRaidAnnounce(nullptr);
        EXPECT_EQ(Showing(), nullptr);
        EXPECT_EQ(log.Contains("RaidAnnounce is null."), r.error) << (r.reply == nullptr ? "no reply" : "a reply");
    }
    // Only the start of a raid has its own look. The other types, None included, are shown as a
    // report, so each type in this check has something to show.
    EXPECT_EQ(cRaidAnnounceMessage::getAnnounceType(GameEnum::RaidAnnounceType::StartRaid),
              eChaseAnnounceMessageType::RAID_ENCOUNT);
    for (auto t : {GameEnum::RaidAnnounceType::None, GameEnum::RaidAnnounceType::AnotherKillRaidBoss,
                   GameEnum::RaidAnnounceType::AnotherAttackRaidBoss})
        EXPECT_EQ(cRaidAnnounceMessage::getAnnounceType(t), eChaseAnnounceMessageType::RAID_REPORT);

    // No effect prefab: that announcement shows nothing and the chain stops.
    Tovrin1::Sys::cResources::Remove();
    // Setting the resources up again drops the prefabs registered by the fixture, the effect among
    // them. The announcement object is still made, but its band stays hidden, and because it never
    // finishes, the index stays at 0.
    Tovrin1::Sys::cResources::Setup();
    cMissionStartBridge::s_startMissionRes = RaidReply(2);
    cRaidAnnounceMessage::CreateRaidAnnounce(nullptr);
    const Obj<mbChaseAnnounceMessage> a = Showing();
    ASSERT_NE(a, nullptr);
    for (int i = 0; i < 400; ++i)
        Step();
    EXPECT_EQ(a->m_announceEffect, nullptr);
    EXPECT_FALSE(a->m_bgWindow->activeSelf());
    EXPECT_EQ(cRaidAnnounceMessage::s_instance->m_announceID, 0);
}

// ---- pause configuration and slider ----

TEST(ChaseHudSliderTest, ATouchOnTheBarOrItsMarginsSetsTheLevel) {
    const struct {
        float dx;
        int level;
    } rows[] = {{-32, 0}, {-10, 0}, {0, 0}, {181, 50}, {361.9f, 99}, {362, 100}, {394, 100}};
    // The level is the touched part of the bar in percent, cut to a whole number: 181 of 362 is
    // 50, and 361.9 gives 99.97 and so 99. The margins of 32 count as the nearest end, with their
    // outer edges included; beyond them there is no level, so a touch elsewhere leaves the volume
    // alone.
    for (const auto& r : rows) {
        const auto level = mbVolumeSlider::LevelAt(r.dx, 362, 32);
        ASSERT_TRUE(level.has_value()) << r.dx;
        EXPECT_EQ(*level, r.level) << r.dx;
    }
    EXPECT_FALSE(mbVolumeSlider::LevelAt(-33, 362, 32).has_value());
    EXPECT_FALSE(mbVolumeSlider::LevelAt(395, 362, 32).has_value());
}

TEST_F(ChaseHudPanelsTest, TheRetireExplanationWarnsOfALostDropAndTheWideWindowKeepsItsMinimum) {
    // Without a key of its own the mission gets the general text. The line about the lost drop is
    // added when the last argument is 1 and left out at 0. Texts come back as their keys in this
    // test.
    EXPECT_EQ(mbPauseRetirePanel::ExplainText(System::String(u""), 0, 0).ToUTF8(), "TextPause_Retire_Explain");
    EXPECT_EQ(mbPauseRetirePanel::ExplainText(System::String(u"Other_Key"), 0, 1).ToUTF8(),
              "Other_Key\nTextPause_LoseDropItem");
    const Obj<GameObject> root = GameObject::Create(u"window");
    const Obj<mbWideWindow> window = root->AddComponent<mbWideWindow>();
    window->m_middle = Tovrin1::Common::cChaseDuelAtlas::instance()->GenerateObj(
        "win_gn04", Tovrin1::Sys::eOriginIs::CENTER, 0.0f, 0.0f, false);
    window->m_middle->transform()->set_parent(root->transform());
    // The asked height of 10 is below the minimum, so the window takes 52. The upper and lower
    // borders use 50 of that and leave the middle 2 high; the width of 800 is taken as asked.
    window->SetSize(800, 10);
    EXPECT_FLOAT_EQ(window->MIN_H, 52);
    const TavroEngine::Bounds b = Tovrin1::Sys::cMisc::GetMesh(window->m_middle)->bounds();
    EXPECT_NEAR(b.size().y, 2, 1e-3f) << "the middle of a window at its minimum is 2 high";
    EXPECT_NEAR(b.size().x, 800, 1e-3f);
}

TEST_F(ChaseHudPanelsTest, TheGyroSettingShowsOffWhenMissingOrNotOneAndABackTapIsReadOnce) {
    const Obj<GameObject> root = GameObject::Create(u"config");
    const Obj<mbPauseConfigPanel> view = root->AddComponent<mbPauseConfigPanel>();
    view->m_GyroOn = GameObject::Create(u"on");
    view->m_GyroOff = GameObject::Create(u"off");
    view->setup();
    // The setting is written before start(), which reads it to choose the enlarged button. Later
    // the view changes by itself when a button is tapped.
    GameSetting::set_GyroSensor(false);
    view->start();
    EXPECT_FLOAT_EQ(view->m_GyroOff->transform()->localScale().x, 1.25f) << "off: the off button enlarged";
    EXPECT_FLOAT_EQ(view->m_GyroOn->transform()->localScale().x, 0.75f);
    Tovrin1::Sys::cButtonInfo tap(view->m_GyroOn);
    tap.m_stat = Tovrin1::Sys::eButtonStat::TAP;
    // A tap changes the stored setting and both sizes together. The same tap object serves for the
    // back button afterwards, since the two handlers are called directly and not through the
    // receiver.
    view->onGyroOn(tap);
    EXPECT_TRUE(GameSetting::GyroSensor());
    EXPECT_FLOAT_EQ(view->m_GyroOn->transform()->localScale().x, 1.25f);
    view->onBack(tap);
    EXPECT_EQ(view->select(), ePauseConfig::ReturnPause);
    // Reading clears the choice, so a pause screen that asks in each frame acts once on a tap. A
    // caller that needs the value twice has to keep it.
    EXPECT_EQ(view->select(), ePauseConfig::None) << "each read consumes the choice";
    view->end();
    EXPECT_FALSE(root->activeSelf());
    // The setting is global, so it is put back for the tests that follow.
    GameSetting::set_GyroSensor(false);
}

} // namespace ChaseHudTests

namespace ChaseHudTests {

// ---- orbium mount ----

class ChaseHudOrbiumTest : public ChaseHudPanelsTest {
protected:
    // Builds a weapon and a matching action list before any panel exists, because the panel reads
    // both while it is made. Only three actions are given for the four orbiums. A charge rate of
    // 0.1 means ten seconds from empty to full, which the numbers in the tests rely on.
    void SetUp() override {
        ChaseHudPanelsTest::SetUp();
        Tovrin1::GM::cPlayerWealth::setup();
        // Four pits, three of them open: the fourth holds an orbium the panel must not show.
        auto weapon = std::make_shared<Tovrin1::GM::cWeapon>(4);
        weapon->setAvailablePitNumber(3);
        for (int i = 0; i < 4; ++i)
            weapon->setOrbium(i, std::make_shared<Tovrin1::GM::cOrbium>(100 + i));
        // Both pairs are joined, although the second one reaches into the locked fourth pit. The
        // panel must then leave out the second joint by itself.
        weapon->orbiumConnect = int32_t(eOrbiumConnect::TwoPairs);
        Tovrin1::GM::cPlayerWealth::Instance()->CurrentWeapon = weapon;
        auto& actions = Tovrin1::GM::cBattleParam::instance()->player.orbiumAction;
        actions.clear();
        for (int i = 0; i < 3; ++i) {
            actions.push_back(std::make_shared<Tovrin1::GM::cOrbiumAction>(
                std::make_shared<Tovrin1::GM::cOrbium>(100 + i), nullptr, 1.0f, 0.0f, i));
            actions.back()->action1 = Tovrin1::GM::eOrbiumAction::THUNDER;
            actions.back()->chargeRate = 0.1f;
        }
    }
    void TearDown() override {
        Tovrin1::GM::cPlayerWealth::remove();
        ChaseHudPanelsTest::TearDown();
    }
};

TEST(ChaseHudOrbiumKindsTest, PassiveKindsAndJointsFollowTheWeapon) {
    // 0, an empty pit, gives -1. Of the ids tested, 2001 and 2005 give kind 1 and 2006 gives kind
    // 0, so the limit lies between the last two.
    EXPECT_EQ(cOrbiumMountPanel::GetOrbiumType(0), -1);
    EXPECT_EQ(cOrbiumMountPanel::GetOrbiumType(2001), 1);
    EXPECT_EQ(cOrbiumMountPanel::GetOrbiumType(2005), 1);
    EXPECT_EQ(cOrbiumMountPanel::GetOrbiumType(2006), 0);
    // The arguments are the connection, the number of open slots and the joint. Joint 0 lies
    // between the first two slots and joint 1 between the last two, and a joint shows only when
    // the weapon has that pair and both of its slots are open.
    EXPECT_TRUE(cOrbiumMountPanel::JointShown(eOrbiumConnect::TwoPairs, 3, 0));
    EXPECT_FALSE(cOrbiumMountPanel::JointShown(eOrbiumConnect::TwoPairs, 3, 1)) << "not above 3 slots";
    EXPECT_TRUE(cOrbiumMountPanel::JointShown(eOrbiumConnect::OnePairB, 4, 1));
    EXPECT_FALSE(cOrbiumMountPanel::JointShown(eOrbiumConnect::OnePairB, 4, 0));
    EXPECT_FALSE(cOrbiumMountPanel::JointShown(eOrbiumConnect::OnePairA, 1, 0));
}

// A slot is active for a first action of its own or a connected pair; a passive kind alone, or no action, gets no
// button and no charge.
TEST_F(ChaseHudOrbiumTest, OnlyASlotWithAnActionOrAPairIsActive) {
    using Tovrin1::GM::eOrbiumAction;
    // The actions are changed before the panel is made, since it decides there which slots are
    // active. Slot 2 starts with the same first action as slot 0; only its second action makes the
    // difference.
    auto& actions = Tovrin1::GM::cBattleParam::instance()->player.orbiumAction;
    actions[0]->action1 = eOrbiumAction::DOUBLE;
    actions[1]->action1 = eOrbiumAction::NONE;
    actions[2]->action1 = eOrbiumAction::DOUBLE;
    actions[2]->action2 = eOrbiumAction::TRIPLE;
    const Ref<cOrbiumMountPanel> panel = MakeRef<cOrbiumMountPanel>();
    ASSERT_NE(panel->m_obj[0], nullptr);
    EXPECT_FALSE(panel->m_active[0]) << "a passive kind alone";
    EXPECT_FLOAT_EQ(panel->w_chargeRate[0], 0);
    EXPECT_FALSE(panel->m_active[1]) << "no action";
    EXPECT_TRUE(panel->m_active[2]) << "a connected pair";
    EXPECT_FLOAT_EQ(panel->w_chargeRate[2], 1);
    panel->Destroy();
}

// Each half hands the panel its recharge sound, the right half last: its clip is the panel's, and a right half
// without one leaves the panel silent.
TEST_F(ChaseHudOrbiumTest, TheRechargeSoundIsTheOneTheRightHalfGives) {
    // The clip is made straight through the engine and wrapped by its instance id. It holds no
    // sound; the test only needs something to compare by identity.
    auto* made = static_cast<::AudioClip*>(
        ::Object::Produce(::AudioClip::kClassID, 0, kMemAudio, ObjectCreationMode::CreateDefault));
    made->Reset();
    const Obj<TavroEngine::AudioClip> clip = Obj<TavroEngine::AudioClip>::FromInstanceID(made->GetInstanceID());
    // Load gives the registered prefab itself, so a sound set on it reaches every panel made
    // afterwards. That is how the halves are prepared here, and why the fields are set back to
    // null at the end.
    const auto half = [](const char* path) {
        return Tovrin1::Sys::cResources::Load(path).As<GameObject>()->GetComponent<mbOrbiumMountPanel>();
    };
    half(cOrbiumMountPanel::L_PREFAB_PATH)->m_seRecharge = clip;
    Ref<cOrbiumMountPanel> panel = MakeRef<cOrbiumMountPanel>();
    // The left half's sound was taken first and then replaced by the right half's null. The right
    // half is not a fallback: it decides even when it has nothing.
    EXPECT_EQ(panel->m_seRecharge, nullptr) << "the right half has none";
    panel->Destroy();
    half(cOrbiumMountPanel::L_PREFAB_PATH)->m_seRecharge = nullptr;
    half(cOrbiumMountPanel::R_PREFAB_PATH)->m_seRecharge = clip;
    panel = MakeRef<cOrbiumMountPanel>();
    EXPECT_EQ(panel->m_seRecharge, clip);
    panel->Destroy();
    // The prefab lets go of the clip before the clip is destroyed, so no reference to a destroyed
    // object is left in it.
    half(cOrbiumMountPanel::R_PREFAB_PATH)->m_seRecharge = nullptr;
    DestroyObjectImmediate(made);
}

TEST_F(ChaseHudOrbiumTest, SlotsChargeQueueTheirTapsAndRecoverTogetherFromADisable) {
    const Ref<cOrbiumMountPanel> panel = MakeRef<cOrbiumMountPanel>();
    ASSERT_NE(panel->m_obj[0], nullptr);
    EXPECT_FALSE(panel->m_item[3]->activeSelf()) << "three open pits of four: the locked fourth is hidden";
    EXPECT_FALSE(panel->m_active[3]);
    EXPECT_TRUE(panel->m_joint[0]->activeSelf());
    EXPECT_FALSE(panel->m_joint[1]->activeSelf()) << "both pairs joined, but the second pair is not all open";
    EXPECT_FLOAT_EQ(panel->w_chargeRate[0], 1) << "an active slot starts full";

    auto& actions = panel->m_orbiumAction;
    // The other two slots are full, so the overlay's fan can only come from this one. A step of 0
    // seconds draws the state anew without charging anything.
    actions[2]->charge = 0.25f;
    panel->updateDelta(0);
    EXPECT_NEAR(panel->m_chargeSpec->fanTo, 1.5707964f + 6.2831855f * 0.75f, 1e-4f)
        << "a quarter charged: the overlay covers three quarters";
    // Five seconds at 0.1 a second add 0.5 to the quarter that was there.
    panel->updateDelta(5);
    EXPECT_NEAR(actions[2]->charge, 0.75f, 1e-5f) << "0.1 a second";

    // Two full slots tapped at once: the first is requested, the second waits for the read.
    actions[0]->charge = actions[1]->charge = 1;
    // The queue is filled directly, as two taps between two updates would do. Only one request can
    // be pending, and a slot gives up its charge when its request is made and not when it is
    // tapped.
    panel->m_ReserveIndex = {0, 1};
    panel->updateDelta(0);
    EXPECT_TRUE(panel->get_isTap());
    EXPECT_EQ(panel->getTapAction(), actions[0]);
    EXPECT_EQ(actions[0]->charge, 0);
    // The first request has not been read, so the second may neither replace it nor get lost. It
    // goes back into the queue and is served after set_isTap(false).
    panel->updateDelta(0);
    EXPECT_EQ(panel->getTapAction(), actions[0]) << "still pending: the second is queued again";
    panel->set_isTap(false);
    panel->updateDelta(0);
    EXPECT_TRUE(panel->get_isTap());
    EXPECT_EQ(panel->getTapAction(), actions[1]);
    panel->set_isTap(false);

    // A 4 s disable: every slot shows the same recovery, full at the end with one recharge sound.
    panel->set_OrbiumDisableCount(4);
    EXPECT_TRUE(panel->m_disableMark[0]->activeSelf());
    panel->updateDelta(2);
    EXPECT_FLOAT_EQ(panel->w_chargeRate[0], 0.5f);
    EXPECT_FLOAT_EQ(panel->w_chargeRate[2], 0.5f);
    EXPECT_FLOAT_EQ(actions[0]->charge, 0) << "no charging while disabled";
    // At the end all slots are full, whatever they held before, and the recharge sound is counted
    // once for the panel and not once for each slot.
    panel->updateDelta(2);
    EXPECT_FLOAT_EQ(panel->w_chargeRate[0], 1);
    EXPECT_FALSE(panel->m_disableMark[0]->activeSelf());
    EXPECT_EQ(actions[0]->charge, 1);
    EXPECT_EQ(panel->recharges, 1);
    // A full charge during a disable ends it at once.
    panel->set_OrbiumDisableCount(4);
    // Ending the disable early goes the same way as letting it run out: one more sound, the time
    // left at 0 or below, and every charge at 1.
    panel->fullCharge();
    EXPECT_EQ(panel->recharges, 2);
    EXPECT_LE(panel->get_OrbiumDisableCount(), 0);
    EXPECT_EQ(actions[2]->charge, 1);
    // Different slots have different places, and an index beyond the slots gives 0 and not an
    // access out of range.
    EXPECT_NE(panel->getSlotX(1), panel->getSlotX(0));
    EXPECT_EQ(panel->getSlotX(7), 0);
    panel->Destroy();
}

} // namespace ChaseHudTests

namespace ChaseHudTests {

TEST_F(ChaseHudPanelsTest, SpecialPlatesWidenToTheLongerTextAndADropBehindTheCameraIsOutOfView) {
    // The plates are sized by the measured width of their text, and without a font every text
    // would measure nothing. The font is removed again as soon as the plates have been checked.
    ASSERT_TRUE(Gui3DTests::InstallTestFont());
    const auto& bp = Tovrin1::GM::cBattleParam::instance();
    EXPECT_EQ(mbSupportView::createObj(), nullptr) << "nothing to show: no view";
    bp->antiEnemyDescriptionOfBike = std::make_shared<std::string>("Ram");
    const Obj<mbSupportView> shortView = mbSupportView::createObj();
    ASSERT_NE(shortView, nullptr);
    // createObj only decides whether there is anything to show; the plates are laid out by
    // createView, which therefore has to run before a width is read.
    shortView->createView();
    EXPECT_EQ(shortView->specialWidth, 520) << "at least 520";
    bp->antiEnemyDescriptionOfWeapon =
        std::make_shared<std::string>("Cuts through every armoured rider on the course ahead of you");
    const Obj<mbSupportView> view = mbSupportView::createObj();
    view->createView();
    ASSERT_EQ(view->m_SpecialNum, 2);
    EXPECT_GT(view->specialWidth, 520);
    // The widths are taken from the drawn meshes. If the text needed 530, for example, a plate
    // would measure from 530 to under 562, and the plate with the short text must be exactly as
    // wide as the other.
    const float w0 = Tovrin1::Sys::cMisc::GetMesh(view->m_SpecialWindows[0])->bounds().size().x;
    const float w1 = Tovrin1::Sys::cMisc::GetMesh(view->m_SpecialWindows[1])->bounds().size().x;
    // Both plates as wide as the longer text needs, grown to whole centre tiles (32 wide) of the plate.
    EXPECT_GE(w0, view->specialWidth) << "both plates as wide as the longer text needs";
    EXPECT_LT(w0, view->specialWidth + 32);
    EXPECT_EQ(w1, w0);
    Gui3DTests::UninstallTestFont();

    MainCamera();
    const Obj<GameObject> enemy = GameObject::Create(u"enemy");
    enemy->transform()->set_position(Vector3(0, 0, -10));
    const Obj<GameObject> prefab = GameObject::Create(u"RareDropPanel20");
    prefab->AddComponent<mbRareDropPanel>();
    RegisterPrefab(cRareDropPanel::PrefabPath(20), prefab);
    const Ref<cRareDropPanel> drop = MakeRef<cRareDropPanel>();
    // The first offset is added to the enemy's place in the world, the second to the point on the
    // screen. The second also moves the depth: -100 - 20 = -120 once the drop is in view.
    drop->launchObj(20, enemy->transform(), Vector3(0, 1.2f, 0), Vector3(2, 0, -20), nullptr, 0, 0);
    ASSERT_NE(drop->m_Object, nullptr);
    const Obj<mbRareDropPanel> dropView = drop->m_Object->GetComponent<mbRareDropPanel>();
    dropView->Start();
    EXPECT_EQ(drop->m_Object->transform()->position().z, -10000) << "behind the camera: out of view";
    // It is placed once, where the drop happened: an enemy that moves on leaves the burst where it was.
    enemy->transform()->set_position(Vector3(0, 0, 10));
    // The second launch makes a new object and the controller then points to that one, so its view
    // has to be fetched again.
    drop->launchObj(20, enemy->transform(), Vector3(0, 1.2f, 0), Vector3(2, 0, -20), nullptr, 0, 0);
    const Obj<mbRareDropPanel> inView = drop->m_Object->GetComponent<mbRareDropPanel>();
    inView->Start();
    EXPECT_EQ(drop->m_Object->transform()->position().z, -120) << "in view at its screen offset's depth";
    const Vector3 placed = drop->m_Object->transform()->position();
    enemy->transform()->set_position(Vector3(2, 0, 10));
    // The call is made by hand after the enemy has moved, so a view that placed itself again in
    // each frame would show it here.
    inView->LateUpdate();
    EXPECT_EQ(drop->m_Object->transform()->position(), placed) << "it does not follow the enemy";
}

} // namespace ChaseHudTests

namespace ChaseHudTests {

TEST_F(ChaseHudPanelsTest, TheEnemyPanelOfABossMissionMarksItsHpDownPointsAndNeverBlinks) {
    // Registers a new enemy panel prefab with a gauge 300 long and a back plate of its own. The
    // back plate is needed: without one, both panels below would have none and the difference
    // between the missions could not be seen.
    const auto enemyPanel = [] {
        const Obj<GameObject> root = GameObject::Create(u"EnemyHpGaugePanel");
        const Obj<mbHpGaugePanel> view = root->AddComponent<mbHpGaugePanel>();
        view->m_panel = GameObject::Create(u"panel");
        view->m_panel->transform()->set_parent(root->transform());
        view->m_parts = MakeGaugeParts(view->m_panel, 300);
        view->m_parts->m_back = GameObject::Create(u"back");
        view->m_parts->m_back->transform()->set_parent(view->m_parts->transform());
        RegisterPrefab(cHpGaugePanel::PREFAB_PATH2, root);
    };
    enemyPanel();
    Tovrin1::GM::cBattleParam::instance()->enemy.hpDown = {0.3f, 0.6f};
    // The same hpDown values hold for both panels; only the goal changes between them. So the
    // marks and the missing back plate follow from the boss mission and not from the values being
    // there.
    cMakeMap::m_MissionGoal = eMissionGoal::ENEMY;
    const Ref<cHpGaugePanel> plain = MakeRef<cHpGaugePanel>(true);
    EXPECT_NE(plain->m_HpGauge->m_back, nullptr) << "no marks outside a boss mission";
    cMakeMap::m_MissionGoal = eMissionGoal::BOSS;
    const Ref<cHpGaugePanel> boss = MakeRef<cHpGaugePanel>(true);
    EXPECT_EQ(boss->m_HpGauge->m_back, nullptr) << "the back plate goes";
    bool marked = false;
    // The marks have no field of their own, so they are searched for among the gauge's children: a
    // mesh of eight vertices, four for each of two marks, lying at z -3, nearer to the viewer than
    // the bar. Children without a mesh are passed over.
    const Obj<TavroEngine::Transform> g = boss->m_HpGauge->transform();
    for (int i = 0; i < g->childCount(); ++i)
        if (const Obj<TavroEngine::Mesh> mesh = Tovrin1::Sys::cMisc::GetMesh(g->GetChild(i)->gameObject()))
            marked |= mesh->vertexCount() == 8 && g->GetChild(i)->localPosition().z == -3;
    EXPECT_TRUE(marked) << "two marks across the bar, in front of it";
    plain->Destroy();
    boss->Destroy();
}

} // namespace ChaseHudTests

namespace ChaseHudTests {

// The duel's two HP panels carry the fighters' names from the battle sides, written once when each panel is made,
// under the prefab's name holder (a placeholder without a mesh of its own).
TEST_F(ChaseHudPanelsTest, TheHpPanelsNameTheirFightersFromTheBattleSides) {
    // Both prefabs get the same build but lie under separate paths, one for the player's panel and
    // one for the enemy's. The name holder is an empty object to which the panel adds its text.
    for (const char* path : {cHpGaugePanel::PREFAB_PATH1, cHpGaugePanel::PREFAB_PATH2}) {
        const Obj<GameObject> root = GameObject::Create(u"HpGaugePanel");
        const Obj<mbHpGaugePanel> view = root->AddComponent<mbHpGaugePanel>();
        view->m_panel = GameObject::Create(u"panel");
        view->m_panel->transform()->set_parent(root->transform());
        view->m_parts = MakeGaugeParts(view->m_panel, 280);
        view->m_nameText = GameObject::Create(u"Name");
        view->m_nameText->transform()->set_parent(root->transform());
        RegisterPrefab(path, root);
    }
    auto& bp = *Tovrin1::GM::cBattleParam::instance();
    bp.player.name = "Rin";
    bp.enemy.name = "Harbour Warden";
    // The two panels are shared statics made on first use. Removing old ones makes get_player and
    // get_enemy build new panels that read the names just set.
    cHpGaugePanel::Remove();
    const auto shownName = [](const Ref<cHpGaugePanel>& panel) {
        const Obj<TavroEngine::Transform> holder = panel->m_script->m_nameText->transform();
        // Any count other than one is returned as text, so a name written twice or not at all
        // fails with the number of objects in the message. This also checks the renaming further
        // down: a second text object would show up as two.
        if (holder->childCount() != 1)
            return std::string("(") + std::to_string(holder->childCount()) + " texts)";
        const Obj<::mbTextObj> text = holder->GetChild(0)->gameObject()->GetComponent<::mbTextObj>();
        return text != nullptr ? text->text.ToUTF8() : std::string("(no text)");
    };
    EXPECT_EQ(shownName(cHpGaugePanel::get_player()), "Rin");
    EXPECT_EQ(shownName(cHpGaugePanel::get_enemy()), "Harbour Warden");
    // A name written again goes into the same text object.
    cHpGaugePanel::get_enemy()->SetName("Warden");
    EXPECT_EQ(shownName(cHpGaugePanel::get_enemy()), "Warden");
    cHpGaugePanel::Remove();
}

TEST_F(ChaseHudPanelsTest, AParalysedPlayerSeesTheBreakPromptFadeToAThirdAndADownedBossToNothing) {
    // The boss needs HP left at first. With 0 the prompt would fade to nothing straight away and
    // the limit of 0.3 for a paralysed player could not be seen.
    Tovrin1::GM::cBattleParam::instance()->enemy.hp = 100;
    const Ref<cBossGaugePanel> gauge = MakeRef<cBossGaugePanel>(0);
    const Obj<mbBossGaugePanel> view = gauge->m_script;
    view->Start();
    const Obj<GameObject> rider = GameObject::Create(System::String(u"rider"));
    // Player and illness part are set by hand, and the paralysis of five seconds outlasts the
    // whole test. The static is cleared again at the end, before the rider goes.
    cChasePlayer::s_Current = rider->AddComponent<cChasePlayer>();
    cChasePlayer::s_Current->m_Ill = rider->AddComponent<mbChaseIll>();
    cChasePlayer::SetIllTime(mbChaseIll::SD_PARALIZE, 5);
    // At level 0 the prompt's parts are switched off: they keep their own alpha until a change finds them active.
    view->setBreakLevel(0);
    ASSERT_FALSE(view->m_touch1->activeSelf());
    const auto alpha = [](const Obj<GameObject>& o) {
        return o->GetComponent<TavroEngine::MeshRenderer>()->material()->GetColor(System::String(u"_Color")).a;
    };
    // Taken before the first update, as the value that the inactive prompt parts have to keep
    // while the rate itself goes down.
    const float own = alpha(view->m_touch1);
    // The rate starts at 0.999 and loses 0.2 in each frame of 1/30 s. From 0.399 a full step would
    // give 0.199, so it is held at 0.3, and the repeated last value shows that it stays there.
    const float steps[] = {0.799f, 0.599f, 0.399f, 0.3f, 0.3f};
    for (float want : steps) {
        AdvanceTime(1.0 / 30);
        view->Update();
        EXPECT_NEAR(view->m_LastRate, want, 1e-4f) << "0.2 per 1/30 s, never past 0.3";
    }
    EXPECT_FLOAT_EQ(alpha(view->m_touch1), own) << "an inactive part is not dimmed";
    EXPECT_FLOAT_EQ(alpha(view->m_touch2), own);
    Tovrin1::GM::cBattleParam::instance()->enemy.hp = 0;
    // With the boss down the goal is 0: the first frame goes from 0.3 to 0.1 and the second is
    // held at 0 instead of reaching -0.1. The player is still paralysed, so the downed boss takes
    // precedence over the limit of 0.3.
    for (int i = 0; i < 2; ++i) {
        AdvanceTime(1.0 / 30);
        view->Update();
    }
    EXPECT_NEAR(view->m_LastRate, 0, 1e-4f) << "a downed boss leaves no prompt";
    cChasePlayer::s_Current = nullptr;
    gauge->Destroy();
}

} // namespace ChaseHudTests
