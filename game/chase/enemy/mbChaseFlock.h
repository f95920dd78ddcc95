#pragma once

// The flock component of a swarming enemy: the members that share a flock id form a group (cChaseFlock, in one list
// shared by every component) and steer together. Each frame a member measures how its enemy's 2D collision object
// moved over its last eight frames, works out separation, alignment and cohesion from the others, adds the group's
// common force and its own rotation force, and nudges the object by the result (from its eighth frame awake on).
// The first member leads: it keeps the group's centre and hands it out; the leader's behaviour steers the swarm
// (SetFlockForce, SetFlockRotation, GetNearestFlock). The owner (the rider behaviours of 024 and 025) adds the
// component, sets its values and m_MakeMap and joins it (AddFlock) in one frame; it leaves (RemoveFlock) when its
// enemy dies, and OnDestroy leaves too. A member whose enemy or 2D body is gone is skipped in every sum; the stage's
// unload empties the group list (ClearGroups). Positions are the 2D plane's (x across, y along the course, z 0).
// Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Array.h"

#include <cstdint>
#include <vector>

class cMakeMap;

namespace Tovrin1::Chase {
class cChaseEnemy;
}

class mbChaseFlock;

// One group: its flock id and its members in the order they joined.
struct cChaseFlock {
    int32_t id = 0;
    std::vector<Obj<mbChaseFlock>> flock;
};

class mbChaseFlock : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseFlock, TavroEngine::ScriptBehaviour)
public:
    static constexpr int32_t HISTORY_NUM = 8;

    mbChaseFlock();
    ~mbChaseFlock() override;

    float FLOCK_SEPARATION_VAL = 0.01f;
    float FLOCK_ALIGNMENT_VAL = 3.0f;
    float FLOCK_COHESION_VAL = 0.125f;
    int32_t m_History = 0;
    bool m_full = false;
    int32_t m_FlockId = 0;
    bool m_Sleep = false;
    // The enemy whose 2D collision object this member moves; a run-time object, not stored.
    Ref<Tovrin1::Chase::cChaseEnemy> m_Enemy;
    bool m_IsLeader = false;
    TavroEngine::Vector3 m_FlockCenter;
    TavroEngine::Vector3 m_Velocity;
    TavroEngine::Vector3 m_Force;
    TavroEngine::Vector3 m_RotForce;
    TavroEngine::Vector3 m_Separation;
    TavroEngine::Vector3 m_Alignment;
    TavroEngine::Vector3 m_Cohesion;
    Ref<System::Array<TavroEngine::Vector3>> m_Pos = MakeRef<System::Array<TavroEngine::Vector3>>(HISTORY_NUM);
    Ref<System::Array<float>> m_DeltaTime = MakeRef<System::Array<float>>(HISTORY_NUM);
    Obj<cMakeMap> m_MakeMap;
    bool m_Nearest = false;

    // Every group of the process, in the order they were founded; emptied by ClearGroups at a stage's unload.
    static inline std::vector<cChaseFlock> m_FlockList;
    static void ClearGroups();

    void SetParam(float separation, float alignment, float cohesion) {
        FLOCK_SEPARATION_VAL = separation;
        FLOCK_ALIGNMENT_VAL = alignment;
        FLOCK_COHESION_VAL = cohesion;
    }
    void AddFlock(const Ref<Tovrin1::Chase::cChaseEnemy>& enemy, int32_t id);
    void RemoveFlock();
    int32_t GetFlockIndex() const;
    // A negative index is the caller's own group; a group not found gives the zero vector, 0 or nothing.
    TavroEngine::Vector3 FlockSeparation2(int32_t index);
    TavroEngine::Vector3 FlockAlignment(int32_t index);
    TavroEngine::Vector3 FlockCohesion(int32_t index);
    TavroEngine::Vector3 FlockCenter(int32_t index);
    void SetFlockCenter(int32_t index);
    void SetFlockForce(int32_t index, const TavroEngine::Vector3& force);
    void SetFlockRotation(int32_t index, float rot);
    int32_t GetFlockCount(int32_t index);
    int32_t GetFlockSleep(int32_t index);
    void GetNearestFlock(int32_t index, const TavroEngine::Vector3& pos);
    TavroEngine::Vector3 GetPos() const;
    bool get_Nearest() const { return m_Nearest; }
    bool get_Sleep() const { return m_Sleep; }
    // Waking restarts the ring's filling (the rings keep their contents).
    void set_Sleep(bool v);

    void Start();
    void Update();
    void OnDestroy() { RemoveFlock(); }

private:
    // The group at `index` (the own one when negative), or null.
    cChaseFlock* Group(int32_t index);
    // A member whose enemy and 2D body still exist, with its position.
    static bool Live(const Obj<mbChaseFlock>& m, TavroEngine::Vector3& pos);
};
