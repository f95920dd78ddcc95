#pragma once

// The equipment presets ("Menu_Custom_ChangeEquip"): the five presets as buttons and, for the selected one, its
// weapon (icon, name, level, anti-enemy mark, four orbium slots) and bike (icon, name, level, anti-enemy mark), each
// with a strengthen button whose text follows the item's level. A preset press asks before it switches; the switch
// is held on the screen and sent to the server only when the screen is left, and the next screen opens once the
// server has accepted it (a known refusal keeps the screen and the next leave sends again). The weapon and bike
// choices, the orbium change, the details and the strengthen screens open from here with the item handed over
// in the global values. Reads of an earlier selection that answer late are dropped. Main thread only.

#include "game/custom/CustomRules.h"
#include "game/menu/framework/MenuContents.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class UIButton;
class UILabel;
class UISprite;
class TweenColor;

namespace Tovrin1::Model {
class Weapon;
class Bike;
class Orbium;
} // namespace Tovrin1::Model

class UI_ChangeEquip : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_ChangeEquip, MenuContents)
public:
    using WeaponState = Tovrin1::Custom::StrengthenState;
    using BikeState = Tovrin1::Custom::StrengthenState;
    static constexpr int32_t PresetCount = 5;

    Obj<TavroEngine::GameObject> weaponName;
    Obj<TavroEngine::GameObject> weaponLevel;
    Obj<TavroEngine::GameObject> weaponIconBg;
    Obj<TavroEngine::GameObject> weaponIcon;
    Obj<UISprite> weaponRarity;
    Obj<TavroEngine::GameObject> weaponIconAntiEnemy;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> weaponOrbium;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> weaponOrbiumLockIcon;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> weaponOrbiumBackGround;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> orbiumConnection;
    Obj<TavroEngine::GameObject> bikeName;
    Obj<TavroEngine::GameObject> bikeClass;
    Obj<TavroEngine::GameObject> bikeIconBg;
    Obj<UISprite> bikeRarity;
    Obj<TavroEngine::GameObject> bikeIcon;
    Obj<TavroEngine::GameObject> bikeIconAntiEnemy;
    Obj<TavroEngine::GameObject> CostumeName;
    Obj<TavroEngine::GameObject> CostumeClass;
    Obj<UIButton> weaponStrengthenButton;
    Obj<UILabel> weaponStrengthenLabel;
    Obj<UIButton> bikeStrengthenButton;
    Obj<UILabel> bikeStrengthenLabel;
    Ref<System::Array<Obj<UIButton>>> presetButtons;
    Ref<System::Array<Obj<UISprite>>> presetButtonsSprite;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> presetButtonsEffect;
    Ref<System::Array<Obj<TweenColor>>> presetButtonsTween;
    System::String selectOnButtonSprite = u"btn_common13";
    System::String selectOffButtonSprite = u"btn_common3";

    WeaponState weaponState = WeaponState::StrengthenLimit;
    BikeState bikeState = BikeState::StrengthenLimit;
    // The preset chosen on the screen (0-based); gv.My.SetPresetNum is the committed one.
    int32_t SelectPresetNum = 0;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;

    void onClick_Preset1() { selectPresetButton(0, true); }
    void onClick_Preset2() { selectPresetButton(1, true); }
    void onClick_Preset3() { selectPresetButton(2, true); }
    void onClick_Preset4() { selectPresetButton(3, true); }
    void onClick_Preset5() { selectPresetButton(4, true); }
    void onClick_ChangeEquipWeapon();
    void onClick_EquipWeaponStrengthen();
    void onClick_ChangeEquipWeaponOrbium();
    void onClick_WeaponInfo();
    void onClick_ChangeEquipBike();
    void onClick_EquipBikeStrengthen();
    void onClick_BikeInfo();
    void onClick_Back();

    void selectPresetButton(int32_t index, bool isConfirm);
    void onChangeEquipPreset();
    void onChangeEquipPresetFailed(int errorCode);

    class Listener;

private:
    void setPresetData();
    void initWeaponData(bool enable);
    void initBikeData(bool enable);
    void readBike(uint64_t serial);
    void setWeaponData();
    void setBikeData();
    void controlOrbiumDisplay();
    void requestChangeEpuipPreset();

    std::shared_ptr<Tovrin1::Model::Weapon> myWeapon;
    std::vector<Tovrin1::Model::Orbium> orbiumList;
    std::shared_ptr<Tovrin1::Model::Bike> myBike;
    CompleteEventHandler handler; // the leave kept while the preset change is sent
    bool m_Leaving = false;       // a change call is in flight
    uint64_t m_ReadSerial = 0;    // the read chain of the current selection; older answers are dropped
    std::shared_ptr<Listener> m_Listener;
};
