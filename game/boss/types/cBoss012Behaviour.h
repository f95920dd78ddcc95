#pragma once

// Boss 012's behaviour: the first behemoth, on the behemoth frame (cBossBehemoth.h) it shares with 013. Attack A
// raises a shock far ahead and sends one shock wave down the road (guide: jump); attack C sends a whirlwind (guide:
// slide); near attack A leaps away to 80 ahead and comes back in to 25 with a rolling attack on it, the camera's boss
// aim off meanwhile; near attack B charges close ahead and raises a storm about itself (guide: slide); near attack C
// casts a magic circle, rises to 40 ahead and drops four comets, one in each quarter about the player, and grades
// the dodge (nice above ATK_NC_BULLET_COOL, cool above 0, none on a hit). A surviving hit flashes its rim light.
// Main thread only.

#include "game/boss/cBossBehemoth.h"

#include "engine/script/api/Vector3.h"

#include <array>

class cBoss012Behaviour : public cBossBehemothOf<cBoss012Behaviour> {
    TAVRO_SCRIPT_CLASS(cBoss012Behaviour, cBossBehaviour)

public:
    static constexpr const char* EFFCOMM = "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/MagicSet/MagicAria/";
    static constexpr const char* EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss006_Type001/";
    // The boss camera's shake values, declared with the class (the shared camera form has its own).
    static constexpr float DOSIN_CAMERA_COUNT = 0.5f, DOSIN_CAMERA_COUNT1 = 0.2f, DOSIN_CAMERA_RANGE = 0.4f,
                           DOSIN_CAMERA_SCALE = 0.7f;
    static constexpr float DAMAGE_FADE_START = 0.25f;
    static constexpr float DAMAGE_FADE_TIME = 0.2f;
    static constexpr float DAMAGE_FADE_VALUE = 2.0f;
    static constexpr float ATK_A_POS_Z = 70.0f;
    static constexpr int32_t BULLET_NUM = 1;
    // A death in the maelstrom leaves its charge and storm standing on the falling body.
    static constexpr bool NB_DEATH_KEEPS_EFFECTS = true;
    // Its jump action logs a line (013's does not).
    static constexpr bool kLogsJump = true;
    // The killing hit plays no hit sound.
    static constexpr bool kKillingHitSounds = false;
    static constexpr float ATK_C_POS_Z = 70.0f;
    static constexpr float ATK_C_WAIT1 = 0.6f;
    static constexpr float ATK_C_WAIT2 = 5.5f;
    static inline System::String SE_NAME = u"bo_006001";

    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_GrandShock_00Org, m_RollingAttack_00Org, m_NearRollingAttack_00Org,
        m_NearMaelstrom_00Org, m_NearMaelstrom_01Org, m_Restart_00Org, m_Aria_Demo_00Org, m_SeObjOrg;

    System::String SE_RUN = u"se_chase_behemoth_run";
    System::String SE_SHOCKWAVE = u"se_chase_behemoth_shockwave";
    System::String SE_FIREWAVE = u"se_chase_behemoth_firewave";
    System::String SE_CHARGE = u"se_chase_behemoth_charge";
    System::String SE_CHARGE_END = u"se_chase_behemoth_charge_end";
    System::String SE_COMET_AURA = u"se_chase_behemoth_comet_aura";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    float ACTION_WAIT = 0.5f;
    System::String STATE_ATTACK001 = u"Attack001";
    System::String STATE_ATTACK002 = u"Attack002";
    System::String STATE_ATTACKBACK = u"Attack_back";
    System::String STATE_ATTACK003 = u"Attack003";
    System::String STATE_ATTACK004 = u"Attack004";
    System::String STATE_DAMAGE_L = u"damage_left";
    System::String STATE_DAMAGE_R = u"damage_right";
    System::String STATE_DEATH = u"death";
    System::String STATE_ATTACK005 = u"Attack005";
    System::String STATE_ATTACK006 = u"Attack006_Storm";
    System::String STATE_ATTACK007 = u"Attack007";
    System::String STATE_JUMP = u"Jump";
    System::String STATE_RESTART = u"Chase_Restart_Enemy";
    System::String STATE_RUN = u"Base Layer.Run_Natural";
    float WALL_ATTACK_RADIUS = 1.0f;
    float WALL_ATTACK_LIMIT = 0.0f;
    float ATK_A_KEY_WAIT = 0.4f;
    float ATK_A_WAIT1 = 0.4f;
    float ATK_A_WAIT2 = 1.3f;
    float ATK_A_TUTORIAL = 1.0f;
    float ATK_C_LAND_TIME = 0.5f;
    float ATK_C_KEY_WAIT = 0.4f;
    float ATK_C_TUTORIAL = 1.0f;
    float ATK_NA_KEY_WAIT = 0.4f;
    float ATK_NA_WAIT1 = 1.4f;
    float ATK_NA_WAIT2 = 4.3f;
    float ATK_NA_WAIT3 = 1.0f;
    float ATK_NA_SE_TIME = 1.2f;
    float ATK_NA_EF_TIME = 1.2f;
    float ATK_NA_CL_TIME1 = 1.8f;
    float ATK_NA_CL_TIME2 = 2.0f;
    float ATK_NA_POS_Z1 = 80.0f;
    float ATK_NA_POS_Z2 = 25.0f;
    float ATK_NA_POS_Z3 = 35.0f;
    float ATK_NA_TUTORIAL = 3.0f;
    float ATK_NB_KEY_WAIT = 0.4f;
    float ATK_NB_TUTORIAL = 1.0f;
    float ATK_NB_WAIT1 = 1.0f;
    float ATK_NB_WAIT2 = 4.0f;
    float ATK_NB_POS_Z0 = 20.0f;
    float ATK_NB_POS_Z = 20.0f;
    float ATK_NB_CHARGE_TIME = 0.7f;
    float ATK_NB_CHARGE_SE0 = 0.7f;
    float ATK_NB_CHARGE_SE1 = 0.7f;
    float ATK_NB_CHARGE_SE2 = 0.7f;
    float ATK_NB_CHARGE_SE3 = 0.7f;
    float ATK_NB_STORM_TIME = 0.7f;
    float ATK_NB_LAND_EF_TIME = 0.7f;
    float ATK_NC_KEY_WAIT = 0.4f;
    float ATK_NC_TUTORIAL = 1.0f;
    float ATK_NC_WAIT1 = 1.0f;
    float ATK_NC_WAIT2 = 4.0f;
    int32_t ATK_NC_BULLTE_NUM = 4;
    float ATK_NC_BULLTE_INT = 0.3f;
    float ATK_NC_BULLET_COOL = 2.0f;
    float ATK_NC_WAIT3 = 4.0f;
    float ATK_NC_POS_Z0 = 20.0f;
    float ATK_NC_POS_Z1 = 40.0f;
    float RESTART_EF_TIME = 0.4f;
    float RESTART_EF_SCALE = 1.0f;
    float LAYER_Y = 5.0f;
    // m_DistanceMin is the projectile link's (the comets lower it), registered here.
    std::array<TavroEngine::Vector3, 3> bulletPosC{TavroEngine::Vector3(0, 0, 0), TavroEngine::Vector3(-0.1f, 0, -10),
                                                   TavroEngine::Vector3(0.1f, 0, 10)};
    std::array<TavroEngine::Vector3, 1> bulletPosA{TavroEngine::Vector3(0, 6, 0)};
    Obj<TavroEngine::GameObject> m_ControlObject;
    float m_LastZ = 0;
    bool m_InDamege2Model = false;
    Obj<TavroEngine::GameObject> m_NearRollingAttack;
    Obj<TavroEngine::GameObject> m_ChargeObj;
    Obj<TavroEngine::GameObject> m_StormObj;
    Obj<TavroEngine::GameObject> restartObj;

    cBoss012Behaviour() { m_DistanceMin = 10000.0f; }
    void preload() override;
    static void unload();
    IEnumerator ActionTypeAtkA() override;
    IEnumerator ActionTypeAtkC() override;
    IEnumerator ActionTypeNAtkA() override;
    IEnumerator ActionTypeNAtkC() override;

    void CheckAtkA(float& curTime, float deltaTime);
    void CheckAtkC(float& curTime, float deltaTime);
    void CheckNAtkC(float& curTime, float deltaTime);
    // The damage flash on the rim light: a triangle from the own colour to (2, 2, 2) and back over 0.4 s, 0.25 s
    // after the hit; a hit during it brings the peak back.
    IEnumerator Damage2Model();
    // The flash's rate at `left` seconds of its 0.4 (0 at both ends, 1 in the middle).
    static float FlashRate(float left);

    // The behemoth frame's hooks.
    void StartMore() {}
    void UpdateMore() {}
    void AfterDamage(int64_t damageValue);
    static Tovrin1::Chase::eActionGuide NaGuide() { return Tovrin1::Chase::eActionGuide::JUMP; }
    static Tovrin1::Chase::eActionGuide NbGuide() { return Tovrin1::Chase::eActionGuide::SLIDE; }
    static void StormMade(const Obj<TavroEngine::GameObject>&) {}
};
