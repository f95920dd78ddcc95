/*
 * Reports a finished decomposition from what gv holds: onEnter takes the weapon and its items,
 * writes the message and builds the item list, and onLeave empties that list.
 */
#include "game/custom/UI_Custom_Weapon_ResultDecomposition.h"

#include "game/custom/CustomKit.h"
#include "game/custom/UI_DecomposeMaterialItem.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/util/Logger.h"
#include "game/menu/popups/MenuPopups.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::Weapon;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Weapon_ResultDecomposition, "", "Tovrin1.dll") {
    using S = UI_Custom_Weapon_ResultDecomposition;
    klass.Fields<&S::success, &S::resultMessage, &S::scrollView, &S::parent>();
    klass.Method<&S::onClick_Confirm>();
}

void UI_Custom_Weapon_ResultDecomposition::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderConfirm(this);
    const gv* g = gv::Instance();
    // Both are shared pointers, so the screen keeps its weapon and items alive even if gv is given
    // others meanwhile.
    DecomposedWeapon = g != nullptr ? g->CustomSelectedWeapon : nullptr;
    ResultMaterials = g != nullptr ? g->DecomposeMaterials : nullptr;
    Show(success, g != nullptr && g->IsGreatSuccess);
    // The format takes the localised name first and the level second, so a level 30 weapon gives
    // its name and 30. Without a weapon the label keeps its text.
    if (DecomposedWeapon != nullptr)
        SetText(resultMessage,
                String::Format(Localization::Get(u"Label_Menu_Custom_Weapon_ResultComposition_ResultMessage"),
                               Localization::Get(Text(DecomposedWeapon->Name)), Decimal(DecomposedWeapon->Level)));
    // Null when gv holds no items; the pointer is only lent, and ResultMaterials remains the
    // owner.
    createDecomposeMaterialList(ResultMaterials.get());
    AnnounceAchievements();
    startFadeIn();
}

void UI_Custom_Weapon_ResultDecomposition::createDecomposeMaterialList(
    const std::vector<std::shared_ptr<Tovrin1::Model::Item>>* list) {
    UI_DecomposeResultItem::createList(scrollView, parent, list);
}

void UI_Custom_Weapon_ResultDecomposition::onClick_Confirm() {
    Logger::info("Click => Custom_Weapon_ResultDecomposition_Confirm");
    if (Obj<MenuController> menus = MenuController::Instance()) {
        // Goes back to the weapon list, not to the weapon's detail, since the weapon shown there
        // has been given up.
        menus->popMenuStack(String(u"Menu_Custom_TopWeapon"));
        menus->select(String(u"Menu_Custom_TopWeapon"), false);
    }
}

void UI_Custom_Weapon_ResultDecomposition::onLeave(CompleteEventHandler handler) {
    MenuContents::onLeave(std::move(handler));
    ClearChildren(parent);
}
