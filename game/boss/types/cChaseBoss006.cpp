#include "game/boss/types/cChaseBoss006.h"

#include "engine/audio/api/Audio.h"
#include "game/boss/cChaseBossPlainImpl.h"
#include "game/boss/types/cBoss006Behaviour.h"
#include "game/chase/runtime/cChaseSe.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

template class cChaseBossPlainOf<cChaseBoss006, cBoss006Behaviour>;

Obj<GameObject> cChaseBoss006::EntryEnemy(const Obj<Transform>& parent, eItemKind kind, int32_t posX, bool group,
                                          int32_t delay, int32_t target, int32_t slot) {
    const Obj<GameObject> o = cChaseBossPlainOf::EntryEnemy(parent, kind, posX, group, delay, target, slot);
    if (o == nullptr || m_Beh == nullptr)
        return o;
    // A prefab without its clip list, or with fewer than four clips, has no engine loop: the boss runs silent.
    if (m_Beh->m_AudioClip == nullptr || m_Beh->m_AudioClip->Length() < 4 || (*m_Beh->m_AudioClip)[3] == nullptr) {
        Logger::error("cChaseBoss006: the behaviour's m_AudioClip has no fourth clip; no engine loop");
        return o;
    }
    cChaseSe::PlayAtObj(m_ObjControl, (*m_Beh->m_AudioClip)[3], true, false);
    return o;
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseBoss006, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>>();
    klass.Method<&cChaseBoss006::preload>();
    klass.Method<&cChaseBoss006::unload>();
}

} // namespace Tovrin1::Chase
