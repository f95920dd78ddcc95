// The reward roulette's detail visit from the selection: the detail button beside the decide button and the scene's
// reward detail screen, which lists every pocket from the won one on with the reserved pockets' prices and opens a
// tapped prize's material panel. The screen opens and closes without a screen fade.

#include "game/roulette/cResultRoulette.h"

#include "engine/script/api/Physics.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/data/util/Logger.h"
#include "game/duel/Common.h"
#include "game/roulette/DuelHostBackButton.h"
#include "game/roulette/RouletteSteps.h"
#include "game/roulette/mbRouletteManager.h"
#include "game/screens/mission/UI_MissionClearRewardsDetail.h"
#include "game/sys/cFade.h"
#include "game/sys/cLayout.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIPanel.h"

namespace Tovrin1::Duel {

using TavroEngine::GameObject;

void cResultRoulette::createDetailButton() {
    m_DetailButtonLabel = Localization::Get(System::String(u"roulette_button_detail")).ToUTF8();
    m_DetailButton = createTapBox(u"RouletteDetailButton", DETAIL_BUTTON_X, DETAIL_BUTTON_Y);
    m_ShowDetail = false;
}

void cResultRoulette::showDetail() {
    if (m_ShowDetail)
        return;
    mbRouletteManager::playSe("se_ui_tap_general");
    m_ShowDetail = true;
}

std::vector<int32_t> cResultRoulette::detailPrices() const {
    std::vector<int32_t> prices(ITEM_NUM, 0);
    for (int32_t i = 0; i < ITEM_NUM; ++i)
        if (m_Statuses[i] == eThumbnailStatus::Reserved)
            prices[size_t(i)] = getPrice(m_PriceNums[i]);
    return prices;
}

IEnumerator cResultRoulette::waitHostBack(Obj<mbDuelBackButton> back_button) {
    const Obj<TavroEngine::Camera> camera = stageCamera();
    Obj<GameObject> box;
    // A drawn arrow takes its own taps through the touch registry; a second way in would answer one tap twice (the
    // material panel's back and then the detail's), so the tap box stands in only for an arrow the atlas could not
    // draw.
    const bool drawn = back_button != nullptr &&
                       back_button->gameObject()->GetComponentsInChildren<TavroEngine::MeshFilter>(false)->Length() > 0;
    if (!drawn && camera != nullptr && camera->pixelWidth() > 0) {
        const float x = 1 - (853.0f - 773.0f) * (camera->pixelHeight() / 640.0f) / camera->pixelWidth();
        box = createTapBox(u"RouletteBackButton", x, 1 - 592.0f / 640);
    }
    // Shown while the roulette's layer is hidden under the visited screen.
    if (box != nullptr)
        box->transform()->SetParent(nullptr, true);
    Common::clearClickDown();
    while (back_button != nullptr && !back_button->IsEnd) {
        TavroEngine::Vector2 pos;
        if (box != nullptr && Common::anywhereClickDown(pos) && !back_button->IsLock()) {
            const TavroEngine::Ray ray = camera->ScreenPointToRay(TavroEngine::Vector3(pos.x, pos.y, 0));
            TavroEngine::RaycastHit hit;
            if (TavroEngine::Physics::Raycast(ray, hit, camera->farClipPlane(), camera->cullingMask()) &&
                hit.collider() != nullptr && hit.collider()->gameObject() == box)
                back_button->onButtonBack(back_button->gameObject());
        }
        co_yield nullptr;
    }
    if (box != nullptr)
        TavroEngine::Object::Destroy(box);
    // The touch that ended the visit stays latched when the drawn arrow took it: it is not the selection's.
    Common::clearClickDown();
}

IEnumerator cResultRoulette::showRewardsDetail() {
    const Obj<GameObject> detail_obj = loomObject(u"Menu_Mission_ClearRewardDetail");
    const Obj<UI_MissionClearRewardsDetail> detail =
        detail_obj != nullptr ? detail_obj->GetComponent<UI_MissionClearRewardsDetail>() : nullptr;
    if (detail == nullptr) {
        Logger::error("Roulette: the scene has no reward detail \"Menu_Mission_ClearRewardDetail\"; it is skipped");
        co_return;
    }
    m_Parent->SetActive(false);
    detail_obj->SetActive(true);
    detail->SetRewardData(m_RouletteData, detailPrices());
    const Obj<mbDuelBackButton> back_button = EnterVisitedScreen(detail_obj, detail);
    m_InRewardsDetail = true;
    ROULETTE_RUN(waitHostBack(back_button));
    m_InRewardsDetail = false;
    mbRouletteManager::playSe("se_ui_cancel");
    showFadePlane(false);
    LeaveVisitedScreen(detail_obj, detail, back_button);
    m_Parent->SetActive(true);
    co_yield nullptr;
}

} // namespace Tovrin1::Duel

// ---- the bonus detail: the scene's gem shop shown from the bonus window's detail button

#include "game/screens/shop/UI_ShopJem.h"

namespace Tovrin1::Duel {

IEnumerator cResultRoulette::showBonusDetail() {
    using Tovrin1::Sys::cScreen;
    const Obj<GameObject> menu_obj = loomObject(u"Menu_Shop_Jem");
    const Obj<UI_ShopJem> menu = menu_obj != nullptr ? menu_obj->GetComponent<UI_ShopJem>() : nullptr;
    if (menu == nullptr) {
        Logger::error("Roulette: the scene has no gem shop \"Menu_Shop_Jem\"; the bonus detail is skipped");
        co_return;
    }
    m_Parent->SetActive(false);
    // The arrow stands on its own: under the hidden roulette layer it would neither show nor take a tap.
    const Obj<mbDuelBackButton> back_button = EnterVisitedScreen(menu_obj, menu);
    cScreen::FadeIn();
    showFadePlane(false);
    m_InBonusDetail = true;
    ROULETTE_RUN(waitHostBack(back_button));
    m_InBonusDetail = false;
    mbRouletteManager::playSe("se_ui_cancel");
    cScreen::FadeOut();
    while (cScreen::IsFadeExec())
        co_yield nullptr;
    LeaveVisitedScreen(menu_obj, menu, back_button);
    m_Parent->SetActive(true);
    // Faded out for the leave, the selection would stay dark: it fades in again.
    cScreen::FadeIn();
    co_yield nullptr;
}

} // namespace Tovrin1::Duel
