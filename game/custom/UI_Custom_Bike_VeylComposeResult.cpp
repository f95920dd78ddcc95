/*
 * Connects the shared composition result screen to bikes: the static methods tell the frame which
 * gv fields hold the selected and the composed bike, and makeStatus builds the panel, opened on
 * the veyl tab.
 */
#include "game/custom/UI_Custom_Bike_VeylComposeResult.h"

#include "game/custom/UI_BikeStatus.h"
#include "game/custom/VeylComposeResultScreenImpl.h"

using Tovrin1::Model::Bike;

template class Tovrin1::Custom::VeylComposeResultOf<UI_Custom_Bike_VeylComposeResult, Bike>;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Bike_VeylComposeResult, "", "Tovrin1.dll") {
    using S = UI_Custom_Bike_VeylComposeResult;
    klass.Fields<&S::bikeStatusParent, &S::success>();
    klass.Method<&S::onClick_Confirm>();
}

std::shared_ptr<Bike> UI_Custom_Bike_VeylComposeResult::SelectedItem(const gv& g) {
    return g.CustomSelectedBike;
}

std::shared_ptr<Bike> UI_Custom_Bike_VeylComposeResult::ResultItem(const gv& g) {
    return g.VeylComposeBikeResult;
}

void UI_Custom_Bike_VeylComposeResult::SelectItem(gv& g, std::shared_ptr<Bike> composed) {
    g.CustomSelectedBike = std::move(composed);
}

Obj<TavroEngine::GameObject> UI_Custom_Bike_VeylComposeResult::makeStatus(const Bike& composed, const Bike* before) {
    // The increments are the difference between the two rows; without an earlier bike a default
    // value is used.
    const Tovrin1::Network::PreBikeValue changes = before != nullptr
                                                       ? Tovrin1::Network::PreBikeValue::create(*before, composed)
                                                       : Tovrin1::Network::PreBikeValue();
    Obj<TavroEngine::GameObject> panel =
        UI_BikeStatus::create(gameObject(), bikeStatusParent, composed, &changes, false,
                              UI_BikeStatus::DefaultTab::VeylStatus, AddVeylComposeParamId, 0);
    bikeStatus = panel != nullptr ? panel->GetComponent<UI_BikeStatus>() : Obj<UI_BikeStatus>();
    return panel;
}
