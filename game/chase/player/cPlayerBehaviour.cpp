#include "game/chase/player/cPlayerBehaviour.h"

#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(cPlayerBehaviour, "", "Tovrin1.dll") {
    klass.Fields<&cPlayerBehaviour::m_IsHuman, &cPlayerBehaviour::m_PlayerID>();
}
