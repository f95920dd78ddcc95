#pragma once

// One cell of the orbium list ("Prefabs/UI/UI_SelectOrbiumItem"): the orbium's icon in its frame, the equipped (on
// the weapon in hand or elsewhere), protected and new marks, rarity, name, effect and level. Made full only, when its
// row of the grid's PlaceholderList nears the view. A tap sends "onClick_SelectOrbiumItem"
// with a copy of the orbium (RowMessage). Main thread only.

#include "game/data/model/OrbiumRows.h"
#include "game/menu/framework/ListItemBase.h"
#include "game/menu/grids/OrbiumGrids.h"

#include <memory>

class UILabel;
class UISprite;

class UI_SelectOrbiumItem : public ListItemBase, public OrbiumGrid::IOrbium {
    TAVRO_SCRIPT_CLASS(UI_SelectOrbiumItem, ListItemBase)
public:
    Obj<UISprite> iconBg;
    Obj<TavroEngine::GameObject> icon, isEquip, isProtect, isNew;
    Obj<UISprite> rarity;
    Obj<UILabel> name, effectType, effectValue, level, maxLevel;

    Obj<TavroEngine::GameObject> Target, Parent;
    int32_t Index = 0;

    // Named "{index:D3}_{id}".
    static Obj<UI_SelectOrbiumItem> create(const Obj<TavroEngine::GameObject>& parent,
                                           const Obj<TavroEngine::GameObject>& target,
                                           const Tovrin1::Model::Orbium& orbium, int32_t index);
    void SetOrbiumData(const Tovrin1::Model::Orbium& orbium);
    void onClick_SelectOrbiumItem();

    const Tovrin1::Model::Orbium* OrbiumData() const override { return m_Orbium.get(); }
    std::shared_ptr<Tovrin1::Model::Orbium> m_Orbium;
};
