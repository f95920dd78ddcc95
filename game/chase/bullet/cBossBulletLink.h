#pragma once

// The boss side of a projectile's link: the counted projectiles of the running attack and the player's closest
// approach to them. cBossBehaviour carries it, so every boss answers projectiles the same way.

#include <cstdint>
#include <string_view>

#include "engine/script/Obj.h"

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Chase {

// What a projectile asks of the boss behaviour that fired it. Every boss behaviour (cBossBehaviour) carries it and
// answers its own boss number; the projectile links only to the boss number it was written for. The boss's attack
// coroutine sets m_DistanceMin to a large value and m_BulletNum to 0 when the attack starts, waits for m_BulletNum to
// reach 0 and grades the dodge from m_DistanceMin.
class cBossBulletLink {
public:
    virtual ~cBossBulletLink() = default;
    // The number of the boss this behaviour is written for (1 for cBoss001Behaviour).
    virtual int32_t BulletLinkBossNumber() const = 0;
    // The boss's sound by its sound-field name; the projectile names the field it plays (SE_LASER_SHOT ...).
    virtual void PlayBulletSe(std::string_view seField, const Obj<TavroEngine::GameObject>& targetObj) = 0;

    float DistanceMin() const { return m_DistanceMin; }
    void set_DistanceMin(float value) { m_DistanceMin = value; }
    // The boss's count of its live projectiles, through which they count themselves in and out.
    int32_t get_BulletNum() const { return m_BulletNum; }
    void set_BulletNum(int32_t value) { m_BulletNum = value; }

    int32_t m_Interpolation = 1; // TavroEngine::RigidbodyInterpolation::Interpolate
    int32_t m_DetectionMode = 1; // TavroEngine::CollisionDetectionMode::Continuous
    float m_DistanceMin = 10000000.0f;
    int32_t m_BulletNum = 0;
};

} // namespace Tovrin1::Chase
