/*
 * Fills in what the shared support-item frame leaves to the bike: which bike is selected, whether
 * it is equipped or in a preset, how the request is sent and where its result is kept. sendCompose
 * hands the bike and the three choices held in gv to the network helper together with a
 * ComposeListener. The answer comes back through that listener to onVeylComposed or
 * onVeylComposeFailed, which the screen inherits. KeepResult puts the composed bike in gv for the
 * result screen.
 */
#include "game/custom/UI_Custom_Bike_VeylComposeSupportItem.h"

#include "game/custom/VeylComposeSupportItemScreenImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::Bike;
using namespace Tovrin1::Custom::Kit;

// Explicit instantiation compiles the frame's member definitions for the bike in this unit, which
// is why the Impl header is included above.
template class Tovrin1::Custom::VeylComposeSupportItemOf<UI_Custom_Bike_VeylComposeSupportItem, Bike>;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Bike_VeylComposeSupportItem, "", "Tovrin1.dll") {
    using S = UI_Custom_Bike_VeylComposeSupportItem;
    klass.Fields<&S::name, &S::icon, &S::iconBackground, &S::rarity, &S::isEquip, &S::isProtect, &S::isNew,
                 &S::isAntiEnemy, &S::level, &S::elementDefence, &S::elementCompatibility, &S::elementCompatibilitySprite,
                 &S::elementIcon, &S::elementTextIcon, &S::veylRate, &S::veylRateUpDown, &S::veylElementAddValue,
                 &S::overLimitObject, &S::overLimitLabel, &S::veylCompositionObject, &S::veylCompositionLabel,
                 &S::materialTitle, &S::materialIcon, &S::materialIconBackground, &S::materialRarity,
                 &S::materialName, &S::materialEffect, &S::materialUseCount>();
    klass.Fields<&S::supportItemIcon, &S::supportItemIconBackground, &S::supportItemIconEffect, &S::supportItemRarity,
                 &S::supportItemRank, &S::supportItemCount, &S::supportItemButton, &S::supportItemButtonLabel,
                 &S::enableSupportItemColor, &S::disableSupportItemColor, &S::selectedSupportItemButtonColor,
                 &S::cost, &S::composeButton, &S::composeLabel, &S::composeHelpObject, &S::composeHelpLabel,
                 &S::selectSupportItem, &S::releaseSupportItem, &S::elementColor, &S::rateUpColorString,
                 &S::rateDownColorString, &S::direction, &S::directionSecond>();
    klass.Method<&S::onClick_SupportItem01>();
    klass.Method<&S::onClick_SupportItem02>();
    klass.Method<&S::onClick_SupportItem03>();
    klass.Method<&S::onClick_ChangeMaterial>();
    klass.Method<&S::onClick_Compose>();
    klass.Method<&S::onClick_Back>();
    klass.Method<&S::Update>();
}

// Holds the screen through an Obj and tests it on every answer, so an answer that comes after the
// screen is gone is dropped instead of reaching a dead object.
class UI_Custom_Bike_VeylComposeSupportItem::ComposeListener
    : public Tovrin1::Network::VeylComposeBikeListener::IEventListener {
public:
    explicit ComposeListener(Obj<UI_Custom_Bike_VeylComposeSupportItem> screen) : m_Screen(std::move(screen)) {}
    void onVeylComposeBike(Tovrin1::Network::VeylComposeBikeResponse* response) override {
        // A null response is passed on as a null result rather than swallowed, so the screen still
        // learns that the call has ended.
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

// Compares Id, not the BikeId that DesignId returns, so another bike of the same design does not
// count as equipped.
bool UI_Custom_Bike_VeylComposeSupportItem::Equipped(const User& my, const Bike& b) {
    return b.Id == my.EquipBikeId;
}

bool UI_Custom_Bike_VeylComposeSupportItem::Preset(const User& my, const Bike& b) {
    return my.isPresetBike(b.Id);
}

void UI_Custom_Bike_VeylComposeSupportItem::KeepResult(gv& g, std::shared_ptr<Bike> result) {
    g.VeylComposeBikeResult = std::move(result);
}

void UI_Custom_Bike_VeylComposeSupportItem::sendCompose(const Bike& b, const gv& g) {
    // The listener is made on the first send and reused by later ones; it needs no other state
    // than the screen.
    if (!m_ComposeListener)
        m_ComposeListener = std::make_shared<ComposeListener>(Obj<UI_Custom_Bike_VeylComposeSupportItem>(this));
    // get() on an empty choice gives null, so an unselected orbium, stone or support item goes
    // into the request as a null pointer.
    Tovrin1::Network::RequestHelper::veylComposeBike(m_ComposeListener, b, g.VeylComposeSelectedOrbium.get(),
                                                     g.VeylComposeSelectedVeylStone.get(),
                                                     g.VeylComposeSelectedSupportItem.get());
}
