/*
 * Instantiates the plain boss entity for boss 005, lets the behaviour set its distance offset, and
 * registers the class.
 */
#include "game/boss/types/cChaseBoss005.h"

#include "game/boss/cChaseBossPlainImpl.h"
#include "game/boss/types/cBoss005Behaviour.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

template class cChaseBossPlainOf<cChaseBoss005, cBoss005Behaviour>;

// m_Beh must already be set here; its value replaces the 0 of kDistanceOffset.
void cChaseBoss005::BehaviourFound() {
    set_BossDistanceOffset(m_Beh->DISTANCE_OFFSET);
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseBoss005, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>>();
    klass.Method<&cChaseBoss005::preload>();
    klass.Method<&cChaseBoss005::unload>();
}

} // namespace Tovrin1::Chase
