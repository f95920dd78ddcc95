/*
 * Lets the player pick food orbiums for gv.CustomSelectedOrbium and shows what the picks give and
 * cost. On entry the picks are reset and the rows are read and built into cells; a cell's click
 * comes back to the screen as a message sent by method name. The screen then updates two parallel
 * collections, the row ids in m_Picks and the cells in selectOrbiumList, which must keep the same
 * order and length, and redraws the totals from them. Decide stores the picked rows in gv before
 * it changes screen, because the next screen reads them as it enters.
 */
#include "game/custom/UI_Custom_Orbium_Strengthen.h"

#include "engine/audio/api/Audio.h"
#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/custom/CustomList.h"
#include "game/custom/CustomRules.h"
#include "game/custom/OrbiumCells.h"
#include "game/custom/UI_CustomShortcut.h"
#include "game/custom/UI_Fever.h"
#include "game/custom/UI_OrbiumEquipWeaponWindow.h"
#include "game/custom/UI_OrbiumMaterialItems.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/grids/UI_FilterItem.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/RequestHelper.h"
#include "game/sys/cSe.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UIButtonScale.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIScrollView.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cstdlib>
#include <string>

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Orbium;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_StrengthenOrbiumItem, "", "Tovrin1.dll") {
    using S = UI_StrengthenOrbiumItem;
    klass.Fields<&S::iconBg, &S::icon, &S::isEquip, &S::isProtect, &S::isNew, &S::rarity, &S::name, &S::level, &S::cost,
                 &S::baseFilter, &S::selectFilter, &S::protectFilter, &S::baseIcon, &S::selectIcon, &S::selectIconName,
                 &S::audioClipOrbiumSelect, &S::audioClipOrbiumRelease>();
    klass.Method<&S::onClick_StrengthenOrbiumItem>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Orbium_Strengthen, "", "Tovrin1.dll") {
    using S = UI_Custom_Orbium_Strengthen;
    klass.Fields<&S::scrollView, &S::orbiumParent, &S::materialCount, &S::getExperience, &S::cost, &S::sort,
                 &S::feverParent, &S::feverPosition, &S::orbiumBoxParent, &S::orbiumBoxPosition, &S::executeButton,
                 &S::unselectButton, &S::audioClipOrbiumRelease, &S::keyWindow>();
    klass.Method<&S::onCreate_Item>();
    // The cell sends this name and the next one as text with DontRequireReceiver, so a rename has
    // to reach the strings in onClick_StrengthenOrbiumItem as well, or a click ends without effect
    // or error.
    klass.Method<&S::addSelectOrbiumItem>();
    klass.Method<&S::removeSelectOrbiumItem>();
    klass.Method<&S::onClick_OrbiumEquipWeaponWindowExecute>();
    klass.Method<&S::onClick_Decide>();
    klass.Method<&S::onClick_Unselect>();
    klass.Method<&S::onClick_Sort>();
    klass.Method<&S::onSetSort>();
    klass.Method<&S::onChangeActiveSort>();
    klass.Method<&S::onClick_SortKey>();
    klass.Method<&S::onClick_Back>();
}

namespace {

// A missing user or missing tutorial data counts as not being in the tutorial. The flag is read
// afresh on each call, once on entry and again when the rows are built.
bool InStrengthenTutorial() {
    const User* my = My();
    return my != nullptr && my->Tutorial != nullptr && my->Tutorial->IsShowCustomOrbiumStrengthen;
}

} // namespace

// ---- the list's cell -----------------------------------------------------------------------------------------------

Obj<UI_StrengthenOrbiumItem> UI_StrengthenOrbiumItem::create(const Obj<GameObject>& parent,
                                                             const Obj<GameObject>& target, const Orbium& orbium,
                                                             int32_t index) {
    // The shared maker is given setOrbiumData as a member pointer, which is how one template can
    // fill this type of cell.
    return Tovrin1::Custom::MakeOrbiumCell<UI_StrengthenOrbiumItem>(
        u"Prefabs/UI/UI_StrengthenOrbiumItem", parent, target, orbium, index, &UI_StrengthenOrbiumItem::setOrbiumData);
}

void UI_StrengthenOrbiumItem::setOrbiumData(const Orbium& o) {
    // The cell owns a copy of the row, so the pointer from OrbiumData() holds for as long as the
    // cell keeps it, whatever happens to the list the row came from.
    m_Orbium = std::make_shared<Orbium>(o);
    const gv* g = gv::Instance();
    // Ids are compared as text, as the rows carry them.
    IsBase = g != nullptr && g->CustomSelectedOrbium != nullptr && g->CustomSelectedOrbium->Id == o.Id;
    IsProtect = o.Protected;
    Tovrin1::Custom::FillOrbiumHead(o, iconBg, icon, isEquip, isProtect, isNew, rarity);
    SetText(name, Localization::Get(Text(o.Name)));
    SetText(level, String::Format(Localization::Get(u"Label_UI_StrengthenOrbiumItem_Level"), Decimal(o.Level),
                                  Decimal(o.MaxLevel)));
    SetText(cost, MenuHelper::getKorString(o.StrengthenCost));
    // For the base the protect veil is hidden, but IsProtect keeps the row's value; the click
    // handler refuses on either flag, so the look and the rule stay independent.
    if (IsBase) {
        // The base wears its own look even when it is a favourite.
        Show(baseFilter, true);
        if (baseIcon != nullptr)
            baseIcon->gameObject()->SetActive(true);
        Show(protectFilter, false);
    } else {
        // The base veil and mark keep the prefab's state.
        Show(protectFilter, o.Protected);
    }
}

void UI_StrengthenOrbiumItem::setSelectNumber(int32_t number) {
    SelectNumber = number;
    const bool picked = number >= 1;
    Show(selectFilter, picked);
    // The veil is already set by now, so a prefab without the number sprite still shows which
    // cells are picked.
    if (selectIcon == nullptr)
        return;
    selectIcon->gameObject()->SetActive(picked);
    if (!picked)
        return;
    // Picks count from 1 and the names from 0: pick 1 takes name 0 and pick 5 takes name 4. With
    // only four names, pick 5 fails the length test and goes to the warning.
    if (selectIconName != nullptr && number <= selectIconName->Length())
        selectIcon->set_spriteName((*selectIconName)[number - 1]);
    else // a prefab with fewer names than the screen allows picks keeps the sprite it shows
        Logger::warning("UI_StrengthenOrbiumItem: no sprite name for pick " + std::to_string(number));
}

void UI_StrengthenOrbiumItem::onClick_StrengthenOrbiumItem() {
    Logger::info("Click => StrengthenOrbiumItem");
    if (m_Orbium == nullptr || Target == nullptr || IsBase || IsProtect)
        return;
    // SelectNumber at the time of the click decides between add and remove, and it is not changed
    // here: the screen sets it once the pick is accepted. The sound therefore plays even when the
    // equip-weapon window has still to be answered.
    if (SelectNumber <= 0) {
        Tovrin1::Sys::cSe::PlayOneShot(audioClipOrbiumSelect);
        Target->SendMessage(String(u"addSelectOrbiumItem"), Ref<System::Object>(this),
                            TavroEngine::SendMessageOptions::DontRequireReceiver);
    } else {
        Tovrin1::Sys::cSe::PlayOneShot(audioClipOrbiumRelease);
        Target->SendMessage(String(u"removeSelectOrbiumItem"), Ref<System::Object>(this),
                            TavroEngine::SendMessageOptions::DontRequireReceiver);
    }
}

// ---- the screen ----------------------------------------------------------------------------------------------------

void UI_Custom_Orbium_Strengthen::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderBack(this);
    Show(keyWindow, false);
    // Both parents are emptied before their contents are made, otherwise each new entry would add
    // another copy on top of the last.
    ClearChildren(feverParent);
    UI_Fever::create(feverParent, feverPosition, nullptr);
    ClearChildren(orbiumBoxParent);
    UI_CustomBox::create(orbiumBoxParent, orbiumBoxPosition, UI_CustomBox::CustomType::Orbium);
    Grid = orbiumParent != nullptr ? orbiumParent->GetComponent<OrbiumGrid>() : Obj<OrbiumGrid>();
    Tovrin1::Custom::DefaultSort(Grid, GridBase::SortType::GetTiming);
    SetText(sort, UI_FilterItem::getLabel(GridBase::SortType::GetTiming));
    const bool tutorial = InStrengthenTutorial();
    Tovrin1::Custom::BindSortWindow(gameObject(), u"HaveOrbium", GridBase::SortType::GetTiming, tutorial);
    // The cells and the ids are cleared together and before setSelectInfo, so the count reads 0
    // and both buttons are off while the rows are still being read.
    selectOrbiumList.clear();
    m_Picks.clear();
    selectOrbiumItem = nullptr;
    setSelectInfo();
    // Each entry takes a new number and its request carries it. If the screen is entered twice
    // before the first answer comes, that answer holds 1 while m_ReadSerial is 2, so it is dropped
    // and only the second one builds the list.
    const uint32_t serial = ++m_ReadSerial;
    if (tutorial) {
        // The tutorial's rows (handed over by the orbium list), not the local table.
        std::vector<Orbium> rows;
        // Null entries are skipped, and without tutorial rows an empty list is built, so the
        // screen still fades in.
        if (const gv* g = gv::Instance(); g != nullptr && g->TutorialOrbiumList != nullptr)
            for (const auto& o : *g->TutorialOrbiumList)
                if (o != nullptr)
                    rows.push_back(*o);
        onGetOrbiumList(std::move(rows));
        return;
    }
    Obj<UI_Custom_Orbium_Strengthen> self(this);
    RequestHelper::getOrbiumList({[self, serial](std::vector<Orbium> list) {
                                      if (self != nullptr && serial == self->m_ReadSerial)
                                          self->onGetOrbiumList(std::move(list));
                                  },
                                  [] { Tovrin1::Custom::AnswerReadFailure(); }});
}

void UI_Custom_Orbium_Strengthen::onGetOrbiumList(std::vector<Orbium> list) {
    // An answer that finds the screen switched off builds nothing and starts no fade.
    if (!gameObject()->activeSelf())
        return;
    // The maker captures these two handles by value, since cells can be made later while
    // scrolling, when the locals of this call are gone.
    const Obj<TavroEngine::GameObject> target = gameObject(), cells = orbiumParent;
    Tovrin1::Custom::BuildRowList(
        orbiumParent, scrollView, Grid, list, target, [target, cells](const Orbium& row, size_t i) {
            return Tovrin1::Custom::MadeOf(UI_StrengthenOrbiumItem::create(cells, target, row, int32_t(i)));
        });
    // The tutorial holds the list still.
    if (scrollView != nullptr)
        if (Obj<UIScrollView> scroll = scrollView->GetComponent<UIScrollView>())
            scroll->set_enabled(!InStrengthenTutorial());
    setSelectInfo();
    startFadeIn();
}

void UI_Custom_Orbium_Strengthen::onCreate_Item(Obj<UI_StrengthenOrbiumItem> item) {
    if (item == nullptr || item->OrbiumData() == nullptr)
        return;
    if (Grid != nullptr)
        Grid->setEnableFilter(*item->OrbiumData(), Obj<ListItemBase>(item.Get()));
    // A cell made after its orbium was picked (scrolled out and back) shows its number and stands in the picks.
    const int32_t number = m_Picks.numberOf(Tovrin1::Custom::OrbiumRowIdOf(*item->OrbiumData()));
    item->setSelectNumber(number);
    // Swaps the old cell for the new one at the same position, for example pick 3 at index 2. The
    // totals and Decide read their rows from these cells, so an entry must not be left pointing at
    // a cell that was scrolled away.
    if (number > 0 && size_t(number) <= selectOrbiumList.size())
        selectOrbiumList[size_t(number) - 1] = item;
}

void UI_Custom_Orbium_Strengthen::addSelectOrbiumItem(Obj<UI_StrengthenOrbiumItem> item) {
    if (item == nullptr || item->OrbiumData() == nullptr)
        return;
    // Remembered before the equipped test because the window's confirmation brings no cell with
    // it; addStep takes the orbium from here on both paths.
    selectOrbiumItem = item;
    const Orbium& o = *item->OrbiumData();
    if (!o.IsEquipped) {
        addStep();
        return;
    }
    // An equipped orbium is picked only after the warning that lists the weapons it sits on.
    OrbiumEquipWeaponWindow = UI_OrbiumEquipWeaponWindow::show(OrbiumEquipWeaponWindow, gameObject(), o,
                                                               UI_OrbiumEquipWeaponWindow::pickWarning(o),
                                                               UI_OrbiumEquipWeaponWindow::pickButton());
}

void UI_Custom_Orbium_Strengthen::onClick_OrbiumEquipWeaponWindowExecute() {
    // Reached only by the window's confirm message. Closing the window with back does not come
    // here, so the picks stay as they were.
    addStep();
}

void UI_Custom_Orbium_Strengthen::addStep() {
    // add() is called last in the condition because it changes m_Picks, and only its success puts
    // the cell in the list. A refused pick thus changes neither collection and they keep the same
    // length.
    if (selectOrbiumItem != nullptr && selectOrbiumItem->OrbiumData() != nullptr &&
        m_Picks.add(Tovrin1::Custom::OrbiumRowIdOf(*selectOrbiumItem->OrbiumData())))
        selectOrbiumList.push_back(selectOrbiumItem);
    renumber();
    setSelectInfo();
    if (Obj<UI_Tutorial> tutorial = UI_Tutorial::Instance())
        tutorial->showNextStep();
}

void UI_Custom_Orbium_Strengthen::removeSelectOrbiumItem(Obj<UI_StrengthenOrbiumItem> item) {
    if (item == nullptr || item->OrbiumData() == nullptr)
        return;
    // Both collections go to the helper in one call, as dropping a pick from just one of them
    // would shift the numbers against the cells.
    Tovrin1::Custom::DropOrbiumPick(selectOrbiumList, m_Picks, item);
    setSelectInfo();
}

void UI_Custom_Orbium_Strengthen::renumber() {
    Tovrin1::Custom::RenumberOrbiumPicks(selectOrbiumList, m_Picks);
}

void UI_Custom_Orbium_Strengthen::setSelectInfo() {
    const gv* g = gv::Instance();
    // Without a base orbium the totals stay at their defaults, while the count still follows the
    // picks.
    const Orbium* base = g != nullptr ? g->CustomSelectedOrbium.get() : nullptr;
    std::vector<Tovrin1::Custom::OrbiumFeed> fed;
    for (const Obj<UI_StrengthenOrbiumItem>& cell : selectOrbiumList)
        if (cell != nullptr && cell->OrbiumData() != nullptr) {
            const Orbium& o = *cell->OrbiumData();
            // Both experience values go along with the food's element, because the base's element
            // is needed to choose between them. The next screen feeds the same fields to the same
            // function, so for the same picks the two screens show equal totals.
            fed.push_back({int32_t(o.Element()), o.StrengthenAddExp, o.StrengthenAddExpSameElement});
        }
    const Tovrin1::Custom::OrbiumFeedTotals totals =
        base != nullptr ? Tovrin1::Custom::OrbiumFeedTotalsOf(int32_t(base->Element()), base->StrengthenCost, fed)
                        : Tovrin1::Custom::OrbiumFeedTotals{};
    const int64_t n = int64_t(m_Picks.ids().size());
    // With two picks the text is filled with 2 and 5, the count first and the limit second.
    SetText(materialCount, String::Format(Localization::Get(u"Label_Menu_Custom_Orbium_Strengthen_OrbiumCountValue"),
                                          Decimal(n), Decimal(MaxSelectCount)));
    SetText(getExperience, Decimal(totals.experience));
    SetText(cost, MenuHelper::getKorString(totals.cost));
    if (cost != nullptr)
        cost->set_color(MenuHelper::getNecessaryCostTextColor(totals.cost));
    // Only the number of picks switches the buttons. The cost has no say here; too little Kor is
    // reported when the strengthening itself is refused on the next screen.
    EnableWithScale(executeButton, n > 0);
    EnableWithScale(unselectButton, n > 0);
}

void UI_Custom_Orbium_Strengthen::onClick_Decide() {
    Logger::info("Click => Custom_Orbium_Strengthen_Decide");
    gv* g = gv::Instance();
    if (g == nullptr || selectOrbiumList.empty())
        return;
    // Has to be stored before Select, since the next screen copies gv.SelectOrbiumList in its
    // onEnter.
    g->SelectOrbiumList = Tovrin1::Custom::PickedOrbium(selectOrbiumList);
    NextTutorialStep();
    Select(u"Menu_Custom_Orbium_StrengthenMaterial");
}

void UI_Custom_Orbium_Strengthen::onClick_Unselect() {
    Logger::info("Click => Custom_Orbium_Strengthen_Unselect");
    Tovrin1::Sys::cSe::PlayOneShot(audioClipOrbiumRelease);
    Tovrin1::Custom::ClearOrbiumPicks(selectOrbiumList, m_Picks);
    // With nothing picked any more, this brings the totals back to zero food and turns both
    // buttons off.
    setSelectInfo();
}

void UI_Custom_Orbium_Strengthen::onClick_Sort() {
    Logger::info("Click => Custom_Orbium_Strengthen_Sort");
    Tovrin1::Custom::OpenOrbiumSortWindow(gameObject());
}

void UI_Custom_Orbium_Strengthen::onSetSort(Ref<GridBase::SortInfo> sortInfo) {
    // Sorting leaves m_Picks alone; a cell that is made again afterwards gets its number back in
    // onCreate_Item.
    Tovrin1::Custom::ApplyOrbiumSort(sort, Grid, std::move(sortInfo));
}

void UI_Custom_Orbium_Strengthen::onChangeActiveSort(Ref<System::Object> answer) {
    Tovrin1::Custom::AnswerOrbiumSort(keyWindow, sort, Grid, answer);
}

void UI_Custom_Orbium_Strengthen::onClick_SortKey() {
    Logger::info("Click => Custom_Orbium_Strengthen_SortKey");
    Tovrin1::Custom::OpenOptionWindow(keyWindow);
}

void UI_Custom_Orbium_Strengthen::onClick_Back() {
    Logger::info("Click => Custom_Orbium_Strengthen_Back");
    // Each press of back closes one layer: the equip-weapon window first, then the key window, and
    // only with both closed the screen itself.
    if (UI_OrbiumEquipWeaponWindow::closeShown(OrbiumEquipWeaponWindow))
        return;
    if (Tovrin1::Custom::CloseOptionWindow(keyWindow))
        return;
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

void UI_Custom_Orbium_Strengthen::onLeave(CompleteEventHandler handler) {
    // Only the cells go here. The picks and their cell handles are reset by the next onEnter.
    PlaceholderList::ClearOf(orbiumParent);
    MenuContents::onLeave(std::move(handler));
}
