#pragma once

// The behaviour on the prefab of enemy type 056, the flying rusher (first family of the later types,
// mbChaseEnemyCommon.h): it enters from above (height 3, sinking to 1), hovers ATK01_WAIT1 turning towards the
// player, winds up and rushes along its facing at ATK01_ATK_SPEED with its trail (the rush's hitting part) and a
// shoot-out flash. Reaching the player's zone (depth 12) removes it at once; leaving the road sideways or a hold
// during the wind-up ends in the hover of ATK01_WAIT2, the escape and the fade. Only kind 01 attacks. Main thread
// only.

#include "game/chase/enemybehaviours/mbChaseEnemyRusher.h"

namespace Tovrin1::Chase {
class cChaseEnemy056;
}

class mbChaseEnemy056 : public mbChaseEnemyRusherOf<mbChaseEnemy056, Tovrin1::Chase::cChaseEnemy056> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy056, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* SE_NAME = "en_056001";
    // The rush (mbChaseEnemyRusher.h): the exit after it, by the attack; a wall attack does not end it.
    static constexpr bool kRushExitInside = false;
    static constexpr bool kRushEndsOnWall = false;
    // At a stop the rush only ends (its Update drops the flap and the trail the same frame).
    static constexpr bool kStopEndsRushEffects = false;
    static inline Obj<TavroEngine::GameObject> m_InEffect00Org;
    static inline Obj<TavroEngine::GameObject> m_Flap_00Org;
    static inline Obj<TavroEngine::GameObject> m_Dash_00Org;

    System::String SE_APPEAR = u"se_appear";
    System::String SE_MOVE = u"se_chase_garuda_flap";
    System::String SE_DASH = u"se_chase_thunderbird_rush";
    System::String SE_MAGIC_CAST = u"se_magic_cast";
    System::String SE_THUNDER = u"se_chase_thunderbird_thunder";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String SE_DAMAGE = u"se_cry";
    System::String SE_DEAD = u"se_dead";
    System::String SE_SCREAM = u"se_scream";
    System::String STATE_DASH = u"Attack008";
    System::String STATE_DEATH = u"Death";
    System::String STATE_DAMAGE = u"Damage";
    System::String STATE_ESCAPE = u"Escape";
    System::String ATK01_ATK_MOTION_KINETRA_NAME = u"Base Layer.Attack008_00";
    float ATK01_WAIT1 = 3.0f;
    float ATK01_ATK_SPEED = 10.0f;
    float ATK01_WAIT2 = 5.0f;
    float ATK01_ATK_MOTION_TIME = 1.35f;
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 5.0f;
    float LOCKON_POS_Z = 15.0f;
    float ATK01_POS_Z0 = 50.0f;
    float ATK02_POS_Y = 1.0f;
    float ATK_APPEAR_Y = 3.0f;
    float ATK_APPEAR_FALL_TIME = 1.0f;
    float ATK_DEFAULT_Y = 1.0f;
    float ATK_DISAPPEAR_Y = 3.0f;
    float ATK_DISAPPEAR_RISE_TIME = 2.5f;
    float ATK_DISAPPEAR_FADE_TIME = 2.5f;
    float ATK02_WAIT3 = 1.0f;
    float POS_Z_LIMIT = -10.0f;
    bool m_enableFadeOut = false;
    Obj<TavroEngine::GameObject> m_flapEffect;
    Obj<TavroEngine::GameObject> m_dashEffect;
    Obj<TavroEngine::GameObject> m_magicCastEffect;
    Obj<TavroEngine::GameObject> m_thunderNoticeEffect;
    Obj<TavroEngine::GameObject> m_thunderEffect;

    static void preload();
    static void unload();

    void Start();
    void Update() { CommonUpdate(); }

    float TurnRate() const;
    Obj<TavroEngine::GameObject> InEffect() const { return m_InEffect00Org; }
    void StopRunningEffects() {
        stopFlapEffect();
        stopDashEffect();
    }
    void BeforeDeath() { stopAllEffects(); }
    void stopAllEffects() {
        stopFlapEffect();
        stopDashEffect();
    }
    void startFlapEffect();
    void stopFlapEffect() { DestroyOwn(m_flapEffect); }
    void startDashEffect();
    void stopDashEffect() { DestroyOwn(m_dashEffect); }
    void createDashShootOutEffect();
    void destroyDashShootOutEffect() {}

    IEnumerator ActionAttack1();
};
