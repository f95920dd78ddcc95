/*
 * Lists the player's materials under two independent filters, one for the kind and one for held
 * rows against all rows. Entry sets the grid's defaults and starts the read; when the rows arrive
 * the cells are built first, then both filters are applied and the screen fades in. The grid on
 * materialParent carries the sort and both filters, while allMaterialFilter on the screen is the
 * lasting copy of the toggle that is written back into the grid. Each filter change ends in a
 * Reposition, which brings the layout into line.
 */
#include "game/custom/UI_Custom_TopMaterial.h"

#include "game/custom/CustomKit.h"
#include "game/custom/CustomList.h"
#include "game/custom/UI_CustomShortcut.h"
#include "game/custom/UI_SelectMaterialItem.h"
#include "game/data/util/Logger.h"
#include "game/menu/grids/MaterialGrid.h"
#include "game/menu/grids/UI_FilterItem.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::Item;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_TopMaterial, "", "Tovrin1.dll") {
    using S = UI_Custom_TopMaterial;
    klass.Fields<&S::scrollView, &S::materialParent, &S::filterWindow, &S::customShortcutParent,
                 &S::customShortcutPosition, &S::sortLabel, &S::filter, &S::allMaterialFilterLabel>();
    klass.Method<&S::onCreate_Item>();
    klass.Method<&S::onClick_Filter>();
    klass.Method<&S::onChangeActiveFilter>();
    klass.Method<&S::onClick_AllMaterialFilter>();
    klass.Method<&S::onClick_MultiSell>();
    klass.Method<&S::onClick_Sort>();
    klass.Method<&S::onSetSort>();
    klass.Method<&S::onChangeActiveSort>();
    klass.Method<&S::onClick_Back>();
}

namespace {
const char16_t* AllMaterialKey(bool on) {
    return on ? u"Label_Menu_Custom_TopMaterial_AllMaterialFilter_On"
              : u"Label_Menu_Custom_TopMaterial_AllMaterialFilter_Off";
}
} // namespace

void UI_Custom_TopMaterial::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderBack(this);
    // The caption is taken from the kept toggle, so a player who left with all materials shown
    // finds the On caption again.
    SetText(allMaterialFilterLabel, Localization::Get(AllMaterialKey(allMaterialFilter)));
    Grid = materialParent != nullptr ? materialParent->GetComponent<MaterialGrid>() : Obj<MaterialGrid>();
    // This is a starting value: once the rows are built, setAllMaterialFilter writes the kept
    // toggle over it. With the toggle on, the grid goes from InPossession to All at that point.
    if (Grid != nullptr)
        Grid->MaterialAllFilter = GridBase::MaterialAllFilterType::InPossession;
    Tovrin1::Custom::DefaultSort(Grid, GridBase::SortType::Rarity);
    SetText(sortLabel, UI_FilterItem::getLabel(GridBase::SortType::Rarity));
    Tovrin1::Custom::BindSortWindow(gameObject(), u"HaveMaterial", GridBase::SortType::Rarity, false);
    // The window must start hidden because onClick_Back closes an open one before it leaves; one
    // left open would use up the first press.
    Show(filterWindow, false);
    // The answer may arrive after the screen is gone, so both callbacks test this reference before
    // they call into it.
    Obj<UI_Custom_TopMaterial> self(this);
    RequestHelper::getMaterialList({[self](std::vector<Item> list) {
                                        if (self != nullptr)
                                            self->onGetMaterialList(std::move(list));
                                    },
                                    [self] {
                                        if (self != nullptr)
                                            self->onGetMaterialListFailed();
                                    }});
}

void UI_Custom_TopMaterial::onGetMaterialList(std::vector<Item> list) {
    if (gameObject()->activeSelf()) {
        Logger::info("[UI_Custom_TopMaterial] " + std::to_string(list.size()) + " items");
        // The factory outlives this call, so it captures the two objects by value. It needs just
        // the parent and the message target, not the screen itself.
        const Obj<TavroEngine::GameObject> target = gameObject(), cells = materialParent;
        const Obj<MaterialGrid> grid = Grid;
        // The grid's filter reads the row alone.
        Tovrin1::Custom::BuildRowList(
            materialParent, scrollView, Grid, list, target,
            [target, cells](const Item& row, size_t i) {
                // The material cell tells the screen nothing of its making (an empty create message).
                const Obj<TavroEngine::GameObject> go = UI_SelectMaterialItem::create(cells, target, row, int32_t(i));
                // Creation returns the game object, but the list also needs the cell component as
                // the message's argument. If either is missing, an empty Made is returned in place
                // of a half-filled one.
                const Obj<UI_SelectMaterialItem> cell =
                    go != nullptr ? go->GetComponent<UI_SelectMaterialItem>() : Obj<UI_SelectMaterialItem>();
                return cell != nullptr ? PlaceholderList::Made{go, Ref<System::Object>(cell.Get()), String()}
                                       : PlaceholderList::Made{};
            },
            Tovrin1::Custom::MaterialHidden(grid));
        // Goes through the same method as a choice in the filter window, so the kind, its caption
        // and the window are all reset together. It has to follow the build, since the Reposition
        // inside works on the rows just made; the toggle comes second and repositions once more
        // with both filters in force.
        onChangeActiveFilter(GridBase::MaterialFilterType::All);
        setAllMaterialFilter();
    }
    ClearChildren(customShortcutParent);
    UI_CustomShortcut::create(customShortcutParent, customShortcutPosition);
    startFadeIn();
}

void UI_Custom_TopMaterial::onGetMaterialListFailed() {
    Tovrin1::Custom::AnswerReadFailure();
}

void UI_Custom_TopMaterial::onCreate_Item(Obj<UI_SelectMaterialItem> item) {
    if (Grid != nullptr && item != nullptr && item->MaterialData() != nullptr)
        Grid->setEnableFilter(*item->MaterialData(), Obj<ListItemBase>(item.Get()));
}

// The window closes and the caption changes even without a grid. The held-or-all filter is left
// alone, so choosing another kind keeps the toggle's effect.
void UI_Custom_TopMaterial::onChangeActiveFilter(GridBase::MaterialFilterType filterType) {
    Show(filterWindow, false);
    SetText(filter, UI_FilterItem::getLabel(filterType));
    if (Grid != nullptr) {
        Grid->MaterialFilter = filterType;
        Grid->Reposition();
    }
}

// Copies the toggle into the grid without flipping it, which lets the read's answer and the button
// share it. Flipping is left to onClick_AllMaterialFilter.
void UI_Custom_TopMaterial::setAllMaterialFilter() {
    if (Grid == nullptr)
        return;
    Grid->MaterialAllFilter =
        allMaterialFilter ? GridBase::MaterialAllFilterType::All : GridBase::MaterialAllFilterType::InPossession;
    Grid->Reposition();
}

void UI_Custom_TopMaterial::onClick_Filter() {
    Logger::info("Click => Custom_TopMaterial_Filter");
    Show(filterWindow, true);
    // Both the controller and the window are needed to make it the active window; showing it above
    // does not depend on a controller.
    if (Obj<MenuController> menus = MenuController::Instance(); menus != nullptr && filterWindow != nullptr)
        menus->SetActiveWindow(filterWindow);
}

// The flip comes first because the grid and the caption both derive from the flag: from false, a
// tap gives All and the On caption, and the next tap gives InPossession and Off.
void UI_Custom_TopMaterial::onClick_AllMaterialFilter() {
    Logger::info("Click => Custom_TopMaterial_AllMaterialFilter");
    allMaterialFilter = !allMaterialFilter;
    setAllMaterialFilter();
    SetText(allMaterialFilterLabel, Localization::Get(AllMaterialKey(allMaterialFilter)));
}

void UI_Custom_TopMaterial::onClick_MultiSell() {
    Logger::info("Click => Custom_TopMaterial_MultiSell");
    Select(u"Menu_Custom_Material_SellList");
}

// The fourth argument is an empty list: materials offer sort keys here but no extra filters.
void UI_Custom_TopMaterial::onClick_Sort() {
    Logger::info("Click => Custom_TopMaterial_Sort");
    Tovrin1::Custom::OpenSortWindow(gameObject(), u"Label_SortFilterWindow_Title_Material",
                                    Tovrin1::Custom::MaterialSortList(), {}, GridBase::SortType::None);
}

void UI_Custom_TopMaterial::onSetSort(Ref<GridBase::SortInfo> sortInfo) {
    Tovrin1::Custom::ApplyMaterialSort(sortLabel, Grid, sortInfo);
}

// The new order is stored by onSetSort first; the Reposition after it then lays the cells out by
// that order.
void UI_Custom_TopMaterial::onChangeActiveSort(Ref<GridBase::SortInfo> sortInfo) {
    onSetSort(sortInfo);
    if (Grid != nullptr)
        Grid->Reposition();
}

// An open filter window takes the press: the first back hides it and returns, and a second one
// leaves the screen. A missing window counts as closed.
void UI_Custom_TopMaterial::onClick_Back() {
    Logger::info("Click => Custom_TopMaterial_Back");
    if (filterWindow != nullptr && filterWindow->activeSelf()) {
        Show(filterWindow, false);
        return;
    }
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

// Clearing comes first so that no placeholder is left to be turned into a cell under
// materialParent once the screen is leaving.
void UI_Custom_TopMaterial::onLeave(CompleteEventHandler handler) {
    PlaceholderList::ClearOf(materialParent);
    MenuContents::onLeave(std::move(handler));
}
