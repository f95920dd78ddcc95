#pragma once

// Boss 019's behaviour: a rider on a bike on the rider frame (cBossRiderOf: start-up with both animators, the
// animator calls on rider and bike together, the damage intake with the hurt animation in every action and the hit
// sound from its own clips, no sound body). Far attack A opens a magic circle and sets three magic bullets above
// the boss (heights 6, 4, 4), then releases them at the player 0.5 s apart, centre first; far attack B is the same
// opening held for a second with no projectile: a feint. Its death is the standard one with the mid-size fade and
// the body left unfaded; its restart is the base's. Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/boss/cBossRider.h"

namespace TavroEngine {
class Animator;
class AudioClip;
} // namespace TavroEngine

namespace Tovrin1::Chase {
class cChaseBullet0011;
}

class cBoss019Behaviour : public cBossRiderOf<cBoss019Behaviour> {
    TAVRO_SCRIPT_CLASS(cBoss019Behaviour, cBossBehaviour)

public:
    // The fatal hit clears the lock-on of the active collisions only.
    static constexpr bool kDeathActiveCollisionsOnly = true;
    static constexpr bool kSoundBody = false;
    static constexpr bool kNeedsStage = true;
    static constexpr bool kHurtAlways = true;
    static constexpr const char* ARIA_PATH =
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab";

    cBoss019Behaviour();

    Ref<System::Array<Obj<TavroEngine::AudioClip>>> m_AudioClip;
    System::String STATE_ATTACK01 = u"Attack01";
    System::String STATE_DAMAGE_L = u"damage_left";
    System::String STATE_DAMAGE_R = u"damage_right";
    System::String STATE_DEATH_L = u"Death_Left";
    System::String STATE_DEATH_R = u"Death_Right";
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 5.0f;
    float ATK_A_POS_Z = 55.0f;
    float ATK_B_POS_Z = 55.0f;
    Obj<TavroEngine::GameObject> m_ControlObject;
    float m_LastZ = 0;
    Ref<System::Array<TavroEngine::Vector3>> bulletPos;
    Obj<TavroEngine::Animator> m_BikeAnim;

    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_Eff_Aria_Demo_00Org;

    void preload() override;
    static void unload();
    IEnumerator ActionTypeAtkA() override;
    IEnumerator ActionTypeAtkB() override;
    IEnumerator ActionTypeDead() override;
    // The hit sound: the fifth clip at the control object (none without it).
    void HitSound();

    // When each of far attack A's bullets was released (seconds of the attack's clock, for the trace).
    std::vector<float> m_Releases;

private:
    // The opening both attacks share: the move to `posZ`, the magic circle, the start clip, the trigger.
    IEnumerator Opening(eAction action, float posZ);
    // A hold of `t` seconds at (x1, z1), one frame at a time (no dead check: the death stops the attack).
    IEnumerator Hold(float t, float x1, float z1);
    void PlayClip(int32_t index);
    float m_AttackClock = 0;
};
