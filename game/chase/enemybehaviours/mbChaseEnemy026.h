#pragma once

// The behaviour of enemy type 026, the provoking bike rider, on the bike riders' shape (mbChaseEnemyBiker.h): it
// appears beside the player, rides along the course for ATK01_WAIT1 s, keeps station about 5 units from the player
// for ATK01_WAIT2 s (steering away when the player comes close, along the band's edges), then provokes: while its
// gesture plays it sways across the road and every 0.5 s steals ATK01_REDUCE_ENERGY of the player's energy, sent as
// homing trails of at most 21 each to where its body will be. Held during the gesture, the provoke is cut short.
// Then it drops back behind the player and ends (EAI_KILL). Main thread only.

#include "game/chase/enemybehaviours/mbChaseEnemy.h"
#include "game/chase/enemybehaviours/mbChaseEnemyProvoker.h"

#include <algorithm>
#include <vector>

namespace Tovrin1::Chase {
class cChaseEnemy026;
}

class mbChaseEnemy026;
template <> struct mbChaseEnemyLogicOf<mbChaseEnemy026> {
    using type = Tovrin1::Chase::cChaseEnemy026;
};

class mbChaseEnemy026 : public mbChaseEnemyProvokerOf<mbChaseEnemy026> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy026, TavroEngine::ScriptBehaviour)
public:
    using Logic = Tovrin1::Chase::cChaseEnemy026;
    static constexpr const char* SE_NAME = "en_026001";
    // The death run reports EAI_KILL every frame until the removal.
    static constexpr bool kKillEveryFrame = true;
    static constexpr float kDirFactor = 0.5f;
    // The trails' target point: an unnamed object at the scene's root that the behaviour never removes (it must
    // outlive every trail flying to it).
    static constexpr const char16_t* kMarkerName = nullptr;
    static constexpr float kMarkerLife = 0.0f;
    static constexpr bool kMarkerUnderStage = false;
    static constexpr const char16_t* kBodyName = u"bi_001_009_body";

    static inline Obj<TavroEngine::GameObject> m_GlowtideOrg;
    static inline Obj<TavroEngine::GameObject> m_ReduceEnergy00Org;
    static inline Obj<TavroEngine::GameObject> m_ReduceEnergy01Org;

    System::String SE_STEAL_ENERGY = u"se_chase_sennai_steal_energy";
    System::String STATE_PROVOKE = u"Attack006";
    System::String STATE_STOP_PROVOKE_BIKE = u"Loop_Off";
    float ATK_PROVOKE_TIME = 5.5f;
    float ATK_PROVOKE_EFFECT_TIME = 0.7f;
    float ATK_PROVOKE_REDUCE_ENERGY_TIME = 0.5f;
    float ATK_PROVOKE_EFFECT_VANISH_TIME = 0.5f;
    float ATK_PROVOKE_EFFECT_TIMING = 0.5f;
    float ATK_PROVOKE_AMPLITUDE = 0.8f;
    System::String ATK_PROVOKE_MOTION_KINETRA_NAME = u"Base.Attack006_bike";
    int32_t ATK_TRAIL_NUM_DIVISION = 20;
    float ATK_INTERVAL_DISTANCE = 5.0f;
    float ATK_INTERVAL_SPARE_DISTANCE = 2.0f;
    float ATK_INTERVAL_MAP_HEIGHT_MIN = 17.0f;
    float ATK_INTERVAL_MAP_HEIGHT_MAX = 31.0f;
    Obj<TavroEngine::GameObject> m_reduceEnergyEffect00;
    Obj<TavroEngine::GameObject> m_reduceEnergyEffect01;
    bool m_motionDamageEnable = true;
    bool m_enemyDeaded = false;
    float m_targetX = 0;
    float m_targetZ = 0;
    bool touchedEdge = false;
    bool finishedProvoke = false;
    sProvokeCalculateParam m_provokeCalcParam;

    // The attack properties, set by the logic object at the entry (not stored with the prefab).
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK01_MOVE_SPD1)
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK01_WAIT1)
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK01_MOVE_SPD2)
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK01_WAIT2)
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK01_MOVE_SPD3)
    TAVRO_BEHAVIOUR_PROPERTY(int32_t, ATK01_REDUCE_ENERGY)
    // The energy one steal takes, never below 0.
    int32_t getReduceEnegyValue() const { return std::max(m_ATK01_REDUCE_ENERGY, 0); }

    static void preload();
    static void unload();

    // The energy each trail of one steal carries: trails of 20, the rest spread one each over the first ones (a
    // steal below 20 is one trail); nothing below 1.
    static std::vector<int32_t> TrailValues(int32_t reduceValue, int32_t division);
    // One step of station keeping near the player (public for its table test).
    void setMoveSpdByDistance(float spd);

private:
    friend class mbChaseEnemyBikerOf<mbChaseEnemy026>;
    friend class mbChaseEnemyProvokerOf<mbChaseEnemy026>;
    float m_ATK01_MOVE_SPD1 = 0;
    float m_ATK01_WAIT1 = 0;
    float m_ATK01_MOVE_SPD2 = 0;
    float m_ATK01_WAIT2 = 0;
    float m_ATK01_MOVE_SPD3 = 0;
    int32_t m_ATK01_REDUCE_ENERGY = 0;
    int32_t StealValue() const { return m_ATK01_REDUCE_ENERGY; }
    void Start() { BikerStart(); }
    void Update();
    bool setMoveSpdMapEdge();
    IEnumerator ActionAttack1();
    IEnumerator ActionMove1(float spd, float time);
    IEnumerator ActionMove2(float spd, float time);
    IEnumerator ActionProvoke(float move2Time);
    IEnumerator ActionMove3(float spd);
    IEnumerator ActionDead() { return DeadRun(); }
    bool& DeadFlag() { return m_enemyDeaded; }
    void BeforeDeadRun() { destroyEnegyPlayerEffect(); }
};
