#pragma once

// A weapon cell of the owned-weapon grids: the weapon's name over a grey cover that the grid shows when its first
// rules put the weapon behind the others. The screens give each cell its row; the grids read it through their row
// interfaces. Main thread only.

#include <optional>

#include "game/data/model/WeaponRows.h"
#include "game/menu/framework/ListItemBase.h"
#include "game/menu/grids/WeaponGrids.h"

class UILabel;

class UI_WeaponGridItem : public ListItemBase,
                          public WeaponGrid::IWeapon,
                          public StrengthenWeaponGrid::IWeapon,
                          public ChangeEquipWeaponGrid::IWeapon {
    TAVRO_SCRIPT_CLASS(UI_WeaponGridItem, ListItemBase)
public:
    Obj<UILabel> nameLabel;

    // Takes a copy of the row and shows its name.
    void setWeapon(const Tovrin1::Model::Weapon& weapon);
    const Tovrin1::Model::Weapon* WeaponData() const override { return m_Weapon ? &*m_Weapon : nullptr; }

private:
    std::optional<Tovrin1::Model::Weapon> m_Weapon;
};
