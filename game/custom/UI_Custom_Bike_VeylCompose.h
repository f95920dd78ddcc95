#pragma once

// The bike's veyl composition hub ("Menu_Custom_Bike_VeylCompose", on gv.CustomSelectedBike) on the hub frame
// (VeylComposeHubScreen.h): the bike's element defences, its defence and total defence; entering clears
// gv.CustomSelectedWeapon, which the selection screens read as a bike being composed. Main thread only.

#include "game/custom/VeylComposeHubScreen.h"
#include "game/data/model/BikeRows.h"

class gv;
class User;
namespace Tovrin1::Custom {
struct VeylHubItem;
} // namespace Tovrin1::Custom

class UI_Custom_Bike_VeylCompose
    : public Tovrin1::Custom::VeylComposeHubOf<UI_Custom_Bike_VeylCompose, Tovrin1::Model::Bike> {
    TAVRO_SCRIPT_CLASS(UI_Custom_Bike_VeylCompose, MenuContents)
public:
    Obj<UILabel> totalDefence;

    // What the bike's hub differs in, for the frame.
    static constexpr const char* kScreen = "UI_Custom_Bike_VeylCompose";
    static constexpr const char* kKindWord = "bike";
    static std::shared_ptr<Tovrin1::Model::Bike> SelectedItem(const gv& g);
    static void ForgetOtherKind(gv& g);
    static void KindValues(Tovrin1::Custom::VeylHubItem& item, const Tovrin1::Model::Bike& b, const User* my);
    const Obj<UILabel>& totalLabel() const { return totalDefence; }
};
