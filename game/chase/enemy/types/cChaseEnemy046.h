#pragma once

// Enemy type 046, the rushing fire caster (cChaseEnemyRushCaster.h): its behaviour (mbChaseEnemy046) rushes with its
// claw (kind 01) or casts a fan of three fireballs (02), the fan's angle from target[7]. Main thread only.

#include "game/chase/enemy/types/cChaseEnemyRushCaster.h"
#include "game/chase/enemybehaviours/mbChaseEnemy046.h"

namespace Tovrin1::Chase {

class cChaseBulletE0461;
class cChaseBulletE0462;
class cChaseBulletE0463;

class cChaseEnemy046 : public cChaseEnemyRushCasterOf<cChaseEnemy046, mbChaseEnemy046> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy046, cChaseEnemy)
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne011_002/";

    static constexpr int32_t kEnemyId = 46;
    static constexpr const char16_t* kObjectName01 = u"enemy046_01";
    static constexpr const char16_t* kObjectName02 = u"enemy046_02";
    using Bullets = cChaseBulletSet<cChaseBulletE0461, cChaseBulletE0462, cChaseBulletE0463>;

    // ---- the type's row of the frame ----
    static constexpr std::array<cChaseEnemyKindRow, 2> kKinds = {
        {{eItemKind::ENEMY_046_01, 7}, {eItemKind::ENEMY_046_02, 8}}};
    static constexpr std::array<eItemKind, 2> kDeclinedKinds = {eItemKind::ENEMY_046_03, eItemKind::ENEMY_046_04};
    static constexpr uint8_t kCastSpellIndex = 4;
    // The fan's angle has no fallback.
    static constexpr Setting kCastExtra = {&mbChaseEnemy046::set_ATK02_RANGE_DEGREE, 7, 0.1f, 0};
    static constexpr const char* kEnemyPrefab = "Enemy/enemy046.prefab";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_046_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_046_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z011002;

    explicit cChaseEnemy046(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyRushCasterOf(obj) {}
};

} // namespace Tovrin1::Chase
