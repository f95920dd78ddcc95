#pragma once

// The weapon strengthening ("Menu_Custom_Weapon_Strengthen") on the strengthen screens' frame, on
// gv.CustomSelectedWeapon: the weapon's status panel and preview values, the weapon strengthen ticket,
// "/strengthen_weapon", its presentation and, at the presentation's end, gv.StrengthenWeaponResult and
// gv.CustomWeaponAddValue and the result "Menu_Custom_Weapon_ResultStrengthen". Main thread only.

#include "game/custom/UI_Custom_StrengthenScreen.h"
#include "game/data/model/WeaponRows.h"
#include "platform/runtime/IEnumerator.h"

#include <memory>
#include <string>

class UI_WeaponStatus;
class UILabel;
class UISprite;

class UI_Custom_Weapon_Strengthen : public UI_Custom_StrengthenScreen {
    TAVRO_SCRIPT_CLASS(UI_Custom_Weapon_Strengthen, UI_Custom_StrengthenScreen)
public:
    Obj<UI_WeaponStatus> weaponStatus;
    std::shared_ptr<Tovrin1::Model::Weapon> StrengthenWeaponData, ResultWeapon;

    void onEnter(CompleteEventHandler handler) override;
    void onStrengthenWeapon(std::shared_ptr<Tovrin1::Model::Weapon> strengthened);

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
    void beforeResult() override;
    // The player's own ticket row of the kind, from the consumption items of the visit.
    Tovrin1::Model::Item ticketFor(GameEnum::MaterialType kind) const override;

private:
    std::shared_ptr<WeaponListener> m_WeaponListener;
};

// The weapon strengthening's presentation ("Prefabs/UI/DirectionStrengthenWeapon"): the strengthened weapon's 3D model
// (in place of the placeholder under `createWeaponParent`, once its bundle is there), the plain or the great-success
// objects, and what was spent in its material slots (the ticket alone, or the materials fewest first with the ticket
// after them: StrengthenPresentationSlots). After the fill it starts the timed sound players on its active objects,
// so those under the hidden variant stay silent. The slots are the UI kit's sprites, as in the creation's.
class DirectionStrengthenWeapon : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(DirectionStrengthenWeapon, MyScriptBehaviour)
public:
    Ref<System::Array<Obj<TavroEngine::GameObject>>> success, greatSuccess;
    // Per material slot: the slot, its icon, background and rarity.
    Ref<System::Array<Obj<TavroEngine::GameObject>>> materialIcons, materialIconImages;
    Ref<System::Array<Obj<UISprite>>> materialIconBgs, materialRarities;
    // Holds the model; its first child is the placeholder the model replaces.
    Obj<TavroEngine::GameObject> createWeaponParent;

    // `weapon`: the server's strengthened row; `spent` holds one item per spent material kind with its count;
    // `ticket` the spent ticket or none.
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& direction,
                                               const Tovrin1::Model::Weapon* weapon,
                                               const std::vector<Tovrin1::Model::Item>& spent,
                                               const Tovrin1::Model::Item* ticket);
    void setIconData(int32_t index, const Tovrin1::Model::Item& item);
    IEnumerator loadModel(Obj<TavroEngine::GameObject> target, std::string id);
};
