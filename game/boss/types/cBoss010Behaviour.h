#pragma once

// Bosses 010 and 011: one armed running robot under two registered names (011 lacks 010's six unread KEY_WAIT
// fields; each class keeps its own loaded templates). Written once as cBossLaserRobotOf<T>:
//   far attack A: a gun stance that follows the player, then 15 volleys of two machine-gun impacts whose landing
//     line walks toward the player (guide: jump);
//   far attack B: 20 thunder rings at random angles within +-ATK_B_FIRE_RANGE (guide: jump);
//   far attack C: back to the road's centre close ahead, an electromagnetic field that pulls the bike to the centre
//     and shocks the rider inside its inner field, then ahead again (guide: move);
//   far attack D: a laser aimed beside the player sweeping across the road as the boss crosses it (guide: slide);
//   near attacks A and B: the side laser from the side away from the player, the near laser from the centre.
// Damage plays clip 8 and a hurt animation per side; the death is the standard form with the large robot fade.
// A laser is taken down (its loop stopped) only at its attack's removal moment; with the default moments that never
// comes, and a laser left standing by its attack's end or the boss's death ends by its template's own lifetime (the
// loop playing on it goes with it). Main thread only.

#include "game/boss/cBossBehaviour.h"
#include "game/chase/runtime/mbChaseGimicEntry.h"

namespace TavroEngine {
class AudioClip;
class AudioSource;
class GameObject;
} // namespace TavroEngine

template <class T> class cBossLaserRobotOf : public cBossBehaviour {
public:
    static constexpr const char* EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss005_Type001/";

    Ref<System::Array<Obj<TavroEngine::AudioClip>>> m_AudioClip;
    System::String STATE_ATTACK001A = u"Attack001_Kamae";
    System::String STATE_ATTACK001B = u"Attack001_Kamae_Loop";
    System::String STATE_ATTACK001C = u"Attack001_Shot_Loop";
    System::String STATE_ATTACK002 = u"Attack004";
    System::String STATE_ATTACK003 = u"Attack003";
    System::String STATE_ATTACK004 = u"Attack004";
    System::String STATE_ATTACK005L = u"Attack005_Left";
    System::String STATE_ATTACK005R = u"Attack005_Right";
    System::String STATE_ATTACK006 = u"Attack006";
    System::String STATE_DAMAGE_L = u"Damage_Left";
    System::String STATE_DAMAGE_R = u"Damage_Right";
    System::String STATE_DEATH = u"Death";
    System::String STATE_RESTART = u"Chase_Restart_Enemy";
    float WALL_ATTACK_RADIUS = 1.0f;
    float WALL_ATTACK_LIMIT = 0.0f;
    float ACTION_WAIT = 0.5f;
    float ATK_A_WAIT1 = 2.0f;
    float ATK_A_WAIT2 = 0.3f;
    float ATK_A_WAIT3 = 1.5f;
    float ATK_A_WAIT4 = 1.5f;
    float ATK_A_INTERVAL = 0.1f;
    float ATK_A_LANDING_X = 2.0f;
    float ATK_A_LANDING_Z = -2.0f;
    float ATK_A_LANDING_I = 1.0f;
    float ATK_A_XSCALE = 2.0f;
    float ATK_A_POS_Z = 55.0f;
    float ATK_A_TUTORIAL = 1.0f;
    float ATK_B_WAIT1 = 2.0f;
    float ATK_B_WAIT2 = 2.0f;
    float ATK_B_INTERVAL = 0.1f;
    float ATK_B_FIRE_Z = -2.0f;
    float ATK_B_FIRE_RANGE = 20.0f;
    float ATK_B_POS_Z = 60.0f;
    float ATK_B_TUTORIAL = 1.0f;
    float ATK_C_WAIT1 = 2.0f;
    float ATK_C_WAIT2 = 1.0f;
    float ATK_C_WAIT3 = 3.0f;
    float ATK_C_WAIT4 = 1.0f;
    float ATK_C_WAIT5 = 1.0f;
    float ATK_C_OFS_Z = 10.0f;
    float ATK_C_OFS_Z2 = 50.0f;
    float ATK_C_EF_SCALE = 1.0f;
    float ATK_C_DMG_SCALE = 1.0f;
    float ATK_C_DMG_VALUE = 1.0f;
    float ATK_C_DMG_INTERVAL = 0.3f;
    float ATK_C_FIELD_MIN = 1.0f;
    float ATK_C_FIELD_INNER = 1.0f;
    float ATK_C_FIELD_ADD = 0.2f;
    float ATK_C_TUTORIAL = 1.0f;
    float ATK_D_WAIT1 = 2.0f;
    float ATK_D_WAIT2 = 3.0f;
    float ATK_D_EF_WAIT = 1.0f;
    float ATK_D_SE_WAIT = 1.0f;
    float ATK_D_EF_END = 1.0f;
    float ATK_D_EF_SCALE = 1.0f;
    float ATK_D_POS_Z = 80.0f;
    float ATK_D_TUTORIAL = 1.0f;
    float ATK_NA_WAIT1 = 1.0f;
    float ATK_NA_WAIT2 = 10.0f;
    float ATK_NA_EF_WAIT = 1.0f;
    float ATK_NA_SE_WAIT = 1.0f;
    float ATK_NA_EF_END = 1.0f;
    float ATK_NA_EF_SCALE = 1.0f;
    float ATK_NA_POS_Z = 80.0f;
    float ATK_NA_TUTORIAL = 1.0f;
    float ATK_NB_WAIT1 = 1.0f;
    float ATK_NB_WAIT2 = 10.0f;
    float ATK_NB_EF_WAIT = 1.0f;
    float ATK_NB_SE_WAIT = 1.0f;
    float ATK_NB_EF_END = 1.0f;
    float ATK_NB_EF_SCALE = 1.0f;
    float ATK_NB_POS_Z = 80.0f;
    float ATK_NB_TUTORIAL = 1.0f;

    float m_Angle1 = 0;
    float m_Angle2 = 0;
    Obj<TavroEngine::GameObject> m_ControlObject;
    float m_LastZ = 0;
    Obj<TavroEngine::AudioSource> m_LaserAS;
    Obj<TavroEngine::GameObject> m_LaserGunObj;

    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_ElectricField_00Org, m_Electromagnetic_00Org, m_Landing_00Org,
        m_LaserGun_00Org, m_LaserGun_98ROrg, m_LaserGun_98LOrg, m_NearLaser_Org, m_MachineGun_MuzzleFlash_00Org;

    void preload() override;
    static void unload();
    void Start() override;
    IEnumerator ActionTypeAtkA() override;
    IEnumerator ActionTypeAtkB() override;
    IEnumerator ActionTypeAtkC() override;
    IEnumerator ActionTypeAtkD() override;
    IEnumerator ActionTypeNAtkA() override;
    IEnumerator ActionTypeNAtkB() override;
    IEnumerator ActionTypeDead() override;
    void ExecDamage(int64_t damageValue, int32_t flag) override;

    // The laser attacks' timing checks (one routine, three configurations).
    void CheckAtkD(float& curTime, float deltaTime);
    void CheckAtkNA(float& curTime, float deltaTime, bool sideR);
    void CheckAtkNB(float& curTime, float deltaTime);
    // Attack D's laser aim: (pitch, -yaw) toward the spot beside the player's bike that moves with the boss's lane.
    void AimLaser();
    // Far attack C's field for the rider at lateral `px` (the boss at the centre): the steering push of this frame
    // (0 within ATK_C_FIELD_MIN of the boss, the bound included) and whether the rider is inside the shocking inner
    // field (strictly within ATK_C_FIELD_INNER of the centre).
    float FieldPush(float px) const;
    bool InInnerField(float px) const { return -ATK_C_FIELD_INNER < px && px < ATK_C_FIELD_INNER; }
    // The removal moment: stops the laser's loop and takes the laser down, each only when present.
    void RemoveLaser();
    // Clip `index` of m_AudioClip played at `at`; a missing clip (a list shorter than nine) plays nothing.
    Obj<TavroEngine::AudioSource> PlayClip(int32_t index, const Obj<TavroEngine::GameObject>& at, bool loop);

    // What the attacks did, for the trace of a fight and the tests.
    int32_t m_Guides = 0;
    int32_t m_Shots = 0;
    int32_t m_Shocks = 0;
    int32_t m_Lasers = 0;

private:
    T& Self() { return static_cast<T&>(*this); }
    float Ahead(float distance) const;
    void Hold(float x, float z);
    // A frame's step of an approach: (the attack's clock m_AtkClock, the frame's time).
    using ApproachStep = void (cBossLaserRobotOf::*)(float&, float);
    // Every attack's opening: the action marks itself, the boss waits for its distance, leaves the 2D collision
    // and moves to `posZ` ahead.
    IEnumerator Opening(eAction action, float posZ);
    // Every attack's approach: over `time` the boss eases from where it stands to lane `toX` and to `ahead` in
    // front of the player (the place followed each frame, the last one left in m_Reached, where the attack holds
    // after), `step` (when given) running on m_AtkClock each frame after the move. The clock starts at 0.
    IEnumerator Approach(float time, float toX, float ahead, ApproachStep step);
    float m_Reached = 0;
    float m_AtkClock = 0;
    // Far attack A's gun swing toward the player during its approach.
    void SwingGun(float& clock, float deltaTime);
    void Closing();
    void Guide(Tovrin1::Chase::eActionGuide guide);
    // The laser of a timing check: the guide, the laser made or taken down, its loop, by the check's moments.
    void LaserEvents(float curTime, float deltaTime, float tutorial, float efWait, float seWait, float efEnd,
                     Tovrin1::Chase::eActionGuide guide, const Obj<TavroEngine::GameObject>& prefab, float scale,
                     eStageParamKind kind, eStageParamKind decel);
};

class cBoss010Behaviour : public cBossLaserRobotOf<cBoss010Behaviour> {
    TAVRO_SCRIPT_CLASS(cBoss010Behaviour, cBossBehaviour)
public:
    float ATK_A_KEY_WAIT = 0.4f;
    float ATK_B_KEY_WAIT = 0.4f;
    float ATK_C_KEY_WAIT = 0.4f;
    float ATK_D_KEY_WAIT = 0.4f;
    float ATK_NA_KEY_WAIT = 0.4f;
    float ATK_NB_KEY_WAIT = 0.4f;
};

class cBoss011Behaviour : public cBossLaserRobotOf<cBoss011Behaviour> {
    TAVRO_SCRIPT_CLASS(cBoss011Behaviour, cBossBehaviour)
};
