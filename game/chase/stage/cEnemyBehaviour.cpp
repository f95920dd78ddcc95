/*
 * Registers the dead flag and its setter by name with the runtime.
 */
#include "game/chase/stage/cEnemyBehaviour.h"

#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(cEnemyBehaviour, "", "Tovrin1.dll") {
    klass.Fields<&cEnemyBehaviour::m_Dead>();
    klass.Method("SetDead", &cEnemyBehaviour::SetDead);
}
