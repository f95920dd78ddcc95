#pragma once

// A weapon given up for materials ("Menu_Custom_Weapon_Decomposition", on gv.CustomSelectedWeapon, from the weapon
// detail's Dismantle): its status panel, the materials it gives with their counts (each material's held row read one
// a frame), and the decompose button, off with its note for the equipped weapon (the note wins) and for a protected
// one. Execute asks in the icon box (the weapon's name and level, and a second line when a preset holds it) and sends
// "/decompose_weapon"; the items got go to gv.DecomposeMaterials and "Menu_Custom_Weapon_ResultDecomposition" opens.
// No preview, no presentation: the screen shows at once. Main thread only.

#include "game/data/model/Item.h"
#include "game/data/model/WeaponRows.h"
#include "game/menu/framework/MenuContents.h"

#include <memory>
#include <vector>

class UIButton;
class UILabel;
class UI_WeaponStatus;
class RowMessage;
class UI_DecomposeMaterialItem;

class UI_Custom_Weapon_Decomposition : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Weapon_Decomposition, MenuContents)
public:
    Obj<TavroEngine::GameObject> weaponStatusParent, materialParent, buttonState;
    Obj<UI_WeaponStatus> weaponStatus;
    Obj<UIButton> buttonDecomposition;
    Obj<UILabel> buttonStateLabel;

    std::shared_ptr<Tovrin1::Model::Weapon> DecomposeWeapon;
    std::vector<Obj<UI_DecomposeMaterialItem>> MaterialObjectList;
    size_t GetMaterialIndex = 0;
    bool IsMaterialDataGetting = false;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void Update();
    void onClick_Execute();
    void onClick_Back();
    void onClick_MaterialIcon(Ref<RowMessage> row);
    void decomposeWeapon();
    void onDecomposeWeapon(std::vector<Tovrin1::Model::Item> items);
    void onDecomposeWeaponFailed(int errorCode);

    class Listener;

private:
    std::shared_ptr<Listener> m_Listener;
    uint32_t m_ReadSerial = 0;
};
