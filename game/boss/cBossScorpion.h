#pragma once

// The scorpion machines (bosses 009 and 020), written once over the shared forms (cBossFormsOf: the long aim-on and
// aim-off, the turn toward the player, the short restart, the standard damage intake with a hurt animation per side;
// the standard death with the large robot fade). Far attack A leans toward the player from 55 ahead and fires 15
// volleys of two machine-gun impacts walking back toward the player, then judges the dodge once the impacts' hit
// windows are over; far attack B sends a ring of eight thunder nodes from the tail tip; near attack A crosses to the
// side away from the player and fires a laser; near attack B throws four explosives from its two muzzles that land
// together and leave ground fires.
//
// The fields and their defaults are the same in both classes (each sets its own wall-attack values). T names:
//   Entity                 its entity class (the tail tip and the two muzzles)
//   Impact, Ring, Throw    its projectile classes (rows of cChaseBulletScorpion.h)
//   kSePath, kEffPath      its sound body and its effect folder with the files' common start
//   kName                  its class name, for the log
// and, optional: kSeClipAdded (the start adds a missing clip component to the sound body), kSeMissingLine (the info
// line for a missing sound body), kAimFollowsWhileHeld (see cBossFormsOf).
// The definitions are in cBossScorpionImpl.h, included and instantiated only by the two classes' files. Main thread
// only.

#include "game/boss/cBossFormsOf.h"
#include "game/chase/runtime/mbChaseGimicEntry.h"

template <class T> class cBossScorpionOf : public cBossFormsOf<T> {
public:
    using eBossAimFadeMode = typename cBossFormsOf<T>::eBossAimFadeMode;
    static constexpr bool kLongAim = true;
    static constexpr float LARGE_NUM = 10000000.0f;

    System::String STATE_ATTACK001A = u"Attack001_Kamae";
    System::String STATE_ATTACK001B = u"Attack001_Kamae_Loop";
    System::String STATE_ATTACK001C = u"Attack001_Shot_Loop";
    System::String STATE_ATTACK002 = u"Attack004";
    System::String STATE_ATTACK005L = u"Attack005_Left";
    System::String STATE_ATTACK005R = u"Attack005_Right";
    System::String STATE_ATTACK006 = u"Attack006";
    System::String STATE_DAMAGE_L = u"Damage_Left";
    System::String STATE_DAMAGE_R = u"Damage_Right";
    System::String STATE_DEATH = u"Death";
    System::String STATE_RESTART = u"Chase_Restart_Enemy";
    System::String SE_MOVE_LOOP = u"se_chase_scorpion_move_loop";
    System::String SE_THUNDER_CIRCLE_LOOP = u"se_chase_scorpion_thunder_circle_loop";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    // The ground fire's sounds, played on the fire that lands in the middle lane range (the fire asks for them by
    // these names).
    System::String SE_NAPALM_HIT = u"se_chase_scorpion_napalm_hit";
    System::String SE_FIREWALL_LOOP = u"se_chase_scorpion_firewall_loop";
    float WALL_ATTACK_RADIUS = 1.0f;
    float WALL_ATTACK_LIMIT = 0.0f;
    float ACTION_WAIT = 0.5f;
    float ATK_AIMOFF_TIME = 1.0f;
    float ATK_AIMON_TIME = 1.0f;
    float ATK_RS_AIMON_TIME = 3.0f;
    float ATK_A_POS_Z = 55.0f;
    float ATK_A_WAIT1 = 2.0f;
    float ATK_A_WAIT2 = 0.3f;
    float ATK_A_WAIT3 = 1.5f;
    float ATK_A_WAIT4 = 1.5f;
    float ATK_A_INTERVAL = 0.1f;
    float ATK_A_LANDING_X = 2.0f;
    float ATK_A_LANDING_Z = -2.0f;
    float ATK_A_LANDING_I = 1.0f;
    float ATK_A_XSCALE = 2.0f;
    float ATK_A_EF_SCALE = 1.0f;
    float ATK_A_TUTORIAL = 1.0f;
    Tovrin1::Chase::eActionGuide ATK_A_TUTORIAL_MARK = Tovrin1::Chase::eActionGuide::MOVE;
    float ATK_A_COOL = 2.0f;
    float ATK_B_POS_Z = 60.0f;
    float ATK_B_WAIT1 = 2.0f;
    float ATK_B_WAIT2 = 2.0f;
    float ATK_B_INTERVAL = 0.1f;
    float ATK_NA_POS_Z = 80.0f;
    float ATK_NA_WAIT1 = 1.0f;
    float ATK_NA_WAIT2 = 10.0f;
    float ATK_NA_EF_WAIT = 1.0f;
    float ATK_NA_EF_END = 1.0f;
    float ATK_NA_EF_SCALE = 1.0f;
    float ATK_NA_TUTORIAL = 1.0f;
    float ATK_NB_POS_Z = 80.0f;
    float ATK_NB_WAIT1 = 1.0f;
    float ATK_NB_WAIT2 = 10.0f;
    float ATK_NB_WAIT3 = 1.0f;
    float ATK_NB_EF_WAIT = 1.0f;
    float ATK_NB_EF_INTERVAL = 0.2f;
    float ATK_NB_EF_TOP = 10.0f;
    float ATK_NB_EF_TIME1 = 1.5f;
    float ATK_NB_EF_TIME2 = 2.0f;
    float ATK_NB_TUTORIAL = 1.0f;
    float m_Angle1 = 0;
    float m_Angle2 = 0;
    // m_DistanceMin, m_BulletNum, m_Interpolation and m_DetectionMode are the projectile link's, registered by the
    // classes.
    Obj<TavroEngine::GameObject> m_ControlObject;
    float m_LastZ = 0;
    Obj<TavroEngine::GameObject> m_LaserGunObj;
    float m_AimRate = 1.0f;
    float m_LastYDeg = 0;
    eBossAimFadeMode m_aimFadeMode = eBossAimFadeMode::NO;
    // The forms' aim wait; these bosses turn from their first frame.
    float m_AimWait = 0;

    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_SeObjOrg, m_LaserGun_98ROrg, m_LaserGun_98LOrg,
        m_MachineGun_MuzzleFlash_00Org, m_MuzzleSmoke_00Org;

    void preload() override;
    static void unload();
    void Start() override;
    IEnumerator ActionTypeAtkA() override;
    IEnumerator ActionTypeAtkB() override;
    IEnumerator ActionTypeNAtkA() override;
    IEnumerator ActionTypeNAtkB() override;
    IEnumerator ActionTypeRestart() override { return this->ShortRestart(""); }
    IEnumerator ActionTypeDead() override;
    void ExecDamage(int64_t damageValue, int32_t flag) override { this->StandardDamage(damageValue, flag); }
    void Update() override;
    void PlayBulletSe(std::string_view seField, const Obj<TavroEngine::GameObject>& targetObj) override {
        if (seField == "SE_NAPALM_HIT")
            this->PlayAudio(SE_NAPALM_HIT, targetObj);
        else if (seField == "SE_FIREWALL_LOOP")
            this->PlayAudio(SE_FIREWALL_LOOP, targetObj);
    }

    IEnumerator ActionTypeAtkA1(float wait) { return this->FollowUpGuide(wait, ATK_A_TUTORIAL_MARK); }
    IEnumerator ActionTypeAtkA2();
    IEnumerator ActionTypeNAtkAEnd();
    IEnumerator FireNAtkB();
    void CheckAtkNA(float& curTime, float deltaTime, bool sideR);
    void CheckAtkNB(float& curTime, float deltaTime);
    const System::String& HurtBool() const;

    // The ring's node angles in node order (292.5, 337.5, 22.5 ... degrees).
    static float NodeAngle(int32_t i);
    // The near attack B throws' angles in firing order (178.8, 181.2, 179.8, 180.2 degrees).
    static float ThrowAngle(int32_t i);
    // A fixed step that is not positive would never end its loop: the frame's time stands in for it (logged once).
    static float FixedStep(float step, const char* field);

    // What the last attacks fired and judged, for the trace of a fight.
    int32_t m_Shots = 0;
    int32_t m_Dodges = 0;
    int32_t m_CoolDodges = 0;

    // The base's names, seen through the dependent base (kept public, as they are in the base).
    using A = cBossBehaviour::eAction;
    using GameObject = TavroEngine::GameObject;
    using Vector3 = TavroEngine::Vector3;
    using eActionGuide = Tovrin1::Chase::eActionGuide;
    using cBossBehaviour::ActionDeadCheck;
    using cBossBehaviour::ActionMoveZ;
    using cBossBehaviour::ActionMoveZ0;
    using cBossBehaviour::ActionWaitZ;
    using cBossBehaviour::gameObject;
    using cBossBehaviour::m_Action;
    using cBossBehaviour::m_ActionRunning;
    using cBossBehaviour::m_Anim;
    using cBossBehaviour::m_BulletNum;
    using cBossBehaviour::m_DistanceMin;
    using cBossBehaviour::m_FadeInL_01Org;
    using cBossBehaviour::m_MakeMap;
    using cBossBehaviour::m_NextAction;
    using cBossBehaviour::m_SeBody;
    using cBossBehaviour::m_X;
    using cBossBehaviour::m_XMax;
    using cBossBehaviour::m_XSpeed;
    using cBossBehaviour::m_Y;
    using cBossBehaviour::m_Z;
    using cBossBehaviour::PlayAudio;
    using cBossBehaviour::ResetCollision2D;
    using cBossBehaviour::Run;
    using cBossBehaviour::set_IllSize;
    using cBossBehaviour::SetNotCollision2D;
    using cBossBehaviour::StartCoroutine;
    using cBossBehaviour::TR_RESTART_ENEMY;
    using cBossBehaviour::transform;
    using cBossFormsOf<T>::ActionAimOff;
    using cBossFormsOf<T>::ActionAimOn;
    using cBossFormsOf<T>::aimForKaeloDirection;
    using cBossFormsOf<T>::Passes;
    using cBossFormsOf<T>::ShowGuide;

private:
    float Ahead(float distance) const;
    void Hold(float x, float z);
    void EndAction();
    bool Register(const Ref<Tovrin1::Chase::cChaseEnemy>& shot, const Obj<TavroEngine::GameObject>& object);
    // The impacts and the thrown explosives join the stage whatever their entry gave: the stage's purge drops one
    // that made no object.
    void RegisterAlways(const Ref<Tovrin1::Chase::cChaseEnemy>& shot);
};
