#pragma once

// The behaviour on the prefab of enemy type 028, the fire beast: by its kind it passes (01: fade in, drift, fade
// out), claws (02: run ahead, run back, lunge at the player with the scratch that hurts, return to its depth line)
// or casts (03: drift, magic circle, turn to the player's side, a homing fireball cChaseBulletE0281 with its muzzle
// flash cChaseBulletE0282, drift on). Every timed phase stands still while the enemy is held (frozen, sucked in or
// wall-attacked) and a kill found between steps ends the attack with the death second. The logic object
// (cChaseEnemy028) sets m_Enemy, m_MakeMap and the tuning before Start and removes the enemy once the behaviour
// sets its kill state. Main thread only.

#include "game/chase/enemybehaviours/mbChaseEnemyShape.h"

namespace Tovrin1::Chase {
class cChaseEnemy028;
}

class mbChaseEnemy028 : public mbChaseEnemyShapeOf<mbChaseEnemy028, Tovrin1::Chase::cChaseEnemy028> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy028, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* SE_NAME = "en_028001";
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne011_001/";
    static inline Obj<TavroEngine::GameObject> m_InEffect00Org;
    static inline Obj<TavroEngine::GameObject> m_OutEffect00Org;
    static inline Obj<TavroEngine::GameObject> m_Aria_00Org;
    static inline Obj<TavroEngine::GameObject> m_ScratchAttack_00Org;
    static inline Obj<TavroEngine::GameObject> m_ScratchAttack_01Org;

    System::String BODY_ROOT = u"en_011_001_body";
    float HORMING_RATE = 0.5f;
    float SIGNAL_POSY = -0.0579829f;
    System::String SE_APPEAR = u"se_appear";
    System::String SE_RUN_LOOP = u"se_chase_footstep_loop";
    System::String SE_MAGIC_CAST = u"se_chase_cindrelk_magic_cast";
    System::String SE_FIRE = u"se_chase_cindrelk_fire";
    System::String SE_FIRE_HIT = u"se_chase_cindrelk_fire_hit";
    System::String SE_CRY = u"se_chase_oculith_cry";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String SINFO_RUN = u"Base Layer.Run";
    System::String STATE_DEATH = u"Death";
    System::String STATE_DAMAGE = u"Damage";
    System::String STATE_ATTACK1 = u"Attack001";
    System::String STATE_DIRECTION = u"Direction";
    float LOCKON_POS_Z = 15.0f;
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 0;
    float ATK01_WAIT1 = 1.0f;
    float ATK01_WAIT2 = 9.0f;
    float ATK01_WAIT3 = 1.0f;
    float ATK01_MOVE_SPD2 = 1.0f;
    float DEAD_MOVE_SPD = -0.4f;
    float ATK02_WAIT1 = 1.0f;
    float ATK02_MOVE_SPD1 = 10.0f;
    float ATK02_ATTACK_Z = 1.0f;
    float ATK02_MOVE_SPD2 = 10.0f;
    float ATK02_POS_LEN = 30.0f;
    float ATK02_ROT_SCALE = 4.0f;
    float ATK02_WAIT2 = 10.0f;
    float ATK02_EF1_TIME = 0.6666f;
    float ATK02_EF_TIME = 0.6666f;
    float ATK02_EF_LIFE = 1.0f;
    float ATK02_POS_ZE = 0;
    float ATK02_DECELERATION = 10.0f;
    float ATK02_WALL_LIMIT = 2.7f;
    float ATK02_TIME_SCALE1 = 0.5f;
    float ATK02_TIME_SCALE2 = 0.5f;
    float ATK03_WAIT1 = 1.0f;
    float ATK03_WAIT2 = 1.0f;
    float ATK03_WAIT2A = 1.0f;
    float ATK03_DIR_WAIT1 = 0.5f;
    float ATK03_DIR_WAIT2 = 0.5f;
    float ATK03_MOVE_SPD2 = 10.0f;
    float ATK03_BULLET_SPD = 10.0f;
    float ATK03_BULLET_SCALE = 1.0f;
    float ATK03_WAIT3 = 1.0f;
    float ATK03_DECELERATION = 10.0f;
    float ATK03_FRONT_DEGREE = 60.0f;
    float POS_Z_LIMIT = -10.0f;
    float m_Side = 0;
    bool m_RunSe = false;

    static void preload();
    static void unload();
    const System::String& LoopSe() const { return SE_RUN_LOOP; }
    // The side the cast turns to for the player's offset (dx across, dz along the course, in metres): behind the
    // caster always a side (right when dx > 0); level or ahead a side only outside the frontal cone of
    // +-frontDegree around straight ahead (bounds inside the cone); 0 for no turn.
    static float CastSide(float dx, float dz, float frontDegree);

    void Start();
    void Update();
    void Damage() { DamageTriggerOrCry(*this); }
    // The fade-out effect at the behaviour's object (the logic object's death, the pass's end).
    void FadeOutEffect();

    IEnumerator ActionAttack1();
    IEnumerator ActionAttack2();
    IEnumerator ActionAttack2A();
    IEnumerator ActionAttack3();
    IEnumerator ActionAttack3A();
    IEnumerator ActionAttack3B();
    IEnumerator CheckFreeze();

private:
    // The same while the mover heads for (x, z) at speed spd along the course.
    IEnumerator Drift(float t, float x, float z, float spd);
    void Fire();
};
