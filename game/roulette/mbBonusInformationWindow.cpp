#include "game/roulette/mbBonusInformationWindow.h"

#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/custom/Utility.h"
#include "game/duel/mbDuelButton.h"
#include "game/sys/cLayout.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cstdio>

namespace Tovrin1::Duel {

TAVRO_REGISTER_SCRIPT_CLASS(mbBonusInformationWindow, "Tovrin1.Duel", "Tovrin1.dll") {}

namespace {
std::string BonusText(const char16_t* key) {
    return Localization::Get(System::String(key)).ToUTF8();
}
} // namespace

Obj<mbBonusInformationWindow> mbBonusInformationWindow::createObj(const Obj<TavroEngine::GameObject>& parent,
                                                                  const Tovrin1::GM::cRewardItemPtr& rarest,
                                                                  const Tovrin1::GM::cRewardItemPtr& product,
                                                                  int32_t rest, int32_t flag) {
    const Obj<TavroEngine::GameObject> obj =
        TavroEngine::GameObject::Create(System::String(u"mbBonusInformationWindow"));
    Tovrin1::Sys::cLayout::SetPosition(obj->transform(), Tovrin1::Sys::eLayout::CENTER,
                                       Tovrin1::Sys::cLayout::LAYOUT_CENTER_X, CENTER_Y, 0);
    if (parent != nullptr) {
        obj->transform()->set_parent(parent->transform());
        obj->transform()->set_localScale(TavroEngine::Vector3(1, 1, 1));
    }
    Obj<mbBonusInformationWindow> window = obj->AddComponent<mbBonusInformationWindow>();
    window->setup(rarest, product, rest, flag);
    obj->transform()->set_localScale(TavroEngine::Vector3(0, 0, 0));
    return window;
}

std::pair<std::string, std::string> mbBonusInformationWindow::explainTexts(int32_t rest, int32_t flag,
                                                                           GameEnum::Item rarestType) {
    const bool strengthen = (flag & 1) != 0, more = (flag & 2) != 0;
    if (rest >= 1) {
        char count[16];
        std::snprintf(count, sizeof count, "%02d", rest);
        std::string right = count;
        right += BonusText(rarestType == GameEnum::Item::Kor ? u"roulette_bonus_explain_kor"
                                                             : u"roulette_bonus_explain_numeral_classifier");
        if (more)
            right += BonusText(u"roulette_bonus_explain_plus_alpha");
        return {BonusText(strengthen ? u"roulette_bonus_explain_for_strengthen" : u"roulette_bonus_explain_for_create"),
                right};
    }
    return {BonusText(more ? u"roulette_bonus_explain_if_exist" : u"roulette_bonus_explain_by_use"),
            BonusText(strengthen ? u"roulette_bonus_explain_strengthenable" : u"roulette_bonus_explain_creatable")};
}

void mbBonusInformationWindow::setup(const Tovrin1::GM::cRewardItemPtr& rarest,
                                     const Tovrin1::GM::cRewardItemPtr& product, int32_t rest, int32_t flag) {
    m_OpenCloseTime = m_OpenCloseEndTime;
    const auto texts = explainTexts(rest, flag, rarest != nullptr ? rarest->ItemType : GameEnum::Item::None);
    m_LeftText = texts.first;
    m_RightText = texts.second;
    m_Shown = product != nullptr;

    // The two cards on the window's line, the rarest at the left; their texts between them are kept as text only,
    // so the product sits where an empty left text would leave it.
    const auto card = [&](const Tovrin1::GM::cRewardItemPtr& item, float x) {
        const auto thumb = MakeRef<cRewardThumbnail>();
        thumb->setData(item);
        thumb->justOpen();
        thumb->switchBackLight(false);
        thumb->setScale(THUMBNAIL_SCALE);
        const auto root = thumb->getGameObject()->transform();
        Tovrin1::Sys::cLayout::SetPosition(root, Tovrin1::Sys::eLayout::LEFT, x, CENTER_Y, -700);
        root->set_parent(transform());
        root->set_localScale(TavroEngine::Vector3(THUMBNAIL_SCALE, THUMBNAIL_SCALE, 1));
        thumb->getGameObject()->SetActive(m_Shown);
        return thumb;
    };
    // The detail button (it leads to the bonus detail) is made hidden and stays so: nothing in the roulette shows it.
    Obj<mbBonusInformationWindow> self(this);
    m_ButtonBack = mbDuelButton::createButton(
        eHorizontalBar::GreenButton, Localization::Get(System::String(u"roulette_button_detail")),
        [self](const Obj<TavroEngine::GameObject>&) {
            if (self != nullptr)
                self->m_Tapped = true;
        },
        100, 64);
    if (m_ButtonBack != nullptr) {
        Tovrin1::Custom::Utility::set2D(m_ButtonBack, Tovrin1::Sys::eLayout::LEFT,
                                        TavroEngine::Vector3(488, CENTER_Y, -700), TavroEngine::Vector3(1, 1, 1),
                                        gameObject());
        m_ButtonBack->SetActive(false);
    }
    m_IngredientThumbnail = card(rarest, 45);
    m_IngredientThumbnail->intoRarest();
    m_ProductThumbnail = card(product, 80 + 8 + 29);
}

void mbBonusInformationWindow::destroy() {
    Tovrin1::Custom::Utility::destroy(m_ButtonBack);
    if (m_ProductThumbnail != nullptr)
        m_ProductThumbnail->destroyThumbnail();
    m_ProductThumbnail = nullptr;
    if (m_IngredientThumbnail != nullptr)
        m_IngredientThumbnail->destroyThumbnail();
    m_IngredientThumbnail = nullptr;
}

void mbBonusInformationWindow::Update() {
    if (m_OpenCloseTime > 0) {
        m_OpenCloseTime -= TavroEngine::Time::deltaTime();
        if (m_OpenCloseTime < 0) {
            m_OpenCloseTime = 0;
            if (m_IngredientThumbnail != nullptr &&
                m_IngredientThumbnail->getStatus() == cRewardThumbnail::eStatus::Steady)
                m_IngredientThumbnail->accent();
        }
        transform()->set_localScale(TavroEngine::Vector3(1, 1 - m_OpenCloseTime / m_OpenCloseEndTime, 1));
    }
    for (const auto& thumb : {m_IngredientThumbnail, m_ProductThumbnail})
        if (thumb != nullptr)
            thumb->update();
}

} // namespace Tovrin1::Duel
