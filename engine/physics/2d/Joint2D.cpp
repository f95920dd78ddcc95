/*
 * Builds Box2D joints from component settings and tears them down again when those settings or the
 * component's state change. Rebuilding goes through RecreateJoint, which destroys the old joint
 * and, if the component is enabled on an active object, calls the concrete CreateJoint. That fills
 * a Box2D definition with scaled anchors and type-specific values and hands it to
 * FinishCreateJoint, which resolves the two bodies and stores the result in m_Joint. The hinge and
 * slider also carry a reference angle from one joint to the next, so their DestroyJoint has to
 * read it before the base class frees the joint. Wheel suspensions are retuned separately, by
 * walking the world's joint list.
 */
#include "engine/physics/2d/Joint2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log/Log.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/physics/2d/Physics2DSettings.h"
#include "engine/physics/2d/Rigidbody2D.h"

namespace {

constexpr float kDegToRad2D = 0.017453292f;

bool Finite2D(const Vector2f& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// World scale of the component's object with z dropped. A component without a game object or
// transform counts as unscaled, so its anchors pass through unchanged.
Vector2f LossyScale2D(const Component& component) {
    const GameObject* gameObject = component.GetGameObject();
    if (gameObject == nullptr || gameObject->GetTransform() == nullptr)
        return Vector2f(1, 1);
    const Vector3f s = gameObject->GetTransform()->GetWorldScaleLossy();
    return Vector2f(s.x, s.y);
}

void WakeBody2D(b2Body* body) {
    if (body != nullptr)
        body->SetAwake(true);
}

} // namespace

// Virtual dispatch no longer reaches derived classes here, so this runs Joint2D::DestroyJoint
// itself and saves no reference angle.
Joint2D::~Joint2D() {
    DestroyJoint(true);
}

void Joint2D::Reset() {
    Behaviour::Reset();
    // This call is virtual: on a hinge or slider it reaches the override, which also drops the
    // saved reference angle.
    DestroyJoint(true);
    m_ConnectedRigidBody = nullptr;
    m_CollideConnected = false;
}

void Joint2D::AwakeFromLoad(AwakeFromLoadMode mode) {
    Behaviour::AwakeFromLoad(mode);
    // Other load modes build nothing here. Passing false lets a hinge or slider keep the angle it
    // was resting at.
    if (mode == kDefaultAwakeFromLoad)
        RecreateJoint(false);
}

void Joint2D::Deactivate(DeactivateOperation operation) {
    // Only the two destroying operations forget the reference angle. Any other deactivation saves
    // it, so a hinge that is switched off and on again measures its limits from the same zero.
    DestroyJoint(operation == kWillDestroySingleComponentDeactivate || operation == kWillDestroyGameObjectDeactivate);
    Behaviour::Deactivate(operation);
}

void Joint2D::AddToManager() {
    RecreateJoint(false);
}

void Joint2D::RemoveFromManager() {
    DestroyJoint(false);
}

// The old joint goes first even when no new one may follow, so a disabled component or inactive
// object ends up with m_Joint null. CreateJoint may also decline, with the same result.
void Joint2D::RecreateJoint(bool forget) {
    DestroyJoint(forget);
    const GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && gameObject->IsActive() && GetEnabled())
        CreateJoint();
}

// The flag matters only to the overrides that save a reference angle. Calling this without a live
// joint does nothing, so overlapping teardown calls such as RemoveFromManager and Deactivate are
// harmless.
void Joint2D::DestroyJoint(bool) {
    if (m_Joint == nullptr)
        return;
    // A Box2D world owns its joints, so when there is no world there is nothing to free and only
    // the pointer is cleared.
    if (b2World* world = GetPhysics2DWorld())
        world->DestroyJoint(m_Joint);
    m_Joint = nullptr;
}

Rigidbody2D* Joint2D::GetConnectedBody() const {
    return m_ConnectedRigidBody;
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    m_ConnectedRigidBody = body;
    // Box2D fixes a joint's bodies at creation, so a live joint has to be rebuilt. Without one the
    // value is just stored for the next creation.
    if (m_Joint != nullptr)
        RecreateJoint(false);
}

void Joint2D::SetCollideConnected(bool value) {
    m_CollideConnected = value;
    if (m_Joint != nullptr)
        RecreateJoint(false);
}

bool Joint2D::CanCreate() const {
    const GameObject* gameObject = GetGameObject();
    // The world is tested here because FinishCreateJoint later uses it without a check of its own.
    if (gameObject == nullptr || !gameObject->IsActive() || GetPhysics2DWorld() == nullptr)
        return false;
    // A connected body on an inactive object blocks creation; it does not fall back to the ground
    // body, which is used only when no connected body is set.
    const Rigidbody2D* connected = m_ConnectedRigidBody;
    return connected == nullptr || (connected->GetGameObject() != nullptr && connected->GetGameObject()->IsActive());
}

b2Body* Joint2D::GetOwnB2Body() const {
    GameObject* gameObject = GetGameObject();
    Rigidbody2D* body = gameObject != nullptr ? gameObject->QueryComponent<Rigidbody2D>() : nullptr;
    if (body == nullptr)
        return nullptr;
    // CreateBody comes before GetBody so that the joint does not depend on the rigidbody having
    // been set up earlier. The result can still be null, and the callers test for it.
    body->CreateBody();
    return body->GetBody();
}

b2Body* Joint2D::GetConnectedB2Body() const {
    Rigidbody2D* connected = m_ConnectedRigidBody;
    if (connected == nullptr)
        return GetPhysics2DGroundBody();
    connected->CreateBody();
    return connected->GetBody();
}

// Last step of each concrete CreateJoint: the type-specific part of the definition is already
// filled, and this adds bodies, collision flag and back pointer. On an early return m_Joint stays
// null, so callers that go on to use the joint must test it.
void Joint2D::FinishCreateJoint(b2JointDef& def) {
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    b2Body* a = GetOwnB2Body();
    if (a == nullptr) {
        // A joint needs a body of its own; making one from the ground would join the world to itself.
        const std::string message =
            std::string("Cannot create 2D joint on '") + gameObject->GetName() + "' as it has no Rigidbody2D.\n";
        TAVRO_LOG_AT(message.c_str(), kWarning, GetInstanceID());
        return;
    }
    b2Body* b = GetConnectedB2Body();
    if (b == nullptr)
        return;
    // Reached when the connected body is the object's own rigidbody. Box2D requires two different
    // bodies.
    if (a == b) {
        const std::string message =
            std::string("Cannot create 2D joint on '") + gameObject->GetName() + "' as it connects to itself.\n";
        TAVRO_LOG_AT(message.c_str(), kWarning, GetInstanceID());
        return;
    }
    def.bodyA = a;
    def.bodyB = b;
    def.collideConnected = m_CollideConnected;
    // Stored as a Joint2D pointer, so it must be read back as Joint2D before any cast to a derived
    // class, as TuneWheelJointSuspensions2D does.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_Joint = GetPhysics2DWorld()->CreateJoint(&def);
    // Creating a joint does not wake its bodies in Box2D. Without this, sleeping bodies would
    // ignore the new constraint until something else disturbed them.
    WakeBody2D(a);
    WakeBody2D(b);
}

AnchoredJoint2D::~AnchoredJoint2D() = default;

void AnchoredJoint2D::Reset() {
    Joint2D::Reset();
    m_Anchor = Vector2f(0, 0);
    m_ConnectedAnchor = Vector2f(0, 0);
}

void AnchoredJoint2D::CheckConsistency() {
    Joint2D::CheckConsistency();
    // A NaN or infinite component resets the whole anchor, not just the bad axis, before it can
    // reach the solver.
    if (!Finite2D(m_Anchor))
        m_Anchor = Vector2f(0, 0);
    if (!Finite2D(m_ConnectedAnchor))
        m_ConnectedAnchor = Vector2f(0, 0);
}

void AnchoredJoint2D::SetAnchor(const Vector2f& anchor) {
    m_Anchor = anchor;
    if (m_Joint != nullptr)
        RecreateJoint(false);
}

void AnchoredJoint2D::SetConnectedAnchor(const Vector2f& anchor) {
    m_ConnectedAnchor = anchor;
    if (m_Joint != nullptr)
        RecreateJoint(false);
}

// Box2D bodies carry no scale, so it is multiplied into the local anchors: anchor (0.5, 1) on an
// object scaled (2, 3) becomes (1, 3). The scale is read at creation, so a later change shows only
// after a rebuild.
void AnchoredJoint2D::ScaledAnchors(Vector2f& anchorA, Vector2f& anchorB) const {
    const Vector2f own = LossyScale2D(*this);
    anchorA = Vector2f(m_Anchor.x * own.x, m_Anchor.y * own.y);
    const Rigidbody2D* connected = m_ConnectedRigidBody;
    const Vector2f other = connected != nullptr ? LossyScale2D(*connected) : Vector2f(1, 1);
    anchorB = Vector2f(m_ConnectedAnchor.x * other.x, m_ConnectedAnchor.y * other.y);
}

namespace {

// Both joints' reference angle: the one saved at the last destruction, else the bodies' current difference.
float ReferenceAngle2D(bool hasSaved, float saved, b2Body* own, b2Body* connected) {
    if (hasSaved)
        return saved;
    // Connected minus own matches Box2D's body B minus body A, so a fresh joint starts at angle 0.
    // With the connected body at 0.5 rad and the own body at 0.2 the reference is 0.3; if the
    // connected body then turns to 0.9, a rebuild with the saved 0.3 still reads 0.4 instead of
    // restarting at 0.
    return (connected != nullptr ? connected->GetAngle() : 0.0f) - (own != nullptr ? own->GetAngle() : 0.0f);
}

// Keeps the live joint's reference angle across a re-creation; forgetting drops it.
template <class B2Joint> void KeepReferenceAngle2D(bool forget, b2Joint* joint, float& saved, bool& hasSaved) {
    // With neither a live joint nor a request to forget, the saved angle is left alone. That lets
    // it survive the second DestroyJoint that RecreateJoint makes after a deactivation.
    if (forget)
        hasSaved = false;
    else if (joint != nullptr) {
        saved = static_cast<B2Joint*>(joint)->GetReferenceAngle();
        hasSaved = true;
    }
}

void ClampMotor2D(JointMotor2D& motor) {
    // Speed is signed for direction, while the force limit may not go below 0.
    motor.m_MotorSpeed = std::clamp(motor.m_MotorSpeed, -1000000.0f, 1000000.0f);
    motor.m_MaximumMotorForce = std::clamp(motor.m_MaximumMotorForce, 0.0f, 1000000.0f);
}

} // namespace

// Distance ----------------------------------------------------------------------------------------------------------

DistanceJoint2D::~DistanceJoint2D() = default;

void DistanceJoint2D::Reset() {
    AnchoredJoint2D::Reset();
    m_Distance = 1;
    m_MaxDistanceOnly = false;
}

void DistanceJoint2D::CheckConsistency() {
    AnchoredJoint2D::CheckConsistency();
    m_Distance = std::clamp(m_Distance, 0.005f, 1000000.0f);
}

void DistanceJoint2D::CreateJoint() {
    if (!CanCreate())
        return;
    Vector2f a, b;
    ScaledAnchors(a, b);
    // Box2D 2.4 has no rope joint: a rope is a distance joint that may shorten to nothing.
    b2DistanceJointDef def;
    def.localAnchorA.Set(a.x, a.y);
    def.localAnchorB.Set(b.x, b.y);
    def.length = m_Distance;
    def.maxLength = m_Distance;
    // With stiffness 0 only the length limits act. Equal limits hold the distance rigidly; for a
    // rope of length 3 the limits are 0 and 3, so the anchors move freely until they are 3 apart.
    def.minLength = m_MaxDistanceOnly ? 0.0f : m_Distance;
    def.stiffness = 0;
    def.damping = 0;
    FinishCreateJoint(def);
}

// Spring ------------------------------------------------------------------------------------------------------------

SpringJoint2D::~SpringJoint2D() = default;

void SpringJoint2D::Reset() {
    AnchoredJoint2D::Reset();
    m_Distance = 1;
    m_DampingRatio = 0;
    m_Frequency = 1;
}

void SpringJoint2D::CheckConsistency() {
    AnchoredJoint2D::CheckConsistency();
    m_Distance = std::clamp(m_Distance, 0.005f, 1000000.0f);
    m_Frequency = std::clamp(m_Frequency, 0.0f, 1000000.0f);
    m_DampingRatio = std::clamp(m_DampingRatio, 0.0f, 1.0f);
}

void SpringJoint2D::CreateJoint() {
    if (!CanCreate())
        return;
    Vector2f a, b;
    ScaledAnchors(a, b);
    b2DistanceJointDef def;
    def.localAnchorA.Set(a.x, a.y);
    def.localAnchorB.Set(b.x, b.y);
    def.length = m_Distance;
    def.minLength = 0;
    // The limits are opened fully because the spring acts only while the minimum is below the
    // maximum.
    def.maxLength = FLT_MAX;
    // Box2D 2.4 takes a stiffness and a damping: the frequency and damping ratio are converted with the bodies'
    // masses. Frequency 0 is a rigid distance, as before.
    b2Body* own = GetOwnB2Body();
    b2Body* other = GetConnectedB2Body();
    if (m_Frequency > 0 && own != nullptr && other != nullptr) {
        // The masses are read once, at creation. A body of mass 1 tied to the ground at 1 Hz gets
        // a stiffness of about 39.5, which is mass times (2 pi f) squared.
        b2LinearStiffness(def.stiffness, def.damping, m_Frequency, m_DampingRatio, own, other);
    } else {
        def.minLength = def.maxLength = m_Distance;
    }
    FinishCreateJoint(def);
}

// Hinge -------------------------------------------------------------------------------------------------------------

HingeJoint2D::~HingeJoint2D() = default;

void HingeJoint2D::Reset() {
    AnchoredJoint2D::Reset();
    m_UseMotor = m_UseLimits = false;
    m_Motor = JointMotor2D();
    m_AngleLimits = JointAngleLimit2D();
    m_HasSavedReferenceAngle = false;
}

void HingeJoint2D::CheckConsistency() {
    AnchoredJoint2D::CheckConsistency();
    ClampMotor2D(m_Motor);
    m_AngleLimits.m_LowerAngle = std::clamp(m_AngleLimits.m_LowerAngle, -1000000.0f, 1000000.0f);
    m_AngleLimits.m_UpperAngle = std::clamp(m_AngleLimits.m_UpperAngle, -1000000.0f, 1000000.0f);
}

void HingeJoint2D::DestroyJoint(bool forget) {
    // Must precede the base call, which frees the joint this reads from.
    KeepReferenceAngle2D<b2RevoluteJoint>(forget, m_Joint, m_SavedReferenceAngle, m_HasSavedReferenceAngle);
    Joint2D::DestroyJoint(forget);
}

void HingeJoint2D::CreateJoint() {
    if (!CanCreate())
        return;
    Vector2f a, b;
    ScaledAnchors(a, b);
    b2RevoluteJointDef def;
    def.localAnchorA.Set(a.x, a.y);
    def.localAnchorB.Set(b.x, b.y);
    def.enableLimit = m_UseLimits;
    // The limits may be stored in either order, since CheckConsistency only clamps them: 90 and
    // -30 become the range -30 to 90 degrees, about -0.52 to 1.57 rad. Box2D expects lower to be
    // no greater than upper.
    def.lowerAngle = std::min(m_AngleLimits.m_LowerAngle, m_AngleLimits.m_UpperAngle) * kDegToRad2D;
    def.upperAngle = std::max(m_AngleLimits.m_LowerAngle, m_AngleLimits.m_UpperAngle) * kDegToRad2D;
    def.enableMotor = m_UseMotor;
    def.motorSpeed = m_Motor.m_MotorSpeed * kDegToRad2D;
    def.maxMotorTorque = m_Motor.m_MaximumMotorForce;
    def.referenceAngle =
        ReferenceAngle2D(m_HasSavedReferenceAngle, m_SavedReferenceAngle, GetOwnB2Body(), GetConnectedB2Body());
    FinishCreateJoint(def);
}

// Slider ------------------------------------------------------------------------------------------------------------

SliderJoint2D::~SliderJoint2D() = default;

void SliderJoint2D::Reset() {
    AnchoredJoint2D::Reset();
    m_Angle = 0;
    m_UseMotor = m_UseLimits = false;
    m_Motor = JointMotor2D();
    m_TranslationLimits = JointTranslationLimits2D();
    m_HasSavedReferenceAngle = false;
}

void SliderJoint2D::CheckConsistency() {
    AnchoredJoint2D::CheckConsistency();
    m_Angle = std::clamp(m_Angle, -1000000.0f, 1000000.0f);
    ClampMotor2D(m_Motor);
    auto& limits = m_TranslationLimits;
    limits.m_LowerTranslation = std::clamp(limits.m_LowerTranslation, -1000000.0f, 1000000.0f);
    limits.m_UpperTranslation = std::clamp(limits.m_UpperTranslation, -1000000.0f, 1000000.0f);
    // An inverted range collapses onto its lower end: 3 and 1 become 3 and 3, which pins the
    // slider at 3.
    if (limits.m_UpperTranslation < limits.m_LowerTranslation)
        limits.m_UpperTranslation = limits.m_LowerTranslation;
}

void SliderJoint2D::DestroyJoint(bool forget) {
    // Saved before the base call for the same reason as in the hinge.
    KeepReferenceAngle2D<b2PrismaticJoint>(forget, m_Joint, m_SavedReferenceAngle, m_HasSavedReferenceAngle);
    Joint2D::DestroyJoint(forget);
}

void SliderJoint2D::CreateJoint() {
    if (!CanCreate())
        return;
    Vector2f a, b;
    ScaledAnchors(a, b);
    b2PrismaticJointDef def;
    def.localAnchorA.Set(a.x, a.y);
    def.localAnchorB.Set(b.x, b.y);
    const float angle = m_Angle * kDegToRad2D;
    // The axis is a unit vector in the own body's local space, so it turns with that body: 0
    // degrees slides along local x, 90 along local y.
    def.localAxisA.Set(std::cos(angle), std::sin(angle));
    // A slider lets its bodies slide but not turn against each other, so this is the relative
    // angle the joint holds. Measuring it afresh at each rebuild would bake in any drift.
    def.referenceAngle =
        ReferenceAngle2D(m_HasSavedReferenceAngle, m_SavedReferenceAngle, GetOwnB2Body(), GetConnectedB2Body());
    def.enableLimit = m_UseLimits;
    def.lowerTranslation = std::min(m_TranslationLimits.m_LowerTranslation, m_TranslationLimits.m_UpperTranslation);
    def.upperTranslation = std::max(m_TranslationLimits.m_LowerTranslation, m_TranslationLimits.m_UpperTranslation);
    def.enableMotor = m_UseMotor;
    def.maxMotorForce = m_Motor.m_MaximumMotorForce;
    def.motorSpeed = m_Motor.m_MotorSpeed * kDegToRad2D;
    FinishCreateJoint(def);
}

// Wheel -------------------------------------------------------------------------------------------------------------

WheelJoint2D::~WheelJoint2D() = default;

void WheelJoint2D::Reset() {
    AnchoredJoint2D::Reset();
    m_Suspension = JointSuspension2D();
    m_UseMotor = false;
    m_Motor = JointMotor2D();
}

void WheelJoint2D::CheckConsistency() {
    AnchoredJoint2D::CheckConsistency();
    m_Suspension.m_DampingRatio = std::clamp(m_Suspension.m_DampingRatio, 0.0f, 1.0f);
    m_Suspension.m_Frequency = std::clamp(m_Suspension.m_Frequency, 0.0f, 1000000.0f);
    m_Suspension.m_Angle = std::clamp(m_Suspension.m_Angle, -1000000.0f, 1000000.0f);
    ClampMotor2D(m_Motor);
}

void WheelJoint2D::CreateJoint() {
    // Unlike the other joints, a wheel does not fall back to the ground body; without a connected
    // body it silently makes nothing.
    if (!CanCreate() || static_cast<Rigidbody2D*>(m_ConnectedRigidBody) == nullptr)
        return;
    Vector2f a, b;
    ScaledAnchors(a, b);
    b2WheelJointDef def;
    def.localAnchorA.Set(a.x, a.y);
    def.localAnchorB.Set(b.x, b.y);
    const float angle = m_Suspension.m_Angle / 360.0f * 2.0f * 3.1415927f;
    def.localAxisA.Set(std::cos(angle), std::sin(angle));
    def.enableMotor = m_UseMotor;
    def.maxMotorTorque = m_Motor.m_MaximumMotorForce;
    def.motorSpeed = m_Motor.m_MotorSpeed * kDegToRad2D;
    FinishCreateJoint(def);
    // The definition leaves the spring unset, so tuning has to follow creation. If
    // FinishCreateJoint gave up, there is no joint and this returns at once.
    TuneSuspension();
}

void WheelJoint2D::TuneSuspension() {
    auto* joint = static_cast<b2WheelJoint*>(GetJoint());
    if (joint == nullptr)
        return;
    // What the solver divides by: only a dynamic body moves, a fixed angle has no turning term.
    const auto inverseMass = [](const b2Body& body) {
        return body.GetType() == b2_dynamicBody && body.GetMass() > 0 ? 1 / body.GetMass() : 0.0f;
    };
    const auto inverseInertia = [](const b2Body& body) {
        if (body.GetType() != b2_dynamicBody || body.IsFixedRotation())
            return 0.0f;
        const b2Vec2 centre = body.GetLocalCenter();
        // Box2D reports inertia about the body's origin, so the parallel axis term is removed.
        // With mass 2, centre (0.5, 0) and inertia 1.5, the value about the centre is 1.5 - 2 *
        // 0.25 = 1.
        const float aboutCentre = body.GetInertia() - body.GetMass() * b2Dot(centre, centre);
        return aboutCentre > 0 ? 1 / aboutCentre : 0.0f;
    };
    const b2Body& a = *joint->GetBodyA();
    const b2Body& b = *joint->GetBodyB();
    const b2Rot qA(a.GetAngle()), qB(b.GetAngle());
    // Anchors are taken relative to the centres of mass, since that is where the bodies turn in
    // the solver.
    const b2Vec2 rA = b2Mul(qA, joint->GetLocalAnchorA() - a.GetLocalCenter());
    const b2Vec2 rB = b2Mul(qB, joint->GetLocalAnchorB() - b.GetLocalCenter());
    const b2Vec2 d = b.GetWorldCenter() + rB - a.GetWorldCenter() - rA;
    const b2Vec2 axis = b2Mul(qA, joint->GetLocalAxisA());
    // Lever arms of a push along the axis on each body. They are zero when the line of the axis
    // passes through the centre of mass, and then the inertia terms vanish.
    const float sA = b2Cross(d + rA, axis), sB = b2Cross(rB, axis);
    const float invMass = inverseMass(a) + inverseMass(b) + inverseInertia(a) * sA * sA + inverseInertia(b) * sB * sB;
    float stiffness = 0, damping = 0;
    // Two immovable bodies give an inverse mass of 0, which must not be divided by; they and a
    // frequency of 0 end with no spring at all. For masses 4 and 1 with zero lever arms, the
    // inverse is 1.25 and the mass 0.8; at 2 Hz and ratio 0.7 that makes a stiffness of about 126
    // and a damping of about 14.
    if (invMass > 0 && m_Suspension.m_Frequency > 0) {
        const float mass = 1 / invMass;
        const float omega = 2.0f * b2_pi * m_Suspension.m_Frequency;
        stiffness = mass * omega * omega;
        damping = 2.0f * mass * m_Suspension.m_DampingRatio * omega;
    }
    joint->SetStiffness(stiffness);
    joint->SetDamping(damping);
}

void TuneWheelJointSuspensions2D() {
    b2World* world = GetPhysics2DWorld();
    if (world == nullptr)
        return;
    // Walks Box2D's own list, so components without a live joint are not visited. Joints without a
    // back pointer are skipped.
    for (b2Joint* joint = world->GetJointList(); joint != nullptr; joint = joint->GetNext()) {
        // Only wheel components make wheel joints.
        if (joint->GetType() == e_wheelJoint && joint->GetUserData().pointer != 0)
            static_cast<WheelJoint2D*>(reinterpret_cast<Joint2D*>(joint->GetUserData().pointer))->TuneSuspension();
    }
}
