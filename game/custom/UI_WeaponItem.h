#pragma once

// One cell of a weapon grid ("Prefabs/UI/UI_WeaponItem"): the weapon's icon in its rarity frame, name, level against
// its limit, the new, equipped (or held in a preset), favourite and anti-enemy marks, the over-limit and veyl
// composition badges, and one parameter chosen by the list's sort key (total, physical or one element's attack with
// the element's icon, speed, count, or the strip of the four orbium slots). The long lists hold their placeholders as
// rows of the grid's PlaceholderList, which makes the full cell as its row nears the view, with the display kind of
// the sort key at that time, and the list sends the cell's own create message with it. A short list (the orbium
// equip-weapon window) makes the cell's own placeholder instead: a sized "Prefabs/UI/UI_DummyItem" carrying the
// weapon, which from its second frame, in the first frame its world y lies strictly inside +-1.125, makes the full
// cell at its place, sends the create message with it and goes. A tap sends the click message (RowMessage) with a
// copy of the design when the cell shows one, else of the weapon, and empty from a cell not filled yet. Main thread
// only.

#include "game/custom/CustomRules.h"
#include "game/data/model/WeaponRows.h"
#include "game/menu/framework/ListItemBase.h"
#include "game/menu/framework/PlaceholderList.h"
#include "game/menu/grids/WeaponGrids.h"

#include <memory>

class UILabel;
class UISprite;
namespace Tovrin1::Model {
class Orbium;
}

namespace Tovrin1::Custom {
// A weapon's parameter area as the cell and the weapon choice's current-weapon panel draw it: the caption group, the
// element icon and name, and the orbium slot strip (per slot the icon, frame and lock; the three joins).
struct WeaponParameterWidgets {
    Obj<TavroEngine::GameObject> parameter;
    Obj<UILabel> parameterLabel, parameterValue;
    Obj<UISprite> element, elementText;
    Obj<TavroEngine::GameObject> orbiumSlot;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> orbiumIcon, orbiumSlotBack, orbiumSlotLock, orbiumSlotJoint;
};
// Draws the area for `dispType`; a kind past the last leaves it as it was. False `drawStrip` shows the slot strip
// without drawing it (its owner draws it).
void DrawWeaponParameter(const WeaponParameterWidgets& widgets, const Tovrin1::Model::Weapon& w,
                         WeaponDispType dispType, bool drawStrip = true);
// Only the orbium slot strip.
void DrawWeaponSlotStrip(const WeaponParameterWidgets& widgets, const Tovrin1::Model::Weapon& w);
} // namespace Tovrin1::Custom

class UI_WeaponItem : public ListItemBase, public WeaponGrid::IWeapon, public UnlockWeaponGrid::IUnlockWeapon {
    TAVRO_SCRIPT_CLASS(UI_WeaponItem, ListItemBase)
public:
    using DispType = Tovrin1::Custom::WeaponDispType;

    Obj<TavroEngine::GameObject> icon, newObject, equipObject, favoriteObject, isAntiEnemy, touchFilter;
    Obj<UISprite> iconBg, rarity;
    Obj<UILabel> name, level, parameterLabel, parameterValue;
    Obj<TavroEngine::GameObject> parameter;
    Obj<UISprite> element, elementText;
    // The strip of the four orbium slots: per slot the orbium's icon, the frame and the lock; the joins 1-2, 2-3, 3-4.
    Obj<TavroEngine::GameObject> orbiumSlot;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> orbiumIcon, orbiumSlotBack, orbiumSlotLock, orbiumSlotJoint;
    Obj<TavroEngine::GameObject> overLimitObject, veylCompositionObject;
    Obj<UILabel> overLimitLabel, veylCompositionLabel;

    // The band of world heights (exclusive) in which a placeholder makes its cell.
    static constexpr float ENABLE_TOP = 1.125f, ENABLE_BOTTOM = -1.125f;

    Obj<TavroEngine::GameObject> Parent, Target;
    System::String OnCreateMessage, OnClickMessage;
    DispType ParameterDispType = DispType::TotalAttackPower;
    bool IsCreated = true;    // false for a placeholder
    bool UpdateDelay = false; // a placeholder has waited its first frame

    // A cell named "UI_WeaponItem_" + the weapon's id: full, showing the parameter of `dispType`, or with `isDummy`
    // a placeholder that only keeps the weapon and the kind.
    static Obj<UI_WeaponItem> create(const Obj<TavroEngine::GameObject>& parent,
                                     const Obj<TavroEngine::GameObject>& target, const Tovrin1::Model::Weapon& weapon,
                                     const System::String& onCreateMessage, const System::String& onClickMessage,
                                     DispType dispType = DispType::TotalAttackPower, bool isDummy = false);
    // A cell of a weapon the player may make: the weapon it gives, the design kept for the screen and its grid.
    static Obj<UI_WeaponItem> create(const Obj<TavroEngine::GameObject>& parent,
                                     const Obj<TavroEngine::GameObject>& target,
                                     const Tovrin1::Model::UnlockWeapon& unlockWeapon,
                                     const System::String& onCreateMessage, const System::String& onClickMessage,
                                     DispType dispType = DispType::TotalAttackPower, bool isDummy = false);
    // Fills a full cell; a placeholder draws nothing.
    void setWeaponData(const Tovrin1::Model::Weapon& weapon);
    // Stores the kind and redraws the parameter area (a placeholder, or a kind past the last, only stores it).
    void setDispType(DispType dispType);
    // The parameter of a grid's sort key.
    void setDispType(GridBase::SortType sortType);
    void setOrbiumSlot();
    // The record a slot's icon is loaded from (only its asset name set).
    static Tovrin1::Model::Orbium getCorrectOrbium(const NString& orbiumName);
    void setDisplayTouchFilter(bool isDisplay);
    void onClick_WeaponItem();
    // A placeholder's turn into its full cell (above); a full cell does nothing.
    void Update();

    const Tovrin1::Model::Weapon* WeaponData() const override { return m_Weapon.get(); }
    const Tovrin1::Model::UnlockWeapon* UnlockWeaponData() const override { return m_UnlockWeapon.get(); }
    std::shared_ptr<Tovrin1::Model::Weapon> m_Weapon;
    std::shared_ptr<Tovrin1::Model::UnlockWeapon> m_UnlockWeapon; // a design's cell only

private:
    Tovrin1::Custom::WeaponParameterWidgets widgets() const;
};

namespace Tovrin1::Custom {
// A weapon cell as a list's row makes it: the list tells the screen of it by the cell's OnCreateMessage.
PlaceholderList::Made MadeOf(const Obj<UI_WeaponItem>& cell);
} // namespace Tovrin1::Custom
