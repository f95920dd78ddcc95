// The roulettes' drawn buttons: the reward selection's decide and detail buttons and the paid selection's start
// button and back arrow, drawn from the duel atlas over the tap boxes that sit at the same layout points. Either way
// in (a drawn button's own tap or a tap box's ray) ends in the same once-only callback, so the answers do not depend
// on which of the two met the touch. Without the atlas nothing is drawn and the tap boxes stay the way in.

#include "game/roulette/cResultRoulette.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/custom/Utility.h"
#include "game/duel/mb2dMotion.h"
#include "game/duel/mbDuelButton.h"
#include "game/data/model/RaidRows.h"
#include "game/data/session/gv.h"
#include "game/roulette/mbChargeRouletteHeader.h"
#include "game/roulette/mbRouletteManager.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/Layers.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/uikit/Localization.h"

namespace Tovrin1::Duel {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

Obj<GameObject> cResultRoulette::createDrawnButton(const System::String& label, Vector3 pos, bool decide) {
    const Obj<GameObject> button = mbDuelButton::createSpecialButton(
        label,
        [this, decide](const Obj<GameObject>&) {
            // Only the selection screen takes them: a late tap must not answer a window that opened meanwhile.
            if (!m_SelectPermission)
                return;
            if (decide)
                tapDecide();
            else
                showDetail();
        },
        0, 0);
    if (button == nullptr)
        return nullptr;
    Custom::Utility::set2D(button, Sys::eLayout::RIGHT, pos, Vector3(1, 1, 1), m_Parent);
    Sys::cMisc::SetLayerRecursively(button, Sys::eLayer::GUI3D);
    button->AddComponent<mb2dBand>()->open(0.25f);
    return button;
}

void cResultRoulette::createSelectionButtons() {
    createDecideButton();
    createDetailButton();
    m_DecideDrawn = createDrawnButton(Localization::Get(System::String(u"roulette_button_decide")),
                                      Vector3(697, 586, -700), true);
    m_DetailDrawn = createDrawnButton(System::String::FromUTF8(m_DetailButtonLabel), Vector3(697, 70, -700), false);
}

void cResultRoulette::setSelectionButtonsActive(bool active) {
    for (const auto& button : {m_DecideButton, m_DetailButton, m_DecideDrawn, m_DetailDrawn})
        if (button != nullptr)
            button->SetActive(active);
}

void cResultRoulette::tapDecide() {
    if (m_Decided)
        return;
    mbRouletteManager::playSe("se_ui_execution");
    m_Decided = true;
}

void cResultRoulette::tapChargeStart() {
    if (m_Decided || m_Cancelled)
        return;
    mbRouletteManager::playSe("se_ui_execution");
    m_Decided = true;
}

void cResultRoulette::tapChargeBack() {
    if (m_Decided || m_Cancelled)
        return;
    mbRouletteManager::playSe("se_ui_back");
    m_Cancelled = true;
}

} // namespace Tovrin1::Duel

namespace Tovrin1::Duel {

void cResultRoulette::createChargeSelectButtons() {
    const System::String text = System::String::Format(
        Localization::Get(System::String(u"Label_ChargeRoulette_Start")), int64_t(ChargePrice()));
    m_ChargeStartDrawn = mbDuelButton::createSpecialButton(
        text, [this](const Obj<GameObject>&) { tapChargeStart(); }, 0, 0);
    if (m_ChargeStartDrawn != nullptr) {
        Custom::Utility::set2D(m_ChargeStartDrawn, Sys::eLayout::RIGHT, Vector3(697, 586, -700), Vector3(1, 1, 1),
                               m_Parent);
        Sys::cMisc::SetLayerRecursively(m_ChargeStartDrawn, Sys::eLayer::GUI3D);
        if (m_CostMode != eCostMode::Normal)
            m_ChargeStartDrawn->SetActive(false);
    }
    // A ticket or a campaign starts from the header's own button instead, written for it.
    m_HeaderStartButton = nullptr;
    if (m_CostMode == eCostMode::Ticket && m_TicketItem.has_value()) {
        m_HeaderStartButton = mbChargeRouletteStartButton::FindAndGet(System::String(u"ChargeRouletteCenter"));
        if (m_HeaderStartButton != nullptr)
            m_HeaderStartButton->setText(System::String::Format(
                Localization::Get(System::String(u"Label_ChargeRoulette_StartTicket")),
                Localization::Get(System::String::FromUTF8(m_TicketItem->Name.value_or(""))), m_TicketItem->Count));
    } else if (m_CostMode == eCostMode::Campaign) {
        m_HeaderStartButton = mbChargeRouletteStartButton::FindAndGet(System::String(u"ChargeRouletteRight"));
        if (m_HeaderStartButton != nullptr) {
            const gv* g = gv::Instance();
            const auto* list = g != nullptr ? g->ChargeRouletteInfoList.get() : nullptr;
            const auto info = list != nullptr && m_ChargeRouletteIndex >= 0 && m_ChargeRouletteIndex < int32_t(list->size())
                                  ? (*list)[size_t(m_ChargeRouletteIndex)]
                                  : nullptr;
            m_HeaderStartButton->setText(
                Tovrin1_Debug::cDebugSetting::isQRTMenu() && info != nullptr
                    ? System::String::Format(Localization::Get(System::String::FromUTF8(info->ExecuteMessage.value_or(""))),
                                             int64_t(ChargePrice()))
                    : System::String());
        }
    }
    if (m_HeaderStartButton != nullptr) {
        m_HeaderStartButton->gameObject()->SetActive(true);
        m_HeaderStartButton->setCallBack([this](const Obj<GameObject>&) { tapChargeStart(); });
    }
    const Obj<mbDuelBackButton> back = mbDuelBackButton::createObj();
    m_ChargeBackDrawn = back->gameObject();
    Custom::Utility::set2D(m_ChargeBackDrawn, Sys::eLayout::LEFT, Vector3(80, 592, -200), Vector3(1, 1, 1), m_Parent);
    Sys::cMisc::SetLayerRecursively(m_ChargeBackDrawn, Sys::eLayer::GUI3D);
    m_ChargeBackDrawn->AddComponent<mbDuelButton>()->setTapCB([this](const Obj<GameObject>&) { tapChargeBack(); });
}

void cResultRoulette::destroyChargeSelectButtons() {
    if (m_HeaderStartButton != nullptr) {
        m_HeaderStartButton->setCallBack(nullptr);
        m_HeaderStartButton->gameObject()->SetActive(false);
    }
    m_HeaderStartButton = nullptr;
    Custom::Utility::destroy(m_ChargeStartDrawn);
    Custom::Utility::destroy(m_ChargeBackDrawn);
}

} // namespace Tovrin1::Duel
