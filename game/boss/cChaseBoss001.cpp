/*
 * Builds the bike-boss frame for boss 001 and registers the class with its constructor, preload
 * and unload, so the stage can create it by name.
 */
#include "game/boss/cChaseBoss001.h"

#include "game/boss/cBoss001Behaviour.h"
#include "game/boss/cChaseBossBikeImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

template class cChaseBossBikeOf<cChaseBoss001, cBoss001Behaviour>;

TAVRO_REGISTER_SCRIPT_CLASS(cChaseBoss001, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>>();
    klass.Method<&cChaseBoss001::preload>();
    klass.Method<&cChaseBoss001::unload>();
}

} // namespace Tovrin1::Chase
