// The paid roulette's steps on cResultRoulette: the driver over m_ChargePhase, the ticket lookup, the selection,
// the confirmation and gift-box caution, the spin request and the spin's show. The windows and buttons of these
// steps come with the roulette's 2D objects; until then decide() and cancel() answer the step that waits.

#include <vector>

#include "game/duel/mb2dMotion.h"
#include "game/effects/MaterialEffects.h"
#include "game/roulette/cResultRoulette.h"

#include "engine/core/log/Log.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/custom/Utility.h"
#include "game/data/model/RaidRows.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/duel/Common.h"
#include "game/duel/mbDuelButton.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/widgets/BoxKeys.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/model/cPlayerWealth.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/roulette/RouletteIcons.h"
#include "game/roulette/RouletteListeners.h"
#include "game/roulette/RouletteRequestWait.h"
#include "game/roulette/RouletteSteps.h"
#include "game/roulette/mbChargeRouletteAnonymous.h"
#include "game/roulette/mbChargeRouletteHeader.h"
#include "game/roulette/mbRouletteManager.h"
#include "game/roulette/mbRouletteStage.h"
#include "game/sys/Layers.h"
#include "game/sys/NowLoading.h"
#include "game/sys/cBgm.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cDebugSetting.h"
#include "game/gui3d/parts/mbAudioStore.h"
#include "game/sys/cFade.h"
#include "game/sys/cSe.h"
#include "game/sys/cIconManager.h"
#include "game/sys/cMisc.h"
#include "game/sys/cTextObj.h"
#include "game/uikit/Localization.h"

namespace Tovrin1::Duel {

using TavroEngine::GameObject;
using Tovrin1::Sys::cMisc;
using Tovrin1::Sys::cScreen;
using Tovrin1_Debug::cDebugSetting;

namespace {

// The result's text: the message's format with the prize's name as its argument.
std::string PrizeText(const std::string& prize) {
    return System::String::Format(Localization::Get(System::String(u"Message_ChargeRoulette_ItemGet")),
                                  System::String::FromUTF8(prize))
        .ToUTF8();
}

std::shared_ptr<Tovrin1::Model::RouletteInfo> InfoAt(int32_t index) {
    gv* g = gv::Instance();
    if (g == nullptr || g->ChargeRouletteInfoList == nullptr || index < 0 ||
        index >= int32_t(g->ChargeRouletteInfoList->size()))
        return nullptr;
    return (*g->ChargeRouletteInfoList)[size_t(index)];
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
    if (cDebugSetting::isQRTMenu() && g != nullptr && g->My != nullptr)
        return g->My->Crystal;
    return Tovrin1::GM::cUserData::instance()->crystal();
}

void cResultRoulette::initializeChargeRoulette() {
    m_ChargePhase = eChargePhase::SelectRoulette;
    Tovrin1::Sys::cBgm::Preload(Tovrin1::Sys::eBgmId::BGM_ROULETTE_FANFARE);
    gv* g = gv::Instance();
    m_ChargeRouletteIndex = cDebugSetting::isQRTMenu() && g != nullptr ? g->SelectedChargeRouletteIndex : 0;
    m_ChargeRouletteHeader = mbChargeRouletteHeader::createObject(m_Parent, m_ChargeRouletteIndex);
    // The dimming plane stays where the scene manager put it (z -600): at the set's won-pocket show it goes on the
    // set camera's layer to darken the set behind the lifted pocket, and at z -2 it would lie in front of the lifted
    // prize card and darken the prize itself.
    for (int32_t k = 0; k < ITEM_NUM && m_Stage != nullptr; ++k)
        m_ChargeRouletteAnonymouses[k] = mbChargeRouletteAnonymous::createObject(m_Stage->m_OffSaucers[k]);
}

void cResultRoulette::ejectAnonymouses() {
    for (const auto& cover : m_ChargeRouletteAnonymouses)
        if (cover != nullptr)
            cover->eject();
}

void cResultRoulette::enterAnonymouses() {
    for (const auto& cover : m_ChargeRouletteAnonymouses)
        if (cover != nullptr)
            cover->enter();
}

IEnumerator cResultRoulette::waitAnswer(TavroEngine::Vector2 ok, TavroEngine::Vector2 back, bool okTakesTaps) {
    m_Decided = m_Cancelled = false;
    // The step's two buttons take taps at their layout points (853 by 640, origin top left).
    m_WindowOk = createTapBox(u"ChargeRouletteOk", ok.x / 853, 1 - ok.y / 640);
    // A start button that is hidden (the header's takes its place) leaves no live spot behind: a tap on the empty
    // place would start a paid spin.
    if (!okTakesTaps && m_WindowOk != nullptr)
        m_WindowOk->SetActive(false);
    m_WindowCancel = createTapBox(u"ChargeRouletteCancel", back.x / 853, 1 - back.y / 640);
    Common::clearClickDown();
    while (!m_Decided && !m_Cancelled) {
        if (TavroEngine::Vector2 pos; Common::anywhereClickDown(pos))
            tapAt(pos);
        // The keys answer the window as the menus' boxes do: Return its start, Escape and the back key its back.
        if (!m_Decided && !m_Cancelled) {
            const BoxKeys::Press press = BoxKeys::TakeFramePress(true);
            if (press == BoxKeys::Press::Decide)
                m_InChargeSelect ? tapChargeStart() : decide();
            else if (press == BoxKeys::Press::Cancel)
                m_InChargeSelect ? tapChargeBack() : cancel();
        }
        if (!m_Decided && !m_Cancelled)
            co_yield nullptr;
    }
    for (Obj<GameObject>* box : {&m_WindowOk, &m_WindowCancel}) {
        if (*box != nullptr)
            TavroEngine::Object::Destroy(*box);
        *box = nullptr;
    }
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
    if (info == nullptr || cMisc::intParse(System::String::FromUTF8(info->TicketId.value_or("")), -1) < 1) {
        m_TicketItem.reset();
        co_return;
    }
    auto listener = std::make_shared<cItemGetListener>();
    // No row is an answer too: the player holds no such ticket.
    Tovrin1::Network::RequestHelper::getItem({[listener](std::optional<Tovrin1::Model::Item> row) {
                                                  listener->onGetItem(std::move(row));
                                              },
                                              [listener] { listener->onGetItemFailed(); }},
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
    showFadePlane(false);
    // The start button (the header's in the campaign and ticket modes takes its place) and the back arrow, drawn
    // over the tap boxes at their layout points.
    createChargeSelectButtons();
    // The spin hides the header; each selection shows it again and lets it switch roulettes.
    if (m_ChargeRouletteHeader != nullptr) {
        m_ChargeRouletteHeader->gameObject()->SetActive(true);
        m_ChargeRouletteHeader->set_SelectLock(false);
    }
    m_InChargeSelect = true;
    ROULETTE_RUN(waitAnswer({697, 586}, {80, 592}, m_CostMode == eCostMode::Normal));
    m_InChargeSelect = false;
    if (m_ChargeRouletteHeader != nullptr)
        m_ChargeRouletteHeader->set_SelectLock(true);
    gv* g = gv::Instance();
    const bool online = cDebugSetting::isQRTMenu();
    const int64_t gifts = online && g != nullptr && g->My != nullptr ? g->My->GiftCount : 0;
    const int64_t limit = online && g != nullptr && g->My != nullptr ? g->My->LimitedGiftCount : 0;
    m_ChargePhase =
        nextAfterSelect(m_Cancelled, crystal(), ChargePrice(), m_TicketItem.has_value(), online, gifts, limit);
    destroyChargeSelectButtons();
}

IEnumerator cResultRoulette::coroutineChargeConfirmPay() {
    constexpr float Top = 128, Height = 460;
    const System::String name = System::String::FromUTF8(chargeRouletteName());
    const bool ticket = m_CostMode == eCostMode::Ticket && m_TicketItem.has_value();
    const System::String ticketName =
        ticket ? Localization::Get(System::String::FromUTF8(m_TicketItem->Name.value_or(""))) : System::String();
    const System::String message =
        ticket ? System::String::Format(Localization::Get(System::String(u"Message_ChargeRoulette_ConfirmPayTicket")),
                                        ticketName, name)
               : System::String::Format(Localization::Get(System::String(u"Message_ChargeRoulette_ConfirmPay")),
                                        int64_t(ChargePrice()), name);
    const Obj<GameObject> window = createChargeWindow(u"Label_ChargeRoulette_ConfirmPay", message, 32, Height,
                                                      TavroEngine::Vector3(426.5f, Top + Height / 2, -700),
                                                      TavroEngine::Vector3(100, Top + 84, -750));
    addChargeText(window, Localization::Get(System::String(u"Message_ChargeRoulette_Caution")), 24,
                  TavroEngine::Vector3(100, Top + 344, -750));
    if (ticket) {
        const System::String count = System::String::Format(
            Localization::Get(System::String(u"Label_ChargeRoulette_TicketNumber")), ticketName, m_TicketItem->Count);
        if (const Obj<GameObject> line = Sys::cTextObj::Generate(count, Tovrin1::Sys::eOriginIs::CENTER);
            line != nullptr)
            Tovrin1::Custom::Utility::set2D(line, Tovrin1::Sys::eLayout::CENTER,
                                            TavroEngine::Vector3(426.5f, Top + 212, -750),
                                            TavroEngine::Vector3(1, 1, 1), window);
    } else {
        addChargeGemLine(window, Top + 212, -750);
    }
    cMisc::SetLayerRecursively(window, Tovrin1::Sys::eLayer::GUI3D);
    ROULETTE_RUN(answerChargeWindow(int32_t(eHorizontalBar::RedButton), System::String(u"Label_ChargeRoulette_PayOk"),
                                    System::String(u"Label_ChargeRoulette_PayCancel"),
                                    TavroEngine::Vector3(0, 414, -900)));
    m_ChargePhase = m_Cancelled ? eChargePhase::SelectRoulette : eChargePhase::Demonstration;
}

IEnumerator cResultRoulette::coroutineCautionGiftBox() {
    gv* g = gv::Instance();
    const int64_t gifts = g != nullptr && g->My != nullptr ? g->My->GiftCount : 0;
    const int64_t limit = g != nullptr && g->My != nullptr ? g->My->LimitedGiftCount : 0;
    showFadePlane(true);
    createChargeWindow(
        u"Label_ChargeRoulette_CautionGiftBoxTitle",
        System::String::Format(Localization::Get(System::String(u"Label_ChargeRoulette_CautionGiftBoxMessage")), gifts,
                               limit),
        24, 256, TavroEngine::Vector3(426.5f, 320, -900), TavroEngine::Vector3(100, 272, -950));
    createChargeButton(int32_t(eHorizontalBar::GreenButton), System::String(u"Label_ChargeRoulette_CautionGiftBox_Ok"),
                       TavroEngine::Vector3(246.5f, 520, -700), 1);
    createChargeButton(int32_t(eHorizontalBar::BlueButton),
                       System::String(u"Label_ChargeRoulette_CautionGiftBox_ToGiftBox"),
                       TavroEngine::Vector3(606.5f, 520, -700), -1);
    mbRouletteManager::playSe("se_ui_window_open");
    ROULETTE_RUN(unfoldChargeWindow(true));
    ROULETTE_RUN(waitAnswer({246.5f, 520}, {606.5f, 520}));
    mbRouletteManager::playSe("se_ui_select_yes");
    ROULETTE_RUN(unfoldChargeWindow(false));
    if (m_Decided) {
        m_ChargePhase = eChargePhase::ConfirmPay;
    } else {
        m_ChargePhase = eChargePhase::End;
        if (gv* g = gv::Instance(); g != nullptr)
            g->ReturnMenu = std::string("Menu_Home_GiftBox");
    }
}

IEnumerator cResultRoulette::coroutineChargeGemShop() {
    // Whatever the answer, the selection follows and checks the gems again; "to the shop" visits the scene's gem
    // shop first.
    m_ChargePhase = eChargePhase::SelectRoulette;
    const Obj<GameObject> window = createChargeWindow(
        u"Label_ChargeRoulette_ConfirmLackGem",
        System::String::Format(Localization::Get(System::String(u"Message_ChargeRoulette_ConfirmLackGem")),
                               int64_t(ChargePrice()), System::String::FromUTF8(chargeRouletteName())),
        32, 256, TavroEngine::Vector3(426.5f, 320, -900), TavroEngine::Vector3(100, 272, -950));
    addChargeGemLine(window, 410, -950);
    ROULETTE_RUN(
        answerChargeWindow(int32_t(eHorizontalBar::BlueButton), System::String(u"Label_ChargeRoulette_LackGemShop"),
                           System::String(u"Label_ChargeRoulette_LackGemCancel"), TavroEngine::Vector3(0, 520, -700)));
    const bool toShop = m_Decided;
    m_Decided = false;
    // The shop's visit ends on its own frame's wait; a cancel waits that frame here.
    if (toShop)
        ROULETTE_RUN(coroutineGemShop(true));
    else
        co_yield nullptr;
}

IEnumerator cResultRoulette::coroutineChargeGiftBoxFull() {
    // A tap anywhere (or decide()) leaves for the gift box; the window stays until the scene fades out.
    constexpr float Height = 256;
    createChargeWindow(
        u"Label_ChargeRoulette_ConfirmGiftBoxFull",
        System::String::Format(Localization::Get(System::String(u"Message_ChargeRoulette_ConfirmGiftBoxFull")),
                               int64_t(ChargePrice()), System::String::FromUTF8(chargeRouletteName())),
        32, Height, TavroEngine::Vector3(426.5f, 320, -900), TavroEngine::Vector3(100, 272, -950));
    createChargeButton(int32_t(eHorizontalBar::GreenButton),
                       System::String(u"Label_ChargeRoulette_ConfirmGiftBoxFull_Ok"),
                       TavroEngine::Vector3(426.5f, (Height + 640) / 2 + 48, -950), 0);
    mbRouletteManager::playSe("se_ui_window_open");
    showFadePlane(true);
    ROULETTE_RUN(unfoldChargeWindow(true));
    // The tap counts when it is released, as the menus' one-button boxes do.
    m_Decided = false;
    while (!m_Decided && !Common::anywhereClick())
        co_yield nullptr;
    m_Decided = false;
    Common::clearClickDown();
    mbRouletteManager::playSe("se_ui_select_yes");
    m_ChargePhase = eChargePhase::End;
    if (gv* g = gv::Instance(); g != nullptr)
        g->ReturnMenu = std::string("Menu_Home_GiftBox");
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
            // The error message is read on the undimmed roulette; the dimming comes back for the retry.
            ShowRouletteLoading(false);
            showFadePlane(false);
            // Not only while the box shows: the common error dialog opens it from its start, after this step has
            // seen the failure, and a wait on the box alone would end at once and take a Retry for a failure (the
            // scene would go to the title instead of sending the spin again).
            ROULETTE_RUN(WaitForFailureMessage());
            showFadePlane(true);
        }
        if (!m_ChargeRouletteListener->IsRetry)
            break;
    }
    m_RouletteData = m_ChargeRouletteListener->RouletteData;
}

IEnumerator cResultRoulette::coroutineChargeDemonstration() {
    const bool online = cDebugSetting::isQRTMenu();
    // The stop button can run again and the spotlight starts from 0; the price is the one confirmed.
    if (m_Stage != nullptr) {
        m_Stage->setStopButtonReStart();
        m_Stage->setSpotLightAngle(0);
    }
    const int32_t price = ChargePrice();
    if (!online) {
        m_ChargeRouletteListener = std::make_shared<cChargeRouletteListener>();
        m_ChargeRouletteListener->IsEnd = m_ChargeRouletteListener->IsSuccess = true;
        m_RouletteData->StoppableIndexes = {TavroEngine::Random::Range(0, 10)};
    } else {
        // The request goes out once the roulette's music plays (a bounded wait, none when no music is coming).
        co_yield nullptr;
        ROULETTE_RUN(waitForMusic());
        // The dimming plane comes in front of the loading indicator's layer while the request runs.
        const Obj<GameObject> plane =
            mbRouletteManager::Fade != nullptr ? mbRouletteManager::Fade->obj() : Obj<GameObject>();
        TavroEngine::Vector3 fade_pos;
        if (plane != nullptr) {
            fade_pos = plane->transform()->position();
            plane->transform()->set_position(TavroEngine::Vector3(fade_pos.x, fade_pos.y, -950));
        }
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
        if (plane != nullptr)
            plane->transform()->set_position(fade_pos);
        // A spin that succeeded without a usable draw (the listener logged why) counts as failed.
        if (!m_ChargeRouletteListener->IsSuccess || m_RouletteData == nullptr) {
            Logger::error("RequestHelper.roulette error: " + std::to_string(m_ChargeRouletteListener->ErrorCode));
            m_ChargePhase = m_ChargeRouletteListener->ReturnToMenu ? eChargePhase::End : eChargePhase::GoTitle;
            co_return;
        }
    }
    // Payment and prizes: the gems kept locally drop by the price, the header goes, each pocket shows its prizes.
    {
        const auto& user = Tovrin1::GM::cUserData::instance();
        user->set_crystal(user->crystal() - price);
    }
    if (m_ChargeRouletteHeader != nullptr)
        m_ChargeRouletteHeader->gameObject()->SetActive(false);
    createChargeCards();
    co_yield nullptr;
    // The prizes spread sideways, the covers come off, the set darkens to one spotlight beam; a touch starts the
    // spin.
    spreadChargeCards();
    ejectAnonymouses();
    showFadePlane(false);
    mbRouletteManager::playSe("se_sys_roulette_remove_mask");
    // The set darkens to one spotlight beam, and the start caption unfolds until the touch.
    if (m_Stage != nullptr) {
        if (m_Stage->m_BG_Color != nullptr)
            m_Stage->m_BG_Color->m_color = TavroEngine::Color(0.35f, 0.35f, 0.35f, 1);
        m_Stage->switchNeon(false);
        if (m_Stage->m_DirectionalLight != nullptr)
            m_Stage->m_DirectionalLight->SetActive(false);
        m_Stage->switchSpotLight(1);
    }
    Obj<GameObject> caption_belt = createChargeCaption("tap_to_roulette_start", 0.25f);
    Common::clearClickDown();
    TavroEngine::Vector2 pos;
    while (!Common::anywhereClickDown(pos))
        co_yield nullptr;
    mbRouletteManager::playSe("se_ui_tap_general");
    if (caption_belt != nullptr)
        if (const Obj<mb2dBand> band_script = caption_belt->GetComponent<mb2dBand>(); band_script != nullptr)
            band_script->close(0.25f);
    co_yield nullptr;

    constexpr float ItemTheta = 36, MaxSpeed = 540, ChargeOffsetTheta = 180;
    if (m_Stage != nullptr)
        m_Stage->switchSpotLight(2);
    // The paid roulette keeps the first turn's offset at 0, so the spin starts from 0.
    const float start_angle = sliceAngle((5 - float(m_FirstTurnOffset)) * ItemTheta + ChargeOffsetTheta);
    // The rolling sound loops from the start until the spotlight stands on the won pocket.
    Ref<Sys::cSePlayer> loop_se;
    if (mbRouletteManager::AudioStore != nullptr)
        loop_se = mbRouletteManager::AudioStore->playSlot(System::String(u"se_sys_roulette_roll_loop"), true);
    // Acceleration to the full speed in 0.75 s (the spotlight turns 202.5 degrees).
    {
        const float a = MaxSpeed / 0.75f;
        float time = 0;
        do {
            time = std::min(time + TavroEngine::Time::deltaTime(), 0.75f);
            setSpotLightTurn(sliceAngle(start_angle + a * time * time / 2));
            co_yield nullptr;
        } while (time < 0.75f);
    }
    // The steady spin until a touch after its first quarter second, or the stop button's own end after ten seconds.
    {
        float time = 0;
        bool button_on = false, blink_started = false;
        Common::clearClickDown();
        while (true) {
            if (steadySpinStops(time, button_on, blink_started))
                break;
            time += TavroEngine::Time::deltaTime();
            setSpotLightTurn(sliceAngle(getSpotLightTurn() + MaxSpeed * TavroEngine::Time::deltaTime()));
            co_yield nullptr;
        }
    }
    // The stop: at least one and a half more turns onto the server's pocket, sometimes past it and back.
    if (m_Stage != nullptr)
        m_Stage->setStoptButtonActive(false);
    mbRouletteManager::playSe("se_sys_roulette_push_start");
    const int32_t stop_index = decideStopIndex();
    m_RouletteData->LotteryIndex = int32_t(m_RouletteData->StoppableIndexes[size_t(stop_index)]);
    const int32_t won = m_RouletteData->LotteryIndex;
    {
        const float start_rotate_y = sliceAngle(getSpotLightTurn());
        const float stop_rotate_y = sliceAngle(ItemTheta * float(won));
        float rest = stop_rotate_y - start_rotate_y;
        if (rest < 0)
            rest += 360;
        if (rest < 270)
            rest += 360;
        rest += 360;
        const int32_t pattern = TavroEngine::Random::value() < 0.4f ? -1 : 0;
        rest -= TavroEngine::Random::Range(0.125f, 0.4375f) * ItemTheta * float(pattern);
        const float end = 2 * rest / MaxSpeed, a = end > 0 ? 2 * (rest - end * MaxSpeed) / (end * end) : 0;
        for (float time = 0; time < end;) {
            time = std::min(time + TavroEngine::Time::deltaTime(), end);
            setSpotLightTurn(sliceAngle(start_rotate_y + MaxSpeed * time + a * time * time / 2));
            co_yield nullptr;
        }
        if (pattern != 0) {
            const float from = sliceAngle(getSpotLightTurn());
            float back = sliceAngle(stop_rotate_y - from);
            if (back > 180)
                back -= 360;
            for (float time = 0; time < 0.25f;) {
                time = std::min(time + TavroEngine::Time::deltaTime(), 0.25f);
                const float r = 1 - time / 0.25f;
                setSpotLightTurn(sliceAngle(from + back - back * r * r));
                co_yield nullptr;
            }
        }
    }
    // The result: the other pockets' prizes close, the won pocket's lift towards the camera, the prize effect by
    // rarity, then the prize text until a touch.
    mbRouletteManager::playSe("se_sys_roulette_blink_last_02");
    if (loop_se != nullptr)
        loop_se->Stop();
    Tovrin1::Sys::cBgm::Play(Tovrin1::Sys::eBgmId::BGM_ROULETTE_FANFARE);
    for (int32_t i = 0; i < ITEM_NUM; ++i)
        if (i != won)
            for (const auto& card : m_ChargeItemThumbnails[i])
                if (card != nullptr)
                    card->close();
    ROULETTE_RUN(RouletteWait(1.5f));
    if (const Obj<GameObject> holder = m_ItemUnions[won]; holder != nullptr) {
        const Obj<TavroEngine::Transform> t = holder->transform();
        t->SetParent(nullptr, true);
        cMisc::SetLayerRecursively(holder, Tovrin1::Sys::eLayer::EffectUnderGUI);
        const TavroEngine::Vector3 p0 = t->position(), e0 = t->eulerAngles(), s0 = t->localScale();
        const TavroEngine::Vector3 p1(0, 0.625f, 0), e1(30, 0, 0), s1(0.015f, 0.015f, 0.00025f);
        const auto lerp = [](const TavroEngine::Vector3& a, const TavroEngine::Vector3& b, float r) {
            return TavroEngine::Vector3(a.x + (b.x - a.x) * r, a.y + (b.y - a.y) * r, a.z + (b.z - a.z) * r);
        };
        for (float time = 0; time < 0.35f;) {
            time = std::min(time + TavroEngine::Time::deltaTime(), 0.35f);
            if (time >= 0.35f)
                for (const auto& card : m_ChargeItemThumbnails[won])
                    if (card != nullptr)
                        card->switchChargeRouletteLastMode();
            const float r = (time / 0.35f) * (time / 0.35f);
            t->set_position(lerp(p0, p1, r));
            t->set_eulerAngles(lerp(e0, e1, r));
            t->set_localScale(lerp(s0, s1, r));
            co_yield nullptr;
        }
    }
    co_yield nullptr;
    // The dimming plane darkens the set behind the lifted pocket.
    const Obj<GameObject> fade_plane =
        mbRouletteManager::Fade != nullptr ? mbRouletteManager::Fade->obj() : Obj<GameObject>();
    if (fade_plane != nullptr) {
        cMisc::SetLayerRecursively(fade_plane, Tovrin1::Sys::eLayer::mdl_enemy);
        fade_plane->SetActive(true);
    }
    const auto& response = m_ChargeRouletteListener->RouletteResponse;
    const int32_t rarity = response != nullptr ? int32_t(response->IsRare) : TavroEngine::Random::Range(0, 3);
    if (m_Stage != nullptr) {
        m_Stage->switchSpotLight(0);
        m_Stage->startGetEffect(rarity);
    }
    playRareSe(rarity);
    ROULETTE_RUN(RouletteWait(1.5f));
    const std::string prize = m_ChargeRouletteListener->getItemName();
    m_ChargePrizeText = PrizeText(prize);
    PrintfConsole("ChargeRoulette: pocket %d won: %s\n", int(won), m_ChargePrizeText.c_str());
    Obj<GameObject> item_get_window = createPrizeWindow(System::String::FromUTF8(m_ChargePrizeText));
    Common::clearClickDown();
    while (!Common::anywhereClickDown(pos))
        co_yield nullptr;
    mbRouletteManager::playSe("se_ui_tap_general");
    if (m_Stage != nullptr)
        m_Stage->stopGetEffect();
    if (m_ItemUnions[won] != nullptr)
        m_ItemUnions[won]->SetActive(false);
    m_ChargePrizeText.clear();
    gv* g = gv::Instance();
    if (online && g != nullptr && g->My != nullptr && g->My->GiftCount >= g->My->LimitedGiftCount)
        m_ChargePhase = eChargePhase::GiftBoxFull;
    else {
        m_ChargePhase = eChargePhase::SelectRoulette;
        enterAnonymouses();
    }
    Custom::Utility::destroy(caption_belt);
    cMisc::DestroyObj(item_get_window);
    if (fade_plane != nullptr)
        cMisc::SetLayerRecursively(fade_plane, Tovrin1::Sys::eLayer::GUI3D);
    if (m_Stage != nullptr) {
        if (m_Stage->m_DirectionalLight != nullptr)
            m_Stage->m_DirectionalLight->SetActive(true);
        m_Stage->switchNeon(true);
        if (m_Stage->m_BG_Color != nullptr)
            m_Stage->m_BG_Color->m_color = TavroEngine::Color(1, 1, 1, 1);
    }
}

float cResultRoulette::getSpotLightTurn() const {
    // The spin goes on from where the set's spotlight stands.
    if (m_Stage != nullptr && m_Stage->m_ChargeSpotLight != nullptr)
        return m_Stage->m_ChargeSpotLight->transform()->eulerAngles().y;
    return m_SpotLightTurn;
}

void cResultRoulette::setSpotLightTurn(float angle) {
    m_SpotLightTurn = angle;
    if (m_Stage != nullptr)
        m_Stage->setSpotLightAngle(angle);
}

void cResultRoulette::createChargeCards() {
    const Obj<GameObject> flash = m_Stage != nullptr ? m_Stage->m_BonusFlash : nullptr;
    for (int32_t i = 0; i < ITEM_NUM; ++i) {
        if (m_ItemUnions[i] != nullptr)
            Tovrin1::Custom::Utility::destroy(m_ItemUnions[i]);
        m_ItemUnions[i] = GameObject::Create(System::String::FromUTF8("ItemUnion" + std::to_string(i)));
        const Obj<GameObject> saucer = m_Stage != nullptr ? m_Stage->m_OffSaucers[i] : nullptr;
        const Obj<TavroEngine::Transform> holder = m_ItemUnions[i]->transform();
        holder->SetParent(saucer != nullptr ? saucer->transform() : m_Parent->transform(), false);
        holder->set_localScale(TavroEngine::Vector3(0.00175f, 0.00175f, 0.0001f));
        holder->set_localPosition(TavroEngine::Vector3(0, 0.025f, 0.1f));
        const auto* line =
            size_t(i) < m_RouletteData->ChargeItems.size() ? &m_RouletteData->ChargeItems[size_t(i)] : nullptr;
        for (int32_t n = 0; n < 3; ++n) {
            auto& card = m_ChargeItemThumbnails[i][n];
            if (card != nullptr)
                card->destroyThumbnail();
            card = nullptr;
            if (line == nullptr || n >= int32_t(line->size()) || (*line)[size_t(n)] == nullptr)
                continue;
            card = MakeRef<cRewardThumbnail>();
            card->setChargeRouletteMode();
            card->setData((*line)[size_t(n)]);
            card->setEffect(flash);
            card->justOpen();
            const Obj<TavroEngine::Transform> root = card->getGameObject()->transform();
            const TavroEngine::Vector3 scale = root->localScale();
            root->SetParent(holder, false);
            root->set_localScale(scale);
            root->set_localPosition(TavroEngine::Vector3(0, THUMBNAIL_Y, THUMBNAIL_Z));
        }
        cMisc::SetLayerRecursively(m_ItemUnions[i], Tovrin1::Sys::eLayer::Default);
        // The stage lays the pillars down (world x -90): the holder stands back up as the reward roulette's do, and
        // leans 30 degrees more toward the set's camera. Left in the pillar's own plane, the cards lay inside the
        // pillars, and every pocket showed a blank block.
        const TavroEngine::Vector3 e = holder->localEulerAngles();
        holder->set_localEulerAngles(TavroEngine::Vector3(e.x + (saucer != nullptr ? 90 : 0) + 30, e.y, e.z));
    }
}

void cResultRoulette::spreadChargeCards() {
    // Spread sideways from the middle: three prizes to -66, 0, 66 (the first stays), two to 33 and -33.
    const auto at = [](float x) { return TavroEngine::Vector3(x, THUMBNAIL_Y, THUMBNAIL_Z); };
    for (const auto& line : m_ChargeItemThumbnails) {
        // The spread takes the cards that were made, in order: a line with an empty slot between two prizes
        // spreads its two prizes (the slot itself has no card to move).
        std::vector<cRewardThumbnail*> cards;
        for (const auto& card : line)
            if (card != nullptr)
                cards.push_back(card.Get());
        if (cards.size() == 3) {
            cards[1]->move(at(-66), 0.25f, 0);
            cards[2]->move(at(66), 0.25f, 0);
        } else if (cards.size() == 2) {
            cards[0]->move(at(33), 0.25f, 0);
            cards[1]->move(at(-33), 0.25f, 0);
        }
    }
}

} // namespace Tovrin1::Duel
