/*
 * Registers the class with the script layer and declares no fields.
 */
#include "game/uikit/UIWidgetContainer.h"

#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(UIWidgetContainer, "", "Tovrin1.dll") {}
