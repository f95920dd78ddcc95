/*
 * Builds and animates one line of cards and texts telling what the rarest prize is good for.
 * createObj makes the object, lets setup assemble the contents and then shrinks it to nothing;
 * Update runs the opening from there and steps both cards on every frame. explainTexts picks the
 * wording, and lineX gives the positions once the left text has been measured. The cards are plain
 * objects, not behaviours, so this window has to update them and, in destroy, take them down
 * itself.
 */
#include "game/roulette/mbBonusInformationWindow.h"

#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/custom/Utility.h"
#include "game/duel/mbDuelButton.h"
#include "game/gui3d/common/cCommonWindow.h"
#include "game/sys/cLayout.h"
#include "game/sys/cTextObj.h"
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
    // Comes last, after setup has placed the contents at scale 1. The window stays unseen until
    // the first Update gives it a new scale.
    obj->transform()->set_localScale(TavroEngine::Vector3(0, 0, 0));
    return window;
}

// The rest count decides which flag bit speaks on which side. Rest 5 with flag 3 gives the
// "for_strengthen" text on the left, and "05", the unit and the "plus_alpha" text on the right.
// Rest 0 with flag 2 gives "if_exist" on the left, from bit 1, and "creatable" on the right,
// because bit 0 is clear.
std::pair<std::string, std::string> mbBonusInformationWindow::explainTexts(int32_t rest, int32_t flag,
                                                                           GameEnum::Item rarestType) {
    const bool strengthen = (flag & 1) != 0, more = (flag & 2) != 0;
    if (rest >= 1) {
        char count[16];
        // Pads to two digits: 5 becomes "05", 120 stays "120". Sixteen bytes hold the longest
        // int32_t here, ten digits and the terminator.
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
    using TavroEngine::Vector3;
    using Tovrin1::Custom::Utility;
    using Tovrin1::Sys::eLayout;
    using Tovrin1::Sys::eOriginIs;
    // A full timer stands for fully closed: Update counts it down and derives the height from it.
    m_OpenCloseTime = m_OpenCloseEndTime;
    // A null rarest item is passed on as Item::None, so only the wording of the unit depends on
    // it.
    const auto texts = explainTexts(rest, flag, rarest != nullptr ? rarest->ItemType : GameEnum::Item::None);
    m_LeftText = texts.first;
    m_RightText = texts.second;
    m_Shown = product != nullptr;

    // The frame: 90 high from y 541, so the items' line at 586 runs through its middle.
    m_Window = Tovrin1::Common::cCommonWindow3::GenerateObj(1200, 90, eOriginIs::CENTER_TOP);
    Utility::set2D(m_Window, eLayout::CENTER, Vector3(Tovrin1::Sys::cLayout::LAYOUT_CENTER_X, 541, -450),
                   Vector3(1, 1, 1), gameObject());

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
        // The button, cards and texts share z -700, which puts them nearer than the frame at -450.
        Utility::set2D(m_ButtonBack, eLayout::LEFT, Vector3(488, CENTER_Y, -700), Vector3(1, 1, 1), gameObject());
        m_ButtonBack->SetActive(false);
    }

    // The scale is given twice on purpose: setScale stores the factor the card's own animation
    // builds on, and place puts the same value on the root. A card of 114 units comes out 58 wide
    // (114 x 0.50877196), and the 29 in lineX is half of that.
    const auto card = [&](const Tovrin1::GM::cRewardItemPtr& item) {
        const auto thumb = MakeRef<cRewardThumbnail>();
        thumb->setData(item);
        thumb->justOpen();
        thumb->switchBackLight(false);
        thumb->setScale(THUMBNAIL_SCALE);
        return thumb;
    };
    const auto place = [&](const Obj<TavroEngine::GameObject>& obj, float x, float scale) {
        Utility::set2D(obj, eLayout::LEFT, Vector3(x, CENTER_Y, -700), Vector3(scale, scale, 1), gameObject());
    };
    m_IngredientThumbnail = card(rarest);
    m_IngredientThumbnail->intoRarest();
    m_ProductThumbnail = card(product);

    // The left text between the two cards: the product card and the right text stand after its drawn width.
    Tovrin1::Sys::cTextObj leftText{Tovrin1::Sys::cTextObjParam()};
    // Made through an instance, unlike the right text, because its width is needed afterwards;
    // textWid is read once the text has been generated.
    m_Text_Left = leftText.GenerateObj(System::String::FromUTF8(m_LeftText), eOriginIs::LEFT_MIDDLE);
    m_TextLeftWidth = leftText.textWid();
    m_Text_Right = Tovrin1::Sys::cTextObj::Generate(System::String::FromUTF8(m_RightText), eOriginIs::LEFT_MIDDLE);

    // For a left text 200 wide, the product card stands at 80 + 200 + 8 + 29 = 317 and the right
    // text at 80 + 200 + 8 + 64 = 352. The rarest card and the left text stay at 45 and 80.
    const LineX at = lineX(m_TextLeftWidth);
    place(m_IngredientThumbnail->getGameObject(), at.rarest, THUMBNAIL_SCALE);
    place(m_Text_Left, at.leftText, 1);
    place(m_ProductThumbnail->getGameObject(), at.product, THUMBNAIL_SCALE);
    place(m_Text_Right, at.rightText, 1);

    // Without a product the window is built whole and shows nothing.
    for (const Obj<TavroEngine::GameObject>& obj :
         {m_Window, m_Text_Left, m_Text_Right, m_IngredientThumbnail->getGameObject(),
          m_ProductThumbnail->getGameObject()})
        if (obj != nullptr)
            obj->SetActive(m_Shown);
}

// Leaves the window's own object alone. The card references are cleared as well, so an Update that
// still runs afterwards skips them.
void mbBonusInformationWindow::destroy() {
    Tovrin1::Custom::Utility::destroy(m_Window);
    Tovrin1::Custom::Utility::destroy(m_Text_Left);
    Tovrin1::Custom::Utility::destroy(m_Text_Right);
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
        // A frame usually overshoots the end, and without the reset to 0 the height would pass 1.
        // The accent is started only on a Steady card, so it does not cut into another animation.
        if (m_OpenCloseTime < 0) {
            m_OpenCloseTime = 0;
            if (m_IngredientThumbnail != nullptr &&
                m_IngredientThumbnail->getStatus() == cRewardThumbnail::eStatus::Steady)
                m_IngredientThumbnail->accent();
        }
        // Only the height grows, while the width is full from the first frame. With 0.15 s left of
        // 0.25 the height is 1 - 0.6 = 0.4.
        transform()->set_localScale(TavroEngine::Vector3(1, 1 - m_OpenCloseTime / m_OpenCloseEndTime, 1));
    }
    // Runs after the opening has ended too, since the cards' own animations advance only through
    // this call.
    for (const auto& thumb : {m_IngredientThumbnail, m_ProductThumbnail})
        if (thumb != nullptr)
            thumb->update();
}

} // namespace Tovrin1::Duel
