#pragma once

// The behaviour on the prefab of enemy type 017, the slasher robot: one attack run (ActionAttack1) for every enemy
// of the type (its logic object enters every kind as ENEMY_017_01): up the course to ATK01_POS_Z1, a sway from side
// to side with half-second stops for ATK01_WAIT2, the rolling attack (an effect carrying the type's attack, freeze
// and suction cancelled) for ATK01_WAIT3 and a hold, then away to ATK01_POS_ZE and removed. It keeps and switches the
// damage-motion names the logic object plays (by sway direction, then for the leave). A missing animator or
// rolling-attack prefab skips those steps; the timings run on. Main thread only.

#include "game/chase/enemybehaviours/mbChaseEnemyShape.h"

namespace Tovrin1::Chase {
class cChaseEnemy017;
}

class mbChaseEnemy017 : public mbChaseEnemyShapeOf<mbChaseEnemy017, Tovrin1::Chase::cChaseEnemy017> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy017, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* SE_NAME = "en_017001";
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne006_001/";
    static inline Obj<TavroEngine::GameObject> m_RollingAttack_00Org;

    System::String SE_MOTOR_LOOP = u"se_chase_slasher_motor_loop";
    System::String SE_SPIN_ARM_LOOP = u"se_chase_slasher_spin_arm_loop";
    System::String SE_DEAD = u"se_dead";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String STATE_DEATH_RIGHT = u"death_right";
    System::String STATE_DEATH_LEFT = u"death_left";
    System::String STATE_DAMAGE_RIGHT = u"damage_right";
    System::String STATE_DAMAGE_LEFT = u"damage_left";
    System::String STATE_DAMAGE_RR = u"Damage_Right_Right";
    System::String STATE_DAMAGE_LL = u"Damage_Left_Left";
    System::String STATE_DAMAGE_RB = u"Damage_Right_Back";
    System::String STATE_DAMAGE_LB = u"Damage_Left_Back";
    System::String STATE_ATTACK001_RIGHT = u"attack001_right";
    System::String STATE_ATTACK001_LEFT = u"attack001_left";
    System::String STATE_ATTACK002_RIGHT = u"attack002_right";
    System::String STATE_ATTACK002_LEFT = u"attack002_left";
    System::String STATE_RIGHT_ROTATION = u"right_rotation";
    System::String STATE_RIGHT_ROTATION_SW = u"right_rotation_switch";
    System::String STATE_LEFT_ROTATION = u"left_rotation";
    System::String STATE_LEFT_ROTATION_SW = u"left_rotation_switch";
    System::String STATE_ATTACK003 = u"Attack003";
    System::String STATE_DAMAGE_RIGHT1 = u"Damage_Right";
    System::String STATE_DAMAGE_LEFT1 = u"Damage_Left";
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 5.0f;
    float LOCKOFF_POS_Z = 15.0f;
    float ATK01_POS_X0 = 0;
    float ATK01_POS_Z0 = -5.0f;
    float ATK01_POS_Z1 = 30.0f;
    float ATK01_POS_Y = 0.1f;
    float ATK01_POS_ZE = 10.0f;
    float ATK01_DIRECTION = 1.0f;
    float ATK01_WAIT1 = 2.0f;
    float ATK01_WAIT2 = 2.0f;
    float ATK01_WAIT3 = 2.0f;
    float ATK01_WAIT4 = 1.0f;
    float ATK01_SPEED1 = 2.0f;
    float ATK01_SPEED2 = 2.0f;
    float ATK01_DECELERATION = 10.0f;
    float DEAD_SPEED = 1.0f;
    float DEAD_MOVE_SPD = -0.4f;
    float ATK03_POS_Z0 = -5.0f;
    float ATK03_MOVE_SPD1 = 0.6f;
    float ATK03_MOVE_SPD2 = 0.6f;
    float ATK03_POS_ZA = 20.0f;
    float ATK03_MOVE_SPDX = 0.4f;
    float ATK04_POS_Z0 = -5.0f;
    float POS_Z_LIMIT = -10.0f;

    static void preload();
    static void unload();
    const System::String& LoopSe() const { return SE_MOTOR_LOOP; }
    // The sway's first target lane: from beyond a side, towards the other; near the middle, by the direction's
    // sign (0 counts as right).
    static float FirstSwayX(float x, float direction);

    void Start();
    void Update() { TrackPlane(); }

    IEnumerator StartAction();
    IEnumerator ActionAttack1();
    // Frozen means frozen or sucked in; a wall attack is not part of it, and a closing race does not stop it.
    IEnumerator CheckFreeze();

private:
    void Move(float x, float z, float speedX, float speedZ);
    void Stop();
    void SetBool(const System::String& name, bool value);
    void SetTrigger(const System::String& name);
    // The damage motions the logic object plays: RR or LL by the sway direction.
    void DamageBySway(bool dirRight);
    Obj<TavroEngine::GameObject> StartRollingAttack();
    static void EndRollingAttack(const Obj<TavroEngine::GameObject>& effect);
};
