#pragma once

// Enemy type 016, a flying bomb of the marker design (cChaseEnemyMarkerBomb.h): its identifiers, kinds and stage
// parameters. Main thread only.

#include "game/chase/enemy/types/cChaseEnemyMarkerBomb.h"

namespace Tovrin1::Chase {

class cChaseEnemy016 : public cChaseEnemyMarkerBombOf<cChaseEnemy016, mbChaseEnemy016> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy016, cChaseEnemy)
public:
    // Kinds 01 to 03, one target value each (04 has no enemy).
    static constexpr std::array<cChaseEnemyKindRow, 3> kKinds = {
        {{eItemKind::ENEMY_016_01, 1}, {eItemKind::ENEMY_016_02, 1}, {eItemKind::ENEMY_016_03, 1}}};
    static constexpr const char* kEnemyPrefab = "Enemy/enemy016.prefab";
    static constexpr const char* kName = "enemy016";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_016_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_016_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy(16);

    explicit cChaseEnemy016(const Obj<TavroEngine::GameObject>& obj);
};

} // namespace Tovrin1::Chase
