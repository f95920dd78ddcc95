#pragma once

// Enemy type 030, the swelling bomber: its behaviour (mbChaseEnemy030) flies it at the player, swells it and blows
// it up; this class enters kind ENEMY_030_01 (five target values: depth, approach and swell time, bomb scale,
// approach speed) on the bombs' shape (cChaseEnemyDestruct.h), takes hits and dies. Kinds 02 to 04 are refused.
// Main thread only.

#include "game/chase/enemy/types/cChaseEnemyDestruct.h"
#include "game/chase/enemybehaviours/mbChaseEnemy030.h"

namespace Tovrin1::Chase {

class cChaseEnemy030 : public cChaseEnemyDestructOf<cChaseEnemy030, mbChaseEnemy030> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy030, cChaseEnemy)
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne005_003/";
    static constexpr std::array<cChaseEnemyKindRow, 1> kKinds = {{{eItemKind::ENEMY_030_01, 5}}};
    static constexpr const char* kEnemyPrefab = "Enemy/enemy030.prefab";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_030_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_030_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z005003;
    TAVRO_BOMBER_MEMBERS
    explicit cChaseEnemy030(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();
    void SetupKind(const cChaseEnemyKindRow&, int32_t posX, std::span<const int32_t> target) {
        TuneDestruct(posX, target, 0.05f);
    }
    System::String ObjectName(eItemKind) { return System::String(u"enemy030_01"); }
};

} // namespace Tovrin1::Chase
