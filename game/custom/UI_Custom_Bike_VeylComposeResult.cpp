#include "game/custom/UI_Custom_Bike_VeylComposeResult.h"

#include "game/custom/CompositionRules.h"
#include "game/custom/CustomKit.h"
#include "game/custom/ModelView.h"
#include "game/custom/UI_BikeStatus.h"
#include "game/data/util/Logger.h"
#include "game/network/CallResponses.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Bike_VeylComposeResult, "", "Tovrin1.dll") {
    using S = UI_Custom_Bike_VeylComposeResult;
    klass.Fields<&S::bikeStatusParent, &S::success>();
    klass.Method<&S::onClick_Confirm>();
}

void UI_Custom_Bike_VeylComposeResult::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    const gv* g = gv::Instance();
    SelectedBikeData = g != nullptr ? g->CustomSelectedBike : nullptr;
    ResultBikeData = g != nullptr ? g->VeylComposeBikeResult : nullptr;
    std::vector<int64_t> before, after;
    if (SelectedBikeData != nullptr)
        for (const auto& p : SelectedBikeData->VeylCompositionParams)
            before.push_back(p.Id);
    if (ResultBikeData != nullptr)
        for (const auto& p : ResultBikeData->VeylCompositionParams)
            after.push_back(p.Id);
    AddVeylComposeParamId = Tovrin1::Custom::GainedVeylParam(before, after);
    BindHeaderBack(this);
    setBikeData();
    startFadeIn();
}

void UI_Custom_Bike_VeylComposeResult::setBikeData() {
    ClearChildren(bikeStatusParent);
    const gv* g = gv::Instance();
    Show(success, g != nullptr && g->IsGreatSuccess);
    if (ResultBikeData == nullptr) {
        Logger::warning("[UI_Custom_Bike_VeylComposeResult] no composed bike");
        return;
    }
    const Tovrin1::Network::PreBikeValue changes =
        SelectedBikeData != nullptr ? Tovrin1::Network::PreBikeValue::create(*SelectedBikeData, *ResultBikeData)
                                    : Tovrin1::Network::PreBikeValue();
    Obj<GameObject> panel = UI_BikeStatus::create(gameObject(), bikeStatusParent, *ResultBikeData, &changes, false,
                                                  UI_BikeStatus::DefaultTab::VeylStatus, AddVeylComposeParamId, 0);
    bikeStatus = panel != nullptr ? panel->GetComponent<UI_BikeStatus>() : Obj<UI_BikeStatus>();
    if (panel != nullptr)
        panel->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
    CommonModel = Tovrin1::Custom::StartResultModel(*this, Tovrin1::Custom::ResultModelKind::Bike,
                                                    (*ResultBikeData).BikeId.value_or(""));
}

void UI_Custom_Bike_VeylComposeResult::onClick_Confirm() {
    Logger::info("Click => Custom_Bike_VeylComposeResult_Confirm");
    if (gv* g = gv::Instance(); g != nullptr && ResultBikeData != nullptr)
        g->CustomSelectedBike = ResultBikeData;
    if (Obj<MenuController> menus = MenuController::Instance()) {
        menus->popMenuStack(String(u"Menu_Custom_Bike_VeylCompose"));
        menus->select(String(u"Menu_Custom_Bike_VeylCompose"), false);
    }
}

void UI_Custom_Bike_VeylComposeResult::onLeave(CompleteEventHandler handler) {
    Tovrin1::Custom::HideResultModel(CommonModel);
    ClearChildren(bikeStatusParent);
    MenuContents::onLeave(std::move(handler));
}
