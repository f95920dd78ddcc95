/*
 * Lets the player gather orbium for sale and hands the picks to the check screen through
 * gv.SelectOrbiumList. Entering resets the sort and the picks, then requests the orbium list,
 * whose answer builds the cells. A tapped cell sends itself to the screen by method name, and the
 * screen picks or releases it. The picks live in two places that must change together:
 * selectOrbiumList holds the cells, m_Picks the row ids that outlast a cell scrolled away. After
 * each change setSelectInfo works out the count, the total and the buttons anew.
 */
#include "game/custom/UI_Custom_Orbium_SellList.h"

#include "engine/audio/api/Audio.h"
#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/custom/CustomList.h"
#include "game/custom/CustomRules.h"
#include "game/custom/OrbiumCells.h"
#include "game/custom/UI_CustomShortcut.h"
#include "game/custom/UI_OrbiumEquipWeaponWindow.h"
#include "game/custom/UI_OrbiumMaterialItems.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/grids/UI_FilterItem.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/RequestHelper.h"
#include "game/sys/cSe.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cstdlib>

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Orbium;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_SellOrbiumItem, "", "Tovrin1.dll") {
    using S = UI_SellOrbiumItem;
    klass.Fields<&S::button, &S::iconBg, &S::icon, &S::isEquip, &S::isProtect, &S::isNew, &S::rarity, &S::name,
                 &S::level, &S::sellMoney, &S::protectFilter, &S::selectFilter, &S::selectNumberSprite,
                 &S::audioClipOrbiumSelect, &S::audioClipOrbiumRelease>();
    klass.Method<&S::onClick_SelectOrbiumItem>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Orbium_SellList, "", "Tovrin1.dll") {
    using S = UI_Custom_Orbium_SellList;
    klass.Fields<&S::sort, &S::sellCount, &S::sellMoney, &S::scrollView, &S::orbiumParent, &S::orbiumBoxParent,
                 &S::orbiumBoxPosition, &S::executeButton, &S::unselectButton, &S::audioClipOrbiumRelease,
                 &S::keyWindow>();
    klass.Method<&S::onCreate_Item>();
    // The cells call this and removeSelectOrbiumItem through SendMessage with the names written as
    // strings, so a rename here must be made there too.
    klass.Method<&S::setSelectOrbiumItem>();
    klass.Method<&S::onClick_OrbiumEquipWeaponWindowExecute>();
    klass.Method<&S::removeSelectOrbiumItem>();
    klass.Method<&S::onClick_Execute>();
    klass.Method<&S::onClick_Unselect>();
    klass.Method<&S::onClick_Sort>();
    klass.Method<&S::onSetSort>();
    klass.Method<&S::onChangeActiveSort>();
    klass.Method<&S::onClick_SortKey>();
    klass.Method<&S::onClick_Back>();
}

namespace {

void EnableSellButton(const Obj<UIButton>& b, bool on) {
    if (b != nullptr)
        b->set_isEnabled(on);
}

} // namespace

// ---- the sale list's cell ------------------------------------------------------------------------------------------

Obj<UI_SellOrbiumItem> UI_SellOrbiumItem::create(const Obj<GameObject>& parent, const Obj<GameObject>& target,
                                                 const Orbium& orbium, int32_t index) {
    // SetOrbiumData is handed over as a member pointer, which lets the shared maker fill this type
    // of cell.
    return Tovrin1::Custom::MakeOrbiumCell<UI_SellOrbiumItem>(u"Prefabs/UI/UI_SellOrbiumItem", parent, target, orbium,
                                                              index, &UI_SellOrbiumItem::SetOrbiumData);
}

void UI_SellOrbiumItem::SetOrbiumData(const Orbium& o) {
    m_Orbium = std::make_shared<Orbium>(o);
    // A protected orbium cannot be sold. This one flag disables the button, shows the protect veil
    // and makes onClick_SelectOrbiumItem return early.
    IsSell = !o.Protected;
    EnableSellButton(button, IsSell);
    Tovrin1::Custom::FillOrbiumHead(o, iconBg, icon, isEquip, isProtect, isNew, rarity);
    SetText(name, Localization::Get(Text(o.Name)));
    SetText(level, String::Format(Localization::Get(u"Label_Menu_Coustom_Orbium_SellList_Level"), Decimal(o.Level),
                                  Decimal(o.MaxLevel)));
    SetText(sellMoney, MenuHelper::getKorString(o.SellPrice));
    Show(protectFilter, !IsSell);
    // Not picked; the pick veil and number keep the prefab's state until the screen numbers the tile.
    SelectNumber = 0;
}

// Zero or less means not picked and hides both the veil and the number. With 3, both are shown and
// the sprite for 3 is set; going back to 0 only hides the sprite, and its last name stays until
// the next pick.
void UI_SellOrbiumItem::setSelectNumber(int32_t number) {
    SelectNumber = number;
    Show(selectFilter, number > 0);
    if (selectNumberSprite != nullptr) {
        selectNumberSprite->gameObject()->SetActive(number > 0);
        if (number > 0)
            selectNumberSprite->set_spriteName(MenuHelper::getItemSelectSpriteName(number));
    }
}

void UI_SellOrbiumItem::onClick_SelectOrbiumItem() {
    Logger::info("Click => SellOrbiumItem");
    // Checked again here although the button is disabled for a protected orbium, so a call by
    // another route cannot pick it.
    if (!IsSell || Target == nullptr)
        return;
    // The present number decides between pick and release. The cell does not change it here: the
    // screen does that through setSelectNumber once it has updated its picks.
    if (SelectNumber <= 0) {
        // The sound answers the tap, not the pick: an equipped orbium still has to pass the
        // warning window.
        Tovrin1::Sys::cSe::PlayOneShot(audioClipOrbiumSelect);
        // DontRequireReceiver keeps the engine from reporting an error if the target has no such
        // method.
        Target->SendMessage(String(u"setSelectOrbiumItem"), Ref<System::Object>(this),
                            TavroEngine::SendMessageOptions::DontRequireReceiver);
    } else {
        Tovrin1::Sys::cSe::PlayOneShot(audioClipOrbiumRelease);
        Target->SendMessage(String(u"removeSelectOrbiumItem"), Ref<System::Object>(this),
                            TavroEngine::SendMessageOptions::DontRequireReceiver);
    }
}

// ---- the sale list -------------------------------------------------------------------------------------------------

void UI_Custom_Orbium_SellList::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderBack(this);
    Show(keyWindow, false);
    // Emptied before the box is created, so entering again leaves a single box.
    ClearChildren(orbiumBoxParent);
    UI_CustomBox::create(orbiumBoxParent, orbiumBoxPosition, UI_CustomBox::CustomType::Orbium);
    // Grid may be null from here on, and onCreate_Item tests it before use.
    Grid = orbiumParent != nullptr ? orbiumParent->GetComponent<OrbiumGrid>() : Obj<OrbiumGrid>();
    // The grid, the label and the sort window are all given the same sort type; change the three
    // together or the label will not match the order shown.
    Tovrin1::Custom::DefaultSort(Grid, GridBase::SortType::GetTiming);
    SetText(sort, UI_FilterItem::getLabel(GridBase::SortType::GetTiming));
    Tovrin1::Custom::BindSortWindow(gameObject(), u"HaveOrbium", GridBase::SortType::GetTiming, false);
    // Both collections are emptied before setSelectInfo, which then shows a count of 0 and
    // disables both buttons.
    selectOrbiumList.clear();
    m_Picks.clear();
    setSelectInfo();
    // Each entry takes a new serial and its answer must still match it. If one entry takes 4 and
    // the next takes 5, a late answer to 4 is dropped instead of building the list twice.
    const uint32_t serial = ++m_ReadSerial;
    Obj<UI_Custom_Orbium_SellList> self(this);
    RequestHelper::getOrbiumList({[self, serial](std::vector<Orbium> list) {
                                      if (self != nullptr && serial == self->m_ReadSerial)
                                          self->onGetOrbiumList(std::move(list));
                                  },
                                  [] { Tovrin1::Custom::AnswerReadFailure(); }});
}

void UI_Custom_Orbium_SellList::onGetOrbiumList(std::vector<Orbium> list) {
    // Leaving does not advance the serial, so this check is what stops an answer that arrives once
    // the screen is switched off.
    if (!gameObject()->activeSelf())
        return;
    // The cell factory captures these handles by value, so it can run again when scrolling makes a
    // cell, after this method has returned.
    const Obj<TavroEngine::GameObject> target = gameObject(), cells = orbiumParent;
    Tovrin1::Custom::BuildRowList(
        orbiumParent, scrollView, Grid, list, target, [target, cells](const Orbium& row, size_t i) {
            return Tovrin1::Custom::MadeOf(UI_SellOrbiumItem::create(cells, target, row, int32_t(i)));
        });
    setSelectInfo();
    // The fade-in waits for the list, so the screen does not appear with an empty grid.
    startFadeIn();
}

// Runs for a newly made cell and brings it in line with the screen's state, which the cell itself
// does not know: the grid's filter and the pick number.
void UI_Custom_Orbium_SellList::onCreate_Item(Obj<UI_SellOrbiumItem> item) {
    if (item == nullptr || item->OrbiumData() == nullptr)
        return;
    if (Grid != nullptr)
        Grid->setEnableFilter(*item->OrbiumData(), Obj<ListItemBase>(item.Get()));
    // A cell made after its orbium was picked (scrolled out and back) shows its number.
    item->setSelectNumber(m_Picks.numberOf(Tovrin1::Custom::OrbiumRowIdOf(*item->OrbiumData())));
}

void UI_Custom_Orbium_SellList::setSelectOrbiumItem(Obj<UI_SellOrbiumItem> item) {
    if (item == nullptr || item->OrbiumData() == nullptr)
        return;
    // Remembered before the branch, because pickSelected takes no argument and, for an equipped
    // orbium, runs only after the window's button is pressed.
    selectOrbiumItem = item;
    const Orbium& o = *item->OrbiumData();
    if (!o.IsEquipped) {
        pickSelected();
        return;
    }
    // The warning lists the weapons it sits on before the pick.
    OrbiumEquipWeaponWindow = UI_OrbiumEquipWeaponWindow::show(OrbiumEquipWeaponWindow, gameObject(), o,
                                                               UI_OrbiumEquipWeaponWindow::pickWarning(o),
                                                               UI_OrbiumEquipWeaponWindow::pickButton());
}

// The window passes no orbium back, so the pick falls on the cell stored when the warning was
// opened.
void UI_Custom_Orbium_SellList::onClick_OrbiumEquipWeaponWindowExecute() {
    pickSelected();
}

void UI_Custom_Orbium_SellList::pickSelected() {
    if (selectOrbiumItem == nullptr || selectOrbiumItem->OrbiumData() == nullptr)
        return;
    // The cell joins selectOrbiumList only if m_Picks took the id, which keeps the two in step and
    // stops a refused pick from being counted.
    if (m_Picks.add(Tovrin1::Custom::OrbiumRowIdOf(*selectOrbiumItem->OrbiumData())))
        selectOrbiumList.push_back(selectOrbiumItem);
    renumber();
    setSelectInfo();
}

void UI_Custom_Orbium_SellList::removeSelectOrbiumItem(Obj<UI_SellOrbiumItem> item) {
    if (item == nullptr || item->OrbiumData() == nullptr)
        return;
    // Gets both collections, so the cell and its row id leave together.
    Tovrin1::Custom::DropOrbiumPick(selectOrbiumList, m_Picks, item);
    setSelectInfo();
}

void UI_Custom_Orbium_SellList::renumber() {
    Tovrin1::Custom::RenumberOrbiumPicks(selectOrbiumList, m_Picks);
}

// Rebuilds everything from selectOrbiumList instead of adjusting a running total, so any code that
// changes the picks must call it afterwards.
void UI_Custom_Orbium_SellList::setSelectInfo() {
    std::vector<std::pair<int64_t, int64_t>> prices;
    for (const Obj<UI_SellOrbiumItem>& cell : selectOrbiumList)
        if (cell != nullptr && cell->OrbiumData() != nullptr)
            prices.emplace_back(cell->OrbiumData()->SellPrice, 1);
    const std::optional<int64_t> total = Tovrin1::Custom::MultiSaleTotal(prices);
    SetText(sellCount, String::Format(Localization::Get(u"Label_Menu_Custom_Orbium_SellList_SellCount_Value"),
                                      Decimal(int64_t(selectOrbiumList.size())), Decimal(MaxSelectNumber)));
    SetText(sellMoney, total ? MenuHelper::getKorString(*total) : String(u"-"));
    const bool any = !selectOrbiumList.empty();
    // Without picks both buttons are off. With picks and a total both are on. With picks but no
    // total only unselect stays on, so the player can still release them but cannot go on to the
    // check.
    EnableWithScale(executeButton, any && total.has_value());
    EnableWithScale(unselectButton, any);
}

void UI_Custom_Orbium_SellList::onClick_Execute() {
    Logger::info("Click => Custom_Orbium_SellList_Execute");
    gv* g = gv::Instance();
    if (g == nullptr || selectOrbiumList.empty())
        return;
    // Written before Select, because the check screen reads this list as it enters.
    g->SelectOrbiumList = Tovrin1::Custom::PickedOrbium(selectOrbiumList);
    Select(u"Menu_Custom_Orbium_SellCheck");
}

void UI_Custom_Orbium_SellList::onClick_Unselect() {
    Logger::info("Click => Custom_Orbium_SellList_Unselect");
    Tovrin1::Sys::cSe::PlayOneShot(audioClipOrbiumRelease);
    // Clears cells and ids in one step, and the single sound above stands for the whole release.
    Tovrin1::Custom::ClearOrbiumPicks(selectOrbiumList, m_Picks);
    setSelectInfo();
}

void UI_Custom_Orbium_SellList::onClick_Sort() {
    Logger::info("Click => Custom_Orbium_SellList_Sort");
    Tovrin1::Custom::OpenOrbiumSortWindow(gameObject());
}

// Hands over both the label and the grid, so the shown sort name and the actual order are updated
// by the same call.
void UI_Custom_Orbium_SellList::onSetSort(Ref<GridBase::SortInfo> sortInfo) {
    Tovrin1::Custom::ApplyOrbiumSort(sort, Grid, std::move(sortInfo));
}

void UI_Custom_Orbium_SellList::onChangeActiveSort(Ref<System::Object> answer) {
    Tovrin1::Custom::AnswerOrbiumSort(keyWindow, sort, Grid, answer);
}

void UI_Custom_Orbium_SellList::onClick_SortKey() {
    Logger::info("Click => Custom_Orbium_SellList_SortKey");
    // Opens the window that onEnter hides and that onClick_Back closes before it leaves the
    // screen.
    Tovrin1::Custom::OpenOptionWindow(keyWindow);
}

void UI_Custom_Orbium_SellList::onClick_Back() {
    Logger::info("Click => Custom_Orbium_SellList_Back");
    // Back closes one layer at a time: the weapon warning first, then the key window, and only
    // with neither open does it leave the screen. Closing the warning this way picks nothing,
    // since only its execute button leads to pickSelected.
    if (UI_OrbiumEquipWeaponWindow::closeShown(OrbiumEquipWeaponWindow))
        return;
    if (Tovrin1::Custom::CloseOptionWindow(keyWindow))
        return;
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

void UI_Custom_Orbium_SellList::onLeave(CompleteEventHandler handler) {
    // Removes the cells but not the picks; the next onEnter empties selectOrbiumList and m_Picks.
    PlaceholderList::ClearOf(orbiumParent);
    MenuContents::onLeave(std::move(handler));
}
