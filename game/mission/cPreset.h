#pragma once

// A development aid: plays missions 1 to 7 through the server with start and end requests only, without a battle
// (the end request sends the current battle result). Nothing in the game starts it; a developer runs PresetSeq()
// on a behaviour. A failed request opens the game manager's alert, whose "リトライ" sends the same request again,
// while the sequence waits. A chapter that holds no mission row skips that mission (a warning says so) instead of
// waiting for ever. Class-wide state; main thread only.

#include "game/data/model/Mission.h"
#include "game/network/DefaultRequestListener.h"
#include "platform/runtime/IEnumerator.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class cPreset : public Tovrin1::Network::StartMissionListener::IEventListener,
                public Tovrin1::Network::EndMissionListener::IEventListener {
public:
    static constexpr int32_t FIRST_MISSION = 1, LAST_MISSION = 7;

    static IEnumerator PresetSeq();
    // The listener object, made on first use.
    static const std::shared_ptr<cPreset>& instance();

    // Reads the missions of category "0" in the chapter ("1" for missions 1 to 5, "2" for 6 and 7).
    static void getMissionList(const std::string& chapter);
    static void startMission();
    static void endMission();
    // The chapter mission `missionId` is read from.
    static std::string ChapterOf(int32_t missionId) { return missionId < 6 ? "1" : "2"; }

    // The first row of the list, replaced by the first whose id reads as s_missionId; none for an empty list.
    static void onGetMissionList(std::vector<Tovrin1::Model::Mission> list);
    void onStartMission(Tovrin1::Network::StartMissionResponse* res) override;
    void onStartMissionFailed(int errorCode) override;
    void onEndMission(Tovrin1::Network::EndMissionResponse* res) override;
    void onEndMissionFailed(int errorCode) override;

    static inline bool s_done = false;
    static inline int32_t s_missionId = 0;
    static inline std::optional<Tovrin1::Model::Mission> s_mission;

private:
    // The retry actions the failure alerts keep.
    static inline std::function<void()> s_retryStart, s_retryEnd;
    static void OpenRetryAlert(int errorCode, const std::function<void()>& retry);
};
