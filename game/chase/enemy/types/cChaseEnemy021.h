#pragma once

// Enemy type 021, a running beast (cChaseEnemyBeast.h): its kinds, prefab and sounds. A killing weapon hit kills it,
// and a fence. Main thread only.

#include "game/chase/enemy/types/cChaseEnemyBeast.h"

namespace Tovrin1::Chase {

class cChaseEnemy021 : public cChaseEnemyBeastOf<cChaseEnemy021> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy021, cChaseEnemy)
public:
    static constexpr std::array<cChaseEnemyBeastKindRow, 4> kKinds = {{
        {eItemKind::ENEMY_021_01, eAIType::AI_PATTERN1, -10.0f, -10.0f, eAIState::AI_STATE_APPEAR},
        {eItemKind::ENEMY_021_02, eAIType::AI_PATTERN2, -10.0f, -10.0f, eAIState::AI_STATE_APPEAR},
        {eItemKind::ENEMY_021_03, eAIType::AI_PATTERN3, -10.0f, -10.0f, eAIState::AI_STATE_APPEAR},
        {eItemKind::ENEMY_021_04, eAIType::AI_PATTERN4, 40.0f, 40.0f, eAIState::AI02_STATE_APPEAR},
    }};
    static constexpr const char* kEnemyPrefab = "Enemy/enemy021.prefab";
    static constexpr const char* SE_ARRIVE = "Assets/ABResources/Sound/Se/Enemy/en_007001/se_sablewick_arrive.wav";
    static constexpr const char* SE_FOOTSTEP =
        "Assets/ABResources/Sound/Se/Enemy/en_007001/se_sablewick_footstep_loop.wav";
    static constexpr const char* SE_ERASE = "Assets/ABResources/Sound/Se/Enemy/en_007001/se_sablewick_erase.wav";
    static constexpr const char* SE_SWORD_HIT = "Assets/ABResources/Sound/Se/se_sword_hit_02.wav";
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_021_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z007002;
    static constexpr bool kAges = true;
    static constexpr bool kWeaponList = false;
    static constexpr bool kKillsAtZeroHp = true;
    static constexpr bool kSingleHitKills = false;

    explicit cChaseEnemy021(const Obj<TavroEngine::GameObject>& obj);
};

} // namespace Tovrin1::Chase
