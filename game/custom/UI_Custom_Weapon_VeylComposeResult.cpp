#include "game/custom/UI_Custom_Weapon_VeylComposeResult.h"

#include "engine/script/api/Transform.h"
#include "game/custom/CompositionRules.h"
#include "game/custom/CustomKit.h"
#include "game/custom/ModelView.h"
#include "game/custom/UI_WeaponStatus.h"
#include "game/data/util/Logger.h"
#include "game/network/CallResponses.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Weapon_VeylComposeResult, "", "Tovrin1.dll") {
    using S = UI_Custom_Weapon_VeylComposeResult;
    klass.Fields<&S::weaponStatusParent, &S::success>();
    klass.Method<&S::onClick_Confirm>();
}

void UI_Custom_Weapon_VeylComposeResult::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    const gv* g = gv::Instance();
    SelectedWeaponData = g != nullptr ? g->CustomSelectedWeapon : nullptr;
    ResultWeaponData = g != nullptr ? g->VeylComposeWeaponResult : nullptr;
    std::vector<int64_t> before, after;
    if (SelectedWeaponData != nullptr)
        for (const auto& p : SelectedWeaponData->VeylCompositionParams)
            before.push_back(p.Id);
    if (ResultWeaponData != nullptr)
        for (const auto& p : ResultWeaponData->VeylCompositionParams)
            after.push_back(p.Id);
    AddVeylComposeParamId = Tovrin1::Custom::GainedVeylParam(before, after);
    BindHeaderBack(this);
    setWeaponData();
    startFadeIn();
}

void UI_Custom_Weapon_VeylComposeResult::setWeaponData() {
    ClearChildren(weaponStatusParent);
    const gv* g = gv::Instance();
    Show(success, g != nullptr && g->IsGreatSuccess);
    if (ResultWeaponData == nullptr) {
        Logger::warning("[UI_Custom_Weapon_VeylComposeResult] no composed weapon");
        return;
    }
    const Tovrin1::Network::PreWeaponValue changes =
        SelectedWeaponData != nullptr ? Tovrin1::Network::PreWeaponValue::create(*SelectedWeaponData, *ResultWeaponData)
                                      : Tovrin1::Network::PreWeaponValue();
    Obj<GameObject> panel =
        UI_WeaponStatus::create(gameObject(), weaponStatusParent, *ResultWeaponData, &changes, false,
                                UI_WeaponStatus::DefaultTab::VeylStatus, AddVeylComposeParamId, 0);
    weaponStatus = panel != nullptr ? panel->GetComponent<UI_WeaponStatus>() : Obj<UI_WeaponStatus>();
    if (panel != nullptr)
        panel->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
    CommonModel = Tovrin1::Custom::StartResultModel(*this, Tovrin1::Custom::ResultModelKind::Weapon,
                                                    (*ResultWeaponData).WeaponId.value_or(""));
}

void UI_Custom_Weapon_VeylComposeResult::onClick_Confirm() {
    Logger::info("Click => Custom_Weapon_VeylComposeResult_Confirm");
    if (gv* g = gv::Instance(); g != nullptr && ResultWeaponData != nullptr)
        g->CustomSelectedWeapon = ResultWeaponData;
    if (Obj<MenuController> menus = MenuController::Instance()) {
        menus->popMenuStack(String(u"Menu_Custom_Weapon_VeylCompose"));
        menus->select(String(u"Menu_Custom_Weapon_VeylCompose"), false);
    }
}

void UI_Custom_Weapon_VeylComposeResult::onLeave(CompleteEventHandler handler) {
    Tovrin1::Custom::HideResultModel(CommonModel);
    ClearChildren(weaponStatusParent);
    MenuContents::onLeave(std::move(handler));
}
