/*
 * Sets up the battle state again without a battle, runs the mission's end on top of it, and then
 * branches on the stored preferences. The order matters: mission data and player wealth first,
 * then the mission, stage and round starts, then the end sequence, and only after that the
 * roulette data are read. Both branches finish with a scene change.
 */
#include "game/mission/cRouletteRestart.h"

#include "engine/core/log/Log.h"
#include "engine/script/api/PlayerPrefs.h"
#include "game/data/session/gv.h"
#include "game/mission/cAddRewardBridge.h"
#include "game/mission/cMissionEndBridge.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/model/cBattleParam.h"
#include "game/model/cPlayerWealth.h"
#include "game/roulette/mbRouletteManager.h"
#include "game/sys/NowLoading.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cSceneManager.h"
#include "game/sys/mbGameManager.h"

using Tovrin1::GM::cBattleParam;

namespace {
System::String Key(const char* k) {
    return System::String::FromUTF8(k);
}
} // namespace

int32_t cRouletteRestart::RouletteStopIndex() {
    return TavroEngine::PlayerPrefs::GetInt(Key(KEY), -1);
}
void cRouletteRestart::set_RouletteStopIndex(int32_t value) {
    TavroEngine::PlayerPrefs::SetInt(Key(KEY), value);
}

// Does not simply mirror the setter: after set_LoginNote(false) this is still true while
// "1stLaunch" exists.
bool cRouletteRestart::LoginNote() {
    return TavroEngine::PlayerPrefs::HasKey(Key(FIRST_LAUNCH_KEY)) ||
           TavroEngine::PlayerPrefs::HasKey(Key(LOGIN_NOTE_KEY));
}

// The key is deleted rather than set to 0 because the readers test only that it exists; a stored 0
// would count as true.
void cRouletteRestart::set_LoginNote(bool value) {
    if (value)
        TavroEngine::PlayerPrefs::SetInt(Key(LOGIN_NOTE_KEY), 1);
    else
        TavroEngine::PlayerPrefs::DeleteKey(Key(LOGIN_NOTE_KEY));
}

IEnumerator cRouletteRestart::Sequence() {

    while (!mbGameManager::IsReady())
        co_yield nullptr;
    s_isRestart = true;
    gv* g = gv::Instance();
    // Without a gv or a row this is null; the bridge is told so, no mission data are made, and the
    // sequence carries on.
    const auto mission = g != nullptr ? g->MissionData : nullptr;
    cMissionStartBridge::set_mission(mission);
    if (mission != nullptr)
        Tovrin1::GM::cMissionData::Create(*mission, nullptr);
    // Made only when absent; the next statement uses the instance without a null test.
    if (Tovrin1::GM::cPlayerWealth::Instance() == nullptr)
        Tovrin1::GM::cPlayerWealth::setup();
    Tovrin1::GM::cPlayerWealth::Instance()->setSupporter(nullptr);
    cBattleParam::MissionStart();
    // A prologue left in its roulette plays the roulette's tutorial again.
    cMissionStartBridge::markForcedTutorial(mission.get());
    cBattleParam::instance()->StageStart();
    cBattleParam::instance()->RoundStart();
    cMissionStartBridge::setUICommonCameraDepth();
    cMissionEndBridge::set_isStart(false);
    if (const Obj<NowLoading> loading = NowLoading::Instance(); loading != nullptr)
        loading->show();
    // Waits for the whole nested sequence, so the roulette data below are read after the mission's
    // end has run.
    co_yield mbGameManager::get_instance()->StartCoroutine(cMissionEndBridge::Sequence(false));

    const auto data = cBattleParam::instance()->getRouletteData();
    const std::string back = cMissionStartBridge::GetMenuSceneToBack();
    const bool prologue = cBattleParam::IsTutorialForce() && cBattleParam::IsPrologueMission();
    // With neither key, an ordinary mission takes the direct claim; the forced prologue, or either
    // key alone, leads to the roulette.
    if (!TavroEngine::PlayerPrefs::HasKey(Key(LOGIN_NOTE_KEY)) &&
        !TavroEngine::PlayerPrefs::HasKey(Key(FIRST_LAUNCH_KEY)) && !prologue) {
        PrintfConsoleWarning("RouletteRestart: invalid\n");
        // The first stoppable pocket; a reply without one claims pocket 0.
        std::vector<int32_t> selIdx{
            data != nullptr && !data->StoppableIndexes.empty() ? int32_t(data->StoppableIndexes.front()) : 0};
        if (const Obj<NowLoading> loading = NowLoading::Instance(); loading != nullptr)
            loading->show();
        mbGameManager::get_instance()->StartCoroutine(cAddRewardBridge::Sequence(std::move(selIdx)));
        co_yield nullptr;
        while (cAddRewardBridge::IsBusy())
            co_yield nullptr;
        if (const Obj<NowLoading> loading = NowLoading::Instance(); loading != nullptr)
            loading->hide();
        Tovrin1::Sys::cSceneManager::ChangeScene(back, false, false);
        co_return;
    }
    PrintfConsoleLog("RouletteRestart: valid\n");
    // A prologue can arrive with neither key; from here LoginNote() holds, so another restart
    // takes this branch too unless the key is deleted.
    TavroEngine::PlayerPrefs::SetInt(Key(LOGIN_NOTE_KEY), 1);
    Tovrin1::Sys::cScreen::FadeSet(1.0f);
    mbRouletteManager::RouletteData = data;
    mbRouletteManager::NextScene = back;
    Tovrin1::Sys::cSceneManager::ChangeScene("Roulette", false, false);
}
