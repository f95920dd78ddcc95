#include "game/boss/cChaseBoss.h"

#include "game/boss/cBossBehaviour.h"
#include "game/boss/cChaseBossBikeImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

template class cChaseBossBikeOf<cChaseBoss, cBossBehaviour>;

template class cChaseBossTailLampsOf<cChaseBoss>;

// Found by its name like the numbered classes; it declares no unload of its own.
TAVRO_REGISTER_SCRIPT_CLASS(cChaseBoss, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>>();
    klass.Method<&cChaseBoss::preload>();
}

} // namespace Tovrin1::Chase
