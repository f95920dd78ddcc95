// The paid roulette's steps on cResultRoulette: the driver over m_ChargePhase, the ticket lookup, the selection,
// the confirmation and gift-box caution, the spin request and the spin's show. The windows and buttons of these
// steps come with the roulette's 2D objects; until then decide() and cancel() answer the step that waits.

#include "game/roulette/cResultRoulette.h"

#include "engine/script/api/Random.h"
#include "engine/script/api/Time.h"
#include "game/data/model/RaidRows.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/duel/Common.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/RequestHelper.h"
#include "game/roulette/RouletteIcons.h"
#include "game/roulette/RouletteListeners.h"
#include "game/roulette/RouletteSteps.h"
#include "game/roulette/mbChargeRouletteAnonymous.h"
#include "game/roulette/mbChargeRouletteHeader.h"
#include "game/roulette/mbRouletteManager.h"
#include "game/roulette/mbRouletteStage.h"
#include "game/sys/NowLoading.h"
#include "game/sys/cBgm.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cIconManager.h"

namespace Tovrin1::Duel {

using Tovrin1::Sys::cScreen;
using Tovrin1_Debug::cDebugSetting;

namespace {

std::shared_ptr<Tovrin1::Model::RouletteInfo> InfoAt(int32_t index) {
    gv* g = gv::Instance();
    if (g == nullptr || g->ChargeRouletteInfoList == nullptr || index < 0 ||
        index >= int32_t(g->ChargeRouletteInfoList->size()))
        return nullptr;
    return (*g->ChargeRouletteInfoList)[size_t(index)];
}

int64_t ParseId(const NString& text) {
    if (!text || text->empty())
        return -1;
    int64_t v = 0;
    for (const char c : *text) {
        if (c < '0' || c > '9' || v > (INT64_MAX - 9) / 10)
            return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

} // namespace

cResultRoulette::eChargePhase cResultRoulette::nextAfterSelect(bool cancel, int64_t gems, int32_t price, bool hasTicket,
                                                               bool online, int64_t giftCount,
                                                               int64_t limitedGiftCount) {
    if (cancel)
        return eChargePhase::End;
    if (gems < price && !hasTicket)
        return eChargePhase::GemShop;
    if (!online || giftCount < limitedGiftCount - 5)
        return eChargePhase::ConfirmPay;
    return eChargePhase::CautionGiftBox;
}

int64_t cResultRoulette::crystal() {
    gv* g = gv::Instance();
    return g != nullptr && g->My != nullptr ? g->My->Crystal : 999;
}

void cResultRoulette::initializeChargeRoulette() {
    m_ChargePhase = eChargePhase::SelectRoulette;
    Tovrin1::Sys::cBgm::Preload(Tovrin1::Sys::eBgmId::BGM_ROULETTE_FANFARE);
    gv* g = gv::Instance();
    m_ChargeRouletteIndex = cDebugSetting::isQRTMenu() && g != nullptr ? g->SelectedChargeRouletteIndex : 0;
    m_ChargeRouletteHeader = mbChargeRouletteHeader::createObject(m_Parent, m_ChargeRouletteIndex);
    for (int32_t k = 0; k < ITEM_NUM && m_Stage != nullptr; ++k)
        m_ChargeRouletteAnonymouses[k] = mbChargeRouletteAnonymous::createObject(m_Stage->m_OffSaucers[k]);
}

void cResultRoulette::ejectAnonymouses() {
    for (const auto& cover : m_ChargeRouletteAnonymouses)
        if (cover != nullptr)
            cover->start(1, 0.25f);
}

void cResultRoulette::enterAnonymouses() {
    for (const auto& cover : m_ChargeRouletteAnonymouses)
        if (cover != nullptr)
            cover->start(-1, 0.25f);
}

IEnumerator cResultRoulette::waitAnswer() {
    m_Decided = m_Cancelled = false;
    while (!m_Decided && !m_Cancelled)
        co_yield nullptr;
}

IEnumerator cResultRoulette::coroutineChargeMode() {
    initializeChargeRoulette();
    ROULETTE_RUN(coroutineGetTicket());
    if (cScreen::IsFade()) {
        cScreen::FadeIn(0.5f);
        while (cScreen::IsFade())
            co_yield nullptr;
    }
    while (m_ChargePhase != eChargePhase::End) {
        switch (m_ChargePhase) {
        case eChargePhase::SelectRoulette:
            ROULETTE_RUN(coroutineChargeSelect());
            break;
        case eChargePhase::ConfirmPay:
            ROULETTE_RUN(coroutineChargeConfirmPay());
            break;
        case eChargePhase::CautionGiftBox:
            ROULETTE_RUN(coroutineCautionGiftBox());
            break;
        case eChargePhase::GemShop:
            ROULETTE_RUN(coroutineChargeGemShop());
            break;
        case eChargePhase::Demonstration:
            ROULETTE_RUN(coroutineChargeDemonstration());
            break;
        case eChargePhase::GiftBoxFull:
            ROULETTE_RUN(coroutineChargeGiftBoxFull());
            break;
        case eChargePhase::GoTitle:
            Logger::error("ChargeRoulette Go Title");
            MenuHelper::changeSceneTitle();
            while (true)
                co_yield nullptr;
        default:
            co_yield nullptr;
            break;
        }
    }
    cScreen::FadeOut();
    while (cScreen::IsFadeExec())
        co_yield nullptr;
    set_IsEnd(true);
}

IEnumerator cResultRoulette::coroutineGetTicket() {
    if (!cDebugSetting::isQRTMenu())
        co_return;
    gv* g = gv::Instance();
    const auto info = InfoAt(g != nullptr ? g->SelectedChargeRouletteIndex : -1);
    if (info == nullptr || ParseId(info->TicketId) < 1) {
        m_TicketItem.reset();
        co_return;
    }
    auto listener = std::make_shared<cItemGetListener>();
    Tovrin1::Network::RequestHelper::getItem(
        [listener](std::optional<Tovrin1::Model::Item> row) {
            if (row)
                listener->onGetItem(std::move(row));
            else
                listener->onGetItemFailed();
        },
        info->TicketId);
    while (!listener->IsEnd)
        co_yield nullptr;
    m_TicketItem = listener->GetItem;
}

IEnumerator cResultRoulette::coroutineChargeSelect() {
    m_CostMode = eCostMode::Normal;
    if (cDebugSetting::isQRTMenu()) {
        gv* g = gv::Instance();
        if (const auto info = InfoAt(g != nullptr ? g->SelectedChargeRouletteIndex : -1);
            info != nullptr && info->IsCampaign)
            m_CostMode = eCostMode::Campaign;
        if (m_TicketItem)
            m_CostMode = eCostMode::Ticket;
    }
    Tovrin1::Sys::cBgm::Play(Tovrin1::Sys::eBgmId::BGM_ROULETTE);
    if (m_ChargeRouletteHeader != nullptr)
        m_ChargeRouletteHeader->set_SelectLock(false);
    ROULETTE_RUN(waitAnswer());
    if (m_ChargeRouletteHeader != nullptr)
        m_ChargeRouletteHeader->set_SelectLock(true);
    gv* g = gv::Instance();
    const bool online = cDebugSetting::isQRTMenu();
    const int64_t gifts = online && g != nullptr && g->My != nullptr ? g->My->GiftCount : 0;
    const int64_t limit = online && g != nullptr && g->My != nullptr ? g->My->LimitedGiftCount : 0;
    m_ChargePhase =
        nextAfterSelect(m_Cancelled, crystal(), ChargePrice(), m_TicketItem.has_value(), online, gifts, limit);
}

IEnumerator cResultRoulette::coroutineChargeConfirmPay() {
    mbRouletteManager::playSe("se_ui_window_open");
    ROULETTE_RUN(waitAnswer());
    m_ChargePhase = m_Cancelled ? eChargePhase::SelectRoulette : eChargePhase::Demonstration;
}

IEnumerator cResultRoulette::coroutineCautionGiftBox() {
    mbRouletteManager::playSe("se_ui_window_open");
    ROULETTE_RUN(waitAnswer());
    if (m_Decided) {
        m_ChargePhase = eChargePhase::ConfirmPay;
    } else {
        m_ChargePhase = eChargePhase::End;
        if (gv* g = gv::Instance(); g != nullptr)
            g->ReturnMenu = std::string("Menu_Home_GiftBox");
    }
}

IEnumerator cResultRoulette::coroutineChargeGemShop() {
    // Whatever the answer, the selection follows; the shop itself opens from the shop screens.
    m_ChargePhase = eChargePhase::SelectRoulette;
    ROULETTE_RUN(waitAnswer());
}

IEnumerator cResultRoulette::coroutineChargeGiftBoxFull() {
    ROULETTE_RUN(waitAnswer());
    m_ChargePhase = eChargePhase::End;
}

IEnumerator cResultRoulette::coroutineNetworkAccess() {
    const auto info =
        InfoAt(m_ChargeRouletteHeader != nullptr ? m_ChargeRouletteHeader->SelectIndex : m_ChargeRouletteIndex);
    const NString id = info != nullptr ? info->Id : NString();
    while (true) {
        ShowRouletteLoading(true);
        m_ChargeRouletteListener = std::make_shared<cChargeRouletteListener>();
        Tovrin1::Network::RequestHelper::roulette(m_ChargeRouletteListener, id,
                                                  m_TicketItem ? &*m_TicketItem : nullptr);
        while (!m_ChargeRouletteListener->IsEnd)
            co_yield nullptr;
        if (!m_ChargeRouletteListener->IsSuccess) {
            ShowRouletteLoading(false);
            while (MessageBox::IsShowing())
                co_yield nullptr;
        }
        if (!m_ChargeRouletteListener->IsRetry)
            break;
    }
    m_RouletteData = m_ChargeRouletteListener->RouletteData;
}

IEnumerator cResultRoulette::coroutineChargeDemonstration() {
    const bool online = cDebugSetting::isQRTMenu();
    if (!online) {
        m_ChargeRouletteListener = std::make_shared<cChargeRouletteListener>();
        m_ChargeRouletteListener->IsEnd = m_ChargeRouletteListener->IsSuccess = true;
        m_RouletteData->StoppableIndexes = {TavroEngine::Random::Range(0, 10)};
    } else {
        co_yield nullptr;
        ROULETTE_RUN(coroutineNetworkAccess());
        if (m_ChargeRouletteListener->IsSuccess && m_RouletteData != nullptr) {
            for (const auto& line : m_RouletteData->ChargeItems)
                for (const auto& item : line)
                    RouletteIcons::loadIcon(item.get());
            while (Tovrin1::Sys::cIconManager::IsLoading())
                co_yield nullptr;
            ROULETTE_RUN(coroutineGetTicket());
        }
        ShowRouletteLoading(false);
        // A spin that succeeded without a usable draw (the listener logged why) counts as failed.
        if (!m_ChargeRouletteListener->IsSuccess || m_RouletteData == nullptr) {
            Logger::error("RequestHelper.roulette error: " + std::to_string(m_ChargeRouletteListener->ErrorCode));
            m_ChargePhase = m_ChargeRouletteListener->ReturnToMenu ? eChargePhase::End : eChargePhase::GoTitle;
            co_return;
        }
    }
    // The covers come off; the spotlight's run: a tap stops it on the server's pocket.
    ejectAnonymouses();
    mbRouletteManager::playSe("se_sys_roulette_remove_mask");
    Common::clearClickDown();
    TavroEngine::Vector2 pos;
    while (!Common::anywhereClickDown(pos))
        co_yield nullptr;
    mbRouletteManager::playSe("se_sys_roulette_push_start");
    const int32_t stop_index = decideStopIndex();
    m_RouletteData->LotteryIndex = int32_t(m_RouletteData->StoppableIndexes[size_t(stop_index)]);
    mbRouletteManager::playSe("se_sys_roulette_blink_last_02");
    Tovrin1::Sys::cBgm::Play(Tovrin1::Sys::eBgmId::BGM_ROULETTE_FANFARE);
    const std::string prize = m_ChargeRouletteListener->getItemName();
    Logger::info("ChargeRoulette prize: " + prize);
    co_yield nullptr;
    while (!Common::anywhereClickDown(pos))
        co_yield nullptr;
    mbRouletteManager::playSe("se_ui_tap_general");
    gv* g = gv::Instance();
    if (online && g != nullptr && g->My != nullptr && g->My->GiftCount >= g->My->LimitedGiftCount)
        m_ChargePhase = eChargePhase::GiftBoxFull;
    else {
        m_ChargePhase = eChargePhase::SelectRoulette;
        enterAnonymouses();
    }
}

} // namespace Tovrin1::Duel
