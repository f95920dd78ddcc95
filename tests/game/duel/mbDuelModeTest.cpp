// The duel mode on the script loop: the scene set-up from the settings, the mission-start duel's return to the
// chase, the lose sequence's continue by its request's outcome (only success continues; the raid codes end the
// mission), and the end table.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/duel/Common.h"
#include "game/duel/cSequence.h"
#include "game/duel/mbDuelCamera.h"
#include "game/duel/mbDuelCharacterResource.h"
#include "game/duel/mbDuelEffectManager.h"
#include "game/duel/mbDuelMode.h"
#include "game/duel/mbQuickTimeEvent.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cSceneManager.h"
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
                 {false, 261, eContinueOutcome::Continue},  {true, 260, eContinueOutcome::EndMission},
                 {true, 261, eContinueOutcome::EndMission}, {true, 262, eContinueOutcome::EndMission},
                 {true, 263, eContinueOutcome::EndMission}, {true, 39, eContinueOutcome::ChooseAgain},
                 {true, 264, eContinueOutcome::ChooseAgain}};
    for (const auto& c : cases)
        EXPECT_EQ(mbDuelMode::ContinueOutcome(c.menus, c.error), c.outcome) << c.menus << " " << c.error;
}

TEST(mbDuelModeRulesTest, BossesAndMapsOfTheScene) {
    EXPECT_EQ(Common::eDuelBoss2eDuelEnemyUnion(Tovrin1::Model::eDuelBoss::e002001),
              eDuelEnemyUnion::ue002001001007000000);
    EXPECT_EQ(Common::eDuelBoss2eDuelEnemyUnion(Tovrin1::Model::eDuelBoss::None), eDuelEnemyUnion::None);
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
        ::cMakeMap::set_EntryReservation(eChaseEntry::None);
    }
    void TearDown() override {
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
    // Frames (with the GUI pass) until the mode asks the scene manager for its next scene (the change itself runs
    // on the game manager, which these tests do not start), or `limit` frames passed; the scene asked for.
    std::string RunUntilSceneChange(const Obj<mbDuelMode>& mode, int limit = 300) {
        for (int i = 0; i < limit && !Tovrin1::Sys::cSceneManager::IsChangeScene(); ++i) {
            Step(1.0 / 30.0);
            if (mode != nullptr)
                mode->OnGUI();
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
    ASSERT_NE(Common::DuelMap, nullptr);
    EXPECT_EQ(Common::DuelMap->name().ToUTF8(), "map_dummy") << "the map's backdrop is not in these tests";
}

TEST_F(mbDuelModeTest, TheMissionStartDuelReturnsToTheChaseAtItsMissionStart) {
    const Obj<mbDuelMode> mode = StartDuel(eDuelScene::MissionStart);
    EXPECT_EQ(RunUntilSceneChange(mode), "Chase");
    EXPECT_EQ(::cMakeMap::get_EntryReservation(), eChaseEntry::MissionStart);
    EXPECT_EQ(Common::Player, nullptr) << "the scene's registry is destroyed before the change";
}

TEST_F(mbDuelModeTest, AContinueThatTheRaidRefusesEndsTheMissionInsteadOfResuming) {
    Tovrin1_Debug::cDebugSetting::set_isQRTMenu(true);
    mbDuelMode::ContinueError = 261;
    mbDuelMode::LoseChoice = eDuelLose::CONTINUE;
    const Obj<mbDuelMode> mode = StartDuel(eDuelScene::Lose);
    EXPECT_EQ(RunUntilSceneChange(mode), mbDuelMode::MenuSceneToBack);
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
    EXPECT_EQ(RunUntilSceneChange(mode), "Chase");
    EXPECT_EQ(::cMakeMap::get_EntryReservation(), eChaseEntry::Continue_HP0);
}

} // namespace
} // namespace Tovrin1::Duel
