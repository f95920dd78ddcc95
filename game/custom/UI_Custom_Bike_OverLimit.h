#pragma once

// The bike over-limit ("Menu_Custom_Bike_OverLimit") on the over-limit screens' frame, on gv.CustomSelectedBike:
// the bike's status panel with the cap's rise, the bike itself as the required material, the bike over-limit ticket
// (built from the login's values), the same-kind bikes, "/over_limit_bike", the presentation DirectionEvolutionBike
// and the result "Menu_Custom_Bike_ResultOverLimit"; its material way is "Menu_Custom_Bike_OverLimitBikeMaterial".
// Main thread only.

#include "game/custom/UI_Custom_OverLimitScreen.h"
#include "game/data/model/BikeRows.h"

#include <memory>

class UI_BikeStatus;

class UI_Custom_Bike_OverLimit : public UI_Custom_OverLimitScreen {
    TAVRO_SCRIPT_CLASS(UI_Custom_Bike_OverLimit, UI_Custom_OverLimitScreen)
public:
    Obj<UI_BikeStatus> bikeStatus;
    std::shared_ptr<Tovrin1::Model::Bike> SelectedBikeData;
    void onClick_SelectBikeMaterial() { onClick_SelectMaterial(); }

    void onOverLimitBike(std::shared_ptr<Tovrin1::Model::Bike> raised);

    class BikeListener;

protected:
    bool hasItem() const override { return SelectedBikeData != nullptr; }
    void readItem() override;
    NString itemId() const override { return SelectedBikeData->Id; }
    int32_t customCategory() const override { return 2; } // GameEnum's CustomCategory Bike
    int32_t itemTicketType() const override { return int32_t(GameEnum::MaterialType::BikeOverLimitTicket); }
    int64_t itemLevel() const override { return SelectedBikeData->Level; }
    int64_t itemLimitLevel() const override { return SelectedBikeData->LimitLevel; }
    int64_t overLimitCost() const override { return SelectedBikeData->OverLimitCost; }
    System::String itemName() const override;
    const Texts& texts() const override;
    std::vector<Tovrin1::Custom::KnownError> knownErrors() const override;
    const gv::ItemDescription& itemTicketValues() const override;
    bool showPreview(const Tovrin1::Network::PreCompositionResponse& response) override;
    void readSameKind() override;
    void confirmItem(const System::String& message, std::function<void()> onYes) override;
    std::shared_ptr<Tovrin1::Model::Item> ticketFor(int32_t ticketType) const override;
    void sendRequest(const Tovrin1::Model::Item* ticket) override;
    void beforeLeave() override;

private:
    std::shared_ptr<BikeListener> m_BikeListener;
};
