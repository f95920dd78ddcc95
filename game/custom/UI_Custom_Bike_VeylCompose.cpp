/*
 * Fills the shared composition hub with a bike's values: the frame picks the item through
 * SelectedItem and has KindValues copy its figures into the hub's item.
 */
#include "game/custom/UI_Custom_Bike_VeylCompose.h"

#include "game/custom/VeylComposeHubScreenImpl.h"

using Tovrin1::Model::Bike;

// Instantiates the frame's members here, where the Impl header with their bodies is included.
template class Tovrin1::Custom::VeylComposeHubOf<UI_Custom_Bike_VeylCompose, Bike>;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Bike_VeylCompose, "", "Tovrin1.dll") {
    Tovrin1::Custom::DescribeVeylHub<UI_Custom_Bike_VeylCompose, &UI_Custom_Bike_VeylCompose::totalDefence>(klass);
}

std::shared_ptr<Bike> UI_Custom_Bike_VeylCompose::SelectedItem(const gv& g) {
    return g.CustomSelectedBike;
}

void UI_Custom_Bike_VeylCompose::ForgetOtherKind(gv& g) {
    // The selection screens read a missing weapon as a bike being composed.
    g.CustomSelectedWeapon = nullptr;
}

void UI_Custom_Bike_VeylCompose::KindValues(Tovrin1::Custom::VeylHubItem& item, const Bike& b, const User* my) {
    item.kind = GameEnum::Item::Bike;
    item.equipped = my != nullptr && b.Id == my->EquipBikeId;
    item.preset = my != nullptr && my->isPresetBike(b.Id);
    item.physical = b.Defence;
    item.total = b.getTotalDefence();
    // Points into the bike, so the bike must outlive the item.
    item.elements = &b.DefenceElement;
}
