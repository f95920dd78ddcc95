/*
 * Registers the marker component by class name, with no fields or methods.
 */
#include "game/chase/stage/cChaseEnemyInfo.h"

#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemyInfo, "", "Tovrin1.dll") {}
