/*
 * Ties a game object to an agent in the crowd simulation: it sends the component's settings and
 * destination in, and writes the simulated position and heading back to the transform.
 * m_CrowdIndex is the link between the two; at -1 the agent has no crowd slot, and methods that
 * need one return early. afterCrowdStep handles stopping and repathing from the simulated state,
 * while writeTransform moves the object. Moves made from elsewhere arrive through
 * TransformChanged, which writeTransform mutes during its own notification so that the agent isn't
 * placed anew by its own movement.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log/Log.h"
#include "engine/core/math/AABB.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/transform/Transform.h"
#include "engine/navigation/NavMeshLayers.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshManager.h"
#include "engine/navigation/crowd/CrowdManager.h"

namespace {

// Doubles as the "not set" mark for the destinations and for m_YawCache, which writeTransform
// tests with isinf.
constexpr float kAgentInfinity = std::numeric_limits<float>::infinity();
constexpr float kAgentPi = 3.1415927f;
constexpr float kAgentTwoPi = 6.2831855f;

void OnAgentTransformChanged(Object* receiver, int32_t, MessageArgument& argument) {
    static_cast<NavMeshAgent*>(receiver)->TransformChanged(argument.GetInt());
}

// Looked up on each use rather than stored, so callers have to handle null whenever the manager or
// its crowd is absent.
CrowdManager* CurrentCrowd() {
    NavMeshManager* manager = GetNavMeshManager();
    return manager != nullptr ? manager->GetCrowd() : nullptr;
}

} // namespace

NavMeshAgent::NavMeshAgent(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_DestinationOnMesh(kAgentInfinity, kAgentInfinity, kAgentInfinity),
      m_Destination(kAgentInfinity, kAgentInfinity, kAgentInfinity), m_YawCache(kAgentInfinity) {}

NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnTransformChanged, &OnAgentTransformChanged, kIntParameter);
}

void NavMeshAgent::Reset() {
    Behaviour::Reset();
    m_Radius = 0.5f;
    m_Height = 2.0f;
    m_BaseOffset = 0.0f;
    m_Speed = 3.5f;
    m_AngularSpeed = 120.0f;
    m_Acceleration = 8.0f;
    m_StoppingDistance = 0.0f;
    m_ObstacleAvoidanceType = 4;
    m_WalkableMask = 0xFFFFFFFFu;
    avoidancePriority = 50;
    m_AutoTraverseOffMeshLink = m_AutoBraking = m_AutoRepath = true;
    m_State = 0;
}

// The tests are written as !(x > limit) so that a NaN also falls to the limit. Radius and height
// keep a tiny positive minimum instead of zero.
void NavMeshAgent::CheckConsistency() {
    Behaviour::CheckConsistency();
    avoidancePriority = std::clamp(avoidancePriority, 0, 99);
    m_Speed = m_Speed < 0.0f ? 0.0f : std::min(m_Speed, 1e15f);
    if (!(m_StoppingDistance > 0.0f))
        m_StoppingDistance = 0.0f;
    if (!(m_Acceleration > 0.0f))
        m_Acceleration = 0.0f;
    if (!(m_AngularSpeed > 0.0f))
        m_AngularSpeed = 0.0f;
    if (!(m_Height > 0.00001f))
        m_Height = 0.00001f;
    if (!(m_Radius > 0.00001f))
        m_Radius = 0.00001f;
}

void NavMeshAgent::AwakeFromLoad(AwakeFromLoadMode mode) {
    Behaviour::AwakeFromLoad(mode);
    pushSettings();
}

void NavMeshAgent::AddToManager() {
    if (NavMeshManager* manager = GetNavMeshManager()) {
        // The index guards against registering twice. An agent that fails to join the crowd stays
        // registered, and onNavMeshChanged gives it another try.
        if (m_ManagerIndex == -1)
            manager->RegisterAgent(this, &m_ManagerIndex);
        joinCrowd();
    }
}

void NavMeshAgent::RemoveFromManager() {
    leaveCrowd();
    if (NavMeshManager* manager = GetNavMeshManager())
        if (m_ManagerIndex != -1)
            manager->UnregisterAgent(&m_ManagerIndex);
}

void NavMeshAgent::buildSettings(CrowdAgentSettings& s) const {
    Vector3f scale(1, 1, 1);
    if (GameObject* go = GetGameObject())
        if (Transform* t = go->GetTransform())
            scale = t->GetWorldScaleLossy();
    // The larger horizontal scale is used, so the round agent covers the object on both axes.
    // Scale (2, 1, -3) with radius 0.5 gives 1.5; the absolute value keeps mirrored objects
    // positive.
    const float scaleXZ = std::max(std::fabs(scale.x), std::fabs(scale.z));
    s.radius = std::max(m_Radius * scaleXZ, 0.00001f);
    s.height = std::max(m_Height * std::fabs(scale.y), 0.00001f);
    s.maxAcceleration = m_Acceleration;
    s.maxSpeed = m_Speed;
    // The crowd's scale runs the other way: avoidancePriority 0 becomes 99 and the default 50
    // becomes 49. The clamp to 0..99 in CheckConsistency keeps the result in the same range.
    s.priority = 99 - avoidancePriority;
    s.updateFlags = static_cast<uint8_t>((m_ObstacleAvoidanceType != 0 ? kCrowdAvoidObstacles : 0) |
                                         (m_AutoTraverseOffMeshLink ? kCrowdTraverseLinks : 0) |
                                         (m_AutoBraking ? kCrowdAutoBrake : 0));
    s.avoidancePreset = static_cast<uint8_t>(m_ObstacleAvoidanceType & 0xFF);
    s.walkableMask = m_WalkableMask;
}

// Values are clamped even when the agent is outside the crowd; joinCrowd builds the settings
// afresh when it enters.
void NavMeshAgent::pushSettings() {
    CheckConsistency();
    CrowdManager* crowd = CurrentCrowd();
    if (m_CrowdIndex == -1 || crowd == nullptr)
        return;
    CrowdAgentSettings s;
    buildSettings(s);
    crowd->applyAgentSettings(m_CrowdIndex, s);
}

// The agent's own point lies m_BaseOffset below the pivot in local space, so scale and rotation
// apply to the offset. An unrotated, unscaled object at y 1 with an offset of 1 starts at y 0.
Vector3f NavMeshAgent::crowdStartPoint() const {
    GameObject* go = GetGameObject();
    Transform* t = go != nullptr ? go->GetTransform() : nullptr;
    return t != nullptr ? t->TransformPoint(Vector3f(0.0f, -m_BaseOffset, 0.0f)) : Vector3f(0, 0, 0);
}

// Does nothing outside play mode. A missing mesh or a start point too far from it only logs a
// warning and leaves the agent without a slot.
void NavMeshAgent::joinCrowd() {
    if (!GameObject::IsWorldPlaying())
        return;
    NavMeshManager* manager = GetNavMeshManager();
    CrowdManager* crowd = CurrentCrowd();
    if (manager == nullptr || crowd == nullptr || manager->GetCrowdQuery() == nullptr) {
        WarningString("Failed to create agent because there is no valid NavMesh");
        return;
    }
    CrowdAgentSettings s;
    buildSettings(s);
    const Vector3f start = crowdStartPoint();
    const float p[3] = {start.x, start.y, start.z};
    if (!crowd->admitAgent(&m_CrowdIndex, p, s)) {
        TAVRO_LOG_AT("Failed to create agent because it is not close enough to the NavMesh", kWarning, GetInstanceID());
        m_CrowdIndex = -1;
        return;
    }
    CrowdAgentRecord& a = crowd->agentRecord(m_CrowdIndex);
    // The starting polygon and position become the current target, so a first SetDestination
    // within the same polygon can nudge the target instead of ordering a new move. kHasDestination
    // isn't set here, so this target alone doesn't trigger a repath.
    m_TargetRef = a.corridor.firstPoly();
    const float* cp = a.corridor.position();
    m_DestinationOnMesh = m_Destination = Vector3f(cp[0], cp[1], cp[2]);
    m_YawCache = kAgentInfinity;
    if (NavMeshLayers* layers = GetNavMeshLayers()) {
        // The agent gets its own copy of every layer cost on joining; the loop reads them from the
        // global layers.
        float costs[NavMeshLayers::kLayerCount];
        for (int i = 0; i < NavMeshLayers::kLayerCount; ++i)
            costs[i] = layers->GetLayerCost(static_cast<unsigned>(i));
        crowd->setAgentLayerCosts(m_CrowdIndex, costs, NavMeshLayers::kLayerCount);
    }
}

void NavMeshAgent::leaveCrowd() {
    if (m_CrowdIndex != -1) {
        if (CrowdManager* crowd = CurrentCrowd())
            crowd->dismissAgent(&m_CrowdIndex);
        m_CrowdIndex = -1;
    }
    // 0xFFFFFFFF marks "no target polygon"; it makes IsMoving return false and the next
    // SetDestination order a full move.
    m_TargetRef = 0xFFFFFFFFu;
}

void NavMeshAgent::onNavMeshChanged() {
    if (m_CrowdIndex == -1) {
        joinCrowd();
        return;
    }
    // Polygon references from the old mesh can't be compared with the new one, so the target is
    // dropped before reattaching.
    m_TargetRef = 0xFFFFFFFFu;
    // Without a crowd the agent's slot is gone: it leaves, as when reattaching fails.
    CrowdManager* crowd = CurrentCrowd();
    if (crowd == nullptr || !crowd->reattachAgent(m_CrowdIndex)) {
        leaveCrowd();
        return;
    }
    // Repaths from the point that was asked for, not from m_DestinationOnMesh, which was snapped
    // to the former mesh.
    if (m_AutoRepath && HasDestination())
        SetDestination(m_Destination);
}

bool NavMeshAgent::SetDestination(const Vector3f& point) {
    CrowdManager* crowd = CurrentCrowd();
    if (m_CrowdIndex == -1 || crowd == nullptr) {
        ErrorString("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.");
        return false;
    }
    // Stored before the search, so the request survives a false return and a later automatic
    // repath can try it again.
    m_Destination = point;
    m_State |= kHasDestination;
    const float p[3] = {point.x, point.y, point.z};
    dtNavRef ref = 0;
    float nearest[3];
    crowd->query()->findNearestPoly(p, crowd->halfExtents(), &crowd->agentFilter(m_CrowdIndex), &ref, nearest);
    if (ref == 0)
        return false;
    // A full move order is needed when there is no target, the polygon differs or the corridor is
    // stale. Otherwise the point has only shifted within the same polygon, and nudging the target
    // keeps the present path.
    if (m_TargetRef == 0xFFFFFFFFu || m_TargetRef != ref || crowd->agentRecord(m_CrowdIndex).corridor.isStale()) {
        if (!crowd->orderMove(m_CrowdIndex, ref, nearest))
            return false;
        // Updated only once the order is accepted; after a refusal the old reference stays.
        m_TargetRef = ref;
    } else if (!crowd->nudgeMoveTarget(m_CrowdIndex, m_TargetRef, nearest)) {
        return false;
    }
    m_DestinationOnMesh = Vector3f(nearest[0], nearest[1], nearest[2]);
    return true;
}

float NavMeshAgent::GetRemainingDistance() {
    CrowdManager* crowd = CurrentCrowd();
    if (m_CrowdIndex == -1 || crowd == nullptr) {
        ErrorString(
            "\"GetRemainingDistance\" can only be called on an active agent that has been placed on a NavMesh.");
        return kAgentInfinity;
    }
    return crowd->remainingDistance(m_CrowdIndex);
}

bool NavMeshAgent::IsMoving() const {
    CrowdManager* crowd = CurrentCrowd();
    if (m_CrowdIndex == -1 || crowd == nullptr || m_TargetRef == 0xFFFFFFFFu)
        return false;
    const CrowdAgentRecord& a = crowd->agentRecord(m_CrowdIndex);
    // Crossing a link or waiting at one counts as moving even with no corners left to steer to.
    return a.motionState == kMotionOnLink || a.motionState == kMotionWaitingAtLink ||
           (a.motionState == kMotionMoving && a.cornerCount > 0);
}

Vector3f NavMeshAgent::GetNextPosition() const {
    CrowdManager* crowd = CurrentCrowd();
    if (m_CrowdIndex == -1 || crowd == nullptr)
        return Vector3f(0, 0, 0);
    const float* p = crowd->agentRecord(m_CrowdIndex).position;
    return Vector3f(p[0], p[1], p[2]);
}

// Uses results of the crowd step, so it has to run after it. Each call decides afresh whether to
// hold or release the agent, then whether to repath.
void NavMeshAgent::afterCrowdStep() {
    CrowdManager* crowd = CurrentCrowd();
    if (m_CrowdIndex == -1 || crowd == nullptr)
        return;
    const float d = GetRemainingDistance();
    if (d < m_StoppingDistance && IsMoving()) {
        m_State |= kWithinStoppingDistance;
        crowd->holdAgent(m_CrowdIndex);
    } else {
        m_State &= static_cast<uint8_t>(~kWithinStoppingDistance);
        crowd->releaseAgent(m_CrowdIndex);
    }
    if (m_AutoRepath && HasDestination()) {
        const CrowdAgentRecord& a = crowd->agentRecord(m_CrowdIndex);
        const bool onLink = a.motionState == kMotionOnLink;
        // Repaths at once when the corridor is invalid. A partial path is retried only when it is
        // also stale, the agent is off a link and the remaining distance is within its radius, so
        // an agent still on its way to the end of a partial path isn't sent searching at each
        // step.
        if (!a.corridor.valid() ||
            (!onLink && a.corridor.partial() && a.corridor.isStale() && d <= a.settings.radius)) {
            // Forces SetDestination into a full move order; with the old reference kept, it might
            // merely nudge the target.
            m_TargetRef = 0xFFFFFFFFu;
            SetDestination(m_Destination);
        }
    }
}

void NavMeshAgent::writeTransform(float dt) {
    CrowdManager* crowd = CurrentCrowd();
    GameObject* go = GetGameObject();
    Transform* t = go != nullptr ? go->GetTransform() : nullptr;
    if (m_CrowdIndex == -1 || crowd == nullptr || t == nullptr)
        return;
    const CrowdAgentRecord& a = crowd->agentRecord(m_CrowdIndex);
    const Vector3f target(a.position[0], a.position[1], a.position[2]);
    // Position and rotation are both written silently, then announced together by the single send
    // at the end.
    t->SetPositionWithoutNotification(t->CalculatePositionWithLocalOffset(target, Vector3f(0.0f, -m_BaseOffset, 0.0f)));
    // The cache is infinite after joining or after an outside rotation, so the heading is picked
    // up again from the transform.
    if (std::isinf(m_YawCache))
        m_YawCache = QuaternionToEuler(t->GetRotation()).y;
    const float vx = a.velocity[0], vz = a.velocity[2];
    // Below about 0.03 units per second on the ground plane the direction means little, so the
    // heading is kept.
    if (vx * vx + vz * vz > 0.001f) {
        const float targetYaw = std::atan2(vx, vz);
        float diff = targetYaw - m_YawCache;
        // Wraps the difference into 0..2π and then into -π..π, to turn the short way. From yaw 3.0
        // to -3.0 the raw difference is -6.0; it becomes about 0.283, a small turn forward.
        diff -= std::floor(diff / kAgentTwoPi) * kAgentTwoPi;
        if (diff > kAgentPi)
            diff -= kAgentTwoPi;
        const float speed = std::sqrt(a.velocity[0] * a.velocity[0] + a.velocity[1] * a.velocity[1] +
                                      a.velocity[2] * a.velocity[2]);
        const float mag = std::fabs(diff);
        // The turn rate is the lower of the angular speed and a rate that shrinks with the angle
        // left, which eases the end of the turn. At 120 degrees per second and dt 0.02 the step is
        // at most about 0.042 radians. The outer limit prevents overshoot on long frames.
        const float step = std::min(dt * std::min(m_AngularSpeed / 180.0f * kAgentPi, mag * (speed + 1.0f)), mag);
        m_YawCache += diff >= 0.0f ? step : -step;
    }
    // A pure rotation about the y axis: pitch and roll set on the transform are overwritten each
    // time.
    t->SetRotationWithoutNotification(Quaternionf(0.0f, std::sin(m_YawCache * 0.5f), 0.0f, std::cos(m_YawCache * 0.5f)));
    // The whole class is switched off for the send, not only this agent: agents below this one in the hierarchy
    // are carried along by the same write and must not take it as an outside move either.
    MessageHandler* handler = GetMessageHandler();
    const int32_t messageID = kOnTransformChanged.messageID;
    // The previous state is remembered so that the handler is switched back on only if it was on
    // before.
    const bool handled = handler != nullptr && handler->ClassHandles(kClassID, messageID);
    if (handled)
        handler->SetClassHandles(kClassID, messageID, false);
    // 3 is 0x01 | 0x02, the position and rotation bits that TransformChanged tests.
    t->SendTransformChanged(3);
    if (handled)
        handler->SetClassHandles(kClassID, messageID, true);
}

void NavMeshAgent::ResetToFit() {
    AABB bounds;
    if (CalculateNavLocalAABB(GetGameObject(), bounds)) {
        const Vector3f& c = bounds.GetCenter();
        const Vector3f& e = bounds.GetExtent();
        m_Radius = std::max(std::max(c.x + e.x, c.z + e.z), 0.00001f);
        pushSettings();
        m_Height = std::max(2.0f * (c.y + e.y), 0.00001f);
        pushSettings();
        setBaseOffset(c.y + e.y);
    } else {
        m_Radius = 0.5f;
        pushSettings();
        m_Height = 2.0f;
        pushSettings();
        // The fallback repeats the radius, height and offset from Reset.
        setBaseOffset(0.0f);
    }
}

// The offset is stored even without a crowd slot. With one, the object moves around the agent: the
// simulated position stays put and the transform is shifted to suit the new offset.
void NavMeshAgent::setBaseOffset(float offset) {
    m_BaseOffset = offset;
    CrowdManager* crowd = CurrentCrowd();
    GameObject* go = GetGameObject();
    if (m_CrowdIndex == -1 || crowd == nullptr || go == nullptr || go->GetTransform() == nullptr)
        return;
    const float* p = crowd->agentRecord(m_CrowdIndex).position;
    go->GetTransform()->SetPositionWithLocalOffset(Vector3f(p[0], p[1], p[2]), Vector3f(0.0f, -offset, 0.0f));
}

// Handles moves from outside the agent. Bit 0x01 places the agent at the new point, 0x02 discards
// the cached heading, and 0x08 sends the settings again because radius and height depend on scale.
void NavMeshAgent::TransformChanged(int mask) {
    CrowdManager* crowd = CurrentCrowd();
    if (m_CrowdIndex == -1 || crowd == nullptr)
        return;
    if (mask & 0x01) {
        const Vector3f p = crowdStartPoint();
        const float point[3] = {p.x, p.y, p.z};
        crowd->placeAgentAt(m_CrowdIndex, point);
    }
    if (mask & 0x02)
        m_YawCache = kAgentInfinity;
    if (mask & 0x08)
        pushSettings();
}

// Returns 0, the null reference, when the agent has no crowd slot; the setter below then does
// nothing.
dtNavRef NavMeshAgent::currentLinkRef() const {
    CrowdManager* crowd = CurrentCrowd();
    return (m_CrowdIndex != -1 && crowd != nullptr) ? crowd->linkInUse(m_CrowdIndex) : 0;
}

void NavMeshAgent::setCurrentLinkRef(dtNavRef ref) {
    CrowdManager* crowd = CurrentCrowd();
    if (m_CrowdIndex != -1 && crowd != nullptr)
        crowd->setLinkInUse(m_CrowdIndex, ref);
}
