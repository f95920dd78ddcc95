#pragma once

// The behaviour on the prefab of enemy type 084, the ice-and-claw beast (on the behaviour base mbChaseEnemy through
// mbChaseEnemyLinkedOf, with the base's own wait, freeze wait and death). Kind 01 (the claw rush): it appears and
// runs ahead ATK01_WAIT1, plays its attack motion and falls back towards the player (at most ATK01_WAIT2) until
// within ATK01_ATTACK_Z, then rushes ATK01_POS_LEN along the line to the player with its head turned, freeze and
// suction cancelled and its body's collision off, its second scratch effect carrying the hit for ATK01_EF_LIFE;
// it retreats to ATK01_POS_ZE with the head turning back. Kind 02 (the ice): it appears, waits, advances, casts
// (the circle and its sound, the head turned to the player's side outside a cone of ATK02_FRONT_DEGREE), drops the
// ice block (E0841) above the player, advances again and fades out. The logic object (cChaseEnemy084) sets
// m_Enemy, m_MakeMap and the tuning before Start. Main thread only.

#include "game/chase/bullet/cChaseBulletE0841.h"
#include "game/chase/enemybehaviours/mbChaseEnemyLinked.h"

namespace Tovrin1::Chase {
class cChaseEnemy084;
}

class mbChaseEnemy084 : public mbChaseEnemyLinkedOf<mbChaseEnemy084, Tovrin1::Chase::cChaseEnemy084> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy084, mbChaseEnemy)
public:
    static constexpr const char* SE_NAME = "en_084001";
    // Its sound prefab, like its effects, is whatever asset stands at the path, kept when it is a game object.
    static constexpr bool kSoundPrefabUntyped = true;
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne021_001/";
    // The flag of this type's loaded prefabs and its sound prefab.
    static inline bool s_Loaded = false;
    static inline Obj<TavroEngine::GameObject> s_SeObjOrg;
    static constexpr bool& LoadedFlag() { return s_Loaded; }
    static constexpr Obj<TavroEngine::GameObject>& SeObjOrgRef() { return s_SeObjOrg; }
    static inline Obj<TavroEngine::GameObject> s_InEffect00Org;
    static inline Obj<TavroEngine::GameObject> s_OutEffect00Org;
    static inline Obj<TavroEngine::GameObject> s_Aria_00Org;
    static inline Obj<TavroEngine::GameObject> s_ScratchAttack_00Org;
    static inline Obj<TavroEngine::GameObject> s_ScratchAttack_01Org;
    // Declared by the type's stored form; never loaded.
    static inline Obj<TavroEngine::GameObject> s_EyeLight_00_Org;

    System::String BODY_ROOT = u"en_021_001_body";
    float HORMING_RATE = 0.5f;
    float SIGNAL_POSY = -0.0579829f;
    System::String SE_APPEAR = u"se_appear";
    System::String SE_RUN_LOOP = u"se_chase_footstep_loop";
    System::String SE_MAGIC_CAST = u"se_chase_thornvale_magic_cast";
    System::String SE_MAKE_ICE = u"se_chase_nightmare_make_ice";
    System::String SE_FALL_ICE = u"se_chase_nightmare_fall_ice";
    System::String SE_CRASH_ICE = u"se_chase_nightmare_crash_ice";
    System::String SE_DAMAGE;
    System::String SE_CRY = u"se_chase_vexmaw_cry";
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
    float ATK02_POS_Z0 = 30.0f;
    float ATK02_WAIT1 = 1.0f;
    float ATK02_WAIT2A = 1.0f;
    float ATK02_DIR_WAIT1 = 0.5f;
    float ATK02_DIR_WAIT2 = 0.5f;
    float ATK02_DECELERATION = 10.0f;
    float ATK02_FRONT_DEGREE = 60.0f;
    float ATK02_BULLET_Y = 3.0f;
    float SE_VOLUME_WALL_HIT = 0.3f;
    float POS_Z_LIMIT = -10.0f;

    float m_Side = 0;
    Ref<Tovrin1::Chase::cChaseBulletE0841> m_frostveilBullet;
    Obj<TavroEngine::Transform> m_ControlTrans;
    Obj<TavroEngine::Transform> m_HipTrans;
    bool m_RunSe = false;
    Obj<TavroEngine::GameObject> m_magicCastEffect;
    float m_atk2MoveTargetZ = 0;
    // The claw's hitting scratch while it lives (the tests read it).
    Obj<TavroEngine::GameObject> m_scratchHit;

    // The attack properties, set by the logic object at the entry.
    float ATK01_WAIT1 = 0;
    float ATK01_MOVE_SPD1 = 0;
    float ATK01_ATTACK_Z = 0;
    float ATK01_MOVE_SPD2 = 0;
    float ATK01_POS_LEN = 0;
    float ATK02_WAIT2 = 0;
    float ATK02_MOVE_SPD2 = 0;
    float ATK02_BULLET_WAIT = 0;
    float ATK02_BULLET_SPD = 0;
    float ATK02_BULLET_SCALE = 0;
    float ATK02_WAIT3 = 0;

    static void preload();
    static void unload();

    void Start();
    void Update();
    bool checkStopEnemyUpdate();
    void stopAllEffect() override;
    // A hit: the damage motion while the run plays, else the cry.
    void Damage();
    void FadeOutEffect();
    bool setAtk1MoveSpd1();
    bool setAtk2MoveSpd2();
    // Turns the head towards the player's side before the cast (none inside the front cone).
    void setNeckDirection();
    void createMagicCastEffect();
    void createFrostveilEffect();
    void destroyMagicCastEffect();
    float get_Collision2DX() const;
    float get_Collision2DZ() const;
    void ResetCollision2D();

    IEnumerator StartAction();
    IEnumerator ActionAttack1();
    IEnumerator ActionAttack1A();
    IEnumerator ActionAttack2();
    IEnumerator ActionAttack2A();
    IEnumerator ActionAttack2B();
    IEnumerator CheckFreeze();
    IEnumerator ActionDeadCoroutine();

private:
    Obj<cChaseMove2D> Mover() const;
    Obj<TavroEngine::GameObject> SpawnAt(const Obj<TavroEngine::GameObject>& org,
                                         const Obj<TavroEngine::Transform>& parent);
};
