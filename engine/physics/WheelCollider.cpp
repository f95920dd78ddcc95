/*
 * Keeps a wheel's settings and mirrors them into a kit wheel shape on the actor of the nearest
 * rigid body. Create gathers the settings through FillShape, checks them, makes sure the body has
 * an actor and hangs the shape on it. Once the shape exists, the setters, AwakeFromLoad and the
 * transform callbacks update it in place and wake the body; without one, the setters just store
 * the value for the next Create. Fields hold unscaled sizes, and the world Y scale is applied
 * whenever a size goes to the kit.
 */
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log/Log.h"
#include "engine/core/math/AABB.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/transform/Transform.h"
#include "engine/physics/PhysicsConversions.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/Rigidbody.h"
#include "platform/physics/PhysicsKit.h"

namespace {

// Floor for the scaled sizes and for a newly set mass, so an inverse mass taken from a floored
// value is at most 100000.
constexpr float kSmallestWheelSize = 0.00001f;

physkit::TireFunctionDesc ToKitCurve(const WheelFrictionCurve& curve) {
    // The values are matched by position, so their order must stay that of the kit's record.
    return {curve.extremumSlip, curve.extremumValue, curve.asymptoteSlip, curve.asymptoteValue,
            curve.stiffnessFactor};
}

physkit::JointSpringDesc ToKitSuspension(const JointSpring& spring) {
    physkit::JointSpringDesc desc;
    desc.enabled = true;
    desc.spring = spring.spring;
    desc.damper = spring.damper;
    desc.target = spring.targetPosition;
    return desc;
}

// The curve both Reset and ResetToFit give.
WheelFrictionCurve DefaultWheelCurve() {
    // In field order: extremum slip and value, asymptote slip and value, stiffness. These differ
    // from the struct's own defaults, which have tiny values and a stiffness of 1000000.
    return {1.0f, 20000.0f, 2.0f, 10000.0f, 1.0f};
}

} // namespace

WheelCollider::~WheelCollider() = default;

void WheelCollider::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnTransformChanged, &Collider::OnTransformChangedMessage, kIntParameter);
}

void WheelCollider::Reset() {
    Collider::Reset();
    m_Center = Vector3f(0, 0, 0);
    m_Radius = 1.0f;
    m_SuspensionDistance = 0.1f;
    m_SuspensionSpring = JointSpring{1.0f, 0.0f, 0.0f};
    m_Mass = 1.0f;
    m_ForwardFriction = DefaultWheelCurve();
    m_SidewaysFriction = DefaultWheelCurve();
}

// Goes through the setters, unlike Reset, so a live shape follows at once. The extent is half the
// box's size: a mesh 1 unit high gives a radius of 0.5 and a suspension distance of 0.05. Mass and
// spring keep their values.
void WheelCollider::ResetToFit() {
    AABB bounds;
    if (GetGameObject() != nullptr && CalculateLocalAABB(*GetGameObject(), bounds)) {
        SetCenter(bounds.GetCenter());
        SetRadius(bounds.GetExtent().y);
        SetSuspensionDistance(0.1f * bounds.GetExtent().y);
    } else {
        SetCenter(Vector3f(0, 0, 0));
        SetRadius(1.0f);
        SetSuspensionDistance(0.1f);
    }
    SetForwardFriction(DefaultWheelCurve());
    SetSidewaysFriction(DefaultWheelCurve());
}

void WheelCollider::AwakeFromLoad(AwakeFromLoadMode mode) {
    // Loading writes the fields directly, so a live shape has to be given them again. Passing each
    // field to its own setter leaves the stored value as it was, even a mass below the floor.
    if (m_Shape != nullptr) {
        SetCenter(m_Center);
        SetRadius(m_Radius);
        SetSuspensionDistance(m_SuspensionDistance);
        SetSuspensionSpring(m_SuspensionSpring);
        SetForwardFriction(m_ForwardFriction);
        SetSidewaysFriction(m_SidewaysFriction);
        SetMass(m_Mass);
    }
    Collider::AwakeFromLoad(mode);
}

float WheelCollider::GetScaledRadius() const {
    const float sy = GetGameObject()->GetTransform()->GetWorldScaleLossy().y;
    // The absolute value lets a mirrored object work: radius 0.5 under a Y scale of -2 gives 1. A
    // zero radius or scale gives the floor instead of 0.
    return std::max(std::fabs(m_Radius * sy), kSmallestWheelSize);
}

float WheelCollider::GetScaledSuspensionDistance() const {
    const float sy = GetGameObject()->GetTransform()->GetWorldScaleLossy().y;
    return std::max(std::fabs(m_SuspensionDistance * sy), kSmallestWheelSize);
}

// With the body's wake counter, as every wake-up of a body.
void WheelCollider::WakeBody() {
    if (m_Shape != nullptr)
        m_Shape->getActor().wakeUp(Rigidbody::kWakeCounter);
}

void WheelCollider::SetCenter(const Vector3f& center) {
    m_Center = center;
    // The centre reaches the kit as part of the shape's pose. The scale bit is left out because
    // the sizes have not changed.
    if (m_Shape != nullptr)
        TransformChanged(kChangedPosition | kChangedRotation);
}

void WheelCollider::SetRadius(float radius) {
    m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    // The field keeps the unscaled radius and the kit gets the scaled one: 0.5 under a Y scale of
    // 2 is sent as 1.
    m_Shape->setRadius(GetScaledRadius());
    WakeBody();
}

void WheelCollider::SetSuspensionDistance(float distance) {
    m_SuspensionDistance = distance;
    if (m_Shape == nullptr)
        return;
    m_Shape->setSuspensionTravel(GetScaledSuspensionDistance());
    WakeBody();
}

void WheelCollider::SetSuspensionSpring(const JointSpring& spring) {
    m_SuspensionSpring = spring;
    if (m_Shape == nullptr)
        return;
    m_Shape->setSuspension(ToKitSuspension(spring));
    WakeBody();
}

void WheelCollider::SetForwardFriction(const WheelFrictionCurve& curve) {
    m_ForwardFriction = curve;
    if (m_Shape == nullptr)
        return;
    m_Shape->setLongitudinalTireForceFunction(ToKitCurve(curve));
    WakeBody();
}

void WheelCollider::SetSidewaysFriction(const WheelFrictionCurve& curve) {
    m_SidewaysFriction = curve;
    if (m_Shape == nullptr)
        return;
    m_Shape->setLateralTireForceFunction(ToKitCurve(curve));
    WakeBody();
}

void WheelCollider::SetMass(float mass) {
    // An unchanged value is kept as it is, even below the floor (it came from a stored form).
    if (mass != m_Mass)
        m_Mass = std::max(mass, kSmallestWheelSize);
    if (m_Shape == nullptr)
        return;
    m_Shape->setInverseWheelMass(1.0f / m_Mass);
    WakeBody();
}

bool WheelCollider::FillShape(physkit::ShapeDesc& desc) const {
    desc.type = physkit::ShapeType::kWheel;
    desc.wheel.radius = GetScaledRadius();
    desc.wheel.suspensionTravel = GetScaledSuspensionDistance();
    desc.wheel.suspension = ToKitSuspension(m_SuspensionSpring);
    desc.wheel.longitudinal = ToKitCurve(m_ForwardFriction);
    desc.wheel.lateral = ToKitCurve(m_SidewaysFriction);
    // A stored mass may be zero or below the floor, as loading does not clamp it; it then gets the
    // floor's inverse, 1 / 0.00001 = 100000, instead of a division by zero.
    desc.wheel.inverseWheelMass = m_Mass < kSmallestWheelSize ? 100000.0f : 1.0f / m_Mass;
    desc.wheel.wheelFlags = 6;
    desc.wheel.motorTorque = 0;
    desc.wheel.brakeTorque = 0;
    desc.wheel.steerAngle = 0;
    return true;
}

void WheelCollider::Create(const Rigidbody* skip) {
    // The old shape goes first, so each early return below leaves the wheel without one.
    Cleanup();
    m_IsTrigger = false;
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || gameObject->GetTransform() == nullptr || GetPhysicsScene() == nullptr)
        return;
    Rigidbody* body = const_cast<Rigidbody*>(FindRigidbody(skip));
    if (body == nullptr) {
        TAVRO_LOG_AT("WheelCollider requires an attached Rigidbody to function.", kError, GetInstanceID());
        return;
    }
    physkit::ShapeDesc desc;
    FillShape(desc);
    // Leads from the kit shape back to this collider.
    desc.userData = this;
    desc.group = int(gameObject->GetLayer());
    // The scene's frictionless material: the tire functions alone give the wheel its grip.
    desc.material = kWheelMaterialIndex;
    // As every collider: values the kit refuses make no actor on the body and refit none of its mass.
    if (!physkit::IsValidShape(desc)) {
        TAVRO_LOG_AT("This collider has some illegal parameters. Choose 'Reset' in the component popup menu to fix it.",
                     kError, GetInstanceID());
        return;
    }
    // The actor has to be there before the shape, which is created on it. The call comes after the
    // validity check so that refused values do not bring an actor into being.
    body->CreateActor(true);
    if (body->GetActor() == nullptr) {
        TAVRO_LOG_AT("Could not create actor. Maybe you are using too many colliders or rigidbodies in your "
                          "scene?", kError, GetInstanceID());
        return;
    }
    // A wheel has no sweep skeleton, but on a body swept against other moving bodies it is marked as every shape is.
    if (body->GetCollisionDetectionMode() == 2)
        desc.flags |= physkit::kDynamicDynamicCCD;
    // Without a pose relative to the body no shape is made, and nothing is logged here.
    if (!RelativePose(*body, desc.localPose))
        return;
    m_Shape = body->GetActor()->createShape(desc);
    if (m_Shape == nullptr)
        TAVRO_LOG_AT("This collider has some illegal parameters. Choose 'Reset' in the component popup menu to fix it.",
                     kError, GetInstanceID());
    // The body spreads its mass over its solid shapes, so it is told to work out the distribution
    // again after the attempt to add one.
    body->UpdateMassDistribution();
}

// Unlike the other colliders a re-parented wheel keeps its shape, and the body's mass is left alone.
void WheelCollider::TransformChanged(int mask) {
    if (m_Shape == nullptr)
        return;
    // The pose is renewed whatever the mask says, while the sizes depend on scale alone and are
    // sent just for that bit.
    PlaceShapeOnItsActor();
    if ((mask & kChangedScale) != 0)
        ScaleChanged();
    WakeBody();
}

void WheelCollider::ScaleChanged() {
    if (m_Shape == nullptr)
        return;
    // Both sizes are worked out from the unscaled fields, not from the shape's present ones, so
    // repeated scale changes do not add up.
    m_Shape->setRadius(GetScaledRadius());
    m_Shape->setSuspensionTravel(GetScaledSuspensionDistance());
    WakeBody();
}
