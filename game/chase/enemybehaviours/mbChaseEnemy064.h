#pragma once

// The behaviour on the prefab of enemy type 064 (first family of the later types, mbChaseEnemyCommon.h, with a
// reduced set of its members): it starts no attack whatever the entry kind; it shows the enemy, plays its engine
// loop 0.2 s after its first frame, follows the logic object's 2D body, and when the race closes turns the body
// white and removes its shadow, once; a dead enemy is held still a second before the logic object removes it. It
// drives every animator of the prefab. Main thread only.

#include "game/chase/enemybehaviours/mbChaseEnemyCommon.h"

namespace Tovrin1::Chase {
class cChaseEnemy064;
}

class mbChaseEnemy064 : public mbChaseEnemyCommonOf<mbChaseEnemy064, Tovrin1::Chase::cChaseEnemy064> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy064, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* SE_NAME = "en_064001";
    static inline Obj<TavroEngine::GameObject> m_InEffect00Org;
    static inline Obj<TavroEngine::GameObject> m_GlowtideOrg;
    static inline Obj<TavroEngine::GameObject> m_ReduceEnegyOrg;

    System::String SE_MOVE = u"se_chase_sennai_engine_loop";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String SE_STEAL_ENERGY = u"se_chase_sennai_steal_energy";
    System::String SE_DEAD = u"se_dead";
    System::String STATE_DAMAGE = u"Damage";
    System::String STATE_DEATH = u"Death";
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 5.0f;
    float POS_Z_LIMIT = 10.0f;
    float ATK_INTERVAL_DISTANCE = 5.0f;
    float ATK_INTERVAL_SPARE_DISTANCE = 2.0f;
    float ATK_INTERVAL_MAP_WIDTH = 2.5f;
    float ATK_INTERVAL_MAP_HEIGHT_MIN = 17.0f;
    float ATK_INTERVAL_MAP_HEIGHT_MAX = 31.0f;
    Ref<System::Array<Obj<TavroEngine::Animator>>> m_Anims;
    Obj<TavroEngine::GameObject> m_reduceEnegyEffect;
    bool m_motionDamageEnable = true;
    bool m_closedRace = false;
    // The death coroutine has run.
    bool m_enemyDeaded = false;
    bool& DeadFlag() { return m_enemyDeaded; }

    // The attack properties nothing reads.
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK01_MOVE_SPD1)
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK01_WAIT1)
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK01_MOVE_SPD2)
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK01_WAIT2)
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK01_MOVE_SPD3)

    static void preload();
    static void unload();

    void Start();
    void Update();
    // Every animator of the prefab, skipping destroyed ones.
    void SetAnimationParameter(const System::String& stateName, bool value);
    void stopAllEffects() {}
    void StopRunningEffects() {}
    void destroyShadow();

    IEnumerator StartAction();
    IEnumerator ActionAppear();
    IEnumerator ActionAttack1();
    IEnumerator CheckFreeze();

private:
    float m_ATK01_MOVE_SPD1 = 0;
    float m_ATK01_WAIT1 = 0;
    float m_ATK01_MOVE_SPD2 = 0;
    float m_ATK01_WAIT2 = 0;
    float m_ATK01_MOVE_SPD3 = 0;
};
