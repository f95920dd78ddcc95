#pragma once

// The behaviour on the prefab of enemy type 057, the thunder flyer (first family of the later types): built as
// 056, it enters from above and hovers turning towards the player. Kind 01 rushes as 056 does (the shared rush,
// mbChaseEnemyRusher.h) with a hurting beak strike on itself, and ends every rush but the close one in its exit;
// kind 02 turns slowly, waits up to ATK02_WAIT2 for the player to stand in front of it within range, casts (magic
// circle, warning line stretched along its facing) and sends a thunder line along its facing, then leaves. A hold
// during the cast cancels the thunder for good; the exit follows. Kinds 03 and 04 start no attack. Main thread
// only.

#include "game/chase/enemybehaviours/mbChaseEnemyRusher.h"

namespace Tovrin1::Chase {
class cChaseEnemy057;
}

class mbChaseEnemy057 : public mbChaseEnemyRusherOf<mbChaseEnemy057, Tovrin1::Chase::cChaseEnemy057> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy057, TavroEngine::ScriptBehaviour)
public:
    // The sound prefab of type 056.
    static constexpr const char* SE_NAME = "en_056001";
    // The rush (mbChaseEnemyRusher.h): its exit runs inside it, and a wall attack ends it.
    static constexpr bool kRushExitInside = true;
    static constexpr bool kRushEndsOnWall = true;
    // At a stop the rush drops its flap or its trail itself before it ends.
    static constexpr bool kStopEndsRushEffects = true;
    // A stop in a freeze rise or in the exit waits for the death; the death keeps the kill state every frame.
    static constexpr bool kStopWaitsForDeath = true;
    static constexpr bool kKillEveryFrame = true;
    static inline Obj<TavroEngine::GameObject> m_InEffect00Org;
    static inline Obj<TavroEngine::GameObject> m_Aria_00Org;
    static inline Obj<TavroEngine::GameObject> m_Flap_00Org;
    static inline Obj<TavroEngine::GameObject> m_Thunder_NoticeOrg;

    System::String SE_APPEAR = u"se_appear";
    System::String SE_DASH = u"se_chase_thunderbird_rush";
    System::String SE_MAGIC_CAST = u"se_magic_cast";
    System::String SE_THUNDER = u"se_chase_thunderbird_spark_loop";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String SE_MOVE = u"se_chase_garuda_flap";
    System::String SE_DAMAGE = u"se_cry";
    System::String SE_DEAD = u"se_dead";
    System::String SE_SCREAM = u"se_scream";
    System::String STATE_DASH = u"Attack002";
    System::String STATE_MAGIC_CAST = u"Attack001";
    System::String STATE_DEATH = u"Death";
    System::String STATE_DAMAGE = u"Damage";
    System::String STATE_ESCAPE = u"Escape";
    float ATK01_WAIT1 = 3.0f;
    float ATK01_ATK_SPEED = 10.0f;
    float ATK01_WAIT2 = 5.0f;
    float ATK02_WAIT1 = 5.0f;
    float ATK02_WAIT2 = 3.0f;
    float ATK02_ATK_RANGE = 10.0f;
    float ATK02_WAIT3 = 1.5f;
    float ATK02_WAIT4 = 1.0f;
    float ATK02_WAIT5 = 3.0f;
    float ATK02_POS_Y = 1.6f;
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 5.0f;
    float LOCKON_POS_Z = 15.0f;
    float ATK01_POS_Z0 = 50.0f;
    float ATK_APPEAR_Y = 3.0f;
    float ATK_APPEAR_FALL_TIME = 1.0f;
    float ATK_DEFAULT_Y = 1.0f;
    float ATK_DISAPPEAR_Y = 15.0f;
    float ATK_DISAPPEAR_RISE_TIME = 2.5f;
    float ATK_DISAPPEAR_FADE_TIME = 2.5f;
    System::String ATK01_ATK_MOTION_KINETRA_NAME = u"Base Layer.Attack002_00";
    System::String ATK02_ATK_MOTION_KINETRA_NAME = u"Base Layer.Attack001_00";
    float ATK01_ATK_MOTION_TIME = 1.35f;
    float POS_Z_LIMIT = -10.0f;
    Obj<TavroEngine::GameObject> m_flapEffect;
    Obj<TavroEngine::GameObject> m_dashEffect;
    Obj<TavroEngine::GameObject> m_magicCastEffect;
    Obj<TavroEngine::GameObject> m_thunderNoticeEffect;
    Obj<TavroEngine::GameObject> m_thunderEffect;

    static void preload();
    static void unload();

    void Start();
    // The attacks stop their own effects when the stop test holds.
    void Update() { CommonUpdate(); }

    float TurnRate() const;
    Obj<TavroEngine::GameObject> InEffect() const { return m_InEffect00Org; }
    void StopRunningEffects() {}

    // The entry followed by an aimed wait.
    IEnumerator ActionAppear(float waitTime);
    using mbChaseEnemyCommonOf::ActionAppear;
    IEnumerator ActionAttack1();
    IEnumerator ActionAttack2();
    IEnumerator ActionThunder();
    IEnumerator ActionAttack2Magic();
    // The player in front (within about 37 degrees of the facing) and within ATK02_ATK_RANGE x 10.
    bool checkAttack2Range() const;

    void startFlapEffect();
    void stopFlapEffect() { DestroyOwn(m_flapEffect); }
    void startDashEffect();
    void stopDashEffect() { DestroyOwn(m_dashEffect); }
    void createDashShootOutEffect();
    void destroyDashShootOutEffect() {}
    void startMagicCastEffect();
    void stopMagicCastEffect();
    void startNoticeThunderEffect();
    void stopNoticeThunderEffect() { DestroyOwn(m_thunderNoticeEffect); }
    void startThunderEffect();
    void stopThunderEffect();
    void stopAllEffects() {
        stopFlapEffect();
        stopDashEffect();
        stopMagicCastEffect();
        stopNoticeThunderEffect();
        stopThunderEffect();
    }
};
