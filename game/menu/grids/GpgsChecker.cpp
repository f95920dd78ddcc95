/*
 * Registers GpgsChecker under its bare class name; the empty body lists no members.
 */
#include "game/menu/grids/GpgsChecker.h"

#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(GpgsChecker, "", "Tovrin1.dll") {}
