#pragma once

// Boss 006's behaviour: the tank's second form (the tank frame, cBossTank.h) with boss 005's missiles and support
// machine and simpler timing. Far attack A: the boss turns its gun after the player, shows a warning signal on battery
// B and fires a shell from battery C at the player's place; far attack B: a support machine launched from the
// emitter while the boss holds the road's middle; near attack A: a shell lobbed close ahead that leaves a ground fire
// in the middle lane. It loads no sound body and shows no guides (its entity plays the engine loop from m_AudioClip);
// its attacks step by plain frames, a death being taken over by the base's ExecDead.
//
// The projectiles are boss 005's (game/chase/bullet/cChaseBulletBoss005.h), silent under this boss. Main thread only.

#include "game/boss/cBossTank.h"
#include "platform/runtime/Array.h"

namespace TavroEngine {
class AudioClip;
}

namespace Tovrin1::Chase {
class cChaseBoss006;
}

class cBoss006Behaviour : public cBossTankOf<cBoss006Behaviour> {
    TAVRO_SCRIPT_CLASS(cBoss006Behaviour, cBossBehaviour)
public:
    using EntityClass = Tovrin1::Chase::cChaseBoss006;
    static constexpr bool kGuardedSteps = false;
    static constexpr int32_t kIllSize = 1;
    static constexpr bool kSwordSound = false;
    static constexpr bool kDeathWhileMoving = true;
    static constexpr const char* BULLET_CLASSES[6] = {
        "Tovrin1.Chase.cChaseBullet0051", "Tovrin1.Chase.cChaseBullet0052", "Tovrin1.Chase.cChaseBullet0053",
        "Tovrin1.Chase.cChaseBullet0054", "Tovrin1.Chase.cChaseBullet0055", "Tovrin1.Chase.cChaseBullet0056"};

    Ref<System::Array<Obj<TavroEngine::AudioClip>>> m_AudioClip;
    System::String STATE_ATTACK002 = u"attack002";
    System::String m_oldName; // run-time state
    int32_t m_oldLayer = 0;   // run-time state

    // The aim value of one frame: (player X - boss X) / 4, limited to -1 to 1.
    static float AimValue(float playerX, float bossX);

    static void unload();
    IEnumerator ActionTypeAtkA() override;
    void CheckAtkA(float& curTime, float deltaTime);

    // The tank frame's hooks.
    static void PreloadShots();
    void LoadSound() {}
    void StartSound() {}
    Ref<EntityClass> Entity() const;
    IEnumerator Death();
    void OnLaunch() {}
    void OnNearA() {}
    static Clock ClockB() { return nullptr; }
    static Clock ClockNA() { return nullptr; }
};
