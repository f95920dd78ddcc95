#include "game/boss/cBossBehaviour.h"

#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(cBossBehaviour, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseBossAI, "", "Tovrin1.dll") {}
