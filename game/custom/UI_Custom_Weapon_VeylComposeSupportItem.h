#pragma once

// The last step of a weapon's veyl composition ("Menu_Custom_Weapon_VeylComposeSupportItem") on the support-item
// frame (VeylComposeSupportItemScreen.h): the weapon with its badges, its attack and compatibility in the blend's
// element (the compatibility sprite in the element's colour), its over-limit and veyl badges, an orbium, a veyl stone
// or crumbs as the material, the booster slots with their rarities, ranks and the slot looks;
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

    Obj<TavroEngine::GameObject> isEquip, isProtect, isNew, isAntiEnemy;
    Obj<UILabel> elementPower;
    Obj<UISprite> elementCompatibilitySprite;
    Ref<System::Array<Obj<UISprite>>> elementTextIcon;
    Obj<TavroEngine::GameObject> overLimitObject;
    Obj<UILabel> overLimitLabel;
    Obj<TavroEngine::GameObject> veylCompositionObject;
    Obj<UILabel> veylCompositionLabel;
    Obj<TavroEngine::GameObject> materialIconBackground;
    Obj<UISprite> materialRarity;
    Ref<System::Array<Obj<UISprite>>> supportItemRarity, supportItemRank;
    TavroEngine::Color enableSupportItemColor{1, 1, 1, 1}, disableSupportItemColor{0.5f, 0.5f, 0.5f, 1},
        selectedSupportItemButtonColor{1, 0.85f, 0.3f, 1};
    Ref<System::Array<TavroEngine::Color>> elementColor;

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
    void showItem(const Preview::VeylCompositionValue& value, const gv& g);
    Tovrin1::Custom::VeylChoiceWidgets choiceWidgets() const;
    void sendCompose(const Weapon& w, const gv& g);

    class ComposeListener;

private:
    std::shared_ptr<ComposeListener> m_ComposeListener;
};
