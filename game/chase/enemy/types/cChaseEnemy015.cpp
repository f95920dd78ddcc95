#include "game/chase/enemy/types/cChaseEnemy015.h"

#include "game/chase/enemy/types/cChaseEnemyMarkerBombImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

cChaseEnemy015::cChaseEnemy015(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyMarkerBombOf(obj) {
    BODY_ROOT = "mdl_all";
    preload();
    m_Anim = nullptr;
    m_EnemyId = 15;
    m_QuakeCancel = true;
    m_IllSize = 1;
}

// The death by a gimmick is reached from outside the type's own steps too.
template void cChaseEnemyMarkerBombOf<cChaseEnemy015, mbChaseEnemy015>::setDeadByGimmick();

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy015, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy015::preload);
    klass.Method("unload", &cChaseEnemy015::unload);
}

} // namespace Tovrin1::Chase
