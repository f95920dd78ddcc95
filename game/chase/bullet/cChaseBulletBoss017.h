#pragma once

// The projectiles of boss 017 (the storm dragon), from the Boss009_Type001 folder. The tornado (0174) of attack C
// stands at its place in a side lane for its wait, then heads for the player's lane of that moment, reaching it (and
// the player's row) after LIFE_LIMIT2 seconds and running on the same way until LIFE_LIMIT1 seconds after its entry.
// The attack sets both statics before it enters its tornadoes. Main thread only.

#include "game/chase/bullet/cChaseBullet.h"

namespace Tovrin1::Chase {

class cChaseBullet0174 : public cChaseBulletOf<cChaseBullet0174> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0174, cChaseEnemy)
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss009_Type001/";
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss009_Type001_Tornado_00.prefab"};
    static inline float LIFE_LIMIT1 = 10.0f;
    static inline float LIFE_LIMIT2 = 4.0f;
    float m_timeWait = 0;
    explicit cChaseBullet0174(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) { preload(); }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, const TavroEngine::Vector3& v1,
                                             float waitTime);
    void UpdateEnemy(float px, float pz) override;
};

} // namespace Tovrin1::Chase
