/*
 * Presents the outcome of a bike strengthening and makes the new bike row the current selection.
 * onEnter reads both the old and the new row from gv, swaps the selection, then lets setData draw
 * the panel and start the model. The increments are the preview that the strengthen screen left in
 * gv.CustomBikeAddValue. The static showModel and setModel keep no state of their own, so other
 * result screens can call them with themselves as the coroutine's owner.
 */
#include "game/custom/UI_Custom_Bike_ResultStrengthen.h"

#include "game/custom/CustomKit.h"
#include "game/custom/ModelView.h"
#include "game/custom/UI_BikeStatus.h"
#include "game/data/util/Logger.h"
#include "game/gui3d/model/mbCommonModel2.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Bike_ResultStrengthen, "", "Tovrin1.dll") {
    using S = UI_Custom_Bike_ResultStrengthen;
    klass.Fields<&S::bikeStatusParent, &S::success>();
    klass.Method<&S::onClick_Confirm>();
}

void UI_Custom_Bike_ResultStrengthen::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    gv* g = gv::Instance();
    // Read before the selection is replaced below, so SelectBikeData keeps the bike as it was
    // before strengthening.
    SelectBikeData = g != nullptr ? g->CustomSelectedBike : nullptr;
    ResultBikeData = g != nullptr ? g->StrengthenBikeResult : nullptr;
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        header->setCommonBackActive();
        header->setClickBackHandler(
            CommonInformation::ClickBackHandler(Obj<UI_Custom_Bike_ResultStrengthen>(this),
                                                [](UI_Custom_Bike_ResultStrengthen& s) { s.onClick_Confirm(); }));
    }
    // The detail menu reads gv.CustomSelectedBike on entry, so without this swap confirming would
    // lead back to the old level. When no result arrived the earlier selection stays.
    if (g != nullptr && ResultBikeData != nullptr)
        g->CustomSelectedBike = ResultBikeData;
    setData();
    AnnounceAchievements();
    startFadeIn();
}

void UI_Custom_Bike_ResultStrengthen::setData() {
    const gv* g = gv::Instance();
    Show(success, g != nullptr && g->IsGreatSuccess);
    ClearChildren(bikeStatusParent);
    if (ResultBikeData == nullptr) {
        Logger::warning("[UI_Custom_Bike_ResultStrengthen] no strengthened bike");
        return;
    }
    Obj<GameObject> panel = UI_BikeStatus::create(gameObject(), bikeStatusParent, *ResultBikeData,
                                                  g != nullptr ? g->CustomBikeAddValue.get() : nullptr, false,
                                                  UI_BikeStatus::DefaultTab::BaseStatus, 0, 0);
    bikeStatus = panel != nullptr ? panel->GetComponent<UI_BikeStatus>() : Obj<UI_BikeStatus>();
    if (panel != nullptr)
        panel->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
    CommonModel = showModel(*this, (*ResultBikeData).BikeId.value_or(""));
}

void UI_Custom_Bike_ResultStrengthen::onClick_Confirm() {
    Logger::info("Click => Custom_Bike_ResultStrengthen_Confirm");
    Obj<MenuController> menus = MenuController::Instance();
    if (menus == nullptr)
        return;
    const gv* g = gv::Instance();
    // With IsChangeEquip set, one step back is enough and the tutorial moves on; otherwise the
    // stack is cut back to the bike's detail.
    if (g != nullptr && g->IsChangeEquip) {
        NextTutorialStep();
        menus->back();
        return;
    }
    menus->popMenuStack(String(u"Menu_Custom_Bike_Selected"));
    menus->select(String(u"Menu_Custom_Bike_Selected"), false);
}

void UI_Custom_Bike_ResultStrengthen::onLeave(CompleteEventHandler handler) {
    Tovrin1::Custom::HideResultModel(CommonModel);
    MenuContents::onLeave(std::move(handler));
}

IEnumerator UI_Custom_Bike_ResultStrengthen::setModel(Obj<mbCommonModel2> CommonModel) {
    return Tovrin1::Custom::PlaceResultModel(std::move(CommonModel), Tovrin1::Custom::ResultModelKind::Bike);
}

// Shows the model first and then starts its placement as a coroutine on the calling screen, which
// therefore has to be able to run coroutines at that moment. Without a display nothing is started
// and the caller stores null.
Obj<mbCommonModel2> UI_Custom_Bike_ResultStrengthen::showModel(TavroEngine::ScriptBehaviour& screen,
                                                               const std::string& bikeId) {
    Obj<mbCommonModel2> model = Tovrin1::Custom::ShowResultModel(Tovrin1::Custom::ResultModelKind::Bike, bikeId);
    if (model != nullptr)
        screen.StartCoroutine(setModel(model));
    return model;
}
