#include "game/chase/enemy/types/cChaseEnemy016.h"

#include "game/chase/enemy/types/cChaseEnemyMarkerBombImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

cChaseEnemy016::cChaseEnemy016(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyMarkerBombOf(obj) {
    BODY_ROOT = "mdl_all";
    preload();
    m_Anim = nullptr;
    m_EnemyId = 16;
    m_QuakeCancel = true;
    m_IllSize = 1;
}

// The death by a gimmick is reached from outside the type's own steps too.
template void cChaseEnemyMarkerBombOf<cChaseEnemy016, mbChaseEnemy016>::setDeadByGimmick();

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy016, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy016::preload);
    klass.Method("unload", &cChaseEnemy016::unload);
}

} // namespace Tovrin1::Chase
