#pragma once

// One cell of the orbium list ("Prefabs/UI/UI_SelectOrbiumItem"): the orbium's icon in its frame, the equipped (on
// the weapon in hand or elsewhere), protected and new marks, rarity, name, effect and level. Made as a placeholder
// ("Prefabs/UI/UI_DummyItem" carrying this component) that becomes the full cell once, from its second frame,
// inside the view's middle band, and then sends the screen "onCreate_Item". A tap sends "onClick_SelectOrbiumItem"
// with the cell. Main thread only.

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
    bool IsCreated = false, UpdateDelay = false;

    // Named "{index:D3}_{id}", placeholder and full cell alike.
    static Obj<UI_SelectOrbiumItem> create(const Obj<TavroEngine::GameObject>& parent,
                                           const Obj<TavroEngine::GameObject>& target,
                                           const Tovrin1::Model::Orbium& orbium, int32_t index, bool isDummy);
    void SetOrbiumData(const Tovrin1::Model::Orbium& orbium);
    // The localised name of an effect type ("Label_Enum_OrbiumEffectType_" + the member's name).
    static System::String EffectTypeText(GameEnum::OrbiumEffectType type);
    void onClick_SelectOrbiumItem();
    void Update();

    const Tovrin1::Model::Orbium* OrbiumData() const override { return m_Orbium.get(); }
    std::shared_ptr<Tovrin1::Model::Orbium> m_Orbium;
};
