#include "engine/physics/Joint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log/Log.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/physics/PhysicsConversions.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/Rigidbody.h"
#include "platform/physics/PhysicsKit.h"

namespace {

// The kit takes the largest float for an unbreakable joint.
float KitBreakValue(float value) {
    return std::isinf(value) ? 3.4028235e38f : value;
}

} // namespace

namespace Tavro {

Joint::~Joint() {
    Release();
}

// The anchor goes to the top centre of the object's bounds; break values, the collision switch, the connected body
// and each joint's own fields stay as they are.
void Joint::Reset() {
    Component::Reset();
    AABB bounds;
    m_Anchor = GetGameObject() != nullptr && CalculateLocalAABB(*GetGameObject(), bounds)
                   ? Vector3f(0, bounds.GetCenter().y + bounds.GetExtent().y, 0)
                   : Vector3f(0, 0, 0);
    m_ConnectedAnchor = Vector3f(0, 0, 0);
    m_AutoConfigureConnectedAnchor = true;
    m_Axis = Vector3f(1, 0, 0);
}

Vector3f Joint::CalculateConnectedAnchor() {
    GameObject* gameObject = GetGameObject();
    Rigidbody* connected = GetConnectedBody();
    Transform* other = connected != nullptr && connected->GetGameObject() != nullptr
                           ? connected->GetGameObject()->GetTransform()
                           : nullptr;
    if (m_AutoConfigureConnectedAnchor && gameObject != nullptr && gameObject->GetTransform() != nullptr) {
        const Vector3f p = gameObject->GetTransform()->TransformPoint(m_Anchor);
        if (other == nullptr) {
            m_ConnectedAnchor = p;
            return p;
        }
        m_ConnectedAnchor = other->InverseTransformPoint(p);
        return other->TransformPoint(m_ConnectedAnchor);
    }
    return other != nullptr ? other->TransformPoint(m_ConnectedAnchor) : m_ConnectedAnchor;
}

void Joint::SetConnectedAnchor(const Vector3f& anchor) {
    m_ConnectedAnchor = anchor;
    if (m_Joint != nullptr)
        ApplyChanges(2);
}

void Joint::SetAutoConfigureConnectedAnchor(bool value) {
    m_AutoConfigureConnectedAnchor = value;
    if (m_Joint != nullptr)
        ApplyChanges(3);
}

void Joint::AwakeFromLoad(AwakeFromLoadMode mode) {
    Component::AwakeFromLoad(mode);
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && gameObject->IsActive())
        Create(0); // a live joint keeps its frames
    else
        Release(); // a live joint awakened on an inactive game object goes
}

void Joint::CheckConsistency() {
    Component::CheckConsistency();
    GameObject* gameObject = GetGameObject();
    Rigidbody* connected = GetConnectedBody();
    if (gameObject != nullptr && connected != nullptr && connected == gameObject->QueryComponent<Rigidbody>())
        m_ConnectedBody = nullptr;
}

void Joint::Deactivate(DeactivateOperation) {
    Release();
}

void Joint::Release() {
    if (m_Joint == nullptr)
        return;
    physkit::Joint* joint = m_Joint;
    m_Joint = nullptr;
    if (physkit::Scene* scene = GetPhysicsScene())
        scene->releaseJoint(joint);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    m_ConnectedBody = body;
    // Another body makes a new kit joint with new frames; the same one keeps the live joint's.
    if (m_Joint != nullptr)
        Create(0);
}

Rigidbody* Joint::GetConnectedBody() const {
    return m_ConnectedBody;
}

void Joint::SetEnableCollision(bool enable) {
    m_EnableCollision = enable;
    if (m_Joint != nullptr)
        Rebuild(0, RebuildKind::kCollisionSwitch);
}

void Joint::ApplyChanges(int mask) {
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && gameObject->IsActive() && m_Joint != nullptr)
        Rebuild(mask, RebuildKind::kApplyChanges);
}

void Joint::SetAnchor(const Vector3f& anchor) {
    m_Anchor = anchor;
    if (m_Joint != nullptr)
        ApplyChanges(2);
}

void Joint::SetAxis(const Vector3f& axis) {
    m_Axis = axis;
    if (m_Joint != nullptr)
        ApplyChanges(1);
}

void Joint::SetBreakForce(float force) {
    m_BreakForce = force;
    if (m_Joint != nullptr)
        m_Joint->setBreakable(KitBreakValue(m_BreakForce), KitBreakValue(m_BreakTorque));
}

void Joint::SetBreakTorque(float torque) {
    m_BreakTorque = torque;
    if (m_Joint != nullptr)
        m_Joint->setBreakable(KitBreakValue(m_BreakForce), KitBreakValue(m_BreakTorque));
}

// Anchor and axis are in the own body's local space (scaled); the connected body's frame is where that anchor lies
// in it now, so the joint starts relaxed.
void Joint::Rebuild(int frameMask, RebuildKind kind) {
    // A live joint's frames are kept across a re-creation with the same bodies, except those the caller changed
    // (bit 1 axes and normals, bit 2 anchors): a changed limit or motor does not re-base the joint on its pose now.
    physkit::JointDesc live;
    bool hadLive = m_Joint != nullptr;
    if (hadLive)
        live = m_Joint->desc();
    const Vector3f storedConnectedAnchor = m_ConnectedAnchor;
    GameObject* gameObject = GetGameObject();
    physkit::Scene* scene = GetPhysicsScene();
    if (gameObject == nullptr || scene == nullptr || gameObject->GetTransform() == nullptr) {
        Release();
        return;
    }
    Rigidbody* own = gameObject->QueryComponent<Rigidbody>();
    if (own == nullptr) {
        Release();
        TAVRO_LOG_AT("A joint needs a Rigidbody on its own game object; no joint is made", kError, GetInstanceID());
        return;
    }
    Rigidbody* connected = GetConnectedBody();
    if (connected == own)
        connected = nullptr;
    // A connected body whose game object is inactive counts as none: the joint holds to the world, and the parked
    // body is left where it is.
    if (connected != nullptr && (connected->GetGameObject() == nullptr || !connected->GetGameObject()->IsActive()))
        connected = nullptr;
    // A body that makes its actor (anew, or in the main scene) takes the kit's joints on its old actor with it: the
    // live joint goes first, while it still exists.
    const auto makesActor = [](const Rigidbody& body) { return body.GetActor() == nullptr || !body.IsInMainScene(); };
    if (hadLive && (makesActor(*own) || (connected != nullptr && makesActor(*connected)))) {
        Release();
        hadLive = false;
    }
    own->CreateActor(true);
    if (own->GetActor() == nullptr) {
        Release();
        return;
    }
    if (connected != nullptr) {
        connected->CreateActor(true);
        if (connected->GetActor() == nullptr || !connected->IsInMainScene())
            connected = nullptr;
    }
    // The frames are taken from the transforms. A creation puts both actors where their transforms are first (an
    // actor elsewhere, an interpolated body's between steps, would make a joint that starts strained); a setter's
    // change to a live joint moves no body.
    if (kind == RebuildKind::kCreate) {
        own->MoveActorToTransform();
        if (connected != nullptr)
            connected->MoveActorToTransform();
    }
    // The connected side's anchor: where the own anchor lies (auto-configured) or the stored connected anchor.
    const Vector3f connectedAnchor = CalculateConnectedAnchor();
    Transform& transform = *gameObject->GetTransform();
    Vector3f axis = m_Axis;
    if (SqrMagnitude(axis) < 1e-5f)
        axis = Vector3f(1, 0, 0);
    const Vector3f worldAnchor = transform.TransformPoint(m_Anchor);
    const bool worldAxes = AxesInWorldSpace();
    const Vector3f worldAxis = Normalize(worldAxes ? axis : transform.TransformDirection(axis));
    Vector3f worldNormal;
    Vector3f localNormal;
    // Without a direction of its own the joint's normal is the axis crossed with the anchor (local space).
    if (!GetLocalNormal(localNormal))
        localNormal = Cross(axis, m_Anchor);
    if (Magnitude(localNormal) >= 1e-5f) {
        // The given direction with its part along the axis removed.
        worldNormal = worldAxes ? localNormal : transform.TransformDirection(localNormal);
        worldNormal = worldNormal - worldAxis * Dot(worldNormal, worldAxis);
    }
    if (Magnitude(worldNormal) < 1e-5f)
        worldNormal = Cross(worldAxis, Vector3f(0, 1, 0));
    if (Magnitude(worldNormal) < 1e-5f)
        worldNormal = Cross(worldAxis, Vector3f(1, 0, 0));
    worldNormal = Normalize(worldNormal);

    physkit::JointDesc desc;
    desc.type = physkit::JointType(KitType());
    desc.actor0 = own->GetActor();
    desc.actor1 = connected != nullptr ? connected->GetActor() : nullptr;
    desc.breakForce = KitBreakValue(m_BreakForce);
    desc.breakTorque = KitBreakValue(m_BreakTorque);
    desc.collisionEnabled = m_EnableCollision;
    desc.userData = this;
    // Into a body's space: its transform's world position and rotation, no scale (the world without a body).
    auto toLocal = [](const Rigidbody* body, const Vector3f& point, const Vector3f& direction, Vector3f& localPoint,
                      Vector3f& localDirection) {
        if (body == nullptr) {
            localPoint = point;
            localDirection = direction;
            return;
        }
        Vector3f position;
        Quaternionf rotation;
        body->GetGameObject()->GetTransform()->GetPositionAndRotation(position, rotation);
        const Quaternionf inverse = Conjugate(rotation);
        localPoint = RotateVectorByQuat(inverse, point - position);
        localDirection = RotateVectorByQuat(inverse, direction);
    };
    Vector3f anchor0, anchor1, axis0, axis1, normal0, normal1;
    toLocal(own, worldAnchor, worldAxis, anchor0, axis0);
    toLocal(connected, connectedAnchor, worldAxis, anchor1, axis1);
    Vector3f ignored;
    toLocal(own, worldAnchor, worldNormal, ignored, normal0);
    toLocal(connected, worldAnchor, worldNormal, ignored, normal1);
    desc.localAnchor0 = ToKit(anchor0);
    desc.localAnchor1 = ToKit(anchor1);
    desc.localAxis0 = ToKit(axis0);
    desc.localAxis1 = ToKit(axis1);
    desc.localNormal0 = ToKit(normal0);
    desc.localNormal1 = ToKit(normal1);
    // With swapped bodies the own body is side 1 and each side keeps its own frame.
    if (SwapsBodies()) {
        std::swap(desc.actor0, desc.actor1);
        std::swap(desc.localAnchor0, desc.localAnchor1);
        std::swap(desc.localAxis0, desc.localAxis1);
        std::swap(desc.localNormal0, desc.localNormal1);
    }
    // A live joint on the same bodies is kept and loaded with the new description. A setter's frame change and the
    // collision switch take everything else from the live joint (its limits, drives and drive orientation stay as
    // the kit holds them); a creation fills the joint's own part afresh.
    const bool keepsLive = hadLive && live.actor0 == desc.actor0 && live.actor1 == desc.actor1;
    if (keepsLive) {
        physkit::JointDesc kept = kind == RebuildKind::kCreate ? desc : live;
        const physkit::JointDesc& anchors = (frameMask & 2) != 0 ? desc : live;
        const physkit::JointDesc& axes = (frameMask & 1) != 0 ? desc : live;
        kept.localAnchor0 = anchors.localAnchor0;
        kept.localAnchor1 = anchors.localAnchor1;
        kept.localAxis0 = axes.localAxis0;
        kept.localAxis1 = axes.localAxis1;
        kept.localNormal0 = axes.localNormal0;
        kept.localNormal1 = axes.localNormal1;
        if ((frameMask & 2) == 0)
            m_ConnectedAnchor = storedConnectedAnchor;
        kept.collisionEnabled = m_EnableCollision;
        desc = kept;
    }
    if (!keepsLive || kind == RebuildKind::kCreate)
        FillKitDesc(desc);
    if (keepsLive) {
        // Refused, the joint is left without a kit joint, as a creation the kit refuses is.
        if (!m_Joint->loadFromDesc(desc))
            Release();
    } else {
        Release();
        m_Joint = scene->createJoint(desc);
    }
    if (m_Joint != nullptr)
        KitJointMade(worldAxis, worldNormal, kind, !keepsLive || kind == RebuildKind::kApplyChanges);
}

} // namespace Tavro

HingeJoint::~HingeJoint() = default;
FixedJoint::~FixedJoint() = default;

// The hinge's own limits, motor and spring are not reset.
void HingeJoint::Reset() {
    Tavro::Joint::Reset();
}

void HingeJoint::SetUseSpring(bool use) {
    useSpring = use;
    if (m_Joint != nullptr)
        Create(0);
}

void HingeJoint::SetSpring(const JointSpring& value) {
    spring = value;
    if (m_Joint != nullptr)
        Create(0);
}

void HingeJoint::SetUseLimits(bool use) {
    useLimits = use;
    if (m_Joint != nullptr)
        Create(0);
}

void HingeJoint::SetLimits(const JointLimits& value) {
    limits = value;
    if (m_Joint != nullptr)
        Create(0);
}

void HingeJoint::SetUseMotor(bool use) {
    useMotor = use;
    if (m_Joint != nullptr)
        Create(0);
}

void HingeJoint::SetMotor(const JointMotor& value) {
    motor = value;
    if (m_Joint != nullptr)
        Create(0);
}

// Limits, motor and spring from the fields, at each creation (a setter's frame change keeps the live joint's).
void HingeJoint::FillKitDesc(physkit::JointDesc& desc) const {
    constexpr float kToRadians = 2.0f * 3.1415927f / 360.0f;
    desc.limit.enabled = useLimits;
    // Each end within a full turn either way (said once per end), then the lower one first.
    const auto clampEnd = [](float degrees) {
        if (degrees >= -360.0f && degrees <= 360.0f)
            return degrees;
        TAVRO_LOG_AT("Joint limits for hinge joint out of bounds. Limits need to be between -360 and 360 degrees.",
                     kError, 0);
        return std::clamp(degrees, -360.0f, 360.0f);
    };
    const float lo = clampEnd(limits.min) * kToRadians;
    const float hi = clampEnd(limits.max) * kToRadians;
    // Ends in the wrong order swap with their bounces.
    const bool swapped = lo > hi;
    desc.limit.low = swapped ? hi : lo;
    desc.limit.high = swapped ? lo : hi;
    desc.limit.lowRestitution = swapped ? limits.maxBounce : limits.minBounce;
    desc.limit.highRestitution = swapped ? limits.minBounce : limits.maxBounce;
    desc.motor.enabled = useMotor;
    desc.motor.targetVelocity = motor.targetVelocity * kToRadians;
    desc.motor.maxForce = motor.force;
    desc.motor.freeSpin = motor.freeSpin != 0;
    desc.spring.enabled = useSpring;
    desc.spring.spring = spring.spring;
    desc.spring.damper = spring.damper;
    desc.spring.target = spring.targetPosition * kToRadians;
}

int HingeJoint::KitType() const {
    return int(physkit::JointType::kRevolute);
}

int FixedJoint::KitType() const {
    return int(physkit::JointType::kD6);
}

void FixedJoint::FillKitDesc(physkit::JointDesc& desc) const {
    for (int axis = 0; axis < 6; ++axis)
        desc.motion[axis] = 0;
}

SpringJoint::~SpringJoint() = default;

void SpringJoint::Reset() {
    Tavro::Joint::Reset();
    m_MinDistance = 0;
    m_MaxDistance = 0.5f;
    m_Spring = 2;
    m_Damper = 0.2f;
}

int SpringJoint::KitType() const {
    return int(physkit::JointType::kDistance);
}

// The spring and the distances are read when the kit joint is made; changing them afterwards takes a new Create.
void SpringJoint::FillKitDesc(physkit::JointDesc& desc) const {
    desc.minDistance = std::min(m_MinDistance, m_MaxDistance);
    desc.maxDistance = std::max(m_MinDistance, m_MaxDistance);
    desc.distanceFlags = physkit::kDistanceMaxOn | physkit::kDistanceMinOn | physkit::kDistanceSpringOn;
    desc.spring.enabled = true;
    desc.spring.spring = m_Spring;
    desc.spring.damper = m_Damper;
    desc.spring.target = 0;
}

namespace {
constexpr float kJointToRadians = 2.0f * 3.1415927f / 360.0f;

physkit::JointSoftLimit KitSoftLimit(const SoftJointLimit& limit) {
    return {limit.bounciness, limit.spring, limit.damper};
}

// A limit pair of the twist into the kit, in radians: given the wrong way round the two swap as wholes, each end
// keeping its own bounciness, spring and damper.
void SetKitTwist(physkit::JointDesc& desc, const SoftJointLimit& low, const SoftJointLimit& high) {
    const bool swapped = low.limit > high.limit;
    const SoftJointLimit& lo = swapped ? high : low;
    const SoftJointLimit& hi = swapped ? low : high;
    desc.twistLow = lo.limit * kJointToRadians;
    desc.twistHigh = hi.limit * kJointToRadians;
    desc.twistLowSoft = KitSoftLimit(lo);
    desc.twistHighSoft = KitSoftLimit(hi);
}
} // namespace

CharacterJoint::~CharacterJoint() = default;

void CharacterJoint::Reset() {
    Tavro::Joint::Reset();
    m_AngularDriveSpring = 50;
    m_AngularDriveDamper = 5;
    m_AngularDriveMaximumForce = 20;
    m_LowTwistLimit = SoftJointLimit{-20};
    m_HighTwistLimit = SoftJointLimit{70};
    m_Swing1Limit = SoftJointLimit{40};
    m_Swing2Limit = SoftJointLimit{0};
}

void CharacterJoint::CheckConsistency() {
    Tavro::Joint::CheckConsistency();
    m_LowTwistLimit.limit = std::clamp(m_LowTwistLimit.limit, -180.0f, 180.0f);
    m_HighTwistLimit.limit = std::clamp(m_HighTwistLimit.limit, -180.0f, 180.0f);
    m_Swing1Limit.limit = std::clamp(m_Swing1Limit.limit, 0.0f, 180.0f);
    m_Swing2Limit.limit = std::clamp(m_Swing2Limit.limit, 0.0f, 180.0f);
}

void CharacterJoint::SetSwingAxis(const Vector3f& axis) {
    m_SwingAxis = axis;
    if (m_Joint != nullptr)
        ApplyChanges(1);
}

int CharacterJoint::KitType() const {
    return int(physkit::JointType::kD6);
}

bool CharacterJoint::GetLocalNormal(Vector3f& out) const {
    out = m_SwingAxis;
    return true;
}

void CharacterJoint::FillKitDesc(physkit::JointDesc& desc) const {
    for (int axis = 0; axis < 3; ++axis)
        desc.motion[axis] = 0;
    desc.motion[3] = desc.motion[4] = desc.motion[5] = 1;
    SetKitTwist(desc, m_LowTwistLimit, m_HighTwistLimit);
    // As they stand: the kit refuses a swing outside [0, 180] degrees.
    desc.swing1 = m_Swing1Limit.limit * kJointToRadians;
    desc.swing2 = m_Swing2Limit.limit * kJointToRadians;
    desc.swing1Soft = KitSoftLimit(m_Swing1Limit);
    desc.swing2Soft = KitSoftLimit(m_Swing2Limit);
    physkit::JointDriveDesc drive;
    drive.type = m_AngularDriveType;
    drive.spring = m_AngularDriveSpring;
    drive.damping = m_AngularDriveDamper;
    drive.forceLimit = m_AngularDriveMaximumForce;
    desc.d6.swing = desc.d6.twist = desc.d6.slerp = drive;
    desc.d6.angularVelocity = ToKit(m_TargetAngularVelocity);
    desc.d6.slerpDrive = true;
}

// The drive holds the body at the orientation it had when the joint was made: that orientation taken into the joint
// frame (F conj(Q) conj(F), F the frame's rotation relative to the body, Q the body's rotation now).
// The frame rotation follows each writing of the frames; the creation rotation and the drive only a creation (a
// setter's frame change keeps the orientation the drive holds).
void CharacterJoint::KitJointMade(const Vector3f& worldAxis, const Vector3f& worldNormal, RebuildKind kind,
                                  bool framesWritten) {
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || gameObject->GetTransform() == nullptr)
        return;
    const Quaternionf bodyRotation = gameObject->GetTransform()->GetRotation();
    if (framesWritten) {
        const Vector3f third = Cross(worldAxis, worldNormal);
        const Matrix3x3f rows(worldAxis.x, worldAxis.y, worldAxis.z, worldNormal.x, worldNormal.y, worldNormal.z,
                              third.x, third.y, third.z);
        Quaternionf frame;
        MatrixToQuaternion(rows, frame);
        m_FrameRotation = frame * Conjugate(bodyRotation);
    }
    if (kind != RebuildKind::kCreate)
        return;
    const float length = Magnitude(bodyRotation);
    m_CreationRotation = length < 1e-5f ? Quaternionf(0, 0, 0, 1) : bodyRotation / length;
    physkit::JointD6DriveDesc drive = m_Joint->desc().d6;
    drive.orientation = ToKit(m_FrameRotation * Conjugate(m_CreationRotation) * Conjugate(m_FrameRotation));
    m_Joint->setD6Drive(drive);
}

ConfigurableJoint::~ConfigurableJoint() = default;

void ConfigurableJoint::Reset() {
    Tavro::Joint::Reset();
    m_SecondaryAxis = Vector3f(0, 1, 0);
    m_XMotion = m_YMotion = m_ZMotion = m_AngularXMotion = m_AngularYMotion = m_AngularZMotion = 2;
    m_LinearLimit = m_LowAngularXLimit = m_HighAngularXLimit = m_AngularYLimit = m_AngularZLimit = SoftJointLimit{};
    m_TargetPosition = m_TargetVelocity = m_TargetAngularVelocity = Vector3f(0, 0, 0);
    m_XDrive = m_YDrive = m_ZDrive = m_AngularXDrive = m_AngularYZDrive = m_SlerpDrive = JointDrive{};
    m_TargetRotation = Quaternionf(0, 0, 0, 1);
    m_RotationDriveMode = 0;
    m_ProjectionMode = 0;
    m_ProjectionDistance = 0.1f;
    m_ProjectionAngle = 5;
    m_ConfiguredInWorldSpace = false;
    m_SwapBodies = false;
}

void ConfigurableJoint::SetSecondaryAxis(const Vector3f& axis) {
    m_SecondaryAxis = axis;
    if (m_Joint != nullptr)
        ApplyChanges(1);
}

int ConfigurableJoint::KitType() const {
    return int(physkit::JointType::kD6);
}

void ConfigurableJoint::ApplyDrive() {
    if (m_Joint == nullptr)
        return;
    physkit::JointDesc desc = m_Joint->desc();
    FillKitDesc(desc);
    m_Joint->setD6Drive(desc.d6);
}

bool ConfigurableJoint::GetLocalNormal(Vector3f& out) const {
    out = m_SecondaryAxis;
    return true;
}

void ConfigurableJoint::FillKitDesc(physkit::JointDesc& desc) const {
    // The values as they stand: the kit refuses a motion outside 0..2, a negative reach or swing.
    const int32_t motions[6] = {m_XMotion, m_YMotion, m_ZMotion, m_AngularXMotion, m_AngularYMotion, m_AngularZMotion};
    for (int axis = 0; axis < 6; ++axis)
        desc.motion[axis] = motions[axis];
    desc.linearLimit = m_LinearLimit.limit;
    desc.linearSoft = KitSoftLimit(m_LinearLimit);
    SetKitTwist(desc, m_LowAngularXLimit, m_HighAngularXLimit);
    desc.swing1 = m_AngularYLimit.limit * kJointToRadians;
    desc.swing2 = m_AngularZLimit.limit * kJointToRadians;
    desc.swing1Soft = KitSoftLimit(m_AngularYLimit);
    desc.swing2Soft = KitSoftLimit(m_AngularZLimit);
    auto kitDrive = [](const JointDrive& drive) {
        physkit::JointDriveDesc out;
        out.type = drive.mode;
        out.spring = drive.positionSpring;
        out.damping = drive.positionDamper;
        out.forceLimit = drive.maximumForce;
        return out;
    };
    physkit::JointD6DriveDesc& d6 = desc.d6;
    d6.x = kitDrive(m_XDrive);
    d6.y = kitDrive(m_YDrive);
    d6.z = kitDrive(m_ZDrive);
    d6.swing = kitDrive(m_AngularYZDrive);
    d6.twist = kitDrive(m_AngularXDrive);
    d6.slerp = kitDrive(m_SlerpDrive);
    d6.slerpDrive = m_RotationDriveMode != 0;
    d6.position = ToKit(m_TargetPosition);
    d6.orientation = ToKit(m_TargetRotation);
    d6.linearVelocity = ToKit(m_TargetVelocity);
    d6.angularVelocity = ToKit(m_TargetAngularVelocity);
    d6.projectionMode = m_ProjectionMode;
    d6.projectionDistance = m_ProjectionDistance;
    d6.projectionAngle = m_ProjectionAngle * kJointToRadians;
}
