#pragma once

// Enemy type 008, the armed runner: the dash (kinds 01 and 02: fades in at the entry's distance, runs, stops, plays
// its back-jump motion, dashes armed, fades out), attack A (03: overtakes from behind, turns at ATTACK_A_Z1, falls
// back to 20, waits 3 s, runs back past the player towards the middle), attack D (04) and attack E (05) of the
// runners' design (cChaseEnemyRunner.h). Its body hurts through the ENEMY_008_ATTACK1 descriptor while armed. Sounds
// through its behaviour (mbChaseEnemy008, 007's sound prefab). A kind of another type still gets its body, named
// and placed on its lane from posX, but no parent, layers, control node, pattern or state, so it never runs; such an
// entry without a target value, and a dash without its seven, is refused before anything is made. Main thread only.

#include "game/chase/enemy/types/cChaseEnemyRunner.h"
#include "game/chase/enemybehaviours/mbChaseEnemyRunners.h"

namespace Tovrin1::Chase {

class cChaseEnemy008 : public cChaseEnemyRunnerOf<cChaseEnemy008, mbChaseEnemy008> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy008, cChaseEnemy)
public:
    // ---- the type's row of the design ----
    static constexpr std::array<cChaseEnemyKindRow, 5> kKinds = {{{eItemKind::ENEMY_008_01, 7},
                                                                  {eItemKind::ENEMY_008_02, 7},
                                                                  {eItemKind::ENEMY_008_03, 1},
                                                                  {eItemKind::ENEMY_008_04, 1},
                                                                  {eItemKind::ENEMY_008_05, 1}}};
    static constexpr eItemKind kKindDash1 = eItemKind::ENEMY_008_01;
    static constexpr eItemKind kKindDash2 = eItemKind::ENEMY_008_02;
    static constexpr eItemKind kKindA = eItemKind::ENEMY_008_03;
    static constexpr eItemKind kKindD = eItemKind::ENEMY_008_04;
    static constexpr eItemKind kKindE = eItemKind::ENEMY_008_05;
    static constexpr AI kDashFirst = AI::AI01_STATE_APPEAR;
    static constexpr AI kKindAFirst = AI::AI_STATE_APPEAR;
    static constexpr const char* kEnemyPrefab = "Enemy/enemy008.prefab";
    static constexpr const char* kOutEffect =
        "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_AnimalEnemyFadeOut_M_00.prefab";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_008_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_008_PARTICLE;
    static constexpr eStageParamKind kAttack1 = eStageParamKind::ENEMY_008_ATTACK1;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z003002;
    static constexpr bool kLinkBehaviour = true;
    static constexpr bool kCheckDeadInUpdate = true;
    // The entry makes the prefab before it looks at the kind.
    static constexpr bool kForeignKindEnters = true;

    explicit cChaseEnemy008(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();

    static bool IsAppearState(AI s) {
        return s == AI::AI_STATE_APPEAR || s == AI::AI01_STATE_APPEAR || s == AI::AI02_STATE_APPEAR ||
               s == AI::AI02D_STATE_APPEAR;
    }
    // The dash and attack A; false for the states the design handles.
    bool StepOwn(float t);
    // 008 rises and lunges without sounds or marks of its own; its lunge cannot be frozen or pulled.
    void RiseFadeIn() {}
    void Arrive() {}
    void ShowMarks() {}
    void HideMarks() {}
    void RunLoop() {}
    void LungeStart() {
        m_FreezeCancel = true;
        m_SuctionCancel = true;
    }
    void DeadStep(float f);
    // A hit it survives: the damage motion unless the attack motion runs; the attack colliders go off.
    void DamageReaction();
    // The killing hit stops the attack effect, once the fade-out has started.
    void KillingHitFaded();
};

} // namespace Tovrin1::Chase
