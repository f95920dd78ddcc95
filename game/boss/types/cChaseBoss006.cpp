#include "game/boss/types/cChaseBoss006.h"

#include "engine/audio/api/Audio.h"
#include "game/boss/cChaseBossPlainImpl.h"
#include "game/boss/types/cBoss006Behaviour.h"
#include "game/chase/runtime/cChaseSe.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

template class cChaseBossPlainOf<cChaseBoss006, cBoss006Behaviour>;

void cChaseBoss006::BehaviourPlaced() {
    // A prefab without its clip list, or with fewer than four clips, has no engine loop: the boss runs silent.
    if (m_Beh->m_AudioClip == nullptr || m_Beh->m_AudioClip->Length() < 4 || (*m_Beh->m_AudioClip)[3] == nullptr) {
        Logger::error("cChaseBoss006: the behaviour's m_AudioClip has no fourth clip; no engine loop");
        return;
    }
    cChaseSe::PlayAtObj(m_ObjControl, (*m_Beh->m_AudioClip)[3], true, false);
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseBoss006, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>>();
    klass.Method<&cChaseBoss006::preload>();
    klass.Method<&cChaseBoss006::unload>();
}

} // namespace Tovrin1::Chase
