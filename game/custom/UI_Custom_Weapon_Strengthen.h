#pragma once

// The weapon strengthening ("Menu_Custom_Weapon_Strengthen") on the strengthen screens' frame, on
// gv.CustomSelectedWeapon: the weapon's status panel and preview values, the weapon strengthen ticket,
// "/strengthen_weapon", its presentation and, at the presentation's end, gv.StrengthenWeaponResult and
// gv.CustomWeaponAddValue and the result "Menu_Custom_Weapon_ResultStrengthen". Main thread only.

#include "game/custom/UI_Custom_StrengthenScreen.h"
#include "game/data/model/WeaponRows.h"

#include <memory>

class UI_WeaponStatus;
namespace Tovrin1::Network {
class StrengthenWeaponResponse;
} // namespace Tovrin1::Network
class UILabel;

class UI_Custom_Weapon_Strengthen : public UI_Custom_StrengthenScreen {
    TAVRO_SCRIPT_CLASS(UI_Custom_Weapon_Strengthen, UI_Custom_StrengthenScreen)
public:
    Obj<UI_WeaponStatus> weaponStatus;
    std::shared_ptr<Tovrin1::Model::Weapon> StrengthenWeaponData;

    void onEnter(CompleteEventHandler handler) override;
    // The base leave first, then the material tiles; the fever gauge stays until the next preview remakes it.
    void onLeave(CompleteEventHandler handler) override;
    // The request's success (the reply already committed locally): its Result is handed on in gv, the tutorial
    // advances a step and the presentation starts.
    void onStrengthenWeapon(Tovrin1::Network::StrengthenWeaponResponse& response);
    // The presentation of the reply's Result with what was spent: the materials looked up on this visit and the
    // ticket, if one paid.
    void startDirection(Tovrin1::Network::StrengthenWeaponResponse& response);

    class WeaponListener;

protected:
    bool hasItem() const override { return StrengthenWeaponData != nullptr; }
    NString itemId() const override { return StrengthenWeaponData->Id; }
    int32_t customCategory() const override { return 1; } // GameEnum's CustomCategory Weapon
    std::optional<PreviewValues> previewOf(const Tovrin1::Network::PreCompositionResponse& r) const override;
    void showStatus(const Tovrin1::Network::PreCompositionResponse& r) override;
    GameEnum::MaterialType itemTicketKind() const override { return GameEnum::MaterialType::WeaponStrengthenTicket; }
    const Texts& texts() const override;
    bool tutorialStage() const override;
    System::String successText(int32_t percent) const override;
    void confirmItem(const System::String& caption, const System::String& message, const char16_t* yesKey,
                     std::function<void()> onYes) override;
    System::String itemName() const override;
    int64_t itemLevel() const override { return StrengthenWeaponData->Level; }
    void sendRequest(int64_t addLevel, const Tovrin1::Model::Item* ticket) override;
    std::vector<Tovrin1::Custom::KnownError> knownErrors() const override;
    const char16_t* resultMenu() const override { return u"Menu_Custom_Weapon_ResultStrengthen"; }
    // The player's own ticket row of the kind, from the consumption items of the visit.
    Tovrin1::Model::Item ticketFor(GameEnum::MaterialType kind) const override;

private:
    std::shared_ptr<WeaponListener> m_WeaponListener;
};
