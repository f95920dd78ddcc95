/*
 * Registers the script classes of the menu overlays and gives the message box overlay its own way
 * of freeing buttons. The other classes have no code here: they differ in the numbering of their
 * filters and take their behaviour from TutorialMenuContents. UI_Tutorial passes in the index
 * named by the current step; an active filter covers its button, an inactive one leaves it free.
 */
#include "game/menu/tutorial/TutorialShells.h"

#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(UI_TutorialCommonMenu, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(UI_TutorialHome, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(UI_TutorialMission, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(UI_TutorialMissionSelect, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(UI_TutorialMission_SupportSelect, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(UI_TutorialCustom, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(UI_TutorialCustom_TopWeapon, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(UI_TutorialCustom_TopBike, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(UI_TutorialCustom_TopOrbium, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(UI_TutorialCustom_Weapon_Selected, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(UI_TutorialCustom_Bike_Selected, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(UI_TutorialCustom_Orbium_Selected, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(UI_TutorialCustom_Weapon_Strengthen, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(UI_TutorialCustom_Bike_Strengthen, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(UI_TutorialCustom_Orbium_StrengthenMaterial, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(UI_TutorialCustom_Orbium_Strengthen, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(UI_TutorialCustom_Weapon_ChangeOrbium, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(UI_TutorialCustom_ChangeEquip, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(UI_TutorialCustom_Weapon_ResultStrengthen, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(UI_TutorialCustom_Bike_ResultStrengthen, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(UI_TutorialCustom_Orbium_ResultStrengthen, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(UI_TutorialUICommon, "", "Tovrin1.dll") {}

void UI_TutorialUICommon::setEnableButtonFilters(ButtonFilter enableButtonFilter) {
    switch (enableButtonFilter) {
    case ButtonFilter::OK:
    case ButtonFilter::Yes:
    case ButtonFilter::No:
        set_Enable(true);
        setActiveButtonFilter(0, false);
        // For Yes, filter 1 is switched off and filter 2 on. For OK both comparisons are false, so
        // nothing is covered.
        setActiveButtonFilter(1, enableButtonFilter == ButtonFilter::No);
        setActiveButtonFilter(2, enableButtonFilter == ButtonFilter::Yes);
        return;
    }
    // Reached by -1, which FreeUICommonButton() casts to the enum when a step names no message box
    // button. The fixed int32_t type makes that a valid value.
    set_Enable(false);
}
