#include "game/chase/enemy/types/cChaseEnemy064.h"

#include "game/chase/enemy/cChaseEnemyFrameImpl.h"
#include "game/effects/ChaseEffects.h"
#include "game/effects/Eff_EnemyFade2.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

using TavroEngine::GameObject;

cChaseEnemy064::cChaseEnemy064(const Obj<GameObject>& obj) : cChaseEnemyFrameOf(obj) {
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

void cChaseEnemy064::SetFadeIn(bool val) {
    if (m_TargetTrans == nullptr || m_Object == nullptr)
        return;
    if (!val) {
        m_Disappear = true;
        SetVisibleLockOn(false);
        SetCollision2D(false);
    }
    const auto fades = m_Object->GetComponentsInChildren<Eff_EnemyFade2>(true);
    for (int32_t i = 0; i < fades->Length(); ++i) {
        (*fades)[i]->m_DoStart = true;
        (*fades)[i]->reverse = !val;
    }
}

void cChaseEnemy064::SetFadeWhite() {
    if (m_Object == nullptr)
        return;
    const auto fades = m_Object->GetComponentsInChildren<Eff_EnemyFade2>(true);
    for (int32_t i = 0; i < fades->Length(); ++i) {
        const Obj<Eff_EnemyFade2> f = (*fades)[i];
        const bool started = f->m_DoStart;
        f->m_DoStart = true;
        f->reverse = true;
        f->color_R = f->color_G = f->color_B = 1.0f;
        f->m_alpha_out = true;
        f->m_fade_in = 0.07f;
        f->m_start_time = 0;
        f->m_color_start_time = 0;
        if (started)
            f->ReStart();
    }
    const auto effects = m_Object->GetComponentsInChildren<Eff_EnemyEffFade>(true);
    for (int32_t i = 0; i < effects->Length(); ++i)
        (*effects)[i]->m_EffStop = true;
}

void cChaseEnemy064::DamageReaction() {
    if (m_Beh->m_motionDamageEnable)
        m_Beh->SetAnimationParameter(m_Beh->STATE_DAMAGE, true);
}

// The frame's death, without energy: type 064 emits none whatever the cause.
void cChaseEnemy064::SetDead(eCauseOfDeath deadType) {
    SetCollision2D(false);
    RemoveCollision();
    m_CauseOfDeath = deadType;
    m_Running = false;
    PlayHit();
    m_State = eAIState::AI_STATE_DEAD;
    m_Alpha = 1.0f;
    m_HP = 0;
    if (deadType != eCauseOfDeath::HIT_TO_WEAPON)
        SpawnAtObject(m_HitEffect02Org);
    SpawnAtObject(m_OutEffect00Org);
    DeathFlag();
    ExecDead();
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy064, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy064::preload);
    klass.Method("unload", &cChaseEnemy064::unload);
}

} // namespace Tovrin1::Chase
