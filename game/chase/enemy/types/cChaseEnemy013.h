#pragma once

// Enemy type 013, a running beast (cChaseEnemyBeast.h): its kinds, prefab and sounds. Any hit of the player's
// weapon kills it, and a fence; it has no attack and does not age. Its glowtide counts 011's particle parameter (the
// stage parameters have no entry of type 013). Main thread only.

#include "game/chase/enemy/types/cChaseEnemyBeast.h"

namespace Tovrin1::Chase {

class cChaseEnemy013 : public cChaseEnemyBeastOf<cChaseEnemy013> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy013, cChaseEnemy)
public:
    // Its own id, though its particle row is 011's.
    static constexpr int32_t kEnemyId = 13;
    static constexpr std::array<cChaseEnemyBeastKindRow, 4> kKinds = BeastKinds(eItemKind::ENEMY_013_01);
    static constexpr const char* kEnemyPrefab = "Enemy/enemy013.prefab";
    static constexpr const char* kSoundName = "quillmaw";
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_011_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z004003;
    static constexpr cChaseEnemyBeastDeath kDeath = {
        .ages = false, .weaponList = true, .killsAtZeroHp = false, .removesHit = false, .singleHitKills = true};
    static constexpr int32_t kIllSize = 0;
    // Its appear wait runs down whatever the race does.
    static constexpr bool kAppearWaitsForRace = false;

    explicit cChaseEnemy013(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyBeastOf(obj) {}
};

} // namespace Tovrin1::Chase
