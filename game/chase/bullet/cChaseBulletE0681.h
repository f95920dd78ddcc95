#pragma once

// Enemy type 068's bomb and its element pillar. The bomb (E0681) flies the arc from the bandit's hand to just
// behind the player; where it lands it becomes the pillar (E0682) of its element (fire wall, ice wall, thunder
// pillar, tornado) carrying ENEMY_068_ATTACK1 plus the element, which slides back down the road at PILLAR_SPEED for
// 3 s and tells the bandit when it catches the player during a damage display; an ice wall whose first contact is a
// fire orbium attack is smashed. Both call back into the bandit (mbChaseEnemy068) only while it lives. Fired by
// mbChaseEnemy068 (construct with the stage object, EntryDirect, cMakeMap::AddBullets); the stage updates them.
// Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/chase/bullet/cChaseBullet.h"

class mbChaseEnemy068;

namespace Tovrin1::Chase {

class cChaseBulletE0681 : public cChaseBulletOf<cChaseBulletE0681> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0681, cChaseEnemy)
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne017_001/";
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne017_001_Grenadel_00.prefab"};

    explicit cChaseBulletE0681(const Obj<TavroEngine::GameObject>& obj);
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, TavroEngine::Vector3 v1,
                                             TavroEngine::Vector3 v2, TavroEngine::Vector3 v3, float time1, float time2,
                                             const Obj<mbChaseEnemy068>& beh);
    void UpdateEnemy(float px, float pz) override;
    void SetEnemyDead() { m_Beh = nullptr; }

    int32_t PILLAR_ELEMENT = 0;
    float PILLAR_SPEED = 3.0f;
    float DECELERATION = 100.0f;
    Obj<mbChaseEnemy068> m_Beh;
};

class cChaseBulletE0682 : public cChaseBulletOf<cChaseBulletE0682, 5> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0682, cChaseEnemy)
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne017_001/";
    // The four pillars by element (fire, ice, thunder, wind), then the smashed ice wall.
    static constexpr std::array<const char*, 5> kFiles = {
        "Eff_ne017_001_NearFireWall_00.prefab", "Eff_ne017_001_NearIceWall_00.prefab",
        "Eff_ne017_001_ThunderPillar_00.prefab", "Eff_ne017_001_Tornado_00.prefab",
        "Eff_ne017_001_NearIceWallCrash_00.prefab"};
    static constexpr size_t kCrash = 4;
    static constexpr float LIFE_TIME = 3.0f;

    explicit cChaseBulletE0682(const Obj<TavroEngine::GameObject>& obj);
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             int32_t element, float pillarSpeed, const Obj<mbChaseEnemy068>& beh);
    void UpdateEnemy(float px, float pz) override;
    void HitSignal(const Obj<cChaseCollision>& cc) override;
    void createElementPillar(int32_t element);
    System::String selectElementAudioName(int32_t element) const;
    void checkHitForPlayer();
    void SetEnemyDead() { m_beh = nullptr; }

    float PILLAR_SPEED = 3.0f;
    float m_Radius = 2.0f;
    float m_playerCollisionRadius = 1.0f;
    System::String WILL_RENDER_TARGET = u"col";
    Obj<mbChaseEnemy068> m_beh;
    float m_lifeTime = 0;
    bool m_isIcePillar = false;
    bool m_crushedIcePillar = false;
};

} // namespace Tovrin1::Chase
