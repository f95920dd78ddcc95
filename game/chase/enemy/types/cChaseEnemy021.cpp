/*
 * Registers the beast type with the script runtime, exposing its constructor and its load and
 * unload calls.
 */
#include "game/chase/enemy/types/cChaseEnemy021.h"

#include "game/chase/enemy/types/cChaseEnemyBeastImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

cChaseEnemy021::cChaseEnemy021(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyBeastOf(obj) {
    preload();
    m_Anim = nullptr;
    m_EnemyId = 21;
    m_IllSize = 1;
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy021, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    // The class declares neither preload nor unload itself, so both names resolve to members
    // inherited through cChaseEnemyBeastOf.
    klass.Method("preload", &cChaseEnemy021::preload);
    klass.Method("unload", &cChaseEnemy021::unload);
}

} // namespace Tovrin1::Chase
