#pragma once

// The orbium's evolution ("Menu_Custom_Orbium_Evolve", stacked from the orbium detail) on the over-limit screens'
// frame, on gv.CustomSelectedOrbium: the card before and, from the server's preview ("/pre_composition", execute type
// Evolve; 204 says the orbium is no target, and its box goes back), the card after (level 1 under the evolved cap),
// the great-success chance, the evolve cost, the orbium itself at its cap as the required material and the orbium
// evolution tickets held. A held ticket opens the process-select window, whose ticket way is asked in the icon box and
// sends "/evolve_orbium" with the ticket; the material way (Kor short: its box; no same-kind orbium at its cap: its
// box, then the selection all the same) opens "Menu_Custom_Orbium_EvolveMaterial". Either card opens the orbium's
// detail in view mode. After the reply the presentation DirectionEvolutionOrbium plays and
// "Menu_Custom_Orbium_ResultEvolve" opens with gv.ComposedOrbiumResult. Main thread only.

#include "game/custom/UI_Custom_OverLimitScreen.h"
#include "game/data/model/OrbiumRows.h"

#include <memory>

class UI_Custom_Orbium_Evolve : public UI_Custom_OverLimitScreen {
    TAVRO_SCRIPT_CLASS(UI_Custom_Orbium_Evolve, UI_Custom_OverLimitScreen)
public:
    Obj<UISprite> beforeIconBg;
    Obj<TavroEngine::GameObject> beforeIcon, isBeforeEquip, isBeforeProtect, isBeforeNew;
    Obj<UISprite> beforeRarity;
    Obj<UILabel> beforeName, beforeLevel, beforeEffectValue;
    Obj<UISprite> afterIconBg;
    Obj<TavroEngine::GameObject> afterIcon, isAfterEquip, isAfterProtect, isAfterNew;
    Obj<UISprite> afterRarity;
    Obj<UILabel> afterName, afterLevel, afterEffectValue;

    std::shared_ptr<Tovrin1::Model::Orbium> SelectedOrbiumData, AfterOrbiumData;

    void onPreCompositionFailed(int errorCode) override;
    void onClick_SelectOrbium() { onClick_SelectMaterial(); }
    void onClick_SelectOrbiumEvoutionTicket() { onClick_SelectOverLimitTicket(); }
    void onClick_BeforeOrbium();
    void onClick_AfterOrbium();
    void onEvolveOrbium(std::shared_ptr<Tovrin1::Model::Orbium> evolved);

    class EvolveListener;

protected:
    bool hasItem() const override { return SelectedOrbiumData != nullptr; }
    void readItem() override;
    NString itemId() const override { return SelectedOrbiumData->Id; }
    int32_t customCategory() const override { return 3; } // GameEnum's CustomCategory Orbium
    int32_t executeType() const override { return 5; }    // GameEnum's CustomExecuteType Evolve
    bool takesGeneralTicket() const override { return false; }
    int32_t itemTicketType() const override { return int32_t(GameEnum::MaterialType::OrbiumEvoutionTicket); }
    int64_t itemLevel() const override { return SelectedOrbiumData->Level; }
    int64_t itemLimitLevel() const override { return SelectedOrbiumData->MaxLevel; }
    int64_t overLimitCost() const override { return SelectedOrbiumData->EvolveCost; }
    System::String itemName() const override;
    const Texts& texts() const override;
    const char16_t* ticketMessageKey() const override;
    std::vector<Tovrin1::Custom::KnownError> knownErrors() const override;
    const gv::ItemDescription& itemTicketValues() const override;
    bool showPreview(const Tovrin1::Network::PreCompositionResponse& response) override;
    void readSameKind() override;
    bool sameKindShort(const std::vector<Tovrin1::Custom::SameKindItem>& list) const override;
    void confirmItem(const System::String& message, std::function<void()> onYes) override;
    std::shared_ptr<Tovrin1::Model::Item> ticketFor(int32_t ticketType) const override;
    void sendRequest(const Tovrin1::Model::Item* ticket) override;
    void beforeLeave() override;

private:
    void setData(const Tovrin1::Model::Orbium& orbium);
    void setEvolveData(const Tovrin1::Network::PreCompositionResponse& response);
    std::vector<Tovrin1::Custom::OrbiumCandidate> m_SameKind;
    std::shared_ptr<EvolveListener> m_EvolveListener;
};
