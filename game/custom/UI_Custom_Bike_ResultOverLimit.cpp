/*
 * Shows a bike whose limit has just been raised. onEnter takes the bike from gv and hands it to
 * setData, which builds the status panel and puts the model on the display. The success flag and
 * the increments come from gv too, so all three must be set before this menu opens. The confirm
 * button and the header's back both end in onClick_Confirm, and onLeave takes the model down.
 */
#include "game/custom/UI_Custom_Bike_ResultOverLimit.h"

#include "game/custom/CustomKit.h"
#include "game/custom/ModelView.h"
#include "game/custom/UI_Custom_Bike_ResultStrengthen.h"
#include "game/custom/UI_BikeStatus.h"
#include "game/data/util/Logger.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Bike_ResultOverLimit, "", "Tovrin1.dll") {
    using S = UI_Custom_Bike_ResultOverLimit;
    klass.Fields<&S::bikeStatusParent, &S::success>();
    klass.Method<&S::onClick_Confirm>();
}

void UI_Custom_Bike_ResultOverLimit::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        header->setCommonBackActive();
        header->setClickBackHandler(CommonInformation::ClickBackHandler(
            Obj<UI_Custom_Bike_ResultOverLimit>(this), [](UI_Custom_Bike_ResultOverLimit& s) { s.onClick_Confirm(); }));
    }
    const gv* g = gv::Instance();
    SelectedBikeData = g != nullptr ? g->CustomSelectedBike : nullptr;
    setData(SelectedBikeData.get());
    AnnounceAchievements();
    startFadeIn();
}

void UI_Custom_Bike_ResultOverLimit::setData(const Tovrin1::Model::Bike* bike) {
    const gv* g = gv::Instance();
    Show(success, g != nullptr && g->IsGreatSuccess);
    // The old panel goes before the null check, so an entry without a bike leaves an empty parent
    // and not the last bike's figures.
    ClearChildren(bikeStatusParent);
    if (bike == nullptr) {
        Logger::warning("[UI_Custom_Bike_ResultOverLimit] no raised bike");
        return;
    }
    Obj<GameObject> panel = UI_BikeStatus::create(gameObject(), bikeStatusParent, *bike,
                                                  g != nullptr ? g->CustomBikeAddValue.get() : nullptr, false,
                                                  UI_BikeStatus::DefaultTab::BaseStatus, 0, 0);
    bikeStatus = panel != nullptr ? panel->GetComponent<UI_BikeStatus>() : Obj<UI_BikeStatus>();
    if (panel != nullptr)
        panel->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
    // The returned display is kept because onLeave needs it to hide the model; after the early
    // return above, CommonModel keeps whatever it held before.
    CommonModel = UI_Custom_Bike_ResultStrengthen::showModel(*this, (*bike).BikeId.value_or(""));
}

void UI_Custom_Bike_ResultOverLimit::onClick_Confirm() {
    Logger::info("Click => Custom_Bike_ResultOverLimit_Confirm");
    if (Obj<MenuController> menus = MenuController::Instance()) {
        // The stack is cut back first and the detail selected after, so back on the detail does
        // not lead into the over-limit screens again.
        menus->popMenuStack(String(u"Menu_Custom_Bike_Selected"));
        menus->select(String(u"Menu_Custom_Bike_Selected"), false);
    }
}

void UI_Custom_Bike_ResultOverLimit::onLeave(CompleteEventHandler handler) {
    Tovrin1::Custom::HideResultModel(CommonModel);
    MenuContents::onLeave(std::move(handler));
}
