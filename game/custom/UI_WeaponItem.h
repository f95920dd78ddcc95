#pragma once

// One cell of a weapon grid ("Prefabs/UI/UI_WeaponItem"): the weapon's icon in its rarity frame, name, level against
// its limit, the new and equipped (or held in a preset) marks, and its total attack power. Made full only: the long
// lists hold their placeholders as rows of the grid's PlaceholderList, which makes the cell as its row nears the view.
// A tap sends the click message with the cell, whose row the screen reads. Main thread only.

#include "game/data/model/WeaponRows.h"
#include "game/menu/framework/ListItemBase.h"
#include "game/menu/grids/WeaponGrids.h"

#include <memory>

class UILabel;
class UISprite;

class UI_WeaponItem : public ListItemBase, public WeaponGrid::IWeapon, public UnlockWeaponGrid::IUnlockWeapon {
    TAVRO_SCRIPT_CLASS(UI_WeaponItem, ListItemBase)
public:
    Obj<TavroEngine::GameObject> icon, newObject, equipObject, favoriteObject, touchFilter;
    Obj<UISprite> iconBg, rarity;
    Obj<UILabel> name, level, parameterLabel, parameterValue;

    Obj<TavroEngine::GameObject> Parent, Target;
    System::String OnCreateMessage, OnClickMessage;

    static Obj<UI_WeaponItem> create(const Obj<TavroEngine::GameObject>& parent,
                                     const Obj<TavroEngine::GameObject>& target, const Tovrin1::Model::Weapon& weapon,
                                     const System::String& onCreateMessage, const System::String& onClickMessage);
    // A cell of a weapon the player may make: the weapon it gives, the design kept for the screen and its grid.
    static Obj<UI_WeaponItem> create(const Obj<TavroEngine::GameObject>& parent,
                                     const Obj<TavroEngine::GameObject>& target,
                                     const Tovrin1::Model::UnlockWeapon& unlockWeapon,
                                     const System::String& onCreateMessage, const System::String& onClickMessage);
    void setWeaponData(const Tovrin1::Model::Weapon& weapon);
    void setDisplayTouchFilter(bool isDisplay);
    void onClick_WeaponItem();

    const Tovrin1::Model::Weapon* WeaponData() const override { return m_Weapon.get(); }
    const Tovrin1::Model::UnlockWeapon* UnlockWeaponData() const override { return m_UnlockWeapon.get(); }
    std::shared_ptr<Tovrin1::Model::Weapon> m_Weapon;
    std::shared_ptr<Tovrin1::Model::UnlockWeapon> m_UnlockWeapon; // a design's cell only
};
