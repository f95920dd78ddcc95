#include "game/boss/types/cChaseBoss005.h"

#include "game/boss/cChaseBossPlainImpl.h"
#include "game/boss/types/cBoss005Behaviour.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

template class cChaseBossPlainOf<cChaseBoss005, cBoss005Behaviour>;

Obj<GameObject> cChaseBoss005::EntryEnemy(const Obj<Transform>& parent, eItemKind kind, int32_t posX, bool group,
                                          int32_t delay, int32_t target, int32_t slot) {
    const Obj<GameObject> o = cChaseBossPlainOf::EntryEnemy(parent, kind, posX, group, delay, target, slot);
    if (o != nullptr && m_Beh != nullptr)
        set_BossDistanceOffset(m_Beh->DISTANCE_OFFSET);
    return o;
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseBoss005, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>>();
    klass.Method<&cChaseBoss005::preload>();
    klass.Method<&cChaseBoss005::unload>();
}

} // namespace Tovrin1::Chase
