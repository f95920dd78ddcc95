/*
 * Fills in the spinner template for one more enemy type, with constants fixed at compile time and
 * a constructor as the only run-time member declared directly. The template receives both this
 * class and mbChaseEnemy019, so its code is bound to this pair when compiled.
 */
#pragma once

// Enemy type 019, a spinning robot of the shared design (cChaseEnemySpinner.h): its identifiers, kinds and stage
// parameters. Main thread only.

#include "game/chase/enemy/types/cChaseEnemySpinner.h"
#include "game/chase/enemybehaviours/mbChaseEnemyHolders.h"

namespace Tovrin1::Chase {

class cChaseEnemy019 : public cChaseEnemySpinnerOf<cChaseEnemy019, mbChaseEnemy019> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy019, cChaseEnemy)
public:
    // EAI_01_APPEAR is not declared in this class; it comes in through the included headers.
    static constexpr int32_t EAI_FIRST = EAI_01_APPEAR;
    // Variant 01, 02, 03 (right), 03 (left); each reads target[0].
    static constexpr std::array<cChaseEnemyKindRow, 4> kKinds = {{{eItemKind::ENEMY_019_01, 1},
                                                                  {eItemKind::ENEMY_019_02, 1},
                                                                  {eItemKind::ENEMY_019_03, 1},
                                                                  {eItemKind::ENEMY_019_04, 1}}};
    static constexpr const char* kEnemyPrefab = "Enemy/enemy019.prefab";
    static constexpr const char* kName01 = "enemy019_01";
    static constexpr const char* kName02 = "enemy019_02";
    // These four are keys of stage parameters, not amounts, so changing one selects another
    // parameter.
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_019_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_019_PARTICLE;
    static constexpr eStageParamKind kAttack1 = eStageParamKind::ENEMY_019_ATTACK1;
    static constexpr eStageParamKind kAttack2 = eStageParamKind::ENEMY_019_ATTACK2;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z006003;

    // Being explicit, it stops a game object from turning silently into an enemy.
    explicit cChaseEnemy019(const Obj<TavroEngine::GameObject>& obj);
};

} // namespace Tovrin1::Chase
