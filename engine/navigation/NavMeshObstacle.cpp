/*
 * Presents an obstacle to navigation in two forms: a crowd record with position, velocity and
 * size, and a shape for carving the mesh. syncCarving moves it from the crowd to carving when
 * m_Carve is switched on, and back when it is switched off. Transform messages update the crowd
 * record and set bits in m_CarveChanges; needsRecarve weighs those bits against the last snapshot,
 * and takeCarveSnapshot delivers a new shape and clears them. The manager, crowd and carve indices
 * are each -1 while the obstacle is not in that list.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math/AABB.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/transform/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshManager.h"
#include "engine/navigation/crowd/CrowdManager.h"

namespace {

// The cast relies on InitializeClass registering this handler for the obstacle's class ID, with an
// int parameter to match GetInt.
void OnObstacleTransformChanged(Object* receiver, int32_t, MessageArgument& argument) {
    static_cast<NavMeshObstacle*>(receiver)->TransformChanged(argument.GetInt());
}

// The message carries a pointer to the velocity; VelocityChanged copies the value, so the pointer
// is not kept after the call.
void OnObstacleVelocityChanged(Object* receiver, int32_t, MessageArgument& argument) {
    static_cast<NavMeshObstacle*>(receiver)->VelocityChanged(*argument.GetPointer<Vector3f>());
}

// Looked up on each use and not cached, because the manager deletes and recreates the crowd as
// meshes are unloaded and loaded.
CrowdManager* ObstacleCrowd() {
    NavMeshManager* manager = GetNavMeshManager();
    return manager != nullptr ? manager->GetCrowd() : nullptr;
}

} // namespace

NavMeshObstacle::NavMeshObstacle(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_ObstacleVelocity(0, 0, 0) {}

NavMeshObstacle::~NavMeshObstacle() = default;

void NavMeshObstacle::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnTransformChanged, &OnObstacleTransformChanged, kIntParameter);
    RegisterMessageHandler(kClassID, kOnDidVelocityChange, &OnObstacleVelocityChanged, kVelocityChangeParameter);
}

void NavMeshObstacle::Reset() {
    Behaviour::Reset();
    m_MoveThreshold = 0.0f;
    m_Radius = 0.5f;
    m_Height = 2.0f;
    m_Carve = false;
}

// The negated comparisons also catch NaN, for which every comparison is false, so a NaN radius
// becomes 0.00001 as well.
void NavMeshObstacle::CheckConsistency() {
    if (!(m_Radius > 0.00001f))
        m_Radius = 0.00001f;
    if (!(m_Height > 0.00001f))
        m_Height = 0.00001f;
    if (!(m_MoveThreshold > 0.0f))
        m_MoveThreshold = 0.0f;
}

// Brings an already active obstacle in line with newly loaded values. One that is not yet
// registered skips both parts and is set up by AddToManager.
void NavMeshObstacle::AwakeFromLoad(AwakeFromLoadMode mode) {
    Behaviour::AwakeFromLoad(mode);
    // Runs before the crowd index is tested, because syncCarving may make the obstacle join or
    // leave the crowd.
    if (m_ManagerIndex != -1)
        syncCarving();
    CrowdManager* crowd = ObstacleCrowd();
    if (crowd != nullptr && m_CrowdIndex != -1) {
        GameObject* go = GetGameObject();
        if (go != nullptr && go->GetTransform() != nullptr) {
            const Vector3f p = go->GetTransform()->GetPosition();
            CrowdObstacle& record = crowd->obstacleRecord(m_CrowdIndex);
            record.position[0] = p.x, record.position[1] = p.y, record.position[2] = p.z;
        }
        writeRecordShape();
    }
}

// Joins the crowd first; syncCarving then takes the obstacle out again if it is set to carve and
// carving is available. Without a carving object it remains in the crowd.
void NavMeshObstacle::AddToManager() {
    if (NavMeshManager* manager = GetNavMeshManager()) {
        if (m_ManagerIndex == -1)
            manager->RegisterObstacle(this, &m_ManagerIndex);
        joinCrowd();
        syncCarving();
    }
}

// Leaves the crowd before looking for the manager, so the crowd index is reset even when the
// manager is already gone.
void NavMeshObstacle::RemoveFromManager() {
    leaveCrowd();
    NavMeshManager* manager = GetNavMeshManager();
    if (manager == nullptr)
        return;
    if (m_ManagerIndex != -1)
        manager->UnregisterObstacle(&m_ManagerIndex);
    if (m_CarveIndex != -1 && manager->GetCarving() != nullptr)
        manager->GetCarving()->RemoveObstacle(&m_CarveIndex);
}

// Compares the wanted state, m_Carve, with the actual one, m_CarveIndex, and acts only where they
// differ, so repeated calls do not add the obstacle twice.
void NavMeshObstacle::syncCarving() {
    NavMeshManager* manager = GetNavMeshManager();
    NavMeshCarving* carving = manager != nullptr ? manager->GetCarving() : nullptr;
    if (carving == nullptr)
        return;
    if (m_Carve && m_CarveIndex == -1) {
        carving->AddObstacle(this, &m_CarveIndex);
        leaveCrowd();
    } else if (!m_Carve && m_CarveIndex != -1) {
        carving->RemoveObstacle(&m_CarveIndex);
        joinCrowd();
    }
    // Set even if nothing was switched, since the size may have changed; bit 8 makes needsRecarve
    // answer true whatever the move threshold.
    m_CarveChanges |= 8;
}

// Bits 1, 2 and 4 stand for position, rotation and scale changes, and 8 forces a recarve. The
// first three count only if the difference from the last snapshot exceeds m_MoveThreshold, so
// small moves add up until they matter. The bits are not cleared here but in takeCarveSnapshot.
bool NavMeshObstacle::needsRecarve() const {
    if (m_CarveChanges == 0)
        return false;
    if (m_CarveChanges & 8)
        return true;
    GameObject* go = GetGameObject();
    Transform* t = go != nullptr ? go->GetTransform() : nullptr;
    if (t == nullptr)
        return false;
    // Everything below compares squares, which avoids square roots. With a threshold of 0 any
    // measurable difference is enough.
    const float t2 = m_MoveThreshold * m_MoveThreshold;
    if (m_CarveChanges & 1) {
        const Vector3f d = t->GetPosition() - m_SnapshotPosition;
        if (Dot(d, d) > t2)
            return true;
    }
    if (m_CarveChanges & 2) {
        // Estimates how far the corners swing: angle times size, squared. With extents (1, 1, 1)
        // and scale (1, 1, 1) the factor is 3 * 3 = 9, so at a threshold of 0.5 an angle of 0.1
        // gives 0.09 and is ignored, while 0.2 gives 0.36 and exceeds 0.25.
        const float a = QuaternionAngle(m_SnapshotRotation, t->GetRotation());
        if (a * a * m_SnapshotExtentLengthSq * Dot(m_SnapshotScale, m_SnapshotScale) > t2)
            return true;
    }
    if (m_CarveChanges & 4) {
        // Weighted by the extents, so the same change of scale counts for more on a larger
        // obstacle.
        const Vector3f d = t->GetWorldScaleLossy() - m_SnapshotScale;
        return Dot(d, d) * m_SnapshotExtentLengthSq > t2;
    }
    return false;
}

// Fills the shape for carving and records the transform it was taken from, which becomes the new
// baseline for needsRecarve.
void NavMeshObstacle::takeCarveSnapshot(CarveShape& shape) {
    GameObject* go = GetGameObject();
    Transform* t = go != nullptr ? go->GetTransform() : nullptr;
    // The box of the object's local bounds (their extents; the centre is not used), or without bounds the
    // cylinder's: (radius, height, radius) in local axes.
    shape.extents[0] = m_Radius;
    shape.extents[1] = m_Height;
    shape.extents[2] = m_Radius;
    AABB bounds;
    if (CalculateNavLocalAABB(go, bounds)) {
        const Vector3f& e = bounds.GetExtent();
        shape.extents[0] = e.x;
        shape.extents[1] = e.y;
        shape.extents[2] = e.z;
    }
    if (t != nullptr) {
        const Matrix4x4f m = t->GetLocalToWorldMatrix();
        for (int i = 0; i < 16; ++i)
            shape.matrix[i] = m.m_Data[i];
        m_SnapshotPosition = t->GetPosition();
        m_SnapshotRotation = t->GetRotation();
        m_SnapshotScale = t->GetWorldScaleLossy();
    }
    // Squared length of the unscaled extents, kept for the rotation and scale tests; radius 0.5
    // and height 2 without bounds give 0.25 + 4 + 0.25 = 4.5.
    m_SnapshotExtentLengthSq =
        shape.extents[0] * shape.extents[0] + shape.extents[1] * shape.extents[1] + shape.extents[2] * shape.extents[2];
    m_CarveChanges = 0;
}

// Applies the world scale. The footprint is a circle, so the larger horizontal scale wins, and
// absolute values keep mirrored objects positive: scale (2, 1, -3) with radius 0.5 and height 2
// gives 1.5 and 2.
void NavMeshObstacle::obstacleSize(float& radius, float& height) const {
    Vector3f scale(1, 1, 1);
    if (GameObject* go = GetGameObject())
        if (Transform* t = go->GetTransform())
            scale = t->GetWorldScaleLossy();
    radius = std::max(std::fabs(scale.x), std::fabs(scale.z)) * m_Radius;
    height = std::fabs(scale.y) * m_Height;
}

// Does nothing outside the crowd, so the setters can call it at any time; joinCrowd writes the
// size on entry.
void NavMeshObstacle::writeRecordShape() {
    CrowdManager* crowd = ObstacleCrowd();
    if (crowd == nullptr || m_CrowdIndex == -1)
        return;
    CrowdObstacle& record = crowd->obstacleRecord(m_CrowdIndex);
    obstacleSize(record.radius, record.height);
}

// Joins only in play mode, only once, and only when the crowd has a query to work with. If the
// crowd refuses the obstacle, the function returns before touching any record.
void NavMeshObstacle::joinCrowd() {
    if (!GameObject::IsWorldPlaying() || m_CrowdIndex != -1)
        return;
    NavMeshManager* manager = GetNavMeshManager();
    CrowdManager* crowd = ObstacleCrowd();
    if (manager == nullptr || crowd == nullptr || manager->GetCrowdQuery() == nullptr)
        return;
    if (!crowd->admitObstacle(&m_CrowdIndex))
        return;
    CrowdObstacle& record = crowd->obstacleRecord(m_CrowdIndex);
    if (GameObject* go = GetGameObject())
        if (Transform* t = go->GetTransform()) {
            const Vector3f p = t->GetPosition();
            record.position[0] = p.x, record.position[1] = p.y, record.position[2] = p.z;
        }
    writeRecordShape();
}

void NavMeshObstacle::leaveCrowd() {
    if (m_CrowdIndex == -1)
        return;
    if (CrowdManager* crowd = ObstacleCrowd())
        crowd->dismissObstacle(&m_CrowdIndex);
    // Reset here too, for the case where the crowd no longer exists and nothing was dismissed.
    m_CrowdIndex = -1;
}

// Called for each registered obstacle once a mesh is bound; the forced bit is needed because the
// new mesh has not been carved by this obstacle, even if it never moved.
void NavMeshObstacle::afterNavMeshLoad() {
    if (m_CrowdIndex == -1)
        joinCrowd();
    m_CarveChanges |= 8;
}

// Mask bits 0x01, 0x02 and 0x08 become carve bits 1, 2 and 4, so a mask of 0x09 sets 5. They are
// recorded before the crowd test because a carving obstacle needs them without having a crowd
// record. Rotation leaves the record alone, as its size depends only on scale.
void NavMeshObstacle::TransformChanged(int mask) {
    if (mask & 0x01)
        m_CarveChanges |= 1;
    if (mask & 0x02)
        m_CarveChanges |= 2;
    if (mask & 0x08)
        m_CarveChanges |= 4;
    CrowdManager* crowd = ObstacleCrowd();
    if (crowd == nullptr || m_CrowdIndex == -1)
        return;
    if (mask & 0x01)
        if (GameObject* go = GetGameObject())
            if (Transform* t = go->GetTransform()) {
                const Vector3f p = t->GetPosition();
                CrowdObstacle& record = crowd->obstacleRecord(m_CrowdIndex);
                record.position[0] = p.x, record.position[1] = p.y, record.position[2] = p.z;
            }
    if (mask & 0x08)
        writeRecordShape();
}

void NavMeshObstacle::VelocityChanged(const Vector3f& velocity) {
    m_ObstacleVelocity = velocity;
    CrowdManager* crowd = ObstacleCrowd();
    if (crowd == nullptr || m_CrowdIndex == -1)
        return;
    CrowdObstacle& record = crowd->obstacleRecord(m_CrowdIndex);
    record.velocity[0] = velocity.x, record.velocity[1] = velocity.y, record.velocity[2] = velocity.z;
}

// Goes through the setters so that a live crowd record follows at once; without bounds it uses the
// same radius and height as Reset.
void NavMeshObstacle::ResetToFit() {
    AABB bounds;
    if (CalculateNavLocalAABB(GetGameObject(), bounds)) {
        const Vector3f& c = bounds.GetCenter();
        const Vector3f& e = bounds.GetExtent();
        setRadius(std::max(c.x + e.x, c.z + e.z));
        setHeight(2.0f * (c.y + e.y));
    } else {
        setRadius(0.5f);
        setHeight(2.0f);
    }
}

// The lower limit matches CheckConsistency, and it is applied before the record is rewritten so
// the crowd gets the limited value.
void NavMeshObstacle::setRadius(float radius) {
    m_Radius = std::max(radius, 0.00001f);
    writeRecordShape();
}

void NavMeshObstacle::setHeight(float height) {
    m_Height = std::max(height, 0.00001f);
    writeRecordShape();
}
