#pragma once

// The tutorial overlays of the menu screens. Each adds nothing to TutorialMenuContents but the numbering of its
// filters (`ButtonFilter`: a member's value is its filter's index); its object carries the menu name of the screen
// it covers. UI_TutorialUICommon lies over the buttons of the common message box and frees one of them at a time.
// Main thread only.

#include <cstdint>

#include "game/menu/tutorial/TutorialMenuContents.h"

// Over the global menu bar, the header's back button and the status bar's fuel recovery.
class UI_TutorialCommonMenu : public TutorialMenuContents {
    TAVRO_SCRIPT_CLASS(UI_TutorialCommonMenu, TutorialMenuContents)
public:
    enum class ButtonFilter : int32_t { Back, GSRecover, Custom, Friend, Home, Mission, Others, Shop, Talk };
};

// Over "Menu_Home".
class UI_TutorialHome : public TutorialMenuContents {
    TAVRO_SCRIPT_CLASS(UI_TutorialHome, TutorialMenuContents)
public:
    enum class ButtonFilter : int32_t { GiftBox, InformationList, EventBanner };
};

// Over "Menu_Mission".
class UI_TutorialMission : public TutorialMenuContents {
    TAVRO_SCRIPT_CLASS(UI_TutorialMission, TutorialMenuContents)
public:
    enum class ButtonFilter : int32_t {
        TabDaily,
        TabEvent,
        TabNormal,
        List_1,
        List_2,
        List_3,
        List_4,
        List_5,
        ScrollBar
    };
};

// Over "Menu_MissionSelect".
class UI_TutorialMissionSelect : public TutorialMenuContents {
    TAVRO_SCRIPT_CLASS(UI_TutorialMissionSelect, TutorialMenuContents)
public:
    enum class ButtonFilter : int32_t {
        Ready,
        ChangeWeapon,
        ClearItem,
        EnemyInformation,
        GSIconFingerParent,
        ConsumeGSIconFingerParent
    };
};

// Over "Menu_Mission_SupportSelect".
class UI_TutorialMission_SupportSelect : public TutorialMenuContents {
    TAVRO_SCRIPT_CLASS(UI_TutorialMission_SupportSelect, TutorialMenuContents)
public:
    enum class ButtonFilter : int32_t {
        MissionStart,
        SelectCharacter,
        SelectCancel,
        CmnBtnChange,
        List1,
        List2,
        List3
    };
};

// Over "Menu_Custom".
class UI_TutorialCustom : public TutorialMenuContents {
    TAVRO_SCRIPT_CLASS(UI_TutorialCustom, TutorialMenuContents)
public:
    enum class ButtonFilter : int32_t { ChangeFieverGauge, EquipChange, Weapon, Orbium, Bike, Costume, Material };
};

// Over "Menu_Custom_TopWeapon".
class UI_TutorialCustom_TopWeapon : public TutorialMenuContents {
    TAVRO_SCRIPT_CLASS(UI_TutorialCustom_TopWeapon, TutorialMenuContents)
public:
    enum class ButtonFilter : int32_t {
        CreateWeapon,
        Sort,
        Filter,
        Plus,
        ListItem1,
        ListItem2,
        ListItem3,
        ListItem4,
        ListItem5,
        ListItem6,
        ListItem7,
        ListItem8
    };
};

// Over "Menu_Custom_TopBike".
class UI_TutorialCustom_TopBike : public TutorialMenuContents {
    TAVRO_SCRIPT_CLASS(UI_TutorialCustom_TopBike, TutorialMenuContents)
public:
    enum class ButtonFilter : int32_t {
        CreateWeapon,
        Sort,
        Filter,
        Plus,
        ListItem1,
        ListItem2,
        ListItem3,
        ListItem4,
        ListItem5,
        ListItem6,
        ListItem7,
        ListItem8
    };
};

// Over "Menu_Custom_TopOrbium".
class UI_TutorialCustom_TopOrbium : public TutorialMenuContents {
    TAVRO_SCRIPT_CLASS(UI_TutorialCustom_TopOrbium, TutorialMenuContents)
public:
    enum class ButtonFilter : int32_t {
        SellOrbium,
        Sort,
        Filter,
        Plus,
        ListItem1,
        ListItem2,
        ListItem3,
        ListItem4,
        ListItem5,
        ListItem6,
        ListItem7,
        ListItem8
    };
};

// Over "Menu_Custom_Weapon_Selected".
class UI_TutorialCustom_Weapon_Selected : public TutorialMenuContents {
    TAVRO_SCRIPT_CLASS(UI_TutorialCustom_Weapon_Selected, TutorialMenuContents)
public:
    enum class ButtonFilter : int32_t { Equip, Strengthen, EquipOrbium, Decomposition, Favorite, ViewWeapon };
};

// Over "Menu_Custom_Bike_Selected".
class UI_TutorialCustom_Bike_Selected : public TutorialMenuContents {
    TAVRO_SCRIPT_CLASS(UI_TutorialCustom_Bike_Selected, TutorialMenuContents)
public:
    enum class ButtonFilter : int32_t { Equip, Strengthen, Decomposition, Favorite, ViewWeapon };
};

// Over "Menu_Custom_Orbium_Selected".
class UI_TutorialCustom_Orbium_Selected : public TutorialMenuContents {
    TAVRO_SCRIPT_CLASS(UI_TutorialCustom_Orbium_Selected, TutorialMenuContents)
public:
    enum class ButtonFilter : int32_t { Strengthen, Evolve, Favorite };
};

// Over "Menu_Custom_Weapon_Strengthen".
class UI_TutorialCustom_Weapon_Strengthen : public TutorialMenuContents {
    TAVRO_SCRIPT_CLASS(UI_TutorialCustom_Weapon_Strengthen, TutorialMenuContents)
public:
    enum class ButtonFilter : int32_t { Execute, ChangeFieverGauge, MaterialList };
};

// Over "Menu_Custom_Bike_Strengthen".
class UI_TutorialCustom_Bike_Strengthen : public TutorialMenuContents {
    TAVRO_SCRIPT_CLASS(UI_TutorialCustom_Bike_Strengthen, TutorialMenuContents)
public:
    enum class ButtonFilter : int32_t { Execute, ChangeFieverGauge, MaterialList };
};

// Over "Menu_Custom_Orbium_StrengthenMaterial".
class UI_TutorialCustom_Orbium_StrengthenMaterial : public TutorialMenuContents {
    TAVRO_SCRIPT_CLASS(UI_TutorialCustom_Orbium_StrengthenMaterial, TutorialMenuContents)
public:
    enum class ButtonFilter : int32_t { Execute, ChangeFieverGauge, MaterialList };
};

// Over "Menu_Custom_Orbium_Strengthen".
class UI_TutorialCustom_Orbium_Strengthen : public TutorialMenuContents {
    TAVRO_SCRIPT_CLASS(UI_TutorialCustom_Orbium_Strengthen, TutorialMenuContents)
public:
    enum class ButtonFilter : int32_t {
        Execute,
        Unselect,
        Sort,
        Plus,
        ListItem1,
        ListItem2,
        ListItem3,
        ListItem4,
        ListItem5,
        ListItem6
    };
};

// Over "Menu_Custom_Weapon_ChangeOrbium".
class UI_TutorialCustom_Weapon_ChangeOrbium : public TutorialMenuContents {
    TAVRO_SCRIPT_CLASS(UI_TutorialCustom_Weapon_ChangeOrbium, TutorialMenuContents)
public:
    enum class ButtonFilter : int32_t {
        Off,
        Plus,
        Sort,
        OrbiumSlot1,
        OrbiumSlot2,
        OrbiumSlot3,
        OrbiumSlot4,
        ListItem1,
        ListItem2,
        ListItem3,
        ListItem4,
        ListItem5,
        ListItem6,
        ListItem7,
        ListItem8
    };
};

// Over "Menu_Custom_ChangeEquip".
class UI_TutorialCustom_ChangeEquip : public TutorialMenuContents {
    TAVRO_SCRIPT_CLASS(UI_TutorialCustom_ChangeEquip, TutorialMenuContents)
public:
    enum class ButtonFilter : int32_t {
        ChangeEquipWeapon,
        ChangeEquipOrbium,
        EquipWeaponStrengthen,
        WeaponView,
        ChangeEquipBike,
        StrengthenBike,
        BikeView,
        ChangeEquipCostume
    };
};

// Over "Menu_Custom_Weapon_ResultStrengthen".
class UI_TutorialCustom_Weapon_ResultStrengthen : public TutorialMenuContents {
    TAVRO_SCRIPT_CLASS(UI_TutorialCustom_Weapon_ResultStrengthen, TutorialMenuContents)
public:
    enum class ButtonFilter : int32_t { Confirm };
};

// Over "Menu_Custom_Bike_ResultStrengthen".
class UI_TutorialCustom_Bike_ResultStrengthen : public TutorialMenuContents {
    TAVRO_SCRIPT_CLASS(UI_TutorialCustom_Bike_ResultStrengthen, TutorialMenuContents)
public:
    enum class ButtonFilter : int32_t { Confirm };
};

// Over "Menu_Custom_Orbium_ResultStrengthen".
class UI_TutorialCustom_Orbium_ResultStrengthen : public TutorialMenuContents {
    TAVRO_SCRIPT_CLASS(UI_TutorialCustom_Orbium_ResultStrengthen, TutorialMenuContents)
public:
    enum class ButtonFilter : int32_t { Confirm };
};

// Over the OK, Yes and No buttons of the common message box (filters 0, 1 and 2).
class UI_TutorialUICommon : public TutorialMenuContents {
    TAVRO_SCRIPT_CLASS(UI_TutorialUICommon, TutorialMenuContents)
public:
    enum class ButtonFilter : int32_t { OK = 0, Yes = 1, No = 2 };
    // OK: all three free; Yes: Yes and OK free, No covered; No: No and OK free, Yes covered; any other value (the
    // steps pass -1 for none): the overlay is disabled.
    void setEnableButtonFilters(ButtonFilter enableButtonFilter);
    using TutorialMenuContents::setEnableButtonFilters;
};
