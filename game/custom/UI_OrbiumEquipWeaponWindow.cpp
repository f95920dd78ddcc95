/*
 * Lists the weapons that carry one orbium and waits for execute or cancel. show makes or reuses
 * the window; setData stores the orbium, binds the shared sort window to the popup and starts a
 * weapon read. The answer reaches onGetWeaponList, which sorts it, narrows it through Carrying and
 * builds the cells. close drops the cells and gives the sort window back. Two pieces of state tie
 * these steps together: m_ReadSerial tells whether an answer still counts, and m_HeldSort keeps
 * the screen's sort settings until close.
 */
#include "game/custom/UI_OrbiumEquipWeaponWindow.h"

#include "engine/core/log/Log.h"
#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/custom/CustomList.h"
#include "game/custom/UI_WeaponItem.h"
#include "game/data/util/Logger.h"
#include "game/menu/grids/UI_SortFilterWindow.h"
#include "game/menu/grids/WeaponGrids.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UILabel.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Orbium;
using Tovrin1::Model::Weapon;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_OrbiumEquipWeaponWindow, "", "Tovrin1.dll") {
    using S = UI_OrbiumEquipWeaponWindow;
    klass.Fields<&S::scrollView, &S::weaponParent, &S::message, &S::executeButton>();
    klass.Method<&S::onSetSort>();
    // onGetWeaponList passes this method's name to the cells as a string, so a rename has to
    // change both places.
    klass.Method<&S::onCreate_Item>();
    klass.Method<&S::onClick_Execute>();
    klass.Method<&S::onClick_Cancel>();
}

Obj<GameObject> UI_OrbiumEquipWeaponWindow::create(const Obj<GameObject>& target, const Obj<GameObject>& parent,
                                                   const Orbium& orbiumData, const String& messageText,
                                                   const String& executeButtonText) {
    Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_OrbiumEquipWeaponWindow"),
                                               String(u"UI_OrbiumEquipWeaponWindow"), parent, true);
    if (Obj<UI_OrbiumEquipWeaponWindow> w =
            go != nullptr ? go->GetComponent<UI_OrbiumEquipWeaponWindow>() : Obj<UI_OrbiumEquipWeaponWindow>()) {
        // The target is set only here. If the prefab gave no object or lacks the component,
        // nothing is filled and the result is returned as it is.
        w->Target = target;
        w->setMessage(messageText, executeButtonText);
        w->setData(orbiumData);
    }
    return go;
}

// The caller keeps the returned object and passes it in again next time. A null window is made
// with the screen as both target and parent; a reused one keeps the target it was made with, so
// execute still goes to the first screen.
Obj<GameObject> UI_OrbiumEquipWeaponWindow::show(Obj<GameObject> window, const Obj<GameObject>& screen, const Orbium& o,
                                                 const String& messageText, const String& executeButtonText) {
    if (window == nullptr)
        return create(screen, screen, o, messageText, executeButtonText);
    if (Obj<UI_OrbiumEquipWeaponWindow> w = window->GetComponent<UI_OrbiumEquipWeaponWindow>()) {
        w->setMessage(messageText, executeButtonText);
        w->setData(o);
    }
    return window;
}

bool UI_OrbiumEquipWeaponWindow::closeShown(const Obj<GameObject>& window) {
    if (window == nullptr || !window->activeSelf())
        return false;
    // Going through close, not just hiding the object, gives the sort window back and drops a read
    // under way. No execute message is sent on this path.
    if (Obj<UI_OrbiumEquipWeaponWindow> w = window->GetComponent<UI_OrbiumEquipWeaponWindow>())
        w->close();
    else
        window->SetActive(false);
    return true;
}

String UI_OrbiumEquipWeaponWindow::pickWarning(const Orbium& o) {
    return String::Format(Localization::Get(u"Message_Menu_Custom_Orbium_Common_WeaponEquipedWarning"),
                          Localization::Get(Text(o.Name)), Decimal(o.Level));
}

String UI_OrbiumEquipWeaponWindow::pickButton() {
    return Localization::Get(u"Label_Menu_Custom_Orbium_Common_WindowButtonSelect");
}

void UI_OrbiumEquipWeaponWindow::setMessage(const String& messageText, const String& executeButtonText) {
    SetText(message, messageText);
    SetText(executeButton, executeButtonText);
}

void UI_OrbiumEquipWeaponWindow::setData(const Orbium& orbiumData) {
    // The window has to be active before the read starts, since onGetWeaponList ignores an answer
    // that finds it inactive.
    gameObject()->SetActive(true);
    OrbiumData = std::make_shared<Orbium>(orbiumData);
    Grid = weaponParent != nullptr ? weaponParent->GetComponent<WeaponGrid>() : Obj<WeaponGrid>();
    Tovrin1::Custom::DefaultSort(Grid, GridBase::SortType::GetTiming);
    if (Obj<UI_SortFilterWindow> sortWindow = UI_SortFilterWindow::Instance()) {
        // The screen's binding (its target, key and the settings its grid shares) comes back when the popup closes.
        if (!m_HeldSort && sortWindow->Target != gameObject()) {
            // Taken once per showing. If setData runs again before close, the sort window already
            // points at the popup, and a second copy would make close hand it back to the popup
            // instead of the screen.
            SortBinding held;
            held.target = sortWindow->Target;
            held.baseKey = sortWindow->BaseKey;
            held.defaultSortType = sortWindow->DefaultSortType;
            // The keys and orders are copied as values. close writes them back into the SortInfo
            // object itself, so a grid that shares that object sees its former settings again.
            if (sortWindow->SortInfo != nullptr) {
                held.type1 = sortWindow->SortInfo->Type1;
                held.type2 = sortWindow->SortInfo->Type2;
                held.order1 = sortWindow->SortInfo->OrderType1;
                held.order2 = sortWindow->SortInfo->OrderType2;
            }
            held.filters = sortWindow->IsFilterOn;
            m_HeldSort = std::move(held);
        }
        // This must come after the copy above, as it rebinds the sort window to the popup under
        // its own key.
        sortWindow->initializeSetting(gameObject(), String(u"HaveWeapon"), GridBase::SortType::GetTiming,
                                      GridBase::OrderType::Ascending, false);
    }
    Tovrin1::Custom::Kit::ClearChildren(weaponParent);
    // Each read carries the number current at its start. If a second orbium is shown while read 1
    // is under way, the counter becomes 2 and answer 1 is dropped, so its weapons are never listed
    // under the wrong orbium. The failure callback does not compare the number: a failed read is
    // reported even after the popup has closed.
    const uint32_t serial = ++m_ReadSerial;
    Obj<UI_OrbiumEquipWeaponWindow> self(this);
    RequestHelper::getWeaponList({[self, serial](std::vector<Weapon> list) {
                                      if (self != nullptr && serial == self->m_ReadSerial)
                                          self->onGetWeaponList(std::move(list));
                                  },
                                  [self] {
                                      if (self != nullptr)
                                          self->onGetWeaponListFailed();
                                      else
                                          Tovrin1::Custom::AnswerReadFailure(); // the failure still reaches the player
                                  }});
}

void UI_OrbiumEquipWeaponWindow::onSetSort(Ref<GridBase::SortInfo> sortInfo) {
    if (Grid == nullptr)
        return;
    // The grid's settings only (no cells given): they order the next list and grey the cells made from now on, while
    // the cells already shown keep the parameter they were made with.
    Tovrin1::Custom::ApplyWeaponSort(nullptr, Grid, Obj<TavroEngine::GameObject>(), sortInfo);
}

// The pointers returned point into the given list, so they hold only while that list lives and is
// neither reordered nor resized. A weapon with slots 7, 0, 7, 0 is listed once for orbium 7. A
// null slot matches nothing, because a null id has already returned.
std::vector<const Weapon*> UI_OrbiumEquipWeaponWindow::Carrying(const std::vector<Weapon>& list,
                                                                const NString& orbiumId) {
    std::vector<const Weapon*> carrying;
    // "0" marks an empty slot: it names no orbium, so it lists no weapon.
    if (!orbiumId || orbiumId->empty() || *orbiumId == Orbium::EmptyOrbiumId)
        return carrying;
    for (const Weapon& w : list)
        for (const NString* slot :
             {&w.EquippedOrbiumId1, &w.EquippedOrbiumId2, &w.EquippedOrbiumId3, &w.EquippedOrbiumId4})
            if (*slot == orbiumId) {
                carrying.push_back(&w);
                break; // a weapon carrying it twice is listed once
            }
    return carrying;
}

void UI_OrbiumEquipWeaponWindow::onGetWeaponList(std::vector<Weapon> list) {
    // An answer for a hidden window builds no cells.
    if (!gameObject()->activeSelf() || OrbiumData == nullptr)
        return;
    if (Grid != nullptr) {
        const WeaponGrid& g = *Grid;
        // A stable sort keeps weapons that compare equal in the order the read gave them.
        // customSort is a three-way comparison, so only a negative result places the first weapon
        // ahead.
        std::stable_sort(list.begin(), list.end(),
                         [&g](const Weapon& a, const Weapon& b) { return g.customSort(a, b) < 0; });
    }
    // Taken after the sort on purpose: sorting moves the weapons within the vector, and pointers
    // taken earlier would then refer to other weapons.
    const std::vector<const Weapon*> carrying = Carrying(list, OrbiumData->Id);
    // A handful of weapons at most: each is its cell's own placeholder (no click message, so a tap does nothing),
    // showing the parameter of the grid's first key once it is made.
    Tovrin1::Custom::Kit::ClearChildren(weaponParent);
    for (const Weapon* w : carrying)
        if (Obj<UI_WeaponItem> item = UI_WeaponItem::create(weaponParent, gameObject(), *w, String(u"onCreate_Item"),
                                                            String(), UI_WeaponItem::DispType::TotalAttackPower, true))
            item->setDispType(Tovrin1::Custom::FirstSortKey(Grid));
    // The scroll is reset only once the cells are in place, so it works on the new content.
    if (scrollView != nullptr && weaponParent != nullptr)
        TavroLibs::LoomUtils::resetScroll(scrollView, weaponParent);
    PrintfConsole("UI_OrbiumEquipWeaponWindow: orbium %s on %zu weapons\n", OrbiumData->Id.value_or("").c_str(),
                  carrying.size());
}

void UI_OrbiumEquipWeaponWindow::onGetWeaponListFailed() {
    Tovrin1::Custom::AnswerReadFailure();
}

// Called by name when a cell has been made. It applies the grid's filter to that one cell, which
// is how cells made later than the list still follow the current filter.
void UI_OrbiumEquipWeaponWindow::onCreate_Item(Obj<UI_WeaponItem> item) {
    if (item != nullptr && item->WeaponData() != nullptr && Grid != nullptr)
        Grid->setEnableFilter(*item->WeaponData(), Obj<ListItemBase>(item.Get()));
}

void UI_OrbiumEquipWeaponWindow::onClick_Execute() {
    Logger::info("Click => OrbiumEquipWeaponWindow_Execute");
    // Closing comes before the message, so the target's handler runs with the sort window already
    // handed back. It can also show this window again without the close undoing that.
    close();
    if (Target != nullptr)
        Target->SendMessage(String(u"onClick_OrbiumEquipWeaponWindowExecute"),
                            TavroEngine::SendMessageOptions::DontRequireReceiver);
}

void UI_OrbiumEquipWeaponWindow::onClick_Cancel() {
    Logger::info("Click => OrbiumEquipWeaponWindow_Cancel");
    close();
}

// The one way out for execute, cancel and closeShown. Hiding the object alone would leave the sort
// window bound to a popup that is no longer shown.
void UI_OrbiumEquipWeaponWindow::close() {
    ++m_ReadSerial; // a weapon read still under way builds nothing
    Tovrin1::Custom::Kit::ClearChildren(weaponParent);
    gameObject()->SetActive(false);
    // Nothing is held when no sort window was there at setData, or when close has already run; a
    // second close therefore restores nothing twice.
    if (!m_HeldSort)
        return;
    if (Obj<UI_SortFilterWindow> sortWindow = UI_SortFilterWindow::Instance()) {
        const SortBinding& held = *m_HeldSort;
        sortWindow->Target = held.target;
        sortWindow->BaseKey = held.baseKey;
        sortWindow->DefaultSortType = held.defaultSortType;
        if (sortWindow->SortInfo != nullptr) {
            sortWindow->SortInfo->Type1 = held.type1;
            sortWindow->SortInfo->Type2 = held.type2;
            sortWindow->SortInfo->OrderType1 = held.order1;
            sortWindow->SortInfo->OrderType2 = held.order2;
        }
        sortWindow->IsFilterOn = held.filters;
        // The label is refreshed last, after the keys, orders and filters are back.
        sortWindow->setLabel();
    }
    // Cleared even if the sort window is gone by now, so the next setData takes a fresh copy
    // rather than keeping an outdated one.
    m_HeldSort.reset();
}
