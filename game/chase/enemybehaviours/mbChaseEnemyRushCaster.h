#pragma once

// The rushing casters 046 (fire) and 047 (ice): by its kind the enemy rushes (01: run ahead, run back, rush at the
// player with the claw that hurts, return to its depth line) or casts (02: drift, magic circle, turn to the
// player's side, the type's spell, drift on, a second of fade-out). Every timed phase stands still while the enemy
// is held; the stop check ends an attack at the race's close (fading the enemy out) or at a death (the death
// second). Written once over TBase, the behaviours' shape for 046 (it derives from ScriptBehaviour) or
// mbChaseEnemyLinkedOf for 047 (it derives from mbChaseEnemy). T gives: EFFPATH, kRushFile, kScratchFile,
// kRushAttack (the claw's attack kind), kRenewRunAhead (the run-ahead's direction set on every pass), the cast's
// Fire(), Damage(), ActionDead() and its sound fields; TEnemy is its logic class. Main thread only.

#include "game/chase/enemybehaviours/mbChaseEnemy.h"
#include "game/chase/stage/eStageParamKind.h"

template <class T, class TEnemy, class TBase> class mbChaseEnemyRushCasterOf : public TBase {
public:
    static inline Obj<TavroEngine::GameObject> m_InEffect00Org;
    static inline Obj<TavroEngine::GameObject> m_OutEffect00Org;
    static inline Obj<TavroEngine::GameObject> m_Aria_00Org;
    static inline Obj<TavroEngine::GameObject> m_ScratchAttack_00Org;
    static inline Obj<TavroEngine::GameObject> m_ScratchAttack_01Org;

    System::String BODY_ROOT;
    float SIGNAL_POSY = -0.0579829f;
    System::String SE_APPEAR = u"se_appear";
    System::String SE_RUN_LOOP = u"se_chase_footstep_loop";
    System::String SE_MAGIC_CAST = u"se_chase_cindrelk_magic_cast";
    System::String SE_CRY = u"se_chase_oculith_cry";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String SINFO_RUN = u"Base Layer.Run";
    System::String STATE_DEATH = u"Death";
    System::String STATE_ATTACK1 = u"Attack001";
    System::String STATE_DIRECTION = u"Direction";
    float LOCKON_POS_Z = 15.0f;
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 0;
    float ATK01_ROT_SCALE = 4.0f;
    float ATK01_WAIT2 = 10.0f;
    float ATK01_EF1_TIME = 0.2f;
    float ATK01_EF_TIME = 0.9f;
    float ATK01_EF_LIFE = 0.5f;
    float ATK01_MOTION_SPD = 1.2f;
    float ATK01_POS_ZE = 0;
    float ATK01_DECELERATION = 10.0f;
    float ATK01_WALL_LIMIT = 2.7f;
    float ATK01_TIME_SCALE1 = 0.5f;
    float ATK01_TIME_SCALE2 = 0.5f;
    float ATK02_WAIT1 = 1.0f;
    float ATK02_WAIT2A = 1.0f;
    float ATK02_DIR_WAIT1 = 0.5f;
    float ATK02_DIR_WAIT2 = 0.5f;
    float ATK02_FRONT_DEGREE = 60.0f;
    float SE_VOLUME_WALL_HIT = 0.3f;
    float POS_Z_LIMIT = -10.0f;
    float m_Side = 0;
    bool m_RunSe = false;
    // The attack properties the logic object sets at entry (the registry offers them as get_/set_ methods).
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK01_WAIT1)
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK01_MOVE_SPD1)
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK01_ATTACK_Z)
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK01_MOVE_SPD2)
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK01_POS_LEN)
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK02_WAIT2)
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK02_MOVE_SPD2)
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK02_BULLET_SPD)
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK02_BULLET_SCALE)
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK02_WAIT3)

    static void preload();
    static void unload();
    const System::String& LoopSe() const { return SE_RUN_LOOP; }

    void FadeOutEffect();
    // PlayAudio at a third of the volume (a fireball bursting on a wall).
    void PlayAudioSmall(const System::String& str, const Obj<TavroEngine::GameObject>& targetObj);

    IEnumerator ActionAttack1();
    IEnumerator ActionAttack1A();
    IEnumerator ActionAttack2();
    IEnumerator ActionAttack2A();
    IEnumerator ActionAttack2B();
    IEnumerator CheckFreeze();

protected:
    // The kind's attack at Start, then the type's sound body.
    void StartAttack();
    // The run loop follows the animator's run state; the place follows the 2D body; a death or the race's close is
    // noticed within a frame even while no attack runs.
    void RushCasterUpdate();
    bool checkStopEnemyUpdate();
    Obj<TavroEngine::GameObject> SpawnAt(const Obj<TavroEngine::GameObject>& org,
                                         const Obj<TavroEngine::GameObject>& at);
    IEnumerator Drift(float t, float x, float z, float spd);
    // The claw's attack bool on the animator (there is one).
    void SetAttackBool(bool value);

private:
    float m_ATK01_WAIT1 = 0;
    float m_ATK01_MOVE_SPD1 = 0;
    float m_ATK01_ATTACK_Z = 0;
    float m_ATK01_MOVE_SPD2 = 0;
    float m_ATK01_POS_LEN = 0;
    float m_ATK02_WAIT2 = 0;
    float m_ATK02_MOVE_SPD2 = 0;
    float m_ATK02_BULLET_SPD = 0;
    float m_ATK02_BULLET_SCALE = 0;
    float m_ATK02_WAIT3 = 0;
};
