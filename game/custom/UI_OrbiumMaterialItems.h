#pragma once

// The cells that show an orbium offered as material for another orbium:
// - UI_OrbiumEvolveMaterialItem, a candidate of the evolution's material list: level against cap (the level red until
//   the cap), effect type and value; a protected candidate or one below its cap is dimmed and ignores taps, any other
//   tap sends "onClick_OrbiumEvolveMaterialItem" with the orbium;
// - UI_OrbiumStrengthenMaterialItem, one fed orbium on the strengthening's execution: level against cap; a tap sends
//   "onSelectOrbium" with the orbium whatever its state;
// - UI_EvolveOrbiumItem, the evolution's required material: the orbium's icon and rarity at its cap ("LV:{0}/{0}").
// All three share the icon head (icon, background, marks, rarity), which the orbium screens' cards use as well.
// Main thread only.

#include "game/data/model/OrbiumRows.h"
#include "game/data/util/GameObjectUtils.h"
#include "game/menu/grids/OrbiumGrids.h"

#include <memory>

class UILabel;
class UISprite;

namespace Tovrin1::Custom {
// An orbium's icon and its background, the equip mark (its preset look when the current weapon does not hold the
// orbium), the protect and new marks and the rarity.
void FillOrbiumHead(const Tovrin1::Model::Orbium& o, const Obj<UISprite>& iconBg,
                    const Obj<TavroEngine::GameObject>& icon, const Obj<TavroEngine::GameObject>& isEquip,
                    const Obj<TavroEngine::GameObject>& isProtect, const Obj<TavroEngine::GameObject>& isNew,
                    const Obj<UISprite>& rarity);
} // namespace Tovrin1::Custom

class UI_OrbiumEvolveMaterialItem : public MyScriptBehaviour, public OrbiumGrid::IOrbium {
    TAVRO_SCRIPT_CLASS(UI_OrbiumEvolveMaterialItem, MyScriptBehaviour)
public:
    Obj<UISprite> iconBg;
    Obj<TavroEngine::GameObject> icon, isEquip, isProtect, isNew;
    Obj<UISprite> rarity;
    Obj<UILabel> name, level, effectType, effectValue;
    Obj<TavroEngine::GameObject> filter;

    Obj<TavroEngine::GameObject> Target;
    bool IsFilter = false;
    // The orbium shown, as an orbium grid reads its cells.
    const Tovrin1::Model::Orbium* OrbiumData() const override { return m_Orbium.get(); }

    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& parent,
                                               const Obj<TavroEngine::GameObject>& target,
                                               const Tovrin1::Model::Orbium& orbium);
    void setData(const Tovrin1::Model::Orbium& orbium);
    void onClick_OrbiumEvolveMaterialItem();

private:
    std::shared_ptr<Tovrin1::Model::Orbium> m_Orbium;
};

class UI_OrbiumStrengthenMaterialItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_OrbiumStrengthenMaterialItem, MyScriptBehaviour)
public:
    Obj<UISprite> iconBg;
    Obj<TavroEngine::GameObject> icon, isEquip, isProtect, isNew;
    Obj<UISprite> rarity;
    Obj<UILabel> level;

    Obj<TavroEngine::GameObject> Target;
    std::shared_ptr<Tovrin1::Model::Orbium> OrbiumData;

    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& parent,
                                               const Obj<TavroEngine::GameObject>& target,
                                               const Tovrin1::Model::Orbium& orbium);
    void setData(const Tovrin1::Model::Orbium& orbium);
    void onClick_OrbiumItem();
};

class UI_EvolveOrbiumItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_EvolveOrbiumItem, MyScriptBehaviour)
public:
    Obj<UISprite> iconBg;
    Obj<TavroEngine::GameObject> icon;
    Obj<UISprite> rarity;
    Obj<UILabel> count; // the level it reaches, "LV:{0}/{0}" of its cap

    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& parent,
                                               const Tovrin1::Model::Orbium& orbium);
    void setData(const Tovrin1::Model::Orbium& orbium);
};
