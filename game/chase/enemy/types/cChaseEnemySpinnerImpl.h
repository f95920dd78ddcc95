/*
 * Runs a spinning enemy as a state machine: SetupKind picks the variant and first state from the
 * kind, and each StepKind call then runs the state in m_Eai, steering the 2D mover and comparing
 * m_X and m_Z with the behaviour's tuning values. Variants 1 and 2 appear, accelerate, attack with
 * a swerve and drop back, while variant 3 weaves between x = 2 and x = -2 until its time is up.
 * m_WaitCount has two uses: it delays the looped attack sound in variants 1 and 2 and times the
 * weave in variant 3. Once an attack effect exists, BeforeDead stops the looped sounds and
 * destroys it.
 */
#pragma once

// The definitions of cChaseEnemySpinnerOf, included by the sources of types 018 and 019 only.

#include "game/chase/enemy/cChaseEnemyFrameImpl.h"
#include "game/chase/enemy/types/cChaseEnemySpinner.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseSe.h"

namespace Tovrin1::Chase {

// Repeated calls cost nothing, because m_Loaded is set at the end and checked first. The two
// effect prefabs are statics of a class template, so each type holds its own pair.
template <class T, class TBeh> void cChaseEnemySpinnerOf<T, TBeh>::preload() {
    if (T::m_Loaded)
        return;
    T::LoadCommon();
    m_DrillAttack_00Org = FrameDetail::Load(EFFPATH + "Eff_en006_001_DrillAttack_00.prefab");
    m_TyphoonAttack_00Org = FrameDetail::Load(EFFPATH + "Eff_en006_001_TyphoonAttack_00.prefab");
    TBeh::preload();
    T::m_Loaded = true;
}

template <class T, class TBeh> void cChaseEnemySpinnerOf<T, TBeh>::unload() {
    T::ClearCommon();
    m_DrillAttack_00Org = m_TyphoonAttack_00Org = nullptr;
    TBeh::unload();
    // Without this reset the next preload would return at once and leave the prefabs null.
    T::m_Loaded = false;
}

// Decodes target[0], so the list needs at least one value. m_X must already hold the entry lane,
// because variant 3 chooses its first side from it.
template <class T, class TBeh>
void cChaseEnemySpinnerOf<T, TBeh>::SetupKind(const cChaseEnemyKindRow& row, int32_t, std::span<const int32_t> target) {
    const TBeh& b = *this->m_Beh;
    const int32_t t = target[0];
    const int32_t variant = row.kind == T::kKinds[0].kind ? 1 : row.kind == T::kKinds[1].kind ? 2 : 3;
    if (variant == 3) {
        // Thousands are the extra distance and the rest is the weave time in tenths: 12150 gives
        // m_MoveZ 12 and m_RambleTime 15.
        m_MoveZ = float(t / 1000);
        m_RambleTime = float(t % 1000) * 0.1f;
        m_TurnRight = row.kind == T::kKinds[2].kind;
        // The first crossing goes to the opposite side: from x = -1 the target is 2, from x = 1 or
        // the centre it is -2.
        this->m_Target = this->m_X < 0 ? 2 : -2;
        this->m_Type = cChaseEnemy::eAIType::AI_PATTERN1;
        this->m_Eai = EAI_03_APPEAR;
        this->m_Z = b.ATK03_POS_Z0;
        return;
    }
    // 100 or more: the right-hand animations; the last two digits are the swerve lane.
    m_TurnRight = t > 99;
    // Here m_Target is a lane number with 2 at x = 0: 103 gives lane 3, which the swerve later
    // steers to as x = 1. In variant 3 the same member holds an x position directly.
    this->m_Target = t > 99 ? t - 100 : t;
    this->m_Type = variant == 1 ? cChaseEnemy::eAIType::AI_PATTERN1 : cChaseEnemy::eAIType::AI_PATTERN2;
    this->m_Eai = variant == 1 ? EAI_01_APPEAR : EAI_02_APPEAR;
    this->m_Z = variant == 1 ? b.ATK01_POS_Z0 : b.ATK02_POS_Z0;
    // This name must belong to the same side as the attack animation StartAttack switches on,
    // since the swerve state ends only when the animator reports it.
    if (variant == 1)
        ATK_TURN_END = m_TurnRight ? b.ATK01_TURN_R_END : b.ATK01_TURN_L_END;
    else
        ATK_TURN_END = m_TurnRight ? b.ATK02_TURN_R_END : b.ATK02_TURN_L_END;
}

template <class T, class TBeh> System::String cChaseEnemySpinnerOf<T, TBeh>::ObjectName(eItemKind kind) {
    if (kind == T::kKinds[0].kind)
        return System::String::FromUTF8(T::kName01);
    if (kind == T::kKinds[1].kind)
        return System::String::FromUTF8(T::kName02);
    return cChaseEnemyFrameOf<T, TBeh>::ObjectName(kind);
}

template <class T, class TBeh> void cChaseEnemySpinnerOf<T, TBeh>::EntryTail(int32_t delay) {
    // The kind set the first state; the frame's tail would set the type's first running state.
    const int32_t first = this->m_Eai;
    // Clip reads its sounds from this component, so a model without one runs silently through the
    // same states.
    m_AudioClip = this->m_Object->template GetComponentInChildren<cChaseAudioClip>();
    cChaseEnemyFrameOf<T, TBeh>::EntryTail(delay);
    this->m_Eai = first;
}

// Returns null for a clip the model lacks, and the callers then skip the sound: a list of three
// clips has no SE_SWORD_HIT, which is index 3. Only the upper bound is tested, so pass eACID
// values.
template <class T, class TBeh> Obj<TavroEngine::AudioClip> cChaseEnemySpinnerOf<T, TBeh>::Clip(int32_t id) const {
    if (m_AudioClip == nullptr || m_AudioClip->m_AudioClip == nullptr || id >= m_AudioClip->m_AudioClip->Length())
        return nullptr;
    return (*m_AudioClip->m_AudioClip)[id];
}

template <class T, class TBeh> void cChaseEnemySpinnerOf<T, TBeh>::PlayHit() {
    if (const Obj<TavroEngine::AudioClip> c = Clip(SE_SWORD_HIT); c != nullptr && this->m_Object != nullptr)
        cChaseSe::PlayAtObj(this->m_Object, c, false, false);
}

// A wait of 0.5 with steps of 0.2 goes to 0.3, 0.1, then below zero, so the third call plays the
// sound. The count is then fixed at 0 and the first test blocks further calls. If the race is not
// running at that moment, the sound is dropped, not postponed. A wait that starts at 0 or less
// plays nothing.
template <class T, class TBeh> void cChaseEnemySpinnerOf<T, TBeh>::CheckSe1(float deltaTime, int32_t id) {
    if (this->m_WaitCount <= 0)
        return;
    this->m_WaitCount -= deltaTime;
    if (this->m_WaitCount > 0)
        return;
    this->m_WaitCount = 0;
    if (this->m_MakeMap->IsRaceStatRace())
        if (const Obj<TavroEngine::AudioClip> c = Clip(id); c != nullptr)
            m_AttackAudio = cChaseSe::PlayAtObj(this->m_Object, c, true, false);
}

template <class T, class TBeh> void cChaseEnemySpinnerOf<T, TBeh>::StartMotor() {
    // Comes before the race and clip tests so that the collision change applies even when no motor
    // sound starts.
    this->SetCollision2D(false);
    if (this->m_MakeMap->IsRaceStatRace())
        if (const Obj<TavroEngine::AudioClip> c = Clip(SE_MOTOR_LOOP); c != nullptr)
            this->m_RunSePlayer = cChaseSe::PlayAtObj(this->m_Object, c, true, false);
}

// Called on every step past the marker distance; m_LockOnVis lets only the first one act. While
// there is no lock-on object the flag stays clear, so a later call can still show it.
template <class T, class TBeh> void cChaseEnemySpinnerOf<T, TBeh>::ShowLockOnOnce() {
    if (this->m_LockOnObj != nullptr && !this->m_LockOnVis) {
        this->m_LockOnVis = true;
        this->SetVisibleLockOn(true);
    }
}

template <class T, class TBeh> void cChaseEnemySpinnerOf<T, TBeh>::Hide() {
    if (this->m_Object != nullptr)
        this->m_Object->SetActive(false);
}

template <class T, class TBeh> void cChaseEnemySpinnerOf<T, TBeh>::NoFloor() {
    if (this->m_Eai == EAI_01_APPEAR || this->m_Eai == EAI_02_APPEAR) {
        // Hidden at once; the base age rule removes it later.
        Hide();
        this->m_State = cChaseEnemy::eAIState::AI_STATE_KILL;
        // StepKind has no case for EAI_NONE, so the run stands still from here.
        this->m_Eai = EAI_NONE;
        return;
    }
    cChaseEnemyFrameOf<T, TBeh>::NoFloor();
}

template <class T, class TBeh>
void cChaseEnemySpinnerOf<T, TBeh>::StartAttack(const System::String& anim, eStageParamKind kind, float decel,
                                                float speed, const Obj<TavroEngine::GameObject>& effect) {
    this->AnimBool(anim, true);
    this->SetCollision2D(false);
    this->SetCollisionOn();
    this->SetAttackInfo(kind, decel);
    if (this->m_Move2D != nullptr)
        this->m_Move2D->SetDirectionY(speed);
    if (effect != nullptr && this->m_Object != nullptr) {
        const Obj<TavroEngine::Transform> t = this->m_Object->transform();
        // The effect starts at the enemy's own place and is then parented to it, so it travels
        // with the enemy through the swerve.
        m_AttackObj = TavroEngine::Object::Instantiate(effect, t->position(), t->rotation());
        m_AttackObj->transform()->set_parent(t);
    }
}

// The two time values are not interchangeable: dt scales the death fade, while the waits count
// down with the engine's raw delta time.
template <class T, class TBeh> void cChaseEnemySpinnerOf<T, TBeh>::StepKind(float dt) {
    const TBeh& b = *this->m_Beh;
    const float rawDt = TavroEngine::Time::deltaTime();
    cChaseMove2D* mover = this->m_Move2D.Get();
    const auto lockOff = [&] {
        if (this->m_Z < b.LOCKOFF_POS_Z)
            this->DestroyLockOn();
    };
    const auto inTurnEnd = [&] {
        return this->m_Anim != nullptr && this->m_Anim->GetCurrentAnimatorStateInfo(0).IsName(ATK_TURN_END);
    };
    switch (this->m_Eai) {
    case EAI_DEAD:
        if (mover != nullptr)
            mover->SetDirectionY(b.DEAD_MOVE_SPD);
        // At dt = 1 a full alpha of 1 takes about 50 steps to reach zero; the clamp keeps it from
        // going negative.
        this->m_Alpha = std::max(this->m_Alpha - 0.02f * dt, 0.0f);
        if (this->m_Alpha <= 0) {
            Hide();
            this->m_State = cChaseEnemy::eAIState::AI_STATE_KILL;
            this->m_Eai = EAI_KILL;
        }
        return;
    // Lasts a single call: it loads the sound delay that CheckSe1 counts down in the following
    // states, sets the approach speed and moves on.
    case EAI_01_APPEAR:
    case EAI_02_APPEAR: {
        const bool one = this->m_Eai == EAI_01_APPEAR;
        this->m_WaitCount = one ? b.ATK01_WAIT2 : b.ATK02_WAIT2;
        if (mover != nullptr)
            mover->SetDirection(0, one ? b.ATK01_MOVE_SPD1 : b.ATK02_MOVE_SPD1);
        StartMotor();
        this->m_Eai = one ? EAI_01_ACCEL1 : EAI_02_ACCEL1;
        return;
    }
    case EAI_01_ACCEL1:
    case EAI_02_ACCEL1: {
        const bool one = this->m_Eai == EAI_01_ACCEL1;
        CheckSe1(rawDt, one ? SE_DRILL_LOOP : SE_TYPHOON_LOOP);
        if (this->m_Z >= (one ? b.ATK01_POS_ZA : b.ATK02_POS_ZA))
            ShowLockOnOnce();
        // The state must change in the same step as StartAttack, or each further step past this
        // distance would create another effect.
        if (this->m_Z > (one ? b.ATK01_POS_Z1 : b.ATK02_POS_Z1)) {
            if (one)
                StartAttack(m_TurnRight ? b.STATE_ATTACK001_RIGHT : b.STATE_ATTACK001_LEFT, T::kAttack1,
                            b.ATK01_DECELERATION, b.ATK01_MOVE_SPD2, m_DrillAttack_00Org);
            else
                StartAttack(m_TurnRight ? b.STATE_ATTACK002_RIGHT : b.STATE_ATTACK002_LEFT, T::kAttack2,
                            b.ATK02_DECELERATION, b.ATK02_MOVE_SPD2, m_TyphoonAttack_00Org);
            this->m_Eai = one ? EAI_01_ACCEL2 : EAI_02_ACCEL2;
        }
        this->self().CheckDead();
        return;
    }
    case EAI_01_ACCEL2:
    case EAI_02_ACCEL2: {
        const bool one = this->m_Eai == EAI_01_ACCEL2;
        CheckSe1(rawDt, one ? SE_DRILL_LOOP : SE_TYPHOON_LOOP);
        // The sideways speed is the remaining distance, so the swerve eases out: for lane 3 at x =
        // 0.2 it is 0.8, and at x = 1 it is 0.
        if (mover != nullptr)
            mover->SetDirectionX(float(this->m_Target - 2) - this->m_X);
        // The animation, not the lane reached, ends the swerve.
        if (inTurnEnd()) {
            if (mover != nullptr)
                mover->SetDirectionY(one ? b.ATK01_MOVE_SPD3 : b.ATK02_MOVE_SPD3);
            this->m_Eai = one ? EAI_01_DECELE1 : EAI_02_DECELE1;
        }
        this->self().CheckDead();
        return;
    }
    case EAI_01_DECELE1:
    case EAI_02_DECELE1: {
        const bool one = this->m_Eai == EAI_01_DECELE1;
        // A typhoon wait still running can expire while dropping back; an unfinished drill wait
        // stays where it is and starts no sound.
        if (!one)
            CheckSe1(rawDt, SE_TYPHOON_LOOP);
        lockOff();
        if (this->m_Z < (one ? b.ATK01_POS_ZE : b.ATK02_POS_ZE)) {
            Hide();
            this->m_Eai = EAI_KILL;
        }
        this->self().CheckDead();
        return;
    }
    case EAI_03_APPEAR:
        if (mover != nullptr)
            mover->SetDirection(0, b.ATK03_MOVE_SPD1);
        StartMotor();
        this->m_Eai = EAI_03_ACCEL1;
        return;
    case EAI_03_ACCEL1:
        if (mover != nullptr)
            mover->SetDirectionY(b.ATK03_MOVE_SPD1);
        if (this->m_Z >= b.ATK03_POS_ZA)
            ShowLockOnOnce();
        // The weave begins m_MoveZ beyond the distance at which the marker appears.
        if (this->m_Z > m_MoveZ + b.ATK03_POS_ZA) {
            this->AnimBool(m_TurnRight ? b.STATE_RIGHT_ROTATION : b.STATE_LEFT_ROTATION, true);
            if (mover != nullptr)
                mover->SetDirection(this->m_X >= float(this->m_Target) ? -b.ATK03_MOVE_SPDX : b.ATK03_MOVE_SPDX, 0);
            // Reusing this counter is possible because no variant 3 state calls CheckSe1.
            this->m_WaitCount = m_RambleTime;
            this->m_Eai = EAI_03_ACCEL2;
        }
        this->self().CheckDead();
        return;
    case EAI_03_ACCEL2:
        // When the time runs out, the step returns before the weave code, which would otherwise
        // overwrite the backward direction just set.
        if (this->m_WaitCount > 0) {
            this->m_WaitCount -= rawDt;
            if (this->m_WaitCount <= 0) {
                this->m_WaitCount = 0;
                this->AnimBool(m_TurnRight ? b.STATE_RIGHT_ROTATION : b.STATE_LEFT_ROTATION, false);
                if (mover != nullptr)
                    mover->SetDirection(0, -b.ATK03_MOVE_SPD2);
                this->m_Eai = EAI_03_DECELE1;
                this->self().CheckDead();
                return;
            }
        }
        // The weave: across to the far outer lane, then back.
        if (mover != nullptr)
            mover->SetDirection(this->m_X >= float(this->m_Target) ? -b.ATK03_MOVE_SPDX : b.ATK03_MOVE_SPDX, 0);
        // Turns 0.1 short of the target: moving right it reverses at x = 1.9 and the target
        // becomes -2, then at x = -1.9 it reverses again. Flipping the target also keeps the
        // direction chosen above correct on the next step.
        if (this->m_Target >= 1 && this->m_X >= float(this->m_Target) - 0.1f) {
            this->AnimBool(m_TurnRight ? b.STATE_RIGHT_ROTATION_SW : b.STATE_LEFT_ROTATION_SW, true);
            if (mover != nullptr)
                mover->SetDirectionX(-b.ATK03_MOVE_SPDX);
            this->m_Target = -2;
        } else if (this->m_Target < 0 && this->m_X <= float(this->m_Target) + 0.1f) {
            this->AnimBool(m_TurnRight ? b.STATE_RIGHT_ROTATION_SW : b.STATE_LEFT_ROTATION_SW, true);
            if (mover != nullptr)
                mover->SetDirectionX(b.ATK03_MOVE_SPDX);
            this->m_Target = 2;
        }
        this->self().CheckDead();
        return;
    case EAI_03_DECELE1:
        if (mover != nullptr)
            mover->SetDirectionY(-b.ATK03_MOVE_SPD2);
        lockOff();
        if (this->m_Z < b.ATK02_POS_ZE) {
            Hide();
            this->m_Eai = EAI_KILL;
        }
        this->self().CheckDead();
        return;
    default:
        return;
    }
}

// m_AttackObj doubles as the sign that an attack has begun; clearing it at the end makes a second
// call return at once.
template <class T, class TBeh> void cChaseEnemySpinnerOf<T, TBeh>::BeforeDead() {
    if (m_AttackObj == nullptr)
        return;
    if (this->m_RunSePlayer != nullptr)
        this->m_RunSePlayer->Stop();
    this->m_RunSePlayer = nullptr;
    if (m_AttackAudio != nullptr)
        m_AttackAudio->Stop();
    m_AttackAudio = nullptr;
    TavroEngine::Object::Destroy(m_AttackObj);
    m_AttackObj = nullptr;
}

template <class T, class TBeh> void cChaseEnemySpinnerOf<T, TBeh>::setDeadByGimmick() {
    PlayHit();
    this->m_State = cChaseEnemy::eAIState::AI_STATE_DEAD;
    // Entering EAI_DEAD directly makes the next StepKind call start the fade.
    this->m_Eai = EAI_DEAD;
    this->self().SetDead(cChaseEnemy::eCauseOfDeath::HIT_TO_FENCE);
    this->DestroyLockOn();
    this->m_HP = 0;
}

} // namespace Tovrin1::Chase
