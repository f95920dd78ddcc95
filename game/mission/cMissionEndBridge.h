#pragma once

// The road out of a mission: reports its end to the game server ("/end_mission") and turns the reply into the reward
// roulette's data. The chase's win and the duel's battle demo send the request early with Start(false) while the
// player is still busy; the duel's win sequence (and the roulette restart) later run Sequence(false), which takes
// the pending request over, waits for the reply and stores the roulette data in the battle parameters. The reply
// stays in endMissionRes for the result panels, the roulette and the add-reward bridge until the next one.
// Failures: the raid and event codes (260 to 263, 226) show their own message and end at the title; every other
// code goes to the common error dialog (Title ends at the title, None and Retry resend under the loading
// indicator). Requests survive scene changes by themselves: the HTTP client is no game object here, so there is
// no "/HttpClient" object to look up and pin across scene loads (and no "no /HttpClient" line to log).
//
// The conversions of the reply's records into reward entries are class-wide operations too.
// Class-wide state, one listener instance while busy; main thread only.

#include "game/model/cRouletteData.h"
#include "game/network/DefaultRequestListener.h"
#include "game/network/MissionResponses.h"
#include "game/network/Requests.h"
#include "platform/runtime/IEnumerator.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tovrin1::Model {
class Gift;
class Reward;
} // namespace Tovrin1::Model

class cMissionEndBridge : public Tovrin1::Network::EndMissionListener::IEventListener {
public:
    using EndMissionResponse = Tovrin1::Network::EndMissionResponse;
    using RoulettePocket = EndMissionResponse::RoulettePocket;
    using DefiniteReward = EndMissionResponse::DefiniteReward;
    using cRewardItemPtr = Tovrin1::GM::cRewardItemPtr;

    static constexpr int32_t ITEM_NUM = 10;

    static const std::shared_ptr<cMissionEndBridge>& instance();
    static bool IsBusy() { return s_inst != nullptr; }
    // The last reply; it stays after the sequence until the next one replaces it.
    static inline std::shared_ptr<EndMissionResponse> endMissionRes;
    static bool isStart() { return s_isStart; }
    static void set_isStart(bool v) { s_isStart = v; }
    static bool isRaidFail() { return s_isRaidFail; }
    static void set_isRaidFail(bool v) { s_isRaidFail = v; }

    // Sends the end request chosen by the restart flag, the event mission and the raid flags.
    static void endMission();
    // The end request's battle result, from the battle parameters' counters.
    static ::EndMissionRequest::MissionResultBase BattleResult();
    // Sends the request unless an early one is pending.
    static void Start(bool raidFail = false);
    // Sends or takes over the request, waits for the reply, stores the roulette data (none for a lost raid).
    static IEnumerator Sequence(bool raidFail);

    void onEndMission(EndMissionResponse* res) override;
    void onEndMissionFailed(int errorCode) override;

    // ---- The reply's records as reward entries ----
    static Tovrin1::GM::cRouletteDataPtr makeRouletteData(const EndMissionResponse& res);
    // Null for a count of 0, for id 0 of any kind but Kor and Crystal, and for kinds without an entry.
    static cRewardItemPtr ToRewardItem(int32_t id, GameEnum::Item type, GameEnum::ItemUseType useType,
                                       GameEnum::Rarity rarity, int64_t count, int64_t level, int64_t compositionCount,
                                       bool isAntiEnemy, GameEnum::IconBackground iconBackground);
    static cRewardItemPtr ToRewardItem(const NString& itemId, GameEnum::Item type, GameEnum::ItemUseType useType,
                                       GameEnum::Rarity rarity, int64_t count, int64_t level, int64_t compositionCount,
                                       bool isAntiEnemy, GameEnum::IconBackground iconBackground);
    static cRewardItemPtr RoulettePocket2RewardItem(const RoulettePocket& pocket);
    static cRewardItemPtr Gift2RewardItem(const Tovrin1::Model::Gift& gift);
    static cRewardItemPtr Reward2RewardItem(const Tovrin1::Model::Reward& reward);
    static cRewardItemPtr Equipment2RewardItem(const NString& assetName, GameEnum::Rarity rarity, int64_t level,
                                               int64_t count, GameEnum::IconBackground iconBackground);
    // Null for no reply, no definite rare drop or an empty list.
    static std::shared_ptr<std::vector<cRewardItemPtr>> extractDefiniteReward(const EndMissionResponse* res);
    static std::shared_ptr<std::vector<cRewardItemPtr>> getDefiniteReward() {
        return extractDefiniteReward(endMissionRes.get());
    }

    // How often Start ran (the chase flow's tests count it).
    static inline int32_t s_Started = 0;
    // The last reply's pieces for tests and the restart: forgets everything (tests).
    static void Reset();

private:
    static void failToTitle();

    static inline bool s_done = false;
    static inline bool s_isStart = false;
    static inline bool s_isRaidFail = false;
    static inline std::shared_ptr<cMissionEndBridge> s_inst;
    // Cleared when a sequence ends; nothing fills it.
    static inline std::shared_ptr<std::vector<Tovrin1::Model::Reward>> s_rewardList;
};
