// The stage's use of the race view: the opening waits for the Ready-Go banner, the frame feeds time, speed and
// progress, the GUI pass turns HUD taps into bursts and skill actions, the win runs the clear presentation, and the
// view goes with the stage.

#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationManager.h"
#include "engine/animation/api/AnimationApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Object.h"
#include "game/chase/hud/cActionGuidePanel.h"
#include "game/chase/hud/cBossGaugePanel.h"
#include "game/chase/hud/cChainKillPanel.h"
#include "game/chase/hud/cMissionGoalPanel.h"
#include "game/chase/hud/cOrbiumMountPanel.h"
#include "game/chase/hud/cPlayerHpPanel.h"
#include "game/chase/hud/cPlayerLimitPanel.h"
#include "game/chase/hud/cSpeedProgressPanel.h"
#include "game/chase/hud/cSupportTreasurePanel.h"
#include "game/chase/hud/cTargetMarkPanel.h"
#include "game/chase/hud/mbAutoPlayButton.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/runtime/cChaseWhite.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/model/Mission.h"
#include "game/data/session/Preferences.h"
#include "game/data/session/gv.h"
#include "game/duel/mbDuelMode.h"
#include "game/mission/cMissionEndBridge.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cResources.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "tests/support/AnimationClipFixtures.h"

#include <algorithm>
#include <cmath>

namespace ChaseStageTests {

namespace {

using Tovrin1::Chase::cChaseRaceView;
using Tovrin1::Duel::eDuelScene;
using Tovrin1::GM::eMissionGoal;

// Fetches the record through instance() on each call, so it follows the singleton when a case is
// set up again. Hold the returned reference only while that record is the current one, as the tap
// test does with bp.
Tovrin1::GM::cBattleParam& RaceBattle() {
    return *Tovrin1::GM::cBattleParam::instance();
}

} // namespace

class cMakeMapRaceViewTest : public ChaseStageTest {
protected:
    // Goals, hit points, preferences and prefabs that the set-up reads have to be in place before
    // this call; values that the running race would change are set after it. A failed ASSERT in
    // here returns from this helper alone, so the test body still goes on to its next line.
    void StartRace() {
        BuildStage(true);
        ASSERT_TRUE(StepUntil([this] { return mm->IsRaceStatRace(); })) << "the opening ends in the race";
        view = mm->get_raceView();
        ASSERT_NE(view, nullptr);
    }
    // Null until StartRace has reached the race. The banner test does without StartRace and takes
    // a local of the same name, because it needs the view while the opening still runs.
    Ref<cChaseRaceView> view;
};

TEST_F(cMakeMapRaceViewTest, TheOpeningWaitsForTheReadyGoBanner) {
    // The clip's last key lies at 1.5 s, which gives the opening a known length to wait for.
    AnimationClip* clip = animfixtures::NewClip(cChaseRaceView::READY_GO_CLIP);
    animfixtures::AddPositionCurve(*clip, "",
                                   animfixtures::MakeVec3Curve({{0.0f, Vector3f(0, 0, 0)}, {1.5f, Vector3f(1, 0, 0)}}));
    clip->ClipWasModified(false);
    nativeClips.push_back(clip->GetInstanceID());
    const Obj<TavroEngine::GameObject> prefab = TavroEngine::GameObject::Create(u"ReadyGoPanel");
    const Obj<TavroEngine::Animation> anim = prefab->AddComponent<TavroEngine::Animation>();
    // The clip is a native object, so it is added to the native component, which is found through
    // the instance id of the script-side one.
    static_cast<::Animation*>(::Object::IDToPointer(anim->GetInstanceID()))
        ->AddClip(clip, cChaseRaceView::READY_GO_CLIP);
    Tovrin1::Sys::cResources::RegistLoadedAssets("test_banner", {{cChaseRaceView::READY_GO_PREFAB, prefab}});

    // The fixture's frame does not run the animation module: the banner's clip is stepped here.
    const auto step = [this](double seconds) {
        Step(seconds);
        GetAnimationManager()->Update();
    };
    BuildStage(true);
    // The prefab made above is itself a live object called ReadyGoPanel, so the search uses the
    // name of its instance, which ends in (Clone). The loop gives up after 600 frames of 1/60 s,
    // that is 10 s.
    for (int i = 0; i < 600 && TavroEngine::GameObject::Find(u"ReadyGoPanel(Clone)") == nullptr; ++i)
        step(1.0 / 60.0);
    ASSERT_NE(TavroEngine::GameObject::Find(u"ReadyGoPanel(Clone)"), nullptr);
    EXPECT_EQ(mm->m_raceStat, eRaceStat::OPENING);
    const Ref<cChaseRaceView> view = mm->get_raceView();
    // A short frame and a full second bring the banner to a little over 1 s of its 1.5 s, so the
    // stage must still be waiting. The 120 frames allowed afterwards are 2 s, more than the rest
    // of the clip needs.
    step(1.0 / 60.0);
    step(1.0);
    EXPECT_EQ(mm->m_raceStat, eRaceStat::OPENING) << "the banner still plays";
    EXPECT_FALSE(view->get_isDone());
    for (int i = 0; i < 120 && !mm->IsRaceStatRace(); ++i)
        step(1.0 / 60.0);
    EXPECT_TRUE(mm->IsRaceStatRace());
    EXPECT_TRUE(view->get_isDone());
}

TEST_F(cMakeMapRaceViewTest, TheSetUpShowsHitPointsAndTheFrameFeedsClockSpeedAndProgress) {
    // The set-up takes the reserve off the hit points: 800 - 200 leaves 600, so the main gauge is
    // 600 / 1000 = 0.6 and the sub gauge 200 / 1000 = 0.2. These must be written before StartRace,
    // which runs that set-up.
    RaceBattle().player.hp = 800;
    RaceBattle().player.hpMax = 1000;
    RaceBattle().player.limitDamageReserve = 200;
    cMakeMap::m_MissionGoal = eMissionGoal::ARRIVAL;
    StartRace();
    EXPECT_FLOAT_EQ(view->m_playerHp->mainGauge, 0.6f) << "the reserved damage shows on the sub gauge";
    EXPECT_FLOAT_EQ(view->m_playerHp->subGauge, 0.2f);
    EXPECT_EQ(RaceBattle().player.hp, 600);
    EXPECT_FALSE(view->m_speedProgress->bossVisible) << "no boss on this stage";

    cMakeMap::m_ChaseTime = 12.3456f;
    mm->m_GoalLine = 1000;
    Step();
    EXPECT_NEAR(view->m_speedProgress->time, 12.34f, 0.02f) << "shown in hundredths, as of the frame's start";
    EXPECT_LT(view->m_speedProgress->timeLimit, 0) << "an arrival counts the time up";
    EXPECT_FLOAT_EQ(view->m_speedProgress->remainDistance, mm->m_DistanceToGoal);
    EXPECT_FLOAT_EQ(view->m_speedProgress->allDistance, mm->m_DistanceMax);

    // The jitter of the speed shown never leaves -1 .. 1.
    for (int i = 0; i < 60; ++i) {
        Step();
        ASSERT_GE(mm->m_SpeedGeta, -1);
        ASSERT_LE(mm->m_SpeedGeta, 1);
    }
}

// The state is put back to OPENING by hand after the race has begun. One frame then has to lift
// the 10 hit points to hpMax in the battle record itself, not just on the panel.
TEST_F(cMakeMapRaceViewTest, AnInvinciblePlayerIsShownHealedOutsideTheRace) {
    StartRace();
    mm->m_PlayerInvincible = true;
    mm->m_raceStat = eRaceStat::OPENING;
    RaceBattle().player.hp = 10;
    Step();
    EXPECT_EQ(RaceBattle().player.hp, RaceBattle().player.hpMax);
    EXPECT_EQ(view->m_playerHp->hpNumber, RaceBattle().player.hpMax);
    EXPECT_FLOAT_EQ(view->m_playerHp->mainGauge, 1.0f);
}

TEST_F(cMakeMapRaceViewTest, ATimeGoalShowsTheRestTimeAndTheTimeAsProgress) {
    cMakeMap::m_MissionGoal = eMissionGoal::ENEMY;
    StartRace();
    cMakeMap::m_ChaseTime = 45.0f;
    Step();
    EXPECT_FLOAT_EQ(view->m_speedProgress->timeLimit, cMakeMap::TIME_LIMIT);
    // The view was fed before the clock went on by one frame. With a limit of 180 s that frame
    // changes the rate by (1/60) / 180, about 0.00009, which still fits the tolerance of 0.0001.
    EXPECT_NEAR(view->m_speedProgress->playerRate, cMakeMap::m_ChaseTime / cMakeMap::TIME_LIMIT, 1e-4f);
}

// The blocks build on one another: energy, slot and burst counts carry over from one tap to the
// next, so their order matters.
TEST_F(cMakeMapRaceViewTest, HudTapsFireBurstsOnlyWithALimitLevel) {
    cMakeMap::m_MissionGoal = eMissionGoal::BOSS;
    StartRace();
    Tovrin1::GM::cBattleParam& bp = RaceBattle();

    // A touch of the HUD's own controls is read (and cleared) by the frame instead of the gestures.
    view->m_orbiumMount->m_isTouch = true;
    Step();
    EXPECT_FALSE(view->peekTouch());

    // No energy: the tap is taken but fires nothing.
    view->m_playerLimit->m_isTap = true;
    Step();
    EXPECT_EQ(bp.limitBurstCount, 0);
    EXPECT_FALSE(view->m_playerLimit->get_isTap()) << "the tap was read";

    // 400 is above the 360 energy that makes a full slot. The burst spends the whole amount, so
    // energy and limit level are both back at 0 after the tap.
    mm->AddEnergy(400);
    ASSERT_GE(mm->get_LimitLevel(), 1);
    view->m_playerLimit->m_isTap = true;
    Step();
    EXPECT_EQ(bp.limitBurstCount, 1);
    EXPECT_EQ(bp.player.energy, 0);
    EXPECT_EQ(bp.player.slot, 1);
    EXPECT_EQ(mm->get_LimitLevel(), 0);
    EXPECT_GT(mm->get_ChasePlayer()->InvincibleCount, 0.9f);

    view->m_orbiumMount->m_isTap = true;
    Step();
    EXPECT_EQ(bp.useOrbiumCount, 1);

    // The peakburst (the boss gauge's tap) ends the chase into the duel, with this ride's clock and the hit points
    // this ride cost (a ride lost before a continue is not counted here).
    mm->AddEnergy(400);
    // The damage rate is (hpMax - hp + HealSum) / hpMax = (1000 - 600 + 100) / 1000 = 0.5; healed
    // points count as damage taken. Adding the 300 from the earlier ride would give 0.8, and
    // adding its 100 s would give a clear time of 112.5.
    bp.continuedChaseTime = 100.0f;
    bp.continuedPlayerDamage = 300;
    bp.player.hpMax = 1000;
    bp.player.hp = 600;
    cChasePlayer::HealSum = 100;
    cMakeMap::m_ChaseTime = 12.5f;
    view->get_bossGauge()->m_isTap = true;
    Step();
    // HealSum is static, so it is put back before the checks and does not reach a later test.
    cChasePlayer::HealSum = 0;
    EXPECT_FLOAT_EQ(bp.clearTime, 12.5f);
    EXPECT_FLOAT_EQ(bp.damagedRate, 0.5f);
    EXPECT_EQ(bp.peakburstCount, 1);
    EXPECT_EQ(mm->m_raceStat, eRaceStat::CLOSING);
    EXPECT_EQ(Tovrin1::Duel::mbDuelMode::SceneReservation, eDuelScene::PlayerAttack);
}

TEST_F(cMakeMapRaceViewTest, TheWinRunsTheClearPresentationAndReservesTheFullWinForACompleteDemo) {
    // The full Win needs a mission and its complete demo together: the second row lacks the demo,
    // the third the mission, and both fall back to LiteWin.
    const struct {
        bool mission, demo, qrt;
        eDuelScene reserved;
    } cases[] = {{true, true, true, eDuelScene::Win},
                 {true, false, false, eDuelScene::LiteWin},
                 {false, true, false, eDuelScene::LiteWin}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.reserved));
        // TearDown comes first because the framework has already run SetUp once. The SetUp after
        // it is closed by the next case or by the framework's own TearDown.
        TearDown();
        SetUp();
        cMakeMap::m_MissionGoal = eMissionGoal::ARRIVAL;
        Tovrin1_Debug::cDebugSetting::set_isQRTMenu(c.qrt);
        // s_Started is a running count that earlier cases have raised, so the check uses the
        // difference.
        const int32_t bridged = cMissionEndBridge::s_Started;
        StartRace();
        RaceBattle().mission = c.mission ? Tovrin1::GM::cMissionData::Create(1) : nullptr;
        RaceBattle().missionDemoComplete = c.demo;
        // A goal line of 0 would mean that the course has none and an arrival could not be won;
        // with a line set, a remaining distance of 0 wins in the next frame.
        mm->m_GoalLine = 100;
        mm->m_DistanceToGoal = 0;
        const float lead = mm->GetPlayerZ();
        Step();
        EXPECT_EQ(mm->m_raceStat, eRaceStat::CLOSING);
        EXPECT_TRUE(view->m_speedProgress->cleared);
        EXPECT_NE(TavroEngine::GameObject::Find(u"WhiteFade"), nullptr);
        EXPECT_EQ(cMissionEndBridge::s_Started - bridged, c.qrt ? 1 : 0);
        ASSERT_TRUE(StepUntil([this] { return !loadedScenes.empty(); }, 400));
        EXPECT_GT(mm->GetPlayerZ(), lead + 1.0f) << "the bike rode on ahead of the camera";
        EXPECT_EQ(Tovrin1::Duel::mbDuelMode::SceneReservation, c.reserved);
        Tovrin1_Debug::cDebugSetting::set_isQRTMenu(false);
    }
}

// A survival mission's win keeps the distance the stage ran as the mission's survival distance, which the end
// request reports; another goal's win leaves it at 0.
TEST_F(cMakeMapRaceViewTest, ASurvivalWinRecordsTheDistanceTheEndRequestReports) {
    for (const eMissionGoal goal : {eMissionGoal::SURVIVAL, eMissionGoal::ARRIVAL}) {
        SCOPED_TRACE(int(goal));
        TearDown();
        SetUp();
        // The stage's own goal stays ARRIVAL in both cases, so both win by the same test. The goal
        // in the battle record, set after the opening, is what decides whether the distance is
        // kept.
        cMakeMap::m_MissionGoal = eMissionGoal::ARRIVAL;
        StartRace();
        RaceBattle().missionGoal = goal;
        mm->m_GoalLine = 100;
        mm->m_DistanceToGoal = 0;
        mm->m_OdoMeter = 812.5f;
        Step();
        ASSERT_EQ(mm->m_raceStat, eRaceStat::CLOSING);
        // Read after the frame, because the odometer may have moved on from 812.5 before the win
        // stored it.
        const float expected = goal == eMissionGoal::SURVIVAL ? mm->m_OdoMeter : 0.0f;
        EXPECT_GT(mm->m_OdoMeter, 0.0f);
        EXPECT_FLOAT_EQ(RaceBattle().survivalDistance, expected);
        EXPECT_FLOAT_EQ(cMissionEndBridge::BattleResult().SurvivalDistance, expected);
    }
}

TEST_F(cMakeMapRaceViewTest, AClearedMissionOffersAutoPlayAsThePlayerLeftIt) {
    Preferences::SetBackend({});
    gv& g = gv::Create();
    g.IsUsableAutoPlay = true;
    g.MissionData = std::make_shared<Tovrin1::Model::Mission>();
    g.MissionData->Id = "1203";
    g.MissionData->ClearCount = 1;
    // The key ends in the mission's Id, and the value must be stored before StartRace, whose
    // set-up restores the button from it.
    Preferences::SetInt("auto_play_1203", 1);
    StartRace();
    EXPECT_TRUE(cMakeMap::m_IsAutoPlayEnabled);
    EXPECT_TRUE(cMakeMap::m_IsAutoPlay);
    ASSERT_NE(view->m_AutoPlayButton, nullptr);
    EXPECT_TRUE(view->m_AutoPlayButton->m_OnButton->activeSelf());
    // Restoring the stored choice is not a press of the button, so it makes no toggle sound.
    EXPECT_EQ(view->m_AutoPlayButton->toggleSounds, 0);
    cMakeMap::m_IsAutoPlayEnabled = cMakeMap::m_IsAutoPlay = false;
    gv::Destroy();
    Preferences::SetBackend({});
}

TEST_F(cMakeMapRaceViewTest, KillsAndDodgesReachTheHudAndTheViewGoesWithTheStage) {
    // The support and treasure panel's prefab, bare: the panel the check below follows.
    const Obj<TavroEngine::GameObject> panel = TavroEngine::GameObject::Create(u"SupportTreasurePanel");
    panel->AddComponent<Tovrin1::Chase::mbSupportTreasurePanel>();
    Tovrin1::Sys::cResources::RegistLoadedAssets(Tovrin1::Chase::cSupportTreasurePanel::PREFAB_PATH,
                                                 {{Tovrin1::Chase::cSupportTreasurePanel::PREFAB_PATH, panel}});
    StartRace();
    mm->m_niceDodgeTime = -100; // no reward in the last second
    // The third kill reaches the first rank and launches a pop-up. The fourth has no rank, so the
    // launch count stays where it was.
    RaceBattle().chainKill = 2;
    const int32_t launched = Tovrin1::Chase::cChainKillPanel::s_Launched;
    EXPECT_EQ(mm->CountChainKill(), Tovrin1::GM::eChainKill::GOOD);
    EXPECT_EQ(view->m_chainKill->num, 3);
    EXPECT_EQ(Tovrin1::Chase::cChainKillPanel::s_Launched, launched + 1);
    mm->CountChainKill();
    EXPECT_EQ(Tovrin1::Chase::cChainKillPanel::s_Launched, launched + 1) << "no rank at 4 kills, no pop-up";

    const int32_t cool = Tovrin1::Chase::cCoolActionPanel::s_Launched;
    mm->incNiceDodgeCount(true, true);
    EXPECT_EQ(Tovrin1::Chase::cCoolActionPanel::s_Launched, cool + 1);
    EXPECT_TRUE(Tovrin1::Chase::cCoolActionPanel::s_LastCool);

    mm->launchMessage(7, 5.0f);
    EXPECT_EQ(view->m_message->messageId, 7);
    mm->killMessage();
    EXPECT_EQ(view->m_message->messageId, -1);

    // The handle is checked as live first, so that its comparing equal to null after the stage is
    // destroyed shows that the panel object has gone.
    const Obj<TavroEngine::GameObject> hp = view->m_supportTreasure->obj();
    ASSERT_NE(hp, nullptr);
    TavroEngine::Object::DestroyImmediate(mm->gameObject());
    Step();
    EXPECT_EQ(hp, nullptr) << "the panels went with the stage";
}

} // namespace ChaseStageTests
