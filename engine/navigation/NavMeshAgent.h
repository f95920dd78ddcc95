#pragma once

#include <cstdint>

#include "engine/core/math/Vector3.h"
#include "engine/core/object/messages/Behaviour.h"
#include "engine/navigation/runtime/NavStatus.h"

struct CrowdAgentSettings;

// The component that makes a game object walk on the navigation mesh. While enabled in play mode it owns one crowd
// agent: it joins at its object's position, hands the crowd its settings, orders moves toward its destination and,
// every frame after the crowd step, writes the crowd position and a rotation turned toward the velocity back into its
// transform. Outside moves of the transform move the crowd agent; an unusable path is re-planned. Main thread only.
class NavMeshAgent : public Behaviour {
    TAVRO_DECLARE_OBJECT_CLASS(NavMeshAgent, Behaviour, 195, false)

    NavMeshAgent(MemLabelId label, ObjectCreationMode mode);
    ~NavMeshAgent() override;

    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void ResetToFit() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    bool SetDestination(const Vector3f& point);
    float GetRemainingDistance();
    void joinCrowd();
    void leaveCrowd();
    void onNavMeshChanged();
    void afterCrowdStep();
    void writeTransform(float dt);
    void pushSettings();
    void setBaseOffset(float offset);
    void TransformChanged(int mask);
    dtNavRef currentLinkRef() const;
    void setCurrentLinkRef(dtNavRef ref);

    bool InCrowd() const { return m_CrowdIndex != -1; }
    int GetCrowdIndex() const { return m_CrowdIndex; }
    bool IsMoving() const;
    bool IsWithinStoppingDistance() const { return (m_State & kWithinStoppingDistance) != 0; }
    bool HasDestination() const { return (m_State & kHasDestination) != 0; }
    const Vector3f& GetDestination() const { return m_Destination; }
    Vector3f GetNextPosition() const;

    static constexpr uint8_t kWithinStoppingDistance = 0x04;
    static constexpr uint8_t kHasDestination = 0x20;

    Vector3f m_DestinationOnMesh;
    Vector3f m_Destination;
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    float m_BaseOffset = 0.0f;
    float m_Speed = 3.5f;
    float m_AngularSpeed = 120.0f;
    float m_YawCache;
    float m_Acceleration = 8.0f;
    float m_StoppingDistance = 0.0f;
    int32_t m_CrowdIndex = -1;
    int32_t m_ManagerIndex = -1;
    dtNavRef m_TargetRef = 0xFFFFFFFFu;
    int32_t m_ObstacleAvoidanceType = 4;
    uint32_t m_WalkableMask = 0xFFFFFFFFu;
    int32_t avoidancePriority = 50;
    bool m_AutoTraverseOffMeshLink = true;
    bool m_AutoBraking = true;
    bool m_AutoRepath = true;
    uint8_t m_State = 0;

    static const char* GetTypeString() { return "NavMeshAgent"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_Radius, "m_Radius");
        transfer.Transfer(m_Speed, "m_Speed");
        transfer.Transfer(m_Acceleration, "m_Acceleration");
        transfer.Transfer(avoidancePriority, "avoidancePriority");
        transfer.Transfer(m_AngularSpeed, "m_AngularSpeed");
        transfer.Transfer(m_StoppingDistance, "m_StoppingDistance");
        transfer.Transfer(m_AutoTraverseOffMeshLink, "m_AutoTraverseOffMeshLink");
        transfer.Transfer(m_AutoBraking, "m_AutoBraking");
        transfer.Transfer(m_AutoRepath, "m_AutoRepath");
        transfer.Align();
        transfer.Transfer(m_Height, "m_Height");
        transfer.Transfer(m_BaseOffset, "m_BaseOffset");
        transfer.Transfer(m_WalkableMask, "m_WalkableMask");
        transfer.Transfer(m_ObstacleAvoidanceType, "m_ObstacleAvoidanceType");
    }

private:
    void buildSettings(CrowdAgentSettings& out) const;
    Vector3f crowdStartPoint() const;
};
