/*
 * Lets the player choose the orbium that serves as material of a veyl composition, for the weapon
 * or bike selected in gv. Entry first makes sure that gv holds the equipped weapon and then reads
 * the orbium; their answer makes the cells, sets the scrolling and starts the fade-in. A chosen
 * orbium is stored in gv and leads on to the support items, by way of a window if it is equipped.
 * m_ReadSerial, raised on entering and leaving, drops rows asked for in an earlier visit.
 */
#include "game/custom/UI_Custom_VeylCompose_SelectOrbium.h"

#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/custom/CustomList.h"
#include "game/custom/OrbiumCells.h"
#include "game/custom/UI_CustomShortcut.h"
#include "game/custom/UI_Fever.h"
#include "game/custom/UI_OrbiumEquipWeaponWindow.h"
#include "game/custom/UI_SelectOrbiumItem.h"
#include "game/custom/UI_VeylComposeOrbiumItem.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/RowMessage.h"
#include "game/menu/grids/OrbiumGrids.h"
#include "game/menu/grids/UI_FilterItem.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIScrollView.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::Orbium;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_VeylCompose_SelectOrbium, "", "Tovrin1.dll") {
    using S = UI_Custom_VeylCompose_SelectOrbium;
    klass.Fields<&S::sort, &S::sortWindow, &S::scrollView, &S::orbiumParent, &S::feverParent, &S::orbiumBoxParent,
                 &S::feverPosition, &S::orbiumBoxPosition>();
    klass.Method<&S::onCreate_Item>();
    klass.Method<&S::selectOrbiumItem>();
    klass.Method<&S::onClick_SelectOrbiumItem>();
    klass.Method<&S::onClick_OrbiumEquipWeaponWindowExecute>();
    klass.Method<&S::onClick_Sort>();
    klass.Method<&S::onChangeFavoritePrior>();
    klass.Method<&S::onSetSort>();
    klass.Method<&S::onChangeActiveSort>();
    klass.Method<&S::onClick_SortKey>();
    klass.Method<&S::onClick_Back>();
}

namespace {
bool InForcedTutorial() {
    const gv* g = gv::Instance();
    return g != nullptr && g->My != nullptr && g->My->Tutorial != nullptr && g->My->Tutorial->IsForce;
}
} // namespace

void UI_Custom_VeylCompose_SelectOrbium::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderBack(this);
    Show(sortWindow, false);
    ClearChildren(feverParent);
    UI_Fever::create(feverParent, feverPosition, nullptr);
    ClearChildren(orbiumBoxParent);
    UI_CustomBox::create(orbiumBoxParent, orbiumBoxPosition, UI_CustomBox::CustomType::Orbium);
    Grid = orbiumParent != nullptr ? orbiumParent->GetComponent<OrbiumGrid>() : Obj<OrbiumGrid>();
    Tovrin1::Custom::DefaultSort(Grid, GridBase::SortType::GetTiming);
    SetText(sort, UI_FilterItem::getLabel(GridBase::SortType::GetTiming));
    Tovrin1::Custom::BindSortWindow(gameObject(), u"HaveOrbium", GridBase::SortType::GetTiming, false);
    InitializeListCount = Tovrin1::Custom::ScreenfulAndALine(scrollView, orbiumParent);
    // Raised before either path below, since readOrbium copies the number without raising it; the
    // weapon read and the orbium read of one visit share it.
    const uint32_t serial = ++m_ReadSerial;
    const gv* g = gv::Instance();
    const User* my = My();
    // The stored weapon is used only while its Id is still the equipped one; after a change of
    // weapon the Ids differ and it is read again before the orbium.
    if (g != nullptr && my != nullptr && g->CurrentEquipWeapon != nullptr &&
        g->CurrentEquipWeapon->Id == my->EquipWeaponId) {
        readOrbium(); // the weapon in hand is known already
        return;
    }
    Obj<UI_Custom_VeylCompose_SelectOrbium> self(this);
    RequestHelper::getWeapon({[self, serial](std::optional<Tovrin1::Model::Weapon> weapon) {
                                  if (self == nullptr || serial != self->m_ReadSerial)
                                      return;
                                  // A weapon that is not found clears the stored one, so no old
                                  // weapon stands for the current, and the orbium are read all the
                                  // same.
                                  if (gv* gg = gv::Instance())
                                      gg->CurrentEquipWeapon =
                                          weapon ? std::make_shared<Tovrin1::Model::Weapon>(*weapon) : nullptr;
                                  self->readOrbium();
                              },
                              [] { Tovrin1::Custom::AnswerReadFailure(); }},
                             my != nullptr ? my->EquipWeaponId : NString());
}

void UI_Custom_VeylCompose_SelectOrbium::readOrbium() {
    const uint32_t serial = m_ReadSerial;
    Obj<UI_Custom_VeylCompose_SelectOrbium> self(this);
    RequestHelper::getOrbiumList({[self, serial](std::vector<Orbium> list) {
                                      if (self != nullptr && serial == self->m_ReadSerial)
                                          self->onGetOrbiumList(std::move(list));
                                  },
                                  [] { Tovrin1::Custom::AnswerReadFailure(); }});
}

void UI_Custom_VeylCompose_SelectOrbium::onGetOrbiumList(std::vector<Orbium> list) {
    if (!gameObject()->activeSelf())
        return; // rows arriving after the player left
    const Obj<TavroEngine::GameObject> target = gameObject(), cells = orbiumParent;
    // The debug menu switch lists each orbium ten times, all with the row's index.
    const size_t copies = Tovrin1::Custom::OrbiumCellsPerRow();
    std::vector<Orbium> rows = Tovrin1::Custom::Repeated(list, copies);
    Tovrin1::Custom::BuildRowList(
        orbiumParent, scrollView, Grid, rows, target,
        [target, cells, copies](const Orbium& row, size_t i) {
            // The division turns a cell's place back into its row's: with ten copies, cells 20 to
            // 29 get index 2; with one copy it is i itself.
            return Tovrin1::Custom::MadeOfCell<UI_VeylComposeOrbiumItem>(
                UI_VeylComposeOrbiumItem::create(cells, target, row, int32_t(i / copies)));
        },
        {}, InitializeListCount);
    // Keeps one of each run of copies, so OrbiumList does not hold the repeats: three rows listed
    // ten times give 30, and i takes 0, 10 and 20. copies has to be at least 1 for this step and
    // for the division above.
    list.clear();
    for (size_t i = 0; i < rows.size(); i += copies)
        list.push_back(rows[i]);
    OrbiumList = std::move(list);
    // Set on each build and in both directions, so a view locked in a forced tutorial is freed on
    // a later visit.
    if (scrollView != nullptr)
        if (Obj<UIScrollView> view = scrollView->GetComponent<UIScrollView>())
            view->set_enabled(!InForcedTutorial());
    // Waits for the rows, so the screen appears with its cells in place.
    startFadeIn();
}

void UI_Custom_VeylCompose_SelectOrbium::onCreate_Item(Obj<UI_VeylComposeOrbiumItem> item) {
    if (Grid != nullptr && item != nullptr && item->OrbiumData() != nullptr)
        Grid->setEnableFilter(*item->OrbiumData(), Obj<ListItemBase>(item.Get()));
}

void UI_Custom_VeylCompose_SelectOrbium::selectOrbiumItem(Obj<UI_VeylComposeOrbiumItem> item) {
    gv* g = gv::Instance();
    if (item == nullptr || item->OrbiumData() == nullptr || g == nullptr)
        return;
    const Orbium& o = *item->OrbiumData();
    // Copied, because the choice has to outlast the cell, which onLeave clears.
    g->VeylComposeSelectedOrbium = std::make_shared<Orbium>(o);
    // An orbium and a veyl stone exclude each other as material, so an earlier stone must not stay
    // beside the new choice.
    g->VeylComposeSelectedVeylStone = nullptr;
    if (!o.IsEquipped) {
        nextMenu();
        return;
    }
    // The weapons carrying it are listed in the equip-weapon window (made once, shown again for the next pick); its
    // execute goes on.
    OrbiumEquipWeaponWindow = UI_OrbiumEquipWeaponWindow::show(OrbiumEquipWeaponWindow, gameObject(), o,
                                                               UI_OrbiumEquipWeaponWindow::pickWarning(o),
                                                               UI_OrbiumEquipWeaponWindow::pickButton());
}

// selectOrbiumItem has already stored the choice in gv, so only the step onward is left.
void UI_Custom_VeylCompose_SelectOrbium::onClick_OrbiumEquipWeaponWindowExecute() {
    nextMenu();
}

void UI_Custom_VeylCompose_SelectOrbium::onClick_SelectOrbiumItem(Ref<RowMessage> orbium) {
    Logger::info("Click => Custom_VeylCompose_SelectOrbium_Orbium");
    const std::shared_ptr<Tovrin1::Model::Orbium> row =
        orbium != nullptr ? orbium->Row<Tovrin1::Model::Orbium>() : nullptr;
    if (row == nullptr)
        return;
    // This is the detail screen's selection, apart from VeylComposeSelectedOrbium, so looking at
    // an orbium does not change the chosen material.
    if (gv* g = gv::Instance())
        g->CustomSelectedOrbium = row;
    NextTutorialStep();
    Select(u"Menu_Custom_Orbium_Selected");
}

void UI_Custom_VeylCompose_SelectOrbium::nextMenu() {
    const gv* g = gv::Instance();
    // Only the weapon is tested: anything else, even a missing gv, leads to the bike's menu. This
    // relies on the weapon selection being cleared when a bike is composed.
    const String next(g != nullptr && g->CustomSelectedWeapon != nullptr ? u"Menu_Custom_Weapon_VeylComposeSupportItem"
                                                                         : u"Menu_Custom_Bike_VeylComposeSupportItem");
    Obj<MenuController> menus = MenuController::Instance();
    if (menus == nullptr)
        return;
    // Opened from the weapon's support items, the menu before equals next and back returns to it,
    // where selecting it would stack a second one. From elsewhere the names differ and it is
    // selected.
    if (menus->BeforeMenuName() == next)
        menus->back(); // the support items opened this screen to change the material
    else
        menus->select(next, true);
}

void UI_Custom_VeylCompose_SelectOrbium::onClick_Sort() {
    Logger::info("Click => Custom_VeylCompose_SelectOrbium_Sort");
    Tovrin1::Custom::OpenOrbiumSortWindow(gameObject());
}

void UI_Custom_VeylCompose_SelectOrbium::onSetSort(Ref<GridBase::SortInfo> sortInfo) {
    Tovrin1::Custom::ApplyOrbiumSort(sort, Grid, std::move(sortInfo));
}

void UI_Custom_VeylCompose_SelectOrbium::onChangeActiveSort(Ref<System::Object> answer) {
    Tovrin1::Custom::AnswerOrbiumSort(sortWindow, sort, Grid, answer);
}

void UI_Custom_VeylCompose_SelectOrbium::onClick_SortKey() {
    Logger::info("Click => Custom_VeylCompose_SelectOrbium_SortKey");
    Tovrin1::Custom::OpenOptionWindow(sortWindow);
}

void UI_Custom_VeylCompose_SelectOrbium::onChangeFavoritePrior() {
    Show(sortWindow, false);
    if (Grid != nullptr) {
        // A toggle: off becomes on and the next call turns it off again. It is flipped before
        // Reposition so that the new layout follows it.
        Grid->FavoritePrior = !Grid->FavoritePrior;
        Grid->Reposition();
    }
}

void UI_Custom_VeylCompose_SelectOrbium::onClick_Back() {
    Logger::info("Click => Custom_VeylCompose_SelectOrbium_Back");
    // One press undoes one layer: the equip window first, then the sort options, and only then the
    // menu. With both open, it takes three presses to leave the screen.
    if (UI_OrbiumEquipWeaponWindow::closeShown(OrbiumEquipWeaponWindow))
        return; // back closes the window first
    if (Tovrin1::Custom::CloseOptionWindow(sortWindow))
        return;
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

void UI_Custom_VeylCompose_SelectOrbium::onLeave(CompleteEventHandler handler) {
    PlaceholderList::ClearOf(orbiumParent);
    // Left at serial 5, the screen goes to 6 and the next entry to 7, so rows still on the way
    // match neither.
    ++m_ReadSerial;
    OrbiumList.clear();
    MenuContents::onLeave(std::move(handler));
}
