#pragma once

// The behaviour on the prefab of enemy type 052, the blizzard caster: it fades in on the course and drifts back
// while it waits (ATK01_WAIT1), draws a magic circle (ATK01_WAIT2), raises a blizzard about itself (the stage's
// projectile E0521, ATK01_BLIZZARD_TIME) and vanishes once its course position has drifted back to 10 or less,
// raising its type's vanish signal. A fire hit (m_HitFire, set by the logic object) pushes it back faster for
// 1.4 s, then ATK01_FIRE_HIT_DECELERATION_TIME of recovery, with its target mark's anchor bobbing, and cancels
// its spell for good; a wall attack cancels the spell too. Only kind 01 attacks. On the shared shape of the
// per-type behaviours (mbChaseEnemyShape.h) with its own StartAction, Update, CheckFreeze, ActionDead and stop test.
// Main thread only; its coroutines interleave at their yields.

#include "game/chase/enemybehaviours/mbChaseEnemyShape.h"

class cChaseCollision;

namespace Tovrin1::Chase {
class cChaseEnemy052;
}

class mbChaseEnemy052 : public mbChaseEnemyShapeOf<mbChaseEnemy052, Tovrin1::Chase::cChaseEnemy052> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy052, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* SE_NAME = "en_052001";
    static constexpr float VANISH_Z = 10.0f;
    static constexpr float FIRE_HIT_TIME = 1.4f;
    static inline Obj<TavroEngine::GameObject> m_InEffect00Org;
    static inline Obj<TavroEngine::GameObject> m_InEffect01Org;
    static inline Obj<TavroEngine::GameObject> m_Aria_00Org;

    System::String SE_CROSS_LIGHT = u"se_chase_thornvane_cross_light";
    System::String SE_APPEAR = u"se_appear";
    System::String SE_MOVE = u"se_chase_thornvane_move_loop";
    System::String SE_JUMP = u"se_chase_thornvane_jump";
    System::String SE_MAGIC_CAST = u"se_magic_cast";
    System::String SE_BLIZZARD = u"se_chase_thornvane_blizzard_loop";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String SE_DAMAGE = u"se_cry";
    System::String SE_DEAD = u"se_dead";
    System::String SE_SCREAM = u"se_scream";
    System::String STATE_DEATH = u"Death";
    System::String STATE_DAMAGE = u"Damage";
    System::String STATE_FIRE_HIT = u"Fire_Hit";
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 5.0f;
    float LOCKON_POS_Z = 15.0f;
    float ATK01_POS_Z0 = 50.0f;
    float ATK01_POS_Y = 0.1f;
    float ATK01_WAIT1 = 3.0f;
    float ATK01_MOVE_SPD_CORRECTION = 0;
    float ATK01_FIRE_HIT_DECELERATION = 10.0f;
    float ATK01_FIRE_HIT_DECELERATION_TIME = 3.0f;
    float ATK01_WAIT2 = 0.5f;
    float ATK01_BLIZZARD_TIME = 5.0f;
    float ATK01_DECELERATION = 100.0f;
    float DEAD_MOVE_SPD = -0.4f;
    float POS_Z_LIMIT = -10.0f;
    bool m_HitFire = false;

    // Read by the tests and the trace: the cast and blizzard are cancelled for good.
    bool get_StoppedBlizzard() const { return m_stoppedBlizzard; }
    const Obj<TavroEngine::GameObject>& get_BlizzardEffect() const { return m_blizzardEffect; }
    const Obj<TavroEngine::GameObject>& get_MagicCastEffect() const { return m_magicCastEffect; }

    static void preload();
    static void unload();
    const System::String& LoopSe() const { return SE_MOVE; }
    // The anchor's local height over the fire-hit motion's time (seconds).
    static float calcPosY(float time);

    void Start();
    void Update();
    void SetAnimationParameter(const System::String& stateName, bool value);

    IEnumerator StartAction();
    IEnumerator ActionAttack1();
    IEnumerator ActionHitFire();
    IEnumerator setGaugePosition();
    IEnumerator CheckFreeze();
    IEnumerator ActionDead();
    bool checkStopEnemyUpdate();
    // Stops the fades of the effect's descendants; nothing in the system calls it.
    static void EffectStop(const Obj<TavroEngine::GameObject>& effect) { StopFades(effect); }
    // Keeps the first body collision named "hitcollision" under this object once found; nothing in the system calls
    // it, nor the empty checkCollisionEnemy.
    void searchChaseCollision();
    void checkCollisionEnemy() {}
    const Obj<cChaseCollision>& get_ChaseCollision() const { return m_chaseCollision; }

private:
    float ATK01_SPEED_COEFFICIENT = 3.8f;
    Obj<TavroEngine::GameObject> m_magicCastEffect;
    Obj<TavroEngine::GameObject> m_blizzardEffect;
    bool m_stoppedBlizzard = false;
    bool m_enemyDeaded = false;
    Obj<cChaseCollision> m_chaseCollision;
    bool m_collisionEnemy = false;
    float m_collisionEnemyWait = -1.0f;

    void setMoveSpeed(float speed);
    void startMagicCastEffect();
    void stopMagicCastEffect();
    void startBlizzardEffect();
    void stopBlizzardEffect(float stopTime);
    void setBlizzardLifeTime(float lifeTime);
    static Obj<TavroEngine::Transform> GetTransform(const Obj<TavroEngine::GameObject>& parent,
                                                    const System::String& objectName);
    Ref<TavroEngine::Coroutine> Run(IEnumerator routine) { return StartCoroutine(std::move(routine)); }
};
