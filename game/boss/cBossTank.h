#pragma once

// What the two forms of the tank (bosses 005 and 006) share, written once: the names and defaults both declare, the
// five effect templates of the vehicle folder, the start-up (animator, restart trigger, control object), the tyre
// smoke that follows the boss and is switched off in the attacks, the way an attack opens (its distance ahead of the
// player), steps, holds and closes, the launch of the support machine (far attack B), the shell lobbed close ahead
// (near attack A), the shots from battery C, the damage reactions and the death held where the boss fell. T declares
// its own attacks where they differ (far attack A, 005's near attack B) and these hooks:
//   kGuardedSteps  a step waits for the base's dead check and ends the attack on death (005), or a plain frame (006)
//   kIllSize       the ailment icon size
//   kSwordSound    the boss plays SE_SWORD_HIT on a plain hit (005)
//   kDeathWhileMoving  the death bool only while a move runs (006), or always (005)
//   ClockB, ClockNA    the guide clocks of far attack B and near attack A (null: none)
//   PreloadShots, StartSound, Entity, DeathFade
// The entity is the plain boss entity with the tank's parts (cChaseBossTank.h). Main thread only.

#include "game/boss/cBossBehaviour.h"

namespace TavroEngine {
class GameObject;
class Transform;
} // namespace TavroEngine

template <class T> class cBossTankOf : public cBossBehaviour {
public:
    using Clock = void (T::*)(float&, float);

    System::String STATE_ATTACK001 = u"attack001";
    System::String STATE_ATTACK001DIR = u"Direction";
    System::String STATE_DAMAGE_L = u"damage_left";
    System::String STATE_DAMAGE_R = u"damage_right";
    System::String STATE_DEATH = u"death";
    System::String STATE_RESTART = u"chase_restart_enemy";
    System::String STATE_ATTACK003 = u"attack003";
    float WALL_ATTACK_RADIUS = 1.0f;
    float WALL_ATTACK_LIMIT = 0.0f;
    float ACTION_WAIT = 0.5f;
    float ATK_A_WAIT1 = 2.0f;
    float ATK_A_WAIT2 = 0.5f;
    float ATK_A_SIGNAL_TIME = 1.5f;
    float ATK_A_POS_Z = 70.0f;
    float ATK_B_WAIT1 = 1.0f;
    float ATK_B_WAIT2 = 1.0f;
    float ATK_B_WAIT3 = 4.0f;
    float ATK_B_MUZZLE_SCALE = 0.1f;
    float ATK_B_POS_Z = 70.0f;
    float ATK_B_SUPPORT_LIFE = 2.5f;
    float ATK_NA_WAIT1 = 0.5f;
    float ATK_NA_WAIT2 = 0.1f;
    float ATK_NA_WAIT3 = 5.0f;
    float ATK_NA_POS_Z = 20.0f;
    float ATK_NA_POS_Z2 = 70.0f;
    float ATK_NA_BULLET_LIFE1 = 1.0f;
    float ATK_NA_BULLET_LIFE2 = 1.5f;
    float ATK_NA_BULLET_TOP_Y = 6.0f;
    float m_Angle1 = 0.0f;                        // run-time state
    float m_Angle2 = 0.0f;                        // run-time state
    Obj<TavroEngine::GameObject> m_TireSmokeObj;  // run-time state
    Obj<TavroEngine::GameObject> m_ControlObject; // run-time state
    float m_LastZ = 0.0f;                         // run-time state

    static constexpr const char* EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss003_Type001/";
    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_TireSmoke_00Org, m_TireTurnSmoke_00Org, m_MuzzleSmoke_00Org,
        m_SupportMachine_MuzzleSmoke_00Org, m_Signal_00Org;

    // What the last attacks fired and showed, for the trace of a fight.
    int32_t m_Shots = 0;
    int32_t m_Guides = 0;
    int32_t m_Signals = 0;

    void preload() override;
    void Start() override;
    void Update() override;
    IEnumerator ActionTypeAtkB() override;
    IEnumerator ActionTypeNAtkA() override;
    IEnumerator ActionTypeDead() override;
    void ExecDamage(int64_t damageValue, int32_t flag) override;
    void SetTireSmoke(bool val);
    // Whether an event at `at` fires in the clock's step from `c` to `n`.
    static bool ClockPasses(float c, float n, float at) { return c < at && n >= at; }

protected:
    T& Self() { return static_cast<T&>(*this); }
    static void UnloadEffects();
    // The m_Z at which the boss stands d ahead of the player.
    float FrontZ(float d) const;
    IEnumerator Opening(eAction action, float distance);
    // ResetCollision2D and one frame (006) or the dead check (005; m_StepDead on death).
    IEnumerator Step();
    // A hold of t at (x, z), the clock run each step; ends on death (m_StepDead).
    IEnumerator HoldAt(float t, float x, float z, Clock clock);
    void Closing();
    // An effect placed at `at` and parented to it; none when the template or the object is missing.
    static Obj<TavroEngine::GameObject> EffectAt(const Obj<TavroEngine::GameObject>& prefab,
                                                 const Obj<TavroEngine::GameObject>& at);
    void LaunchSmoke(float scale);
    // The shell of class S from battery C (its height and depth in the control object's frame) to (tx, tz), moved to
    // the battery and registered once it entered.
    template <class S> void Shell(float topY, float life1, float life2, bool values, float tx, float tz);
    void ShowGuide(int32_t guide);
    float m_Clock = 0;
    bool m_StepDead = false;
};
