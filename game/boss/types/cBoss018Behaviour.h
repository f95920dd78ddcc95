#pragma once

// Boss 018's behaviour: the drone flyer, on the shared forms (cBossFormsOf: the short aim-on and aim-off, the turn
// toward the player with its aim wait, the standard damage intake, the camera restart) with the standard death and
// the large fade. It fights with the bits at its wing tips and its hands:
//   A: six light bits fly from the bit muzzle down a curve onto spots about the player, each marked by a sign, and
//      burst where they pass through the road (the bursts are counted and measured);
//   B: a fan of shots thrown from the hands so that they come down at the player's row;
//   C: a light ball falls from the hands and leaves an expanding ring whose edge hurts;
//   D: a low pass along one side of the road under the side camera (cBossCameraHook) with the steering damped, the
//      boss rolled on its side, and a ground wave across the road;
//   E: homing sparks from the bits, graded once the last has gone;
//   F: a charged laser cannon, graded by its nearest approach over its time.
// The steering attack D changes comes back whenever the pass ends, the boss's death and an aborted action included;
// a laser still up at the death goes with its loop sound. The entity (cChaseBoss018) fills m_PosObj from the prefab's
// "posBelly", "posHandR", "posHandL" and "Muzzle". Main thread only.

#include "game/boss/cBossCameraHook.h"
#include "game/boss/cBossFormsOf.h"
// The volley's bits are held by reference: whoever destroys the behaviour needs the whole class.
#include "game/chase/bullet/cChaseBulletBoss018.h"

#include "engine/script/api/Vector3.h"

#include <string>
#include <vector>

class cBoss018Behaviour : public cBossFormsOf<cBoss018Behaviour> {
    TAVRO_SCRIPT_CLASS(cBoss018Behaviour, cBossBehaviour)

public:
    using eActionGuide = Tovrin1::Chase::eActionGuide;
    static constexpr bool kLongAim = false;
    static constexpr const char* EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss009_Type002/";
    static constexpr const char* EFFCOMM = "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/";
    static constexpr float LARGE_NUM = 10000.0f;
    // The course's depth scale of the attacks' muzzle offsets (one course unit is 0.3 world units).
    static constexpr float kRsz = 3.3333333f;

    System::String SE_NAME = u"bo_009002";
    System::String STATE_ATTACK001 = u"Attack001";
    System::String STATE_ATTACK002 = u"Attack002";
    System::String STATE_ATTACK003 = u"Attack003";
    System::String STATE_ATTACK004 = u"Attack004";
    System::String STATE_ATTACK005 = u"Attack005";
    System::String STATE_ATTACK006 = u"Attack006";
    System::String STATE_DAMAGE = u"Damage";
    System::String STATE_DEATH = u"death";
    System::String SE_FLY_LOOP = u"se_chase_skarvelfury_fly_loop";
    System::String SE_BIT_FLY = u"se_chase_skarvelfury_bit_fly";
    System::String SE_BIT_HIT = u"se_chase_skarvelfury_bit_hit";
    System::String SE_LIGHTBALL_HIT = u"se_chase_skarvelfury_lightball_hit";
    System::String SE_SPARK_LOOP = u"se_chase_skarvelfury_spark_loop";
    System::String SE_LASER_LOOP = u"se_chase_skarvelfury_laser_loop";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    float WALL_ATTACK_RADIUS = 1.0f;
    float WALL_ATTACK_LIMIT = 0.0f;
    float ACTION_WAIT = 0.5f;
    float ATK_LIMIT_X = 2.0f;
    // Attack A.
    float ATK_A_WAIT1 = 1.0f;
    float ATK_A_WAIT2 = 3.0f;
    float ATK_A_EF_WAIT = 1.0f;
    float ATK_A_SE_WAIT = 1.0f;
    float ATK_A_EF_WAIT2 = 1.0f;
    float ATK_A_EF_WAIT3 = 1.0f;
    float ATK_A_EF_WAIT4 = 2.0f;
    float ATK_A_WALL = 2.4f;
    float ATK_A_EF_INTERVAL = 0.3f;
    float ATK_A_EF_SCALE = 0.3f;
    Ref<System::Array<float>> ATK_A_EF_POS_Y = MakeRef<System::Array<float>>(std::initializer_list<float>{40, 20, -10});
    float ATK_A_POS_Z = 70.0f;
    float ATK_A_TUTORIAL = 2.0f;
    eActionGuide ATK_A_TUTORIAL_MARK = eActionGuide::MOVE;
    float ATK_A_COOL = 2.0f;
    float ATK_A_AIMOFF_TIME = 1.0f;
    float ATK_A_AIMON_TIME = 1.0f;
    float ATK_A_START_WAIT1 = 3.0f;
    float ATK_A_START_WAIT2 = 2.0f;
    float ATK_A_EF_LIFE = 1.5f;
    float ATK_A_AREA = 3.0f;
    float ATK_A_LIFE_TIME1 = 0.83333302f;
    float ATK_A_LIFE_TIME2 = 1.0f;
    // Attack B.
    float ATK_B_WAIT1 = 1.0f;
    float ATK_B_POS_SPD = 0.5f;
    float ATK_B_POS_Z = 40.0f;
    Ref<System::Array<float>> ATK_B_EF1_WAIT =
        MakeRef<System::Array<float>>(std::initializer_list<float>{0.1f, 0.1f, 0.1f, 2.0f});
    Ref<System::Array<float>> ATK_B_EF2_WAIT = MakeRef<System::Array<float>>(std::initializer_list<float>{1.5f, 2.0f});
    float ATK_B_EF_SPEED0 = 1.0f;
    float ATK_B_EF_SPEED = 5.0f;
    float ATK_B_EF_SCALE0 = 1.0f;
    float ATK_B_EF_SCALE = 1.0f;
    float ATK_B_EF_FIRE_ANGLE = 120.0f;
    int32_t ATK_B_EF_NUM = 3;
    float ATK_B_WAIT2 = 3.0f;
    float ATK_B_TUTORIAL = 2.0f;
    eActionGuide ATK_B_TUTORIAL_MARK = eActionGuide::MOVE;
    float ATK_B_COOL = 2.0f;
    float ATK_B_EF_MOVE_SY = 3.0f;
    float ATK_B_START_WAIT1 = 3.0f;
    float ATK_B_START_WAIT2 = 2.0f;
    // Attack C.
    float ATK_C_WAIT1 = 1.0f;
    float ATK_C_POS_SPD = 0.5f;
    float ATK_C_POS_Z = 40.0f;
    float ATK_C_EF1_TIME = 1.0f;
    float ATK_C_EF1_WAIT = 1.0f;
    float ATK_C_EF1_SPEED0 = 1.0f;
    float ATK_C_EF1_SPEED = 5.0f;
    float ATK_C_EF2_SPEED0 = 0.2f;
    float ATK_C_EF2_SPEED = 5.0f;
    float ATK_C_EF3_TIME = 0.5f;
    float ATK_C_EF3_LIFE = 2.5f;
    float ATK_C_TUTORIAL = 2.0f;
    eActionGuide ATK_C_TUTORIAL_MARK = eActionGuide::JUMP;
    float ATK_C_JUDGE_TIME = 1.0f;
    float ATK_C_COOL = 2.0f;
    float ATK_C_WAIT2 = 3.0f;
    float ATK_C_COLLISION_SCALE = 1.0f;
    float ATK_C_COLLISION_RADIUS = 0.5f;
    float ATK_C_DOSIN_WAIT = 1.0f;
    float ATK_C_START_WAIT1 = 3.0f;
    float ATK_C_START_WAIT2 = 2.0f;
    // Attack D.
    float ATK_D_WAIT1 = 10.0f;
    float ATK_D_FALL_WAIT = 1.0f;
    float ATK_D_TIME1 = 2.0f;
    float ATK_D_TIME2A = 0.5f;
    float ATK_D_TIME2 = 2.0f;
    float ATK_D_TIME3 = 2.0f;
    float ATK_D_EF2_TIME = 3.0f;
    float ATK_D_EF2_TIME2 = -0.5f;
    float ATK_D_EF2_FADE = 1.0f;
    float ATK_D_EF3_TIME = 0.2f;
    float ATK_D_EF3_SPEED = 10.0f;
    float ATK_D_CAMPOS_R = -2.0f;
    float ATK_D_CAMPOS_U = 0.0f;
    float ATK_D_CAMPOS_F = 3.0f;
    float ATK_D_CAMROT_P = 21.0f;
    float ATK_D_POS_SPD1 = 0.5f;
    float ATK_D_POS_Z1 = 30.0f;
    float ATK_D_POS_X2 = 3.0f;
    float ATK_D_POS_Y2 = 3.0f;
    float ATK_D_TUTORIAL = 2.0f;
    eActionGuide ATK_D_TUTORIAL_MARK = eActionGuide::SLIDE;
    float ATK_D_AIMOFF_TIME = 0.5f;
    float ATK_D_AIMON_TIME = 0.5f;
    float ATK_D_COOL = 2.0f;
    float ATK_D_START_WAIT1 = 3.0f;
    float ATK_D_START_WAIT2 = 2.0f;
    // Attack E.
    float ATK_E_POS_SPD = 0.5f;
    float ATK_E_POS_Z = 40.0f;
    float ATK_E_EF_TIME1 = 0.5f;
    float ATK_E_EF_DIR_Y = -0.5f;
    float ATK_E_EF_SPEED0 = 5.0f;
    float ATK_E_EF_SPEED = 2.0f;
    float ATK_E_EF_SCALE = 2.0f;
    float ATK_E_EF_ANGLE = 100.0f;
    int32_t ATK_E_EF_NUM = 3;
    float ATK_E_EF_INTERVAL = 0.5f;
    float ATK_E_EF_LIMIT0 = 10.0f;
    float ATK_E_EF_LIMIT = 1.0f;
    float ATK_E_EF_LIFE = 10.0f;
    TavroEngine::Vector3 ATK_E_EF_OFS = TavroEngine::Vector3(0, -0.75f, -0.4f);
    float ATK_E_COOL = 2.0f;
    float ATK_E_TUTORIAL = 2.0f;
    eActionGuide ATK_E_TUTORIAL_MARK = eActionGuide::MOVE;
    float ATK_E_START_WAIT1 = 3.0f;
    float ATK_E_START_WAIT2 = 2.0f;
    float ATK_E_STRAIGHT_TIME = 0.5f;
    // Attack F.
    float ATK_F_POS_SPD = 0.5f;
    float ATK_F_POS_Z = 40.0f;
    float ATK_F_WAIT1 = 2.0f;
    float ATK_F_WAIT2 = 1.0f;
    float ATK_F_EF_TIME1 = 1.0f;
    float ATK_F_EF_SCALE = 1.0f;
    float ATK_F_EF_TIME2 = 1.0f;
    float ATK_F_EF_TIME3 = 0.1f;
    float ATK_F_EF_WAIT = 5.0f;
    float ATK_F_COOL = 2.0f;
    float ATK_F_TUTORIAL = 2.0f;
    eActionGuide ATK_F_TUTORIAL_MARK = eActionGuide::MOVE;
    float ATK_F_START_WAIT1 = 3.0f;
    float ATK_F_START_WAIT2 = 2.0f;
    float AIM_WAIT = 0.5f;

    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_BitMuzzle_00Org, m_BitMuzzle_01Org, m_Attack02_01Org, m_Attack02_02Org,
        m_Attack03_03Org, m_Attack04_02Org, m_SaveLaserGun_00Org, m_LaserGun_00Org, m_SeObjOrg;

    // Kept with the class's state though no attack reads them (the camera attacks' orbit lives in the hook).
    int32_t m_index = 0;
    std::vector<TavroEngine::Vector3> m_CameraSPos, m_CameraSAng;
    Ref<System::Array<float>> sum;
    float m_totalSum = 0;
    float m_time1 = 0;
    int32_t m_Side = 0;
    float m_curTime = 0;
    float m_curRate = 0;
    bool m_Back = false;
    Obj<TavroEngine::GameObject> m_ControlObject;
    float m_LastZ = 0;
    Obj<TavroEngine::GameObject> m_RayObj;
    float m_LastYDeg = -180.0f;
    float m_AimRate = 1.0f;
    float m_AimWait = 0;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_PosObj = MakeRef<System::Array<Obj<TavroEngine::GameObject>>>(4);
    // Attack A's eight light-bit attach points (0 to 3 the right side, 4 to 7 the left); empty until the muzzle opens.
    std::vector<Obj<TavroEngine::Transform>> rayAttach;
    float ATK_RS_AIMON_TIME = 0.5f;

    cBoss018Behaviour() { m_DistanceMin = LARGE_NUM; }
    void preload() override;
    static void unload();
    void Start() override;
    void Update() override { ShortUpdate(); }
    IEnumerator ActionTypeAtkA() override;
    IEnumerator ActionTypeAtkB() override;
    IEnumerator ActionTypeAtkC() override;
    IEnumerator ActionTypeAtkD() override;
    IEnumerator ActionTypeAtkE() override;
    IEnumerator ActionTypeAtkF() override;
    IEnumerator ActionTypeRestart() override { return CameraRestart(); }
    IEnumerator ActionTypeDead() override;
    void ActionAborted() override { GiveBack(false); }
    void ExecDamage(int64_t damageValue, int32_t flag) override;
    // The damage intake's hurt animation plays while the boss moves and in its chance time.
    bool DamageShows() const { return IsActionMove() || m_ChanceTime; }

    // The move's target (`tgtX`, `tgtZ`) is passed along but not read: the volley starts by the clock alone.
    void CheckAtkA(float& curTime, float deltaTime, float tgtX = 0, float tgtZ = 0);
    IEnumerator ActionTypeAtkA1();
    // The volley's guide, shown once the volley's last shot has had its time.
    IEnumerator ActionTypeAtkA2() { return FollowUpGuide(ATK_A_EF_WAIT2 + ATK_A_TUTORIAL, ATK_A_TUTORIAL_MARK); }
    IEnumerator ActionTypeAtkA3();
    IEnumerator ActionTypeAtkB1();
    IEnumerator ActionTypeAtkB2();
    IEnumerator ActionTypeAtkB3() { return FollowUpGuide(ATK_B_TUTORIAL, ATK_B_TUTORIAL_MARK); }
    IEnumerator ActionTypeAtkC1();
    IEnumerator ActionTypeAtkC2(float wait) { return FollowUpGuide(wait, ATK_C_TUTORIAL_MARK); }
    IEnumerator ActionTypeAtkC3();
    void CheckAtkD(float& curTime, float deltaTime);
    IEnumerator ActionTypeAtkD2();
    IEnumerator ActionTypeAtkD3();
    bool CameraFuncD();
    void UpdateStandCameraParentPosition() {
        if (m_MakeMap != nullptr)
            cBossCameraHook::FollowStandParent(*m_MakeMap);
    }
    IEnumerator ActionTypeAtkE1();
    IEnumerator ActionTypeAtkE2() { return FollowUpGuide(ATK_E_TUTORIAL, ATK_E_TUTORIAL_MARK); }
    IEnumerator ActionTypeAtkF1();
    IEnumerator ActionTypeAtkF2(float wait) { return FollowUpGuide(wait, ATK_F_TUTORIAL_MARK); }

    // Attack B's fan: the yaw of shot i of n over `width` degrees about `base` (the centre index (n - 1) / 2, so an
    // even count leans to one side).
    static float FanYaw(float base, float width, int32_t n, int32_t i);
    // Attack E's spark yaw: `yaw` less 360 when it is 360 or more (a negative one is kept).
    static float SparkYaw(float yaw) { return yaw >= 360.0f ? yaw - 360.0f : yaw; }
    // Attack D's blend at clock `curTime` (up over ATK_D_TIME1, held, down over the last ATK_D_TIME1 of the pass).
    float PassRate(float curTime, float deltaTime, float current) const;
    // The hands' midpoint in the control object's frame (attacks B, C and E's muzzle), (0, 0, 0) without the parts.
    TavroEngine::Vector3 HandPoint() const;
    // The dodge grading against margin `cool`.
    void Grade(float cool);

    // What the fight did, for the trace and the tests.
    int32_t m_Bits = 0;
    int32_t m_FanShots = 0;
    int32_t m_Balls = 0;
    int32_t m_Waves = 0;
    int32_t m_Sparks = 0;
    int32_t m_Lasers = 0;
    int32_t m_Dodges = 0;
    int32_t m_CoolDodges = 0;
    cBossPlayerHold m_PlayerHold;
    // Attack F's charge and beam while they stand (taken down at the attack's end and at the death).
    Obj<TavroEngine::GameObject> m_LaserCharge, m_Laser;
    // Attack D's pass is under way (the roll and the height come back at its end or the death).
    bool m_InPass = false;

private:
    std::vector<Ref<Tovrin1::Chase::cChaseBullet0181>> m_VolleyBits;
    bool m_VolleyDone = true;
    bool BitsFlying() const;
    float AheadOfPlayer(float distance) const;
    // The approach of attacks A, B, C and F: `w` seconds to a lateral place drawn in +-ATK_LIMIT_X (kept in
    // m_ApproachX) and `hold` ahead of the player; attack A's check runs on m_AtkATime when `checkA`.
    IEnumerator Approach(float w, float hold, bool checkA);
    float m_ApproachX = 0;
    float m_AtkATime = 0;
    // What a stopped action gives back: an aborted one everything at once; the killing hit (`dying`) only the laser
    // and its loop, the rest as the attack left it (the pass's roll and height for the fall, the muzzle, the hook).
    void GiveBack(bool dying);
    // The side view's last call: after a death in the pass the held steering comes back with the normal view.
    void CameraHookEnded();
    void TakeDownLaser();
};
