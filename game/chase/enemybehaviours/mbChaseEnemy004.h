#pragma once

// The behaviour on the prefab of enemy type 004, the flying shooter: for kind ENEMY_004_01 one attack run (up the
// course to its firing depth, a row of target marks laid on the road between itself and the player, one shot at
// each mark in turn, then away), its rotor sound and the death second. The other kinds only appear; their logic
// object drives them. The logic object (cChaseEnemy004) sets m_Enemy, m_MakeMap and the run's tuning values from
// the entry before Start. Marks (cChaseBulletE0041) and shots (cChaseBulletE0042) are handed to the stage
// (cMakeMap::AddBullets), which steps them. Main thread only.

#include "game/chase/enemybehaviours/mbChaseEnemyShape.h"

namespace Tovrin1::Chase {
class cChaseEnemy004;
}

class mbChaseEnemy004 : public mbChaseEnemyShapeOf<mbChaseEnemy004, Tovrin1::Chase::cChaseEnemy004> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy004, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* SE_NAME = "en_004001";
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne002_001/";
    static inline Obj<TavroEngine::GameObject> m_MuzzleFlash_00Org;

    System::String SE_FLY_LOOP = u"se_chase_rotorwasp_fly_loop";
    System::String SE_STANDBY = u"se_chase_rotorwasp_standby";
    System::String SE_SHOT = u"se_chase_rotorwasp_shot";
    System::String SE_DEAD = u"se_dead";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String STATE_DEATH = u"Death";
    System::String STATE_DIRECTION = u"Direction";
    System::String STATE_DAMAGE = u"damage";
    System::String STATE_ATTACK1 = u"Attack";
    float ATK01_POS_X0 = 0;
    float ATK01_POS_Z0 = -5.0f;
    float ATK01_POS_Z1 = 30.0f;
    float ATK01_POS_ZE = -5.0f;
    float ATK01_SPEED1 = 1.0f;
    float ATK01_WAIT1 = 2.0f;
    float ATK01_FIRE_INTERVAL = 0.3f;
    int32_t ATK01_FIRE_COUNT = 4;
    float ATK01_WAIT2 = 2.0f;
    float ATK01_DECELERATION = 10.0f;
    float DEAD_SPEED = 1.0f;
    float LOCKON_ZPOS = 18.0f;
    float DEAD_Y0 = -0.8f;
    float DEAD_Y = -1.3f;
    float AFTER_SHELLING_WAIT = 1.5f;
    float ATTACK_BOMB_WAIT = 0.15f;
    float LANE_X_SIZE = 3.0f;
    float MOVE_X_SPEED = 0.8f;
    float m_markX = 0;
    float m_markZ = 0;
    float m_markPZ = 0;
    // The marks still on the road, one slot per shot (null: none laid, or replaced by its shot).
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_makeObjs;

    static void preload();
    static void unload();
    const System::String& LoopSe() const { return SE_FLY_LOOP; }
    // The depth of mark i of `count` (0-based): the row runs from the enemy's depth to the player's base depth,
    // the last mark at that depth.
    static float MarkZ(float fromZ, float toZ, int32_t i, int32_t count);

    void Start();
    void Update() { TrackPlane(); }

    IEnumerator StartAction();
    IEnumerator ActionAttack1();
    IEnumerator ActionAttack1mark();
    IEnumerator ActionAttack1bomb();
    IEnumerator CheckWallAttack();
    IEnumerator ActionDead();
    // The kinds without an attack run have no run to end them: when their hit points reach 0 their state machine
    // is switched on (it alone removes the enemy) and their death second starts.
    IEnumerator WaitForDeath();

private:
    // One step of the approach or the leave: the mover heads for (x1, targetZ).
    void Steer(float x1, float targetZ);
    void ClearMarks();
};
