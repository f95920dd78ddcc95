/*
 * Instantiates the bike boss entity for cChaseBoss002, with its behaviour's header included, and
 * registers the class with its constructor, preload and unload.
 */
#include "game/boss/types/cChaseBoss002.h"

#include "game/boss/cChaseBossBikeImpl.h"
#include "game/boss/types/cBoss002Behaviour.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

template class cChaseBossBikeOf<cChaseBoss002, cBoss002Behaviour>;

TAVRO_REGISTER_SCRIPT_CLASS(cChaseBoss002, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>>();
    klass.Method<&cChaseBoss002::preload>();
    klass.Method<&cChaseBoss002::unload>();
}

} // namespace Tovrin1::Chase
