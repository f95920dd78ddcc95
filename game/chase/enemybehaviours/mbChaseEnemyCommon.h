#pragma once

// The members the behaviours of the later enemy types share (056 onwards) whose class derives directly from
// ScriptBehaviour (the first family: 056, 057, 060, 064, 065, 068). Each keeps its declared parent and its
// capitalised coroutine names (coroutines may be started by name); this template gives them the members once, on
// top of the sound shape (mbChaseEnemySound.h: sound prefab, sound body, PlayAudio/StopAudio):
//   - the collision-plane position (m_X, m_Y, m_Z, m_ScaleX, m_ScaleZ), kept from the logic object's 2D body;
//   - the stop test (the race closing, or hit points 0 / the dead state, which starts the death once);
//   - the waits: CheckFreeze (a hold that begins with a wall attack drops the enemy to the road and lifts it back
//     afterwards), ActionWait (aimed or not), ActionMoveHeight (height moves queue, never overlap);
//   - the appearance (ActionAppear: collision on, fade in, entry effect, sink to ATK_DEFAULT_Y), the exit
//     (ActionRiseFadeOut: aim, then lock-on and collision off, escape motion, fade-out, kill) and ActionDead;
//   - the aim (aimForPlayerDirection turns "control" the short way; calculateAttackDirection), the animator
//     calls and EffectStop.
// The second family (058, 080, 084) derives from mbChaseEnemy: the same members on its fields through
// mbChaseEnemySecondFamilyOf (mbChaseEnemySecondFamily.h), with the family's lower-camel coroutine names.
//
// T is the behaviour and names: its sounds SE_APPEAR and SE_MOVE, STATE_ESCAPE, the heights and times
// ATK_APPEAR_Y, ATK_APPEAR_FALL_TIME, ATK_DEFAULT_Y, ATK_DISAPPEAR_RISE_TIME, ATK_DISAPPEAR_FADE_TIME, its turn
// rate (TurnRate()), its entry effect (InEffect()) and its running effects (StopRunningEffects(), called by
// Update when the stop test holds). TEnemy is its logic class: SetFadeIn, SetFadeTime, SetEai and EAI_KILL besides
// the chase object's members. A type needs only what the members it uses read: the members are instantiated as
// they are used (a type with its own start sound or freeze wait names none of the others). Definitions in
// mbChaseEnemyCommonImpl.h, included by the types' sources. Main thread only; the coroutines share the fields
// without locks.

#include "engine/script/api/Vector3.h"
#include "game/chase/enemybehaviours/mbChaseEnemySound.h"

#include <type_traits>

#define TAVRO_COMMON_PLANE_FIELDS(C) &C::m_X, &C::m_Y, &C::m_Z, &C::m_ScaleX, &C::m_ScaleZ

// The first family's fields (the second family has them in mbChaseEnemy).
template <class T, class TEnemy> class mbChaseEnemyCommonFieldsOf : public mbChaseEnemySoundOf<T, TEnemy> {
public:
    float m_X = 0;
    float m_Y = 0;
    float m_Z = 0;
    float m_ScaleX = 0;
    float m_ScaleZ = 0;
    bool m_Suctioned = false;
    bool m_DamageMotionEnable = true;
    bool m_deadedEnemy = false;
    bool workingMoveHeight = false;
    bool& MoveHeightFlag() { return workingMoveHeight; }
    TavroEngine::Vector3 m_firstDeg;
    bool m_memoryFirstDeg = false;
    float m_LastYDeg = 0;
};

template <class T, class TEnemy, class TBase = mbChaseEnemyCommonFieldsOf<T, TEnemy>>
class mbChaseEnemyCommonOf : public TBase {
public:
    // The second family (derived from mbChaseEnemy) animates and aims through the base's members.
    static constexpr bool kSecondFamily = std::is_base_of_v<mbChaseEnemy, TBase>;

    TEnemy* Enemy() const { return this->m_Enemy.Get(); }

    // True when the behaviour must stop acting: the race closes, or the enemy is dead (which starts the death).
    bool checkStopEnemyUpdate();
    void SetAnimationParameter(const System::String& stateName, bool value);
    void SetAnimationParameter(const System::String& stateName, float value);
    // True without an animator, so waits on a motion pass to their timed part.
    bool checkCurrentAnimation(const System::String& animationName) const;
    void aimForPlayerDirection();
    // The aim's steps after the angle: the one-time record of the control node's parent's angles (m_firstDeg), then
    // the turn of "control" towards yDeg at the type's rate, the short way round.
    void TurnControlTowards(float yDeg);
    void RecordFirstDeg();
    TavroEngine::Vector3 calculateAttackDirection() const;
    // Every Eff_EnemyEffFade under `effect` fades itself out.
    static void EffectStop(const Obj<TavroEngine::GameObject>& effect);
    void ResetCollision2D();

    IEnumerator CheckFreeze();
    IEnumerator ActionDead();
    IEnumerator ActionMoveHeight(float targetHeight, float time);
    IEnumerator ActionAppear();
    IEnumerator ActionWait(float waitTime, bool aimmingEnable);
    // The appearance, then waitTime of turning towards the player (each step: aim, count, stop test, freeze wait).
    IEnumerator ActionAppearAimed(float waitTime);
    IEnumerator ActionRiseFadeOut(float waitTime);
    IEnumerator StartAction();

    // What a type does first in its death (its live effects stopped); nothing by default.
    void BeforeDeath() {}
    // The flag that keeps the death single: m_deadedEnemy unless the type names its own.
    bool& DeadFlag() { return this->m_deadedEnemy; }
    // A type whose stop in a freeze rise or in its exit waits for the death before it ends (T::kStopWaitsForDeath),
    // and whose death keeps the kill state every frame until the enemy is removed (T::kKillEveryFrame).
    static constexpr bool StopWaitsForDeath() {
        if constexpr (requires { T::kStopWaitsForDeath; })
            return T::kStopWaitsForDeath;
        else
            return false;
    }
    // A type whose freeze wait knows no nested wall hold and, after the rise, tests the hit points (waiting for the
    // death) and ends without a further frame, and whose height moves end on the hit points rather than on the
    // stop test (T::kHoldTestsHitPoints).
    static constexpr bool HoldTestsHitPoints() {
        if constexpr (requires { T::kHoldTestsHitPoints; })
            return T::kHoldTestsHitPoints;
        else
            return false;
    }
    static constexpr bool KillEveryFrame() {
        if constexpr (requires { T::kKillEveryFrame; })
            return T::kKillEveryFrame;
        else
            return false;
    }
    // What a type does after each step of a height move (080 aims); nothing by default.
    void AfterHeightStep() {}

    // The turn of one aim step: from `last` towards `angle` (both in degrees) by `t` of the way, the short way
    // round, wrapped into -180 to 180.
    static float TurnYaw(float last, float angle, float t);

protected:
    // Start's shared steps, after the type chose its attack: the stage's scales, the attack, the sound body and
    // animator, StartAction, the appearance height.
    void CommonStartScales();
    void CommonStartTail();
    // Update's shared steps: the plane position, and the running effects stopped when the stop test holds.
    void CommonUpdate();
    T& self() { return *static_cast<T*>(this); }
    // StartCoroutine, answering what to yield to wait for it.
    Ref<TavroEngine::Coroutine> Run(IEnumerator routine) { return this->StartCoroutine(std::move(routine)); }
};
