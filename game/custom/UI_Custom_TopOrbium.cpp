/*
 * Lists the player's orbium and hands a tapped one on to its detail menu. Entry builds the side
 * widgets and sets the sort, then runs two reads in a row: the equipped weapon, and from its
 * answer the orbium rows, which come from a tutorial request while that tutorial runs and from the
 * ordinary list otherwise. Both routes end in onGetOrbiumList, which makes the cells and starts
 * the fade-in. A read serial ties the ordinary answers to the visit that asked for them, and the
 * grid on orbiumParent holds the sort and filter state the handlers change.
 */
#include "game/custom/UI_Custom_TopOrbium.h"

#include "game/custom/CustomKit.h"
#include "game/custom/CustomList.h"
#include "game/custom/OrbiumCells.h"
#include "game/custom/UI_CustomShortcut.h"
#include "game/custom/UI_Fever.h"
#include "game/custom/UI_SelectOrbiumItem.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/RowMessage.h"
#include "game/menu/grids/OrbiumGrids.h"
#include "game/menu/grids/UI_FilterItem.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UILabel.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::Orbium;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_TopOrbium, "", "Tovrin1.dll") {
    using S = UI_Custom_TopOrbium;
    klass.Fields<&S::scrollView, &S::orbiumParent, &S::sort, &S::filter, &S::sortWindow, &S::feverParent,
                 &S::customShortcutParent, &S::orbiumBoxParent, &S::feverPosition, &S::customShortcutPosition,
                 &S::orbiumBoxPosition>();
    klass.Method<&S::onCreate_Item>();
    klass.Method<&S::onClick_SelectOrbiumItem>();
    klass.Method<&S::onClick_Filter>();
    klass.Method<&S::onClick_SellOrbium>();
    klass.Method<&S::onClick_Sort>();
    klass.Method<&S::onChangeFavoritePrior>();
    klass.Method<&S::onSetSort>();
    klass.Method<&S::onChangeActiveSort>();
    klass.Method<&S::onClick_Back>();
}

// Turns the tutorial response into the same plain rows the ordinary read delivers, so the screen
// needs one way of building its list. It refers to the screen through an object reference and
// tests it, since the response may come after the screen is gone.
class UI_Custom_TopOrbium::Listener : public Tovrin1::Network::GetTutorialOrbiumListener::IEventListener {
public:
    explicit Listener(Obj<UI_Custom_TopOrbium> screen) : m_Screen(std::move(screen)) {}
    void onGetTutorialOrbium(Tovrin1::Network::GetTutorialOrbiumResponse* response) override {
        if (m_Screen == nullptr)
            return;
        // The rows are copied twice: by value for the cells, and as shared objects for gv, which
        // keeps them beyond this call.
        std::vector<Orbium> rows;
        auto kept = std::make_shared<std::vector<std::shared_ptr<Orbium>>>();
        // A null response or a null list counts as no rows: gv then gets an empty list, not a null
        // one, and the screen still goes on to build and fade in.
        if (response != nullptr && response->OrbiumList != nullptr)
            for (const Orbium& o : *response->OrbiumList) {
                rows.push_back(o);
                kept->push_back(std::make_shared<Orbium>(o));
            }
        // Stored before the screen is told, so the tutorial rows are already in gv while the cells
        // are being made.
        if (gv* g = gv::Instance())
            g->TutorialOrbiumList = kept;
        m_Screen->onGetOrbiumList(std::move(rows));
    }
    void onGetTutorialOrbiumFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onGetTutorialOrbiumFailed(code);
    }

private:
    Obj<UI_Custom_TopOrbium> m_Screen;
};

namespace {
// A missing gv, user or tutorial record reads as not being in the tutorial, which sends readOrbium
// to the ordinary list.
bool InOrbiumTutorial() {
    const gv* g = gv::Instance();
    return g != nullptr && g->My != nullptr && g->My->Tutorial != nullptr &&
           g->My->Tutorial->IsShowCustomOrbiumStrengthen;
}
} // namespace

void UI_Custom_TopOrbium::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderBack(this);
    // The common objects come before any read.
    ClearChildren(feverParent);
    UI_Fever::create(feverParent, feverPosition, nullptr);
    ClearChildren(customShortcutParent);
    UI_CustomShortcut::create(customShortcutParent, customShortcutPosition);
    ClearChildren(orbiumBoxParent);
    UI_CustomBox::create(orbiumBoxParent, orbiumBoxPosition, UI_CustomBox::CustomType::Orbium);
    Grid = orbiumParent != nullptr ? orbiumParent->GetComponent<OrbiumGrid>() : Obj<OrbiumGrid>();
    Tovrin1::Custom::DefaultSort(Grid, GridBase::SortType::GetTiming);
    SetText(sort, UI_FilterItem::getLabel(GridBase::SortType::GetTiming));
    Tovrin1::Custom::BindSortWindow(gameObject(), u"HaveOrbium", GridBase::SortType::GetTiming, InOrbiumTutorial());
    // Each entry takes a new serial and its callbacks carry it. If one visit takes 5 and the
    // player leaves and enters again, the member becomes 6; a late answer carrying 5 no longer
    // matches and is dropped, so the list is not built twice.
    const uint32_t serial = ++m_ReadSerial;
    Obj<UI_Custom_TopOrbium> self(this);
    const User* my = My();
    // The orbium read starts from inside this success callback, so CurrentEquipWeapon is already
    // renewed when the cells are made. No weapon row sets it to null, which clears the one from an
    // earlier visit, and the chain still continues. A failed read stops here and the orbium are
    // not asked for.
    RequestHelper::getWeapon({[self, serial](std::optional<Tovrin1::Model::Weapon> weapon) {
                                  if (self == nullptr || serial != self->m_ReadSerial)
                                      return;
                                  if (gv* g = gv::Instance())
                                      g->CurrentEquipWeapon =
                                          weapon ? std::make_shared<Tovrin1::Model::Weapon>(*weapon) : nullptr;
                                  self->readOrbium();
                              },
                              [] { Tovrin1::Custom::AnswerReadFailure(); }},
                             my != nullptr ? my->EquipWeaponId : NString());
    // The caption starts off whatever the filter kept from the last visit.
    SetText(filter, Localization::Get(u"Label_Menu_Custom_TopOrbium_FilterFavoriteOff"));
}

void UI_Custom_TopOrbium::readOrbium() {
    if (InOrbiumTutorial()) {
        requestTutorialOrbium();
        return;
    }
    // Takes the current serial without raising it: this is the second half of the same entry, so
    // both reads must carry the same number.
    const uint32_t serial = m_ReadSerial;
    Obj<UI_Custom_TopOrbium> self(this);
    RequestHelper::getOrbiumList({[self, serial](std::vector<Orbium> list) {
                                      if (self != nullptr && serial == self->m_ReadSerial)
                                          self->onGetOrbiumList(std::move(list));
                                  },
                                  [] { Tovrin1::Custom::AnswerReadFailure(); }});
}

// The listener is made on first use and kept in the member, so a repeated request goes out with
// the same one.
void UI_Custom_TopOrbium::requestTutorialOrbium() {
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_Custom_TopOrbium>(this));
    RequestHelper::getTutorialOrbiumRequest(m_Listener);
}

// No error codes of this screen's own are passed, just a callback that sends the request again.
// The reference is tested there because the player may answer long after the failure.
void UI_Custom_TopOrbium::onGetTutorialOrbiumFailed(int errorCode) {
    Obj<UI_Custom_TopOrbium> self(this);
    Tovrin1::Custom::AnswerFailure(errorCode, {}, [self] {
        if (self != nullptr)
            self->requestTutorialOrbium();
    });
}

// The common end of both reads. The fade-in starts here and nowhere else on this screen, so it
// stays unfaded until rows, or an empty list, have arrived.
void UI_Custom_TopOrbium::onGetOrbiumList(std::vector<Orbium> list) {
    if (!gameObject()->activeSelf())
        return; // rows arriving after the player left
    Logger::info("[UI_Custom_TopOrbium] " + std::to_string(list.size()) + " orbium");
    const Obj<TavroEngine::GameObject> target = gameObject(), cells = orbiumParent;
    // The debug menu switch lists each orbium ten times (nine before the regular cell), all with the row's index.
    const size_t copies = Tovrin1::Custom::OrbiumCellsPerRow();
    std::vector<Orbium> rows = Tovrin1::Custom::Repeated(list, copies);
    Tovrin1::Custom::BuildRowList(
        orbiumParent, scrollView, Grid, rows, target, [target, cells, copies](const Orbium& row, size_t i) {
            // The division turns a cell's position back into its row. With ten copies, cells 0 to
            // 9 give row 0 and cell 23 gives row 2; with one copy the index is unchanged. It
            // relies on the copies of a row standing next to each other.
            return Tovrin1::Custom::MadeOf(UI_SelectOrbiumItem::create(cells, target, row, int32_t(i / copies)));
        });
    Tovrin1::Custom::LockScrollFor(scrollView, InOrbiumTutorial());
    startFadeIn();
}

// Applies the grid's filter to a single cell as it is made, so cells created while scrolling
// follow the current choice as well.
void UI_Custom_TopOrbium::onCreate_Item(Obj<UI_SelectOrbiumItem> item) {
    if (Grid != nullptr && item != nullptr && item->OrbiumData() != nullptr)
        Grid->setEnableFilter(*item->OrbiumData(), Obj<ListItemBase>(item.Get()));
}

void UI_Custom_TopOrbium::onClick_SelectOrbiumItem(Ref<RowMessage> orbium) {
    Logger::info("Click => Custom_TopOrbium_Orbium");
    // The tap brings a generic row message, so the orbium has to be taken out of it by type.
    // Without a message or a row the tap is ignored, and neither the selection nor the tutorial
    // step moves.
    const std::shared_ptr<Tovrin1::Model::Orbium> row =
        orbium != nullptr ? orbium->Row<Tovrin1::Model::Orbium>() : nullptr;
    if (row == nullptr)
        return;
    // Shares the message's row instead of copying it, and does so before the menu change so that
    // the selection is in place when the detail opens.
    if (gv* g = gv::Instance())
        g->CustomSelectedOrbium = row;
    NextTutorialStep();
    Select(u"Menu_Custom_Orbium_Selected");
}

void UI_Custom_TopOrbium::onClick_Filter() {
    Logger::info("Click => Custom_TopOrbium_Filter");
    evolveFilter = !evolveFilter;
    // The filter has to be in the grid before the Reposition at the end, which lays the cells out
    // by it. Without a grid just the flag and the caption change.
    if (Grid != nullptr)
        Grid->OrbiumFilter = evolveFilter ? GridBase::OrbiumFilterType::IsEvolve : GridBase::OrbiumFilterType::All;
    SetText(filter, Localization::Get(evolveFilter ? u"Label_Menu_Custom_TopOrbium_FilterFavoriteOn"
                                                   : u"Label_Menu_Custom_TopOrbium_FilterFavoriteOff"));
    if (Grid != nullptr)
        Grid->Reposition();
}

// The preference lives in the grid alone, with no copy on the screen, so without a grid the press
// does no more than close the sort window.
void UI_Custom_TopOrbium::onChangeFavoritePrior() {
    Show(sortWindow, false);
    if (Grid != nullptr) {
        Grid->FavoritePrior = !Grid->FavoritePrior;
        Grid->Reposition();
    }
}

void UI_Custom_TopOrbium::onClick_SellOrbium() {
    Logger::info("Click => Custom_TopOrbium_SellOrbium");
    Select(u"Menu_Custom_Orbium_SellList");
}

void UI_Custom_TopOrbium::onClick_Sort() {
    Logger::info("Click => Custom_TopOrbium_Sort");
    Tovrin1::Custom::OpenOrbiumSortWindow(gameObject());
}

void UI_Custom_TopOrbium::onSetSort(Ref<GridBase::SortInfo> sortInfo) {
    Tovrin1::Custom::ApplyOrbiumSort(sort, Grid, std::move(sortInfo));
}

// Unlike the bike and material screens, this one does not reposition here; the whole change is
// left to ChangeOrbiumSort, which gets the caption, the grid and the sort.
void UI_Custom_TopOrbium::onChangeActiveSort(Ref<GridBase::SortInfo> sortInfo) {
    Tovrin1::Custom::ChangeOrbiumSort(sort, Grid, std::move(sortInfo));
}

void UI_Custom_TopOrbium::onClick_Back() {
    Logger::info("Click => Custom_TopOrbium_Back");
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

// The placeholder list goes first, so no further cells are made under orbiumParent while the base
// class carries out the leave.
void UI_Custom_TopOrbium::onLeave(CompleteEventHandler handler) {
    PlaceholderList::ClearOf(orbiumParent);
    MenuContents::onLeave(std::move(handler));
}
