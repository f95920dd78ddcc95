/*
 * Fills the weapon list screen and passes a tapped weapon on to its detail screen. Entry prepares
 * the grid, its sort and the captions and then asks for the rows; the answer builds the cells,
 * makes the gauge, shortcut bar and box, and starts the fade-in. Cells call back by method name
 * through the screen's game object, so filtering a new cell and handling a tap end up here.
 * Leaving clears the cells and the sort window's lists.
 */
#include "game/custom/UI_Custom_TopWeapon.h"

#include "game/custom/CustomKit.h"
#include "game/custom/CustomList.h"
#include "game/custom/UI_CustomShortcut.h"
#include "game/custom/UI_Fever.h"
#include "game/custom/UI_WeaponItem.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/RowMessage.h"
#include "game/menu/grids/UI_FilterItem.h"
#include "game/menu/grids/UI_SortFilterWindow.h"
#include "game/menu/grids/WeaponGrids.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::Weapon;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

// buildList hands the cells the names onCreate_Item and onClick_WeaponItem as text, so a rename
// has to change the registration and those strings together.
TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_TopWeapon, "", "Tovrin1.dll") {
    using S = UI_Custom_TopWeapon;
    klass.Fields<&S::scrollView, &S::weaponParent, &S::sortLabel, &S::feverParent, &S::customShortcutParent,
                 &S::customBoxParent, &S::feverPosition, &S::customShortcutPosition, &S::customBoxPosition,
                 &S::filterLabel>();
    klass.Method<&S::onCreate_Item>();
    klass.Method<&S::onClick_WeaponItem>();
    klass.Method<&S::onClick_Sort>();
    klass.Method<&S::onClick_Filter>();
    klass.Method<&S::onClick_CreateWeapon>();
    klass.Method<&S::onSetSort>();
    klass.Method<&S::onChangeActiveSort>();
    klass.Method<&S::onClick_Back>();
}

namespace {
// The weapon list's tutorial test: the weapon strengthening's or else the orbium equipping's tutorial.
bool InWeaponTutorial() {
    const User* me = My();
    return me != nullptr && me->Tutorial != nullptr &&
           (me->Tutorial->IsShowCustomWeaponStrengthen || me->Tutorial->IsShowCustomEquipOrbium);
}

const char16_t* StrengthenFilterKey(bool on) {
    return on ? u"Label_Menu_Custom_TopWeapon_Filter_On" : u"Label_Menu_Custom_TopWeapon_Filter_Off";
}
} // namespace

void UI_Custom_TopWeapon::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderBack(this);
    Grid = weaponParent != nullptr ? weaponParent->GetComponent<WeaponGrid>() : Obj<WeaponGrid>();
    SortList = Tovrin1::Custom::WeaponSortList();
    FilterList = Tovrin1::Custom::FavoriteStrengthenFilters();
    // Grid, caption and sort window all start from GetTiming, so the label names the order in use.
    // This comes before the read because the cells take their displayed parameter from the grid's
    // first key.
    Tovrin1::Custom::DefaultSort(Grid, GridBase::SortType::GetTiming);
    SetText(sortLabel, UI_FilterItem::getLabel(GridBase::SortType::GetTiming));
    Tovrin1::Custom::BindSortWindow(gameObject(), u"HaveWeapon", GridBase::SortType::GetTiming, InWeaponTutorial());
    // The toggle's caption as the last visit left it (the grid's filter follows the sort window's stored switch).
    SetText(filterLabel, Localization::Get(StrengthenFilterKey(validFilter)));
    Obj<UI_Custom_TopWeapon> self(this);
    RequestHelper::getWeaponList({[self](std::vector<Weapon> list) {
                                      if (self != nullptr)
                                          self->onGetWeaponList(std::move(list));
                                  },
                                  [self] {
                                      if (self != nullptr)
                                          self->onGetWeaponListFailed();
                                      else
                                          Tovrin1::Custom::AnswerReadFailure(); // the failure still reaches the player
                                  }});
}

void UI_Custom_TopWeapon::onGetWeaponListFailed() {
    Tovrin1::Custom::AnswerReadFailure();
}

void UI_Custom_TopWeapon::onGetWeaponList(std::vector<Weapon> list) {
    // Rows arriving after the player left build no cells; the common objects and the fade-in still follow.
    if (gameObject()->activeSelf())
        buildList(std::move(list));
    // Made before the fade-in starts, so the gauge, bar and box are in place when the screen
    // appears, even with an empty list.
    createCommonObject();
    startFadeIn();
}

void UI_Custom_TopWeapon::buildList(std::vector<Weapon> list) {
    Logger::info("[UI_Custom_TopWeapon] " + std::to_string(list.size()) + " weapons");
    if (gv* g = gv::Instance()) {
        // Of rows A, B and C with B equipped, a copy of B becomes CurrentEquipWeapon. It has to be
        // a copy, since the list belongs to this call. Without a player row nothing is written.
        const User* my = My();
        for (const Weapon& w : list)
            if (my != nullptr && w.Id == my->EquipWeaponId)
                g->CurrentEquipWeapon = std::make_shared<Weapon>(w);
    }
    // A cell shows the parameter of the grid's first key when it is made (a sort change updates the made ones).
    const Obj<TavroEngine::GameObject> target = gameObject(), parent = weaponParent;
    // The lambda captures handles by value and not this, as cells that start as placeholders can
    // be filled after this method has returned. It holds the grid rather than its key, so a cell
    // made after a sort change reads the new key.
    const Obj<WeaponGrid> grid = Grid;
    Tovrin1::Custom::BuildRowList(
        weaponParent, scrollView, Grid, list, target, [target, parent, grid](const Weapon& w, size_t) {
            return Tovrin1::Custom::MadeOf(UI_WeaponItem::create(
                parent, target, w, String(u"onCreate_Item"), String(u"onClick_WeaponItem"),
                Tovrin1::Custom::WeaponDispTypeOfSort(int32_t(Tovrin1::Custom::FirstSortKey(grid)))));
        });
    Tovrin1::Custom::LockScrollFor(scrollView, InWeaponTutorial());
}

// The weapon list makes its common objects after the read.
void UI_Custom_TopWeapon::createCommonObject() {
    // This runs on each visit, so the children of the last one are removed first; otherwise a
    // second gauge, bar and box would pile up on the old.
    ClearChildren(feverParent);
    UI_Fever::create(feverParent, feverPosition, nullptr);
    ClearChildren(customShortcutParent);
    UI_CustomShortcut::create(customShortcutParent, customShortcutPosition);
    ClearChildren(customBoxParent);
    UI_CustomBox::create(customBoxParent, customBoxPosition, UI_CustomBox::CustomType::Weapon);
}

// Gives a newly made cell its filter state from its own row. Cells are filled as the list scrolls,
// so this can run long after the filter was set.
void UI_Custom_TopWeapon::onCreate_Item(Obj<UI_WeaponItem> item) {
    if (Grid != nullptr && item != nullptr && item->WeaponData() != nullptr)
        Grid->setEnableFilter(*item->WeaponData(), Obj<ListItemBase>(item.Get()));
}

void UI_Custom_TopWeapon::onClick_WeaponItem(Ref<RowMessage> row) {
    Logger::info("Click => Custom_TopWeapon_Weapon");
    const std::shared_ptr<Tovrin1::Model::Weapon> weapon =
        row != nullptr ? row->Row<Tovrin1::Model::Weapon>() : nullptr;
    if (weapon == nullptr)
        return;
    // Stored before Select, because the detail screen takes its weapon from gv.
    if (gv* g = gv::Instance())
        g->CustomSelectedWeapon = weapon;
    NextTutorialStep();
    Select(u"Menu_Custom_Weapon_Selected");
}

void UI_Custom_TopWeapon::onClick_CreateWeapon() {
    Logger::info("Click => Custom_TopWeapon_CreateWeapon");
    Select(u"Menu_Custom_Weapon_CreateList");
}

void UI_Custom_TopWeapon::onClick_Sort() {
    Logger::info("Click => Custom_TopWeapon_Sort");
    Tovrin1::Custom::OpenSortWindow(gameObject(), u"Label_SortFilterWindow_Title_Weapon", SortList, FilterList,
                                    GridBase::SortType::AttackPower);
}

void UI_Custom_TopWeapon::onClick_Filter() {
    Logger::info("Click => Custom_TopWeapon_Filter");
    validFilter = !validFilter;
    if (Grid != nullptr) {
        Grid->WeaponFilter =
            validFilter ? GridBase::WeaponFilterType::EnableStrengthen : GridBase::WeaponFilterType::None;
        // The filter is written before this call so that the new layout already follows it. From
        // off, one tap gives EnableStrengthen and the On caption, the next None and the Off
        // caption.
        Grid->Reposition();
    }
    SetText(filterLabel, Localization::Get(StrengthenFilterKey(validFilter)));
}

void UI_Custom_TopWeapon::onSetSort(Ref<GridBase::SortInfo> sortInfo) {
    Tovrin1::Custom::ApplyWeaponSort(sortLabel, Grid, weaponParent, sortInfo);
}

// Does the work of onSetSort first, so that the Reposition after it arranges the cells by the new
// keys.
void UI_Custom_TopWeapon::onChangeActiveSort(Ref<GridBase::SortInfo> sortInfo) {
    onSetSort(sortInfo);
    if (Grid != nullptr)
        Grid->Reposition();
}

void UI_Custom_TopWeapon::onClick_Back() {
    Logger::info("Click => Custom_TopWeapon_Back");
    // While the sort window is open, back only closes it; otherwise the list goes back where it came from (the hub,
    // or the list the shortcut bar left), instead of stacking the hub on itself.
    if (Obj<UI_SortFilterWindow> shared = UI_SortFilterWindow::Instance()) {
        // The shared window can exist while hidden, so its active state decides; a hidden one lets
        // back leave the screen.
        if (Obj<TavroEngine::GameObject> window = shared->gameObject(); window != nullptr && window->activeSelf()) {
            window->SetActive(false);
            return;
        }
    }
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

// Clears this screen's own state first and passes the handler to the base last, as it is moved
// from and cannot be used afterwards.
void UI_Custom_TopWeapon::onLeave(CompleteEventHandler handler) {
    PlaceholderList::ClearOf(weaponParent);
    SortList.clear();
    FilterList.clear();
    MenuContents::onLeave(std::move(handler));
}
