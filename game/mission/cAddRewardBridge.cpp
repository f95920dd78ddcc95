/*
 * Sends the picked roulette pockets as a reward claim and holds a coroutine until the server
 * accepts it. Sequence turns the last end-mission reply and the picked indexes into three static
 * lists, addReward sends them, and onAddReward sets s_done, which lets Sequence clear the lists
 * and drop the instance. A failure leaves s_done false, so the coroutine keeps waiting while a
 * resend uses the same lists.
 */
#include "game/mission/cAddRewardBridge.h"

#include "game/data/model/Mission.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/CommonErrorHelper.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/mission/cMissionEndBridge.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/model/cBattleParam.h"
#include "game/network/RequestHelper.h"
#include "game/screens/mission/cMissionFlowErrors.h"
#include "game/sys/NowLoading.h"
#include "game/sys/cMisc.h"

const std::shared_ptr<cAddRewardBridge>& cAddRewardBridge::instance() {
    if (s_inst == nullptr)
        s_inst = std::make_shared<cAddRewardBridge>();
    return s_inst;
}

void cAddRewardBridge::Reset() {
    s_done = false;
    s_inst = nullptr;
    s_rewards.clear();
    s_itemBonus.clear();
    s_rareDrops.clear();
    s_definiteRareDrops.clear();
}

cAddRewardBridge::Item cAddRewardBridge::RoulettePocket2Item(const RoulettePocket& pocket) {
    Item item;
    item.ItemId = pocket.ItemId ? Tovrin1::Sys::cMisc::intParse(System::String::FromUTF8(*pocket.ItemId), 0) : 0;
    item.ItemCount = pocket.Count;
    item.Pocket = pocket.Pocket;
    item.ItemType = int32_t(pocket.Type);
    return item;
}

// The first entry with the pocket number wins. A null list and a number that is not in the list
// both end in the placeholder.
cAddRewardBridge::Item cAddRewardBridge::GetItem(const std::vector<RoulettePocket>* pockets, int32_t pocket) {
    if (pockets != nullptr)
        for (const RoulettePocket& p : *pockets)
            if (p.Pocket == pocket)
                return RoulettePocket2Item(p);
    Item placeholder;
    placeholder.Pocket = pocket;
    return placeholder;
}

void cAddRewardBridge::listup(std::vector<Item>& rewards, std::vector<Item>& itemBonus, std::vector<Item>& rareDrops,
                              const Tovrin1::Network::EndMissionResponse* res, const std::vector<int32_t>* selIdx) {
    rewards.clear();
    itemBonus.clear();
    rareDrops.clear();
    if (selIdx == nullptr)
        return;
    // Each pick adds one entry to each list. Picks 4 and 1 with an item bonus only at pocket 1
    // give a placeholder for 4 first, then the bonus.
    for (const int32_t n : *selIdx) {
        rewards.push_back(GetItem(res != nullptr ? &res->RoulettePockets : nullptr, n));
        itemBonus.push_back(GetItem(res != nullptr ? res->ItemBonus.get() : nullptr, n));
        rareDrops.push_back(GetItem(res != nullptr ? res->RareDrops.get() : nullptr, n));
    }
}

IEnumerator cAddRewardBridge::Sequence(std::vector<int32_t> selIdx) {
    const auto reply = cMissionEndBridge::endMissionRes;
    listup(s_rewards, s_itemBonus, s_rareDrops, reply.get(), &selIdx);
    addReward();
    co_yield nullptr;
    while (!s_done)
        co_yield nullptr;
    s_rewards.clear();
    s_itemBonus.clear();
    s_rareDrops.clear();
    s_inst = nullptr;
}

void cAddRewardBridge::addReward() {
    Logger::info("addReward()");
    // Cleared before the request goes out, so a reply that arrives during the send is not wiped
    // afterwards.
    s_done = false;
    Tovrin1::Model::Mission mission;
    // Without a started mission only the interrupted mission's id is filled in; the other fields
    // keep their defaults.
    if (const auto& m = cMissionStartBridge::mission(); m != nullptr)
        mission = *m;
    else if (gv* g = gv::Instance(); g != nullptr)
        mission.Id = g->InterruptMissionId;
    Tovrin1::Network::RequestHelper::addReward(instance(), mission, s_rewards, s_itemBonus, s_rareDrops,
                                               s_definiteRareDrops);
}

void cAddRewardBridge::onAddReward(Tovrin1::Network::AddRewardResponse*) {
    Logger::info("===onAddReward===");
    s_done = true;
}

void cAddRewardBridge::onAddRewardFailed(int errorCode) {
    Logger::info("===onAddRewardFailed=== err=" + std::to_string(errorCode));
    // One hide may not end the display, so it is repeated until the indicator reports hidden; the
    // limit of 64 keeps the loop finite.
    if (const Obj<NowLoading> loading = NowLoading::Instance(); loading != nullptr)
        for (int guard = 0; guard < 64 && loading->isShowing(); ++guard)
            loading->hide();
    cMissionFlowErrors::Menu(errorCode, [](cMissionFlowErrors::Type type) {
        if (type == cMissionFlowErrors::Type::Title) {
            Tovrin1::GM::cBattleParam::MissionEnd();
            cMissionStartBridge::resetUICommonCameraDepth();
            cMissionFlowErrors::Title();
            return;
        }
        addReward();
    });
}
