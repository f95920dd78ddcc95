#pragma once

// The behaviour on the prefab of enemy type 058, the flying fire rusher (the second family,
// mbChaseEnemySecondFamily.h, on mbChaseEnemy): it enters from above (height 3, sinking to 1), hovers
// ATK01_APPEAR_WAIT_TIME aiming at the player, winds up (dust, collision off) and rushes along its facing with its
// trail (the rush's hitting part, 058's first attack) and a shoot-out flash (cChaseBulletE0581). While it rushes,
// each new hit on the player rolls once for a burn (ATK01_FIRE_RATE percent after the player's defence). Reaching
// the player's zone (depth 12) removes it; leaving the road sideways, a wall attack or a hold during the wind-up
// ends in the aimed wait of ATK01_WALL_WAIT_TIME, the escape and the fade. Only kind 01 attacks. The logic object
// (cChaseEnemy058) sets m_Enemy, m_MakeMap and the tuning before Start. Main thread only.

#include "game/chase/enemybehaviours/mbChaseEnemySecondFamily.h"

namespace Tovrin1::Chase {
class cChaseEnemy058;
}

class mbChaseEnemy058 : public mbChaseEnemySecondFamilyOf<mbChaseEnemy058, Tovrin1::Chase::cChaseEnemy058> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy058, mbChaseEnemy)
public:
    // The sound prefab is type 056's.
    static constexpr const char* SE_NAME = "en_056001";
    static constexpr float RUSH_END_Z = 12.0f;
    // As 057: a stop in a freeze rise or in the exit waits for the death.
    static constexpr bool kStopWaitsForDeath = true;
    static constexpr float RUSH_LANE_BOUND = 2.5f;
    // The sound prefab (type 056's) and the flag of this type's loaded prefabs.
    static inline bool s_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_SeObjOrg;
    static constexpr bool& LoadedFlag() { return s_Loaded; }
    static constexpr Obj<TavroEngine::GameObject>& SeObjOrgRef() { return m_SeObjOrg; }
    static inline Obj<TavroEngine::GameObject> s_InEffect00Org;
    static inline Obj<TavroEngine::GameObject> s_Flap_00Org;
    static inline Obj<TavroEngine::GameObject> s_Rush_00Org;

    System::String SE_APPEAR = u"se_appear";
    System::String SE_MOVE = u"se_chase_garuda_flap";
    System::String SE_RUSH = u"se_chase_thunderbird_rush";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String SE_DAMAGE = u"se_cry";
    System::String SE_DEATH = u"se_dead";
    System::String SE_SCREAM = u"se_scream";
    System::String STATE_RUSH = u"Attack001";
    System::String STATE_DEATH = u"Death";
    System::String STATE_ESCAPE = u"Escape";
    System::String ATK01_ATK_MOTION_KINETRA_NAME = u"Base Layer.Attack002_00";
    float ATK01_ATK_MOTION_TIME = 1.35f;
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 5.0f;
    float ATK_APPEAR_Y = 3.0f;
    float ATK_APPEAR_FALL_TIME = 1.0f;
    float ATK_DEFAULT_Y = 1.0f;
    float ATK_DISAPPEAR_Y = 15.0f;
    float ATK_DISAPPEAR_RISE_TIME = 2.5f;
    float ATK_DISAPPEAR_FADE_TIME = 2.5f;
    float POS_Z_LIMIT = -10.0f;
    Obj<TavroEngine::GameObject> m_flapEffect;
    Obj<TavroEngine::GameObject> m_rushEffect;
    // A burn roll has been made for the player's current hit.
    bool m_hittedFireEffect = false;
    // The attack properties the logic object sets at entry.
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK01_APPEAR_WAIT_TIME)
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK01_RUSH_SPD)
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK01_WALL_WAIT_TIME)
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK01_FIRE_RATE)
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK01_FIRE_SLIP_TIME)
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK01_FIRE_SLIP_INTERVAL)
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK01_FIRE_SLIP_DAMAGE)

    static void preload();
    static void unload();
    const System::String& LoopSe() const { return SE_MOVE; }
    Obj<TavroEngine::GameObject> InEffect() const { return s_InEffect00Org; }
    void StopRunningEffects() {
        destroyFlapEffect();
        destroyRushEffect();
    }

    void Start();
    void Update();

    // Rolls the burn once for the player's current hit (none while no hit shows).
    void catchFirePlayer();
    void createFlapEffect();
    void destroyFlapEffect();
    void createRushEffect();
    void destroyRushEffect();
    void createRushShootOutEffect();
    void destroyRushShootOutEffect() {}

    using mbChaseEnemySecondFamilyOf::actionAppearCoroutine;
    // The entry, then the aimed hover of `waitTime` before the wind-up.
    IEnumerator actionAppearCoroutine(float waitTime) { return ActionAppearAimed(waitTime); }
    IEnumerator actionAttack1Coroutine();
    IEnumerator actionRushCoroutine();

private:
    bool Held() const;

    float m_ATK01_APPEAR_WAIT_TIME = 0;
    float m_ATK01_RUSH_SPD = 0;
    float m_ATK01_WALL_WAIT_TIME = 0;
    float m_ATK01_FIRE_RATE = 0;
    float m_ATK01_FIRE_SLIP_TIME = 0;
    float m_ATK01_FIRE_SLIP_INTERVAL = 0;
    float m_ATK01_FIRE_SLIP_DAMAGE = 0;
};
