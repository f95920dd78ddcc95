/*
 * Drives an enemy through one of two state chains chosen by its kind. EntryEnemy picks the chain
 * and its first state; StepKind then runs either one, calling shared steps for appearing, waiting
 * and slowing. The ram chain moves on as m_Z passes set depths and ends by switching the object
 * off, while the other alternates between moving and pausing, with Arrive opening each pause.
 * m_WaitCount is a single timer used in turn by the run wait, the charge sound and the pauses, so
 * it must be loaded before a state counts it down.
 */
#include "game/chase/enemy/cChaseEnemy003.h"

#include "engine/audio/api/Audio.h"
#include "engine/script/api/Collider.h"
#include "game/chase/enemy/cChaseEnemySaucerImpl.h"
#include "game/chase/enemybehaviours/mbChaseEnemy.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseSe.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

template class cChaseEnemySaucerOf<cChaseEnemy003, mbChaseEnemy003>;

cChaseEnemy003::cChaseEnemy003(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemySaucerOf(obj) {
    BODY_ROOT = "en_001_003_body";
    preload();
    m_Anim = nullptr;
    m_EnemyId = 3;
    m_IllSize = 0;
}

void cChaseEnemy003::preload() {
    if (m_Loaded)
        return;
    LoadCommon();
    cChaseBulletE0011::preload();
    m_Loaded = true;
}

void cChaseEnemy003::unload() {
    ClearCommon();
    cChaseBulletE0011::unload();
    m_Loaded = false;
}

Obj<TavroEngine::GameObject> cChaseEnemy003::EntryEnemy(const Obj<TavroEngine::Transform>& parent, eItemKind kind,
                                                        int32_t posX, bool group, int32_t delay,
                                                        std::span<const int32_t> target) {
    if (m_MakeMap == nullptr)
        return nullptr;
    if (kind != eItemKind::ENEMY_003_01 && kind != eItemKind::ENEMY_003_02)
        return nullptr;
    if (TargetTooShort(target, 1, kind))
        return nullptr;
    m_Defense = int64_t(cMakeMap::GetStageParam(kDefense));
    m_IsGroup = group;
    m_X = m_X0 = float(posX) - 2.0f;
    m_Z = 0;
    m_Object = nullptr;
    m_Kind = kind;
    // For 203 this gives a pause count of 2 and m_Target 3, so m_X1 becomes 1.0.
    m_SubInfo = target[0] / 100;
    m_Target = target[0] - 100 * m_SubInfo;
    m_X1 = float(m_Target) - 2.0f;
    // Must stay ahead of MakeInstance, so that a refusal here leaves no object behind.
    if (!m_MakeMap->ExistFloor(-10.0f))
        return nullptr;
    const bool ram = kind == eItemKind::ENEMY_003_01;
    m_Type = ram ? eAIType::AI_PATTERN1 : eAIType::AI_PATTERN2;
    if (!MakeInstance(false))
        return nullptr;
    CommonSetup(parent, ram ? u"enemy003_01" : u"enemy003_02", ram ? EAI_01_APPEAR : EAI_02_APPEAR);
    // Replaces the 0 set above; the start depth comes from the behaviour, which is read only after
    // MakeInstance and CommonSetup have run.
    m_Z = ram ? m_Beh->ATK01_POS_Z0 : m_Beh->ATK02_POS_Z0;
    return FinishSaucerEntry(delay);
}

// Looks the clip list up once per object, so PlayClip needs no search of its own; a null result is
// handled there.
void cChaseEnemy003::AfterAnimator() {
    m_AudioClip = m_Object->GetComponentInChildren<cChaseAudioClip>();
}

void cChaseEnemy003::PlayClip(int32_t index, bool loop) {
    // A prefab without its clip list, or with too few clips, plays nothing; the step that asked goes on. A one-shot
    // goes to a carrier under the player, so the death sound outlives the body that fades out and is destroyed.
    if (m_AudioClip == nullptr || m_AudioClip->m_AudioClip == nullptr || index >= m_AudioClip->m_AudioClip->Length())
        return;
    const Obj<TavroEngine::AudioClip> clip = (*m_AudioClip->m_AudioClip)[index];
    if (clip == nullptr)
        return;
    const Obj<TavroEngine::AudioSource> source = cChaseSe::PlayAtObj(m_Object, clip, loop, false);
    if (source != nullptr)
        ChaseSoundTrace::Started(clip->name().ToUTF8());
    // One-shots must not be stored here, or the handle to the running loop would be lost.
    if (loop)
        m_RunSePlayer = source;
}

// Outside the race state the loop stays silent, but m_Running is set all the same.
void cChaseEnemy003::StartRunLoop() {
    if (m_MakeMap != nullptr && m_MakeMap->IsRaceStatRace())
        PlayClip(1, true);
    m_Running = true;
}

void cChaseEnemy003::MoveY(float valY, float scale) {
    if (m_Move2D == nullptr)
        return;
    const float current = m_Move2D->GetDirectionY();
    if (current > valY)
        m_Move2D->SetDirectionY(std::max(current - TavroEngine::Time::deltaTime() * scale, valY));
}

// Plays clip 0 once, when the wait loaded at the end of EAI_01_RUN expires. The three ram states
// after it call this in turn, so the delay runs on across their changes; the stored zero then
// keeps the clip from playing again.
void cChaseEnemy003::CheckSe1(float dt) {
    if (m_WaitCount > 0) {
        m_WaitCount -= dt;
        if (m_WaitCount <= 0) {
            m_WaitCount = 0;
            PlayClip(0, false);
        }
    }
}

void cChaseEnemy003::StepKind(float dt) {
    const mbChaseEnemy003& b = *m_Beh.Get();
    // The lock-on test holds in each frame below LOCKON_POS_Z, so DestroyLockOn has to accept
    // repeated calls.
    const auto killBelow = [this](float limit) {
        if (m_Z < LOCKON_POS_Z)
            DestroyLockOn();
        if (m_Z < limit) {
            if (m_Object != nullptr)
                m_Object->SetActive(false);
            m_Eai = EAI_KILL;
        }
    };
    switch (m_Eai) {
    case EAI_01_APPEAR:
        // The rest of this case must run just once, because each pass adds another
        // cChaseAttackInfo. That rests on StepAppear, which is given EAI_01_RUN as the state to go
        // on to.
        StepAppear(b.ATK01_POS_Y, b.ATK01_WAIT1, EAI_01_RUN);
        if (m_Move2D != nullptr)
            m_Move2D->SetDirection(0, 0);
        if (m_Object != nullptr) {
            const Obj<cChaseAttackInfo> cai = m_Object->AddComponent<cChaseAttackInfo>();
            cai->m_Kind = eStageParamKind::ENEMY_003_ATTACK1;
            cai->m_SpeedDeceleration = b.ATK01_DECELERATION;
        }
        SpawnEffect(m_InEffect00Org);
        return;
    case EAI_01_RUN:
        if (m_WaitCount > 0) {
            m_WaitCount -= dt;
            if (m_WaitCount < 0) {
                m_WaitCount = b.ATK01_WAIT2;
                m_Eai = EAI_01_DECELE1;
                StartRunLoop();
                if (m_LockOnObj != nullptr)
                    SetVisibleLockOn(true);
            }
        }
        CheckDead();
        return;
    case EAI_01_DECELE1:
        CheckSe1(dt);
        MoveY(b.ATK01_MOVE_SPD1, 10.0f);
        if (m_Z < b.ATK01_POS_Z1) {
            AnimBool(b.STATE_ATTACK1, true);
            const auto collisions = m_Object->GetComponentsInChildren<cChaseCollision>();
            for (int32_t i = 0; i < collisions->Length(); ++i) {
                const Obj<cChaseCollision>& cc = (*collisions)[i];
                // Only nodes on the attack layer are switched on; other colliders keep their
                // state.
                if (cc->gameObject()->layer() == LAYER_ATTACK)
                    if (const Obj<TavroEngine::Collider> col = cc->GetComponent<TavroEngine::Collider>();
                        col != nullptr)
                        col->set_enabled(true);
            }
            if (m_Move2D != nullptr)
                m_Move2D->SetDirectionY(b.ATK01_MOVE_SPD2);
            m_Eai = EAI_01_DECELE2;
        }
        CheckDead();
        return;
    case EAI_01_DECELE2:
        // The direction was set to this same speed when the state changed, so MoveY acts only if
        // it has risen since.
        MoveY(b.ATK01_MOVE_SPD2, 10.0f);
        CheckSe1(dt);
        if (m_Z < b.ATK01_POS_Z2) {
            m_Eai = EAI_01_DECELE3;
            if (m_Move2D != nullptr)
                m_Move2D->SetDirectionY(b.ATK01_MOVE_SPD3);
        }
        CheckDead();
        return;
    case EAI_01_DECELE3:
        MoveY(b.ATK01_MOVE_SPD3, 10.0f);
        CheckSe1(dt);
        killBelow(b.ATK01_POS_ZE);
        CheckDead();
        return;
    case EAI_02_APPEAR:
        StepAppear(b.ATK02_POS_Y, 1.0f, EAI_02_RUN);
        SpawnEffect(m_InEffect00Org);
        return;
    case EAI_02_RUN:
        StepRunWait(dt, b.ATK02_POS_Y, b.ATK02_OFS_Z, EAI_02_DECELE1);
        return;
    case EAI_02_DECELE1:
        // The third argument turns true slightly early: with m_NextZ at 10, as soon as m_Z is
        // below 10.1.
        MoveDecele(b.ATK02_MOVE_SPDX, b.ATK02_MOVE_SPDZ, m_Z < m_NextZ + 0.1f, false);
        return;
    case EAI_02_PAUSE1:
        if (m_WaitCount > 0) {
            const float old = m_WaitCount;
            m_WaitCount -= dt;
            // Passes once, in the frame that crosses the mark, and only in the pause whose end
            // fires the ball.
            if (old >= b.ATK02_WAIT_2 && m_WaitCount < b.ATK02_WAIT_2 && m_SubInfo == 1) {
                AnimBool(b.STATE_ATTACK2, true);
                SpawnEffect(m_ThunderBallStart_00Org);
            }
            if (m_WaitCount < 0) {
                m_Eai = EAI_02_DECELE1;
                m_NextZ = m_Z - b.ATK02_OFS_Z;
                // The enemy heads back to the lane it came from on the next move.
                std::swap(m_X0, m_X1);
                if (m_SubInfo >= 1 && --m_SubInfo == 0)
                    FireThunderBall(false);
            }
        }
        CheckDead();
        return;
    default:
        return;
    }
}

void cChaseEnemy003::Arrive() {
    if (m_Move2D != nullptr)
        m_Move2D->SetDirection(0, 0);
    m_Eai = EAI_02_PAUSE1;
    m_WaitCount = m_Beh->ATK02_WAIT_1;
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy003, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy003::preload);
    klass.Method("unload", &cChaseEnemy003::unload);
}

} // namespace Tovrin1::Chase
