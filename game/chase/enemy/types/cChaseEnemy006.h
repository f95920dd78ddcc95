#pragma once

// Enemy type 006, a gunship that flies itself: the shelling run from behind (kinds 01 and 03), from above (02) and the
// drill dive (04), on the gunships' design (cChaseEnemyGunship.h); its behaviour mbChaseEnemy006 holds the tuning
// values. Every other kind, and an entry without its target value, is refused before anything is made. Main thread
// only.

#include "game/chase/enemy/types/cChaseEnemyGunship.h"
#include "game/chase/enemybehaviours/mbChaseEnemyHolders.h"

namespace Tovrin1::Chase {

class cChaseEnemy006 : public cChaseEnemyGunshipOf<cChaseEnemy006, mbChaseEnemy006> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy006, cChaseEnemy)
public:
    // ---- the type's row of the design ----
    static constexpr eItemKind kKind01 = eItemKind::ENEMY_006_01;
    static constexpr eItemKind kKind02 = eItemKind::ENEMY_006_02;
    static constexpr eItemKind kKind03 = eItemKind::ENEMY_006_03;
    static constexpr eItemKind kKind04 = eItemKind::ENEMY_006_04;
    static constexpr std::array<cChaseEnemyKindRow, 4> kKinds = {
        {{kKind01, 1}, {kKind02, 1}, {kKind03, 1}, {kKind04, 1}}};
    static constexpr const char* kEnemyPrefab = "Enemy/enemy006.prefab";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_006_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_006_PARTICLE;
    static constexpr eStageParamKind kAttack1 = eStageParamKind::ENEMY_006_ATTACK1;
    static constexpr eStageParamKind kAttack2 = eStageParamKind::ENEMY_006_ATTACK2;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z002003;

    explicit cChaseEnemy006(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyGunshipOf(obj, 6) {}
};

} // namespace Tovrin1::Chase
