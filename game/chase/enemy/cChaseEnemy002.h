#pragma once

// Enemy type 002, the wheel saucer: moves as type 001 (kind ENEMY_002_01, eight target values) but attacks with a
// short-lived wheel of thunder, an attack object spawned as its child in its attack pause and removed before that
// pause ends (earlier by a killing blow or the race closing). Main thread only.

#include "game/chase/enemy/cChaseEnemySaucer.h"
#include "game/chase/enemybehaviours/mbChaseEnemySaucers.h"

namespace Tovrin1::Chase {

class cChaseEnemy002 : public cChaseEnemySaucerOf<cChaseEnemy002, mbChaseEnemy002> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy002, cChaseEnemy)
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
    static constexpr const char* kEnemyPrefab = "Enemy/enemy002.prefab";
    static constexpr const char* kInEffect = "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_RobotEnemyFadeIn_S_00.prefab";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_002_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_002_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z001002;
    static constexpr bool kHasLifetime = true;
    static constexpr const char* EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne001_002/";

    static inline Obj<TavroEngine::GameObject> m_WheelThunder_00Org;
    Obj<TavroEngine::GameObject> m_WheelThunder;

    explicit cChaseEnemy002(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();
    Obj<TavroEngine::GameObject> EntryEnemy(const Obj<TavroEngine::Transform>& parent, eItemKind kind, int32_t posX,
                                            bool group, int32_t delay, std::span<const int32_t> target) override;

    static bool IsAppear(int32_t eai) { return eai == EAI_02_APPEAR; }
    void AfterAnimator() {}
    void AfterAppearWait();
    void AfterKillingBlow() { DropWheel(); }
    void PlayHit();
    void StepKind(float dt);
    void Arrive();

private:
    void DropWheel();
};

} // namespace Tovrin1::Chase
