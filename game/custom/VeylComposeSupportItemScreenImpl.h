/*
 * Carries one compose from entry to result: entering reads the boosters, their arrival asks for
 * the preview, and the preview's answer fills the widgets and starts the fade-in. A confirmed
 * compose then sends the kind's request, whose answer plays the presentation or goes straight to
 * the result. The item, the booster slots and the preview's rows stay in members, so a booster tap
 * redraws from them alone. The preview has to be shown before a compose is answered, because it
 * leaves the element and catalyst rank that the presentation needs.
 */
#pragma once

// The bodies of VeylComposeSupportItemOf (VeylComposeSupportItemScreen.h); included only by the bike's and the
// weapon's support-item screens, each instantiating it for itself.

#include "engine/audio/api/Audio.h"
#include "engine/script/api/Time.h"
#include "game/custom/CompositionFrame.h"
#include "game/custom/CustomKit.h"
#include "game/custom/VeylComposeDirection.h"
#include "game/custom/VeylComposeShared.h"
#include "game/custom/VeylComposeSupportItemScreen.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"

#include <string>

namespace Tovrin1::Custom {

// Passes the preview's answers on to the screen. The handle is tested at each answer, not just
// when the listener is made, since a reply comes at some later time.
template <class Self, class Row>
class VeylComposeSupportItemOf<Self, Row>::Listener : public Tovrin1::Network::PreCompositionListener::IEventListener {
public:
    explicit Listener(Obj<Self> screen) : m_Screen(std::move(screen)) {}
    void onPreComposition(Preview* response) override {
        // A null response is dropped here, but a response whose VeylCompositionResult is null
        // still goes through: onPreComposition logs that case and fades the screen in.
        if (m_Screen != nullptr && response != nullptr)
            m_Screen->onPreComposition(response->VeylCompositionResult);
    }
    void onPreCompositionFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onPreCompositionFailed(code);
    }

private:
    Obj<Self> m_Screen;
};

namespace VeylSupportItemDetail {
constexpr int32_t kExecuteVeylComposition = 6; // GameEnum's CustomExecuteType
} // namespace VeylSupportItemDetail

// Starts the chain of reads and returns; the fade-in is not started here but in onPreComposition,
// once the boosters and then the preview have been answered.
template <class Self, class Row> void VeylComposeSupportItemOf<Self, Row>::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    Kit::BindHeaderBack(&self());
    const gv* g = gv::Instance();
    // Without gv the item is null, and preComposition, setData, onClick_Compose and veylCompose
    // each test for that before using it.
    ItemData = g != nullptr ? Self::SelectedItem(*g) : nullptr;
    // Ties the booster read to this visit. If the screen is entered twice, the first read carries
    // 1 and the second 2; a late answer to the first finds m_ReadSerial at 2 and is ignored, so it
    // cannot start a second preview.
    const uint32_t serial = ++m_ReadSerial;
    Obj<Self> me(&self());
    Tovrin1::Network::RequestHelper::getVeylBoosterList({[me, serial](std::vector<Tovrin1::Model::Item> list) {
                                                             if (me != nullptr && serial == me->m_ReadSerial)
                                                                 me->onGetVeylBoosterList(list);
                                                         },
                                                         // The weapon's booster table unread: straight back to the
                                                         // title, no dialog first; the bike's twin answers with the
                                                         // data-read error, as the other screens do.
                                                         [] {
                                                             if constexpr (Self::kIsBike)
                                                                 AnswerReadFailure();
                                                             else
                                                                 MenuHelper::changeSceneTitle();
                                                         }});
}

template <class Self, class Row>
void VeylComposeSupportItemOf<Self, Row>::onGetVeylBoosterList(const std::vector<Tovrin1::Model::Item>& list) {
    // The slots are built before the preview is requested, because setData draws the booster icons
    // and the choice from VeylBooster.
    VeylBooster = VeylBoosterSlots(list);
    preComposition();
}

// Also the retry after a failed preview, so it relies only on what is already held: the item, the
// listener and the material chosen.
template <class Self, class Row> void VeylComposeSupportItemOf<Self, Row>::preComposition() {
    if (ItemData == nullptr)
        return;
    // The listener is made on first use and kept, so retries and later visits share the same one.
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<Self>(&self()));
    Tovrin1::Network::RequestHelper::preComposition(m_Listener, ItemData->Id, Self::kCategory,
                                                    VeylSupportItemDetail::kExecuteVeylComposition,
                                                    VeylMaterialAddition());
}

template <class Self, class Row>
void VeylComposeSupportItemOf<Self, Row>::onPreComposition(std::shared_ptr<Preview::VeylCompositionValue> value) {
    // An answer that comes after the screen was switched off is dropped; otherwise it would refill
    // and fade in a menu the player has left.
    if (!gameObject()->activeSelf())
        return;
    if (value != nullptr)
        setData(*value);
    else
        Logger::warning(std::string("[") + Self::kScreen + "] the preview has no veyl composition");
    startFadeIn();
}

// The preview has no refusals of its own, hence the empty list. The retry repeats just the
// preview, as the booster slots from the earlier read are still held.
template <class Self, class Row> void VeylComposeSupportItemOf<Self, Row>::onPreCompositionFailed(int errorCode) {
    Obj<Self> me(&self());
    AnswerFailure(errorCode, {}, [me] {
        if (me != nullptr)
            me->preComposition();
    });
}

// Fills the whole screen from the item, the preview and the material in gv, then keeps what later
// steps need. Without an item or gv it returns before touching a widget.
template <class Self, class Row>
void VeylComposeSupportItemOf<Self, Row>::setData(const Preview::VeylCompositionValue& value) {
    using namespace Kit;
    const gv* g = gv::Instance();
    if (ItemData == nullptr || g == nullptr)
        return;
    const Row& r = *ItemData;
    // 1. The item's header and marks.
    SetText(name, Localization::Get(Text(r.Name)));
    LoadIcon(icon, r.AssetName());
    // This null test is needed because GetComponent is called through the pointer itself.
    if (iconBackground != nullptr)
        SetSprite(iconBackground->GetComponent<UISprite>(),
                  MenuHelper::getIconBgSpriteName(Self::kItemKind, r.Rarity, GameEnum::IconBackground::KorAndGem));
    SetSprite(rarity, MenuHelper::getRaritySpriteName(r.Rarity));
    const User* my = My();
    // With no user data both flags are false and the badge stays hidden.
    const bool equipped = my != nullptr && Self::Equipped(*my, r);
    const bool preset = my != nullptr && Self::Preset(*my, r);
    // One badge serves both states, and being equipped wins: equipped and in a preset gives false
    // to setPresetEquip, in a preset alone gives true, and neither hides the badge.
    Show(isEquip, equipped || preset);
    if (isEquip != nullptr)
        MenuHelper::setPresetEquip(isEquip, !equipped && preset);
    Show(isProtect, r.Protected);
    Show(isNew, r.IsNew);
    Show(isAntiEnemy, r.isAntiEnemyEnable(ServerTime()));
    // The cap shown includes the over-limit levels: a LimitLevel of 60 with an OverLimitLevel of 5
    // reads as 65.
    SetText(level, System::String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_Selected_LevelValue"),
                                          Decimal(r.Level), Decimal(r.LimitLevel + r.OverLimitLevel)));
    // 2. The item's value and compatibility in the blend's element. The reply's element indexes the item's arrays and
    // the colours: one outside them shows nothing of them rather than reading past.
    const int32_t e = int32_t(value.Element);
    const auto& values = Self::ElementValues(r);
    // Both arrays are checked because each is indexed with e. The compatibility array has ten
    // entries, so element 9 can be known while 10 or -1 cannot; those give empty texts and a
    // compatibility of 0.
    const bool known = e >= 0 && size_t(e) < values.size() && size_t(e) < r.VeylElementCompatibility.size();
    SetText(self().elementValueLabel(), known ? Decimal(values[size_t(e)]) : System::String::Empty());
    const int64_t compatibility = known ? r.VeylElementCompatibility[size_t(e)] : 0;
    SetText(elementCompatibility,
            known ? MenuHelper::getVeylCompatibilityString(compatibility) : System::String::Empty());
    if (elementCompatibilitySprite != nullptr) {
        elementCompatibilitySprite->set_spriteName(MenuHelper::getVeylCompatibilitySpriteName(compatibility));
        // The colours are wired separately from the item's arrays, so their length needs its own
        // check; when they are too few the sprite keeps the colour it had.
        if (known && elementColor != nullptr && e < elementColor->Length())
            elementCompatibilitySprite->set_color((*elementColor)[e]);
    }
    // 3. The element's icons and name sprites.
    for (int32_t i = 0; i < Count(elementIcon); ++i)
        SetSprite(At(elementIcon, i), MenuHelper::getElementTypeSpriteName(value.Element));
    for (int32_t i = 0; i < Count(elementTextIcon); ++i)
        SetSprite(At(elementTextIcon, i), MenuHelper::getElementTypeTextSpriteName(value.Element));
    // 4 and 5. The material: an orbium, or a veyl stone or crumbs.
    if (const Tovrin1::Model::Orbium* orbium = g->VeylComposeSelectedOrbium.get()) {
        SetText(materialTitle,
                Localization::Get(u"Label_Menu_Custom_Weapon_VeylComposeSupportItem_UseMaterial_Orbium"));
        LoadIcon(materialIcon, orbium->AssetName());
        if (materialIconBackground != nullptr)
            SetSprite(materialIconBackground->GetComponent<UISprite>(),
                      MenuHelper::getIconBgSpriteName(GameEnum::Item::Orbium, orbium->Rarity,
                                                      GameEnum::IconBackground::KorAndGem));
        SetSprite(materialRarity, MenuHelper::getRaritySpriteName(orbium->Rarity));
        SetText(materialName, Localization::Get(Text(orbium->Name)));
        SetText(materialEffect, Localization::Get(Text(orbium->VeylComposeEffect)));
        // An orbium has no use count to show. The conditional avoids calling gameObject() through
        // a null label and hands Show an empty handle instead.
        Show(materialUseCount != nullptr ? materialUseCount->gameObject() : Obj<TavroEngine::GameObject>(), false);
    } else if (const Tovrin1::Model::Item* stone = g->VeylComposeSelectedVeylStone.get()) {
        // The braces fill VeylMaterialWidgets by position. Several of its fields have the same
        // type, so a swapped pair would still compile and put text in the wrong label.
        ShowVeylStoneMaterial({materialTitle, materialIcon, materialIconBackground, materialRarity, materialName,
                               materialEffect, materialUseCount},
                              *stone);
    }
    // 6. The booster slots.
    ShowVeylBoosterSlots(supportItemIcon, supportItemCount, supportItemRarity, supportItemRank, VeylBooster);
    // 7. The over-limit and veyl badges.
    Show(overLimitObject, r.CompositionCount > 0);
    SetText(overLimitLabel, System::String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_VeylCompose_OverLimit"),
                                                   Decimal(r.CompositionCount)));
    Show(veylCompositionObject, r.VeylCompositionFrameCount > 0);
    SetText(veylCompositionLabel,
            System::String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_VeylCompose_VeylCompose"),
                                   Decimal(r.VeylCompositionFrameCount)));
    // Stored before setSupportItem, which reads the member, and kept so that later booster taps
    // can redraw without the reply.
    VeylParam = value.Params;
    setSupportItem();
    // Both are captured with the preview for startDirection, which runs after the compose is
    // answered and so does not depend on what gv holds by then.
    DirectionElement = value.Element;
    DirectionCatalystRank = SelectedVeylCatalystRank();
}

template <class Self, class Row> void VeylComposeSupportItemOf<Self, Row>::setSupportItem() {
    ShowVeylChoice(choiceWidgets(), VeylParam, VeylBooster);
}

// VeylChoiceOf leaves the slot looks null, so they are added here. They point into this screen's
// own fields: the returned value must not outlive the screen, and setSupportItem uses it at once.
template <class Self, class Row> VeylChoiceWidgets VeylComposeSupportItemOf<Self, Row>::choiceWidgets() const {
    VeylChoiceWidgets w = VeylChoiceOf(*this);
    w.slotButtons = &supportItemButton;
    w.enableColor = &enableSupportItemColor;
    w.disableColor = &disableSupportItemColor;
    w.selectedButtonColor = &selectedSupportItemButtonColor;
    return w;
}

template <class Self, class Row> void VeylComposeSupportItemOf<Self, Row>::onClick_SupportItem(int32_t index) {
    // The index counts from 0 but the logged name from 1, so index 0 is written as SupportItem01.
    Logger::info(Kit::ClickLine(Self::kScreen, ("SupportItem0" + std::to_string(index + 1)).c_str()));
    // A slot without a configured booster does nothing.
    if (ToggleVeylBooster(VeylBooster, index, selectSupportItem, releaseSupportItem, Self::kScreen))
        setSupportItem();
}

template <class Self, class Row> void VeylComposeSupportItemOf<Self, Row>::onClick_ChangeMaterial() {
    Logger::info(Kit::ClickLine(Self::kScreen, "ChangeMaterial"));
    // The target is asked of the controller rather than named, since the material may have come
    // from the stone selection or the orbium one.
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->select(menus->BeforeMenuName(), true);
}

// Only asks; the request goes out from the box's callback, so closing the box without confirming
// changes nothing.
template <class Self, class Row> void VeylComposeSupportItemOf<Self, Row>::onClick_Compose() {
    using namespace Kit;
    Logger::info(Kit::ClickLine(Self::kScreen, "Compose"));
    if (ItemData == nullptr)
        return;
    const Row& r = *ItemData;
    const User* my = My();
    Obj<Self> me(&self());
    CompositionFrame::confirm(
        System::String::Empty(),
        System::String::Format(Localization::Get(u"Message_Menu_Custom_Weapon_VeylComposeSupportItem_CheckMessage"),
                               Localization::Get(Text(r.Name)), Decimal(r.Level)),
        u"Label_Menu_Custom_Weapon_VeylComposeSupportItem_Compose", Self::kItemKind, r, r.Rarity,
        my != nullptr && Self::Equipped(*my, r), r.Protected, r.IsNew, my != nullptr && Self::Preset(*my, r), [me] {
            if (me != nullptr)
                me->veylCompose();
        });
}

template <class Self, class Row> void VeylComposeSupportItemOf<Self, Row>::veylCompose() {
    const gv* g = gv::Instance();
    // Checked again because this runs later than the tap, from the confirm box or from a retry.
    if (ItemData == nullptr || g == nullptr)
        return;
    self().sendCompose(*ItemData, *g);
}

template <class Self, class Row> void VeylComposeSupportItemOf<Self, Row>::onVeylComposed(std::shared_ptr<Row> result) {
    // The result is kept before the presentation starts, because startDirection may open the
    // result screen at once.
    if (gv* g = gv::Instance())
        Self::KeepResult(*g, result);
    startDirection(result);
}

template <class Self, class Row>
void VeylComposeSupportItemOf<Self, Row>::startDirection(const std::shared_ptr<Row>& result) {
    // ItemData must still be the item as it was before the compose. If it holds blends 1 and 2 and
    // the result holds 1, 2 and 3, the rank shown is that of 3.
    const auto resultRank = VeylPresentationRank(ItemData != nullptr ? &ItemData->VeylCompositionParams : nullptr,
                                                 result != nullptr ? &result->VeylCompositionParams : nullptr);
    IsRunDirection = true;
    DirectionObject = ItemData != nullptr ? PlayVeylPresentation(direction, Self::kIsBike, DirectionElement,
                                                                 Self::DesignId(*ItemData).value_or(""),
                                                                 DirectionCatalystRank, resultRank, Self::kScreen)
                                          : Obj<TavroEngine::GameObject>();
    if (DirectionObject == nullptr) {
        // Cleared before leaving, or Update would go on polling a presentation that never started.
        IsRunDirection = false;
        set_Alpha(0);
        Kit::Select(Self::kResult);
        return;
    }
    DirectionStopwatch.start();
}

template <class Self, class Row> void VeylComposeSupportItemOf<Self, Row>::Update() {
    // The flag is tested first, so touches and time count only while a presentation runs.
    if (IsRunDirection && VeylPresentationDue(DirectionStopwatch, directionSecond, direction))
        endDirection();
}

// Reached from Update and from Back. Clearing IsRunDirection keeps Update from ending the same
// presentation twice.
template <class Self, class Row> void VeylComposeSupportItemOf<Self, Row>::endDirection() {
    // Made transparent before the menu camera returns, so this screen does not show between the
    // presentation and the result.
    set_Alpha(0);
    EndVeylPresentation(direction, DirectionStopwatch, Self::kScreen);
    DirectionObject = nullptr;
    IsRunDirection = false;
    Kit::Select(Self::kResult);
}

template <class Self, class Row> void VeylComposeSupportItemOf<Self, Row>::onVeylComposeFailed(int errorCode) {
    Obj<Self> me(&self());
    // The kind's own missing-row code joins the shared refusals. The retry sends the compose again
    // directly, without a second confirm box.
    AnswerFailure(errorCode, VeylComposeRefusals(Self::kMissingCode, Self::kMissingKey), [me] {
        if (me != nullptr)
            me->veylCompose();
    });
}

template <class Self, class Row> void VeylComposeSupportItemOf<Self, Row>::onClick_Back() {
    Logger::info(Kit::ClickLine(Self::kScreen, "Back"));
    // While the flag is set the compose has already been answered and its result kept, so going to
    // the hub would skip showing it.
    if (IsRunDirection) {
        endDirection(); // back during the presentation goes on to the result
        return;
    }
    BackToVeylHub(Self::kHub);
}

} // namespace Tovrin1::Custom
