#pragma once

// The falling ice of enemy type 047, the rushing ice caster (cChaseBulletRimefall.h): the ice block dropped above
// the player's place (E0471, 047's first attack on its "bomb"), its shadow (E0472) and splinters (E0473), hurting
// with 047's second attack; the fall and the crash play through mbChaseEnemy047 on m_ParentObj. Main thread only.

#include "game/chase/bullet/cChaseBulletNormalEnemy.h"
#include "game/chase/bullet/cChaseBulletRimefall.h"

class mbChaseEnemy047;

namespace Tovrin1::Chase {

#define TAVRO_NE_047 TAVRO_NE_PATH("ne011_003")

class cChaseBulletE0472 : public cChaseBulletRimeShadowOf<cChaseBulletE0472> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0472, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_NE_047;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne011_003_Rimefall_01.prefab"};
    static constexpr eStageParamKind kGroundAttack = eStageParamKind::ENEMY_047_ATTACK2;
    explicit cChaseBulletE0472(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletRimeShadowOf(obj) { preload(); }
};

class cChaseBulletE0473 : public cChaseBulletRimeSplinterOf<cChaseBulletE0473> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0473, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_NE_047;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne011_003_Rimefall_02.prefab"};
    static constexpr eStageParamKind kGroundAttack = eStageParamKind::ENEMY_047_ATTACK2;
    explicit cChaseBulletE0473(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletRimeSplinterOf(obj) { preload(); }
};

class cChaseBulletE0471
    : public cChaseBulletRimefallOf<cChaseBulletE0471, cChaseBulletE0472, cChaseBulletE0473, mbChaseEnemy047> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0471, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_NE_047;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne011_003_Rimefall_00.prefab"};
    static constexpr eStageParamKind kAttack = eStageParamKind::ENEMY_047_ATTACK1;
    explicit cChaseBulletE0471(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletRimefallOf(obj) { preload(); }
};

} // namespace Tovrin1::Chase
