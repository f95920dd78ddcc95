#pragma once

// The sale of several materials at once ("Menu_Custom_Material_SellList", stacked from the material list): every
// material held, sorted by the stored "HaveMaterial" setting of the sort window, each entry with its own pieces to
// sell; the total is the 64-bit sum over the entries (a total past that range is not offered and keeps execute off).
// Execute asks Yes/No and sends "/sell_material" with one row per entry with pieces chosen, filtered out of view or
// not; a retry after a common error sends the same rows. A sale lands on the material list with the stack cut back
// to it; 183 keeps the screen with its counts. The kind comes from the screen's filter window
// (UI_SelectMaterialFilterWindow in `filterWindow`); beside the shared sort window, its own key window orders by one
// key for the visit. Main thread only.

#include "game/data/model/Item.h"
#include "game/menu/framework/MenuContents.h"
#include "game/menu/grids/GridBase.h"
#include "game/network/Requests.h"

#include <memory>
#include <vector>

class MaterialGrid;
class UIButton;
class UILabel;
class UI_MultiSellMaterialItem;

class UI_Custom_Material_SellList : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Material_SellList, MenuContents)
public:
    Obj<UILabel> filter, totalSellPrice, sortLabel;
    Obj<TavroEngine::GameObject> filterWindow, scrollView, parent, keyWindow;
    Obj<UIButton> executeButton;

    std::vector<Obj<UI_MultiSellMaterialItem>> MaterialList;
    int64_t TotalSellPrice = 0;
    bool TotalOffered = true; // false while the sum of the chosen pieces leaves the 64-bit range
    std::vector<SellMaterialRequest::SellMaterial> SellMaterial;
    Obj<MaterialGrid> Grid;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void onGetMaterialList(std::vector<Tovrin1::Model::Item> rows);
    void onCreate_Item(Obj<UI_MultiSellMaterialItem> item);
    void onClick_ItemPlusMinus(int64_t amount);
    void onChangeActiveFilter(GridBase::MaterialFilterType filterType);
    void onClick_Filter();
    void onClick_Sort();
    void onSetSort(Ref<GridBase::SortInfo> sortInfo);
    // The shared window's settings, or the key window's one key (UI_SellMaterialSortWindow in `keyWindow`, not
    // stored).
    void onChangeActiveSort(Ref<System::Object> answer);
    void onClick_SortKey();
    void onClick_Execute();
    void onClick_Back();
    void sellMaterial();
    void onSellMaterial();
    void onSellMaterialFailed(int errorCode);

    class Listener;

private:
    void updateDisplay();
    std::shared_ptr<Listener> m_Listener;
};
