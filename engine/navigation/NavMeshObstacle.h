#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/object/messages/Behaviour.h"
#include "engine/navigation/carving/NavMeshCarving.h"

// The component that makes a game object an obstacle for navigation agents: a vertical cylinder (position at its
// base, radius and height scaled with the object) that agents perceive as a neighbour, steer around and are pushed
// away from. The velocity comes from the object's rigid body ("OnDidVelocityChange"); a script-moved obstacle is
// avoided as if standing still. With m_Carve set it is not avoided but cut out of the mesh by the manager's carving
// processor, which asks it each frame whether it moved, turned or scaled beyond m_MoveThreshold. Main thread only.
class NavMeshObstacle : public Behaviour, public CarveSource {
    TAVRO_DECLARE_OBJECT_CLASS(NavMeshObstacle, Behaviour, 208, false)

    NavMeshObstacle(MemLabelId label, ObjectCreationMode mode);
    ~NavMeshObstacle() override;

    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void ResetToFit() override;
    void AddToManager() override;
    void RemoveFromManager() override;
    uint32_t GetWantedMessages() override { return 32; }

    void joinCrowd();
    void leaveCrowd();
    void afterNavMeshLoad();
    void syncCarving();
    bool needsRecarve() const override;
    void takeCarveSnapshot(CarveShape& shape) override;
    int GetCarveIndex() const { return m_CarveIndex; }
    void TransformChanged(int mask);
    void VelocityChanged(const Vector3f& velocity);
    void setRadius(float radius);
    void setHeight(float height);
    // Radius and height as scaled by the transform.
    void obstacleSize(float& radius, float& height) const;
    int GetCrowdIndex() const { return m_CrowdIndex; }

    int32_t m_ManagerIndex = -1;
    int32_t m_CrowdIndex = -1;
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    Vector3f m_ObstacleVelocity;
    float m_MoveThreshold = 0.0f;
    int32_t m_CarveChanges = 8;
    int32_t m_CarveIndex = -1;
    Vector3f m_SnapshotPosition = Vector3f(0, 0, 0);
    Quaternionf m_SnapshotRotation = Quaternionf(0, 0, 0, 1);
    Vector3f m_SnapshotScale = Vector3f(0, 0, 0);
    float m_SnapshotExtentLengthSq = 0.0f;
    bool m_Carve = false;

    static const char* GetTypeString() { return "NavMeshObstacle"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_Radius, "m_Radius");
        transfer.Transfer(m_Height, "m_Height");
        transfer.Transfer(m_MoveThreshold, "m_MoveThreshold");
        transfer.Transfer(m_Carve, "m_Carve");
    }

private:
    void writeRecordShape();
};
