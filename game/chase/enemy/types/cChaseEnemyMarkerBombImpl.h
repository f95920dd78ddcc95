/*
 * Supplies what the marker bombs add to the shared bomb code: loading their templates, choosing a
 * pattern per kind, the hit sound, the death clean-up and the frame steps of pattern 1. SetupKind
 * picks the start state, and StepKind then moves m_Eai along from frame to frame, with m_WaitCount
 * as the timer between stages. The warning marker is held in m_Yokoku from the step that lays it,
 * so that BeforeDead can end it when the bomb dies early.
 */
#pragma once

// The definitions of cChaseEnemyMarkerBombOf, included by the sources of types 015 and 016 only.

#include "game/chase/enemy/types/cChaseEnemyBombImpl.h"
#include "game/chase/enemy/types/cChaseEnemyMarkerBomb.h"
#include "game/chase/enemybehaviours/mbChaseEnemy.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseSe.h"

namespace Tovrin1::Chase {

template <class T, class TBeh> void cChaseEnemyMarkerBombOf<T, TBeh>::preload() {
    // A repeated call loads nothing; unload clears the flag, so the next preload loads the
    // templates again.
    if (T::m_Loaded)
        return;
    using namespace FrameDetail;
    T::m_EnemyOrg = Load(Chase(T::kEnemyPrefab));
    T::m_HitEffect01Org = Load(Chase("Effect/Hit/Eff_Hit_Demo_00.prefab"));
    T::m_HitEffect02Org = Load(Chase("Effect/Hit/Eff_KnockHit_Demo_00.prefab"));
    T::m_OutEffect00Org = Load(Chase(kOutEffect));
    T::LoadBomb();
    T::m_Loaded = true;
}

template <class T, class TBeh> void cChaseEnemyMarkerBombOf<T, TBeh>::unload() {
    T::ClearCommon();
    T::ClearBomb();
    T::m_Loaded = false;
}

// Needs at least one value in target, as target[0] is read without a length test. The last branch
// takes every kind that is not one of the first two, so it relies on unknown kinds having been
// refused earlier.
template <class T, class TBeh>
void cChaseEnemyMarkerBombOf<T, TBeh>::SetupKind(const cChaseEnemyKindRow& row, int32_t,
                                                 std::span<const int32_t> target) {
    const TBeh& b = *this->m_Beh;
    if (row.kind == T::kKinds[0].kind) {
        this->SetParam1(target[0]);
        this->m_Type = cChaseEnemy::eAIType::AI_PATTERN1;
        this->m_Z = b.ATK01_POS_Z0;
        this->m_Eai = EAI_01_APPEAR;
    } else if (row.kind == T::kKinds[1].kind) {
        this->SetParam1(target[0]);
        this->m_Type = cChaseEnemy::eAIType::AI_PATTERN2;
        this->m_Z = b.ATK02_POS_Z0;
        this->m_Eai = EAI_02_APPEAR;
    } else {
        // This class's own SetParam3, which also zeroes m_SwingSize after the shared set-up.
        SetParam3(target[0]);
        this->m_Type = cChaseEnemy::eAIType::AI_PATTERN1;
        this->m_Z = b.ATK03_POS_Z0;
        this->m_Eai = EAI_03_APPEAR;
    }
}

template <class T, class TBeh> System::String cChaseEnemyMarkerBombOf<T, TBeh>::ObjectName(eItemKind kind) {
    const char* suffix = kind == T::kKinds[0].kind ? "_01" : kind == T::kKinds[1].kind ? "_02" : "_03";
    return System::String::FromUTF8(std::string(T::kName) + suffix);
}

template <class T, class TBeh> void cChaseEnemyMarkerBombOf<T, TBeh>::EntryTail(int32_t delay) {
    // May find no clip holder; PlayHit tests for that, so such a model is simply silent.
    m_AudioClip = this->m_Object->template GetComponentInChildren<cChaseAudioClip>();
    cChaseEnemyBombOf<T, TBeh>::EntryTail(delay);
    Logger::info("=== Entry " + std::string(Chase::ToString(this->m_Kind)));
}

template <class T, class TBeh> void cChaseEnemyMarkerBombOf<T, TBeh>::PlayHit() {
    // The length test guards the index below: SE_SWORD_HIT is 0, so one clip is enough.
    if (m_AudioClip == nullptr || m_AudioClip->m_AudioClip == nullptr || m_AudioClip->m_AudioClip->Length() < 1 ||
        this->m_Object == nullptr)
        return;
    if (const Obj<TavroEngine::AudioClip> c = (*m_AudioClip->m_AudioClip)[SE_SWORD_HIT]; c != nullptr)
        if (cChaseSe::PlayAtObj(this->m_Object, c, false, false) != nullptr)
            ChaseSoundTrace::Started(c->name().ToUTF8());
}

template <class T, class TBeh> void cChaseEnemyMarkerBombOf<T, TBeh>::setDeadByGimmick() {
    this->m_State = cChaseEnemy::eAIState::AI_STATE_DEAD;
    this->m_Eai = T::EAI_DEAD;
    this->self().SetDead(cChaseEnemy::eCauseOfDeath::HIT_TO_FENCE);
    this->DestroyLockOn();
    // Zeroed here because kDeathKeepsHp leaves the hit points to the caller of the death.
    this->m_HP = 0;
}

template <class T, class TBeh> void cChaseEnemyMarkerBombOf<T, TBeh>::BeforeDead() {
    if (this->m_InforLoopObj != nullptr)
        TavroEngine::Object::Destroy(this->m_InforLoopObj);
    this->m_InforLoopObj = nullptr;
    // The warning ends with its bomb.
    if (this->m_Yokoku != nullptr)
        this->m_Yokoku->Kill();
}

// Steps only the pattern 1 states; any other state leaves through default, without the CheckDead
// at the end.
template <class T, class TBeh> void cChaseEnemyMarkerBombOf<T, TBeh>::StepKind(float) {
    const TBeh& b = *this->m_Beh;
    const float dt = TavroEngine::Time::deltaTime();
    const float w = this->m_SwingW;
    switch (this->m_Eai) {
    // Lasts a single frame: it starts the fade-in and sets the wait that EAI_01_RUN counts down.
    case EAI_01_APPEAR:
        this->m_Xadd = 0;
        this->m_WaitCount = 1.0f;
        this->SetFadeIn(true);
        this->Dir(w, b.ATK01_MOVE_SPD1Y);
        this->Spawn(this->m_InEffect00Org, this->m_Object, this->m_Object);
        this->m_Eai = EAI_01_RUN;
        return;
    case EAI_01_RUN:
        this->Dir(w, b.ATK01_MOVE_SPD1Y);
        if (this->CountDown(dt)) {
            // Collision, m_Running and the lock-on mark are switched on together, once the wait
            // has run out.
            this->SetCollision2D(true);
            this->m_WaitCount = 0;
            this->m_Running = true;
            this->m_lapTime = 0;
            Arm();
            this->m_Eai = EAI_01_DECELE1;
        }
        break;
    case EAI_01_DECELE1:
        this->Dir(w, b.ATK01_MOVE_SPD1Y);
        // m_Z falls as the bomb flies in, so passing below ATK01_POS_Z1 ends the approach and
        // starts the ATK01_WAIT pause.
        if (this->m_Z < b.ATK01_POS_Z1) {
            this->Dir(0, 0);
            this->m_WaitCount = b.ATK01_WAIT;
            this->m_Eai = EAI_01_DECELE2;
        }
        break;
    case EAI_01_DECELE2:
        this->Dir(0, 0);
        if (this->CountDown(dt)) {
            this->AnimBool(b.STATE_ATTACK001, true);
            this->m_Yokoku = MakeRef<cChaseBulletE0141>(this->m_MakeMap->gameObject());
            // The marker is laid at the bomb's own position. If its entry fails, the reference is
            // dropped so BeforeDead has nothing to kill, and the explosion still follows after
            // ATK01_BOMB_TIME.
            if (this->m_Yokoku->EntryDirect(this->m_MakeMap->transform(), this->m_X, this->m_Y, this->m_Z) == nullptr)
                this->m_Yokoku = nullptr;
            else
                this->m_MakeMap->AddBullets(this->m_Yokoku);
            this->m_WaitCount = b.ATK01_BOMB_TIME;
            this->m_Eai = EAI_01_STOP1;
        }
        break;
    case EAI_01_STOP1:
        this->Dir(0, 0);
        if (this->CountDown(dt)) {
            const Ref<cChaseBulletE0142> bomb = MakeRef<cChaseBulletE0142>(this->m_MakeMap->gameObject());
            // Set before EntryDirect, so the value is already in place when the explosion enters.
            bomb->SPEED_DECELERATION = b.ATK01_DECELERATION;
            if (bomb->EntryDirect(this->m_MakeMap->transform(), this->m_X, this->m_Y, this->m_Z) != nullptr)
                this->m_MakeMap->AddBullets(bomb);
            this->m_WaitCount = 0;
            // The bomb goes even when the explosion could not be entered, and the return skips
            // CheckDead for this frame.
            this->HideAndKill();
            return;
        }
        break;
    default:
        return;
    }
    this->self().CheckDead();
}

} // namespace Tovrin1::Chase
