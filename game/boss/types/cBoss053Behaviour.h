#pragma once

// Bosses 053 and 054: one horned beast in two variants, written once (cBossRamBeastOf<T>). Both share the sideways
// press (attack A) that a counter forces next, the counter itself (the damage's roll on a weapon hit, the rim flash,
// the update's request and its effect), the close combat (the half circle under a spline camera with the steering
// turned by 180 degrees, then the rams; 053's near attack C, 054's near attack B), the restart with its own clock, the
// damage by side and the death with the large fade. 053 adds the ring (near A) and the poison burst from the side
// of the road (near B); 054 the rock fall with its shock ring (near A) and the poison spit in pairs (near C). Each
// attack reads its block of stage tunings (BOSSVAR_) when it starts and ends with the dodge judgement of its
// DistanceMin. Main thread only.

#include "game/boss/cBossCameraHook.h"
#include "game/boss/cBossFormsOf.h"
#include "game/chase/runtime/cChaseInterpolate.h"

#include "engine/script/api/Color.h"
#include "engine/script/api/Vector3.h"

#include <algorithm>
#include <vector>

// What the close combat reads of its class: the tuning of 053's near attack C or 054's near attack B.
struct cBossRamsTuning {
    float posZ0, posSpeed0, posZ1, posZ2, posZ3, moveSX, wait1, wait2, rushZan, rushSpeed, wait3, tutorial, camR1,
        camU1, camF1, camP1, camR2, camU2, camF2, camP2, rangeX, efTime, efTime1, cool, judgeTime, pushX;
    int32_t rushNum, divisions;
    cChaseInterpolate::EaseType moveEase, camEase, rushEase;
    Tovrin1::Chase::eActionGuide mark;
    eStageParamKind kind, decel;
    cBossBehaviour::eAction action;
};

// The close combat's steps under each class's own names (053's ActionTypeAtkNC1 to NC5 and CameraFuncNC, 054's
// ActionTypeAtkNB1 to NB5 and CameraFuncNB): the swing out and back, the ram's hit volume, the guide, the second
// effect, and the camera function the chase camera calls. Each is one of the shared bodies below with the class's
// tuning.
template <class T> struct cBossRamsSteps {
    IEnumerator (T::*swingOut)();
    IEnumerator (T::*swingBack)();
    IEnumerator (T::*volume)();
    IEnumerator (T::*guide)();
    IEnumerator (T::*secondEffect)();
    bool (T::*camera)();
};

template <class T> class cBossRamBeastOf : public cBossFormsOf<T> {
public:
    using eAction = cBossBehaviour::eAction;
    static constexpr float LARGE_NUM = 10000.0f;
    static constexpr float DOSIN_CAMERA_RANGE = 0.4f;
    static constexpr float DOSIN_CAMERA_SCALE = 0.7f;
    static constexpr float DAMAGE_FADE_START = 0.25f;
    static constexpr float DAMAGE_FADE_TIME = 0.2f;
    static constexpr float DAMAGE_FADE_VALUE = 2.0f;
    static constexpr const char* EFFCOMM = "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/MagicSet/MagicAria/";

    // ---- run-time fields shared by both ----
    // The close combat's camera path; the fields below name its parts as the camera routines read them.
    cBossOrbitPath m_Orbit;
    int32_t& m_index = m_Orbit.m_Index;
    cBossOrbitFields::Points& m_CameraSPos = m_Orbit.m_Positions;
    cBossOrbitFields::Points& m_CameraSAng = m_Orbit.m_Angles;
    Ref<System::Array<float>>& sum = m_Orbit.m_Sum;
    float& m_totalSum = m_Orbit.m_Total;
    bool& m_Back = m_Orbit.m_Back;
    // The names above refer into this object's own path: a copy would point into its source's.
    cBossRamBeastOf() = default;
    cBossRamBeastOf(const cBossRamBeastOf&) = delete;
    cBossRamBeastOf& operator=(const cBossRamBeastOf&) = delete;
    float m_time1 = 0;
    int32_t m_Side = 0;
    float m_curTime = 0;
    float m_curRate = 0;
    Obj<TavroEngine::GameObject> m_ControlObject;
    float m_LastZ = 0;
    std::vector<TavroEngine::Color> m_RimCol;
    int32_t m_MaterialNum = 0;
    bool m_InCounter2Model = false;
    bool m_NextHit = false;
    bool m_CounterAttack = false;
    bool m_RejectCounterAttack = false;
    Obj<TavroEngine::GameObject> m_CounterObj;
    bool m_AttackASide = false;
    Obj<TavroEngine::GameObject> restartObj;

    // What the fight did, for the trace and the tests.
    int32_t m_Judged = 0, m_Dodges = 0, m_CoolDodges = 0, m_Counters = 0, m_Rams = 0, m_Presses = 0;
    // The steering's turn as the close combat left it (degrees), for the tests.
    float m_SteerTurn = 0;

    // ---- shared forms ----
    void Update() override;
    void ExecDamage(int64_t damageValue, int32_t flag) override { this->StandardDamage(damageValue, flag); }
    IEnumerator ActionTypeDead() override;
    IEnumerator ActionTypeRestart() override;
    IEnumerator ActionTypeAtkA() override;
    IEnumerator Counter2Model();
    // The standard damage's hooks: the hurt bool by side, the death trigger by side, the counter roll.
    System::String HurtBool() const;
    void DeathAnim();
    void AfterDamage();
    // The dodge judgement: above `cool` a nice dodge, above 0 a cool one, 0 (hit) nothing.
    void Judge(float cool);
    // The close combat under the spline camera with the class's tuning, its steps those of T::RamsSteps().
    IEnumerator CloseCombat(cBossRamsTuning tuning);
    // The camera function's body: one frame of the close combat's boss camera.
    bool CameraFuncRams();
    void UpdateStandCameraParentPosition();
    // The rock grid's cell for draw `r` of `taken` (cBossForms::FreeCell).
    static int32_t NextFreeCell(int32_t r, const std::vector<int32_t>& taken);

protected:
    T& Me() { return static_cast<T&>(*this); }
    void StartBeast();
    void CloseAttack();
    float Ahead(float distance) const;
    IEnumerator Hold(float seconds);
    IEnumerator PressVolume();
    IEnumerator PressEffect(float waitTime);
    IEnumerator SteerSwing(float wait, cChaseInterpolate::EaseType ease, bool back);
    IEnumerator RamVolume(cBossRamsTuning tuning);
    IEnumerator RamSecondEffect(float wait);
    IEnumerator WatchWindow(Obj<TavroEngine::GameObject> collision, float seconds, float push);
    void BuildSplines(const cBossRamsTuning& tuning, int32_t side);
    void CheckRestart(float& curTime, float deltaTime);
    void SetSteer(float degree);
};

class cBoss053Behaviour : public cBossRamBeastOf<cBoss053Behaviour> {
    TAVRO_SCRIPT_CLASS(cBoss053Behaviour, cBossBehaviour)
public:
    using E = cChaseInterpolate::EaseType;
    using G = Tovrin1::Chase::eActionGuide;
    static constexpr const char* EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss014_Type001/";
    static constexpr eStageParamKind COUNTER_VAR = eStageParamKind::BOSSVAR_009;

    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String SE_POISON = u"se_chase_ramquill_poison";
    System::String SE_NAME = u"bo_014001";
    float ACTION_WAIT = 0.5f;
    System::String STATE_ATTACK001 = u"Attack001";
    System::String STATE_DIRECTION = u"Direction";
    System::String STATE_ATTACK002 = u"Attack002";
    System::String STATE_ATTACK003L = u"Attack003_Left";
    System::String STATE_ATTACK003R = u"Attack003_Right";
    System::String STATE_ATTACK003RUN = u"Attack003_RunFast";
    System::String STATE_ATTACK003E = u"Attack003_End";
    System::String STATE_ATTACK004 = u"Attack004";
    System::String STATE_DAMAGE_L = u"Damage_Left";
    System::String STATE_DAMAGE_R = u"Damage_Right";
    System::String STATE_DEATH_R = u"Death_Right";
    System::String STATE_DEATH_L = u"Death_Left";
    System::String STATE_JUMP = u"Jump";
    System::String STATE_RESTART = u"Chase_Restart_Enemy";
    System::String BASE_RUN = u"Base Layer.Run_Natural";
    float WALL_ATTACK_RADIUS = 1.0f;
    float WALL_ATTACK_LIMIT = 0.0f;
    float ATK_NA_WAIT1 = 1.4f;
    float ATK_NA_POS_Z1 = 80.0f;
    float ATK_NA_EF_WAIT = 1.55f;
    float ATK_NA_EF_SPEED0 = 0.2f;
    float ATK_NA_EF_SPEED = 5.0f;
    float ATK_NA_WAIT2 = 3.0f;
    float ATK_NA_TUTORIAL = 3.0f;
    G ATK_NA_TUTORIAL_MARK = G::JUMP;
    float ATK_NA_COLLISION_SCALE = 1.0f;
    float ATK_NA_COLLISION_RADIUS = 0.5f;
    float ATK_NA_COOL = 3.0f;
    float ATK_NA_JUDGE_TIME = 2.0f;
    float ATK_NA_DOSIN_WAIT = 1.0f;
    float ATK_NB_POS_Z1 = 20.0f;
    float ATK_NB_WALL_X = 2.2f;
    float ATK_NB_WAIT0 = 1.0f;
    float ATK_NB_WAIT1 = 1.4f;
    float ATK_NB_EF_TIME = 5.0f;
    float ATK_NB_EF_POS_Y = 1.0f;
    float ATK_NB_EF_SLIDE_TIME = 5.0f;
    float ATK_NB_EF_SLIDE_SPEED = 5.0f;
    float ATK_NB_EF_SPEED0 = 1.0f;
    float ATK_NB_EF_SPEED = 5.0f;
    float ATK_NB_EF_WAIT = 0.1f;
    float ATK_NB_EF_INTERVAL = 0.15f;
    int32_t ATK_NB_EF_NUM = 8;
    float ATK_NB_WAIT2 = 3.0f;
    float ATK_NB_WAIT3 = 1.0f;
    float ATK_NB_SLIP_RATE = 70.0f;
    float ATK_NB_SLIP_TIME = 10.0f;
    float ATK_NB_SLIP_INTERVAL = 1.5f;
    float ATK_NB_SLIP_DAMAGE = 100.0f;
    float ATK_NB_TUTORIAL = 1.0f;
    G ATK_NB_TUTORIAL_MARK = G::MOVE;
    float ATK_NB_COOL = 2.0f;
    float ATK_NB_HEAD_TIME = 0.5f;
    float ATK_NB_SPREAD = 0.5f;
    float ATK_NC_POS_Z0 = 25.0f;
    float ATK_NC_POS_SPEED0 = 2.0f;
    float ATK_NC_POS_Z1 = 1.0f;
    float ATK_NC_POS_Z2 = 1.0f;
    float ATK_NC_POS_Z3 = 30.0f;
    float ATK_NC_MOVE_SX = 0.3f;
    float ATK_NC_WAIT1 = 1.0f;
    float ATK_NC_WAIT2 = 5.0f;
    float ATK_NC_RUSH_ZAN = 0.5f;
    float ATK_NC_RUSH_SPEED = 5.0f;
    int32_t ATK_NC_RUSH_NUM = 3;
    float ATK_NC_WAIT3 = 2.0f;
    float ATK_NC_TUTORIAL = 1.0f;
    G ATK_NC_TUTORIAL_MARK = G::MOVE;
    float ATK_NC_CAMPOS_R1 = -2.0f, ATK_NC_CAMPOS_U1 = 0.0f, ATK_NC_CAMPOS_F1 = 3.0f;
    float ATK_NC_CAMROT_P1 = 15.0f;
    float ATK_NC_CAMPOS_R2 = 0.0f, ATK_NC_CAMPOS_U2 = 1.0f, ATK_NC_CAMPOS_F2 = 6.0f;
    float ATK_NC_CAMROT_P2 = 10.0f;
    int32_t ATK_NC_DIVISIONS = 64;
    E ATK_NC_MOVE_EASE = E::EaseOutQuad;
    E ATK_NC_CAM_EASE = E::EaseOutQuad;
    E ATK_NC_RUSH_EASE = E::EaseInQuad;
    float ATK_NC_RANGE_X = 2.2f;
    float ATK_NC_EF_TIME = 0.1f;
    float ATK_NC_EF_TIME1 = 0.01f;
    float ATK_NC_COOL = 3.0f;
    float ATK_NC_JUDGE_TIME = 1.0f;
    float ATK_NC_PUSH_X = 1.5f;
    float ATK_A_RANGE_X = 1.8f;
    float ATK_A_POS_X1 = 1.0f;
    float ATK_A_POS_Z1 = 0.0f;
    float ATK_A_SPEED = 1.0f;
    float ATK_A_COUNTER_RATE = 2.0f;
    float ATK_A_WAIT1 = 2.0f;
    float ATK_A_WAIT2 = 2.0f;
    float ATK_A_POS_Z2 = 0.0f;
    float ATK_A_MOVE_SPEED = 5.0f;
    float ATK_A_MOVE_TIME = 2.0f;
    float ATK_A_DAMAGEON_TIME = 1.0f;
    float ATK_A_DAMAGEOFF_TIME = 1.0f;
    float ATK_A_TOUCH_DOWN = 0.5f;
    float ATK_A_BACK_SPEED = 30.0f;
    float ATK_A_RUN_SPEED = 10.0f;
    float ATK_A_EF_TIME = 1.0f;
    float ATK_A_EF_LIFE = 2.0f;
    float ATK_A_COOL = 2.0f;
    float ATK_A_PUSH_X = 1.0f;
    float ATK_A_TUTORIAL = 1.0f;
    G ATK_A_TUTORIAL_MARK = G::MOVE;
    float ATK_A_DOSIN_WAIT = 1.0f;
    float RESTART_EF_TIME = 0.4f;
    float RESTART_EF_SCALE = 1.0f;
    float COUNTER_FADE_CYCLE = 1.0f;

    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_GrandShock_00Org, m_HeadAttack_00Org, m_HeadAttack_01Org,
        m_SidePress_L_00Org, m_SidePress_R_00Org, m_Restart_00Org, m_Aria_Demo_00Org, m_SeObjOrg, m_Counter_00Org;

    cBoss053Behaviour() { m_DistanceMin = LARGE_NUM; }
    void preload() override;
    static void unload();
    void Start() override { StartBeast(); }
    IEnumerator ActionTypeNAtkA() override;
    IEnumerator ActionTypeNAtkB() override;
    IEnumerator ActionTypeNAtkC() override;

    // The ring's guide after `wait`.
    IEnumerator ActionTypeNAtkA2(float wait) { return FollowUpGuide(wait, ATK_NA_TUTORIAL_MARK); }
    IEnumerator ActionTypeNAtkA1();
    IEnumerator ActionTypeAtkNB1();
    // The burst's guide, once the shots have slid.
    IEnumerator ActionTypeAtkNB2() {
        return FollowUpGuide(std::max(ATK_NB_EF_SLIDE_TIME + ATK_NB_TUTORIAL, 0.01f), ATK_NB_TUTORIAL_MARK);
    }
    // The head's turn to `direction` over ATK_NB_HEAD_TIME (NB3) and back to the front (NB4).
    IEnumerator ActionTypeAtkNB3(float direction);
    IEnumerator ActionTypeAtkNB4(float direction);
    // The one body of both: towards `direction` over ATK_NB_HEAD_TIME, or from it back to the front.
    IEnumerator TurnHead(float direction, bool back);
    // Near attack C's steps: the swing out and back, the ram's hit volume, the guide, the second effect; and its
    // camera function.
    IEnumerator ActionTypeAtkNC1() { return SteerSwing(ATK_NC_WAIT1, ATK_NC_CAM_EASE, false); }
    IEnumerator ActionTypeAtkNC2() { return SteerSwing(ATK_NC_WAIT1, ATK_NC_CAM_EASE, true); }
    IEnumerator ActionTypeAtkNC3() { return RamVolume(RamsTuning()); }
    IEnumerator ActionTypeAtkNC4() { return FollowUpGuide(ATK_NC_TUTORIAL, ATK_NC_TUTORIAL_MARK); }
    IEnumerator ActionTypeAtkNC5() { return RamSecondEffect(ATK_NC_EF_TIME1); }
    bool CameraFuncNC() { return CameraFuncRams(); }
    static cBossRamsSteps<cBoss053Behaviour> RamsSteps();
    // Attack A's block: BOSSVAR_010 and _011.
    void ReadPressTuning();
    cBossRamsTuning RamsTuning() const;
    // The counts of the fight for the trace.
    int32_t m_Rings = 0, m_Puffs = 0;
};

class cBoss054Behaviour : public cBossRamBeastOf<cBoss054Behaviour> {
    TAVRO_SCRIPT_CLASS(cBoss054Behaviour, cBossBehaviour)
public:
    using E = cChaseInterpolate::EaseType;
    using G = Tovrin1::Chase::eActionGuide;
    static constexpr const char* EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss014_Type002/";
    static constexpr eStageParamKind COUNTER_VAR = eStageParamKind::BOSSVAR_015;

    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String SE_POISON = u"se_chase_ramquill_poison";
    System::String SE_FALL_ROCK = u"se_chase_plodmire_fall_rock";
    System::String SE_HIT_ROCK = u"se_chase_plodmire_hit_rock";
    System::String SE_NAME = u"bo_014002";
    float ACTION_WAIT = 0.5f;
    System::String STATE_ATTACK001 = u"Attack001";
    System::String STATE_DIRECTION = u"Direction";
    System::String STATE_ATTACK002 = u"Attack002";
    System::String STATE_ATTACK003L = u"Attack003_Left";
    System::String STATE_ATTACK003R = u"Attack003_Right";
    System::String STATE_ATTACK003RUN = u"Attack003_RunFast";
    System::String STATE_ATTACK003E = u"Attack003_End";
    System::String STATE_ATTACK004 = u"Attack004";
    System::String STATE_ATTACK005 = u"Attack005";
    System::String STATE_DAMAGE_L = u"Damage_Left";
    System::String STATE_DAMAGE_R = u"Damage_Right";
    System::String STATE_DEATH_R = u"Death_Right";
    System::String STATE_DEATH_L = u"Death_Left";
    System::String STATE_JUMP = u"Jump";
    System::String STATE_RESTART = u"Chase_Restart_Enemy";
    System::String BASE_RUN = u"Base Layer.Run_Natural";
    float WALL_ATTACK_RADIUS = 1.0f;
    float WALL_ATTACK_LIMIT = 0.0f;
    float ATK_NA_WAIT1 = 0.95f;
    float ATK_NA_WAIT2 = 1.0f;
    float ATK_NA_POS_Z1 = 23.0f;
    float ATK_NA_EF_X2 = 2.0f;
    float ATK_NA_EF_Z1 = 12.0f;
    float ATK_NA_EF_Z2 = 23.0f;
    float ATK_NA_SHADOW_A = 0.1f;
    float ATK_NA_SHADOW_B = 8.0f;
    float ATK_NA_GAP_X = 0.769f;
    float ATK_NA_GAP_Z = 6.666f;
    float ATK_NA_EF_WAIT1 = 0.95f;
    float ATK_NA_EF_INTERVAL = 0.7f;
    int32_t ATK_NA_EF_NUM = 4;
    float ATK_NA_EF_WAIT2 = 2.0f;
    float ATK_NA_EF_SPEED0 = 0.2f;
    float ATK_NA_EF_SPEED = 5.0f;
    float ATK_NA_TUTORIAL = 1.1f;
    G ATK_NA_TUTORIAL_MARK = G::JUMP;
    float ATK_NA_COLLISION_SCALE = 4.5f;
    float ATK_NA_COLLISION_RADIUS = 0.5f;
    float ATK_NA_COOL = 3.0f;
    float ATK_NA_JUDGE_TIME = 2.0f;
    float ATK_NA_DOSIN_WAIT = 1.0f;
    float ATK_NB_POS_Z0 = 23.0f;
    float ATK_NB_POS_SPEED0 = 2.0f;
    float ATK_NB_POS_Z1 = -25.0f;
    float ATK_NB_POS_Z2 = -10.0f;
    float ATK_NB_POS_Z3 = 30.0f;
    float ATK_NB_MOVE_SX = 0.3f;
    float ATK_NB_WAIT1 = 1.0f;
    float ATK_NB_WAIT2 = 5.0f;
    float ATK_NB_RUSH_ZAN = 0.05f;
    float ATK_NB_RUSH_SPEED = 5.0f;
    int32_t ATK_NB_RUSH_NUM = 3;
    float ATK_NB_WAIT3 = 1.0f;
    float ATK_NB_TUTORIAL = 0.5f;
    G ATK_NB_TUTORIAL_MARK = G::MOVE;
    float ATK_NB_CAMPOS_R1 = -4.0f, ATK_NB_CAMPOS_U1 = -0.1f, ATK_NB_CAMPOS_F1 = 2.0f;
    float ATK_NB_CAMROT_P1 = 15.0f;
    float ATK_NB_CAMPOS_R2 = 0.0f, ATK_NB_CAMPOS_U2 = 0.1f, ATK_NB_CAMPOS_F2 = 10.0f;
    float ATK_NB_CAMROT_P2 = 13.0f;
    int32_t ATK_NB_DIVISIONS = 64;
    E ATK_NB_MOVE_EASE = E::EaseOutQuad;
    E ATK_NB_CAM_EASE = E::EaseOutQuad;
    E ATK_NB_RUSH_EASE = E::EaseInQuad;
    float ATK_NB_RANGE_X = 2.2f;
    float ATK_NB_EF_TIME = 0.25f;
    float ATK_NB_EF_TIME1 = 0.01f;
    float ATK_NB_COOL = 0.36f;
    float ATK_NB_JUDGE_TIME = 1.0f;
    float ATK_NB_PUSH_X = 1.5f;
    float ATK_NC_POS_Z1 = 20.0f;
    float ATK_NC_POS_Z1_SPD = 0.5f;
    float ATK_NC_WALL_X = 2.2f;
    float ATK_NC_WAIT0 = 1.0f;
    float ATK_NC_WAIT1 = 0.25f;
    float ATK_NC_EF_TIME1 = 0.01f;
    float ATK_NC_EF_TIME2 = 1.5f;
    float ATK_NC_EF_TIME3 = 1.4f;
    float ATK_NC_EF_POS_Y = 1.2f;
    float ATK_NC_EF_SLIDE_TIME = 1.0f;
    float ATK_NC_EF_SLIDE_SPEED = 1.0f;
    float ATK_NC_EF_SPEED0 = 2.0f;
    float ATK_NC_EF_SPEED = 5.0f;
    float ATK_NC_EF_WAIT = 0.1f;
    float ATK_NC_EF_INTERVAL = 0.01f;
    int32_t ATK_NC_EF_NUM = 6;
    float ATK_NC_WAIT2 = 5.0f;
    float ATK_NC_WAIT3 = 1.0f;
    float ATK_NC_ILL_RATE = 70.0f;
    float ATK_NC_ILL_TIME = 10.0f;
    float ATK_NC_ILL_MISS = 100.0f;
    float ATK_NC_TUTORIAL = 3.0f;
    G ATK_NC_TUTORIAL_MARK = G::MOVE;
    float ATK_NC_COOL = 2.0f;
    float ATK_NC_HEAD_TIME = 0.5f;
    float ATK_NC_SPREAD = 2.0f;
    float ATK_NC_SPREAD0 = -0.05f;
    float ATK_NC_SPREAD1 = 0.1f;
    float ATK_NC_DOSIN_WAIT = 1.0f;
    float ATK_A_RANGE_X = 1.5f;
    float ATK_A_POS_X1 = 1.6f;
    float ATK_A_POS_Z1 = 4.0f;
    float ATK_A_SPEED = 1.0f;
    float ATK_A_WAIT1 = 1.7f;
    float ATK_A_WAIT2 = 2.0f;
    float ATK_A_POS_Z2 = 0.0f;
    float ATK_A_MOVE_SPEED = 5.0f;
    float ATK_A_MOVE_TIME = 2.0f;
    float ATK_A_DAMAGEON_TIME = 0.4f;
    float ATK_A_DAMAGEOFF_TIME = 0.5f;
    float ATK_A_TOUCH_DOWN = 0.5f;
    float ATK_A_BACK_SPEED = 30.0f;
    float ATK_A_RUN_SPEED = 10.0f;
    float ATK_A_EF_TIME = 0.55f;
    float ATK_A_EF_LIFE = 2.0f;
    float ATK_A_COOL = 0.2f;
    float ATK_A_PUSH_X = 1.6f;
    float ATK_A_TUTORIAL = -0.5f;
    G ATK_A_TUTORIAL_MARK = G::MOVE;
    float ATK_A_DOSIN_WAIT = 1.0f;
    float RESTART_EF_TIME = 0.25f;
    float RESTART_EF_SCALE = 1.0f;
    float COUNTER_FADE_CYCLE = 1.0f;
    bool m_ActionNA1done = false;

    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_GrandShock_00Org, m_HeadAttack_00Org, m_HeadAttack_01Org,
        m_SidePress_L_00Org, m_SidePress_R_00Org, m_Restart_00Org, m_Aria_Demo_00Org, m_SeObjOrg, m_Counter_00Org;

    cBoss054Behaviour() { m_DistanceMin = LARGE_NUM; }
    void preload() override;
    static void unload();
    void Start() override { StartBeast(); }
    IEnumerator ActionTypeNAtkA() override;
    IEnumerator ActionTypeNAtkB() override;
    IEnumerator ActionTypeNAtkC() override;

    // The rock fall's guide after `wait`.
    IEnumerator ActionTypeNAtkA2(float wait) { return FollowUpGuide(wait, ATK_NA_TUTORIAL_MARK); }
    IEnumerator ActionTypeNAtkA1();
    IEnumerator ActionTypeAtkNC0();
    IEnumerator ActionTypeAtkNC1();
    // The spit's guide, once the shots have slid.
    IEnumerator ActionTypeAtkNC2() {
        return FollowUpGuide(std::max(ATK_NC_EF_SLIDE_TIME + ATK_NC_TUTORIAL, 0.01f), ATK_NC_TUTORIAL_MARK);
    }
    IEnumerator ActionTypeAtkNC3();
    // Near attack B's steps (the close combat, as 053's near attack C) and its camera function.
    IEnumerator ActionTypeAtkNB1() { return SteerSwing(ATK_NB_WAIT1, ATK_NB_CAM_EASE, false); }
    IEnumerator ActionTypeAtkNB2() { return SteerSwing(ATK_NB_WAIT1, ATK_NB_CAM_EASE, true); }
    IEnumerator ActionTypeAtkNB3() { return RamVolume(RamsTuning()); }
    IEnumerator ActionTypeAtkNB4() { return FollowUpGuide(ATK_NB_TUTORIAL, ATK_NB_TUTORIAL_MARK); }
    IEnumerator ActionTypeAtkNB5() { return RamSecondEffect(ATK_NB_EF_TIME1); }
    bool CameraFuncNB() { return CameraFuncRams(); }
    static cBossRamsSteps<cBoss054Behaviour> RamsSteps();
    // Attack A's block: BOSSVAR_016 and _017.
    void ReadPressTuning();
    cBossRamsTuning RamsTuning() const;
    // The rock grid of near attack A (columns, rows) and the place of cell `r` (lanes, course z).
    void RockGrid(int32_t& cols, int32_t& rows) const;
    void RockCell(int32_t r, int32_t cols, int32_t rows, float& x, float& z) const;
    // The counts of the fight for the trace.
    int32_t m_Rings = 0, m_Rocks = 0, m_Puffs = 0;
    std::vector<TavroEngine::Vector3> m_RockPlaces;
};
