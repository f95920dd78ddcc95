#pragma once

// Boss 032's behaviour: the horned beast, on the behemoth frame (cBossBehemothOf: the start-up with its running sound,
// the collision layer by the signal's height, the damage per side while it moves, the jump, the long death with the
// large fade, the restart with its timed effect). Attack A stands far ahead and sends one shock wave down the road;
// attack B raises a ring of thunder pillars around the boss one after another and grades the dodge once the ring has
// died out; attack C is the close combat: a half circle round the player while the stand camera flies along an
// orbit and looks back (the camera-hook helper, cBossCameraHook), then one to five rushes each followed by a short
// hit zone graded by its nearest approach, and the return ahead while the camera turns back; attack D closes in and
// swoops past the player with a rolling hit zone; attacks E and F put up the magic or the physical barrier.
// Every attack reads its block of stage tunings at its start. The player's steering, turned with the view in
// attack C, comes back whenever the attack ends, the boss's death included. Main thread only.

#include "game/boss/cBossBehemoth.h"
#include "game/boss/cBossCameraHook.h"
#include "game/chase/runtime/cChaseInterpolate.h"
#include "game/chase/runtime/mbChaseGimicEntry.h"

#include "engine/script/api/Vector3.h"

#include <array>

class cBoss032Behaviour : public cBossBehemothOf<cBoss032Behaviour> {
    TAVRO_SCRIPT_CLASS(cBoss032Behaviour, cBossBehaviour)

public:
    using eActionGuide = Tovrin1::Chase::eActionGuide;
    using EaseType = cChaseInterpolate::EaseType;

    static constexpr const char* EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss006_Type003/";
    static constexpr int32_t BULLET_NUM = 1;
    static constexpr float LARGE_NUM = 10000.0f;
    // The killing hit sounds as any other unflagged hit.
    static constexpr bool kKillingHitSounds = true;

    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_NearRollingAttack_00Org, m_Restart_00Org, m_HeadAttack_00Org,
        m_HeadAttack_01Org, m_Barrier_00Org, m_MBarrier_00Org, m_SeObjOrg;

    System::String SE_RUN = u"se_chase_behemoth_run";
    System::String SE_SHOCKWAVE = u"se_chase_behemoth_shockwave";
    System::String SE_MAGIC_CAST = u"se_chase_tuskhulk_magic_cast";
    System::String SE_THUNDER = u"se_chase_humbaba_thunder";
    System::String SE_ROAR = u"se_chase_humbaba_roar";
    System::String SE_BARRIER = u"se_chase_humbaba_barrier";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String SE_NAME = u"bo_006003";
    float ACTION_WAIT = 0.5f;
    System::String STATE_ATTACK003 = u"Attack003";
    System::String STATE_ATTACK007 = u"Attack007";
    System::String STATE_ATTACK008 = u"Attack008";
    System::String STATE_ATTACK005 = u"Attack005";
    System::String STATE_ATTACK009 = u"Attack009";
    System::String STATE_DAMAGE_L = u"Damage_Left";
    System::String STATE_DAMAGE_R = u"Damage_Right";
    System::String STATE_DEATH = u"Death";
    System::String STATE_JUMP = u"Jump";
    System::String STATE_RESTART = u"Chase_Restart_Enemy";
    System::String STATE_RUN = u"Base Layer.Run_Natural";
    float WALL_ATTACK_RADIUS = 1.0f;
    float WALL_ATTACK_LIMIT = 0.0f;
    float ATK_A_POS_Z = 70.0f;
    float ATK_A_WAIT1 = 0.25f;
    float ATK_A_WAIT2 = 1.5f;
    float ATK_A_TUTORIAL = 0.7f;
    eActionGuide ATK_A_TUTORIAL_MARK = eActionGuide::JUMP;
    float ATK_A_BULLET_SPEED0 = 0.8f;
    float ATK_A_BULLET_SPEED = 1.0f;
    float ATK_B_POS_Z = 28.0f;
    float ATK_B_POS_Z1 = 28.0f;
    float ATK_B_POS_Z2 = 28.0f;
    float ATK_B_WAIT1 = 1.0f;
    float ATK_B_WAIT2 = 1.0f;
    float ATK_B_EF_TIME = 1.0f;
    float ATK_B_EF_POSY = 0.0f;
    float ATK_B_EF_LIFE = 1.0f;
    int32_t ATK_B_EF_NUM = 5;
    float ATK_B_EF_INTERVAL = 0.2f;
    float ATK_B_EF_RADIUS = 8.0f;
    float ATK_B_TUTORIAL = 0.7f;
    eActionGuide ATK_B_TUTORIAL_MARK = eActionGuide::MOVE;
    float ATK_B_COOL = 2.0f;
    float ATK_B_SLIP_RATE = 70.0f;
    float ATK_B_SLIP_TIME = 10.0f;
    float ATK_B_DOSIN_WAIT = 1.0f;
    float ATK_C_POS_Z0 = 23.0f;
    float ATK_C_POS_SPEED0 = 2.0f;
    float ATK_C_POS_Z1 = -25.0f;
    float ATK_C_POS_Z2 = -10.0f;
    float ATK_C_POS_Z3 = 30.0f;
    float ATK_C_MOVE_SX = 0.3f;
    float ATK_C_WAIT1 = 1.0f;
    float ATK_C_WAIT2 = 5.0f;
    float ATK_C_RUSH_ZAN = 0.05f;
    float ATK_C_RUSH_SPEED = 5.0f;
    int32_t ATK_C_RUSH_NUM = 3;
    float ATK_C_WAIT3 = 1.0f;
    float ATK_C_TUTORIAL = 0.5f;
    eActionGuide ATK_C_TUTORIAL_MARK = eActionGuide::MOVE;
    float ATK_C_CAMPOS_R1 = -4.0f;
    float ATK_C_CAMPOS_U1 = -0.1f;
    float ATK_C_CAMPOS_F1 = 2.0f;
    float ATK_C_CAMROT_P1 = 15.0f;
    float ATK_C_CAMPOS_R2 = 0.0f;
    float ATK_C_CAMPOS_U2 = 0.1f;
    float ATK_C_CAMPOS_F2 = 10.0f;
    float ATK_C_CAMROT_P2 = 13.0f;
    int32_t ATK_C_DIVISIONS = 64;
    EaseType ATK_C_MOVE_EASE = EaseType::EaseOutQuad;
    EaseType ATK_C_CAM_EASE = EaseType::EaseOutQuad;
    EaseType ATK_C_RUSH_EASE = EaseType::EaseInQuad;
    float ATK_C_RANGE_X = 2.2f;
    float ATK_C_EF_TIME = 0.25f;
    float ATK_C_EF_TIME1 = 0.01f;
    float ATK_C_EF_LIFE1 = 2.0f;
    float ATK_C_COOL = 0.4f;
    float ATK_C_JUDGE_TIME = 1.0f;
    float ATK_C_PUSH_X = 1.5f;
    float ATK_D_KEY_WAIT = 0.4f;
    float ATK_D_WAIT1 = 1.4f;
    float ATK_D_WAIT2 = 2.0f;
    float ATK_D_WAIT3 = 0.0f;
    float ATK_D_SE_TIME = 1.2f;
    float ATK_D_EF_TIME = 0.05f;
    float ATK_D_CL_TIME1 = 2.8f;
    float ATK_D_CL_TIME2 = 3.2f;
    float ATK_D_POS_Z1 = 60.0f;
    float ATK_D_POS_Z2 = -20.0f;
    float ATK_D_POS_Z3 = 15.0f;
    float ATK_D_TUTORIAL = 2.0f;
    eActionGuide ATK_D_TUTORIAL_MARK = eActionGuide::JUMP;
    float ATK_D_MOVE_XRATE = 2.0f;
    float ATK_D_OFFSETX = 1.0f;
    float ATK_E_KEY_WAIT = 0.4f;
    float ATK_E_WAIT0 = 0.1f;
    float ATK_E_WAIT1 = 1.4f;
    float ATK_E_TIMER = 15.0f;
    float ATK_E_EF_TIME1 = 1.0f;
    float ATK_E_EF_FADE = 2.0f;
    float ATK_F_KEY_WAIT = 0.4f;
    float ATK_F_WAIT0 = 0.1f;
    float ATK_F_WAIT1 = 1.4f;
    float ATK_F_TIMER = 15.0f;
    float ATK_F_EF_TIME1 = 1.0f;
    float ATK_F_EF_FADE = 2.0f;
    float RESTART_EF_TIME = 0.4f;
    float RESTART_EF_SCALE = 1.0f;
    float LAYER_Y = 5.0f;
    // The close combat's camera path (walked by cBossOrbitFields): the sample reached, the sampled positions and
    // angles, the arc length up to each sample and the whole length; m_Back below, whether the walk runs back.
    int32_t m_index = 0;
    Ref<System::Collections::Generic::List<TavroEngine::Vector3>> m_CameraSPos;
    Ref<System::Collections::Generic::List<TavroEngine::Vector3>> m_CameraSAng;
    Ref<System::Array<float>> sum;
    float m_totalSum = 0;
    static Ref<System::Array<TavroEngine::Vector3>> Points(std::initializer_list<TavroEngine::Vector3> points) {
        const auto a = MakeRef<System::Array<TavroEngine::Vector3>>(int32_t(points.size()));
        int32_t i = 0;
        for (const TavroEngine::Vector3& p : points)
            (*a)[i++] = p;
        return a;
    }
    float m_time1 = 0;
    int32_t m_Side = 0;
    float m_curTime = 0;
    float m_curRate = 0;
    bool m_Back = false;
    // m_DistanceMin and m_BulletNum are the projectile link's (10000 at the start of a judged window).
    Obj<TavroEngine::GameObject> m_BarrierObj;
    Ref<System::Array<TavroEngine::Vector3>> bulletPosC =
        Points({TavroEngine::Vector3(0, 0, 0), TavroEngine::Vector3(-0.1f, 0, -10), TavroEngine::Vector3(0.1f, 0, 10)});
    Ref<System::Array<TavroEngine::Vector3>> bulletPosA = Points({TavroEngine::Vector3(0, 6.0f, 0)});
    Obj<TavroEngine::GameObject> m_ControlObject;
    float m_LastZ = 0;
    bool m_AtkB2 = false;
    Obj<TavroEngine::GameObject> m_NearRollingAttack;
    Obj<TavroEngine::GameObject> restartObj;

    cBoss032Behaviour() { m_DistanceMin = LARGE_NUM; }
    void preload() override;
    static void unload();
    void Update() override;
    IEnumerator ActionTypeAtkA() override;
    IEnumerator ActionTypeAtkB() override;
    IEnumerator ActionTypeAtkC() override;
    IEnumerator ActionTypeAtkD() override;
    IEnumerator ActionTypeAtkE() override { return Barrier(false); }
    IEnumerator ActionTypeAtkF() override { return Barrier(true); }
    // The barriers' lifetimes, started by attacks E and F and outliving them.
    IEnumerator ActionTypeAtkE1() { return BarrierLife(false); }
    IEnumerator ActionTypeAtkF1() { return BarrierLife(true); }
    IEnumerator ActionTypeDead() override;
    void ActionAborted() override { GiveBackCamera(); }

    void CheckAtkA(float& curTime, float deltaTime);
    IEnumerator ActionTypeAtkB1() { return FollowUp(ATK_B_TUTORIAL, ATK_B_TUTORIAL_MARK); }
    IEnumerator ActionTypeAtkB2();
    // The close combat's camera: one frame of the orbit at m_curRate (the chase camera's hook), then the follow.
    bool CameraFuncC();
    // The stand camera's parent follows the player's forward offset (cBossCameraHook::FollowStandParent).
    void UpdateStandCameraParentPosition();
    IEnumerator ActionTypeAtkC1() { return CameraTurn(false); }
    IEnumerator ActionTypeAtkC2() { return CameraTurn(true); }
    IEnumerator ActionTypeAtkC3();
    IEnumerator ActionTypeAtkC4() { return FollowUp(ATK_C_TUTORIAL, ATK_C_TUTORIAL_MARK); }
    IEnumerator ActionTypeAtkC5();
    void CheckAtkD(float& landTime, float deltaTime);

    // The frame's hooks.
    void StartMore() {}
    void UpdateMore() {}
    void AfterDamage(int64_t) {}

    // Attack B's ring: its count, gap, radius, slip rate and time from BOSSVAR_002, _003, _004, _010, _011 (the whole
    // block at 5, 0.2, 8, 70, 10 when the count is below 1).
    void TuneAtkB();
    // Attack C's rushes: speed, count and pause from BOSSVAR_005 to _007 (5, 3, 2 when the speed is not above 0).
    void TuneAtkC();
    // The boss-camera time of attack C: both camera turns and every rush out and back with its pause.
    float AtkCCameraTime() const;
    // Attack B's ring point i of n: (x offset in lanes, z offset along the course) from the boss.
    static TavroEngine::Vector3 RingOffset(int32_t i, int32_t n, float radius);

    // What the fight did, for the trace and the tests.
    int32_t m_Rushes = 0;
    int32_t m_Barriers = 0;
    int32_t m_Pillars = 0;
    cBossPlayerHold m_PlayerHold;

private:
    IEnumerator FollowUp(float wait, eActionGuide mark);
    IEnumerator CameraTurn(bool back);
    IEnumerator Barrier(bool physical);
    IEnumerator BarrierLife(bool physical);
    // One tracking frame's tail: the 2D collision placed, one frame waited (the caller yields).
    void Open(eAction action);
    void Close();
    // Puts the player's steering back and takes this boss's camera hook away (the end of attack C, the death).
    void GiveBackCamera();
    cBossOrbitFields CameraPath() { return {m_index, m_CameraSPos, m_CameraSAng, sum, m_totalSum, m_Back}; }
};
