#include "engine/physics/2d/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/object/hooks/RootMotionData.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/transform/TransformChangeMask.h"
#include "engine/physics/2d/Collider2D.h"
#include "engine/physics/2d/ContactTracker2D.h"
#include "engine/physics/2d/Joint2D.h"
#include "engine/physics/2d/Physics2DSettings.h"
#include "engine/player/TimeManager.h"

namespace {

void OnRigidbody2DTransformChanged(Object* receiver, int32_t, MessageArgument& argument) {
    static_cast<Rigidbody2D*>(receiver)->TransformChanged(argument.GetInt());
}

void OnRigidbody2DAnimatorMove(Object* receiver, int32_t, MessageArgument& argument) {
    if (RootMotionData* data = argument.GetPointer<RootMotionData>())
        static_cast<Rigidbody2D*>(receiver)->ApplyRootMotion(*data);
}

// The twist of a rotation about the world z axis, in radians.
float TwistAboutZ(const Quaternionf& q) {
    return 2 * std::atan2(q.z, q.w);
}

Quaternionf TurnAboutZ(float angle) {
    return Quaternionf(0, 0, std::sin(angle * 0.5f), std::cos(angle * 0.5f));
}

// Every 2D collider on the game object and below (with `activeOnly`, only below active game objects).
void CollectColliders(Transform& transform, std::vector<Collider2D*>& out, bool activeOnly = false) {
    if (GameObject* gameObject = transform.GetGameObject()) {
        if (activeOnly && !gameObject->IsActive())
            return;
        for (int i = 0; i < gameObject->GetComponentCount(); ++i) {
            if (auto* collider = dynamic_object_cast<Collider2D>(gameObject->GetComponentAt(i)))
                out.push_back(collider);
        }
    }
    for (int i = 0; i < transform.GetChildrenCount(); ++i) {
        if (Transform* child = transform.GetChild(i))
            CollectColliders(*child, out, activeOnly);
    }
}

} // namespace

Rigidbody2D::Rigidbody2D(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}

Rigidbody2D::~Rigidbody2D() {
    // Destruction deactivates the component first, which takes its body down. A body still here belongs to a
    // component freed without that, and is taken down so that the world keeps no body pointing at freed memory.
    if (m_Body != nullptr)
        DestroyBody(kWillDestroySingleComponentDeactivate);
    LeaveBodyLists();
}

void Rigidbody2D::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnTransformChanged, &OnRigidbody2DTransformChanged, kIntParameter);
    RegisterMessageHandler(kClassID, kOnAnimatorMoveBuiltin, &OnRigidbody2DAnimatorMove, kRootMotionParameter);
}

void Rigidbody2D::ApplyRootMotion(RootMotionData& data) {
    GameObject* gameObject = GetGameObject();
    if (m_Body == nullptr || gameObject == nullptr || data.didApply)
        return;
    const float angle = TwistAboutZ(data.targetRotation);
    if (m_IsKinematic) {
        const b2Vec2 p = m_Body->GetPosition();
        m_Body->SetTransform(b2Vec2(p.x + data.deltaPosition.x, p.y + data.deltaPosition.y), angle);
    } else {
        // The animation's velocity in the object's frame; the body keeps the gravity weight's share of its own
        // vertical speed, and gravity is held off by the rest.
        const Quaternionf r = gameObject->GetTransform()->GetRotation();
        const Quaternionf toLocal = Inverse(r);
        TimeManager* time = GetTimeManagerPtr();
        const float inverseDelta = time != nullptr ? time->GetInvDeltaTime() : 0.0f;
        const Vector3f l = toLocal * (data.deltaPosition * inverseDelta);
        const b2Vec2 v = m_Body->GetLinearVelocity();
        const float u = (toLocal * Vector3f(v.x, v.y, 0)).y;
        const float w = data.gravityWeight;
        if (m_GravityScale > 0) {
            const Physics2DSettings* settings = GetPhysics2DSettings();
            const Vector2f gravity = settings != nullptr ? settings->GetGravity() : Vector2f(0, -9.81f);
            const float scale = -(1.0f - w) * m_Mass * m_GravityScale;
            AddForce(Vector2f(gravity.x * scale, gravity.y * scale));
        }
        const Vector3f velocity = r * Vector3f(l.x, (1.0f - w) * l.y + w * u, l.z);
        m_Body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
        MoveRotation(angle);
    }
    m_Body->SetAwake(true);
    data.didApply = true;
}

void Rigidbody2D::MoveRotation(float angle) {
    if (m_Body == nullptr)
        return;
    float d = angle - m_Body->GetAngle();
    d = std::atan2(std::sin(d), std::cos(d));
    if (!m_RotationMovePending)
        m_SavedAngularVelocity = m_Body->GetAngularVelocity();
    if (m_Body->GetType() != b2_staticBody) {
        TimeManager* time = GetTimeManagerPtr();
        const float step = time != nullptr ? time->GetFixedDeltaTime() : 0.02f;
        m_Body->SetAngularVelocity(step > 0 ? d / step : 0.0f);
        if (d != 0)
            m_Body->SetAwake(true);
    }
    m_Body->SetAngularDamping(0);
    m_RotationMovePending = true;
}

void Rigidbody2D::EndRotationMove() {
    if (!m_RotationMovePending)
        return;
    m_RotationMovePending = false;
    if (m_Body == nullptr)
        return;
    if (m_Body->GetType() != b2_staticBody) {
        m_Body->SetAngularVelocity(m_SavedAngularVelocity);
        if (m_SavedAngularVelocity != 0)
            m_Body->SetAwake(true);
    }
    m_Body->SetAngularDamping(m_AngularDrag);
}

void Rigidbody2D::Reset() {
    Component::Reset();
    m_Mass = 1;
    m_LinearDrag = 0;
    m_AngularDrag = 0.05f;
    m_GravityScale = 1;
    m_FixedAngle = false;
    m_IsKinematic = false;
    m_Interpolate = 0;
    m_SleepingMode = 1;
    m_CollisionDetection = 0;
}

void Rigidbody2D::AwakeFromLoad(AwakeFromLoadMode mode) {
    Component::AwakeFromLoad(mode);
    GameObject* gameObject = GetGameObject();
    const bool hadBody = m_Body != nullptr;
    if (gameObject != nullptr && gameObject->IsActive())
        CreateBody();
    // A later awake (not a load, not a creation) may follow fields written straight into the component: the live
    // body takes every setting again, by the setters' rules.
    if ((mode & (kDidLoadFromDisk | kInstantiateOrCreateFromCodeAwakeFromLoad)) == 0) {
        SetMass(m_Mass);
        SetDrag(m_LinearDrag);
        SetAngularDrag(m_AngularDrag);
        SetGravityScale(m_GravityScale);
        SetIsKinematic(m_IsKinematic);
        SetFixedAngle(m_FixedAngle);
        m_PreviousPoseValid = false;
        SetCollisionDetectionMode(m_CollisionDetection);
        SetSleepMode(m_SleepingMode);
    }
    // Created from code or instantiated: colliders that existed move onto the body (a new body took them already).
    if ((mode & kInstantiateOrCreateFromCodeAwakeFromLoad) != 0 && hadBody)
        RecreateAttachedColliders();
}

void Rigidbody2D::Deactivate(DeactivateOperation operation) {
    DestroyBody(operation);
}

void Rigidbody2D::CreateBody() {
    b2World* world = GetPhysics2DWorld();
    GameObject* gameObject = GetGameObject();
    if (m_Body != nullptr || world == nullptr || gameObject == nullptr || gameObject->GetTransform() == nullptr)
        return;
    Transform& transform = *gameObject->GetTransform();
    const Vector3f position = transform.GetPosition();
    b2BodyDef def;
    def.type = m_IsKinematic ? b2_kinematicBody : b2_dynamicBody;
    def.position.Set(position.x, position.y);
    def.angle = TwistAboutZ(transform.GetRotation());
    def.linearDamping = std::max(m_LinearDrag, 0.0f);
    def.angularDamping = std::max(m_AngularDrag, 0.0f);
    def.gravityScale = m_GravityScale;
    def.fixedRotation = m_FixedAngle;
    def.bullet = m_CollisionDetection == 1;
    def.allowSleep = m_SleepingMode != 0;
    def.awake = m_SleepingMode != 2;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_Body = world->CreateBody(&def);
    m_CurrentPose = Pose2D{position, transform.GetRotation()};
    m_LastSyncedPose = m_CurrentPose;
    m_PreviousPoseValid = false;
    AddRigidbody2D(*this, transform.GetDepth());
    m_Listed = true;
    // Also on an activation, where the colliders may have been built on another body before this one existed.
    RecreateAttachedColliders();
    UpdateMass();
}

void Rigidbody2D::DestroyBody(DeactivateOperation operation) {
    if (m_Body == nullptr) {
        LeaveBodyLists();
        return;
    }
    // The colliders with fixtures on the body: on an active game object they move to a body above or to the ground
    // (this one passed over), else they are only taken down.
    std::vector<Collider2D*> colliders;
    for (b2Fixture* fixture = m_Body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        auto* collider = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
        if (collider != nullptr && std::find(colliders.begin(), colliders.end(), collider) == colliders.end())
            colliders.push_back(collider);
    }
    const GameObject* gameObject = GetGameObject();
    const bool active = gameObject != nullptr && gameObject->IsActive();
    for (Collider2D* collider : colliders) {
        if (active)
            collider->Recreate(false, this);
        else
            collider->DestroyFixtures(false);
    }
    RemoveRigidbodyContacts2D(*this);
    // Each joint is told whether its component or game object is being destroyed (a hinge or slider then drops its
    // saved reference angle instead of keeping it for the next body).
    const bool forget =
        operation == kWillDestroySingleComponentDeactivate || operation == kWillDestroyGameObjectDeactivate;
    for (Joint2D* joint : AttachedJoints())
        joint->DestroyJoint(forget);
    if (b2World* world = GetPhysics2DWorld())
        world->DestroyBody(m_Body);
    m_Body = nullptr;
    LeaveBodyLists();
}

void Rigidbody2D::LeaveBodyLists() {
    if (m_Listed) {
        RemoveRigidbody2D(*this);
        m_Listed = false;
    }
}

Rigidbody2D* FindAttachedRigidbody2D(GameObject* gameObject, const Rigidbody2D* ignored, bool withBody) {
    for (const Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
         transform != nullptr; transform = transform->GetParent()) {
        const GameObject* holder = transform->GetGameObject();
        if (holder == nullptr)
            continue;
        Rigidbody2D* body = holder->QueryComponent<Rigidbody2D>();
        if (body != nullptr && body != ignored && holder->IsActive() && (!withBody || body->GetBody() != nullptr))
            return body;
    }
    return nullptr;
}

void Rigidbody2D::RecreateAttachedColliders() {
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || gameObject->GetTransform() == nullptr)
        return;
    std::vector<Collider2D*> colliders;
    CollectColliders(*gameObject->GetTransform(), colliders, true);
    for (Collider2D* collider : colliders) {
        if (collider->GetEnabled())
            collider->Recreate(false);
    }
}

// The stored mass is the body's mass, whatever the fixtures' areas: their centre of mass is kept and their inertia
// scaled to the stored mass. Without fixtures the body still has its mass, at its origin.
void Rigidbody2D::UpdateMass() {
    if (m_Body == nullptr || m_Body->GetType() != b2_dynamicBody)
        return;
    // The solid fixtures' mass data at their densities (a trigger adds no weight): their centre of mass and their
    // inertia about it, scaled to the stored mass.
    float fixtureMass = 0, inertia = 0;
    b2Vec2 weighted(0, 0);
    for (const b2Fixture* fixture = m_Body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        if (fixture->GetDensity() == 0 || fixture->IsSensor())
            continue;
        b2MassData part;
        fixture->GetShape()->ComputeMass(&part, fixture->GetDensity());
        fixtureMass += part.mass;
        weighted += part.mass * part.center;
        inertia += part.I;
    }
    b2MassData data;
    data.mass = m_Mass;
    data.center = fixtureMass > 0 ? (1.0f / fixtureMass) * weighted : b2Vec2(0, 0);
    const float aboutCentre = inertia > 0 ? (inertia - fixtureMass * b2Dot(data.center, data.center)) *
                                                (m_Mass / fixtureMass)
                                          : 1.0f; // nothing gives inertia: the body still turns
    // Box2D takes the inertia about the body's origin (and drops it for a fixed angle itself).
    data.I = aboutCentre + m_Mass * b2Dot(data.center, data.center);
    m_Body->SetMassData(&data);
}

namespace {
constexpr float kBody2DMassLimit = 1000000.0f;
} // namespace

namespace {
// The mass a body keeps: at least 0.0001 (a zero or not-a-number mass would give Box2D an infinite inverse mass), at
// most 1000000.
float ClampBody2DMass(float mass) {
    return mass > 0.0001f ? std::min(mass, kBody2DMassLimit) : 0.0001f;
}
} // namespace

void Rigidbody2D::SetMass(float mass) {
    m_Mass = ClampBody2DMass(mass);
    UpdateMass();
}

namespace {
constexpr float kBody2DValueLimit = 1000000.0f;

// NaN is kept out as the lower bound: Box2D would spread it through the whole island.
float ClampBody2DValue(float value, float low) {
    return std::isnan(value) ? low : std::clamp(value, low, kBody2DValueLimit);
}
} // namespace

void Rigidbody2D::SetGravityScale(float scale) {
    m_GravityScale = std::isnan(scale) ? 0.0f : std::clamp(scale, -kBody2DValueLimit, kBody2DValueLimit);
    if (m_Body == nullptr)
        return;
    m_Body->SetGravityScale(m_GravityScale);
    if (m_GravityScale != 0)
        m_Body->SetAwake(true);
}

void Rigidbody2D::SetDrag(float drag) {
    m_LinearDrag = ClampBody2DValue(drag, 0.0f);
    if (m_Body != nullptr)
        m_Body->SetLinearDamping(m_LinearDrag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    m_AngularDrag = ClampBody2DValue(drag, 0.0f);
    // A pending rotation move turns without damping; its end applies the stored value.
    if (m_Body != nullptr && !m_RotationMovePending)
        m_Body->SetAngularDamping(m_AngularDrag);
}

void Rigidbody2D::CheckConsistency() {
    Component::CheckConsistency();
    m_Mass = ClampBody2DMass(m_Mass);
    m_LinearDrag = ClampBody2DValue(m_LinearDrag, 0.0f);
    m_AngularDrag = ClampBody2DValue(m_AngularDrag, 0.0f);
    m_GravityScale = std::isnan(m_GravityScale) ? 0.0f
                                                : std::clamp(m_GravityScale, -kBody2DValueLimit, kBody2DValueLimit);
    if (m_Interpolate >= 3)
        m_Interpolate = 0;
    if (m_SleepingMode >= 3)
        m_SleepingMode = 1;
    if (m_CollisionDetection >= 2)
        m_CollisionDetection = 0;
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
    m_IsKinematic = kinematic;
    if (m_Body == nullptr)
        return;
    m_Body->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
    UpdateMass();
    m_Body->SetAwake(true);
    if (!kinematic)
        return;
    // During a rotation move the body's angular velocity is the move's: the one the move's end gives back is the
    // body's own, and that stops.
    if (m_RotationMovePending) {
        m_SavedAngularVelocity = 0;
    } else {
        m_Body->SetLinearVelocity(b2Vec2(0, 0));
        m_Body->SetAngularVelocity(0);
    }
}

void Rigidbody2D::SetFixedAngle(bool fixedAngle) {
    m_FixedAngle = fixedAngle;
    if (m_Body == nullptr)
        return;
    m_Body->SetFixedRotation(fixedAngle);
    // Box2D recomputed the mass data from the densities: the stored mass rules again.
    UpdateMass();
}

void Rigidbody2D::SetSleepMode(int mode) {
    m_SleepingMode = uint8_t(mode);
    if (m_Body == nullptr)
        return;
    m_Body->SetSleepingAllowed(m_SleepingMode != 0);
    if (m_SleepingMode == 0)
        m_Body->SetAwake(true);
}

void Rigidbody2D::SetCollisionDetectionMode(int mode) {
    m_CollisionDetection = uint8_t(mode);
    if (m_Body != nullptr)
        m_Body->SetBullet(m_CollisionDetection == 1);
}

Vector2f Rigidbody2D::GetVelocity() const {
    if (m_Body == nullptr)
        return Vector2f();
    const b2Vec2 v = m_Body->GetLinearVelocity();
    return Vector2f(v.x, v.y);
}

float Rigidbody2D::GetAngularVelocity() const {
    if (m_Body == nullptr)
        return 0.0f;
    // During a rotation move the body turns at the move's speed; its own is the saved one.
    return (m_RotationMovePending ? m_SavedAngularVelocity : m_Body->GetAngularVelocity()) * 57.29578f;
}

bool Rigidbody2D::IsBodyActive() const {
    return m_Body != nullptr && m_Body->IsEnabled();
}

void Rigidbody2D::AddForce(const Vector2f& force) {
    if (m_Body != nullptr && m_Body->GetType() == b2_dynamicBody)
        m_Body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::SetInterpolate(int mode) {
    // The mode is stored as given; the interpolation list takes a newly interpolating body only when the step
    // next rebuilds it (after a body joined or left), and modes other than 1 and 2 draw nothing.
    m_PreviousPoseValid = false;
    m_Interpolate = uint8_t(mode);
}

void Rigidbody2D::WriteInterpolatedPose(const Vector3f& position, const Quaternionf& rotation) {
    GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (transform == nullptr)
        return;
    m_WritingTransform = true;
    transform->SetPositionAndRotation(position, rotation);
    m_WritingTransform = false;
    m_LastSyncedPose = Pose2D{position, rotation};
}

float Rigidbody2D::GetSimulatedMass() const {
    return m_Body != nullptr ? m_Body->GetMass() : 0.0f;
}

bool Rigidbody2D::IsSleeping() const {
    return m_Body != nullptr && !m_Body->IsAwake();
}

void Rigidbody2D::WritePoseToTransform() {
    GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (m_Body == nullptr || transform == nullptr)
        return;
    b2Vec2 p = m_Body->GetPosition();
    float angle = m_Body->GetAngle();
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(angle)) {
        ResetBody();
        if (m_Body == nullptr)
            return;
        p = m_Body->GetPosition();
        angle = m_Body->GetAngle();
    }
    const Vector3f position = transform->GetPosition();
    const Quaternionf rotation = transform->GetRotation();
    // Only the turn about z is the body's; turns about x and y stay as they were.
    const Quaternionf turned = TurnAboutZ(angle - TwistAboutZ(rotation)) * rotation;
    m_WritingTransform = true;
    transform->SetPositionAndRotation(Vector3f(p.x, p.y, position.z), turned);
    m_WritingTransform = false;
    m_CurrentPose = Pose2D{Vector3f(p.x, p.y, position.z), turned};
    m_LastSyncedPose = m_CurrentPose;
}

void Rigidbody2D::TransformChanged(int mask) {
    GameObject* gameObject = GetGameObject();
    if (m_Body == nullptr || gameObject == nullptr || gameObject->GetTransform() == nullptr ||
        !Physics2DBodyTransformMessagesEnabled())
        return;
    // While the step writes poses back, this body's own write is ignored, and so is a change to a body that
    // simulates (dynamic and awake): it writes its own pose next. Any other body under a moved parent follows its
    // transform.
    const bool messagesOn = Physics2DTransformMessagesEnabled();
    if (m_WritingTransform || (!messagesOn && m_Body->GetType() == b2_dynamicBody && m_Body->IsAwake()))
        return;
    Transform& transform = *gameObject->GetTransform();
    if ((mask & kChangedParent) != 0)
        AddRigidbody2D(*this, transform.GetDepth());
    const bool positionChanged = (mask & kChangedPosition) != 0;
    const bool rotationChanged = (mask & kChangedRotation) != 0;
    if (positionChanged || rotationChanged) {
        const Vector3f position = transform.GetPosition();
        const Quaternionf rotation = transform.GetRotation();
        // An interpolating body's transform set back within rounding of the pose last synced (what the step or
        // the interpolation wrote, or what was last read) only echoes that pose: it is no move, so the body is
        // neither pulled back to the drawn pose nor woken, and its interpolation goes on.
        const bool echo = m_Interpolate == 1 && m_PreviousPoseValid &&
                          std::fabs(position.x - m_LastSyncedPose.position.x) < 0.0001f &&
                          std::fabs(position.y - m_LastSyncedPose.position.y) < 0.0001f;
        const bool moved = positionChanged && !echo;
        m_LastSyncedPose = Pose2D{position, rotation};
        if (rotationChanged || moved) {
            // A plain move keeps the body's own angle and a plain turn its own position: only what changed is taken.
            const b2Vec2 target = positionChanged ? b2Vec2(position.x, position.y) : m_Body->GetPosition();
            m_Body->SetTransform(target, rotationChanged ? TwistAboutZ(rotation) : m_Body->GetAngle());
            m_Body->SetAwake(true);
            // A moved proxy is queued again each time it leaves its margin, also while the world does not step.
            TrimPendingMoves2D();
            m_CurrentPose = Pose2D{position, rotation};
        }
        // A teleport from script: no interpolation from the old pose, and a turn ends a pending rotation move.
        if (messagesOn) {
            if (moved)
                m_PreviousPoseValid = false;
            if (rotationChanged)
                EndRotationMove();
        }
        // A joint is built on its bodies' poses at creation: a moved body has its joints built on the new pose.
        RecreateJoints();
    } else if ((mask & kChangedScale) != 0) {
        // Anchors scale with the transform.
        RecreateJoints();
    }
}

std::vector<Joint2D*> Rigidbody2D::AttachedJoints() const {
    // Destroying or recreating takes the joint out of the body's list, so the components are collected first.
    std::vector<Joint2D*> joints;
    for (b2JointEdge* edge = m_Body->GetJointList(); edge != nullptr; edge = edge->next) {
        auto* joint = reinterpret_cast<Joint2D*>(edge->joint->GetUserData().pointer);
        if (joint != nullptr && std::find(joints.begin(), joints.end(), joint) == joints.end())
            joints.push_back(joint);
    }
    return joints;
}

void Rigidbody2D::ResetBody() {
    if (m_Body == nullptr)
        return;
    m_Body->SetTransform(b2Vec2(0, 0), 0);
    if (m_Body->GetType() != b2_staticBody) {
        m_Body->SetLinearVelocity(b2Vec2(0, 0));
        m_Body->SetAngularVelocity(0);
    }
    RecreateJoints();
}

void Rigidbody2D::RecreateJoints() {
    if (m_Body == nullptr)
        return;
    const bool forget = !GameObject::IsWorldPlaying();
    for (Joint2D* joint : AttachedJoints())
        joint->RecreateJoint(forget);
}
