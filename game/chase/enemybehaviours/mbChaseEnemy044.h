#pragma once

// The behaviour of enemy type 044, the rushing bike rider, on the bike riders' shape (mbChaseEnemyBiker.h): it shows
// up beside the player, closes to the player's depth, weaves between the road's edges for ATK01_WAIT1 s keeping the
// player's depth (pausing ATK1_MOVE2_WAIT s beyond each edge), dashes ATK01_MOVE_DIST ahead, turns and rushes back
// down its lane carrying ENEMY_044_ATTACK1 with a shoot-out flash (cChaseBulletE0441); the first time in the rush
// that the player is in its damage state, the player is pushed ATK1_HIT_PLAYER_MOVE_DIST sideways. At POS_Z_LIMIT
// the rush ends and the logic object removes the rider. Main thread only.

#include "game/chase/enemybehaviours/mbChaseEnemyBiker.h"

namespace Tovrin1::Chase {
class cChaseEnemy044;
}

class mbChaseEnemy044;
template <> struct mbChaseEnemyLogicOf<mbChaseEnemy044> {
    using type = Tovrin1::Chase::cChaseEnemy044;
};

class mbChaseEnemy044 : public mbChaseEnemyBikerOf<mbChaseEnemy044> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy044, TavroEngine::ScriptBehaviour)
public:
    using Logic = Tovrin1::Chase::cChaseEnemy044;
    // The sound prefab of type 026.
    static constexpr const char* SE_NAME = "en_026001";
    static constexpr bool kKillEveryFrame = true;
    static constexpr float kDirFactor = 0.5f;

    static inline Obj<TavroEngine::GameObject> m_TurnEffectOrg;
    static inline Obj<TavroEngine::GameObject> m_RushEffect00Org;

    System::String SE_RUSH = u"se_chase_sennai_rush";
    System::String SE_SPEED_UP = u"se_chase_sennai_speedup";
    System::String SE_TURN = u"se_chase_sennai_turn";
    System::String STATE_RUSH = u"Attack002";
    System::String STATE_STOP_RUSH = u"Loop_Off";
    float ATK01_MOVE_SPD1 = 1.0f;
    float ATK01_MOVE_SPD2X = 1.0f;
    float ATK01_MOVE_SPD2Z = 1.0f;
    float ATK01_WAIT1 = 4.0f;
    float ATK01_MOVE_DIST = 20.0f;
    float ATK01_MOVE_SPD4 = 3.0f;
    float ATK1_MOVE2_WAIT = 2.0f;
    float ATK1_MOVE_SPD3 = 5.0f;
    System::String ATK_RUSH_MOTION_KINETRA_NAME = u"Base.Attack002_bike_1";
    float ATK1_HIT_PLAYER_MOVE_DIST = 1.0f;
    bool m_damageMotionEnable = true;
    Obj<TavroEngine::GameObject> m_turnEffect;
    Obj<TavroEngine::GameObject> m_rushEffect;
    bool m_deadedEnemy = false;

    static void preload();
    static void unload();
    // The push a knocked player is given: to one side or the other of ATK1_HIT_PLAYER_MOVE_DIST, as a lane offset
    // from where the player is (roll 0: +, 1: -).
    static float KnockLaneAdd(int32_t roll, float dist, float playerX) { return (roll == 0 ? dist : -dist) - playerX; }

private:
    friend class mbChaseEnemyBikerOf<mbChaseEnemy044>;
    void Start() { BikerStart(); }
    void Update();
    void createTurnEffect();
    void destroyTurnEffect();
    void createRushEffect();
    void destroyRushEffect();
    void createRushShootOutEffect();
    void destroyRushShootOutEffect() {}
    IEnumerator ActionAttack1();
    IEnumerator ActionMove1();
    IEnumerator ActionMove2();
    IEnumerator ActionMove2Wait();
    IEnumerator ActionRush();
    IEnumerator ActionDead() { return DeadRun(); }
    bool& DeadFlag() { return m_deadedEnemy; }
    void BeforeDeadRun() {}
};
