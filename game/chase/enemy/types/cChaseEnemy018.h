/*
 * Holds the compile-time description of one enemy type and declares its constructor. The class
 * hands itself and its behaviour, mbChaseEnemy018, to the spinner template, which can then reach
 * these constants without virtual calls.
 */
#pragma once

// Enemy type 018, a spinning robot of the shared design (cChaseEnemySpinner.h): its identifiers, kinds and stage
// parameters. Main thread only.

#include "game/chase/enemy/types/cChaseEnemySpinner.h"
#include "game/chase/enemybehaviours/mbChaseEnemyHolders.h"

namespace Tovrin1::Chase {

// The base is instantiated while this class is still incomplete, so the template can use the
// constants inside its member function bodies but not in its own class-level declarations.
class cChaseEnemy018 : public cChaseEnemySpinnerOf<cChaseEnemy018, mbChaseEnemy018> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy018, cChaseEnemy)
public:
    static constexpr int32_t EAI_FIRST = EAI_01_APPEAR;
    // Variant 01, 02, 03 (right), 03 (left); each reads target[0].
    static constexpr std::array<cChaseEnemyKindRow, 4> kKinds = {{{eItemKind::ENEMY_018_01, 1},
                                                                  {eItemKind::ENEMY_018_02, 1},
                                                                  {eItemKind::ENEMY_018_03, 1},
                                                                  {eItemKind::ENEMY_018_04, 1}}};
    static constexpr const char* kEnemyPrefab = "Enemy/enemy018.prefab";
    // Two names stand against the four rows of kKinds, so they cannot map one to one.
    static constexpr const char* kName01 = "enemy018_01";
    static constexpr const char* kName02 = "enemy018_02";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_018_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_018_PARTICLE;
    static constexpr eStageParamKind kAttack1 = eStageParamKind::ENEMY_018_ATTACK1;
    static constexpr eStageParamKind kAttack2 = eStageParamKind::ENEMY_018_ATTACK2;
    // The model number does not follow from the type number, so it has to be set by hand.
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z006002;

    explicit cChaseEnemy018(const Obj<TavroEngine::GameObject>& obj);
};

} // namespace Tovrin1::Chase
