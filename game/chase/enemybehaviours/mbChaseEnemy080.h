#pragma once

// The behaviour on the prefab of enemy type 080, the winged creature with a scorpion's tail (the second family,
// mbChaseEnemySecondFamily.h, on mbChaseEnemy): kind 01 sinks to its height, flies at the player until close and
// dashes the way it faces with its tail's thrust (a hit near the tail's tip may poison the player); kind 02 hovers
// aiming and sends a tornado (cChaseBulletE0801) across the road at the player. Both end with the escape (the
// animator's escape state, a fade-out). The logic object (cChaseEnemy080) sets m_Enemy, m_MakeMap and the tuning
// before Start. Main thread only.

#include "game/chase/enemybehaviours/mbChaseEnemySecondFamily.h"

namespace Tovrin1::Chase {
class cChaseEnemy080;
}

class mbChaseEnemy080 : public mbChaseEnemySecondFamilyOf<mbChaseEnemy080, Tovrin1::Chase::cChaseEnemy080> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy080, mbChaseEnemy)
public:
    static constexpr const char* SE_NAME = "en_080001";
    // The flag of this type's loaded prefabs and its sound prefab.
    static inline bool s_Loaded = false;
    static inline Obj<TavroEngine::GameObject> s_SeObjOrg;
    static constexpr bool& LoadedFlag() { return s_Loaded; }
    static constexpr Obj<TavroEngine::GameObject>& SeObjOrgRef() { return s_SeObjOrg; }
    static inline Obj<TavroEngine::GameObject> s_InEffect00Org;
    static inline Obj<TavroEngine::GameObject> s_ThrustEfect00Org;

    System::String SE_APPEAR = u"se_appear";
    System::String SE_MOVE = u"se_chase_lesser_lesservendrok_flap";
    System::String SE_DEATH = u"se_dead";
    System::String SE_SCREAM = u"se_scream";
    System::String SE_DAMAGE = u"se_cry";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    System::String SE_THRUST = u"se_chase_lesser_lesservendrok_thrust";
    System::String SE_TORNADO = u"se_chase_lesser_lesservendrok_tornado_loop";
    System::String STATE_DEATH;
    System::String STATE_ATTACK1;
    System::String STATE_ATTACK2;
    System::String STATE_ESCAPE;
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 5.0f;
    float POS_Z_LIMIT = -10.0f;
    float ATK_APPEAR_Y = 3.0f;
    float ATK_APPEAR_FALL_TIME = 1.0f;
    float ATK_DISAPPEAR_Y = 15.0f;
    float ATK_DISAPPEAR_RISE_TIME = 2.5f;
    float ATK_DISAPPEAR_FADE_TIME = 2.5f;
    float ATK_DEFAULT_Y = 1.0f;
    float ATK01_STOP_DIST = 0.6f;
    float ATK01_HIT_DISTANCE = 0.6f;
    System::String ATK01_ATK_MOTION_KINETRA_NAME = u"Base Layer.Attack001_00";
    System::String ATK02_ATK_MOTION_KINETRA_NAME = u"Base Layer.Attack002_00";
    System::String ATK_RISE_FADEOUT_KINETRA_NAME = u"Base Layer.Escape";
    float ATK02_ATK_EFFECT_TIMING = 1.0f;
    float WALL_ATTACKED_HEIGHT = -1.0f;
    float WALL_ATTACKED_CHANGE_HEIGHT_TIME = 0.5f;
    float WALL_ATTACKED_REVERSE_HEIGHT_TIME = 1.0f;
    float ATK02_ATK_MOTION_END_TIME_SEC = 2.0f;
    float ATK02_TORNADE_APPEAR_DIST = 2.0f;
    Obj<TavroEngine::GameObject> m_thrustEffect;
    bool m_hittedPoisonEffect = false;
    // The attack properties the logic object sets at entry.
    float ATK01_MOVE_SPD = 0;
    float ATK01_ATK_TIME = 0;
    float ATK01_ATK_MOVE_SPD = 0;
    float ATK01_WAIT_TIME = 0;
    float ATK01_POISON_RATE = 0;
    float ATK01_POISON_TIME = 0;
    float ATK01_POISON_INTERVAL = 0;
    float ATK01_POISON_DAMAGE = 0;
    float ATK02_WAIT1_TIME = 0;
    float ATK02_ATK_MOVE_TIME = 0;
    float ATK02_ATK_MOVE_SPD = 0;
    float ATK02_WAIT2_TIME = 0;

    static void preload();
    static void unload();
    const System::String& LoopSe() const { return SE_MOVE; }
    Obj<TavroEngine::GameObject> InEffect() const { return s_InEffect00Org; }
    void StopRunningEffects() { destroyThrustEffect(); }
    void AfterHeightStep() { aimForPlayerDirection(); }

    void Start();
    // Besides the plane and the thrust's stop, turns the base stop test's death request (m_needActionDead) into the
    // death.
    void Update();
    // The base stop test on the twin: a death does not start here but raises m_needActionDead for Update.
    bool checkStopEnemyUpdate();
    // The appear sound from the first frame, the wing loop 0.2 s later, then the lock-on mark.
    IEnumerator startActionCoroutine();

    // The approach step: true once within minimumDistance of the player (the mover stopped).
    bool setMoveSpeedForPlayer(float minimumDistance, float speedValue);
    void createThrustEffect();
    void stopThrustEffect();
    void destroyThrustEffect();
    // The tornado is a projectile of its own that ends itself: nothing to destroy here.
    void destroyTornadeEffect() {}
    // Judges the current hit on the player for poison once: from the tail's tip, 3 units ahead along the facing.
    void effectAcidPlayer();
    void createTornadeEffect();
    // The tip's 2D distance to the player.
    float TailTipDistance() const;

    // The family's freeze wait is the base's (no height change for this type).
    IEnumerator CheckFreeze();
    IEnumerator actionAttack1Coroutine();
    IEnumerator actionAttack2Coroutine();
    IEnumerator appearCoroutine();
    // The family's appearance, and this one followed by an aimed wait of waitTime.
    using mbChaseEnemySecondFamilyOf::actionAppearCoroutine;
    IEnumerator actionAppearCoroutine(float waitTime);
    IEnumerator actionMoveForPlayerCoroutine();
    IEnumerator actionTailOfScorpionCoroutine();
    IEnumerator actionTailOfScorpionSpdCoroutine(float moveTime);
    IEnumerator playThrustAudioCoroutine(float motionTime_sec, float audioPlayTimming_sec, float atkEndTime_sec);
    IEnumerator actionTornadeCoroutine();
    IEnumerator actionRiseFadeOutCoroutine(float waitTime);

private:
    bool Held() const;
};
