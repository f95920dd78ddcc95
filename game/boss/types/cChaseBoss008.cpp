/*
 * Instantiates the plain boss entity for the pair cChaseBoss008 and cBoss008Behaviour, and
 * registers the class with a GameObject constructor, preload and unload.
 */
#include "game/boss/types/cChaseBoss008.h"

#include "game/boss/cChaseBossPlainImpl.h"
#include "game/boss/types/cBoss008Behaviour.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

template class cChaseBossPlainOf<cChaseBoss008, cBoss008Behaviour>;

TAVRO_REGISTER_SCRIPT_CLASS(cChaseBoss008, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method<&cChaseBoss008::preload>();
    klass.Method<&cChaseBoss008::unload>();
}

} // namespace Tovrin1::Chase
