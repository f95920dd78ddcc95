#pragma once

// Enemy type 015, a flying bomb of the marker design (cChaseEnemyMarkerBomb.h): its identifiers, kinds and stage
// parameters. Main thread only.

#include "game/chase/enemy/types/cChaseEnemyMarkerBomb.h"

namespace Tovrin1::Chase {

class cChaseEnemy015 : public cChaseEnemyMarkerBombOf<cChaseEnemy015, mbChaseEnemy015> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy015, cChaseEnemy)
public:
    // Kinds 01 to 03, one target value each (04 has no enemy).
    static constexpr std::array<cChaseEnemyKindRow, 3> kKinds = {
        {{eItemKind::ENEMY_015_01, 1}, {eItemKind::ENEMY_015_02, 1}, {eItemKind::ENEMY_015_03, 1}}};
    static constexpr const char* kEnemyPrefab = "Enemy/enemy015.prefab";
    static constexpr const char* kName = "enemy015";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_015_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_015_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy(15);

    explicit cChaseEnemy015(const Obj<TavroEngine::GameObject>& obj);
};

} // namespace Tovrin1::Chase
