#pragma once

// Enemy type 031, the ice bomber: 030 (cChaseEnemyDestruct.h) with its own prefab and projectiles, kind
// ENEMY_031_01 reading six target values (the approach speed in tenths, the sixth the ice pillar's speed in
// tenths). Every other kind is refused before anything is made (kind 04 as described; 02 and 03 could not complete
// their entry). Main thread only.

#include "game/chase/enemy/types/cChaseEnemyDestruct.h"
#include "game/chase/enemybehaviours/mbChaseEnemy031.h"

namespace Tovrin1::Chase {

class cChaseEnemy031 : public cChaseEnemyDestructOf<cChaseEnemy031, mbChaseEnemy031> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy031, cChaseEnemy)
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne005_005/";
    static constexpr std::array<cChaseEnemyKindRow, 1> kKinds = {{{eItemKind::ENEMY_031_01, 6}}};
    static constexpr const char* kEnemyPrefab = "Enemy/enemy031.prefab";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_031_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_031_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z005005;
    TAVRO_BOMBER_MEMBERS
    explicit cChaseEnemy031(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();
    void SetupKind(const cChaseEnemyKindRow&, int32_t posX, std::span<const int32_t> target) {
        TuneDestruct(posX, target, 0.1f);
        m_Beh->ATK01_ICE_PILLAR_SPEED = float(target[5]) * 0.1f;
    }
    System::String ObjectName(eItemKind) { return System::String(u"enemy031_01"); }
};

} // namespace Tovrin1::Chase
