/*
 * Sets up enemy 064 and gives it a death sequence of its own. The constructor loads the common and
 * behaviour resources through preload, once until unload clears m_Loaded. SetDead replaces the
 * frame's version and ends in ExecDead.
 */
#include "game/chase/enemy/types/cChaseEnemy064.h"

#include "game/chase/enemy/cChaseEnemyFrameImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

using TavroEngine::GameObject;

cChaseEnemy064::cChaseEnemy064(const Obj<GameObject>& obj) : cChaseEnemyFlyerOf(obj) {
    BODY_ROOT = "mdl_all";
    preload();
    m_Anim = nullptr;
    m_EnemyId = 64;
    m_IllSize = 1;
}

void cChaseEnemy064::preload() {
    if (m_Loaded)
        return;
    LoadCommon();
    mbChaseEnemy064::preload();
    m_Loaded = true;
}

void cChaseEnemy064::unload() {
    ClearCommon();
    mbChaseEnemy064::unload();
    m_Loaded = false;
}

// The frame's death, without energy: type 064 emits none whatever the cause.
void cChaseEnemy064::SetDead(eCauseOfDeath deadType) {
    // Collision goes first, before the effects and the state change that follow.
    SetCollision2D(false);
    RemoveCollision();
    m_CauseOfDeath = deadType;
    // m_Running guards the looped sound: it is stopped once, and a second call skips this block.
    if (m_Running && m_ObjControl != nullptr) {
        if (const Obj<TavroEngine::AudioSource> s = m_ObjControl->GetComponent<TavroEngine::AudioSource>(); s != nullptr)
            s->Stop();
        m_Running = false;
    }
    PlayHit();
    m_State = eAIState::AI_STATE_DEAD;
    m_Alpha = 1.0f;
    m_HP = 0;
    // A weapon kill leaves out this second hit effect; the vanishing effect below is spawned for
    // every cause.
    if (deadType != eCauseOfDeath::HIT_TO_WEAPON)
        SpawnAtObject(m_HitEffect02Org);
    SpawnAtObject(m_OutEffect00Org);
    DeathFlag();
    // Runs last, when cause, state, zero HP and the death motion are already in place.
    ExecDead();
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy064, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy064::preload);
    klass.Method("unload", &cChaseEnemy064::unload);
}

} // namespace Tovrin1::Chase
