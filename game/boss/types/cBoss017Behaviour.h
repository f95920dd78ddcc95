#pragma once

// Boss 017's behaviour: the storm dragon, on the shared forms (cBossFormsOf: the short aim-on and aim-off, the turn
// toward the player with its aim wait, the standard damage intake with a hurt bool per side, the camera restart)
// with the standard death and the large fade. Its two camera attacks stand on the camera-hook helper
// (cBossCameraHook): attack C drops the boss 50 behind the player while the stand camera circles the bike along an
// orbit, the steering turned with the view, and six tornadoes rise in the side lanes and run at the player; attack E
// moves the boss level with the player, swings the camera to a side view, fades the steering out and fires a laser
// gun from one side. One blend rate (0 the normal view, 1 the attack's) drives view, boss and steering; the steering
// comes back whenever the attack ends; after a killing hit in the attack the hook runs out its time and the steering
// comes back with it. Near attack A rushes in to the player's row with
// a rush effect under it; near attack B closes in and sweeps its tail (reflectable) from behind it to the player.
// Attack B opens a ray and fires four pairs of ray balls that burst on the player's row, graded by the bursts' nearest
// approach once the last is gone (or at once when none came); attack D casts a magic circle and drops a wall of five
// thunderbolts that rush down the road together. A fatal hit during C or E hides the body at once. Main thread only.

#include "game/boss/cBossCameraHook.h"
#include "game/boss/cBossFormsOf.h"
// The volley's balls are held by reference: whoever destroys the behaviour needs the whole class.
#include "game/chase/bullet/cChaseBulletBoss017.h"

#include "engine/script/api/Vector3.h"

#include <string>
#include <vector>

class cBoss017Behaviour : public cBossFormsOf<cBoss017Behaviour> {
    TAVRO_SCRIPT_CLASS(cBoss017Behaviour, cBossBehaviour)

public:
    static constexpr bool kLongAim = false;
    static constexpr const char* EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss009_Type001/";
    static constexpr const char* EFFCOMM = "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/MagicSet/MagicAria/";
    static constexpr float LARGE_NUM = 10000.0f;
    static constexpr float DOSIN_CAMERA_COUNT = 2.5f, DOSIN_CAMERA_COUNT1 = 1.0f, DOSIN_CAMERA_RANGE = 0.8f,
                           DOSIN_CAMERA_SCALE = 0.7f;

    System::String STATE_ATTACK002 = u"attack_002";
    System::String STATE_ATTACK003 = u"attack_003";
    System::String STATE_ATTACK003_GO = u"attack_003_go";
    System::String STATE_ATTACK003_BACK = u"attack_003_back";
    System::String STATE_ATTACK004 = u"attack_004";
    System::String STATE_ATTACK005L = u"attack_005";
    System::String STATE_ATTACK005R = u"attack_005_R";
    System::String STATE_ATTACK006 = u"attack_006";
    System::String STATE_ATTACK007 = u"attack_007";
    System::String STATE_DAMAGE_L = u"damage_L";
    System::String STATE_DAMAGE_R = u"damage_R";
    System::String STATE_DEATH = u"death";
    System::String SE_RAY_HIT = u"se_chase_skarvel_ray_hit";
    System::String SE_TORNADO_LOOP = u"se_chase_skarvel_tornado_loop";
    System::String SE_LIGHTNING_LOOP = u"se_chase_skarvel_lightning_loop";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    float WALL_ATTACK_RADIUS = 1.0f;
    float WALL_ATTACK_LIMIT = 0.0f;
    float ACTION_WAIT = 0.5f;
    float ATK_B_KEY_WAIT = 0.4f;
    float ATK_B_CAMERA_COUNT = 2.5f;
    float ATK_B_CAMERA_RATE1 = 0.1f;
    float ATK_B_CAMERA_RATE2 = 0.9f;
    float ATK_B_WAIT1 = 1.0f;
    float ATK_B_WAIT2 = 10.0f;
    float ATK_B_EF_WAIT = 1.0f;
    float ATK_B_SE_WAIT = 1.0f;
    float ATK_B_WALL = 2.4f;
    float ATK_B_POS_Z = 70.0f;
    float ATK_B_TUTORIAL = 2.0f;
    float ATK_B_COOL = 2.0f;
    float ATK_C_KEY_WAIT = 0.4f;
    float ATK_C_POS_SPD = 0.5f;
    float ATK_C_POS_Z = 40.0f;
    float ATK_C_CAMPOS_R1 = -2.0f;
    float ATK_C_CAMPOS_U1 = 0.0f;
    float ATK_C_CAMPOS_F1 = 3.0f;
    float ATK_C_CAMROT_P1 = 15.0f;
    float ATK_C_CAMPOS_R2 = 0.0f;
    float ATK_C_CAMPOS_U2 = 1.0f;
    float ATK_C_CAMPOS_F2 = 6.0f;
    float ATK_C_CAMROT_P2 = 10.0f;
    float ATK_C_EF_TIME = 3.0f;
    float ATK_C_EF_INTERVAL = 0.2f;
    float ATK_C_EF_WAIT = 0.2f;
    float ATK_C_EF_WAIT2 = 1.5f;
    float ATK_C_EF_POSZ = 10.0f;
    float ATK_C_WAIT1 = 12.0f;
    float ATK_C_TIME1 = 2.0f;
    float ATK_C_TIME2 = 2.0f;
    float ATK_C_LIFE_LIMIT1 = 10.0f;
    float ATK_C_LIFE_LIMIT2 = 2.0f;
    float ATK_C_Z = -50.0f;
    float ATK_C_EF_WID1 = 2.5f;
    float ATK_C_EF_WID2 = 2.5f;
    int32_t ATK_C_DIVISIONS = 64;
    float ATK_C_TUTORIAL = 2.0f;
    float ATK_C_AIMOFF_TIME = 0.5f;
    float ATK_C_AIMON_TIME = 0.5f;
    float ATK_D_KEY_WAIT = 0.4f;
    float ATK_D_WAIT1 = 2.0f;
    float ATK_D_WAIT2 = 5.0f;
    float ATK_D_ARIA_TIME = 0.5f;
    float ATK_D_ARIA_SCALE = 2.0f;
    float ATK_D_EF_TIME = 1.5f;
    float ATK_D_EF_INTERVAL = 0.3f;
    float ATK_D_EF_YOFS = 0.3f;
    float ATK_D_EF_ZOFS = -10.0f;
    int32_t ATK_D_EF_NUM = 8;
    float ATK_D_POS_Z = 60.0f;
    float ATK_D_BULLET_SPEED = 60.0f;
    float ATK_D_TUTORIAL = 2.0f;
    float ATK_E_KEY_WAIT = 0.4f;
    float ATK_E_WAIT1 = 10.0f;
    float ATK_E_TIME1 = 2.0f;
    float ATK_E_EF_TIME = 3.0f;
    float ATK_E_CAMPOS_R = -2.0f;
    float ATK_E_CAMPOS_U = 0.0f;
    float ATK_E_CAMPOS_F = 3.0f;
    float ATK_E_CAMROT_P = 21.0f;
    float ATK_E_POS_SPD1 = 0.5f;
    float ATK_E_POS_Z1 = 30.0f;
    float ATK_E_TUTORIAL = 2.0f;
    float ATK_E_AIMOFF_TIME = 0.5f;
    float ATK_E_AIMON_TIME = 0.5f;
    float ATK_NA_KEY_WAIT = 0.4f;
    float ATK_NA_WAIT1 = 0.75f;
    float ATK_NA_WAIT2 = 0.75f;
    float ATK_NA_WAIT3 = 1.5f;
    float ATK_NA_WAIT4 = 1.5f;
    float ATK_NA_POS_SPD1 = 0.5f;
    float ATK_NA_POS_Z1 = 5.0f;
    float ATK_NA_POS_Z2 = 12.0f;
    float ATK_NA_POS_Z3 = 0.0f;
    float ATK_NA_POS_Z4 = 30.0f;
    float ATK_NA_EF_TIME = 1.0f;
    float ATK_NA_EF_END = 4.0f;
    float ATK_NA_EF_SCALE = 1.0f;
    float ATK_NA_SE_TIME = 1.0f;
    float ATK_NA_TUTORIAL = 2.0f;
    float ATK_NA_AIMOFF_TIME = 0.5f;
    float ATK_NA_AIMON_TIME = 0.5f;
    float ATK_NB_KEY_WAIT = 0.4f;
    float ATK_NB_WAIT1 = 1.0f;
    float ATK_NB_WAIT2 = 0.75f;
    float ATK_NB_WAIT3 = 1.5f;
    float ATK_NB_WAIT4 = 1.0f;
    float ATK_NB_WAIT5 = 1.0f;
    float ATK_NB_EF_YOFS = 0.3f;
    float ATK_NB_EF_ZOFS = -10.0f;
    float ATK_NB_POS_SPD1 = 0.5f;
    float ATK_NB_POS_Z1 = 5.0f;
    float ATK_NB_POS_Z2 = 12.0f;
    float ATK_NB_POS_Z3 = 0.0f;
    float ATK_NB_POS_Z4 = 0.0f;
    float ATK_NB_EF_TIME = 1.0f;
    float ATK_NB_EF_END = 4.0f;
    float ATK_NB_EF_SCALE = 1.0f;
    float ATK_NB_EF2_TIME = 1.5f;
    float ATK_NB_TUTORIAL = 2.0f;
    float AIM_WAIT = 0.5f;

    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_Landing_00Org, m_Ray_00Org, m_LaserGunL_00Org, m_LaserGunR_00Org,
        m_MagicAria_00Org, m_BigRayAttack_00Org, m_NearRushAttack_00Org, m_NearTailAttack_00Org, m_SeObjOrg;

    // The orbit of attack C; the fields below name its parts as the camera routines read them.
    cBossOrbitPath m_Orbit;
    int32_t& m_index = m_Orbit.m_Index;
    cBossOrbitFields::Points& m_CameraSPos = m_Orbit.m_Positions;
    cBossOrbitFields::Points& m_CameraSAng = m_Orbit.m_Angles;
    Ref<System::Array<float>>& sum = m_Orbit.m_Sum;
    float& m_totalSum = m_Orbit.m_Total;
    bool& m_Back = m_Orbit.m_Back;
    float m_time1 = 0;
    int32_t m_Side = 0;
    float m_curTime = 0;
    float m_curRate = 0;
    Obj<TavroEngine::GameObject> m_ControlObject;
    float m_LastZ = 0;
    Obj<TavroEngine::GameObject> m_RayObj;
    float m_LastYDeg = 0; // Start sets -180
    float m_AimRate = 0;  // Start sets 1
    float m_AimWait = 0;
    float atkTime = 0;
    int32_t atkPhase = 0;
    int32_t atkCount = 0;
    bool magicAriaDscaled = false;
    Obj<TavroEngine::GameObject> magicAriaD;
    Obj<TavroEngine::GameObject> rushEffect;
    Obj<TavroEngine::GameObject> m_NearTailAttack;
    // Attack B's eight ray-ball attach points (0 to 3 the right side, 4 to 7 the left); empty until the ray opens.
    std::vector<Obj<TavroEngine::Transform>> rayAttach;
    float ATK_RS_AIMON_TIME = 0.5f;

    cBoss017Behaviour() { m_DistanceMin = LARGE_NUM; }
    // The orbit's names refer into this object's own path: a copy would point into its source's.
    cBoss017Behaviour(const cBoss017Behaviour&) = delete;
    cBoss017Behaviour& operator=(const cBoss017Behaviour&) = delete;
    void preload() override;
    static void unload();
    void Start() override;
    void Update() override { ShortUpdate(); }
    IEnumerator ActionTypeAtkB() override;
    IEnumerator ActionTypeAtkC() override;
    IEnumerator ActionTypeAtkD() override;
    IEnumerator ActionTypeAtkE() override;
    IEnumerator ActionTypeNAtkA() override;
    IEnumerator ActionTypeNAtkB() override;
    IEnumerator ActionTypeRestart() override { return CameraRestart(); }
    IEnumerator ActionTypeDead() override;
    void ActionAborted() override { GiveBackCamera(); }
    void ExecDamage(int64_t damageValue, int32_t flag) override;

    const System::String& HurtBool() const;
    // The fatal hit's step after the death starts (before the base damage report): killed while it looks at the
    // player from behind or beside (attack C or E), the body goes at once.
    void AfterDeath();
    eAction m_ActionAtHit = eAction::ACTION_SLEEP;
    void CheckAtkB(float& curTime, float deltaTime);
    void CheckAtkC(float& curTime, float deltaTime);
    void CheckAtkD(float& curTime, float deltaTime);
    IEnumerator ActionTypeAtkDSub();
    // The attach slot of a ray effect child named `name` ("Attach_RayBall_R_NN" slot NN, "_L_NN" slot NN + 4); -1
    // for another name, a shorter one or a slot outside the eight.
    static int32_t RayAttachSlot(const std::string& name);
    void CheckAtkE(float& curTime, float deltaTime);
    void CheckAtkNA(float& curTime, float deltaTime);
    void CheckAtkNB(float& curTime, float deltaTime);
    IEnumerator ActionTypeNAtkAEnd();
    bool CameraFuncC();
    bool CameraFuncE();
    void UpdateStandCameraParentPosition() {
        if (m_MakeMap != nullptr)
            cBossCameraHook::FollowStandParent(*m_MakeMap);
    }

    // The blend of both camera attacks at clock `curTime` (the rate up over t1, held, down over the last t2 of
    // `length`; `frame` the frame time, `current` the rate kept while it holds).
    static float BlendRate(float curTime, float t1, float t2, float length, float frame, float current);
    // Attack C's tornado n (0 to 5) at lane index h, the first one's index `first`: its lane X and its wait.
    float TornadoX(int32_t h) const;
    float TornadoWait(int32_t n, int32_t h, int32_t first) const;

    // What the fight did, for the trace and the tests.
    int32_t m_Tornadoes = 0;
    int32_t m_RayBalls = 0;
    int32_t m_Bolts = 0;
    int32_t m_Tails = 0;
    int32_t m_Dodges = 0;
    int32_t m_CoolDodges = 0;
    int32_t m_LaserGuns = 0;
    cBossPlayerHold m_PlayerHold;

private:
    std::vector<Ref<Tovrin1::Chase::cChaseBullet0172>> m_Balls;
    bool BallsFlying() const;
    float AheadOfPlayer(float distance) const;
    void GiveBackCamera();
};
