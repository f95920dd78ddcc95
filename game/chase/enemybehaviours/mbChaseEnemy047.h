#pragma once

// The behaviour on the prefab of enemy type 047, the rushing ice caster: 046's rush and cast
// (mbChaseEnemyRushCaster.h) on the behaviour base mbChaseEnemy, its spell one block of ice dropped above the
// player's place (cChaseBulletE0471, its fall and crash sounds played through this behaviour). The logic object
// (cChaseEnemy047) sets m_Enemy, m_MakeMap and the tuning before Start. Main thread only.

#include "game/chase/enemybehaviours/mbChaseEnemyLinked.h"
#include "game/chase/enemybehaviours/mbChaseEnemyRushCaster.h"
#include "game/chase/runtime/eItemKind.h"

namespace Tovrin1::Chase {
class cChaseEnemy047;
class cChaseBulletE0471;
} // namespace Tovrin1::Chase

class mbChaseEnemy047;
using mbChaseEnemy047Base =
    mbChaseEnemyRushCasterOf<mbChaseEnemy047, Tovrin1::Chase::cChaseEnemy047,
                             mbChaseEnemyLinkedOf<mbChaseEnemy047, Tovrin1::Chase::cChaseEnemy047>>;

class mbChaseEnemy047 : public mbChaseEnemy047Base {
    TAVRO_SCRIPT_CLASS(mbChaseEnemy047, mbChaseEnemy)
public:
    static constexpr const char* SE_NAME = "en_047001";
    // The flag of this type's loaded prefabs and its sound prefab.
    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_SeObjOrg;
    static constexpr bool& LoadedFlag() { return m_Loaded; }
    static constexpr Obj<TavroEngine::GameObject>& SeObjOrgRef() { return m_SeObjOrg; }
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne011_003/";
    static constexpr const char* kRushFile = "Eff_ne011_003_Rush_00.prefab";
    static constexpr const char* kScratchFile = "Eff_ne011_003_ScratchAttack_01.prefab";
    static constexpr Tovrin1::Chase::eItemKind kRushKind = Tovrin1::Chase::eItemKind::ENEMY_047_01;
    static constexpr Tovrin1::Chase::eItemKind kCastKind = Tovrin1::Chase::eItemKind::ENEMY_047_02;
    static constexpr eStageParamKind kRushAttack = eStageParamKind::ENEMY_047_ATTACK1;
    // The run ahead's direction is set once, before its wait.
    static constexpr bool kRenewRunAhead = false;

    System::String SE_FALL_ICE = u"se_chase_nightmare_fall_ice";
    System::String SE_CRASH_ICE = u"se_chase_nightmare_crash_ice";
    float ATK02_BULLET_Y = 3.0f;
    // The ice's fall time, the cast's own attack property (set by the logic object at entry).
    TAVRO_BEHAVIOUR_PROPERTY(float, ATK02_BULLET_WAIT)
    Ref<Tovrin1::Chase::cChaseBulletE0471> m_hoarvelBullet;

    mbChaseEnemy047();
    ~mbChaseEnemy047() override;
    void Start();
    void Update() { RushCasterUpdate(); }
    void Damage();
    IEnumerator ActionDead();
    // The ice block above the player's place.
    void Fire() { createHoarvelEffect(); }
    void createHoarvelEffect();
    // The collision plane as 046 has it: the 2D body's place in course units, and the body put back at the
    // behaviour's place.
    float get_Collision2DX() const;
    float get_Collision2DZ() const;
    void ResetCollision2D();
    // Waits while a wall attack holds the enemy, then a frame.
    IEnumerator CheckWallAttack();
    // The hit reaction as a coroutine: the run loop stopped for half a second under the damage motion; nothing
    // starts it (Damage sets the motion itself).
    IEnumerator DamageAction();

private:
    float m_ATK02_BULLET_WAIT = 0;
};
