#include "game/screens/LoginBonus.h"

#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(LoginBonus, "", "Tovrin1.dll") {}
