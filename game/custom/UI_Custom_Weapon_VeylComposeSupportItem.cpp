#include "game/custom/UI_Custom_Weapon_VeylComposeSupportItem.h"

#include "engine/audio/api/Audio.h"
#include "engine/core/log/Log.h"
#include "game/custom/CompositionFrame.h"
#include "game/custom/CompositionRules.h"
#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/custom/VeylComposeDirection.h"
#include "game/custom/VeylComposeShared.h"
#include "game/data/model/OrbiumRows.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cstdlib>

using System::String;
using Tovrin1::Model::Item;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;
using Preview = Tovrin1::Network::PreCompositionResponse;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Weapon_VeylComposeSupportItem, "", "Tovrin1.dll") {
    using S = UI_Custom_Weapon_VeylComposeSupportItem;
    klass.Fields<&S::name, &S::icon, &S::iconBackground, &S::rarity, &S::isEquip, &S::isProtect, &S::isNew,
                 &S::isAntiEnemy, &S::level, &S::elementPower, &S::elementCompatibility, &S::elementCompatibilitySprite,
                 &S::elementIcon, &S::elementTextIcon, &S::overLimitObject, &S::overLimitLabel,
                 &S::veylCompositionObject, &S::veylCompositionLabel, &S::veylRate, &S::veylRateUpDown,
                 &S::veylElementAddValue, &S::materialTitle, &S::materialIcon, &S::materialIconBackground,
                 &S::materialRarity, &S::materialName, &S::materialEffect, &S::materialUseCount>();
    klass.Fields<&S::supportItemIcon, &S::supportItemIconEffect, &S::supportItemCount, &S::supportItemButtonLabel,
                 &S::supportItemRarity, &S::supportItemRank, &S::supportItemButton, &S::enableSupportItemColor,
                 &S::disableSupportItemColor, &S::selectedSupportItemButtonColor, &S::cost, &S::composeButton,
                 &S::composeLabel, &S::composeHelpObject, &S::composeHelpLabel, &S::selectSupportItem,
                 &S::releaseSupportItem, &S::elementColor, &S::rateUpColorString, &S::rateDownColorString,
                 &S::direction, &S::directionSecond>();
    klass.Method<&S::onClick_SupportItem01>();
    klass.Method<&S::onClick_SupportItem02>();
    klass.Method<&S::onClick_SupportItem03>();
    klass.Method<&S::onClick_ChangeMaterial>();
    klass.Method<&S::onClick_Compose>();
    klass.Method<&S::onClick_Back>();
    klass.Method<&S::Update>();
}

class UI_Custom_Weapon_VeylComposeSupportItem::Listener
    : public Tovrin1::Network::PreCompositionListener::IEventListener,
      public Tovrin1::Network::VeylComposeWeaponListener::IEventListener {
public:
    explicit Listener(Obj<UI_Custom_Weapon_VeylComposeSupportItem> screen) : m_Screen(std::move(screen)) {}
    void onPreComposition(Preview* response) override {
        if (m_Screen != nullptr && response != nullptr)
            m_Screen->onPreComposition(response->VeylCompositionResult);
    }
    void onPreCompositionFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onPreCompositionFailed(code);
    }
    void onVeylComposeWeapon(Tovrin1::Network::VeylComposeWeaponResponse* response) override {
        if (m_Screen != nullptr)
            m_Screen->onVeylComposeWeapon(response != nullptr ? response->Result : nullptr);
    }
    void onVeylComposeWeaponFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onVeylComposeWeaponFailed(code);
    }

private:
    Obj<UI_Custom_Weapon_VeylComposeSupportItem> m_Screen;
};

namespace {
constexpr int32_t kVeylCategoryWeapon = 1, kWeaponVeylExecute = 6; // GameEnum's CustomCategory, CustomExecuteType
} // namespace

void UI_Custom_Weapon_VeylComposeSupportItem::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderBack(this);
    const gv* g = gv::Instance();
    WeaponData = g != nullptr ? g->CustomSelectedWeapon : nullptr;
    const uint32_t serial = ++m_ReadSerial;
    Obj<UI_Custom_Weapon_VeylComposeSupportItem> self(this);
    RequestHelper::getVeylBoosterList({[self, serial](std::vector<Item> list) {
                                           if (self != nullptr && serial == self->m_ReadSerial)
                                               self->onGetVeylBoosterList(list);
                                       },
                                       // A failed local read is the data-read error, as on every other screen.
                                       [] { Tovrin1::Custom::AnswerReadFailure(); }});
}

void UI_Custom_Weapon_VeylComposeSupportItem::onGetVeylBoosterList(const std::vector<Item>& list) {
    VeylBooster = Tovrin1::Custom::VeylBoosterSlots(list);
    preComposition();
}

void UI_Custom_Weapon_VeylComposeSupportItem::preComposition() {
    if (WeaponData == nullptr)
        return;
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_Custom_Weapon_VeylComposeSupportItem>(this));
    RequestHelper::preComposition(m_Listener, WeaponData->Id, kVeylCategoryWeapon, kWeaponVeylExecute,
                                  Tovrin1::Custom::VeylMaterialAddition());
}

void UI_Custom_Weapon_VeylComposeSupportItem::onPreComposition(std::shared_ptr<Preview::VeylCompositionValue> value) {
    if (!gameObject()->activeSelf())
        return;
    if (value != nullptr)
        setData(*value);
    else
        Logger::warning("[UI_Custom_Weapon_VeylComposeSupportItem] the preview has no veyl composition");
    startFadeIn();
}

void UI_Custom_Weapon_VeylComposeSupportItem::onPreCompositionFailed(int errorCode) {
    Obj<UI_Custom_Weapon_VeylComposeSupportItem> self(this);
    Tovrin1::Custom::AnswerFailure(errorCode, {}, [self] {
        if (self != nullptr)
            self->preComposition();
    });
}

void UI_Custom_Weapon_VeylComposeSupportItem::setData(const Preview::VeylCompositionValue& value) {
    const gv* g = gv::Instance();
    if (WeaponData == nullptr || g == nullptr)
        return;
    const Tovrin1::Model::Weapon& w = *WeaponData;
    const int32_t e = int32_t(value.Element);
    SetText(name, Localization::Get(Text(w.Name)));
    LoadIcon(icon, w.AssetName());
    if (iconBackground != nullptr)
        SetSprite(
            iconBackground->GetComponent<UISprite>(),
            MenuHelper::getIconBgSpriteName(GameEnum::Item::Weapon, w.Rarity, GameEnum::IconBackground::KorAndGem));
    SetSprite(rarity, MenuHelper::getRaritySpriteName(w.Rarity));
    const User* my = My();
    const bool equipped = my != nullptr && w.Id == my->EquipWeaponId;
    const bool preset = my != nullptr && my->isPresetWeapon(w.Id);
    Show(isEquip, equipped || preset);
    if (isEquip != nullptr)
        MenuHelper::setPresetEquip(isEquip, !equipped && preset);
    Show(isProtect, w.Protected);
    Show(isNew, w.IsNew);
    Show(isAntiEnemy, w.isAntiEnemyEnable(ServerTime()));
    SetText(level, String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_Selected_LevelValue"), Decimal(w.Level),
                                  Decimal(w.LimitLevel + w.OverLimitLevel)));
    // The reply's element indexes the weapon's element arrays and the colours: one outside them shows nothing of
    // them rather than reading past.
    const bool known = e >= 0 && size_t(e) < w.AttackElement.size();
    SetText(elementPower, known ? Decimal(w.AttackElement[size_t(e)]) : String::Empty());
    const int64_t compatibility = known ? w.VeylElementCompatibility[size_t(e)] : 0;
    SetText(elementCompatibility, known ? MenuHelper::getVeylCompatibilityString(compatibility) : String::Empty());
    if (elementCompatibilitySprite != nullptr) {
        elementCompatibilitySprite->set_spriteName(MenuHelper::getVeylCompatibilitySpriteName(compatibility));
        if (known && elementColor != nullptr && e < elementColor->Length())
            elementCompatibilitySprite->set_color((*elementColor)[e]);
    }
    for (int32_t i = 0; i < Count(elementIcon); ++i)
        SetSprite(At(elementIcon, i), MenuHelper::getElementTypeSpriteName(value.Element));
    for (int32_t i = 0; i < Count(elementTextIcon); ++i)
        SetSprite(At(elementTextIcon, i), MenuHelper::getElementTypeTextSpriteName(value.Element));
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
        Show(materialUseCount != nullptr ? materialUseCount->gameObject() : Obj<TavroEngine::GameObject>(), false);
    } else if (const Item* stone = g->VeylComposeSelectedVeylStone.get()) {
        Tovrin1::Custom::ShowVeylStoneMaterial({materialTitle, materialIcon, materialIconBackground, materialRarity,
                                                materialName, materialEffect, materialUseCount},
                                               *stone);
    }
    Tovrin1::Custom::ShowVeylBoosterSlots(supportItemIcon, supportItemCount, supportItemRarity, supportItemRank,
                                          VeylBooster);
    Show(overLimitObject, w.CompositionCount > 0);
    SetText(overLimitLabel, String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_VeylCompose_OverLimit"),
                                           Decimal(w.CompositionCount)));
    Show(veylCompositionObject, w.VeylCompositionFrameCount > 0);
    SetText(veylCompositionLabel, String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_VeylCompose_VeylCompose"),
                                                 Decimal(w.VeylCompositionFrameCount)));
    VeylParam = value.Params;
    setSupportItem();
    DirectionElement = value.Element;
    DirectionCatalystRank = Tovrin1::Custom::SelectedVeylCatalystRank();
}

void UI_Custom_Weapon_VeylComposeSupportItem::setSupportItem() {
    Tovrin1::Custom::VeylChoiceWidgets w = Tovrin1::Custom::VeylChoiceOf(*this);
    w.slotButtons = &supportItemButton;
    w.enableColor = &enableSupportItemColor;
    w.disableColor = &disableSupportItemColor;
    w.selectedButtonColor = &selectedSupportItemButtonColor;
    Tovrin1::Custom::ShowVeylChoice(w, VeylParam, VeylBooster);
}

void UI_Custom_Weapon_VeylComposeSupportItem::onClick_SupportItem(int32_t index) {
    // A slot without a configured booster does nothing.
    if (Tovrin1::Custom::ToggleVeylBooster(VeylBooster, index, selectSupportItem, releaseSupportItem,
                                           "UI_Custom_Weapon_VeylComposeSupportItem"))
        setSupportItem();
}

void UI_Custom_Weapon_VeylComposeSupportItem::onClick_ChangeMaterial() {
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->select(menus->BeforeMenuName(), true);
}

void UI_Custom_Weapon_VeylComposeSupportItem::onClick_Compose() {
    Logger::info("Click => Custom_Weapon_VeylComposeSupportItem_Compose");
    if (WeaponData == nullptr)
        return;
    const Tovrin1::Model::Weapon& w = *WeaponData;
    const User* my = My();
    Obj<UI_Custom_Weapon_VeylComposeSupportItem> self(this);
    Tovrin1::Custom::CompositionFrame::confirm(
        String::Empty(),
        String::Format(Localization::Get(u"Message_Menu_Custom_Weapon_VeylComposeSupportItem_CheckMessage"),
                       Localization::Get(Text(w.Name)), Decimal(w.Level)),
        u"Label_Menu_Custom_Weapon_VeylComposeSupportItem_Compose", GameEnum::Item::Weapon, w, w.Rarity,
        my != nullptr && w.Id == my->EquipWeaponId, w.Protected, w.IsNew, my != nullptr && my->isPresetWeapon(w.Id),
        [self] {
            if (self != nullptr)
                self->veylCompose();
        });
}

void UI_Custom_Weapon_VeylComposeSupportItem::veylCompose() {
    const gv* g = gv::Instance();
    if (WeaponData == nullptr || g == nullptr)
        return;
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_Custom_Weapon_VeylComposeSupportItem>(this));
    RequestHelper::veylComposeWeapon(m_Listener, *WeaponData, g->VeylComposeSelectedOrbium.get(),
                                     g->VeylComposeSelectedVeylStone.get(), g->VeylComposeSelectedSupportItem.get());
}

void UI_Custom_Weapon_VeylComposeSupportItem::onVeylComposeWeapon(std::shared_ptr<Tovrin1::Model::Weapon> result) {
    // gv.CustomSelectedWeapon keeps the weapon before the blend: the result screen compares the two.
    if (gv* g = gv::Instance())
        g->VeylComposeWeaponResult = result;
    startDirection(result);
}

void UI_Custom_Weapon_VeylComposeSupportItem::startDirection(const std::shared_ptr<Tovrin1::Model::Weapon>& result) {
    const auto resultRank =
        Tovrin1::Custom::VeylPresentationRank(WeaponData != nullptr ? &WeaponData->VeylCompositionParams : nullptr,
                                              result != nullptr ? &result->VeylCompositionParams : nullptr);
    if (WeaponData == nullptr || !Tovrin1::Custom::PlayVeylPresentation(
                                     direction, false, DirectionElement, WeaponData->WeaponId.value_or(""),
                                     DirectionCatalystRank, resultRank, "UI_Custom_Weapon_VeylComposeSupportItem")) {
        set_Alpha(0);
        Select(u"Menu_Custom_Weapon_VeylComposeResult");
        return;
    }
    IsRunDirection = true;
    m_DirectionElapsed = 0;
}

void UI_Custom_Weapon_VeylComposeSupportItem::Update() {
    if (IsRunDirection && Tovrin1::Custom::VeylPresentationDue(m_DirectionElapsed, directionSecond, direction))
        endDirection();
}

void UI_Custom_Weapon_VeylComposeSupportItem::endDirection() {
    set_Alpha(0);
    Tovrin1::Custom::EndVeylPresentation(direction, m_DirectionElapsed, "UI_Custom_Weapon_VeylComposeSupportItem");
    IsRunDirection = false;
    Select(u"Menu_Custom_Weapon_VeylComposeResult");
}

void UI_Custom_Weapon_VeylComposeSupportItem::onVeylComposeWeaponFailed(int errorCode) {
    Obj<UI_Custom_Weapon_VeylComposeSupportItem> self(this);
    Tovrin1::Custom::AnswerFailure(errorCode, Tovrin1::Custom::VeylComposeRefusals(48, u"Error_Weapon_Not_Exist"),
                                   [self] {
                                       if (self != nullptr)
                                           self->veylCompose();
                                   });
}

void UI_Custom_Weapon_VeylComposeSupportItem::onClick_Back() {
    Logger::info("Click => Custom_Weapon_VeylComposeSupportItem_Back");
    if (IsRunDirection) {
        endDirection(); // back during the presentation goes on to the result
        return;
    }
    Tovrin1::Custom::BackToVeylHub(u"Menu_Custom_Weapon_VeylCompose");
}
