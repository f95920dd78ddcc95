#pragma once

// Enemy type 021, a running beast (cChaseEnemyBeast.h): its kinds, prefab and sounds. Only a fence kills it: a hit
// that takes its hit points to 0 leaves it running until it leaves the course. Main thread only.

#include "game/chase/enemy/types/cChaseEnemyBeast.h"

namespace Tovrin1::Chase {

class cChaseEnemy021 : public cChaseEnemyBeastOf<cChaseEnemy021> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy021, cChaseEnemy)
public:
    static constexpr int32_t kEnemyId = 21;
    static constexpr std::array<cChaseEnemyBeastKindRow, 4> kKinds = BeastKinds(eItemKind::ENEMY_021_01);
    static constexpr const char* kEnemyPrefab = "Enemy/enemy021.prefab";
    static constexpr const char* kSoundName = "sablewick";
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_021_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z007002;
    static constexpr cChaseEnemyBeastDeath kDeath = {
        .ages = true, .weaponList = false, .killsAtZeroHp = true, .removesHit = true, .singleHitKills = false};
    static constexpr int32_t kIllSize = 1;
    // Its appear wait runs down only while the race runs.
    static constexpr bool kAppearWaitsForRace = true;

    explicit cChaseEnemy021(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyBeastOf(obj) {}
};

} // namespace Tovrin1::Chase
