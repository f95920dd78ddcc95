#pragma once

// The weapon over-limit ("Menu_Custom_Weapon_OverLimit") on the over-limit screens' frame, on
// gv.CustomSelectedWeapon: the weapon's status panel with the cap's rise, the weapon itself shown in place as the
// required material, the success rate in the localised form, the fever gauge made anew with every preview, the
// weapon over-limit ticket (the player's own row from the consumption items), the same-kind weapons,
// "/over_limit_weapon", the presentation DirectionEvolutionWeapon and the result "Menu_Custom_Weapon_ResultOverLimit";
// its material way is "Menu_Custom_Weapon_OverLimitWeaponMaterial". Leaving keeps the panel and the gauge until the
// next preview replaces them. Main thread only.

#include "game/custom/UI_Custom_OverLimitScreen.h"
#include "game/data/model/WeaponRows.h"

#include <memory>

class UI_WeaponStatus;

class UI_Custom_Weapon_OverLimit : public UI_Custom_OverLimitScreen {
    TAVRO_SCRIPT_CLASS(UI_Custom_Weapon_OverLimit, UI_Custom_OverLimitScreen)
public:
    Obj<UI_WeaponStatus> weaponStatus;
    void onClick_SelectedMaterialWeapon() { onClick_SelectMaterial(); }
    Obj<TavroEngine::GameObject> weaponMaterialIcon;
    Obj<UISprite> weaponMaterialIconBackground, weaponMaterialRarity;
    Obj<UILabel> weaponMaterialLabel;
    std::shared_ptr<Tovrin1::Model::Weapon> SelectedWeaponData;

    void onOverLimitWeapon(std::shared_ptr<Tovrin1::Model::Weapon> raised);

    class WeaponListener;

protected:
    bool hasItem() const override { return SelectedWeaponData != nullptr; }
    void readItem() override;
    NString itemId() const override { return SelectedWeaponData->Id; }
    int32_t customCategory() const override { return 1; } // GameEnum's CustomCategory Weapon
    int32_t itemTicketType() const override { return int32_t(GameEnum::MaterialType::WeaponOverLimitTicket); }
    int64_t itemLevel() const override { return SelectedWeaponData->Level; }
    int64_t itemLimitLevel() const override { return SelectedWeaponData->LimitLevel; }
    int64_t overLimitCost() const override { return SelectedWeaponData->OverLimitCost; }
    System::String itemName() const override;
    const Texts& texts() const override;
    std::vector<Tovrin1::Custom::KnownError> knownErrors() const override;
    const gv::ItemDescription& itemTicketValues() const override;
    bool feverWithPreview() const override { return true; }
    bool showPreview(const Tovrin1::Network::PreCompositionResponse& response) override;
    void readSameKind() override;
    void confirmItem(const System::String& message, std::function<void()> onYes) override;
    std::shared_ptr<Tovrin1::Model::Item> ticketFor(int32_t ticketType) const override;
    void sendRequest(const Tovrin1::Model::Item* ticket) override;

private:
    std::shared_ptr<WeaponListener> m_WeaponListener;
};
