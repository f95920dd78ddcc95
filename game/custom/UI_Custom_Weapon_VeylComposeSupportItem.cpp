/*
 * Supplies the weapon's part of a support-item frame written as a template: which weapon is
 * composed, whether it is equipped or in a preset, where the result is kept and how the request is
 * sent. The frame's code is instantiated here for the weapon. sendCompose reads the chosen
 * materials from gv when it is called, and the reply comes back through a listener that forwards
 * it to the screen's onVeylComposed or onVeylComposeFailed.
 */
#include "game/custom/UI_Custom_Weapon_VeylComposeSupportItem.h"

#include "game/custom/VeylComposeSupportItemScreenImpl.h"
#include "game/data/model/OrbiumRows.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::Weapon;
using namespace Tovrin1::Custom::Kit;

// The frame's member bodies come from the Impl header, so this explicit instantiation emits them
// here for the weapon's version.
template class Tovrin1::Custom::VeylComposeSupportItemOf<UI_Custom_Weapon_VeylComposeSupportItem, Weapon>;

// Of the fields listed, elementPower is declared by the weapon's own class and the rest are
// inherited from the frame, so a field added to the frame has to be listed here too to be
// registered for this screen.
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

// Holds the screen through an Obj handle and tests it before each forward, so a reply that arrives
// after the screen is destroyed is dropped.
class UI_Custom_Weapon_VeylComposeSupportItem::ComposeListener
    : public Tovrin1::Network::VeylComposeWeaponListener::IEventListener {
public:
    explicit ComposeListener(Obj<UI_Custom_Weapon_VeylComposeSupportItem> screen) : m_Screen(std::move(screen)) {}
    void onVeylComposeWeapon(Tovrin1::Network::VeylComposeWeaponResponse* response) override {
        // A reply without a body is still forwarded, as a null result, so the screen hears of the
        // end of its request either way.
        if (m_Screen != nullptr)
            m_Screen->onVeylComposed(response != nullptr ? response->Result : nullptr);
    }
    void onVeylComposeWeaponFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onVeylComposeFailed(code);
    }

private:
    Obj<UI_Custom_Weapon_VeylComposeSupportItem> m_Screen;
};

std::shared_ptr<Weapon> UI_Custom_Weapon_VeylComposeSupportItem::SelectedItem(const gv& g) {
    return g.CustomSelectedWeapon;
}

bool UI_Custom_Weapon_VeylComposeSupportItem::Equipped(const User& my, const Weapon& w) {
    return w.Id == my.EquipWeaponId;
}

bool UI_Custom_Weapon_VeylComposeSupportItem::Preset(const User& my, const Weapon& w) {
    return my.isPresetWeapon(w.Id);
}

void UI_Custom_Weapon_VeylComposeSupportItem::KeepResult(gv& g, std::shared_ptr<Weapon> result) {
    g.VeylComposeWeaponResult = std::move(result);
}

void UI_Custom_Weapon_VeylComposeSupportItem::sendCompose(const Weapon& w, const gv& g) {
    // The listener is made at the first send and reused by later ones.
    if (!m_ComposeListener)
        m_ComposeListener = std::make_shared<ComposeListener>(Obj<UI_Custom_Weapon_VeylComposeSupportItem>(this));
    // The selections go as bare pointers, and one that was not made goes as null.
    Tovrin1::Network::RequestHelper::veylComposeWeapon(m_ComposeListener, w, g.VeylComposeSelectedOrbium.get(),
                                                       g.VeylComposeSelectedVeylStone.get(),
                                                       g.VeylComposeSelectedSupportItem.get());
}
