#pragma once

// The last step of a weapon's veyl composition ("Menu_Custom_Weapon_VeylComposeSupportItem") on the support-item
// frame (VeylComposeSupportItemScreen.h), which fills every widget: the weapon's attack in the blend's element;
// "/veyl_compose_weapon", the result kept in gv.VeylComposeWeaponResult (gv.CustomSelectedWeapon keeps the weapon
// before the blend: the result screen compares the two) and shown by "Menu_Custom_Weapon_VeylComposeResult". Main
// thread only.

#include "game/custom/VeylComposeShared.h"
#include "game/custom/VeylComposeSupportItemScreen.h"
#include "game/data/model/WeaponRows.h"

class gv;
class User;

class UI_Custom_Weapon_VeylComposeSupportItem
    : public Tovrin1::Custom::VeylComposeSupportItemOf<UI_Custom_Weapon_VeylComposeSupportItem,
                                                       Tovrin1::Model::Weapon> {
    TAVRO_SCRIPT_CLASS(UI_Custom_Weapon_VeylComposeSupportItem, MenuContents)
public:
    using Weapon = Tovrin1::Model::Weapon;

    Obj<UILabel> elementPower;

    // What the weapon's composition differs in, for the frame.
    static constexpr const char* kScreen = "UI_Custom_Weapon_VeylComposeSupportItem";
    static constexpr const char16_t* kHub = u"Menu_Custom_Weapon_VeylCompose";
    static constexpr const char16_t* kResult = u"Menu_Custom_Weapon_VeylComposeResult";
    static constexpr int32_t kCategory = 1; // GameEnum's CustomCategory Weapon
    static constexpr bool kIsBike = false;
    static constexpr GameEnum::Item kItemKind = GameEnum::Item::Weapon;
    static constexpr int32_t kMissingCode = 48;
    static constexpr const char16_t* kMissingKey = u"Error_Weapon_Not_Exist";
    static std::shared_ptr<Weapon> SelectedItem(const gv& g);
    static bool Equipped(const User& my, const Weapon& w);
    static bool Preset(const User& my, const Weapon& w);
    static const NString& DesignId(const Weapon& w) { return w.WeaponId; }
    static void KeepResult(gv& g, std::shared_ptr<Weapon> result);
    static const auto& ElementValues(const Weapon& w) { return w.AttackElement; }
    const Obj<UILabel>& elementValueLabel() const { return elementPower; }
    void sendCompose(const Weapon& w, const gv& g);

    class ComposeListener;

private:
    std::shared_ptr<ComposeListener> m_ComposeListener;
};
