#pragma once

// The target mark: a tap on the road shows a small mark on the floor at the tapped point for LIFE_TIME seconds, so
// the player sees where the bike was asked to go. A chase object with no collision and no hit points: the chase
// camera's marked floor tap (the tutorial finger's) makes one, enters it with the stage object's transform as parent at the tapped lane position
// (height 0, the tapped course distance) and adds it to the bullet list, which steps and places it each frame. A new
// mark sends the older ones away on their next update; the camera's TappedFloorOff clears them all the same way.
// The mark's object comes from the effect pool and goes back to it exactly once. Main thread only.

#include "game/chase/enemy/cChaseEnemy.h"

namespace Tovrin1::Chase {

class cChaseMark : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseMark, cChaseEnemy)

public:
    static constexpr float LIFE_TIME = 5.0f;
    static constexpr const char* TEMPLATE_PATH = "Assets/ABResources/Chase/Effect/Player/Etc/Eff_Mark_00.prefab";
    static inline Obj<TavroEngine::GameObject> m_BulletOrg;
    static inline bool m_Loaded = false;

    cChaseMark() = default;
    explicit cChaseMark(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();

    // Null (nothing entered) without the template or the pool.
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;

    float get_WaitCount() const { return m_WaitCount; }
    void set_WaitCount(float value) { m_WaitCount = value; }
};

} // namespace Tovrin1::Chase
