#pragma once

// The orbium sale's check ("Menu_Custom_Orbium_SellCheck", after the sale list's execute): the picks of
// gv.SelectOrbiumList as UI_SellCheckOrbiumItem cells (a tap opens the orbium's detail in view mode), the total, Yes
// sends "/sell_orbium", No goes back. Main thread only.

#include "game/data/model/OrbiumRows.h"
#include "game/data/util/GameObjectUtils.h"
#include "game/menu/framework/MenuContents.h"

#include <memory>
#include <vector>

class RowMessage;
class UILabel;
class UISprite;

// A cell of the check: icon, marks, rarity and level; a tap sends "onClick_SelectOrbiumItem" with the orbium.
class UI_SellCheckOrbiumItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_SellCheckOrbiumItem, MyScriptBehaviour)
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
    void SetOrbiumData(const Tovrin1::Model::Orbium& orbium);
    void onClick_SelectOrbiumItem();
};

class UI_Custom_Orbium_SellCheck : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Orbium_SellCheck, MenuContents)
public:
    Obj<UILabel> sellValue;
    Obj<TavroEngine::GameObject> orbiumParent;
    std::vector<Tovrin1::Model::Orbium> OrbiumDataList;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void setOrbiumDataList(const std::vector<Tovrin1::Model::Orbium>& list);
    void onClick_SelectOrbiumItem(Ref<RowMessage> orbium);
    void onClick_Yes();
    void onClick_No();
    void sellOrbium();
    void onSellOrbium();
    void onSellOrbiumFailed(int errorCode);

    class Listener;

private:
    std::shared_ptr<Listener> m_Listener;
};
