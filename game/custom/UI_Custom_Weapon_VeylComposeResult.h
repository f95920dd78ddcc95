#pragma once

// The weapon's veyl composition result ("Menu_Custom_Weapon_VeylComposeResult") on the result frame
// (VeylComposeResultScreen.h): the composed weapon (gv.VeylComposeWeaponResult) against the weapon before
// (gv.CustomSelectedWeapon) in the weapon's status panel; confirm returns to "Menu_Custom_Weapon_VeylCompose". Main
// thread only.

#include "game/custom/ModelView.h"
#include "game/custom/VeylComposeResultScreen.h"
#include "game/data/model/WeaponRows.h"

class gv;
class UI_WeaponStatus;

class UI_Custom_Weapon_VeylComposeResult
    : public Tovrin1::Custom::VeylComposeResultOf<UI_Custom_Weapon_VeylComposeResult, Tovrin1::Model::Weapon> {
    TAVRO_SCRIPT_CLASS(UI_Custom_Weapon_VeylComposeResult, MenuContents)
public:
    using Weapon = Tovrin1::Model::Weapon;

    Obj<TavroEngine::GameObject> weaponStatusParent;
    Obj<UI_WeaponStatus> weaponStatus;

    // What the weapon's result differs in, for the frame.
    static constexpr const char* kScreen = "UI_Custom_Weapon_VeylComposeResult";
    static constexpr const char* kKindWord = "weapon";
    static constexpr const char16_t* kHub = u"Menu_Custom_Weapon_VeylCompose";
    static constexpr Tovrin1::Custom::ResultModelKind kModelKind = Tovrin1::Custom::ResultModelKind::Weapon;
    static std::shared_ptr<Weapon> SelectedItem(const gv& g);
    static std::shared_ptr<Weapon> ResultItem(const gv& g);
    static void SelectItem(gv& g, std::shared_ptr<Weapon> composed);
    static const NString& DesignId(const Weapon& w) { return w.WeaponId; }
    const Obj<TavroEngine::GameObject>& statusParent() const { return weaponStatusParent; }
    // The status panel of the composed weapon with its changes against `before` (none without it), kept in
    // weaponStatus.
    Obj<TavroEngine::GameObject> makeStatus(const Weapon& composed, const Weapon* before);
};
