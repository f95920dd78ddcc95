#pragma once

// The weapon's veyl composition hub ("Menu_Custom_Weapon_VeylCompose", on gv.CustomSelectedWeapon) on the hub frame
// (VeylComposeHubScreen.h): the weapon's element attacks, its attack and total attack; entering clears
// gv.CustomSelectedBike, which the selection and decomposition screens read as a weapon being worked on. Main thread
// only.

#include "game/custom/VeylComposeHubScreen.h"
#include "game/data/model/WeaponRows.h"

class gv;
class User;
namespace Tovrin1::Custom {
struct VeylHubItem;
} // namespace Tovrin1::Custom

class UI_Custom_Weapon_VeylCompose
    : public Tovrin1::Custom::VeylComposeHubOf<UI_Custom_Weapon_VeylCompose, Tovrin1::Model::Weapon> {
    TAVRO_SCRIPT_CLASS(UI_Custom_Weapon_VeylCompose, MenuContents)
public:
    Obj<UILabel> totalAttackPower;

    // What the weapon's hub differs in, for the frame.
    static constexpr const char* kScreen = "UI_Custom_Weapon_VeylCompose";
    static constexpr const char* kKindWord = "weapon";
    static std::shared_ptr<Tovrin1::Model::Weapon> SelectedItem(const gv& g);
    static void ForgetOtherKind(gv& g);
    static void KindValues(Tovrin1::Custom::VeylHubItem& item, const Tovrin1::Model::Weapon& w, const User* my);
    const Obj<UILabel>& totalLabel() const { return totalAttackPower; }
};
