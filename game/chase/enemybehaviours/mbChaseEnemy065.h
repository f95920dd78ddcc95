#pragma once

// The behaviour on the prefab of enemy type 065, the acid rider (first family of the later types,
// mbChaseEnemyCommon.h). Both kinds run one sequence: it appears, rides ATK01_MOVE_TIME1 along the road (kind 01
// back towards the player, kind 02 forwards), follows the player's depth for ATK01_MOVE_TIME2, leans towards the
// player's side, plays its attack motion and in the motion's last 0.0615 s releases the acid (E0651) sideways
// towards the player, once per enemy; after ATK01_ATKED_WAIT it straightens up and drops back down the road, removed
// at POS_Z_LIMIT. A hold during the motion cancels the acid. Its death slides it back a second with a slight drift.
// Main thread only.

#include "game/chase/enemybehaviours/mbChaseEnemyCommon.h"

namespace Tovrin1::Chase {
class cChaseEnemy065;
}
class cChaseMove2D;

class mbChaseEnemy065 : public mbChaseEnemyCommonOf<mbChaseEnemy065, Tovrin1::Chase::cChaseEnemy065> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy065, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* SE_NAME = "en_065001";
    // The attack motion's frames play at 30 a second, slowed by INV_MOTION_SPD; the acid leaves in its last
    // ATK_SMOKE_CREATE_TIMING seconds.
    static constexpr float FRAME_PER_SEC = 30.0f;
    static constexpr float INV_MOTION_SPD = 0.7692308f;
    static constexpr float ATK_SMOKE_CREATE_TIMING = 0.06153846f;
    static inline Obj<TavroEngine::GameObject> m_InEffect00Org;
    static inline Obj<TavroEngine::GameObject> s_AcidShootOutL00Org;
    static inline Obj<TavroEngine::GameObject> s_AcidShootOutR00Org;

    System::String SE_APPEAR = u"se_appear";
    System::String SE_MOVE = u"se_chase_sennai_engine_loop";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String SE_SMOKE = u"se_chase_aepyornis_smoke";
    System::String SE_CHARGE = u"se_chase_aepyornis_charge";
    System::String SE_DEAD = u"se_dead";
    System::String STATE_DAMAGE = u"Damage";
    System::String STATE_DEATH = u"Death";
    System::String STATE_DIRECTION = u"Direction";
    System::String STATE_ATTACK = u"Attack001";
    System::String ATK_RUN_MOTION_KINETRA_NAME = u"Base Layer.Run";
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 5.0f;
    float ATK_AIM_TIME = 0.5f;
    float DEAD_SPEED = 2.0f;
    float ATK_ACID_MOTION_FRAME = 19.0f;
    float POS_Z_LIMIT = 10.0f;
    // 065 rides at road height: Start leaves m_Y at 0.
    static constexpr float ATK_APPEAR_Y = 0;

    Obj<TavroEngine::GameObject> m_acidShootOutEffect;
    bool m_motionDamageEnable = true;
    bool m_enemyDeaded = false;
    bool m_createdAttack = false;
    bool m_closedRace = false;

    // The attack properties, set by the logic object at the entry.
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK01_MOVE_TIME1)
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK01_MOVE_SPD1)
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK01_MOVE_TIME2)
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK01_MOVE_SPD2)
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK01_ACID_DISTANCE)
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK01_ATKED_WAIT)
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK01_POISON_RATE)
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK01_POISON_SLIP_TIME)
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK01_POISON_SLIP_INTERVAL)
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK01_POISON_SLIP_DAMAGE)

    static void preload();
    static void unload();

    void Start();
    void Update();

    void StopRunningEffects() { stopAcidShootOutEffect(); }
    void stopAllEffects() { stopAcidShootOutEffect(); }
    void destroyShadow();
    // Steers along the depth towards targetZ (turning back at half speed when it lies behind the travel, slowing
    // within |speedZ| of it); false once within 0.1.
    bool setDirection(float targetZ, float speedZ);
    void createAttackSmoke(float side);
    void startAcidEffect(float side);
    void stopAcidEffect() {}
    void startAcidShootOutEffect(float side);
    void stopAcidShootOutEffect();

    IEnumerator ActionAttack1();
    IEnumerator ActionAppear();
    IEnumerator ActionMove1();
    IEnumerator ActionMove2();
    IEnumerator ActionAcid();
    IEnumerator ActionMove3();
    IEnumerator ActionDead();
    IEnumerator CheckFreeze();
    // Ramps "Direction" linearly to `side` over aimTime.
    IEnumerator aimForPlayerDirection(float side, float aimTime);

private:
    bool Held() const;
    Obj<cChaseMove2D> Mover() const;

    float m_ATK01_MOVE_TIME1 = 0;
    float m_ATK01_MOVE_SPD1 = 0;
    float m_ATK01_MOVE_TIME2 = 0;
    float m_ATK01_MOVE_SPD2 = 0;
    float m_ATK01_ACID_DISTANCE = 0;
    float m_ATK01_ATKED_WAIT = 0;
    float m_ATK01_POISON_RATE = 0;
    float m_ATK01_POISON_SLIP_TIME = 0;
    float m_ATK01_POISON_SLIP_INTERVAL = 0;
    float m_ATK01_POISON_SLIP_DAMAGE = 0;
};
