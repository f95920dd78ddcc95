#pragma once

// The list of the player's orbium ("Menu_Custom_TopOrbium"): the equipped weapon read first (gv.CurrentEquipWeapon,
// for the cells' equipped marks), then the orbium rows from the local table, or in the orbium-strengthen tutorial
// the server's tutorial orbium ("/get_tutorial_orbium", kept in gv.TutorialOrbiumList; the list then does not
// scroll), sorted with the orbium grid's comparison and made as placeholder cells; the fever gauge, the shortcut bar
// and the box counter beside. The evolve filter greys out what cannot evolve; a tapped orbium becomes
// gv.CustomSelectedOrbium and opens its detail ("Menu_Custom_Orbium_Selected"). Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/data/model/OrbiumRows.h"
#include "game/menu/framework/MenuContents.h"
#include "game/menu/grids/GridBase.h"

#include <memory>
#include <vector>

class RowMessage;
class OrbiumGrid;
class UILabel;
class UI_SelectOrbiumItem;

class UI_Custom_TopOrbium : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_TopOrbium, MenuContents)
public:
    Obj<TavroEngine::GameObject> scrollView, orbiumParent;
    Obj<UILabel> sort, filter;
    Obj<TavroEngine::GameObject> sortWindow, feverParent, customShortcutParent, orbiumBoxParent;
    TavroEngine::Vector3 feverPosition, customShortcutPosition, orbiumBoxPosition;

    bool evolveFilter = false; // kept across visits
    Obj<OrbiumGrid> Grid;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void onGetOrbiumList(std::vector<Tovrin1::Model::Orbium> list);
    void onGetTutorialOrbiumFailed(int errorCode);
    void onCreate_Item(Obj<UI_SelectOrbiumItem> item);
    void onClick_SelectOrbiumItem(Ref<RowMessage> orbium);
    void onClick_Filter();
    void onClick_SellOrbium();
    void onClick_Sort();
    void onChangeFavoritePrior();
    void onSetSort(Ref<GridBase::SortInfo> sortInfo);
    void onChangeActiveSort(Ref<GridBase::SortInfo> sortInfo);
    void onClick_Back();

    class Listener;

private:
    void readOrbium();
    void requestTutorialOrbium();
    std::shared_ptr<Listener> m_Listener;
    uint32_t m_ReadSerial = 0;
};
