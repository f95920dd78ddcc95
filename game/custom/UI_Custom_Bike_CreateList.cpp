/*
 * Lists the bike designs the player can create and opens the creation screen for the one tapped.
 * Entering sets the default sort, binds the sort window and requests the designs; the answer
 * builds the rows and only then fades the screen in. Sort and filter live in Grid, which both the
 * header buttons and the sort window change, and a Reposition applies them. Leaving clears the
 * rows and the fever gauge, which the next entry builds again.
 */
#include "game/custom/UI_Custom_Bike_CreateList.h"

#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/custom/CustomList.h"
#include "game/custom/UI_BikeItem.h"
#include "game/custom/UI_Fever.h"
#include "game/data/util/Logger.h"
#include "game/menu/grids/BikeGrids.h"
#include "game/menu/grids/UI_FilterItem.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::UnlockBike;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Bike_CreateList, "", "Tovrin1.dll") {
    using S = UI_Custom_Bike_CreateList;
    klass.Fields<&S::sortLabel, &S::filterLabel, &S::scrollView, &S::bikeParent, &S::feverParent, &S::feverPosition>();
    // onCreate_Item and onClick_SelectUnlockBike are also handed to the cells as strings, so
    // renaming either method means changing those strings too.
    klass.Method<&S::onCreate_Item>();
    klass.Method<&S::onClick_SelectUnlockBike>();
    klass.Method<&S::onClick_Filter>();
    klass.Method<&S::onClick_Sort>();
    klass.Method<&S::onSetSort>();
    klass.Method<&S::onChangeActiveSort>();
    klass.Method<&S::onClick_Back>();
}

void UI_Custom_Bike_CreateList::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderBack(this);
    // Grid is looked up before the sort calls below, which work on it. It is null when bikeParent
    // is missing, and the later handlers test for that.
    Grid = bikeParent != nullptr ? bikeParent->GetComponent<UnlockBikeGrid>() : Obj<UnlockBikeGrid>();
    Tovrin1::Custom::DefaultSort(Grid, GridBase::SortType::Rarity);
    SetText(sortLabel, UI_FilterItem::getLabel(GridBase::SortType::Rarity));
    Tovrin1::Custom::BindSortWindow(gameObject(), u"CreateBike", GridBase::SortType::Rarity, false);
    ClearChildren(feverParent);
    UI_Fever::create(feverParent, feverPosition, nullptr);
    Obj<UI_Custom_Bike_CreateList> self(this);
    RequestHelper::getUnlockBikeList({[self](std::vector<UnlockBike> list) {
                                          if (self != nullptr)
                                              self->onGetUnlockBikeList(std::move(list));
                                      },
                                      [self] {
                                          // A failed read builds no rows and does not reach the
                                          // startFadeIn of onGetUnlockBikeList; AnswerReadFailure
                                          // takes over instead.
                                          if (self != nullptr)
                                              Tovrin1::Custom::AnswerReadFailure();
                                      }});
    // The screen's own filter starts off whatever the stored setting gave the grid.
    IsFilter = false;
    SetText(filterLabel, Localization::Get(u"Label_Menu_Custom_BikeCreateList_Filter_Off"));
}

void UI_Custom_Bike_CreateList::onGetUnlockBikeList(std::vector<UnlockBike> list) {
    if (!gameObject()->activeSelf())
        return; // rows arriving after the player left
    Logger::info("[UI_Custom_Bike_CreateList] " + std::to_string(list.size()) + " designs");
    // A cell shows the parameter of the grid's first key when it is made (a sort change updates the made ones).
    const Obj<UI_Custom_Bike_CreateList> self(this);
    const Obj<TavroEngine::GameObject> target = gameObject();
    Tovrin1::Custom::BuildRowList(
        bikeParent, scrollView, Grid, list, target, [self, target](const UnlockBike& row, size_t) {
            // Cells are made later than this call, so the screen is tested each time, and an empty
            // Made is returned once it is gone.
            if (self == nullptr)
                return PlaceholderList::Made();
            return Tovrin1::Custom::MadeOf(UI_BikeItem::create(
                self->bikeParent, target, row, String(u"onCreate_Item"), String(u"onClick_SelectUnlockBike"),
                Tovrin1::Custom::BikeDispTypeOfSort(int32_t(Tovrin1::Custom::FirstSortKey(self->Grid)))));
        });
    // Fading in after the list is built keeps the player from seeing it half filled. An empty list
    // fades in too.
    startFadeIn();
}

// Called with a cell once it is made; gives the grid the cell together with its row, so that the
// filter can judge it.
void UI_Custom_Bike_CreateList::onCreate_Item(Obj<UI_BikeItem> item) {
    if (Grid != nullptr && item != nullptr && item->UnlockBikeData() != nullptr)
        Grid->setEnableFilter(*item->UnlockBikeData(), Obj<ListItemBase>(item.Get()));
}

void UI_Custom_Bike_CreateList::onClick_SelectUnlockBike(Obj<UI_BikeItem> item) {
    if (item == nullptr || item->UnlockBikeData() == nullptr)
        return;
    Logger::info("Click => Custom_Bike_CreateList_Select " + item->UnlockBikeData()->Id.value_or(""));
    // The creation screen takes its design from UnlockSelectBike, so this is set before the menu
    // is selected. It is a copy of the row, independent of the cell, whose list is cleared on
    // leaving.
    if (gv* g = gv::Instance())
        g->UnlockSelectBike = std::make_shared<UnlockBike>(*item->UnlockBikeData());
    Select(u"Menu_Custom_Bike_Create");
}

void UI_Custom_Bike_CreateList::onClick_Filter() {
    Logger::info("Click => Custom_Bike_CreateList_Filter");
    // The first tap after entering turns false into true: the label reads On and the grid keeps to
    // IsCreate. The next tap goes back to All. The label changes even without a grid.
    IsFilter = !IsFilter;
    SetText(filterLabel, Localization::Get(IsFilter ? u"Label_Menu_Custom_BikeCreateList_Filter_On"
                                                    : u"Label_Menu_Custom_BikeCreateList_Filter_Off"));
    if (Grid == nullptr)
        return;
    Grid->BikeFilter = IsFilter ? GridBase::BikeFilterType::IsCreate : GridBase::BikeFilterType::All;
    Grid->Reposition();
}

void UI_Custom_Bike_CreateList::onClick_Sort() {
    Logger::info("Click => Custom_Bike_CreateList_Sort");
    Tovrin1::Custom::OpenSortWindow(gameObject(), u"Label_SortFilterWindow_Title_CreateBike",
                                    Tovrin1::Custom::CreateBikeSortList(),
                                    {String(u"Label_SortFilterWindow_FilterCreate")}, GridBase::SortType::Defence);
}

// Takes over the sort window's choice without laying the grid out again; onChangeActiveSort adds
// that step for a change made while the list is showing.
void UI_Custom_Bike_CreateList::onSetSort(Ref<GridBase::SortInfo> sortInfo) {
    if (sortInfo == nullptr)
        return;
    SetText(sortLabel, UI_FilterItem::getLabel(sortInfo->Type1));
    if (Grid != nullptr) {
        // Stored before the cells are updated, because a cell made from now on takes its shown
        // parameter from the grid's first key.
        Grid->SortInfoData = sortInfo;
        // Index 0 is the single filter entry that onClick_Sort passes to the window.
        Grid->BikeFilter =
            Tovrin1::Custom::SortFilterOn(0) ? GridBase::BikeFilterType::IsCreate : GridBase::BikeFilterType::All;
    }
    if (bikeParent == nullptr)
        return;
    // The cells made (those far from the view too); a row made later reads the key then.
    if (const Obj<PlaceholderList> list = bikeParent->GetComponent<PlaceholderList>())
        for (const Obj<TavroEngine::GameObject>& go : list->cellObjects())
            if (const Obj<UI_BikeItem> cell = go->GetComponent<UI_BikeItem>())
                cell->setDispType(sortInfo->Type1);
}

void UI_Custom_Bike_CreateList::onChangeActiveSort(Ref<GridBase::SortInfo> sortInfo) {
    // The new sort and filter must be in the grid before Reposition, or it would lay the cells out
    // by the old ones.
    onSetSort(sortInfo);
    if (Grid != nullptr)
        Grid->Reposition();
}

void UI_Custom_Bike_CreateList::onClick_Back() {
    Logger::info("Click => Custom_Bike_CreateList_Back");
    Select(u"Menu_Custom_TopBike");
}

void UI_Custom_Bike_CreateList::onLeave(CompleteEventHandler handler) {
    // The rows and gauge go before the base class gets the handler, so they are already cleared
    // when leaving is reported complete.
    PlaceholderList::ClearOf(bikeParent);
    ClearChildren(feverParent);
    MenuContents::onLeave(std::move(handler));
}
