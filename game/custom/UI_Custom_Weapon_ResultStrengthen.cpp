/*
 * Shows the outcome of a weapon strengthening from what gv carries: the result row, the preview's
 * increments and the great-success flag. onEnter takes the rows out of gv first, because
 * setWeaponData builds the panel and the model from them. onClick_Confirm puts the result back
 * into gv before it navigates, since the weapon's detail reads its weapon there on entry.
 */
#include "game/custom/UI_Custom_Weapon_ResultStrengthen.h"

#include "game/custom/CustomKit.h"
#include "game/custom/ModelView.h"
#include "game/custom/UI_WeaponStatus.h"
#include "game/data/util/Logger.h"
#include "game/gui3d/model/mbCommonModel2.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Weapon_ResultStrengthen, "", "Tovrin1.dll") {
    using S = UI_Custom_Weapon_ResultStrengthen;
    klass.Fields<&S::weaponStatusParent, &S::success>();
    klass.Method<&S::onClick_Confirm>();
}

void UI_Custom_Weapon_ResultStrengthen::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        header->setCommonBackActive();
        header->setClickBackHandler(
            CommonInformation::ClickBackHandler(Obj<UI_Custom_Weapon_ResultStrengthen>(this),
                                                [](UI_Custom_Weapon_ResultStrengthen& s) { s.onClick_Confirm(); }));
    }
    const gv* g = gv::Instance();
    SelectedWeaponData = g != nullptr ? g->CustomSelectedWeapon : nullptr;
    // Without gv, or without a stored result, this is null and setWeaponData only sets the mark
    // and logs a warning.
    ResultWeaponData = g != nullptr ? g->StrengthenWeaponResult : nullptr;
    setWeaponData();
    AnnounceAchievements();
    startFadeIn();
}

void UI_Custom_Weapon_ResultStrengthen::setWeaponData() {
    const gv* g = gv::Instance();
    // Removing the old panel first keeps a second call from stacking two panels under the parent.
    ClearChildren(weaponStatusParent);
    // The row comes out of gv in onEnter, so this branch counts on gv existing and uses g
    // directly; the other branch has to test it.
    if (ResultWeaponData != nullptr) {
        Obj<GameObject> panel =
            UI_WeaponStatus::create(gameObject(), weaponStatusParent, *ResultWeaponData, g->CustomWeaponAddValue.get(),
                                    false, UI_WeaponStatus::DefaultTab::BaseStatus, 0, 0);
        weaponStatus = panel != nullptr ? panel->GetComponent<UI_WeaponStatus>() : Obj<UI_WeaponStatus>();
        if (panel != nullptr)
            panel->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
        Show(success, g->IsGreatSuccess);
        // WeaponId is optional, and value_or passes an empty id on instead of throwing. The
        // display is kept so that onLeave can hide it.
        CommonModel = showModel(*this, (*ResultWeaponData).WeaponId.value_or(""));
    } else {
        Show(success, g != nullptr && g->IsGreatSuccess);
        Logger::warning("[UI_Custom_Weapon_ResultStrengthen] no strengthened weapon");
    }
}

void UI_Custom_Weapon_ResultStrengthen::onClick_Confirm() {
    Logger::info("Click => Custom_Weapon_ResultStrengthen_Confirm");
    NextTutorialStep();
    gv* g = gv::Instance();
    // Until here gv still selects the row from before the strengthening. With no result the old
    // selection stays.
    if (g != nullptr && ResultWeaponData != nullptr)
        g->CustomSelectedWeapon = ResultWeaponData;
    Obj<MenuController> menus = MenuController::Instance();
    if (menus == nullptr)
        return;
    // Tested after the hand-over above, so this way out also leaves the strengthened row selected.
    if (g != nullptr && g->IsChangeEquip) {
        menus->back();
        return;
    }
    menus->popMenuStack(String(u"Menu_Custom_Weapon_Selected"));
    menus->select(String(u"Menu_Custom_Weapon_Selected"), false);
}

void UI_Custom_Weapon_ResultStrengthen::onLeave(CompleteEventHandler handler) {
    Tovrin1::Custom::HideResultModel(CommonModel);
    MenuContents::onLeave(std::move(handler));
}

IEnumerator UI_Custom_Weapon_ResultStrengthen::setModel(Obj<mbCommonModel2> CommonModel) {
    return Tovrin1::Custom::PlaceResultModel(std::move(CommonModel), Tovrin1::Custom::ResultModelKind::Weapon);
}

Obj<mbCommonModel2> UI_Custom_Weapon_ResultStrengthen::showModel(TavroEngine::ScriptBehaviour& screen,
                                                                 const std::string& weaponId) {
    Obj<mbCommonModel2> model = Tovrin1::Custom::ShowResultModel(Tovrin1::Custom::ResultModelKind::Weapon, weaponId);
    // This function is static, so the coroutine needs the caller's screen to run on.
    if (model != nullptr)
        screen.StartCoroutine(setModel(model));
    return model;
}
