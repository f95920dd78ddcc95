/*
 * Registers the strengthening's result screen, whose behaviour is all inherited from
 * UI_Custom_Orbium_ResultScreen.
 */
#include "game/custom/UI_Custom_Orbium_ResultStrengthen.h"

#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Orbium_ResultStrengthen, "", "Tovrin1.dll") {}
