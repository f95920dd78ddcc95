#pragma once

// The falling ice of enemy type 084 (cChaseBulletRimefall.h): the ice block dropped above the player's place
// (E0841, 084's first attack on its "bomb"), its shadow (E0842, gone 10 s after its entry) and its splinters
// (E0843), hurting with 084's second attack; the fall plays through mbChaseEnemy084 on m_ParentObj, and the crash
// with the splinters, tied to them. The ice lies 3 s after landing. Main thread only.

#include "game/chase/bullet/cChaseBulletRimefall.h"

class mbChaseEnemy084;

namespace Tovrin1::Chase {

class cChaseBulletE0842 : public cChaseBulletRimeShadowOf<cChaseBulletE0842> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0842, cChaseEnemy)
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne021_001/";
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne021_001_Rimefall_01.prefab"};
    static constexpr eStageParamKind kGroundAttack = eStageParamKind::ENEMY_084_ATTACK2;
    static constexpr bool kEndsAtZero = true;
    explicit cChaseBulletE0842(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletRimeShadowOf(obj) { preload(); }
};

class cChaseBulletE0843 : public cChaseBulletRimeSplinterOf<cChaseBulletE0843> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0843, cChaseEnemy)
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne021_001/";
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne021_001_Rimefall_02.prefab"};
    static constexpr eStageParamKind kGroundAttack = eStageParamKind::ENEMY_084_ATTACK2;
    explicit cChaseBulletE0843(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletRimeSplinterOf(obj) { preload(); }
};

class cChaseBulletE0841
    : public cChaseBulletRimefallOf<cChaseBulletE0841, cChaseBulletE0842, cChaseBulletE0843, mbChaseEnemy084> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0841, cChaseEnemy)
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne021_001/";
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne021_001_Rimefall_00.prefab"};
    static constexpr eStageParamKind kAttack = eStageParamKind::ENEMY_084_ATTACK1;
    static constexpr bool kCrashWithSplinters = true;
    explicit cChaseBulletE0841(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletRimefallOf(obj) {
        LIFE_SPAN = 3.0f;
        preload();
    }
};

} // namespace Tovrin1::Chase
