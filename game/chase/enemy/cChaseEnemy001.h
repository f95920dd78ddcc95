#pragma once

// Enemy type 001, the thunder saucer: fades in ahead of the player, zig-zags towards and past it in steps, gives an
// attack cue in its last counted pause and fires one thunder ball (cChaseBulletE0011) as that pause ends. Kinds
// ENEMY_001_01 (everything from the nine target values) and ENEMY_001_02 (lanes and pause count from target[0]).
// Made by the enemy factory, entered and stepped by the stage hub (cChaseEnemySaucer.h). Main thread only.

#include "game/chase/enemy/cChaseEnemySaucer.h"
#include "game/chase/enemybehaviours/mbChaseEnemySaucers.h"

namespace Tovrin1::Chase {

class cChaseEnemy001 : public cChaseEnemySaucerOf<cChaseEnemy001, mbChaseEnemy001> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy001, cChaseEnemy)
public:
    enum eEAI : int32_t {
        EAI_NONE = 0,
        EAI_FALL,
        EAI_DEAD,
        EAI_KILL,
        EAI_02_APPEAR,
        EAI_02_RUN,
        EAI_02_DECELE1,
        EAI_02_PAUSE1,
    };
    static constexpr const char* kEnemyPrefab = "Enemy/enemy001.prefab";
    static constexpr const char* kInEffect = "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_RobotEnemyFadeIn_S_00.prefab";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_001_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_001_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z001001;
    static constexpr bool kHasLifetime = true;
    static constexpr const char* EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne001_001/";

    explicit cChaseEnemy001(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();
    Obj<TavroEngine::GameObject> EntryEnemy(const Obj<TavroEngine::Transform>& parent, eItemKind kind, int32_t posX,
                                            bool group, int32_t delay, std::span<const int32_t> target) override;

    // The hooks of the shared shape.
    static bool IsAppear(int32_t eai) { return eai == EAI_02_APPEAR; }
    void AfterAnimator() {}
    void AfterAppearWait() {}
    void AfterKillingBlow() {}
    void PlayHit();
    void StepKind(float dt);
    void Arrive();
};

} // namespace Tovrin1::Chase
