/*
 * Shows the player's bikes as a scrolling list and hands a tapped one on to the detail menu. Entry
 * prepares the grid, the sort and the side widgets, then starts the read; its answer builds the
 * cells and after that begins the fade-in. The grid component on bikeParent is the state the steps
 * share: the sort and filter handlers write their choice into it, and the cells take their
 * displayed parameter from its first sort key. Leaving drops the placeholder list before the base
 * class leaves.
 */
#include "game/custom/UI_Custom_TopBike.h"

#include "game/custom/CustomKit.h"
#include "game/custom/CustomList.h"
#include "game/custom/UI_BikeItem.h"
#include "game/custom/UI_CustomShortcut.h"
#include "game/custom/UI_Fever.h"
#include "game/data/util/Logger.h"
#include "game/menu/grids/BikeGrids.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

using System::String;
using Tovrin1::Model::Bike;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_TopBike, "", "Tovrin1.dll") {
    using S = UI_Custom_TopBike;
    klass.Fields<&S::scrollView, &S::bikeParent, &S::sort, &S::filterButtonLabel, &S::feverParent,
                 &S::customShortcutParent, &S::customBoxParent, &S::feverPosition, &S::customShortcutPosition,
                 &S::customBoxPosition>();
    // onGetBikeList hands the names onCreate_Item and onClick_BikeItem to the cells as strings, so
    // a rename has to change the method, this registration and those strings together.
    klass.Method<&S::onCreate_Item>();
    klass.Method<&S::onClick_BikeItem>();
    klass.Method<&S::onClick_Filter>();
    klass.Method<&S::onClick_Sort>();
    klass.Method<&S::onSetSort>();
    klass.Method<&S::onChangeActiveSort>();
    klass.Method<&S::onClick_CreateBike>();
    klass.Method<&S::onClick_Back>();
    klass.Method<&S::onClick_ExtendBikeBox>();
}

namespace {
// Without a user or a tutorial record the answer is false, so the screen then behaves as it does
// outside the tutorial. It is asked again when the rows arrive, not remembered from entry.
bool InBikeTutorial() {
    const User* me = My();
    return me != nullptr && me->Tutorial != nullptr && me->Tutorial->IsShowCustomBikeStrengthen;
}
} // namespace

void UI_Custom_TopBike::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderBack(this);
    // A missing bikeParent leaves Grid null, which is why the handlers below test it before
    // touching it.
    Grid = bikeParent != nullptr ? bikeParent->GetComponent<BikeGrid>() : Obj<BikeGrid>();
    // The grid and the caption get the same default first, and BindSortWindow is given that
    // default again. Its last argument is true during the tutorial, which keeps the saved sort out
    // of that visit.
    Tovrin1::Custom::DefaultSort(Grid, GridBase::SortType::GetTiming);
    SetText(sort, Localization::Get(u"Label_Menu_Custom_Sort_GetTiming"));
    Tovrin1::Custom::BindSortWindow(gameObject(), u"HaveBike", GridBase::SortType::GetTiming, InBikeTutorial());
    // The common objects come before the read.
    ClearChildren(feverParent);
    UI_Fever::create(feverParent, feverPosition, nullptr);
    // The parent objects stay between visits, so what an earlier visit put under them is cleared
    // before a new widget is made; otherwise a second entry would stack two of them.
    ClearChildren(customShortcutParent);
    UI_CustomShortcut::create(customShortcutParent, customShortcutPosition);
    ClearChildren(customBoxParent);
    UI_CustomBox::create(customBoxParent, customBoxPosition, UI_CustomBox::CustomType::Bike);
    StrengthenFilter = false;
    SetText(filterButtonLabel, Localization::Get(u"Label_Menu_Custom_TopBike_Filter_Off"));
    // The callbacks hold an object reference and test it, so an answer that comes after the screen
    // is gone is dropped.
    Obj<UI_Custom_TopBike> self(this);
    RequestHelper::getBikeList({[self](std::vector<Bike> list) {
                                    if (self != nullptr)
                                        self->onGetBikeList(std::move(list));
                                },
                                [self] {
                                    if (self != nullptr)
                                        self->onGetBikeListFailed();
                                }});
}

void UI_Custom_TopBike::onGetBikeList(std::vector<Bike> list) {
    if (!gameObject()->activeSelf())
        return; // rows arriving after the player left
    Logger::info("[UI_Custom_TopBike] " + std::to_string(list.size()) + " bikes");
    if (gv* g = gv::Instance()) {
        const User* my = My();
        // Renews the equipped bike from the fresh rows, as a copy of its own. When no row carries
        // the equipped id, the earlier value stays.
        for (const Bike& b : list)
            if (my != nullptr && b.Id == my->EquipBikeId)
                g->CurrentEquipBike = std::make_shared<Bike>(b);
    }
    // A cell shows the parameter of the grid's first key when it is made (a sort change updates the made ones).
    const Obj<UI_Custom_TopBike> self(this);
    const Obj<TavroEngine::GameObject> target = gameObject();
    // This factory also runs later, when a placeholder scrolls into view. It therefore asks the
    // grid for the first sort key at that moment; a key captured here would be out of date after a
    // sort change.
    Tovrin1::Custom::BuildRowList(bikeParent, scrollView, Grid, list, target, [self, target](const Bike& bike, size_t) {
        if (self == nullptr)
            return PlaceholderList::Made();
        return Tovrin1::Custom::MadeOf(UI_BikeItem::create(
            self->bikeParent, target, bike, String(u"onCreate_Item"), String(u"onClick_BikeItem"),
            Tovrin1::Custom::BikeDispTypeOfSort(int32_t(Tovrin1::Custom::FirstSortKey(self->Grid)))));
    });
    Tovrin1::Custom::LockScrollFor(scrollView, InBikeTutorial());
    startFadeIn();
}

void UI_Custom_TopBike::onGetBikeListFailed() {
    Tovrin1::Custom::AnswerReadFailure();
}

// Puts one cell through the grid's filter as it is made, so a cell created after a filter change
// is treated like those that were already there.
void UI_Custom_TopBike::onCreate_Item(Obj<UI_BikeItem> item) {
    if (Grid != nullptr && item != nullptr && item->BikeData() != nullptr)
        Grid->setEnableFilter(*item->BikeData(), Obj<ListItemBase>(item.Get()));
}

// The row is copied into gv before the menu changes: the cell that owns the data belongs to this
// list, and the selection has to outlast it.
void UI_Custom_TopBike::onClick_BikeItem(Obj<UI_BikeItem> item) {
    Logger::info("Click => Custom_TopBike_Bike");
    if (item == nullptr || item->BikeData() == nullptr)
        return;
    if (gv* g = gv::Instance())
        g->CustomSelectedBike = std::make_shared<Bike>(*item->BikeData());
    NextTutorialStep();
    Select(u"Menu_Custom_Bike_Selected");
}

// The flag is flipped first and the caption and the grid follow it: from false, one tap gives the
// On caption and IsStrengthen, the next gives Off and All. Without a grid just the flag and the
// caption change.
void UI_Custom_TopBike::onClick_Filter() {
    Logger::info("Click => Custom_TopBike_Filter");
    StrengthenFilter = !StrengthenFilter;
    SetText(filterButtonLabel, Localization::Get(StrengthenFilter ? u"Label_Menu_Custom_TopBike_Filter_On"
                                                                  : u"Label_Menu_Custom_TopBike_Filter_Off"));
    if (Grid == nullptr)
        return;
    Grid->BikeFilter = StrengthenFilter ? GridBase::BikeFilterType::IsStrengthen : GridBase::BikeFilterType::All;
    Grid->Reposition();
}

void UI_Custom_TopBike::onClick_Sort() {
    Logger::info("Click => Custom_TopBike_Sort");
    Tovrin1::Custom::OpenSortWindow(gameObject(), u"Label_SortFilterWindow_Title_Bike", Tovrin1::Custom::BikeSortList(),
                                    Tovrin1::Custom::FavoriteStrengthenFilters(), GridBase::SortType::Defence);
}

// Passes the sort on without repositioning here; onChangeActiveSort goes through this method and
// then adds that step.
void UI_Custom_TopBike::onSetSort(Ref<GridBase::SortInfo> sortInfo) {
    Tovrin1::Custom::ApplyBikeSort(sort, Grid, bikeParent, sortInfo);
}

void UI_Custom_TopBike::onChangeActiveSort(Ref<GridBase::SortInfo> sortInfo) {
    onSetSort(sortInfo);
    if (Grid != nullptr)
        Grid->Reposition();
}

void UI_Custom_TopBike::onClick_CreateBike() {
    Logger::info("Click => Custom_TopBike_CreateBike");
    Select(u"Menu_Custom_Bike_CreateList");
}

// Names the hub outright instead of stepping back through the menu history, so a visit that came
// from a bike's detail does not return there.
void UI_Custom_TopBike::onClick_Back() {
    Logger::info("Click => Custom_TopBike_Back");
    Select(u"Menu_Custom");
}

// The list's factory refers to this screen and its parent object, so the list is dropped before
// the base class takes over the leave and the handler.
void UI_Custom_TopBike::onLeave(CompleteEventHandler handler) {
    PlaceholderList::ClearOf(bikeParent);
    MenuContents::onLeave(std::move(handler));
}
