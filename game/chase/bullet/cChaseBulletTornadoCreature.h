#pragma once

// The tornado of enemy type 080 (E0801): sent from a point TORNADE_APPEAR_DIST ahead of the creature straight at
// where the player was, at BULLET_SPEED for LIFE_TIME or until it leaves the road, then a second of fading while it
// still moves (its "bomb" taken away, its sound silenced); the race closing removes it. It carries an instance of
// the destruction effect as its child and hurts with 080's second attack. Fired by mbChaseEnemy080. Main thread
// only.

#include "game/chase/bullet/cChaseBullet.h"
#include "game/chase/bullet/cChaseBulletNormalEnemy.h"

namespace Tovrin1::Chase {

class cChaseBulletE0801 : public cChaseBulletOf<cChaseBulletE0801, 2> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0801, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_NE_PATH("ne020_001");
    static constexpr std::array<const char*, 2> kFiles = {"Eff_ne020_001_Destruct_00.prefab",
                                                          "Eff_ne020_001_Tornado_00.prefab"};
    static constexpr float ROAD_WIDTH = 2.0f;

    TavroEngine::Vector3 BULLET_DIRECTION;
    float m_ScaleX = 1.0f;
    float m_ScaleZ = 1.0f;
    float m_lifeTime = 0;
    float LIFE_TIME = 3.0f;
    float TORNADE_APPEAR_DIST = 2.0f;

    explicit cChaseBulletE0801(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        SPEED_DECELERATION = 10.0f;
        BULLET_SPEED = 6.0f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z);
    void UpdateEnemy(float px, float pz) override;
    void fadeOutEffect();
    void destroyEffect();
};

} // namespace Tovrin1::Chase
