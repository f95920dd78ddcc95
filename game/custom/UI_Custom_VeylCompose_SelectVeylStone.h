#pragma once

// The veyl stones, or the crumbs, held as the catalyst of a veyl composition
// ("Menu_Custom_VeylCompose_SelectVeylStone", gv.IsVeylComposeVeylStone choosing which): one
// UI_VeylComposeVeylStoneItem per row held, sorted by the shared sort window's stored "HaveMaterial" settings (by
// default rarity, ascending) and filtered by material kind through the screen's own filter window
// (UI_SelectMaterialFilterWindow in `filterWindow`; every list starts unfiltered). The cells are the material grid's
// PlaceholderList rows on its schedule: a screenful and a line and the last row at once, then one every second
// frame. A chosen one becomes gv.VeylComposeSelectedVeylStone (the orbium
// choice cleared) and the support items of the weapon or bike being composed open, or, when they opened this screen
// to change the catalyst, come back. Back closes the filter window first. Main thread only.

#include "game/data/model/Item.h"
#include "game/menu/framework/ListItemBase.h"
#include "game/menu/framework/MenuContents.h"
#include "game/menu/grids/GridBase.h"
#include "game/menu/grids/MaterialGrid.h"

#include <memory>
#include <vector>

class UIButton;
class UILabel;
class UISprite;

class UI_VeylComposeVeylStoneItem : public ListItemBase, public MaterialGrid::IMaterial {
    TAVRO_SCRIPT_CLASS(UI_VeylComposeVeylStoneItem, ListItemBase)
public:
    Obj<UISprite> iconBg, icon;
    Obj<UILabel> name, veylEffect, count;
    Obj<TavroEngine::GameObject> newObject;
    Obj<UIButton> button;
    Obj<UISprite> rarity;
    Obj<TavroEngine::GameObject> protectFilter, needCountObject;
    Obj<UILabel> needCountLabel;

    Obj<TavroEngine::GameObject> Target;
    bool IsSelect = false;
    bool IsDummy = false;

    // Named "{index:D3}_{id}". A placeholder (isDummy) is a copy of "Prefabs/UI/UI_DummyItem" holding the row and
    // the flag only: nothing drawn, never selectable. Returns the cell's object (null when it cannot be made).
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& parent,
                                               const Obj<TavroEngine::GameObject>& target,
                                               const Tovrin1::Model::Item& material, int32_t index,
                                               bool isDummy = false);
    void setMaterialData(const Tovrin1::Model::Item& material);
    void onClick_SelectMaterialItem();

    const Tovrin1::Model::Item* MaterialData() const override { return m_Material.get(); }
    std::shared_ptr<Tovrin1::Model::Item> m_Material;
};

class UI_Custom_VeylCompose_SelectVeylStone : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_VeylCompose_SelectVeylStone, MenuContents)
public:
    Obj<TavroEngine::GameObject> scrollView, materialParent, filterWindow;
    Obj<UILabel> filter, sortLabel, helpLabel;

    std::vector<GridBase::SortType> SortList;
    Obj<MaterialGrid> Grid;
    // Cells made with the list (a screenful and a line); the others follow one every second frame.
    size_t InitializeListCount = 0;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void createMaterialList(std::vector<Tovrin1::Model::Item> list);
    void onClick_Filter();
    void onClick_Sort();
    void onSetSort(Ref<GridBase::SortInfo> sortInfo);
    void onChangeActiveSort(Ref<GridBase::SortInfo> sortInfo);
    void onChangeActiveFilter(GridBase::MaterialFilterType filterType);
    void selectOrbiumItem(Obj<UI_VeylComposeVeylStoneItem> item);
    void onClick_Back();

private:
    uint32_t m_ReadSerial = 0;
};
