/*
 * Instantiates the bike boss entity for cChaseBoss004, with its behaviour's header included, and
 * registers the class, exposing get_RightHand as well as preload and unload.
 */
#include "game/boss/types/cChaseBoss004.h"

#include "game/boss/cChaseBossBikeImpl.h"
#include "game/boss/types/cBoss004Behaviour.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

template class cChaseBossBikeOf<cChaseBoss004, cBoss004Behaviour>;

TAVRO_REGISTER_SCRIPT_CLASS(cChaseBoss004, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>>();
    klass.Method<&cChaseBoss004::preload>();
    klass.Method<&cChaseBoss004::unload>();
    klass.Method<&cChaseBoss004::get_RightHand>();
}

} // namespace Tovrin1::Chase
