#pragma once

// One cell of the veyl composition's orbium choice ("Prefabs/UI/UI_VeylComposeOrbiumItem"): the orbium's icon in its
// frame, the equipped (or preset), protected and new marks, rarity, name, level and the veyl effect it gives. A cell
// is selectable when the orbium is not protected and works as an orbium catalyst; the others show their cover and
// their button is off. Made full only, when its row of the grid's PlaceholderList nears the view. A tap on a selectable
// cell sends "selectOrbiumItem" with the cell. Main thread only.

#include "game/data/model/OrbiumRows.h"
#include "game/menu/framework/ListItemBase.h"
#include "game/menu/grids/OrbiumGrids.h"

#include <memory>

class UIButton;
class UILabel;
class UISprite;

class UI_VeylComposeOrbiumItem : public ListItemBase, public OrbiumGrid::IOrbium {
    TAVRO_SCRIPT_CLASS(UI_VeylComposeOrbiumItem, ListItemBase)
public:
    Obj<UISprite> iconBg;
    Obj<TavroEngine::GameObject> icon, isEquip, isProtect, isNew, protectFilter;
    Obj<UISprite> rarity;
    Obj<UILabel> name, level, veylEffect;
    Obj<UIButton> button;
    // The selection-order number, for a screen that numbers its picks; 0 = not picked (every fill clears it).
    Obj<UISprite> selectNumberSprite;

    Obj<TavroEngine::GameObject> Target, Parent;
    int32_t Index = 0;
    int32_t SelectNumber = 0;
    bool IsSelect = false;
    bool IsDummy = false;

    // Named "{index:D3}_{id}". A placeholder (isDummy) is a copy of "Prefabs/UI/UI_DummyItem" holding the orbium and
    // the flag only: nothing drawn, never selectable. Returns the cell's object (null when it cannot be made).
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& parent,
                                               const Obj<TavroEngine::GameObject>& target,
                                               const Tovrin1::Model::Orbium& orbium, int32_t index,
                                               bool isDummy = false);
    // Whether an orbium may be the catalyst: not protected, and of catalyst type Orbium.
    static bool Selectable(const Tovrin1::Model::Orbium& orbium);
    void SetOrbiumData(const Tovrin1::Model::Orbium& orbium);
    void onClick_SelectOrbiumItem();

    const Tovrin1::Model::Orbium* OrbiumData() const override { return m_Orbium.get(); }
    std::shared_ptr<Tovrin1::Model::Orbium> m_Orbium;
};
