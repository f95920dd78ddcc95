// The duel mode on the script loop: the scene set-up from the settings, the mission-start duel's return to the
// chase, the lose sequence's continue by its request's outcome (only success continues; the raid codes end the
// mission), and the end table.

#include <gtest/gtest.h>

#include "engine/core/utility/PlayerPrefs.h"
#include "engine/player/PreloadManager.h"
#include "engine/script/api/GameObject.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/model/RaidRows.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/duel/Common.h"
#include "game/duel/DuelViews.h"
#include "game/duel/c2dResourceManager.h"
#include "game/duel/cDuelDemoView.h"
#include "game/duel/cSequence.h"
#include "game/duel/mbDuelCamera.h"
#include "game/duel/mbDuelCharacterResource.h"
#include "game/duel/mbDuelEffectManager.h"
#include "game/duel/mbDuelLights.h"
#include "game/duel/mbDuelMode.h"
#include "game/duel/mbDuelRoadCreator.h"
#include "game/duel/mbQuickTimeEvent.h"
#include "game/menu/popups/MenuPopups.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/mission/cMissionEndBridge.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/mission/cMissionTable.h"
#include "game/model/cBattleDuelParam.h"
#include "game/model/cBattleParam.h"
#include "game/model/cMissionData.h"
#include "game/model/cPlayerWealth.h"
#include "game/sys/NowLoading.h"
#include "game/sys/cDebugSetting.h"
#include "game/duel/mbPeakburstCaption.h"
#include "game/sys/cPauseManager.h"
#include "game/sys/cResources.h"
#include "game/sys/cSceneManager.h"
#include "game/sys/cSysInfo.h"
#include "tests/game/duel/DuelSceneFixture.h"

namespace Tovrin1::Duel {
namespace {

using TavroEngine::GameObject;
using Tovrin1::Chase::eChaseEntry;

TEST(mbDuelModeRulesTest, OnlyASuccessfulContinueRequestResumesTheChase) {
    const struct {
        bool menus;
        int32_t error;
        eContinueOutcome outcome;
    } cases[] = {{true, 0, eContinueOutcome::Continue},     {false, 0, eContinueOutcome::Continue},
                 {false, 261, eContinueOutcome::Continue},  {true, 260, eContinueOutcome::ChooseAgain},
                 {true, 261, eContinueOutcome::EndMission}, {true, 262, eContinueOutcome::EndMission},
                 {true, 263, eContinueOutcome::ChooseAgain}, {true, 39, eContinueOutcome::ChooseAgain},
                 {true, 264, eContinueOutcome::ChooseAgain}};
    for (const auto& c : cases)
        EXPECT_EQ(mbDuelMode::ContinueOutcome(c.menus, c.error), c.outcome) << c.menus << " " << c.error;
}

TEST(mbDuelModeRulesTest, BossesAndMapsOfTheScene) {
    // Every boss of the world fights in the duel's one enemy rig; a number without a boss has no union.
    for (const auto boss :
         {Tovrin1::Model::eDuelBoss::e001001, Tovrin1::Model::eDuelBoss::e002001, Tovrin1::Model::eDuelBoss::e085001})
        EXPECT_EQ(Common::eDuelBoss2eDuelEnemyUnion(boss), eDuelEnemyUnion::ue001001002004601001) << int(boss);
    EXPECT_EQ(Common::eDuelBoss2eDuelEnemyUnion(Tovrin1::Model::eDuelBoss::None), eDuelEnemyUnion::None);
    EXPECT_EQ(Common::eDuelBoss2eDuelEnemyUnion(Tovrin1::Model::eDuelBoss(16)), eDuelEnemyUnion::None);
    EXPECT_EQ(Common::DuelMapPath(Tovrin1::Map::eMap::m002003),
              "Assets/ABResources/Chase/MapParts/BG/m002/003/DuelMap.prefab");
    EXPECT_EQ(Common::DuelMapPath(Tovrin1::Map::eMap::m001001),
              "Assets/ABResources/Chase/MapParts/BG/m001/001/DuelMap.prefab");
}

TEST(mbDuelModeRulesTest, TheEndTableTakesItsFirstMatch) {
    using R = eBattleResult;
    const struct {
        bool entry;
        eDuelScene reservation;
        R result;
        bool winStarted, loseStarted;
        eDuelEnd end;
    } cases[] = {
        {true, eDuelScene::MissionStart, R::Win, false, false, eDuelEnd::ReloadDuel},
        {false, eDuelScene::MissionStart, R::Win, false, false, eDuelEnd::GoChase},
        {false, eDuelScene::Win, R::MissionResult, false, false, eDuelEnd::WinSequence},
        {false, eDuelScene::LiteWin, R::Win, true, false, eDuelEnd::None},
        {false, eDuelScene::Lose, R::Regret, false, false, eDuelEnd::LoseSequence},
        {false, eDuelScene::Lose, R::Regret, false, true, eDuelEnd::None},
        {false, eDuelScene::PlayerAttack, R::Continue, false, false, eDuelEnd::BackToChase},
        {false, eDuelScene::PlayerAttack, R::TimeUp, false, false, eDuelEnd::BackToChase},
        {false, eDuelScene::PlayerAttack, R::None, false, false, eDuelEnd::Wait},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mbDuelMode::decideEnd(c.entry, c.reservation, int32_t(c.result), c.winStarted, c.loseStarted), c.end);
}

// Views for the seams: one that breaks after a frame, one without an answer, one that gives up.
int s_views = 0;
IEnumerator BrokenView() {
    ++s_views;
    co_yield nullptr;
    throw std::runtime_error("broken view");
}
// A result view that notes whether the achievement bar is open on its first frame.
bool s_barShown = false;
IEnumerator BarWatchingView() {
    co_yield nullptr;
    const Obj<AchievementBar> bar = AchievementBar::Instance();
    s_barShown = bar != nullptr && bar->gameObject()->activeSelf();
}
IEnumerator SilentView() {
    co_yield nullptr;
}
IEnumerator GiveUpView() {
    mbDuelMode::LoseChoice = eDuelLose::GAMEOVER;
    co_return;
}
IEnumerator ContinueView() {
    mbDuelMode::LoseChoice = eDuelLose::CONTINUE;
    co_return;
}

class mbDuelModeTest : public DuelSceneTest {
protected:
    void SetUp() override {
        DuelSceneTest::SetUp();
        for (const char16_t* name : {u"duel_character_player", u"duel_character_enemy", u"duel_character_support"})
            GameObject::Create(System::String(name))->AddComponent<mbDuelCharacterResource>();
        const Obj<GameObject> camera = GameObject::Create(System::String(u"DuelCamera"));
        camera->AddComponent<mbDuelCamera>();
        camera->AddComponent<mbQuickTimeEvent>();
        GameObject::Create(System::String(u"DuelAudio"));
        const auto settings = MakeRef<cDuelSettingParam>();
        settings->PlayerUnion = MakeRef<cDuelPrefabUnion>(eDuelPlayerUnion::up001001001001001001);
        settings->EnemyUnion = MakeRef<cDuelPrefabUnion>(eDuelEnemyUnion::ue001001002004601001);
        mbDuelMode::Settings = settings;
        mbDuelMode::s_goChaseScene = false;
        mbDuelMode::LoseChoice = eDuelLose::NONE;
        mbDuelMode::ContinueError = 0;
        // The program starts with the game's views in the seams; these cases give their own or none.
        mbDuelMode::ResultView = nullptr;
        mbDuelMode::LoseView = nullptr;
        mbDuelMode::DemoView = nullptr;
        mbDuelMode::DemoViewEnemy = nullptr;
        ::cMakeMap::set_EntryReservation(eChaseEntry::None);
    }
    void TearDown() override {
        mbDuelMode::ResultView = nullptr;
        mbDuelMode::LoseView = nullptr;
        mbDuelMode::DemoView = nullptr;
        mbDuelMode::DemoViewEnemy = nullptr;
        mbDuelMode::Finalize();
        mbDuelMode::Settings = nullptr;
        mbDuelMode::SceneReservation = eDuelScene::None;
        Tovrin1_Debug::cDebugSetting::set_isQRTMenu(false);
        DuelSceneTest::TearDown();
    }
    Obj<mbDuelMode> StartDuel(eDuelScene reservation) {
        mbDuelMode::SceneReservation = reservation;
        const Obj<mbDuelMode> mode = GameObject::Create(System::String(u"DuelMode"))->AddComponent<mbDuelMode>();
        Step();
        return mode;
    }
    // The player loop's and the game manager's part of an unload: a requested unload runs (waited for, so that the
    // loading thread's pace does not matter) and is noticed.
    static void FinishUnloads() {
        GetPreloadManager().WaitForAllAsyncOperationsToComplete();
        Tovrin1::Sys::cResources::Update();
    }
    // Frames (with the GUI pass) until the mode asks the scene manager for its next scene (the change itself runs
    // on the game manager, which these tests do not start), or `limit` frames passed; the scene asked for.
    std::string RunUntilSceneChange(const Obj<mbDuelMode>& mode, int limit = 300) {
        for (int i = 0; i < limit && !Tovrin1::Sys::cSceneManager::IsChangeScene(); ++i) {
            Step(1.0 / 30.0);
            if (mode != nullptr)
                mode->OnGUI();
            FinishUnloads();
        }
        return Tovrin1::Sys::cSceneManager::IsChangeScene() ? mode->m_NextScene : std::string();
    }
};

TEST_F(mbDuelModeTest, TheSceneIsSetUpFromTheSettings) {
    const Obj<mbDuelMode> mode = StartDuel(eDuelScene::MissionStart);
    ASSERT_NE(Common::Player, nullptr);
    ASSERT_NE(Common::Player->getUnion(), nullptr);
    EXPECT_EQ(Common::Player->getUnion()->getUnionName(), "up001001001001001001");
    EXPECT_EQ(Common::Enemy->getUnion()->getUnionName(), "ue001001002004601001");
    EXPECT_FALSE(Common::Support->getUnion()->isValid()) << "no supporter in these settings";
    ASSERT_NE(Common::EffectManager, nullptr) << "the pair's prefab is missing: the empty manager";
    EXPECT_EQ(Common::EffectManager->gameObject()->name().ToUTF8(), "dummy_effect_manager");
    ASSERT_NE(Common::QuickTimeEvent, nullptr);
    EXPECT_NE(Common::QuickTimeEvent->m_Info, nullptr) << "the prompt controller is initialised";
    ASSERT_NE(mode->m_Sequence, nullptr);
    // The map's backdrop is not in these tests: the sky and (without "Road") the road creator sit on the
    // placeholder, which has no parent, so there is no backdrop to name; the roads are made.
    ASSERT_NE(Common::CelestialSphere, nullptr);
    EXPECT_EQ(Common::CelestialSphere->gameObject()->name().ToUTF8(), "map_dummy");
    EXPECT_EQ(Common::DuelMap(), nullptr);
    ASSERT_NE(Common::RoadCreator, nullptr);
    EXPECT_EQ(Common::RoadCreator->gameObject(), Common::CelestialSphere->gameObject());
    EXPECT_EQ(Common::getCommonObject(eCommonObject::Player), Common::Player->getGameObject());
    EXPECT_EQ(Common::getCommonObject(eCommonObject::Support), nullptr);
    EXPECT_EQ(Common::getCommonObject(eCommonObject::Camera)->name().ToUTF8(), "DuelCamera");
    for (const Ref<cBattler>& battler : {Common::Player, Common::Enemy, Common::Support})
        EXPECT_NE(battler->getGameObject()->GetComponent<mbDuelCharacterLight>(), nullptr) << "each has its rig";
    EXPECT_EQ(Common::Enemy->getGameObject()->layer(), 16) << "the enemy's model layer";
}

// Each side's attack level is the game model's slot; the boss's, which nothing records, is its first level.
TEST_F(mbDuelModeTest, TheSidesTakeTheGameModelsAttackLevelSlots) {
    auto& battle = *Tovrin1::GM::cBattleParam::instance();
    EXPECT_EQ(battle.enemy.slot, 1) << "a new boss side asks for its first-level attack, not the large one";
    battle.player.slot = 2;
    battle.enemy.slot = 3;
    StartDuel(eDuelScene::EnemyAttack);
    ASSERT_NE(Common::Player, nullptr);
    EXPECT_EQ(Common::Player->getSlotRealNumber(), 2);
    EXPECT_EQ(Common::Enemy->getSlotRealNumber(), 3);
}

TEST_F(mbDuelModeTest, TheDefaultSettingsComeFromTheGameModel) {
    using Tovrin1::GM::cBattleDuelParam;
    cBattleDuelParam::PlayerModelUnion = int32_t(eDuelPlayerUnion::up001001001001001001);
    cBattleDuelParam::EnemyModelUnion = int32_t(eDuelEnemyUnion::ue001001002004601001);
    // The mission's supporter brings the unison skill.
    Tovrin1::GM::cBattleParam::instance()->supportSkill.push_back({1, {}, {}, {}});
    // The current weapon's special-attack pattern chooses the level, and the battle model keeps the choice.
    const std::shared_ptr<Tovrin1::GM::cPlayerWealth> savedWealth = Tovrin1::GM::cPlayerWealth::Instance();
    Tovrin1::GM::cPlayerWealth::setup();
    Tovrin1::GM::cPlayerWealth::Instance()->CurrentWeapon = std::make_shared<Tovrin1::GM::cWeapon>(4);
    Tovrin1::GM::cPlayerWealth::Instance()->CurrentWeapon->setPeakburstPattern(2);
    Tovrin1::GM::cBattleParam::instance()->missionGoal = Tovrin1::GM::eMissionGoal::BOSS;
    cDuelSettingParam settings;
    settings.SkipMissionStart = true;
    settings.prepareDefault();
    EXPECT_EQ(settings.Scene, eDuelScene::MissionStart);
    EXPECT_EQ(settings.MapID, 3);
    EXPECT_FALSE(settings.SkipMissionStart);
    ASSERT_NE(settings.PlayerUnion, nullptr);
    EXPECT_EQ(settings.PlayerUnion->getUnionName(), "up001001001001001001");
    EXPECT_EQ(settings.EnemyUnion->getUnionName(), "ue001001002004601001");
    EXPECT_EQ(settings.SupportUnion->getUnionName(), "up002001000000000000");
    EXPECT_EQ(settings.PlayerAttack, settings.PlayerUnion->getAttack(2)) << "the weapon's pattern";
    EXPECT_EQ(Tovrin1::GM::cBattleParam::instance()->peakburstAttack, 2);
    if (savedWealth != nullptr)
        *Tovrin1::GM::cPlayerWealth::Instance() = *savedWealth;
    else
        Tovrin1::GM::cPlayerWealth::remove();
    EXPECT_EQ(settings.EnemyAttack, settings.EnemyUnion->getAttack(1));
    EXPECT_EQ(settings.SupportAttack, settings.SupportUnion->getAttack(1));
    // A convoy's opponent is the escorted vehicle; without model unions (and a supporter whose skill has no demo)
    // nothing else is made.
    cBattleDuelParam::Reset();
    Tovrin1::GM::cBattleParam::instance()->supportSkill = {{2, {}, {}, {}}};
    Tovrin1::GM::cBattleParam::instance()->missionGoal = Tovrin1::GM::eMissionGoal::CONVOY;
    settings.prepareDefault();
    EXPECT_EQ(settings.PlayerUnion, nullptr);
    EXPECT_EQ(settings.SupportUnion, nullptr);
    ASSERT_NE(settings.EnemyUnion, nullptr);
    EXPECT_EQ(int32_t(settings.EnemyUnion->getEnemyUnion()), 21);
    EXPECT_EQ(settings.PlayerAttack, eDuelAttack::None);
    // The regeneration's demo after the mission start is the supporter's as well: it has its duel union.
    Tovrin1::GM::cBattleParam::instance()->supportSkill = {{9, {}, {}, {}}};
    settings.prepareDefault();
    ASSERT_NE(settings.SupportUnion, nullptr);
    EXPECT_EQ(settings.SupportUnion->getUnionName(), "up002001000000000000");
    EXPECT_EQ(settings.SupportAttack, eDuelAttack::NeraAssist);
    Tovrin1::GM::cBattleParam::instance()->missionGoal = Tovrin1::GM::eMissionGoal::NONE;
    Tovrin1::GM::cBattleParam::instance()->supportSkill.clear();
}

TEST_F(mbDuelModeTest, AWonDuelRunsTheResultViewThenAsksForTheRouletteOnce) {
    // A view that ends by an exception is logged and the sequence goes on.
    s_views = 0;
    mbDuelMode::ResultView = [](mbDuelMode&) { return BrokenView(); };
    std::vector<bool> demoView;
    mbDuelMode::DemoView = [&demoView](mbDuelMode&, bool visible) { demoView.push_back(visible); };
    mbDuelMode::s_RouletteRequests = 0;
    // Without the menus the mission's clear is recorded by the roulette's end, not by the duel's win.
    const auto mission = std::make_shared<Tovrin1::GM::cMissionData>();
    mission->info = std::make_shared<cMissionInformation>(*cMissionTable::GetDefault());
    Tovrin1::GM::cBattleParam::instance()->mission = mission;
    const Obj<mbDuelMode> mode = StartDuel(eDuelScene::LiteWin);
    RunUntilSceneChange(mode);
    EXPECT_TRUE(Tovrin1::Sys::cSceneManager::IsChangeScene());
    EXPECT_EQ(mbDuelMode::s_RouletteRequests, 1);
    EXPECT_FALSE(mission->info->m_Clear) << "the win leaves the clear to the roulette";
    EXPECT_EQ(s_views, 1);
    EXPECT_FALSE(Tovrin1::Sys::cPauseManager::enable()) << "a win scene never allows the pause";
    ASSERT_FALSE(demoView.empty());
    EXPECT_TRUE(demoView.front());
    EXPECT_FALSE(demoView.back());
    for (int i = 0; i < 30; ++i) {
        Step(1.0 / 30.0);
        mode->OnGUI();
    }
    EXPECT_EQ(mbDuelMode::s_RouletteRequests, 1) << "the end action runs once";
}

TEST_F(mbDuelModeTest, AWinAnnouncesTheAchievementsItClearedOverTheResult) {
    // The bar's opening notes the achievement points' state in the preferences: kept in memory here.
    static ::PlayerPrefs::Store store = [] {
        ::PlayerPrefs::Store st;
        st.setInt = [](const char*, int32_t) { return true; };
        st.setString = [](const char*, const char*) { return true; };
        st.setFloat = [](const char*, float) { return true; };
        st.sync = [] { return true; };
        return st;
    }();
    ::PlayerPrefs::SetStore(&store);
    gv& g = gv::Create();
    g.My = std::make_shared<User>();
    g.My->IsAchievementClear = true;
    g.My->AchievementClearCount = 4;
    const Obj<GameObject> barObject = GameObject::Create(System::String(u"AchievementBar"));
    const Obj<AchievementBar> bar = barObject->AddComponent<AchievementBar>();
    Step();
    ASSERT_EQ(AchievementBar::Instance(), bar);
    EXPECT_FALSE(barObject->activeSelf()) << "closed until something is announced";
    s_barShown = false;
    mbDuelMode::ResultView = [](mbDuelMode&) { return BarWatchingView(); };
    const Obj<mbDuelMode> mode = StartDuel(eDuelScene::LiteWin);
    RunUntilSceneChange(mode);
    EXPECT_TRUE(s_barShown) << "open while the result shows";
    gv::Destroy();
    ::PlayerPrefs::SetStore(nullptr);
}

TEST_F(mbDuelModeTest, ALoseViewWithoutAnAnswerLeavesTheSceneAsItIs) {
    mbDuelMode::LoseView = [](mbDuelMode&) { return SilentView(); };
    const Obj<mbDuelMode> mode = StartDuel(eDuelScene::Lose);
    EXPECT_EQ(RunUntilSceneChange(mode, 200), "");
    mbDuelMode::LoseView = [](mbDuelMode&) { return GiveUpView(); };
    const Obj<mbDuelMode> again = StartDuel(eDuelScene::Lose);
    EXPECT_EQ(RunUntilSceneChange(again), cMissionStartBridge::GetMenuSceneToBack()) << "giving up";
}

TEST_F(mbDuelModeTest, AContinueRequestThatBreaksOffIsNotAFreeContinue) {
    Tovrin1_Debug::cDebugSetting::set_isQRTMenu(true);
    // A raid's continue names its raid; one without an id cannot be sent (the request throws).
    gv::Create().SelectedRunningRaidData = std::make_shared<Tovrin1::Model::RunningRaid>();
    mbDuelMode::LoseView = [](mbDuelMode&) { return ContinueView(); };
    const Obj<mbDuelMode> mode = StartDuel(eDuelScene::Lose);
    EXPECT_EQ(RunUntilSceneChange(mode, 200), "");
    EXPECT_NE(::cMakeMap::get_EntryReservation(), eChaseEntry::Continue_HP0);
    EXPECT_EQ(mbDuelMode::ContinueError, mbDuelMode::kContinueBrokeOff);
    gv::Destroy();
}

TEST_F(mbDuelModeTest, TheWinWaitsForAnOpenMessageBoxThenShowsTheLoadingIndicatorForTheEndRequest) {
    Tovrin1_Debug::cDebugSetting::set_isQRTMenu(true);
    const Obj<GameObject> boxObject = GameObject::Create(System::String(u"MessageBox"));
    boxObject->AddComponent<MessageBox>();
    const Obj<GameObject> loadingObject = GameObject::Create(System::String(u"NowLoading"));
    const Obj<NowLoading> loading = loadingObject->AddComponent<NowLoading>();
    loading->collider = GameObject::Create(System::String(u"collider"));
    ASSERT_EQ(MessageBox::Instance(), boxObject->GetComponent<MessageBox>());
    cMissionEndBridge::set_isStart(true); // the request went out with the clear: no second one here
    const int32_t started = cMissionEndBridge::s_Started;
    const Obj<mbDuelMode> mode = StartDuel(eDuelScene::LiteWin);
    boxObject->SetActive(true); // a box opened (its own start closed it)
    RunUntilSceneChange(mode, 90);
    EXPECT_EQ(cMissionEndBridge::s_Started, started) << "not while the message box is up";
    EXPECT_FALSE(loading->isShowing());
    boxObject->SetActive(false);
    RunUntilSceneChange(mode, 5);
    EXPECT_EQ(cMissionEndBridge::s_Started, started + 1);
    EXPECT_TRUE(loading->isShowing()) << "while the end request is answered";
    cMissionEndBridge::set_isStart(false);
}

TEST_F(mbDuelModeTest, TheGameViewsFillTheSeamsAndEachDuelStartsItsOwnDemoView) {
    InstallDuelViews();
    EXPECT_TRUE(mbDuelMode::ResultView && mbDuelMode::LoseView && mbDuelMode::DemoView);
    StartDuel(eDuelScene::MissionStart);
    const Ref<cDuelDemoView> first = CurrentDuelDemoView();
    ASSERT_NE(first, nullptr);
    StartDuel(eDuelScene::PlayerAttack);
    EXPECT_NE(CurrentDuelDemoView(), nullptr);
    EXPECT_NE(CurrentDuelDemoView(), first) << "a kept view would show the last duel's hit points";
    mbDuelMode::Finalize();
    EXPECT_EQ(CurrentDuelDemoView(), nullptr) << "the mission's end forgets it";
}

// The boss's gauge stays up in a duel with an opponent; only a duel without a valid enemy union hides it.
TEST_F(mbDuelModeTest, TheEnemyGaugeIsHiddenOnlyWithoutAnOpponent) {
    const struct {
        Ref<cDuelPrefabUnion> enemy;
        bool hidden;
    } cases[] = {{MakeRef<cDuelPrefabUnion>(eDuelEnemyUnion::ue001001002004601001), false},
                 {nullptr, true},
                 {MakeRef<cDuelPrefabUnion>(), true}};
    for (const auto& c : cases) {
        std::vector<bool> shown;
        mbDuelMode::DemoViewEnemy = [&shown](bool show) { shown.push_back(show); };
        mbDuelMode::Settings->EnemyUnion = c.enemy;
        StartDuel(eDuelScene::MissionStart);
        EXPECT_EQ(shown, c.hidden ? std::vector<bool>{false} : std::vector<bool>{}) << (c.enemy != nullptr);
    }
}

// A mission's end finalises the duel: the won mission's settings, textures and scene registry must not reach the
// next mission's duel.
TEST_F(mbDuelModeTest, AMissionsEndReleasesTheDuelAndResetsItsSettings) {
    InstallDuelViews();
    StartDuel(eDuelScene::PlayerAttack);
    mbDuelMode::Settings->MapID = 7;
    mbDuelMode::Settings->SkipMissionStart = true;
    ASSERT_NE(Common::Player, nullptr);
    ASSERT_NE(CurrentDuelDemoView(), nullptr);
    const Obj<TavroEngine::Texture2D> texture = TavroEngine::Texture2D::Create(4, 4);
    c2dResourceManager::s_Textures[1] = texture.As<TavroEngine::Texture>();
    Tovrin1::GM::cBattleParam::MissionEnd();
    ASSERT_NE(mbDuelMode::Settings, nullptr);
    EXPECT_EQ(mbDuelMode::Settings->MapID, 1) << "a fresh default record";
    EXPECT_EQ(mbDuelMode::Settings->Scene, eDuelScene::None);
    EXPECT_FALSE(mbDuelMode::Settings->SkipMissionStart);
    EXPECT_EQ(mbDuelMode::Settings->PlayerUnion, nullptr);
    EXPECT_EQ(Common::Player, nullptr) << "the registry is released";
    EXPECT_EQ(Common::EffectManager, nullptr);
    EXPECT_FALSE(Common::s_Initialized);
    EXPECT_EQ(c2dResourceManager::s_Textures[1], nullptr) << "the 2D textures are released";
    EXPECT_EQ(CurrentDuelDemoView(), nullptr);
}

// The special's banner comes over from the chase and the duel closes it as it starts: it flashes and folds for
// 0.8 s while the duel's first prompt shows, and the pause stays off until it is gone.
TEST_F(mbDuelModeTest, ThePauseStaysOffUntilTheSpecialsBannerIsGone) {
    const Obj<mbPeakburstCaption> caption = mbPeakburstCaption::createPeakburstCaption(true);
    caption->open();
    for (int i = 0; i < 15; ++i)
        Step(1.0 / 30.0);
    ASSERT_TRUE(caption->isWaiting());
    mbPeakburstCaption::Instance = caption;
    Tovrin1::Sys::cPauseManager::Setup();
    Tovrin1::Sys::cPauseManager::set_enable(true);
    const Obj<mbDuelMode> mode = StartDuel(eDuelScene::PlayerAttack);
    for (int i = 0; i < 12; ++i) {
        Step(1.0 / 30.0);
        ASSERT_NE(caption, nullptr);
        EXPECT_FALSE(Tovrin1::Sys::cPauseManager::enable()) << "frame " << i << ", the banner still closing";
    }
    for (int i = 0; i < 30 && caption != nullptr; ++i)
        Step(1.0 / 30.0);
    ASSERT_EQ(caption, nullptr) << "folded and gone";
    Step(1.0 / 30.0);
    EXPECT_TRUE(Tovrin1::Sys::cPauseManager::enable()) << "the duel allows the pause once the banner is gone";
    Tovrin1::Sys::cPauseManager::Remove();
}

// The pause panels come with the duel scene's bundles, after the mission's start: the duel makes them when none are
// live: a duel that opens the mission, or one whose chase scene took its panels.
TEST_F(mbDuelModeTest, TheDuelMakesThePausePanelsWhenNoneAreLive) {
    using Tovrin1::Sys::cPauseManager;
    int made = 0;
    Tovrin1::Chase::cPausePanelFactory factory;
    factory.icon = [&made] {
        ++made;
        return Ref<Tovrin1::Chase::iPauseButtonPanel>();
    };
    cPauseManager::SetPanelFactory(factory);
    StartDuel(eDuelScene::PlayerAttack);
    Step(1.0 / 30.0);
    EXPECT_EQ(made, 1);
    ASSERT_NE(cPauseManager::instance(), nullptr);
    EXPECT_NE(cPauseManager::instance()->fade(), nullptr);
    cPauseManager::Remove();
    cPauseManager::SetPanelFactory({});
}

TEST_F(mbDuelModeTest, TheMissionStartDuelReturnsToTheChaseAtItsMissionStart) {
    const Obj<mbDuelMode> mode = StartDuel(eDuelScene::MissionStart);
    EXPECT_EQ(RunUntilSceneChange(mode), "Chase");
    EXPECT_EQ(::cMakeMap::get_EntryReservation(), eChaseEntry::MissionStart);
    EXPECT_EQ(Common::Player, nullptr) << "the scene's registry is destroyed before the change";
}

TEST_F(mbDuelModeTest, TheSceneChangesOnlyAfterTheDuelsAssetsAreUnloaded) {
    using Tovrin1::Sys::cResources;
    using Tovrin1::Sys::cSceneManager;
    const Obj<mbDuelMode> mode = StartDuel(eDuelScene::MissionStart);
    // Without the game manager's pass nothing notices the unload finish: the change waits for it.
    bool unloading = false;
    for (int i = 0; i < 300 && !unloading && !cSceneManager::IsChangeScene(); ++i) {
        Step(1.0 / 30.0);
        mode->OnGUI();
        unloading = cResources::IsUnloadUnusedAssets();
    }
    ASSERT_TRUE(unloading) << "the duel's assets are unloaded on the way out";
    for (int i = 0; i < 10; ++i)
        Step(1.0 / 30.0);
    EXPECT_FALSE(cSceneManager::IsChangeScene()) << "not before the unload has finished";
    EXPECT_EQ(RunUntilSceneChange(mode), "Chase");
}

TEST_F(mbDuelModeTest, ASmallDevicesWinFreesTheStageAndTheDuelBeforeTheRoulette) {
    using Tovrin1::Sys::cSysInfo;
    const auto memory = cSysInfo::sysMemory();
    cSysInfo::set_sysMemory(Tovrin1::Sys::eSysMemory::_512M);
    int released = 0;
    Tovrin1::GM::cBattleParam::SetAssetBundleRelease([&released] { ++released; });
    mbDuelMode::s_RouletteRequests = 0;
    const Obj<mbDuelMode> mode = StartDuel(eDuelScene::LiteWin);
    const Ref<cDuelSettingParam> settings = mbDuelMode::Settings;
    bool unloadedBeforeRoulette = false;
    for (int i = 0; i < 600 && mbDuelMode::s_RouletteRequests == 0; ++i) {
        Step(1.0 / 30.0);
        mode->OnGUI();
        unloadedBeforeRoulette |= Tovrin1::Sys::cResources::IsUnloadUnusedAssets() && released == 1;
        FinishUnloads();
    }
    cSysInfo::set_sysMemory(memory);
    Tovrin1::GM::cBattleParam::SetAssetBundleRelease(nullptr);
    EXPECT_EQ(mbDuelMode::s_RouletteRequests, 1);
    EXPECT_EQ(released, 1) << "the mission's own bundles go";
    EXPECT_TRUE(unloadedBeforeRoulette);
    EXPECT_EQ(Common::Player, nullptr) << "the duel's registry is destroyed";
    EXPECT_NE(mbDuelMode::Settings, settings) << "the duel's settings are put back to defaults";
}

TEST_F(mbDuelModeTest, AContinueThatTheRaidRefusesEndsTheMissionInsteadOfResuming) {
    Tovrin1_Debug::cDebugSetting::set_isQRTMenu(true);
    mbDuelMode::ContinueError = 261;
    mbDuelMode::LoseChoice = eDuelLose::CONTINUE;
    const Obj<mbDuelMode> mode = StartDuel(eDuelScene::Lose);
    EXPECT_EQ(RunUntilSceneChange(mode), cMissionStartBridge::GetMenuSceneToBack());
    EXPECT_NE(::cMakeMap::get_EntryReservation(), eChaseEntry::Continue_HP0);
}

TEST_F(mbDuelModeTest, AnUnpaidContinueLeavesTheChoiceOpenAndAPaidOneResumes) {
    Tovrin1_Debug::cDebugSetting::set_isQRTMenu(true);
    mbDuelMode::ContinueError = 39; // not enough gems: nothing was paid
    mbDuelMode::LoseChoice = eDuelLose::CONTINUE;
    const Obj<mbDuelMode> mode = StartDuel(eDuelScene::Lose);
    EXPECT_EQ(RunUntilSceneChange(mode, 120), "") << "no free continue";
    EXPECT_EQ(::cMakeMap::get_EntryReservation(), eChaseEntry::None);
    mbDuelMode::ContinueError = 0;
    mbDuelMode::LoseChoice = eDuelLose::CONTINUE;
    // The lost duel left its damage pending; the chase would take it off the restored hit points again.
    auto& player = Tovrin1::GM::cBattleParam::instance()->player;
    player.hpMax = 1000;
    player.hp = 0;
    player.limitDamageReserve = 1050;
    // The boss's special gauge, filled as far as the lost chase's clock had run.
    auto& boss = Tovrin1::GM::cBattleParam::instance()->enemy;
    boss.peakburst = 48.5f;
    EXPECT_EQ(RunUntilSceneChange(mode), "Chase");
    EXPECT_EQ(::cMakeMap::get_EntryReservation(), eChaseEntry::Continue_HP0);
    EXPECT_EQ(player.hp, 1000);
    EXPECT_EQ(player.limitDamageReserve, 0) << "the continue starts the chase at full hit points";
    EXPECT_EQ(boss.peakburst, 0.0f) << "the continued chase's clock starts at 0, and the boss's special with it";
}

} // namespace
} // namespace Tovrin1::Duel
