// The race view: which panels a stage gets, the values it forwards, the boss slots, touches and taps, the action
// guide and the Ready-Go banner.

#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationManager.h"
#include "engine/animation/api/AnimationApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/hud/cActionGuidePanel.h"
#include "game/chase/hud/cBossGaugePanel.h"
#include "game/chase/hud/cChainKillPanel.h"
#include "game/chase/hud/cHpGaugePanel.h"
#include "game/chase/hud/cMissionGoalPanel.h"
#include "game/chase/hud/cOrbiumMountPanel.h"
#include "game/chase/hud/cPlayerHpPanel.h"
#include "game/chase/hud/cPlayerLimitPanel.h"
#include "game/chase/hud/cRareDropPanel.h"
#include "game/chase/hud/cSupportTreasurePanel.h"
#include "game/chase/hud/cTargetMarkPanel.h"
#include "game/chase/hud/mbAutoPlayButton.h"
#include "game/chase/hud/mbMissionGoalView.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/runtime/mbChaseGimicEntry.h"
#include "game/chase/runtime/mbChasePool.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cGUIRoot.h"
#include "game/sys/cPauseManager.h"
#include "game/sys/cLayout.h"
#include "game/sys/cResources.h"
#include "game/sys/cSysServices.h"
#include "tests/game/chase/hud/ChaseHudFixture.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "tests/support/AnimationClipFixtures.h"

namespace ChaseStageTests {

namespace {

using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::Chase::cChaseRaceView;
using Tovrin1::Chase::eActionGuide;
using Tovrin1::Chase::eChaseEntry;
using Tovrin1::GM::eMissionGoal;

// Builds a view for one mission goal. The view reads the goal and the reserved entry while it is
// constructed, so the static values must be set first, and the goal is written to both places that
// keep it.
Ref<cChaseRaceView> MakeView(eMissionGoal goal, eChaseEntry entry = eChaseEntry::None) {
    cMakeMap::m_MissionGoal = goal;
    Tovrin1::GM::cBattleParam::instance()->missionGoal = goal;
    cMakeMap::s_EntryReservation = entry;
    return MakeRef<cChaseRaceView>();
}

} // namespace

// The race view over the HUD's prefabs (parts without meshes), on a layout.
class cChaseRaceViewTest : public ChaseStageTest {
protected:
    // The panels are made from registered prefabs and placed through the layout, so both have to
    // exist before a test builds its first view.
    void SetUp() override {
        ChaseStageTest::SetUp();
        ChaseHudTests::RegisterHudPrefabs();
        Tovrin1::Sys::cLayout::Setup();
        Tovrin1::Sys::cLayout::instance()->Update();
    }
    // Takes down the layout and the duel atlas while the stage below them still exists, then lets
    // the base fixture finish.
    void TearDown() override {
        Tovrin1::Sys::cLayout::Remove();
        Tovrin1::Common::cChaseDuelAtlas::Destroy();
        ChaseStageTest::TearDown();
    }
};

TEST_F(cChaseRaceViewTest, BossAndConvoyMissionsGetGaugeZeroAndTheLinkOthersNone) {
    const struct {
        eMissionGoal goal;
        bool gauge;
    } cases[] = {{eMissionGoal::BOSS, true},
                 {eMissionGoal::CONVOY, true},
                 {eMissionGoal::ENEMY, false},
                 {eMissionGoal::ARRIVAL, false},
                 {eMissionGoal::TIMELIMIT, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.goal));
        const Ref<cChaseRaceView> view = MakeView(c.goal);
        EXPECT_EQ(view->get_bossGauge() != nullptr, c.gauge);
        // The limit link comes and goes with gauge 0, so code that finds the gauge missing must
        // expect the link to be missing too.
        EXPECT_EQ(view->m_limitLink != nullptr, c.gauge);
        // The panels hang under two different roots: the limit panel under the ordinary one, the
        // rare-drop panel under the resident one.
        EXPECT_EQ(view->m_playerLimit->obj()->transform()->parent(), Tovrin1::Sys::cGUIRoot::root()->transform());
        EXPECT_EQ(view->m_rareDropTopPanel->get_obj()->transform()->parent(),
                  Tovrin1::Sys::cGUIRoot::residentRoot()->transform());
        EXPECT_EQ(view->m_player, Tovrin1::Chase::cHpGaugePanel::peek(false)) << "the shared player gauge";
        EXPECT_FALSE(view->get_isDone());
        if (c.gauge)
            continue;
        // Without gauge 0 the boss-gauge operations do nothing.
        view->SetEnemyLimitGauge(0.5f);
        view->set_playerLimitIsBreak(true);
        view->SetEscort();
        // The escort gauge also needs gauge 0; without it the caller gets null and must be ready
        // for that.
        EXPECT_EQ(view->CreateEscortGauge(nullptr, Vector3()), nullptr);
        EXPECT_FALSE(view->get_isPlayerPeakburst());
        EXPECT_FALSE(view->OnGUI()) << "no tap anywhere";
        EXPECT_EQ(view->get_orbiumAttack(), 0);
        EXPECT_EQ(view->getOrbiumAction(), nullptr) << "the view keeps no orbium actions";
        view->Destroy();
    }
}

TEST_F(cChaseRaceViewTest, TheSharedGaugesAreMadeOnceAndAgainAfterTheSystemLayerRemovesThem) {
    using Tovrin1::Chase::cHpGaugePanel;
    // The gauges are shared between views, so one left by an earlier test is removed before
    // creation is checked.
    cHpGaugePanel::Remove();
    const Ref<cHpGaugePanel> player = cHpGaugePanel::get_player();
    EXPECT_EQ(cHpGaugePanel::get_player(), player);
    EXPECT_NE(cHpGaugePanel::get_enemy(), player);
    EXPECT_TRUE(cHpGaugePanel::get_enemy()->m_isEnemy);
    // Starts from empty service slots, so a filled hpGaugeRemove can only come from the installers
    // run on the next line.
    Tovrin1::Sys::SysServices() = Tovrin1::Sys::cSysServices();
    Tovrin1::Sys::RunSysServicesInstallers();
    ASSERT_TRUE(Tovrin1::Sys::SysServices().hpGaugeRemove) << "the chase fills the system layer's slot";
    Tovrin1::Sys::SysServices().hpGaugeRemove();
    // peek only looks and leaves a removed gauge absent, while get_player makes a new one. Asking
    // in the other order would hide the removal.
    EXPECT_EQ(cHpGaugePanel::peek(false), nullptr);
    EXPECT_EQ(cHpGaugePanel::peek(true), nullptr);
    // The local `player` still refers to the removed gauge, so a different reference here means
    // that a new one was made.
    EXPECT_NE(cHpGaugePanel::get_player(), player);
    Tovrin1::Sys::SysServices() = Tovrin1::Sys::cSysServices();
}

// The pause's retire question reads the stage's rare-drop counts of the moment it opens.
TEST_F(cChaseRaceViewTest, ThePauseReadsTheStagesRareDropCounts) {
    Tovrin1::Sys::RunSysServicesInstallers();
    // A reference to the link itself, which the installers have just filled; the numbers are
    // fetched only when it is called.
    auto& values = Tovrin1::Sys::cPauseManager::links().rareDropValues;
    ASSERT_TRUE(values) << "the mission road fills the pause's link";
    cMakeMap::RareDropVal1 = 4;
    cMakeMap::RareDropVal2 = 7;
    // The counts were set after the link was installed, so they are read at the call and not
    // captured earlier.
    EXPECT_EQ(values(), std::make_pair(4, 7));
    // The counts are static and outlive the test, so they go back to 0.
    cMakeMap::RareDropVal1 = 0;
    cMakeMap::RareDropVal2 = 0;
    Tovrin1::Sys::SysServices() = Tovrin1::Sys::cSysServices();
}

TEST_F(cChaseRaceViewTest, TheMissionStartShowsTheGoalBannerAndAutoPlayItsButton) {
    // Two separate flags: one allows auto play, the other says that it is on. The button and the
    // banner's auto mode are checked with both set.
    cMakeMap::m_IsAutoPlayEnabled = true;
    cMakeMap::m_IsAutoPlay = true;
    const Ref<cChaseRaceView> start = MakeView(eMissionGoal::ENEMY, eChaseEntry::MissionStart);
    ASSERT_NE(start->m_MissionGoalView, nullptr);
    EXPECT_TRUE(start->m_MissionGoalView->m_AutoMode);
    EXPECT_EQ(start->m_MissionGoalView->m_Goal, eMissionGoal::ENEMY);
    EXPECT_FLOAT_EQ(start->m_MissionGoalView->transform()->localPosition().z, -230);
    ASSERT_NE(start->m_AutoPlayButton, nullptr);
    EXPECT_TRUE(start->m_AutoPlayButton->get_Activity());
    // Destroy also clears the reference to the button, so later code can test it against null.
    start->Destroy();
    EXPECT_EQ(start->m_AutoPlayButton, nullptr);

    // m_IsAutoPlay is still true here, so withdrawing the permission alone is enough to keep the
    // button away. The entry is no mission start, hence no goal banner either.
    cMakeMap::m_IsAutoPlayEnabled = false;
    const Ref<cChaseRaceView> resumed = MakeView(eMissionGoal::ENEMY, eChaseEntry::PlayerAttack);
    EXPECT_EQ(resumed->m_MissionGoalView, nullptr);
    EXPECT_EQ(resumed->m_AutoPlayButton, nullptr);
}

TEST_F(cChaseRaceViewTest, HitPointGaugesSplitTheReservedDamage) {
    // The reserved damage is cut out of the hit points: 100 of 200 with 30 reserved leaves 70, so
    // main is 70 / 200 = 0.35 and sub is 30 / 200 = 0.15. With 150 reserved only the 100 present
    // can be shown, so sub stops at 0.5 and the number at 0.
    const struct {
        int64_t hp, hpMax, limit;
        float main, sub;
        int64_t number;
    } cases[] = {
        {100, 200, 150, 0.0f, 0.5f, 0}, // the reserve exceeds the hit points: all of them are on the sub gauge
        {100, 200, 30, 0.35f, 0.15f, 70},
        {200, 200, 0, 1.0f, 0.0f, 200},
        {50, 0, 10, 0.0f, 0.0f, 40}, // no maximum: empty gauges, no division by zero
    };
    const Ref<cChaseRaceView> view = MakeView(eMissionGoal::BOSS);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        view->SetupPlayerHp(c.hp, c.hpMax, c.limit);
        EXPECT_FLOAT_EQ(view->m_playerHp->mainGauge, c.main);
        EXPECT_FLOAT_EQ(view->m_playerHp->subGauge, c.sub);
        EXPECT_EQ(view->m_playerHp->hpNumber, c.number);
        // The boss gauge splits its values by the same rule as the player's.
        view->SetupEnemyHp(c.hp, c.hpMax, c.limit);
        EXPECT_FLOAT_EQ(view->get_bossGauge()->hpGauge, c.main);
        EXPECT_FLOAT_EQ(view->get_bossGauge()->subGauge, c.sub);
    }
    view->SetupPlayerHp(100, 200, 30);
    // Only the main gauge follows, at 50 / 200; the 0.15 left by the setup stands for the 30 still
    // reserved.
    view->SetPlayerHp(50, 200);
    EXPECT_FLOAT_EQ(view->m_playerHp->mainGauge, 0.25f);
    EXPECT_FLOAT_EQ(view->m_playerHp->subGauge, 0.15f) << "the sub gauge is left as it was";
    // Healing, unlike SetPlayerHp, drops the reserved part as well: main becomes 150 / 200 and sub
    // goes to 0.
    view->HealPlayerHp(150, 200);
    EXPECT_FLOAT_EQ(view->m_playerHp->mainGauge, 0.75f);
    EXPECT_FLOAT_EQ(view->m_playerHp->subGauge, 0.0f);
    EXPECT_EQ(view->m_playerHp->hpNumber, 150);
}

TEST_F(cChaseRaceViewTest, BossSlotsOutsideZeroToFourAndEmptySlotsAreLeftAlone) {
    const Ref<cChaseRaceView> view = MakeView(eMissionGoal::BOSS);
    const Obj<GameObject> target = GameObject::Create(u"boss");
    // 5 and -1 lie just outside the slots on either side; both give null and create no mark.
    EXPECT_EQ(view->CreateTargetMark(target->transform(), Vector3(), true, 5), nullptr);
    EXPECT_EQ(view->CreateTargetMark(target->transform(), Vector3(), true, -1), nullptr);
    view->SetEnemyHp(10, 100, 7);
    view->SetEnemyHp(10, 100, 3);
    EXPECT_FLOAT_EQ(view->get_bossGauge()->hpGauge, 1.0f) << "slot 7 and the empty slot 3 change nothing";

    // The flag marks it as a boss, so the call fills slot 2 with a gauge as well as returning the
    // mark.
    const Obj<GameObject> mark = view->CreateTargetMark(target->transform(), Vector3(0, 1, 0), true, 2);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(view->m_bossGauge[2]->target, target->transform());
    EXPECT_FALSE(view->m_bossGauge[2]->m_isEscort);
    EXPECT_EQ(mark->transform()->parent(), Tovrin1::Sys::cGUIRoot::root()->transform());
    // Asking again for a filled slot returns the mark it already has, so repeated calls do not
    // pile up marks.
    EXPECT_EQ(view->CreateTargetMark(target->transform(), Vector3(), true, 2), mark) << "a filled slot is reused";
    // Without a slot number the value reaches the companion in slot 2 and gauge 0 alike: 25 / 100
    // on both.
    view->SetEnemyHp(25, 100);
    EXPECT_FLOAT_EQ(view->m_bossGauge[2]->hpGauge, 0.25f);
    EXPECT_FLOAT_EQ(view->get_bossGauge()->hpGauge, 0.25f);

    // The limit gauge: gauge 0 shows the whole levels, the companions' gauges none.
    view->SetPlayerLimitGauge(2.7f);
    // The level is the whole part of the rate, 2 of 2.7, while the player's limit panel below
    // keeps the fraction.
    EXPECT_EQ(view->get_bossGauge()->m_breakLev, 2);
    EXPECT_EQ(view->m_bossGauge[2]->m_breakLev, 0);
    EXPECT_FLOAT_EQ(view->m_playerLimit->m_rate, 2.7f);

    view->DestroyBossGauge(-1);
    view->DestroyBossGauge(9);
    // Empties slot 2 only. The calls before it name slots that do not exist and must pass without
    // effect.
    view->DestroyBossGauge(2);
    EXPECT_EQ(view->m_bossGauge[2], nullptr);
    EXPECT_NE(view->get_bossGauge(), nullptr);

    // A non-boss mark comes from the target-mark panel and goes with the view.
    const Obj<GameObject> lockOn = view->CreateTargetMark(target->transform(), Vector3());
    ASSERT_NE(lockOn, nullptr);
    view->Destroy();
    EXPECT_EQ(view->get_bossGauge(), nullptr);
    // The mark goes during the next frame, not inside Destroy, so it is compared with null only
    // after a step.
    Step();
    EXPECT_EQ(lockOn, nullptr) << "the marks remove themselves";
}

TEST_F(cChaseRaceViewTest, TouchesAndTapsAreReadOnceAndTheHudButtonsTakeTheTap) {
    const Ref<cChaseRaceView> view = MakeView(eMissionGoal::BOSS);
    // The flag is set directly, in place of a finger on the panel.
    view->m_orbiumMount->m_isTouch = true;
    EXPECT_TRUE(view->peekTouch());
    EXPECT_TRUE(view->peekTouch()) << "peeking clears nothing";
    // Reading through get_isTouch consumes the touch, so a caller that only wants to look has to
    // use peekTouch.
    EXPECT_TRUE(view->get_isTouch());
    EXPECT_FALSE(view->get_isTouch()) << "the first read cleared the flags";
    // A touch on the boss gauge counts just like one on the orbium mount.
    view->get_bossGauge()->m_isTouch = true;
    EXPECT_TRUE(view->get_isTouch());

    EXPECT_FALSE(view->OnGUI());
    view->get_bossGauge()->m_isTap = true;
    EXPECT_TRUE(view->OnGUI());
    EXPECT_TRUE(view->OnGUI()) << "OnGUI leaves the flags to the stage";
    // Consumes the boss gauge's tap, so the stage must ask OnGUI before it asks this; afterwards
    // the tap is gone.
    EXPECT_TRUE(view->get_isPlayerPeakburst());
    EXPECT_FALSE(view->get_isPlayerPeakburst());
    // The second button: its tap is consumed by the limit burst query, separately from the boss
    // gauge's.
    view->m_playerLimit->m_isTap = true;
    EXPECT_TRUE(view->OnGUI());
    EXPECT_TRUE(view->get_isPlayerLimitBurst());
    EXPECT_FALSE(view->get_isPlayerLimitBurst());
}

TEST_F(cChaseRaceViewTest, ItemBoxCountersArePushedOnlyWhenTheyChange) {
    const Ref<cChaseRaceView> view = MakeView(eMissionGoal::ENEMY);
    auto& bp = *Tovrin1::GM::cBattleParam::instance();
    view->Update();
    EXPECT_EQ(view->m_supportTreasure->boxSets1, 0) << "equal counts do not call the panel";
    // Two updates follow one change. The first passes the 2 on and remembers it, the second finds
    // nothing new, so the panel is called once.
    bp.itemBoxN = 2;
    view->Update();
    view->Update();
    EXPECT_EQ(view->m_supportTreasure->boxSets1, 1);
    EXPECT_EQ(view->m_supportTreasure->boxNum1, 2);
    EXPECT_EQ(view->m_supportTreasure->boxSets2, 0);
    // The two counters are compared separately: this one feeds the second box display.
    bp.itemBoxR = 1;
    view->Update();
    EXPECT_EQ(view->m_supportTreasure->boxNum2, 1);
    // The mount is updated on each of the four Update calls, whether or not a counter changed.
    EXPECT_EQ(view->m_orbiumMount->updates, 4);
    ASSERT_NE(view->GetSupportSkillPanel(), nullptr);
    EXPECT_EQ(view->GetSupportSkillPanel()->name().ToUTF8(), "Support");
}

TEST_F(cChaseRaceViewTest, TheActionGuidePlaysItsClipAndTheStageReactsUnlessNone) {
    // The guide also sets off a reaction in the stage, so the view is taken from a built stage and
    // not from MakeView.
    BuildStage();
    Step();
    const Ref<cChaseRaceView> view = mm->get_raceView();
    ASSERT_NE(view, nullptr);
    // The tutorial clips follow the plain ones: id 4 plays clip 2, or 2 + 3 = 5 in the tutorial.
    // Id 4 has no clip of its own and shares the one for MOVE.
    const struct {
        eActionGuide id;
        bool tutorial;
        int clip;
    } cases[] = {{eActionGuide::JUMP, false, 0},
                 {eActionGuide::SLIDE, true, 4},
                 {eActionGuide::MOVE, false, 2},
                 {eActionGuide(4), false, 2},
                 {eActionGuide(4), true, 5}};
    for (const auto& c : cases) {
        view->playActionGuide(c.id, c.tutorial);
        EXPECT_EQ(view->m_actionGuide->lastClip, c.clip) << int(c.id) << " " << c.tutorial;
    }
    EXPECT_TRUE(mm->PlayActionGuideActionIEbusy) << "the stage's guide sound runs";

    const int plays = view->m_actionGuide->plays;
    // Cleared by hand, so that a reaction to NONE would set it again and be noticed.
    mm->PlayActionGuideActionIEbusy = false;
    view->playActionGuide(eActionGuide::NONE, false);
    EXPECT_EQ(view->m_actionGuide->plays, plays);
    EXPECT_FALSE(mm->PlayActionGuideActionIEbusy);
}

TEST_F(cChaseRaceViewTest, TheLimitLevelKeepsTheHighestWholeLevel) {
    const Ref<cChaseRaceView> view = MakeView(eMissionGoal::ENEMY);
    view->SetLimitLev(1.5f);
    // The whole part of 1.5 is the level.
    EXPECT_EQ(view->w_limitLev, 1);
    view->SetLimitLev(2.2f);
    // Reaching 2 from 1 starts the wait, although w_limitLev itself changes at once.
    EXPECT_FLOAT_EQ(view->m_limitLevWaitTime, 0.3f) << "a rise waits";
    EXPECT_EQ(view->w_limitLev, 2);
    view->SetLimitLev(0.5f);
    // A falling value leaves the level at 2; only m_limitLevReal follows it down.
    EXPECT_EQ(view->w_limitLev, 2);
    EXPECT_FLOAT_EQ(view->m_limitLevReal, 0.5f);
}

TEST_F(cChaseRaceViewTest, ReadyGoEndsWithItsClipOrAtOnceWithoutABanner) {
    // No banner loaded: the opening is not held.
    const Ref<cChaseRaceView> bare = MakeView(eMissionGoal::ENEMY);
    // The component only lends the view an active object to run the banner on; its pooling is not
    // used.
    const Obj<GameObject> host = GameObject::Create(u"host");
    const Obj<mbChasePool> runner = host->AddComponent<mbChasePool>();
    // Has to run before the banner prefab is registered below, since it checks the case where none
    // can be loaded.
    bare->StartReadyGo(runner);
    EXPECT_TRUE(bare->get_isDone());

    // A banner whose clip lasts 0.5 s.
    AnimationClip* clip = animfixtures::NewClip(cChaseRaceView::READY_GO_CLIP);
    // The curve moves the root by 1 over 0.5 s. The movement itself is not checked; the last key
    // gives the clip its length.
    animfixtures::AddPositionCurve(*clip, "",
                                   animfixtures::MakeVec3Curve({{0.0f, Vector3f(0, 0, 0)}, {0.5f, Vector3f(1, 0, 0)}}));
    clip->ClipWasModified(false);
    nativeClips.push_back(clip->GetInstanceID());
    const Obj<GameObject> prefab = GameObject::Create(u"ReadyGoPanel");
    const Obj<TavroEngine::Animation> anim = prefab->AddComponent<TavroEngine::Animation>();
    // The clip is an engine object, so it is added to the engine's own Animation, found through
    // the script component's instance id.
    static_cast<::Animation*>(::Object::IDToPointer(anim->GetInstanceID()))
        ->AddClip(clip, cChaseRaceView::READY_GO_CLIP);
    // Registered under the name the view loads, so the next StartReadyGo finds a banner.
    Tovrin1::Sys::cResources::RegistLoadedAssets("test_banner", {{cChaseRaceView::READY_GO_PREFAB, prefab}});

    // The fixture's frame does not run the animation module: the clip is stepped here.
    const auto step = [this](double seconds) {
        // The frame comes first, so the animation update works with the time it has just advanced.
        Step(seconds);
        GetAnimationManager()->Update();
    };
    const Ref<cChaseRaceView> view = MakeView(eMissionGoal::ENEMY);
    view->StartReadyGo(runner);
    EXPECT_FALSE(view->get_isDone());
    // Half of the clip's 0.5 s: the opening must still be held.
    step(0.25);
    EXPECT_FALSE(view->get_isDone());
    // About 15 of these steps finish the clip. The limit of 60 makes a banner that never ends fail
    // the check below instead of hanging the test.
    for (int i = 0; i < 60 && !view->get_isDone(); ++i)
        step(1.0 / 60.0);
    EXPECT_TRUE(view->get_isDone());
    // One more frame lets the banner's removal take effect.
    Step();
    // Looks for the copy by its "(Clone)" name, because the prefab object made above is still
    // there under the plain name.
    EXPECT_EQ(GameObject::Find(u"ReadyGoPanel(Clone)"), nullptr) << "the banner is gone";
}

} // namespace ChaseStageTests
