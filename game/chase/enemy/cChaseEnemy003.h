#pragma once

// Enemy type 003: pattern 1 (ENEMY_003_01) rams the player, its body an attack object, in three stages of rising
// speed; pattern 2 (ENEMY_003_02) zig-zags as type 001 with fixed speeds and fires one thunder ball. It has no
// lifetime limit and plays its sounds from the prefab's clip list (cChaseAudioClip: 0 charge, 1 run loop, 2 hit): a
// missing list or clip plays nothing and the step goes on. Its behaviour is not linked to it. Main thread only.

#include "game/chase/enemy/cChaseEnemySaucer.h"
#include "game/chase/enemybehaviours/mbChaseEnemySaucers.h"

class cChaseAudioClip;

namespace Tovrin1::Chase {

class cChaseEnemy003 : public cChaseEnemySaucerOf<cChaseEnemy003, mbChaseEnemy003> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy003, cChaseEnemy)
public:
    enum eEAI : int32_t {
        EAI_NONE = 0,
        EAI_FALL,
        EAI_DEAD,
        EAI_KILL,
        EAI_01_APPEAR,
        EAI_01_RUN,
        EAI_01_DECELE1,
        EAI_01_DECELE2,
        EAI_01_DECELE3,
        EAI_02_APPEAR,
        EAI_02_RUN,
        EAI_02_DECELE1,
        EAI_02_PAUSE1,
    };
    static constexpr const char* kEnemyPrefab = "Enemy/enemy003.prefab";
    static constexpr const char* kInEffect = "Effect/Enemy/Eff_Enemy_in_00.prefab";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_003_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_003_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z001003;
    static constexpr bool kHasLifetime = false;
    static constexpr const char* EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne001_001/";

    Obj<cChaseAudioClip> m_AudioClip;

    explicit cChaseEnemy003(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();
    Obj<TavroEngine::GameObject> EntryEnemy(const Obj<TavroEngine::Transform>& parent, eItemKind kind, int32_t posX,
                                            bool group, int32_t delay, std::span<const int32_t> target) override;

    static bool IsAppear(int32_t eai) { return eai == EAI_01_APPEAR || eai == EAI_02_APPEAR; }
    void AfterAnimator();
    void AfterAppearWait() {}
    void AfterKillingBlow() {}
    void PlayHit() { PlayClip(2, false); }
    void StepKind(float dt);
    void Arrive();
    // The run loop's sound starts with the run (called by the shared run wait).
    void StartRunLoop();

private:
    // Clip `index` of the prefab's list at the enemy object; the loop's source is kept as the run sound.
    void PlayClip(int32_t index, bool loop);
    void MoveY(float valY, float scale);
    void CheckSe1(float dt);
};

} // namespace Tovrin1::Chase
