#include "game/custom/UI_Custom_Bike_VeylComposeSupportItem.h"

#include "game/custom/VeylComposeSupportItemScreenImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::Bike;
using namespace Tovrin1::Custom::Kit;

template class Tovrin1::Custom::VeylComposeSupportItemOf<UI_Custom_Bike_VeylComposeSupportItem, Bike>;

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

class UI_Custom_Bike_VeylComposeSupportItem::ComposeListener
    : public Tovrin1::Network::VeylComposeBikeListener::IEventListener {
public:
    explicit ComposeListener(Obj<UI_Custom_Bike_VeylComposeSupportItem> screen) : m_Screen(std::move(screen)) {}
    void onVeylComposeBike(Tovrin1::Network::VeylComposeBikeResponse* response) override {
        if (m_Screen != nullptr)
            m_Screen->onVeylComposed(response != nullptr ? response->Result : nullptr);
    }
    void onVeylComposeBikeFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onVeylComposeFailed(code);
    }

private:
    Obj<UI_Custom_Bike_VeylComposeSupportItem> m_Screen;
};

std::shared_ptr<Bike> UI_Custom_Bike_VeylComposeSupportItem::SelectedItem(const gv& g) {
    return g.CustomSelectedBike;
}

bool UI_Custom_Bike_VeylComposeSupportItem::Equipped(const User& my, const Bike& b) {
    return b.Id == my.EquipBikeId;
}

bool UI_Custom_Bike_VeylComposeSupportItem::Preset(const User& my, const Bike& b) {
    return my.isPresetBike(b.Id);
}

void UI_Custom_Bike_VeylComposeSupportItem::KeepResult(gv& g, std::shared_ptr<Bike> result) {
    g.VeylComposeBikeResult = std::move(result);
}

void UI_Custom_Bike_VeylComposeSupportItem::showItem(const Preview::VeylCompositionValue& value, const gv& g) {
    const Bike& b = *ItemData;
    const int32_t e = int32_t(value.Element);
    // An element outside the bike's arrays shows nothing of them rather than reading past.
    const bool known = e >= 0 && size_t(e) < b.DefenceElement.size();
    SetText(elementDefence, known ? Decimal(b.DefenceElement[size_t(e)]) : String::Empty());
    SetText(elementCompatibility,
            known ? MenuHelper::getVeylCompatibilityString(b.VeylElementCompatibility[size_t(e)]) : String::Empty());
    // Only a stone or crumbs fill the bike's material block; with an orbium chosen it stays as the prefab has it.
    if (const Tovrin1::Model::Item* stone =
            g.VeylComposeSelectedOrbium == nullptr ? g.VeylComposeSelectedVeylStone.get() : nullptr)
        Tovrin1::Custom::ShowVeylStoneMaterial(
            {materialTitle, materialIcon, nullptr, nullptr, materialName, materialEffect, materialUseCount}, *stone);
    Tovrin1::Custom::ShowVeylBoosterSlots(supportItemIcon, supportItemCount, nullptr, nullptr, VeylBooster);
}

void UI_Custom_Bike_VeylComposeSupportItem::sendCompose(const Bike& b, const gv& g) {
    if (!m_ComposeListener)
        m_ComposeListener = std::make_shared<ComposeListener>(Obj<UI_Custom_Bike_VeylComposeSupportItem>(this));
    Tovrin1::Network::RequestHelper::veylComposeBike(m_ComposeListener, b, g.VeylComposeSelectedOrbium.get(),
                                                     g.VeylComposeSelectedVeylStone.get(),
                                                     g.VeylComposeSelectedSupportItem.get());
}
