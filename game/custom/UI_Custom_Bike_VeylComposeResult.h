#pragma once

// The bike's veyl composition result ("Menu_Custom_Bike_VeylComposeResult") on the result frame
// (VeylComposeResultScreen.h): the composed bike (gv.VeylComposeBikeResult) against the bike before
// (gv.CustomSelectedBike) in the bike's status panel; confirm returns to "Menu_Custom_Bike_VeylCompose". Main thread
// only.

#include "game/custom/ModelView.h"
#include "game/custom/VeylComposeResultScreen.h"
#include "game/data/model/BikeRows.h"

class gv;
class UI_BikeStatus;

class UI_Custom_Bike_VeylComposeResult
    : public Tovrin1::Custom::VeylComposeResultOf<UI_Custom_Bike_VeylComposeResult, Tovrin1::Model::Bike> {
    TAVRO_SCRIPT_CLASS(UI_Custom_Bike_VeylComposeResult, MenuContents)
public:
    using Bike = Tovrin1::Model::Bike;

    Obj<TavroEngine::GameObject> bikeStatusParent;
    Obj<UI_BikeStatus> bikeStatus;

    // What the bike's result differs in, for the frame.
    static constexpr const char* kScreen = "UI_Custom_Bike_VeylComposeResult";
    static constexpr const char* kKindWord = "bike";
    static constexpr const char16_t* kHub = u"Menu_Custom_Bike_VeylCompose";
    static constexpr Tovrin1::Custom::ResultModelKind kModelKind = Tovrin1::Custom::ResultModelKind::Bike;
    static std::shared_ptr<Bike> SelectedItem(const gv& g);
    static std::shared_ptr<Bike> ResultItem(const gv& g);
    static void SelectItem(gv& g, std::shared_ptr<Bike> composed);
    static const NString& DesignId(const Bike& b) { return b.BikeId; }
    const Obj<TavroEngine::GameObject>& statusParent() const { return bikeStatusParent; }
    // The status panel of the composed bike with its changes against `before` (none without it), kept in bikeStatus.
    Obj<TavroEngine::GameObject> makeStatus(const Bike& composed, const Bike* before);
};
