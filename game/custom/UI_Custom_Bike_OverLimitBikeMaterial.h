#pragma once

// The bike over-limit's material choice ("Menu_Custom_Bike_OverLimitBikeMaterial") on the over-limit material
// screens' frame, stacked on the over-limit screen, on gv.CustomSelectedBike: the player's other bikes of the same
// kind as cells, dimmed when below the bike's current cap, equipped or protected; a tapped bike is remembered at
// once; "/over_limit_bike" with the material, DirectionEvolutionBike and "Menu_Custom_Bike_ResultOverLimit".
// Main thread only.

#include "game/custom/UI_Custom_OverLimitMaterialScreen.h"
#include "game/data/model/BikeRows.h"

#include <memory>
#include <vector>

class UI_BikeItem;
class UI_BikeVeylMessageBox;

class UI_Custom_Bike_OverLimitBikeMaterial : public UI_Custom_OverLimitMaterialScreen {
    TAVRO_SCRIPT_CLASS(UI_Custom_Bike_OverLimitBikeMaterial, UI_Custom_OverLimitMaterialScreen)
public:
    std::shared_ptr<Tovrin1::Model::Bike> SelectedBikeData, MaterialBikeData;
    // The ticket sent with the request: this screen pays with a bike, so it stays empty.
    std::shared_ptr<Tovrin1::Model::Item> Ticket;

    void onGetBikeList(const std::vector<Tovrin1::Model::Bike>& list);
    void onCreate_Item(Obj<UI_BikeItem> item);
    void onClick_BikeMaterialItem(Obj<UI_BikeItem> item);
    void onOverLimitBike(std::shared_ptr<Tovrin1::Model::Bike> raised);

    Obj<UI_BikeVeylMessageBox> veylMessageBox;

    class Listener;

protected:
    void readItem() override;
    bool hasItem() const override { return SelectedBikeData != nullptr; }
    int64_t itemCompositionCount() const override { return SelectedBikeData->CompositionCount; }
    int64_t itemLevel() const override { return SelectedBikeData->Level; }
    System::String itemName() const override;
    const Texts& texts() const override;
    std::vector<Tovrin1::Custom::KnownError> knownErrors() const override;
    bool hasFever() const override { return true; }
    void readList() override;
    int32_t materialPreset(const NString& id) const override;
    void confirmItem(const System::String& caption, const System::String& message,
                     std::function<void()> onYes) override;
    void sendRequest() override;
    Obj<UI_VeylMessageBox> veylBox() override;
    void fillVeylBox() override;

private:
    std::shared_ptr<Listener> m_Listener;
    std::shared_ptr<Tovrin1::Model::Bike> m_Tapped; // the material last tapped, which the veyl box shows
};
