#pragma once

// The behaviour on the prefab of enemy type 032, the thunder bomb: kind 01 charges (approach, swell) and
// discharges sparks on itself until they shrink it away (mbChaseEnemyCharge.h); kind 03 jumps to another lane
// first; kind 02 forms a pair: the enemy the stage entered (the leader) enters its partner through
// cChaseEnemy032::EntryPairEnemy, both swell under a harmless notice line, then circle their common centre joined by
// a thunder line whose hurting box the leader lays between their hips every step. A member that dies tells the
// other (DeadPairObject), which circles alone for a full spin time and vanishes. The logic object (cChaseEnemy032)
// sets m_Enemy, m_MakeMap and the tuning before Start. Main thread only.

#include "game/chase/enemybehaviours/mbChaseEnemyCharge.h"

namespace Tovrin1::Chase {
class cChaseEnemy032;
class cChaseBulletE0321;
class cChaseBulletE0322;
} // namespace Tovrin1::Chase

enum class eEnemy032Attack2State : int32_t { NOTICE = 0, ATTACK = 1, WAIT = 2, FADEOUT = 3 };
TAVRO_DECLARE_SCRIPT_TYPE(eEnemy032Attack2State)

class mbChaseEnemy032 : public mbChaseEnemyChargeOf<mbChaseEnemy032, Tovrin1::Chase::cChaseEnemy032> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy032, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* SE_NAME = "en_032001";
    static constexpr bool kLogMissing = false;
    // unload releases the sound prefab only; the appear effect stays referenced.
    static constexpr bool kUnloadKeepsInEffect = true;
    static constexpr bool kDeathBool = true;
    static constexpr Tovrin1::Chase::cChaseEnemy::eAIType kJumpType = Tovrin1::Chase::cChaseEnemy::eAIType::AI_PATTERN3;
    static constexpr bool kJumpFadesIn = false;
    static constexpr bool kJumpSwapsLoopOff = false;
    using Destruct0 = Tovrin1::Chase::cChaseBulletE0321;
    using Destruct1 = Tovrin1::Chase::cChaseBulletE0322;

    System::String SE_SPARK = u"se_chase_evolcano_spark_loop";
    System::String SE_SHOCK = u"se_chase_evolcano_shock_loop";
    System::String STATE_ATTACK006 = u"Attack006";
    float ATK01_SPARK_TIME = 1.4f;
    float ATK01_SPARK_SCALE = 1.0f;
    float ATK_VANISH_TIME = 0.5f;
    int32_t ATK02_POS_X2 = 0;
    int32_t ATK02_POS_Z2 = 0;
    float ATK02_WAIT = 5.0f;
    float ATK02_SPIN_DIR = 1.0f;
    float ATK02_MOVE_SPD = 5.0f;
    float ATK02_SPIN_DEGREE_SPEED = 45.0f;
    float ATK02_SPIN_TIME = 2.0f;
    float ATK02_SPARK_SCALE = 1.0f;
    bool ATK02_SPARK_ENABLE = false;
    float m_atk2SpinDegree = 0;
    float ATK02_SPIN_SCALE_OFFSET = 0.1f;
    float m_atk2MoveSpd = -1.0f;
    float m_atk2HipsHeight = 0;
    eEnemy032Attack2State m_eAtk2State = eEnemy032Attack2State::NOTICE;
    float ATK03_LAND_OFFSET_Y = -0.5f;
    Obj<TavroEngine::GameObject> m_pairObject;
    Obj<mbChaseEnemy032> m_pairMbEnemy;
    float m_circleRadius = 0;
    TavroEngine::Vector3 m_circleCenter;
    bool m_settedCircleParameter = false;
    Obj<TavroEngine::GameObject> m_destruct02;
    Obj<TavroEngine::GameObject> m_destruct03;
    Obj<TavroEngine::GameObject> m_destruct04;
    Obj<TavroEngine::GameObject> m_thunder00;
    Obj<TavroEngine::GameObject> m_thunderNotice;

    mbChaseEnemy032();
    void Start();
    void Update();

    IEnumerator ActionAttack1();
    IEnumerator ActionAttack2();
    IEnumerator ActionAttack2PairDead();
    IEnumerator ActionAttack3() { return JumpAttack(); }
    IEnumerator ActionAttack3ResetY() { return JumpResetY(); }

    // The partner has gone (also called on itself by a dying member).
    void DeadPairObject();
    void aimForPairDirection();
    void startDestructEffects();
    bool createSpark();
    void stopSparkEffect();
    void createThunderBodyEffect();
    void stopThunderBodyEffect();
    void startNoticeThunderLine();
    void stopNoticeThuderLine();
    bool createThunderLine();
    void updateThunderLineCollisionParameter();
    void stopThunderLineEffect();
    void calculateAttack2CenterParameter();
    void calculateSpinPosition();

    // The spin angle after a step, kept within -360 to 360 degrees.
    static float WrapSpinDegree(float deg);

    // ---- the charge attack's hooks (mbChaseEnemyCharge.h) ----
    void SwellBegin();
    void SwellStep(float) { updateScale(true, 3.0f, ATK01_WAIT2); }
    bool Discharge();
    float AttackTime() const { return ATK01_SPARK_TIME; }
    bool AttackStep(float timer);
    void AttackEnd();
    // The body's skinned meshes draw over the other sprites from here; the swell and the spark fade.
    void StopForDeath();
    void FrozenDeath();
    float LandY() const { return ATK03_LAND_OFFSET_Y; }

private:
    // The spark settings by the object's name: kind 01 and 03 ("enemy032_01", "enemy032_03") or the pair's.
    template <class B> void SparkSettings(B& bullet);
    bool PartnerHeld() const;
    Tovrin1::Chase::cChaseEnemy032* PartnerEnemy() const;
};
