#pragma once

// Boss 005's behaviour: the tank (the tank frame, cBossTank.h). Far attack A: an aim mark follows the player while the
// boss turns its gun after it and shows a warning signal on battery B, then a shell flies from battery C to where the
// mark stood; far attack B: a support machine launched from the emitter while the boss holds the road's middle; near
// attack A: a shell lobbed close ahead that leaves a ground fire in the middle lane; near attack B: a second support
// machine that slides to the middle lane while the boss keeps close ahead of the player. Its guides show at fixed
// moments of each attack; a death ends an attack at its next step.
//
// The projectiles are game/chase/bullet/cChaseBulletBoss005.h, fired directly. Main thread only.

#include "game/boss/cBossTank.h"

namespace Tovrin1::Chase {
class cChaseBoss005;
}

class cBoss005Behaviour : public cBossTankOf<cBoss005Behaviour> {
    TAVRO_SCRIPT_CLASS(cBoss005Behaviour, cBossBehaviour)
public:
    using EntityClass = Tovrin1::Chase::cChaseBoss005;
    static constexpr bool kGuardedSteps = true;
    static constexpr int32_t kIllSize = 2;
    static constexpr bool kSwordSound = true;
    static constexpr bool kDeathWhileMoving = false;
    static constexpr const char* SE_NAME = "bo_003001";
    static constexpr const char* BULLET_CLASSES[7] = {
        "Tovrin1.Chase.cChaseBullet0051", "Tovrin1.Chase.cChaseBullet0052", "Tovrin1.Chase.cChaseBullet0053",
        "Tovrin1.Chase.cChaseBullet0054", "Tovrin1.Chase.cChaseBullet0055", "Tovrin1.Chase.cChaseBullet0056",
        "Tovrin1.Chase.cChaseBullet0057"};
    static inline Obj<TavroEngine::GameObject> m_SeObjOrg;

    System::String SE_ENGINE_LOOP = u"se_chase_tank_engine_loop";
    System::String SE_FIRE_LOOP = u"se_chase_tank_fire_loop";
    System::String SE_MISSILE_HIT = u"se_chase_tank_hit";
    System::String SE_SUPPORT_TAKEOFF = u"se_chase_tank_support_takeoff";
    System::String SE_SUPPORT_FLY_LOOP = u"se_chase_tank_support_fly_loop";
    System::String SE_SUPPORT_LASER_LOOP = u"se_chase_tank_support_laser_loop";
    System::String SE_SWORD_HIT = u"se_sword_hit_02";
    float ATK_A_KEY_WAIT = 0.4f;
    float ATK_A_WAIT3 = 2.0f;
    float ATK_A_BULLET_LIFE1 = 1.0f;
    float ATK_A_BULLET_LIFE2 = 1.5f;
    float ATK_A_BULLET_TOP_Y = 6.0f;
    float ATK_A_TUTORIAL = 0.5f;
    float ATK_B_KEY_WAIT = 0.4f;
    float ATK_B_TUTORIAL = 0.5f;
    float ATK_NA_KEY_WAIT = 0.4f;
    float ATK_NA_TUTORIAL = 0.5f;
    float ATK_NB_KEY_WAIT = 0.4f;
    float ATK_NB_WAIT1 = 1.0f;
    float ATK_NB_WAIT2 = 1.0f;
    float ATK_NB_WAIT3 = 4.0f;
    float ATK_NB_MUZZLE_SCALE = 0.1f;
    float ATK_NB_POS_Z = 30.0f;
    float ATK_NB_SUPPORT_POS_Z = 70.0f;
    float ATK_NB_SUPPORT_WAIT1 = 0.5f;
    float ATK_NB_SUPPORT_WAIT2 = 2.0f;
    float ATK_NB_TUTORIAL = 0.5f;
    float DISTANCE_OFFSET = 10.0f;

    // The aim value of one frame: atan2 of the player's place in the control object's frame (x, -z), a quarter turn
    // giving 1, and the smoothed value a tenth of the way toward it.
    static float AimAngle(TavroEngine::Vector3 local);

    static void unload();
    IEnumerator ActionTypeAtkA() override;
    IEnumerator ActionTypeNAtkB() override;

    void CheckAtkA(float& curTime, float deltaTime);
    void CheckAtkA2(float& curTime, float deltaTime);
    void CheckAtkB(float& curTime, float deltaTime);
    void CheckNAtkA(float& curTime, float deltaTime);
    void CheckNAtkB(float& curTime, float deltaTime);

    // The tank frame's hooks.
    static void PreloadShots();
    void LoadSound();
    void StartSound();
    Ref<EntityClass> Entity() const;
    IEnumerator Death();
    void OnLaunch();
    void OnNearA();
    static Clock ClockB() { return &cBoss005Behaviour::CheckAtkB; }
    static Clock ClockNA() { return &cBoss005Behaviour::CheckNAtkA; }
};
