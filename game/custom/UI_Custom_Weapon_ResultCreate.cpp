/*
 * Shows the weapon left in gv.CreateWeaponResult: onEnter takes it and builds the panel and model
 * through setWeaponData, and onLeave hides the model again.
 */
#include "game/custom/UI_Custom_Weapon_ResultCreate.h"

#include "game/custom/CustomKit.h"
#include "game/custom/ModelView.h"
#include "game/custom/UI_Custom_Weapon_ResultStrengthen.h"
#include "game/custom/UI_WeaponStatus.h"
#include "game/custom/WeaponCreateShared.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/util/Logger.h"
#include "game/menu/popups/MenuPopups.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Weapon_ResultCreate, "", "Tovrin1.dll") {
    using S = UI_Custom_Weapon_ResultCreate;
    klass.Fields<&S::weaponStatusParent, &S::success>();
    klass.Method<&S::onClick_Confirm>();
}

void UI_Custom_Weapon_ResultCreate::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderConfirm(this);
    setWeaponData();
    AnnounceAchievements();
    startFadeIn();
}

void UI_Custom_Weapon_ResultCreate::setWeaponData() {
    const gv* g = gv::Instance();
    CreatedWeaponData = g != nullptr ? g->CreateWeaponResult : nullptr;
    // Cleared before the check, so a visit without a created weapon shows an empty place and not
    // an earlier panel.
    ClearChildren(weaponStatusParent);
    if (CreatedWeaponData != nullptr) {
        weaponStatus = Tovrin1::Custom::MakeWeaponStatus(gameObject(), weaponStatusParent, *CreatedWeaponData);
        // g needs no test here: CreatedWeaponData can only be set when gv exists. The other branch
        // has no such proof and tests it.
        Show(success, g->IsGreatSuccess);
        CommonModel = UI_Custom_Weapon_ResultStrengthen::showModel(*this, CreatedWeaponData->WeaponId.value_or(""));
    } else {
        Show(success, g != nullptr && g->IsGreatSuccess);
        Logger::warning("[UI_Custom_Weapon_ResultCreate] no created weapon");
    }
}

void UI_Custom_Weapon_ResultCreate::onClick_Confirm() {
    Logger::info("Click => Custom_Weapon_ResultCreate_Confirm");
    if (Obj<MenuController> menus = MenuController::Instance()) {
        // The stack is cut back before the list is selected, so the finished creation's screens
        // don't remain above it to be stepped back into.
        menus->popMenuStack(String(u"Menu_Custom_Weapon_CreateList"));
        menus->select(String(u"Menu_Custom_Weapon_CreateList"), false);
    }
}

void UI_Custom_Weapon_ResultCreate::onLeave(CompleteEventHandler handler) {
    // The model display belongs to the menus and not to this screen, so it has to be hidden
    // explicitly on leaving.
    Tovrin1::Custom::HideResultModel(CommonModel);
    MenuContents::onLeave(std::move(handler));
}
