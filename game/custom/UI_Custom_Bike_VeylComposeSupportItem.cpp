#include "game/custom/UI_Custom_Bike_VeylComposeSupportItem.h"

#include "engine/audio/api/Audio.h"
#include "engine/core/log/Log.h"
#include "game/custom/CompositionFrame.h"
#include "game/custom/CompositionRules.h"
#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/custom/VeylComposeDirection.h"
#include "game/custom/VeylComposeShared.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::Item;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;
using Preview = Tovrin1::Network::PreCompositionResponse;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Bike_VeylComposeSupportItem, "", "Tovrin1.dll") {
    using S = UI_Custom_Bike_VeylComposeSupportItem;
    klass.Fields<&S::name, &S::icon, &S::iconBackground, &S::rarity, &S::level, &S::elementDefence,
                 &S::elementCompatibility, &S::elementIcon, &S::veylRate, &S::veylRateUpDown, &S::veylElementAddValue,
                 &S::materialTitle, &S::materialIcon, &S::materialName, &S::materialEffect, &S::materialUseCount,
                 &S::supportItemIcon, &S::supportItemIconEffect, &S::supportItemCount, &S::supportItemButtonLabel,
                 &S::supportItemButton, &S::cost, &S::composeButton, &S::composeLabel, &S::composeHelpObject,
                 &S::composeHelpLabel, &S::selectSupportItem, &S::releaseSupportItem, &S::rateUpColorString,
                 &S::rateDownColorString, &S::direction, &S::directionSecond>();
    klass.Method<&S::onClick_SupportItem01>();
    klass.Method<&S::onClick_SupportItem02>();
    klass.Method<&S::onClick_SupportItem03>();
    klass.Method<&S::onClick_ChangeMaterial>();
    klass.Method<&S::onClick_Compose>();
    klass.Method<&S::onClick_Back>();
    klass.Method<&S::Update>();
}

class UI_Custom_Bike_VeylComposeSupportItem::Listener
    : public Tovrin1::Network::PreCompositionListener::IEventListener,
      public Tovrin1::Network::VeylComposeBikeListener::IEventListener {
public:
    explicit Listener(Obj<UI_Custom_Bike_VeylComposeSupportItem> screen) : m_Screen(std::move(screen)) {}
    void onPreComposition(Preview* response) override {
        if (m_Screen != nullptr && response != nullptr)
            m_Screen->onPreComposition(response->VeylCompositionResult);
    }
    void onPreCompositionFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onPreCompositionFailed(code);
    }
    void onVeylComposeBike(Tovrin1::Network::VeylComposeBikeResponse* response) override {
        if (m_Screen != nullptr)
            m_Screen->onVeylComposeBike(response != nullptr ? response->Result : nullptr);
    }
    void onVeylComposeBikeFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onVeylComposeBikeFailed(code);
    }

private:
    Obj<UI_Custom_Bike_VeylComposeSupportItem> m_Screen;
};

namespace {
constexpr int32_t kVeylCategoryBike = 2, kExecuteVeylComposition = 6; // GameEnum's CustomCategory, CustomExecuteType
} // namespace

void UI_Custom_Bike_VeylComposeSupportItem::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderBack(this);
    const gv* g = gv::Instance();
    BikeData = g != nullptr ? g->CustomSelectedBike : nullptr;
    const uint32_t serial = ++m_ReadSerial;
    Obj<UI_Custom_Bike_VeylComposeSupportItem> self(this);
    RequestHelper::getVeylBoosterList({[self, serial](std::vector<Item> list) {
                                           if (self != nullptr && serial == self->m_ReadSerial)
                                               self->onGetVeylBoosterList(list);
                                       },
                                       // A failed local read is the data-read error, as on every other screen.
                                       [] { Tovrin1::Custom::AnswerReadFailure(); }});
}

void UI_Custom_Bike_VeylComposeSupportItem::onGetVeylBoosterList(const std::vector<Item>& list) {
    VeylBooster = Tovrin1::Custom::VeylBoosterSlots(list);
    preComposition();
}

void UI_Custom_Bike_VeylComposeSupportItem::preComposition() {
    if (BikeData == nullptr)
        return;
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_Custom_Bike_VeylComposeSupportItem>(this));
    RequestHelper::preComposition(m_Listener, BikeData->Id, kVeylCategoryBike, kExecuteVeylComposition,
                                  Tovrin1::Custom::VeylMaterialAddition());
}

void UI_Custom_Bike_VeylComposeSupportItem::onPreComposition(std::shared_ptr<Preview::VeylCompositionValue> value) {
    if (!gameObject()->activeSelf())
        return;
    if (value != nullptr)
        setData(*value);
    else
        Logger::warning("[UI_Custom_Bike_VeylComposeSupportItem] the preview has no veyl composition");
    startFadeIn();
}

void UI_Custom_Bike_VeylComposeSupportItem::onPreCompositionFailed(int errorCode) {
    Obj<UI_Custom_Bike_VeylComposeSupportItem> self(this);
    Tovrin1::Custom::AnswerFailure(errorCode, {}, [self] {
        if (self != nullptr)
            self->preComposition();
    });
}

void UI_Custom_Bike_VeylComposeSupportItem::setData(const Preview::VeylCompositionValue& value) {
    const gv* g = gv::Instance();
    if (BikeData == nullptr || g == nullptr)
        return;
    const Tovrin1::Model::Bike& b = *BikeData;
    const int32_t e = int32_t(value.Element);
    SetText(name, Localization::Get(Text(b.Name)));
    LoadIcon(icon, b.AssetName());
    if (iconBackground != nullptr)
        SetSprite(iconBackground->GetComponent<UISprite>(),
                  MenuHelper::getIconBgSpriteName(GameEnum::Item::Bike, b.Rarity, GameEnum::IconBackground::KorAndGem));
    SetSprite(rarity, MenuHelper::getRaritySpriteName(b.Rarity));
    SetText(level, String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_Selected_LevelValue"), Decimal(b.Level),
                                  Decimal(b.LimitLevel + b.OverLimitLevel)));
    // An element outside the bike's arrays shows nothing of them rather than reading past.
    const bool known = e >= 0 && size_t(e) < b.DefenceElement.size();
    SetText(elementDefence, known ? Decimal(b.DefenceElement[size_t(e)]) : String::Empty());
    SetText(elementCompatibility,
            known ? MenuHelper::getVeylCompatibilityString(b.VeylElementCompatibility[size_t(e)]) : String::Empty());
    for (int32_t i = 0; i < Count(elementIcon); ++i)
        SetSprite(At(elementIcon, i), MenuHelper::getElementTypeSpriteName(value.Element));
    if (const Item* stone = g->VeylComposeSelectedOrbium == nullptr ? g->VeylComposeSelectedVeylStone.get() : nullptr)
        Tovrin1::Custom::ShowVeylStoneMaterial(
            {materialTitle, materialIcon, nullptr, nullptr, materialName, materialEffect, materialUseCount}, *stone);
    Tovrin1::Custom::ShowVeylBoosterSlots(supportItemIcon, supportItemCount, nullptr, nullptr, VeylBooster);
    VeylParam = value.Params;
    setSupportItem();
    DirectionElement = value.Element;
    DirectionCatalystRank = Tovrin1::Custom::SelectedVeylCatalystRank();
}

void UI_Custom_Bike_VeylComposeSupportItem::setSupportItem() {
    Tovrin1::Custom::ShowVeylChoice(Tovrin1::Custom::VeylChoiceOf(*this), VeylParam, VeylBooster);
}

void UI_Custom_Bike_VeylComposeSupportItem::onClick_SupportItem(int32_t index) {
    // A slot without a configured booster does nothing.
    if (Tovrin1::Custom::ToggleVeylBooster(VeylBooster, index, selectSupportItem, releaseSupportItem,
                                           "UI_Custom_Bike_VeylComposeSupportItem"))
        setSupportItem();
}

void UI_Custom_Bike_VeylComposeSupportItem::onClick_ChangeMaterial() {
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->select(menus->BeforeMenuName(), true);
}

void UI_Custom_Bike_VeylComposeSupportItem::onClick_Compose() {
    Logger::info("Click => Custom_Bike_VeylComposeSupportItem_Compose");
    if (BikeData == nullptr)
        return;
    const Tovrin1::Model::Bike& b = *BikeData;
    const User* my = My();
    Obj<UI_Custom_Bike_VeylComposeSupportItem> self(this);
    Tovrin1::Custom::CompositionFrame::confirm(
        String::Empty(),
        String::Format(Localization::Get(u"Message_Menu_Custom_Weapon_VeylComposeSupportItem_CheckMessage"),
                       Localization::Get(Text(b.Name)), Decimal(b.Level)),
        u"Label_Menu_Custom_Weapon_VeylComposeSupportItem_Compose", GameEnum::Item::Bike, b, b.Rarity,
        my != nullptr && b.Id == my->EquipBikeId, b.Protected, b.IsNew, my != nullptr && my->isPresetBike(b.Id),
        [self] {
            if (self != nullptr)
                self->veylCompose();
        });
}

void UI_Custom_Bike_VeylComposeSupportItem::veylCompose() {
    const gv* g = gv::Instance();
    if (BikeData == nullptr || g == nullptr)
        return;
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_Custom_Bike_VeylComposeSupportItem>(this));
    RequestHelper::veylComposeBike(m_Listener, *BikeData, g->VeylComposeSelectedOrbium.get(),
                                   g->VeylComposeSelectedVeylStone.get(), g->VeylComposeSelectedSupportItem.get());
}

void UI_Custom_Bike_VeylComposeSupportItem::onVeylComposeBike(std::shared_ptr<Tovrin1::Model::Bike> result) {
    if (gv* g = gv::Instance())
        g->VeylComposeBikeResult = result;
    startDirection(result);
}

void UI_Custom_Bike_VeylComposeSupportItem::startDirection(const std::shared_ptr<Tovrin1::Model::Bike>& result) {
    const auto resultRank =
        Tovrin1::Custom::VeylPresentationRank(BikeData != nullptr ? &BikeData->VeylCompositionParams : nullptr,
                                              result != nullptr ? &result->VeylCompositionParams : nullptr);
    if (BikeData == nullptr || !Tovrin1::Custom::PlayVeylPresentation(
                                   direction, true, DirectionElement, BikeData->BikeId.value_or(""),
                                   DirectionCatalystRank, resultRank, "UI_Custom_Bike_VeylComposeSupportItem")) {
        set_Alpha(0);
        Select(u"Menu_Custom_Bike_VeylComposeResult");
        return;
    }
    IsRunDirection = true;
    m_DirectionElapsed = 0;
}

void UI_Custom_Bike_VeylComposeSupportItem::Update() {
    if (IsRunDirection && Tovrin1::Custom::VeylPresentationDue(m_DirectionElapsed, directionSecond, direction))
        endDirection();
}

void UI_Custom_Bike_VeylComposeSupportItem::endDirection() {
    set_Alpha(0);
    Tovrin1::Custom::EndVeylPresentation(direction, m_DirectionElapsed, "UI_Custom_Bike_VeylComposeSupportItem");
    IsRunDirection = false;
    Select(u"Menu_Custom_Bike_VeylComposeResult");
}

void UI_Custom_Bike_VeylComposeSupportItem::onVeylComposeBikeFailed(int errorCode) {
    Obj<UI_Custom_Bike_VeylComposeSupportItem> self(this);
    Tovrin1::Custom::AnswerFailure(errorCode, Tovrin1::Custom::VeylComposeRefusals(45, u"Error_Bike_Not_Exist"),
                                   [self] {
                                       if (self != nullptr)
                                           self->veylCompose();
                                   });
}

void UI_Custom_Bike_VeylComposeSupportItem::onClick_Back() {
    Logger::info("Click => Custom_Bike_VeylComposeSupportItem_Back");
    if (IsRunDirection) {
        endDirection(); // back during the presentation goes on to the result
        return;
    }
    Tovrin1::Custom::BackToVeylHub(u"Menu_Custom_Bike_VeylCompose");
}
