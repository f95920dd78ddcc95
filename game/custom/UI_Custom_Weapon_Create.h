#pragma once

// One weapon design's creation ("Menu_Custom_Weapon_Create", on gv.UnlockSelectWeapon) on the creation frame
// (CreationScreen.h): the preview ("/pre_composition" with category Weapon) is asked first and its arrival builds
// the screen (the weapon the design gives in its status panel, the cost, the materials, the fever gauge, whose rate
// fills the great-success line) and fades it in; "/create_weapon", the presentation DirectionCreateWeapon of the
// recipe's weapon and materials, then "Menu_Custom_Weapon_ResultCreate" on gv.CreateWeaponResult. Main thread only.

#include "game/custom/CreationScreen.h"
#include "game/data/model/WeaponRows.h"

#include <memory>

class gv;
class UI_WeaponStatus;
namespace Tovrin1::Network {
class CreateWeaponResponse;
}

class UI_Custom_Weapon_Create
    : public Tovrin1::Custom::CreationScreenOf<UI_Custom_Weapon_Create, Tovrin1::Model::UnlockWeapon,
                                               Tovrin1::Model::Weapon> {
    TAVRO_SCRIPT_CLASS(UI_Custom_Weapon_Create, MenuContents)
public:
    using Weapon = Tovrin1::Model::Weapon;
    using UnlockWeapon = Tovrin1::Model::UnlockWeapon;

    Obj<TavroEngine::GameObject> weaponStatusParent;
    Obj<UI_WeaponStatus> weaponStatus;

    // What the weapon's creation differs in, for the frame.
    static constexpr const char* kScreen = "UI_Custom_Weapon_Create";
    static constexpr const char16_t* kResult = u"Menu_Custom_Weapon_ResultCreate";
    static constexpr int32_t kCategory = 1; // GameEnum's CustomCategory Weapon
    // Leaving keeps the fever gauge: it fades out with the screen.
    static constexpr bool kFeverFadesOut = true;
    static constexpr bool kBuildsOnPreview = true;
    static constexpr GameEnum::Item kItemKind = GameEnum::Item::Weapon;
    static constexpr const char16_t* kCaption = nullptr; // the box has no caption
    static constexpr const char16_t* kMessage = u"Message_Menu_Custom_Weapon_WeaponCreate_Check";
    static constexpr const char16_t* kYes = u"Confirm_Menu_Custom_Weapon_WeaponCreate_Yes";
    static constexpr int32_t kClosedCode = 169, kFullCode = 212;
    static constexpr const char16_t* kClosedKey = u"Error_Create_Weapon_Failed";
    static constexpr const char16_t* kFullKey = u"Error_Over_Weapon_Count";
    static std::shared_ptr<UnlockWeapon> SelectedDesign(const gv& g);
    static void KeepResult(gv& g, std::shared_ptr<Weapon> result);
    void makeStatus(const UnlockWeapon& design);
    void sendCreate(const UnlockWeapon& design);
    Obj<TavroEngine::GameObject> presentation(const std::shared_ptr<Weapon>& created);

    class CreateListener;

private:
    std::shared_ptr<CreateListener> m_CreateListener;
    // The creation's reply while its success is answered (the presentation is made then), else null.
    const Tovrin1::Network::CreateWeaponResponse* m_CreateResponse = nullptr;
};
