#pragma once

// The behaviour on the prefab of enemy type 046, the rushing fire caster (mbChaseEnemyRushCaster.h): its spell is a
// fan of three fireballs cChaseBulletE0461 aimed once with the muzzle flash cChaseBulletE0462. The logic object
// (cChaseEnemy046) sets m_Enemy, m_MakeMap and the tuning before Start. Main thread only.

#include "game/chase/enemybehaviours/mbChaseEnemyRushCaster.h"
#include "game/chase/enemybehaviours/mbChaseEnemyShape.h"

namespace Tovrin1::Chase {
class cChaseEnemy046;
}

class mbChaseEnemy046;
using mbChaseEnemy046Base =
    mbChaseEnemyRushCasterOf<mbChaseEnemy046, Tovrin1::Chase::cChaseEnemy046,
                             mbChaseEnemyShapeOf<mbChaseEnemy046, Tovrin1::Chase::cChaseEnemy046>>;

class mbChaseEnemy046 : public mbChaseEnemy046Base {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy046, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* SE_NAME = "en_046001";
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne011_002/";
    static constexpr const char* kRushFile = "Eff_ne011_002_Rush_00.prefab";
    static constexpr const char* kScratchFile = "Eff_ne011_002_ScratchAttack_01.prefab";
    static constexpr Tovrin1::Chase::eItemKind kRushKind = Tovrin1::Chase::eItemKind::ENEMY_046_01;
    static constexpr Tovrin1::Chase::eItemKind kCastKind = Tovrin1::Chase::eItemKind::ENEMY_046_02;
    static constexpr eStageParamKind kRushAttack = eStageParamKind::ENEMY_046_ATTACK1;
    static constexpr bool kRenewRunAhead = true;

    float HORMING_RATE = 0.5f;
    System::String SE_FIRE = u"se_chase_cindrelk_fire";
    System::String SE_FIRE_HIT = u"se_chase_cindrelk_fire_hit";
    System::String STATE_DAMAGE = u"Damage";
    float ATK02_DECELERATION = 10.0f;
    bool m_enemyDeaded = false;
    // The fan's angle, the cast's own attack property (set by the logic object at entry).
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK02_RANGE_DEGREE)

    mbChaseEnemy046() { BODY_ROOT = u"en_011_002_body"; }
    void Start();
    void Update();
    void Damage() { DamageTriggerOrCry(*this); }
    IEnumerator ActionDead();
    // The fan of three fireballs aimed once with the muzzle flash.
    void Fire();

private:
    float m_ATK02_RANGE_DEGREE = 0;
};
