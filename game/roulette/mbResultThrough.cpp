#include "game/roulette/mbResultThrough.h"

#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(mbResultThrough, "", "Tovrin1.dll") {}
