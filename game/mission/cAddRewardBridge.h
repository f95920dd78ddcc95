#pragma once

// Claims the pockets picked on the reward roulette of a normal mission: "/add_reward" with, per picked pocket and
// in pick order, the roulette pocket, the item bonus and the rare drop at that pocket number (a placeholder with
// item id 0, count 0, the pocket and kind None where the reply has none), so the three lists stay parallel; the
// definite rare drops go as an empty list. The roulette's confirm step (and the roulette restart) run Sequence and
// wait while IsBusy(). Every failure goes to the common error dialog after the loading indicator is hidden (Title
// ends at the title, None and Retry resend the same lists). Class-wide state; main thread only.

#include "game/network/DefaultRequestListener.h"
#include "game/network/MissionResponses.h"
#include "game/network/Requests.h"
#include "platform/runtime/IEnumerator.h"

#include <cstdint>
#include <memory>
#include <vector>

class cAddRewardBridge : public Tovrin1::Network::AddRewardListener::IEventListener {
public:
    using Item = ::AddRewardRequest::Item;
    using RoulettePocket = Tovrin1::Network::EndMissionResponse::RoulettePocket;

    static const std::shared_ptr<cAddRewardBridge>& instance();
    static bool IsBusy() { return s_inst != nullptr; }

    static IEnumerator Sequence(std::vector<int32_t> selIdx);
    static void listup(std::vector<Item>& rewards, std::vector<Item>& itemBonus, std::vector<Item>& rareDrops,
                       const Tovrin1::Network::EndMissionResponse* res, const std::vector<int32_t>* selIdx);
    static Item GetItem(const std::vector<RoulettePocket>* pockets, int32_t pocket);
    static Item RoulettePocket2Item(const RoulettePocket& pocket);
    static void addReward();

    void onAddReward(Tovrin1::Network::AddRewardResponse* res) override;
    void onAddRewardFailed(int errorCode) override;

    static void Reset();

private:
    static inline bool s_done = false;
    static inline std::shared_ptr<cAddRewardBridge> s_inst;
    static inline std::vector<Item> s_rewards, s_itemBonus, s_rareDrops, s_definiteRareDrops;
};
