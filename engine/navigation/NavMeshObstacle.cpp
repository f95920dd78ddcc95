#include "engine/navigation/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/MessageArgument.h"
#include "engine/core/object/MessageHandler.h"
#include "engine/core/object/Messages.h"
#include "engine/core/transform/Transform.h"
#include "engine/navigation/NavMeshManager.h"
#include "engine/navigation/crowd/CrowdManager.h"

namespace {

void OnObstacleTransformChanged(Object* receiver, int32_t, MessageArgument& argument) {
    static_cast<NavMeshObstacle*>(receiver)->TransformChanged(argument.GetInt());
}

void OnObstacleVelocityChanged(Object* receiver, int32_t, MessageArgument& argument) {
    static_cast<NavMeshObstacle*>(receiver)->VelocityChanged(*argument.GetPointer<Vector3f>());
}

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

void NavMeshObstacle::CheckConsistency() {
    if (!(m_Radius > 0.00001f))
        m_Radius = 0.00001f;
    if (!(m_Height > 0.00001f))
        m_Height = 0.00001f;
    if (!(m_MoveThreshold > 0.0f))
        m_MoveThreshold = 0.0f;
}

void NavMeshObstacle::AwakeFromLoad(AwakeFromLoadMode mode) {
    Behaviour::AwakeFromLoad(mode);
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

void NavMeshObstacle::AddToManager() {
    if (NavMeshManager* manager = GetNavMeshManager()) {
        if (m_ManagerIndex == -1)
            manager->RegisterObstacle(this, &m_ManagerIndex);
        joinCrowd();
        m_CarveChanges |= 8;
    }
}

void NavMeshObstacle::RemoveFromManager() {
    leaveCrowd();
    if (NavMeshManager* manager = GetNavMeshManager())
        if (m_ManagerIndex != -1)
            manager->UnregisterObstacle(&m_ManagerIndex);
}

void NavMeshObstacle::obstacleSize(float& radius, float& height) const {
    Vector3f scale(1, 1, 1);
    if (GameObject* go = GetGameObject())
        if (Transform* t = go->GetTransform())
            scale = t->GetWorldScaleLossy();
    radius = std::max(std::fabs(scale.x), std::fabs(scale.z)) * m_Radius;
    height = std::fabs(scale.y) * m_Height;
}

void NavMeshObstacle::writeRecordShape() {
    CrowdManager* crowd = ObstacleCrowd();
    if (crowd == nullptr || m_CrowdIndex == -1)
        return;
    CrowdObstacle& record = crowd->obstacleRecord(m_CrowdIndex);
    obstacleSize(record.radius, record.height);
}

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
    m_CrowdIndex = -1;
}

void NavMeshObstacle::afterNavMeshLoad() {
    if (m_CrowdIndex == -1)
        joinCrowd();
    m_CarveChanges |= 8;
}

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

void NavMeshObstacle::setRadius(float radius) {
    m_Radius = std::max(radius, 0.00001f);
    writeRecordShape();
}

void NavMeshObstacle::setHeight(float height) {
    m_Height = std::max(height, 0.00001f);
    writeRecordShape();
}
