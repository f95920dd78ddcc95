/*
 * Runs this runner's own dash, refuses entries that have no floor under them, and plays its sounds
 * from the prefab's clip list. Dash and rise entries are tested in AcceptEntry, attacks D and E in
 * SetupKind, and EntryTail then fetches the clip list that PlayClip reads. StepOwn drives the dash
 * through m_State and m_WaitCount, ends its armed and running states with the fence test in
 * CheckDead, and returns false for states it does not handle.
 */
#include "game/chase/enemy/types/cChaseEnemy010.h"

#include "game/chase/enemy/types/cChaseEnemyRunnerImpl.h"
#include "game/chase/enemybehaviours/mbChaseEnemy.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseSe.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

cChaseEnemy010::cChaseEnemy010(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyRunnerOf(obj, "enemy010", 10) {}

void cChaseEnemy010::preload() {
    // Unlike 008 it calls no preload on its behaviour; the runner's shared load is all it needs.
    if (m_Loaded)
        return;
    LoadRunner();
    m_Loaded = true;
}

void cChaseEnemy010::unload() {
    ClearRunner();
    m_Loaded = false;
}

bool cChaseEnemy010::AcceptEntry(const cChaseEnemyKindRow& row, std::span<const int32_t> target) {
    if (row.kind == kKindDash1 || row.kind == kKindDash2)
        return m_MakeMap->ExistFloor(DashZ(target));
    if (row.kind == kKindA)
        return m_MakeMap->ExistFloor(-10.0f);
    // Attacks D and E pass here because their distance is not known yet; SetupKind tests them.
    return true;
}

void cChaseEnemy010::SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target) {
    // Has to come first: the floor test below reads the m_Z of this entry.
    cChaseEnemyRunnerOf::SetupKind(row, posX, target);
    // Attacks D and E test the floor at their appear distance (a behaviour value) once the prefab is made: none
    // there, nothing stays.
    if (row.kind != kKindD && row.kind != kKindE)
        return;
    if (!m_MakeMap->ExistFloor(m_Z)) {
        // The body already exists at this point, so refusing means destroying it; clearing
        // m_Object marks that nothing was entered.
        TavroEngine::Object::Destroy(m_Object);
        m_Object = nullptr;
    }
}

void cChaseEnemy010::EntryTail(int32_t delay) {
    cChaseEnemyRunnerOf::EntryTail(delay);
    // Needs the body in m_Object. A prefab without the component leaves this null, which PlayClip
    // accepts.
    m_AudioClip = m_Object->GetComponentInChildren<cChaseAudioClip>();
}

// Clips are chosen by position, so the list's order must match eClip. A list of three serves
// CLIP_APPEAR to CLIP_RUN_LOOP (0 to 2) and stays silent for CLIP_LUNGE_LOOP (3) and CLIP_HIT (4).
// Returns null when nothing plays.
Obj<TavroEngine::AudioSource> cChaseEnemy010::PlayClip(int32_t id, const Obj<TavroEngine::GameObject>& at, bool loop) {
    // A prefab without its clip list, or with too few clips, plays nothing; the step that asked goes on.
    if (m_AudioClip == nullptr || m_AudioClip->m_AudioClip == nullptr || id >= m_AudioClip->m_AudioClip->Length() ||
        at == nullptr)
        return nullptr;
    const Obj<TavroEngine::AudioClip> clip = (*m_AudioClip->m_AudioClip)[id];
    if (clip == nullptr)
        return nullptr;
    const Obj<TavroEngine::AudioSource> source = cChaseSe::PlayAtObj(at, clip, loop, false);
    if (source != nullptr)
        ChaseSoundTrace::Started(clip->name().ToUTF8());
    return source;
}

void cChaseEnemy010::Arrive() {
    if (!m_MakeMap->IsRaceStatRace() || m_Object == nullptr)
        return;
    if (cChaseSe::PlayAtObj(m_Object, std::string(kArriveSe), false) != nullptr) {
        const std::string_view p(kArriveSe);
        // Traces only the part after the last slash, here se_quillmaw_arrive.wav; without a slash
        // rfind gives npos, npos + 1 wraps to 0 and the whole text stays.
        ChaseSoundTrace::Started(p.substr(p.rfind('/') + 1));
    }
}

void cChaseEnemy010::ShowMarks() {
    if (m_LockOnObj == nullptr)
        return;
    m_LockOnVis = true;
    SetVisibleLockOn(true);
}

void cChaseEnemy010::HideMarks() {
    // m_LockOnVis remembers that ShowMarks ran, so marks it never showed are left alone and a
    // second call does nothing.
    if (m_LockOnObj == nullptr || !m_LockOnVis)
        return;
    m_LockOnVis = false;
    SetVisibleLockOn(false);
}

void cChaseEnemy010::RunLoop() {
    if (m_MakeMap->IsRaceStatRace())
        m_RunSePlayer = PlayClip(CLIP_RUN_LOOP, m_ObjControl, true);
}

void cChaseEnemy010::LungeStart() {
    if (m_MakeMap->IsRaceStatRace())
        PlayClip(CLIP_LUNGE_LOOP, m_ObjControl, true);
}

void cChaseEnemy010::DeadStep(float f) {
    // The body sinks while it fades.
    Move(0, -0.1f);
    m_Y -= 0.02f * f;
    // The fade rate comes from the behaviour, where 008 uses a fixed one, and the result is
    // applied at once by SetAlpha.
    m_Alpha = std::max(0.0f, m_Alpha - f * m_Beh->DEAD_ALPHA_SPEED);
    SetAlpha(m_Alpha);
}

void cChaseEnemy010::DamageReaction() {
    // Set without asking whether the attack motion is running, unlike 008.
    AnimBool(m_Beh->STATE_DAMAGE, true);
    DisarmAttackColliders();
}

void cChaseEnemy010::CheckDead() {
    if (m_MakeMap == nullptr)
        return;
    for (const Obj<TavroEngine::GameObject>& hit : m_MakeMap->GetEnemyFenceHit()) {
        // A fence hit counts only if the object carries a collision component and belongs to this
        // enemy.
        if (hit == nullptr || hit->GetComponentInChildren<cChaseCollision>() == nullptr || !IsChild(hit))
            continue;
        PlayHit();
        KillingHit();
        // StepOwn calls this after its own step, so DEAD replaces whatever state that step had
        // just chosen.
        m_State = AI::AI_STATE_DEAD;
        SetDead(eCauseOfDeath::HIT_TO_FENCE);
        DestroyLockOn();
        // Stops at the first match, so several fence hits in one frame still give one death and
        // one pair of sounds.
        return;
    }
}

bool cChaseEnemy010::StepOwn(float t) {
    const mbChaseEnemy010& b = *m_Beh;
    switch (m_State) {
    // ---- the dash: it keeps its running speed through the standing time and its dash speed to the end ----
    case AI::AI_STATE_APPEAR:
        m_Y = 0;
        SetFadeIn(true);
        m_WaitCount = m_MoveTime;
        m_State = AI::AI_STATE_ACCEL1;
        ShowMarks();
        if (m_MakeMap->IsRaceStatRace())
            PlayClip(CLIP_APPEAR, m_Object, false);
        SpawnEffect(m_InEffect00Org);
        return true;
    case AI::AI_STATE_ACCEL1:
        if (m_WaitCount > 0) {
            m_WaitCount -= t;
            if (m_WaitCount < 0) {
                // Covers the standing time plus the 0.5 s of attack motion: with
                // m_BeforeAttackTime at 0.3 the count starts at 0.8, the motion begins after about
                // 0.3 s and the dash 0.5 s later.
                m_WaitCount = m_BeforeAttackTime + 0.5f;
                m_State = AI::AI_STATE_ACCEL2;
            }
        }
        Move(0, m_MoveSpeedZ);
        // m_Running lets the looping run sound start once instead of on each step.
        if (!m_Running) {
            RunLoop();
            m_Running = true;
        }
        break;
    case AI::AI_STATE_ACCEL2:
        if (m_WaitCount <= 0)
            break;
        if (m_WaitCount > 0.5f && m_WaitCount - t <= 0.5f)
            AnimBool(b.STATE_ATTACK_BACK, true);
        m_WaitCount -= t;
        if (m_WaitCount < 0) {
            // Passes the dash time itself, since the standing time is already over; 008 passes its
            // standing time here and dashes a state later.
            SetAttackInfo(false, m_Z, m_AttackTime, AI::AI_STATE_ACCEL3);
            Move(0, m_AttackSpeedZ);
            SpawnEffect(m_Eff_Attack_00Org, &m_Eff_Attack);
        }
        break;
    case AI::AI_STATE_ACCEL3:
        if (m_WaitCount <= 0)
            break;
        m_WaitCount -= t;
        if (m_WaitCount < 0) {
            // Time for the fade-out; DECELE counts it down before it asks for the kill.
            m_WaitCount = 1.2f;
            SetFadeIn(false);
            Move(0, 0);
            m_State = AI::AI_STATE_DECELE;
        }
        break;
    case AI::AI_STATE_DECELE:
        if (m_WaitCount > 0) {
            m_WaitCount -= t;
            if (m_WaitCount < 0) {
                m_WaitCount = 0;
                m_State = AI::AI_STATE_KILL;
            }
        }
        // Returns past CheckDead, so a fence is not tested here during the fade-out.
        return true;
    default:
        return false;
    }
    CheckDead();
    return true;
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy010, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy010::preload);
    klass.Method("unload", &cChaseEnemy010::unload);
}

} // namespace Tovrin1::Chase
