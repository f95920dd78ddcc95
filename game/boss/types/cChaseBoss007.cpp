/*
 * Instantiates the plain boss entity for cChaseBoss007, whose header only forward-declares the
 * behaviour, and registers the class with its constructor, preload and unload.
 */
#include "game/boss/types/cChaseBoss007.h"

#include "game/boss/cChaseBossPlainImpl.h"
#include "game/boss/types/cBoss007Behaviour.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

template class cChaseBossPlainOf<cChaseBoss007, cBoss007Behaviour>;

TAVRO_REGISTER_SCRIPT_CLASS(cChaseBoss007, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method<&cChaseBoss007::preload>();
    klass.Method<&cChaseBoss007::unload>();
}

} // namespace Tovrin1::Chase
