#pragma once

// The weapon over-limit's material choice ("Menu_Custom_Weapon_OverLimitWeaponMaterial") on the over-limit material
// screens' frame, stacked on the weapon over-limit screen, on gv.CustomSelectedWeapon: the player's other weapons of
// the same kind as cells (the read returns the weapon itself, which is left out), dimmed when below the weapon's
// current cap, equipped or protected; the material is taken only when the final question is answered Yes;
// "/over_limit_weapon" with it, DirectionEvolutionWeapon and "Menu_Custom_Weapon_ResultOverLimit". No fever gauge.
// Main thread only.

#include "game/custom/UI_Custom_OverLimitMaterialScreen.h"
#include "game/data/model/WeaponRows.h"

#include <memory>
#include <vector>

class UI_WeaponItem;
class RowMessage;
class UI_WeaponVeylMessageBox;

class UI_Custom_Weapon_OverLimitWeaponMaterial : public UI_Custom_OverLimitMaterialScreen {
    TAVRO_SCRIPT_CLASS(UI_Custom_Weapon_OverLimitWeaponMaterial, UI_Custom_OverLimitMaterialScreen)
public:
    std::shared_ptr<Tovrin1::Model::Weapon> SelectedWeaponData, WeaponData;

    void onGetWeaponList(const std::vector<Tovrin1::Model::Weapon>& list);
    void onCreate_Item(Obj<UI_WeaponItem> item);
    void onClick_WeaponMaterialItem(Ref<RowMessage> row);
    void onOverLimitWeapon(std::shared_ptr<Tovrin1::Model::Weapon> raised);

    Obj<UI_WeaponVeylMessageBox> veylMessageBox;

    class Listener;

protected:
    void readItem() override;
    bool hasItem() const override { return SelectedWeaponData != nullptr; }
    int64_t itemCompositionCount() const override { return SelectedWeaponData->CompositionCount; }
    int64_t itemLevel() const override { return SelectedWeaponData->Level; }
    System::String itemName() const override;
    const Texts& texts() const override;
    std::vector<Tovrin1::Custom::KnownError> knownErrors() const override;
    void readList() override;
    int32_t materialPreset(const NString& id) const override;
    void confirmItem(const System::String& caption, const System::String& message,
                     std::function<void()> onYes) override;
    void materialChosen(const Candidate& material) override;
    void sendRequest() override;
    Obj<UI_VeylMessageBox> veylBox() override;
    bool clearsAfterLeave() const override { return true; }
    void fillVeylBox() override;

private:
    std::vector<std::shared_ptr<Tovrin1::Model::Weapon>> m_Listed; // the cells' weapons, to name a chosen one
    std::shared_ptr<Listener> m_Listener;
    std::shared_ptr<Tovrin1::Model::Weapon> m_Tapped; // the material last tapped, which the veyl box shows
};
