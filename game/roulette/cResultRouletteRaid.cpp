// The raid roulette's prize registration at the end of the result list's collection: the won and bought pockets'
// prizes, bonus items and rare drops of the raid's draw sent in three lists for the raid the player selected, with
// the failure's message waited for and a Retry sending again; a failure given up goes back to the title.

#include "game/roulette/cResultRoulette.h"

#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/mission/cAddRewardBridge.h"
#include "game/network/RequestHelper.h"
#include "game/roulette/RouletteListeners.h"
#include "game/roulette/RouletteRequestWait.h"
#include "game/roulette/RouletteSteps.h"
#include "game/roulette/mbRouletteManager.h"
#include "game/sys/cFade.h"

namespace Tovrin1::Duel {

namespace {

void ShowFadePlane(bool show) {
    if (mbRouletteManager::Fade != nullptr && mbRouletteManager::Fade->obj() != nullptr)
        mbRouletteManager::Fade->obj()->SetActive(show);
}

} // namespace

IEnumerator cResultRoulette::coroutineRaidRegistration(std::vector<int32_t> selIdx) {
    std::vector<cAddRewardBridge::Item> list1, list2, list3;
    cAddRewardBridge::listup(list1, list2, list3, m_RouletteData != nullptr ? m_RouletteData->RaidResponse.get() : nullptr,
                             &selIdx);
    gv* g = gv::Instance();
    const NString raid_id =
        g != nullptr && g->SelectedRunningRaidData != nullptr ? g->SelectedRunningRaidData->UserRaidId : NString();
    while (true) {
        ShowRouletteLoading(true);
        m_RaidListener = std::make_shared<cAddRaidRewardListener>();
        Tovrin1::Network::RequestHelper::addRaidRouletteReward(m_RaidListener, raid_id, list1, list2, list3, {});
        while (!m_RaidListener->IsEnd)
            co_yield nullptr;
        if (!m_RaidListener->IsSuccess) {
            ShowRouletteLoading(false);
            ShowFadePlane(false);
            ROULETTE_RUN(WaitForFailureMessage());
            ShowFadePlane(true);
        }
        if (!m_RaidListener->IsRetry)
            break;
    }
    if (!m_RaidListener->IsSuccess) {
        Logger::error("addRaidReward error! " + std::to_string(m_RaidListener->ErrorCode));
        MenuHelper::changeSceneTitle();
    }
    ShowRouletteLoading(false);
}

} // namespace Tovrin1::Duel
