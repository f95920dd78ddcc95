/*
 * Turns callback-driven requests into a frame-by-frame sequence: each step clears s_done and
 * sends, and PresetSeq() yields until a callback sets the flag again. The list reply picks the row
 * in s_mission, and the start and end requests both send that row. A failed start or end leaves
 * s_done false, so the loop stays where it is until a retry succeeds.
 */
#include "game/mission/cPreset.h"

#include "game/data/util/Logger.h"
#include "game/mission/cMissionEndBridge.h"
#include "game/network/RequestHelper.h"
#include "game/sys/cMisc.h"
#include "game/sys/mbGameManager.h"

using Tovrin1::Network::RequestHelper;

namespace {
void SkipMission(const char* request) {
    Logger::warning(std::string("cPreset: no mission row for mission ") + std::to_string(cPreset::s_missionId) +
                    "; its " + request + " request is skipped");
    // PresetSeq() waits on this flag, and with no request sent no callback would set it. Both
    // steps pass here, so a skipped mission logs two warnings.
    cPreset::s_done = true;
}
} // namespace

const std::shared_ptr<cPreset>& cPreset::instance() {
    static const std::shared_ptr<cPreset> s_inst = std::make_shared<cPreset>();
    return s_inst;
}

IEnumerator cPreset::PresetSeq() {
    for (int32_t i = FIRST_MISSION; i <= LAST_MISSION; ++i) {
        s_missionId = i;
        getMissionList(ChapterOf(i));
        while (!s_done)
            co_yield nullptr;
        startMission();
        while (!s_done)
            co_yield nullptr;
        endMission();
        while (!s_done)
            co_yield nullptr;
    }
}

void cPreset::getMissionList(const std::string& chapter) {
    // Cleared before the request goes out: cleared afterwards, it would wipe out a reply that came
    // during the call.
    s_done = false;
    RequestHelper::getMissionCategoryList(
        [](std::vector<Tovrin1::Model::Mission> list) { onGetMissionList(std::move(list)); }, NString("0"),
        NString(chapter));
}

void cPreset::onGetMissionList(std::vector<Tovrin1::Model::Mission> list) {
    // Drops the last mission's row, so that an empty list cannot start that mission a second time.
    s_mission.reset();
    if (!list.empty())
        s_mission = list.front();
    // For mission 7, a list with the ids 6 and 7 first gives row 6, then this loop replaces it
    // with row 7.
    for (const Tovrin1::Model::Mission& m : list)
        if (m.Id && Tovrin1::Sys::cMisc::intParse(System::String::FromUTF8(*m.Id), -1) == s_missionId) {
            s_mission = m;
            break;
        }
    s_done = true;
}

void cPreset::startMission() {
    s_done = false;
    // A chapter without missions leaves nothing to play: that mission is skipped rather than waited for.
    if (!s_mission) {
        SkipMission("start");
        return;
    }
    RequestHelper::startMission(instance(), *s_mission, nullptr);
}

void cPreset::endMission() {
    s_done = false;
    if (!s_mission) {
        SkipMission("end");
        return;
    }
    RequestHelper::endMission(instance(), *s_mission, {}, cMissionEndBridge::BattleResult());
}

void cPreset::onStartMission(Tovrin1::Network::StartMissionResponse*) {
    s_done = true;
}

void cPreset::onEndMission(Tovrin1::Network::EndMissionResponse*) {
    s_done = true;
}

void cPreset::OpenRetryAlert(int errorCode, const std::function<void()>& retry) {
    mbGameManager::OpenAlert("通信エラー", "Err:" + std::to_string(errorCode), "リトライ", retry);
}

void cPreset::onStartMissionFailed(int errorCode) {
    // Captures nothing: startMission() reads s_mission when the retry runs, so one stored action
    // serves each mission.
    if (!s_retryStart)
        s_retryStart = [] { startMission(); };
    OpenRetryAlert(errorCode, s_retryStart);
}

void cPreset::onEndMissionFailed(int errorCode) {
    if (!s_retryEnd)
        s_retryEnd = [] { endMission(); };
    OpenRetryAlert(errorCode, s_retryEnd);
}
