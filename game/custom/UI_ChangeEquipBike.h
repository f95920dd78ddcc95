#pragma once

// The bike choice of an equipment preset ("Menu_Custom_ChangeEquip_Bike"): the bike the active preset holds now
// (the current-bike panel) over a sorted, scrolling list of the player's other bikes, made as placeholder cells that
// build as they scroll into view. A tapped bike opens the before/after comparison; its change sends
// "/change_equip_bike" for the preset, and the result box goes back to the presets. Back closes an open comparison
// first. The list's order, its two filters and the parameter its cells and the panel show follow the shared sort
// window under the stored "HaveBike" settings (those of the bike list of the customisation top). Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/data/model/BikeRows.h"
#include "game/menu/framework/MenuContents.h"
#include "game/menu/grids/GridBase.h"

#include <memory>
#include <vector>

class BikeGrid;
class UI_BikeItem;
class UILabel;
class UISprite;

class UI_ChangeEquipBike : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_ChangeEquipBike, MenuContents)
public:
    Obj<TavroEngine::GameObject> scrollView, bikeParent, sortWindow, bikeBoxParent;
    TavroEngine::Vector3 bikeBoxPosition;
    Obj<TavroEngine::GameObject> feverParent;
    TavroEngine::Vector3 feverPosition;
    Obj<UILabel> sortLabel, currentBikeName;
    Obj<UISprite> currentBikeIcon, currentBikeIconBg;
    Obj<TavroEngine::GameObject> currentBikeEquip, currentBikeProtect, currentBikeNew, currentBikeAntiEnemy;
    Obj<UISprite> currentBikeRarity;
    Obj<UILabel> currentBikeLevel;
    Obj<TavroEngine::GameObject> parameter;
    Obj<UILabel> parameterLabel, parameterValue;
    Obj<UISprite> element, elementText;
    Obj<TavroEngine::GameObject> overLimitObject;
    Obj<UILabel> overLimitLabel;
    Obj<TavroEngine::GameObject> veylCompositionObject;
    Obj<UILabel> veylCompositionLabel;

    Obj<BikeGrid> Grid;
    // The sort window's keys and filters for this visit: set on entry, dropped on leaving.
    std::vector<GridBase::SortType> SortList;
    std::vector<System::String> FilterList;
    std::shared_ptr<Tovrin1::Model::Bike> CurrentBikeData, SelectBike;
    Obj<TavroEngine::GameObject> BikeStatusComparison;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void onGetBikeList(std::vector<Tovrin1::Model::Bike> list);
    // A cell that became full: the grid's filter dims it when it is excluded.
    void onCreate_Item(Obj<UI_BikeItem> item);
    void onClick_ChangeEquipBikeItem(Obj<UI_BikeItem> item);
    void onClick_StatusComparisonChange();
    void changeEquipBike();
    void onChangeEquipBike(std::shared_ptr<Tovrin1::Model::Bike> newBike);
    void onChangeEquipBikeFailed(int errorCode);
    void onClick_Back();
    void onClick_Sort();
    // The window's stored or chosen setting: the grid's keys and filters, the cells' and the panel's parameter.
    void onSetSort(Ref<GridBase::SortInfo> sortInfo);
    // The same, then the grid re-lays its rows.
    // The shared window's settings, or the key window's one key (UI_StrengthenBikeSortWindow in `sortWindow`, not
    // stored).
    void onChangeActiveSort(Ref<System::Object> answer);
    void onClick_SortKey();
    // The favourite-first control: hides the screen's small sort panel and lays the rows out again.
    void onChangeFavoritePrior(bool favoritePrior);
    // The current-bike panel's parameter for the grid's first sort key.
    void setDispType(GridBase::SortType type);

    class Listener;

private:
    void createBikeList(std::vector<Tovrin1::Model::Bike>& list);
    void setCurrentBikeData();
    void clearChildren(const Obj<TavroEngine::GameObject>& parent);
    std::shared_ptr<Listener> m_Listener;
};

// An item shell of the bike choice family: four references for a layout that uses it; nothing reads them and it has
// no behaviour of its own.
class UI_ChangeBikeItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_ChangeBikeItem, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> bikeName, bikeDescription, newIcon, bikeIcon;
};
