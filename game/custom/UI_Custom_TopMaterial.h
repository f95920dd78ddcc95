#pragma once

// The list of the player's items ("Menu_Custom_TopMaterial"): the item rows read from the local table, sorted with
// the material grid's comparison (64-bit counts compared three-way), made as placeholder cells; the grid shows the
// rows held (or, with the all-materials toggle, every row) of the chosen kind. A tapped material opens its detail;
// the shortcut bar beside. The kind comes from the screen's filter window (UI_SelectMaterialFilterWindow in
// `filterWindow`); back closes it first. Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/data/model/Item.h"
#include "game/menu/framework/MenuContents.h"
#include "game/menu/grids/GridBase.h"

#include <vector>

class MaterialGrid;
class UILabel;
class UI_SelectMaterialItem;

class UI_Custom_TopMaterial : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_TopMaterial, MenuContents)
public:
    Obj<TavroEngine::GameObject> scrollView, materialParent, filterWindow, customShortcutParent;
    TavroEngine::Vector3 customShortcutPosition;
    Obj<UILabel> sortLabel, filter, allMaterialFilterLabel;

    Obj<MaterialGrid> Grid;
    bool allMaterialFilter = false; // kept across visits

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void onGetMaterialList(std::vector<Tovrin1::Model::Item> list);
    void onGetMaterialListFailed();
    void onCreate_Item(Obj<UI_SelectMaterialItem> item);
    void onChangeActiveFilter(GridBase::MaterialFilterType filterType);
    void onClick_Filter();
    void onClick_AllMaterialFilter();
    void onClick_MultiSell();
    void onClick_Sort();
    void onSetSort(Ref<GridBase::SortInfo> sortInfo);
    void onChangeActiveSort(Ref<GridBase::SortInfo> sortInfo);
    void onClick_Back();

private:
    void setAllMaterialFilter();
};
