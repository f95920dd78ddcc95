#pragma once

// The behaviour of enemy type 068, the bomb-throwing bandit, on the bike riders' shape with the provoking riders'
// sway and drain (mbChaseEnemyProvoker.h): it appears behind the player, closes in to the player's depth, weaves to
// one edge of the road and back (a 2 s pause at each edge) for ATK01_MOVE2_TIME, then weaves on for
// ATK01_MOVE3_TIME while it throws its bomb (E0681) in an arc at the player; the bomb lands as the pillar of its
// kind's element (E0682). When the pillar caught the player, the bandit taunts for ATK01_PROVOKE_TIME, swaying and
// stealing ATK01_PROVOKE_ENERGY every 0.5 s as homing trails; then it drops back and is removed at POS_Z_LIMIT.
// A hold abandons the throw, or ends the taunt with a hit reaction. Its projectiles are cut loose when it dies or
// the race closes. Main thread only.

#include "game/chase/bullet/cChaseBulletE0681.h"
#include "game/chase/enemybehaviours/mbChaseEnemyProvoker.h"

#include <vector>

namespace Tovrin1::Chase {
class cChaseEnemy068;
}

class mbChaseEnemy068;
template <> struct mbChaseEnemyLogicOf<mbChaseEnemy068> {
    using type = Tovrin1::Chase::cChaseEnemy068;
};

class mbChaseEnemy068 : public mbChaseEnemyProvokerOf<mbChaseEnemy068> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy068, TavroEngine::ScriptBehaviour)
public:
    using Logic = Tovrin1::Chase::cChaseEnemy068;
    static constexpr const char* SE_NAME = "en_068001";
    static constexpr bool kKillEveryFrame = false;
    // A hold ends early only when the hit points are gone; without a first animator the sway does not start.
    static constexpr bool kHoldEndsOnHitPoints = true;
    static constexpr bool kSwayNeedsAnimator = true;
    // The sway's record starts with its first side (026's takes it at the first turn).
    static constexpr bool kSwayRecordsFirstSide = true;
    static constexpr float kDirDivisor = 2.2f;
    // The trails' target point: its name, the seconds it stays, under the stage.
    static constexpr const char16_t* kMarkerName = u"target_effGlowtide";
    static constexpr float kMarkerLife = 5.0f;
    static constexpr bool kMarkerUnderStage = true;
    static constexpr const char16_t* kBodyName = u"bi_002_013_body";

    static inline Obj<TavroEngine::GameObject> m_GlowtideOrg;
    static inline Obj<TavroEngine::GameObject> m_ReduceEnergy00Org;
    static inline Obj<TavroEngine::GameObject> m_ReduceEnergy01Org;

    System::String SE_THROW_BOMB = u"se_chase_bandit_throw";
    System::String SE_STEAL_ENERGY = u"se_chase_bandit_steal_energy";
    System::String SE_EXPLOSION = u"se_chase_bandit_explosion";
    System::String SE_PILLAR_FIRE = u"se_chase_bandit_fire";
    System::String SE_PILLAR_ICE = u"se_chase_bandit_ice";
    System::String SE_PILLAR_THUNDER = u"se_chase_bandit_lightning";
    System::String SE_PILLAR_WIND = u"se_chase_bandit_tornado";
    // No audio source answers it: a smashed ice wall is silent.
    System::String SE_PILLAR_ICE_CRUSH;
    System::String STATE_ATTACK = u"Attack001";
    System::String STATE_PROVOKE = u"Attack002";
    System::String STATE_STOP_PROVOKE = u"Loop_Off";
    System::String ATK_RUN_MOTION_KINETRA_NAME = u"Base.Run";
    System::String ATK_THROW_BOMB_MOTION_KINETRA_NAME = u"Base.Attack001_bike";
    System::String ATK_PROVOKE_MOTION_KINETRA_NAME = u"Base.Attack002_bike_1";
    float ATK_BOMB_THROW_TIMING = 1.5f;
    int32_t ATK_TRAIL_NUM_DIVISION = 20;
    float ATK_PROVOKE_AMPLITUDE = 0.8f;
    float ATK1_MOVE2_WAIT = 2.0f;
    float ATK_PROVOKE_REDUCE_ENERGY_TIME = 0.5f;
    float ATK_PROVOKE_EFFECT_VANISH_TIME = 0.5f;
    float ATK_PROVOKE_EFFECT_TIMING = 0.5f;
    float ATK1_FIRE_POS_X = 0.25f;
    float ATK1_FIRE_POS_Y = 1.3f;
    float ATK1_FIRE_POS_Z = 0.3f;
    float ATK1_FIRE_TOP_Y = 3.0f;
    float ATK1_TARGET_POS_Y = 0.5f;
    float ATK1_TARGET_POS_Z = -1.0f;
    float ATK1_THROWING_TIME1 = 1.5f;
    float ATK1_THROWING_TIME2 = 1.0f;

    Obj<TavroEngine::GameObject> m_reduceEnergyEffect00;
    Obj<TavroEngine::GameObject> m_reduceEnergyEffect01;
    bool m_motionDamageEnable = true;
    bool m_enemyDeaded = false;
    bool finishedProvoke = false;
    sProvokeCalculateParam m_provokeCalcParam;
    float targetX = -10001.0f;
    // The projectiles' slots and the pillar's catch.
    Ref<Tovrin1::Chase::cChaseBulletE0681> m_bombEffectBullet;
    Ref<Tovrin1::Chase::cChaseBulletE0682> m_pillarEffectBullet;
    bool m_hitThrowBomb = false;

    // The attack properties, set by the logic object at the entry.
    float ATK01_MOVE1_SPD = 0;
    float ATK01_MOVE2_SPD_X = 0;
    float ATK01_MOVE2_SPD_Z = 0;
    float ATK01_MOVE2_TIME = 0;
    float ATK01_MOVE3_TIME = 0;
    int32_t ATK01_ATK_ELEMENT = 0;
    float ATK01_ATK_SPD = 0;
    float ATK01_PROVOKE_TIME = 0;
    int32_t ATK01_PROVOKE_ENERGY = 0;

    mbChaseEnemy068() {
        SE_MOVE = u"se_chase_bandit_engine_loop";
        BIKE_DIRECTION_CHANGE_TIME_SEC = 1.0f;
    }

    static void preload();
    static void unload();

    // The trails one steal makes: trails of ATK_TRAIL_NUM_DIVISION with the rest spread one each from the first, so
    // that they carry the whole steal (45 in 20s: 23 and 22); a steal below the division is one trail.
    static std::vector<int32_t> TrailValues(int32_t reduceValue, int32_t division);

    // ---- the projectiles' call-backs ----
    void SetBullet0681(const Ref<Tovrin1::Chase::cChaseBulletE0681>& bullet) { m_bombEffectBullet = bullet; }
    void SetBullet0682(const Ref<Tovrin1::Chase::cChaseBulletE0682>& bullet);
    void SetHitThrowBomb() { m_hitThrowBomb = true; }
    void setDeadForBullet();

    int32_t getReduceEnegyValue() const { return ATK01_PROVOKE_ENERGY < 0 ? 0 : ATK01_PROVOKE_ENERGY; }
    void stopAllEffects() {}
    // Drops the absorption template (the later absorptions then show nothing). The template is the loaded asset
    // every bandit and the resource cache share, so it is let go, not destroyed.
    void stopReduceEnergyAbsorptionEffect() { m_ReduceEnergy01Org = nullptr; }
    // Public for the tests' tables.
    bool setSpeedTo(float x, float z, float sx, float sz) { return setSpeed(x, z, sx, sz); }
    void startBombEffect();

private:
    friend class mbChaseEnemyBikerOf<mbChaseEnemy068>;
    friend class mbChaseEnemyProvokerOf<mbChaseEnemy068>;
    int32_t StealValue() const { return ATK01_PROVOKE_ENERGY; }
    void OnStopped() { setDeadForBullet(); }
    void Start() { BikerStart(); }
    void Update();
    IEnumerator ActionAttack1();
    IEnumerator ActionMove1();
    IEnumerator ActionMove2(float timeMax);
    IEnumerator ActionMove2Wait();
    IEnumerator ActionThrowBomb();
    IEnumerator ActionProvoke();
    IEnumerator ActionMove3();
    IEnumerator ActionDead() { return DeadRun(); }
    bool& DeadFlag() { return m_enemyDeaded; }
    void BeforeDeadRun() {}
};
