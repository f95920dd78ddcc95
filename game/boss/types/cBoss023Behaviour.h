#pragma once

// Boss 023's behaviour: the thunder caster, on the shared forms (cBossFormsOf: the plain aim-on, the short update with
// its aim wait and AIM_RATE, the short restart that waits for the body to run again however long that takes, the
// standard damage intake with one hurt bool) with the standard death and the mid-size fade. Far attack A charges a
// small laser on its emitter and sweeps the main thunder laser from one side (its length from the stage's BOSSVAR_001);
// far attack B sweeps in casting a magic circle and, when its clock reaches it, plants thunder pillars on random lanes
// (BOSSVAR_002, _003) graded by their nearest approach; near attack A eases forward and releases servants (enemy type
// 032 through the enemy factory; their count and timings from BOSSVAR_004 to _010); near attack B throws a ring of
// eight nodes joined by beams (their speed from BOSSVAR_011), graded the same way. Main thread only.

#include "game/boss/cBossCaster.h"
#include "game/chase/runtime/eItemKind.h"

#include "engine/script/api/Vector3.h"

#include <vector>

namespace Tovrin1::Chase {
class cChaseBullet0232;
}

class cBoss023Behaviour : public cBossCasterOf<cBoss023Behaviour> {
    TAVRO_SCRIPT_CLASS(cBoss023Behaviour, cBossBehaviour)

public:
    static constexpr bool kLongAim = false;
    static constexpr float LARGE_NUM = 10000000.0f;
    static constexpr const char* EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss004_Type003/";
    // The servants' enemy type, made through the enemy factory by its number.
    static constexpr int32_t SERVANT_TYPE = 32;

    System::String SE_NAME = u"bo_004003";
    System::String STATE_ATTACK003 = u"Attack003";
    System::String STATE_ATTACK004 = u"Attack004";
    System::String STATE_ATTACK005 = u"Attack005";
    System::String STATE_ATTACK003M = u"Attack006";
    System::String STATE_LOOP_OFF = u"Loop_Off";
    System::String SE_FLY_LOOP = u"se_chase_thunderstorm_move_loop";
    System::String SE_LASER_LOOP = u"se_chase_risky_laser_loop";
    System::String SE_PILLAR = u"se_chase_thunderstorm_pillar";
    System::String SE_PILLAR_LOOP = u"se_chase_thunderstorm_stream_loop";
    System::String SE_SPARK_CIRCLE = u"se_chase_thunderstorm_spark_circle";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String SE_MAGIC_CAST = u"se_chase_thunderstorm_magic_cast";
    System::String STATE_DEATH = u"Death";
    System::String STATE_RESTART = u"Chase_Restart_Enemy";
    System::String STATE_DAMAGE = u"Damage";
    float WALL_ATTACK_RADIUS = 1.0f;
    float WALL_ATTACK_LIMIT = 0.0f;
    float ACTION_WAIT = 0.5f;
    float ATK_A_KEY_WAIT = 0.4f;
    float ATK_A_WAIT1 = 6.0f;
    float ATK_A_FIRE_INTERVAL = 0.7f;
    float ATK_A_EF_SCALE = 0.1f;
    float ATK_A_EF_WAIT = 1.0f;
    float ATK_A_EF_END = 4.4f;
    float ATK_A_EF2_WAIT = 2.5f;
    float ATK_A_EF2_END = 4.4f;
    float ATK_A_EF2_FADE = 0.5f;
    float ATK_A_POS_SPD = 0.5f;
    float ATK_A_POS_Z = 60.0f;
    float ATK_A_POS_SPD2 = 0.5f;
    float ATK_A_POS_Z2 = 30.0f;
    float ATK_A_ANIM_SPEED = 1.0f;
    float ATK_A_TUTORIAL = 3.0f;
    TavroEngine::Vector3 ATK_A_SEMI_CENTER = TavroEngine::Vector3(-2.0f, 1.5f, 0.0f);
    TavroEngine::Vector3 ATK_A_SEMI_SIZE = TavroEngine::Vector3(7.0f, 3.8f, 5.0f);
    float ATK_B_KEY_WAIT = 0.4f;
    float ATK_B_WAIT1 = 0.77f;
    float ATK_B_WAIT1W = 0.13f;
    float ATK_B_CAST = 0.13f;
    float ATK_B_WAIT2 = 0.53f;
    float ATK_B_Y2 = 0.0f;
    float ATK_B_POS_SPD1 = 0.5f;
    float ATK_B_POS_Z1 = 30.0f;
    float ATK_B_POS_Z2 = 60.0f;
    float ATK_B_POS_SPD3 = 0.5f;
    float ATK_B_POS_Z3 = 20.0f;
    float ATK_B_EF_POSZ1 = -3.0f;
    float ATK_B_EF_POSZ2 = -13.0f;
    float ATK_B_EF1_WAIT = 3.3f;
    float ATK_B_PILLAR_SPD0 = 6.0f;
    float ATK_B_PILLAR_SPD = 6.0f;
    int32_t ATK_B_PILLAR_NUM = 1;
    float ATK_B_PILLAR_INT = 0.5f;
    float ATK_B_JUDGE_TIME = 2.0f;
    float ATK_B_COOL = 3.0f;
    float ATK_B_TUTORIAL = 4.0f;
    TavroEngine::Vector3 ATK_B_SEMI_CENTER = TavroEngine::Vector3(-2.0f, 1.5f, 0.0f);
    TavroEngine::Vector3 ATK_B_SEMI_SIZE = TavroEngine::Vector3(7.0f, 3.8f, 5.0f);
    float ATK_NA_KEY_WAIT = 0.4f;
    float ATK_NA_WAIT1 = 1.0f;
    float ATK_NA_WAIT2 = 4.0f;
    float ATK_NA_POS_SPD1 = 0.5f;
    float ATK_NA_POS_Z1 = 30.0f;
    float ATK_NA_POS_Z2 = 60.0f;
    float ATK_NA_EF_WAIT = 1.0f;
    float ATK_NA_TUTORIAL = 0.5f;
    float ATK_NA_SERVANT_INT = 0.5f;
    int32_t ATK_NA_SERVANT_NUM = 1;
    float ATK_NA_SERVANT_TIME1 = 1.0f;
    float ATK_NA_SERVANT_TIME2 = 0.5f;
    float ATK_NA_SERVANT_DISCHARGE_SCALE = 1.0f;
    float ATK_NA_SERVANT_DISCHARGE_TIME = 1.0f;
    float ATK_NA_SERVANT_SPEED = 2.0f;
    Tovrin1::Chase::eItemKind ATK_NA_SERVANT_KIND = Tovrin1::Chase::eItemKind::ENEMY_032_01;
    TavroEngine::Vector3 ATK_NA_SEMI_CENTER = TavroEngine::Vector3(-2.0f, 1.5f, 0.0f);
    TavroEngine::Vector3 ATK_NA_SEMI_SIZE = TavroEngine::Vector3(7.0f, 3.8f, 5.0f);
    float ATK_NB_KEY_WAIT = 0.4f;
    float ATK_NB_WAIT1 = 3.0f;
    float ATK_NB_WAIT2 = 2.0f;
    float ATK_NB_EF_SCALE = 0.1f;
    float ATK_NB_EF_WAIT = 1.55f;
    float ATK_NB_EF2_WAIT = 1.55f;
    float ATK_NB_POS_SPD = 0.5f;
    float ATK_NB_POS_Z = 70.0f;
    float ATK_NB_TUTORIAL = 1.8f;
    float ATK_NB_JUDGE_TIME = 2.0f;
    float ATK_NB_RING_SPEED = 1.0f;
    int32_t ATK_NB_RING_NUM = 8;
    float ATK_NB_COOL = 3.0f;
    TavroEngine::Vector3 ATK_NB_SEMI_CENTER = TavroEngine::Vector3(0.0f, 1.5f, 0.0f);
    TavroEngine::Vector3 ATK_NB_SEMI_SIZE = TavroEngine::Vector3(3.0f, 3.8f, 3.0f);
    float AIM_RATE = 0.7f;
    float START_SE_WAIT = 0.5f;
    float AIM_WAIT = 0.5f;
    float ATK_RS_AIMON_TIME = 3.0f;
    // m_DistanceMin is the projectile link's (10000000 while nothing was measured).
    Obj<TavroEngine::GameObject> m_ControlObject;
    float m_LastZ = 0;
    float m_LastYdeg = -180.0f;
    float m_AimRate = 1.0f;
    float m_AimWait = 0;
    int32_t atkB_side = 0;
    Obj<TavroEngine::GameObject> FireLaser00;
    Obj<TavroEngine::GameObject> FireLaser01;

    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_FireLaser_00Org, m_FireLaser_01Org, m_FireWall_01Org,
        m_WarmingUp_00Org, m_NearEnemyBall_01Org, m_Aria_Demo_00Org, m_SeObjOrg;

    cBoss023Behaviour() { m_DistanceMin = LARGE_NUM; }
    void preload() override;
    static void unload();
    void Update() override { ShortUpdate(); }
    IEnumerator ActionTypeAtkA() override { return CasterLaser(); }
    IEnumerator ActionTypeAtkB() override;
    IEnumerator ActionTypeNAtkA() override { return CasterServants(); }
    IEnumerator ActionTypeNAtkB() override;
    IEnumerator ActionTypeRestart() override { return ShortRestart(""); }
    IEnumerator ActionTypeDead() override;
    void ExecDamage(int64_t damageValue, int32_t flag) override { StandardDamage(damageValue, flag); }

    void CheckAtkB(float& curTime, float deltaTime);
    void CheckAtkNB(float& curTime, float deltaTime);
    IEnumerator ActionTypeAtkB1();
    IEnumerator ActionTypeAtkNA2(float wait) { return FollowUpGuide(wait, Tovrin1::Chase::eActionGuide::MOVE); }
    IEnumerator ActionTypeNAtkB1();
    IEnumerator ActionTypeNAtkB2(float wait) { return FollowUpGuide(wait, Tovrin1::Chase::eActionGuide::JUMP); }

    // Far attack B's pillar count from BOSSVAR_002 (1 gives 4, 2 gives 3, 3.9 gives 2, 4 and above 1; below 1 the
    // count as it was).
    static int32_t PillarCount(float var2, int32_t current);
    // The ring's node headings (for 8 nodes: 292.5, 337.5, 22.5 ... degrees).
    static float RingAngle(int32_t i, int32_t n);

    // The casters' form: the laser's animator speed from BOSSVAR_001 (clamped to 0.5..2; below 0.1 as it was), its
    // templates, its deceleration kind and guide; the servants' stage block (the defaults first, BOSSVAR_005 of 1
    // or more reads the rest), their type, closing hold and entry table.
    void TuneLaser();
    static Obj<TavroEngine::GameObject> LaserCharge() { return m_FireLaser_00Org; }
    static Obj<TavroEngine::GameObject> LaserMain() { return m_FireLaser_01Org; }
    static constexpr eStageParamKind kLaserDecel = eStageParamKind::BOSS_DECELERATION_B;
    static Tovrin1::Chase::eActionGuide LaserGuide() { return Tovrin1::Chase::eActionGuide::SLIDE; }
    void TuneServants();
    static constexpr int32_t kServantType = SERVANT_TYPE;
    float ServantHold() const {
        return ATK_NA_WAIT2 + ATK_NA_SERVANT_TIME1 + ATK_NA_SERVANT_TIME2 + ATK_NA_SERVANT_DISCHARGE_TIME;
    }
    void ServantTable(std::vector<int32_t>& tbl) const;

private:
    void Open(eAction action, const TavroEngine::Vector3& center, const TavroEngine::Vector3& size);
    void Close();
    float Ahead(float distance) const;
    void Grade(float cool);
};
