#pragma once

// Enemy type 047, the rushing ice caster, 046's twin (cChaseEnemyRushCaster.h): its behaviour (mbChaseEnemy047)
// rushes with its claw (kind 01) or drops a block of ice on the player's place (02), the cast's ice wait from
// target[4] and its speed and scale one place later than 046's. Main thread only.

#include "game/chase/enemy/types/cChaseEnemyRushCaster.h"
#include "game/chase/enemybehaviours/mbChaseEnemy047.h"

namespace Tovrin1::Chase {

class cChaseBulletE0471;
class cChaseBulletE0472;
class cChaseBulletE0473;

class cChaseEnemy047 : public cChaseEnemyRushCasterOf<cChaseEnemy047, mbChaseEnemy047> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy047, cChaseEnemy)
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne011_003/";

    static constexpr int32_t kEnemyId = 47;
    static constexpr const char16_t* kObjectName01 = u"enemy047_01";
    static constexpr const char16_t* kObjectName02 = u"enemy047_02";
    using Bullets = cChaseBulletSet<cChaseBulletE0471, cChaseBulletE0472, cChaseBulletE0473>;

    // ---- the type's row of the frame ----
    static constexpr std::array<cChaseEnemyKindRow, 2> kKinds = {
        {{eItemKind::ENEMY_047_01, 7}, {eItemKind::ENEMY_047_02, 8}}};
    static constexpr std::array<eItemKind, 2> kDeclinedKinds = {eItemKind::ENEMY_047_03, eItemKind::ENEMY_047_04};
    static constexpr uint8_t kCastSpellIndex = 5;
    // The ice's wait has no fallback.
    static constexpr Setting kCastExtra = {&mbChaseEnemy047::set_ATK02_BULLET_WAIT, 4, 0.01f, 0};
    static constexpr const char* kEnemyPrefab = "Enemy/enemy047.prefab";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_047_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_047_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z011003;

    explicit cChaseEnemy047(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyRushCasterOf(obj) {}
};

} // namespace Tovrin1::Chase
