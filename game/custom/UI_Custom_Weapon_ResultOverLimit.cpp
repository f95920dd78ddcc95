/*
 * Shows the raised weapon after an over-limit, whichever of the two over-limit screens sent it.
 * Both put the raised weapon in gv.CustomSelectedWeapon before the presentation, and onEnter reads
 * it from there. setWeaponData then builds the panel and the model, and onLeave hides the model.
 */
#include "game/custom/UI_Custom_Weapon_ResultOverLimit.h"

#include "game/custom/CustomKit.h"
#include "game/custom/ModelView.h"
#include "game/custom/UI_Custom_Weapon_ResultStrengthen.h"
#include "game/custom/UI_WeaponStatus.h"
#include "game/data/util/Logger.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Weapon_ResultOverLimit, "", "Tovrin1.dll") {
    using S = UI_Custom_Weapon_ResultOverLimit;
    klass.Fields<&S::weaponStatusParent, &S::success>();
    klass.Method<&S::onClick_Confirm>();
}

void UI_Custom_Weapon_ResultOverLimit::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        header->setCommonBackActive();
        // The header's back does the same as Confirm, so the player can't step back into the
        // over-limit screens, whose work is done.
        header->setClickBackHandler(
            CommonInformation::ClickBackHandler(Obj<UI_Custom_Weapon_ResultOverLimit>(this),
                                                [](UI_Custom_Weapon_ResultOverLimit& s) { s.onClick_Confirm(); }));
    }
    const gv* g = gv::Instance();
    // Must come before setWeaponData, which works on this member and doesn't read the weapon from
    // gv itself.
    SelectedWeaponData = g != nullptr ? g->CustomSelectedWeapon : nullptr;
    setWeaponData();
    AnnounceAchievements();
    startFadeIn();
}

void UI_Custom_Weapon_ResultOverLimit::setWeaponData() {
    const gv* g = gv::Instance();
    ClearChildren(weaponStatusParent);
    if (SelectedWeaponData == nullptr) {
        Show(success, g != nullptr && g->IsGreatSuccess);
        Logger::warning("[UI_Custom_Weapon_ResultOverLimit] no raised weapon");
    } else {
        // CustomWeaponAddValue is the gain stored by the over-limit screen's last preview; a null
        // pointer is passed when there is none.
        Obj<GameObject> panel = UI_WeaponStatus::create(gameObject(), weaponStatusParent, *SelectedWeaponData,
                                                        g != nullptr ? g->CustomWeaponAddValue.get() : nullptr, false,
                                                        UI_WeaponStatus::DefaultTab::BaseStatus, 0, 0);
        weaponStatus = panel != nullptr ? panel->GetComponent<UI_WeaponStatus>() : Obj<UI_WeaponStatus>();
        if (panel != nullptr)
            panel->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
        Show(success, g != nullptr && g->IsGreatSuccess);
        // A weapon without a WeaponId asks for the model with an empty id.
        CommonModel = UI_Custom_Weapon_ResultStrengthen::showModel(*this, (*SelectedWeaponData).WeaponId.value_or(""));
    }
}

void UI_Custom_Weapon_ResultOverLimit::onClick_Confirm() {
    Logger::info("Click => Custom_Weapon_ResultOverLimit_Confirm");
    if (Obj<MenuController> menus = MenuController::Instance()) {
        // Returns to the weapon's detail, as the weapon still exists and gv already holds its
        // raised state.
        menus->popMenuStack(String(u"Menu_Custom_Weapon_Selected"));
        menus->select(String(u"Menu_Custom_Weapon_Selected"), false);
    }
}

void UI_Custom_Weapon_ResultOverLimit::onLeave(CompleteEventHandler handler) {
    // Hidden explicitly, because the display is not among the children of weaponStatusParent that
    // the next entry clears.
    Tovrin1::Custom::HideResultModel(CommonModel);
    MenuContents::onLeave(std::move(handler));
}
