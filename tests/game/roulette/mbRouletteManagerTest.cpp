// The roulette scene's driver: the placeholder draw, the roulette made once, the mission closed only for a reward
// roulette with a next scene, one change of scene after the unloading, and the debug overlay's text.

#include <gtest/gtest.h>

#include "engine/core/utility/ApplicationPlatform.h"
#include "engine/player/PreloadManager.h"
#include "game/gui3d/common/cCommon.h"
#include "game/gui3d/common/cCommonString.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/script/api/GameObject.h"
#include "game/data/model/Mission.h"
#include "game/gui3d/parts/mbAudioStore.h"
#include "game/model/cBattleParam.h"
#include "game/model/cMissionData.h"
#include "game/roulette/cResultRoulette.h"
#include "game/sys/cIconManager.h"
#include "game/sys/cLayout.h"
#include "game/sys/cTexObj.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cResources.h"
#include "game/sys/cSceneManager.h"
#include "tests/game/roulette/RouletteSceneFixture.h"
#include "tests/game/sys/QuadServiceFixture.h"
#include "tests/support/LogCapture.h"

namespace Tovrin1::Duel {
namespace {

using Tovrin1::GM::cBattleParam;

class mbRouletteManagerTest : public RouletteSceneTest {
protected:
    Obj<mbRouletteManager> Make(bool chargeMode) {
        Obj<mbRouletteManager> manager =
            TavroEngine::GameObject::Create(System::String(u"mbRouletteManager"))->AddComponent<mbRouletteManager>();
        manager->m_ChargeMode = chargeMode;
        return manager;
    }
};

TEST_F(mbRouletteManagerTest, EndsIntoTheNextSceneOnceClosingOnlyAWonMission) {
    const struct {
        bool chargeMode;
        const char* next; // null: nobody set one
        bool closesMission;
    } cases[] = {
        {false, nullptr, false},
        {false, "QRT_MainMenu", true},
        {true, "QRT_MainMenu", false},
    };
    for (const auto& c : cases) {
        Clean();
        cBattleParam::s_missionCleared = false;
        if (c.next != nullptr)
            mbRouletteManager::NextScene = c.next;
        const Obj<mbRouletteManager> manager = Make(c.chargeMode);
        Step();
        ASSERT_NE(mbRouletteManager::RouletteData, nullptr) << "the placeholder draw";
        ASSERT_TRUE(StepUntil([&] { return manager->m_Roulette != nullptr; }, 3));
        const Ref<cResultRoulette> roulette = manager->m_Roulette;
        EXPECT_EQ(roulette->m_ChargeMode, c.chargeMode);
        EXPECT_NE(mbRouletteManager::AudioStore, nullptr);
        Step();
        EXPECT_EQ(manager->m_Roulette, roulette) << "made once";

        roulette->set_IsEnd(true);
        LogCapture log;
        Step();
        EXPECT_EQ(manager->m_Roulette, nullptr);
        EXPECT_TRUE(manager->m_Finalized);
        EXPECT_EQ(mbRouletteManager::RouletteData, nullptr);
        EXPECT_EQ(cBattleParam::IsMissionCleared(), c.closesMission) << c.next;
        EXPECT_EQ(mbRouletteManager::NextScene, c.next != nullptr ? c.next : "00Entry") << "kept";
        // The scene waits while the unloading runs: no roulette, no change of scene.
        for (int i = 0; i < 5; ++i)
            Step();
        EXPECT_TRUE(manager->m_StartedUnloadAssets);
        EXPECT_TRUE(manager->m_Finalized);
        EXPECT_TRUE(manager->m_Initializaed);
        EXPECT_EQ(manager->m_Roulette, nullptr) << "no second roulette while the scene is left";
        EXPECT_FALSE(Tovrin1::Sys::cSceneManager::IsChangeScene());
        // The unloading ends (as the player's frame ends it) and the resources see it: the change of scene is
        // asked for, once, whatever frames follow (a second request would log "Already in ChangeScene").
        GetPreloadManager().WaitForAllAsyncOperationsToComplete();
        for (int i = 0; i < 30; ++i) {
            Tovrin1::Sys::cResources::Update(); // the game manager's call of each frame
            Step();
        }
        EXPECT_FALSE(Tovrin1::Sys::cResources::IsUnloadUnusedAssets());
        EXPECT_FALSE(manager->m_Finalized) << "the request is made";
        EXPECT_TRUE(Tovrin1::Sys::cSceneManager::IsChangeScene());
        EXPECT_FALSE(log.Contains("Already in ChangeScene")) << log.Text();
        TavroEngine::Object::DestroyImmediate(manager->gameObject());
        Tovrin1::Sys::cSceneManager::Remove();
        Tovrin1::Sys::cSceneManager::Init();
    }
    cBattleParam::s_missionCleared = false;
}

// Opened by itself in the editor the scene sets the game's common parts up first; in the player the boot has.
TEST_F(mbRouletteManagerTest, InTheEditorTheSceneSetsTheCommonPartsUp) {
    // The parameters come with the build here (no download).
    const auto from = Tovrin1_Debug::cDebugSetting::assetBundleFrom();
    Tovrin1_Debug::cDebugSetting::set_assetBundleFrom(Tovrin1_Debug::eAssetBundleFrom::INCLUSION);
    for (const bool editor : {false, true}) {
        SCOPED_TRACE(editor ? "editor" : "player");
        Tovrin1::Common::cCommon::Remove();
        const ApplicationPlatformHooks saved = GetApplicationPlatformHooks();
        ApplicationPlatformHooks hooks = saved;
        hooks.isEditorHost = editor ? +[] { return true; } : +[] { return false; };
        SetApplicationPlatformHooks(hooks);
        const Obj<mbRouletteManager> manager = Make(false);
        Step();
        SetApplicationPlatformHooks(saved);
        EXPECT_EQ(Tovrin1::Common::cCommonString::IsSetup(), editor);
        TavroEngine::Object::DestroyImmediate(manager->gameObject());
    }
    Tovrin1_Debug::cDebugSetting::set_assetBundleFrom(from);
}

TEST_F(mbRouletteManagerTest, TheIconsOfTheDrawTheFirstRewardAndTheDefiniteRewardsAreRegistered) {
    Tovrin1::Sys::cIconManager::Setup();
    Tovrin1::GM::cMissionData::Create(1001);
    auto row = std::make_shared<Tovrin1::Model::Mission>();
    row->RecommendFromFirstReward = std::make_shared<Tovrin1::Model::Mission::RecommendItem>();
    row->RecommendFromFirstReward->ItemType = GameEnum::Item::Consume;
    row->RecommendFromFirstReward->set_AssetName(std::string("icon_first_reward_0042"));
    Tovrin1::GM::cMissionData::instance()->row = row;
    const auto waiting = [] {
        const auto& list = Tovrin1::Sys::cIconManager::instance()->waiting();
        return std::vector<std::string>(list.begin(), list.end());
    };
    mbRouletteManager::loadIcons();
    EXPECT_EQ(waiting(), std::vector<std::string>{"icon_first_reward_0042"});
    // A reward of no item type (the mission has none) registers nothing.
    Tovrin1::Sys::cIconManager::Setup();
    row->RecommendFromFirstReward->ItemType = GameEnum::Item::None;
    mbRouletteManager::loadIcons();
    EXPECT_TRUE(waiting().empty());
    Tovrin1::Sys::cIconManager::Remove();
    Tovrin1::GM::cMissionData::remove();
}

// The dimming plane is the screen's size; on a screen wider than the 2D layer's canvas it must sit on the screen's
// middle, or a strip beside the canvas stays bright behind the tutorial and payment windows.
TEST_F(mbRouletteManagerTest, TheFadePlaneCoversAWideScreen) {
    Tovrin1::Sys::cScreen::SetSize(1136, 640);
    Tovrin1::Sys::cLayout::Setup();
    const QuadService quads;
    const Obj<mbRouletteManager> manager = Make(false);
    Step();
    ASSERT_TRUE(StepUntil([&] { return manager->m_Roulette != nullptr; }, 3));
    ASSERT_NE(mbRouletteManager::Fade, nullptr);
    const Obj<TavroEngine::GameObject> plane = mbRouletteManager::Fade->obj();
    ASSERT_NE(plane, nullptr);
    EXPECT_NEAR(plane->transform()->position().x, 0.0f, 1.0f) << "the plane's middle on the screen's middle";
    EXPECT_FALSE(plane->activeSelf());
    TavroEngine::Object::DestroyImmediate(manager->gameObject());
    Tovrin1::Sys::cLayout::Remove();
    Tovrin1::Sys::cScreen::SetSize(0, 0);
}

TEST_F(mbRouletteManagerTest, TheOverlayNamesTheStoppablePocketsByLetter) {
    Tovrin1::GM::cRouletteData data;
    data.StoppableIndexes = {0, 3, 9};
    EXPECT_EQ(mbRouletteManager::candidateText(data), "Stop at A D J");
}

} // namespace
} // namespace Tovrin1::Duel
