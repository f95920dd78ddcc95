#include "game/duel/mbDuelMode.h"

#include "engine/script/api/GameObject.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/duel/Common.h"
#include "game/duel/c2dResourceManager.h"
#include "game/duel/cSequence.h"
#include "game/mission/cMissionEndBridge.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cPauseManager.h"
#include "game/sys/cSceneManager.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Duel {

Ref<mbPeakburstCaption> mbPeakburstCaption::createPeakburstCaption(bool isPlayer) {
    Ref<mbPeakburstCaption> caption = MakeRef<mbPeakburstCaption>();
    caption->m_isPlayer = isPlayer;
    return caption;
}

void mbDuelMode::preloadChaseScene(int32_t entry) {
    if (Tovrin1_Debug::cDebugSetting::isEntryDuel())
        return;
    if (entry != 0)
        ::cMakeMap::set_EntryReservation(Tovrin1::Chase::eChaseEntry(entry));
    s_goChaseScene = true;
}

TAVRO_REGISTER_SCRIPT_CLASS(mbDuelMode, "Tovrin1.Duel", "Tovrin1.dll") {}

void mbDuelMode::Finalize() {
    c2dResourceManager::releaseAll();
    Common::releaseAll();
    Settings = MakeRef<cDuelSettingParam>();
}

eContinueOutcome mbDuelMode::ContinueOutcome(bool menus, int32_t error) {
    if (!menus || error == 0)
        return eContinueOutcome::Continue;
    // 260 to 263 are the raid's refusals (261 "Error_Raid_Already_Dead", 262 "Error_Raid_Already_Lost" and their
    // neighbours): the raid is over, so is the mission. Any other failure was not paid for: no free continue.
    if (error >= 260 && error <= 263)
        return eContinueOutcome::EndMission;
    return eContinueOutcome::ChooseAgain;
}

eDuelEnd mbDuelMode::decideEnd(bool entryDuel, eDuelScene reservation, int32_t result, bool winStarted,
                               bool loseStarted) {
    const auto r = eBattleResult(result);
    if (entryDuel)
        return eDuelEnd::ReloadDuel;
    if (reservation == eDuelScene::MissionStart)
        return eDuelEnd::GoChase;
    if (r == eBattleResult::Win || r == eBattleResult::MissionResult)
        return winStarted ? eDuelEnd::None : eDuelEnd::WinSequence;
    if (r == eBattleResult::Regret)
        return loseStarted ? eDuelEnd::None : eDuelEnd::LoseSequence;
    if (r == eBattleResult::Continue || r == eBattleResult::TimeUp)
        return eDuelEnd::BackToChase;
    return eDuelEnd::Wait;
}

void mbDuelMode::Start() {
    Common::initialize();
    Common::initializeScene();
    Logger::info("----------Duel Start----------");
    m_Sequence = MakeRef<cSequence>();
    m_isWinSeq = m_isLoseSeq = false;
    // The pause button waits for the caption and stays off for the result scenes.
    const eDuelScene r = SceneReservation;
    Tovrin1::Sys::cPauseManager::set_enable(r != eDuelScene::Lose && r != eDuelScene::Win && r != eDuelScene::LiteWin);
}

void mbDuelMode::Update() {
    if (Tovrin1::Sys::cPauseManager::isPause())
        return;
    Common::Update();
    if (m_Sequence == nullptr)
        return;
    if (!m_End && m_Sequence->getPhase() == eSequence::Finalize) {
        Logger::info("----------Duel End----------");
        m_End = true;
        return;
    }
    m_Sequence->update();
}

void mbDuelMode::OnGUI() {
    if (Tovrin1::Sys::cPauseManager::isPause() || !m_End || !m_EndLoop)
        return;
    using Tovrin1::Sys::cSceneManager;
    switch (decideEnd(Tovrin1_Debug::cDebugSetting::isEntryDuel(), SceneReservation, int32_t(Common::Result),
                      m_isWinSeq, m_isLoseSeq)) {
    case eDuelEnd::ReloadDuel:
        cSceneManager::ChangeScene("Duel", false, false);
        m_EndLoop = false;
        break;
    case eDuelEnd::GoChase:
    case eDuelEnd::BackToChase:
        goChaseScene();
        m_EndLoop = false;
        break;
    case eDuelEnd::WinSequence:
        // The result view and the roulette's hand-over come with the result view; the mission's end request goes
        // out and the roulette scene follows.
        m_isWinSeq = true;
        m_EndLoop = false;
        Tovrin1::Sys::cPauseManager::set_enable(false);
        if (Tovrin1_Debug::cDebugSetting::isQRTMenu())
            cMissionEndBridge::Start();
        cSceneManager::ChangeScene("Roulette", false, false);
        break;
    case eDuelEnd::LoseSequence:
        m_isLoseSeq = true;
        m_EndLoop = false;
        StartCoroutine(LoseSequence());
        break;
    default:
        break;
    }
}

void mbDuelMode::goChaseScene() {
    if (!s_goChaseScene)
        return;
    s_goChaseScene = false;
    m_NextScene = "Chase";
    StartCoroutine(unloadEndSequence());
}

IEnumerator mbDuelMode::LoseSequence() {
    while (LoseChoice == eDuelLose::NONE)
        co_yield nullptr;
    const eDuelLose choice = LoseChoice;
    LoseChoice = eDuelLose::NONE;
    bool endMission = choice == eDuelLose::GAMEOVER;
    if (choice == eDuelLose::CONTINUE) {
        switch (ContinueOutcome(Tovrin1_Debug::cDebugSetting::isQRTMenu(), ContinueError)) {
        case eContinueOutcome::Continue:
            ::cMakeMap::set_EntryReservation(Tovrin1::Chase::eChaseEntry::Continue_HP0);
            m_NextScene = "Chase";
            StartCoroutine(unloadEndSequence());
            co_return;
        case eContinueOutcome::EndMission:
            endMission = true;
            break;
        case eContinueOutcome::ChooseAgain:
            // Back to the lose view's choice; nothing was paid.
            m_isLoseSeq = false;
            m_EndLoop = true;
            co_return;
        }
    }
    if (endMission) {
        Tovrin1::GM::cBattleParam::MissionEnd();
        m_NextScene = MenuSceneToBack;
        StartCoroutine(unloadEndSequence());
    }
}

IEnumerator mbDuelMode::unloadEndSequence() {
    Tovrin1::Sys::cPauseManager::set_enable(false);
    if (!Tovrin1::Sys::cScreen::IsFade())
        Tovrin1::Sys::cScreen::FadeSet(1.0f);
    Common::destroyAll();
    co_yield nullptr;
    Tovrin1::Sys::cSceneManager::ChangeScene(m_NextScene, false, false);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbPeakburstCaption, "Tovrin1.Duel", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cDuelSettingParam, "Tovrin1.Duel", "Tovrin1.dll") {}

} // namespace Tovrin1::Duel
