#pragma once

// The bike strengthening ("Menu_Custom_Bike_Strengthen") on the strengthen screens' frame, on gv.CustomSelectedBike:
// the bike's status panel and preview values, the bike strengthen ticket, "/strengthen_bike", the presentation
// DirectionStrengthenBike and the result "Menu_Custom_Bike_ResultStrengthen". Main thread only.

#include "game/custom/UI_Custom_StrengthenScreen.h"
#include "game/data/model/BikeRows.h"

#include <memory>

class UI_BikeStatus;

class UI_Custom_Bike_Strengthen : public UI_Custom_StrengthenScreen {
    TAVRO_SCRIPT_CLASS(UI_Custom_Bike_Strengthen, UI_Custom_StrengthenScreen)
public:
    Obj<UI_BikeStatus> bikeStatus;
    std::shared_ptr<Tovrin1::Model::Bike> BikeData;

    void onEnter(CompleteEventHandler handler) override;
    void onStrengthenBike(std::shared_ptr<Tovrin1::Model::Bike> strengthened);
    // A material tile's index message: nothing to do (a tile's tap opens its detail through onClick_MaterialIcon).
    void onClick_StrengthenMaterialItem(int32_t) {}
    // A signed increment: "+" and the value above 0, empty for 0, the value with its minus sign below 0.
    static System::String getAddValueText(int64_t value);

    class BikeListener;

protected:
    bool hasItem() const override { return BikeData != nullptr; }
    NString itemId() const override { return BikeData->Id; }
    int32_t customCategory() const override { return 2; } // GameEnum's CustomCategory Bike
    std::optional<PreviewValues> previewOf(const Tovrin1::Network::PreCompositionResponse& r) const override;
    void showStatus(const Tovrin1::Network::PreCompositionResponse& r) override;
    GameEnum::MaterialType itemTicketKind() const override { return GameEnum::MaterialType::BikeStrengthenTicket; }
    const Texts& texts() const override;
    bool tutorialStage() const override;
    void confirmItem(const System::String& caption, const System::String& message, const char16_t* yesKey,
                     std::function<void()> onYes) override;
    System::String itemName() const override;
    int64_t itemLevel() const override { return BikeData->Level; }
    void sendRequest(int64_t addLevel, const Tovrin1::Model::Item* ticket) override;
    std::vector<Tovrin1::Custom::KnownError> knownErrors() const override;
    const char16_t* resultMenu() const override { return u"Menu_Custom_Bike_ResultStrengthen"; }

private:
    std::shared_ptr<BikeListener> m_BikeListener;
};
