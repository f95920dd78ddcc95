#pragma once

// The behaviour on the prefab of enemy type 033, the tornado bomb: kind 01 charges (approach, swell with its
// spin-up) and releases a tornado that rides with it for ATK01_TORNADO_TIME, fading with its sounds over the last
// ATK1_VANISH_TIME while the body shrinks away (mbChaseEnemyCharge.h); kind 02 jumps to another lane first. The
// damage motion is off through the swell and the tornado. The logic object (cChaseEnemy033) sets m_Enemy,
// m_MakeMap and the tuning before Start. Main thread only.

#include "game/chase/enemybehaviours/mbChaseEnemyCharge.h"

namespace TavroEngine {
class AudioSource;
}

namespace Tovrin1::Chase {
class cChaseEnemy033;
class cChaseBulletE0331;
class cChaseBulletE0332;
} // namespace Tovrin1::Chase

class mbChaseEnemy033 : public mbChaseEnemyChargeOf<mbChaseEnemy033, Tovrin1::Chase::cChaseEnemy033> {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy033, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* SE_NAME = "en_033001";
    static constexpr bool kLogMissing = false;
    static constexpr bool kDeathBool = false;
    static constexpr Tovrin1::Chase::cChaseEnemy::eAIType kJumpType = Tovrin1::Chase::cChaseEnemy::eAIType::AI_PATTERN2;
    static constexpr bool kJumpFadesIn = true;
    static constexpr bool kJumpSwapsLoopOff = true;
    static constexpr const char16_t* kTornadoLoop = u"se_chase_malvekos_tornado_loop";
    using Destruct0 = Tovrin1::Chase::cChaseBulletE0331;
    using Destruct1 = Tovrin1::Chase::cChaseBulletE0332;

    System::String SE_TORNADO = u"se_chase_avolcano_tornado_loop";
    System::String STATE_ATTACK005 = u"Attack005";
    float ATK01_TORNADO_TIME = 1.4f;
    float ATK01_TORNADO_SCALE = 1.0f;
    float ATK1_VANISH_TIME = 0.5f;
    float ATK01_SPIN_ANIMATION_TIMING = 1.2f;
    float ATK01_ANIMATION_NO_DAMAGE_TIMING = 2.4f;
    float ATK02_LAND_OFFSET_Y = -0.5f;
    Obj<TavroEngine::GameObject> m_destruct02;

    mbChaseEnemy033();
    void Start();
    void Update();

    IEnumerator ActionAttack1();
    IEnumerator ActionAttack2() { return JumpAttack(); }
    IEnumerator ActionAttack2ResetY() { return JumpResetY(); }
    // Fades one audio source out over fadeTimeMax (the game's effect volume down to 0) and stops it.
    static IEnumerator FadeOutAudio(Obj<TavroEngine::AudioSource> audio, float fadeTimeMax);
    void FadeOutAudio(const System::String& audioName, float fadeTimeMax);
    void FadeOutEffectAudio(float fadeTimeMax);
    Obj<TavroEngine::AudioSource> GetAudioSource(const System::String& audioName) const;

    void startDestructEffects();
    bool createTornado();
    void stopTornadoEffect(bool disableCollision);
    void stopAllEffects();

    // ---- the charge attack's hooks (mbChaseEnemyCharge.h) ----
    void StartAttack(Tovrin1::Chase::eItemKind kind);
    void SwellBegin();
    void SwellStep(float timer);
    bool Discharge();
    float AttackTime() const { return ATK01_TORNADO_TIME; }
    bool AttackStep(float timer);
    void AttackEnd();
    void StopForDeath() { stopAllEffects(); }
    void FrozenDeath() {}
    float LandY() const { return ATK02_LAND_OFFSET_Y; }

private:
    bool m_startedFadeOut = false;
};
