#pragma once

#include <limits>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/gameobject/Component.h"
#include "engine/core/object/base/ImmediateRef.h"
#include "engine/core/object/base/PPtr.h"

namespace physkit {
class Joint;
struct JointDesc;
} // namespace physkit
class Rigidbody;

namespace Tavro {

// Connects the rigid body of its own game object to another body (or to the world). The kit joint is made when the
// component awakes on an active game object; a joint whose own game object has no rigid body makes none and says so.
// Past its break force or torque the kit breaks it: the game object gets "OnJointBreak" after the step and the
// component is destroyed.
class Joint : public Component {
    TAVRO_DECLARE_OBJECT_CLASS(Joint, Component, 57, true)

    Joint(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    ~Joint() override;

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    // A connected body that is the game object's own is cleared.
    void CheckConsistency() override;

    void SetConnectedBody(Rigidbody* body);
    Rigidbody* GetConnectedBody() const;
    void SetAnchor(const Vector3f& anchor);
    Vector3f GetAnchor() const { return m_Anchor; }
    // The connected side's anchor, in the connected body's space (world space without one); auto-configured, it is
    // rewritten at each creation to where the own anchor lies.
    void SetConnectedAnchor(const Vector3f& anchor);
    Vector3f GetConnectedAnchor() const { return m_ConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool value);
    bool GetAutoConfigureConnectedAnchor() const { return m_AutoConfigureConnectedAnchor; }
    // The connected anchor's world position (storing the auto-configured one).
    Vector3f CalculateConnectedAnchor();
    void SetAxis(const Vector3f& axis);
    Vector3f GetAxis() const { return m_Axis; }
    void SetBreakForce(float force);
    float GetBreakForce() const { return m_BreakForce; }
    void SetBreakTorque(float torque);
    float GetBreakTorque() const { return m_BreakTorque; }

    bool GetEnableCollision() const { return m_EnableCollision; }
    virtual void SetEnableCollision(bool enable);

    physkit::Joint* GetKitJoint() const { return m_Joint; }
    // The kit released a broken joint.
    void ForgetKitJoint() { m_Joint = nullptr; }
    // Makes the kit joint (again). With a live joint on the same bodies only the frames in `frameMask` are computed
    // anew from the current pose (bit 1 axes and normals, bit 2 anchors); the others stay as they were.
    void Create(int frameMask = 3) { Rebuild(frameMask, RebuildKind::kCreate); }
    void Release();

protected:
    // What a rebuild of the kit joint is for. A creation puts both bodies' actors where their transforms are and
    // refreshes what is taken at creation; the setters' frame changes and the collision switch write into the live
    // joint and leave the bodies alone.
    enum class RebuildKind { kCreate, kApplyChanges, kCollisionSwitch };
    void Rebuild(int frameMask, RebuildKind kind);

    virtual int KitType() const = 0;
    // What the anchor, axis and connected-anchor setters do to the live kit joint of an active game object: the
    // frames in `mask` computed anew (bit 1 axes and normals, bit 2 anchors) and loaded into it with everything else
    // as the kit joint holds it (its limits, springs and drives wait for the next Create).
    virtual void ApplyChanges(int mask);
    // The joint's own part of the kit descriptor (limits, motors, motions), filled after the frames at a creation.
    virtual void FillKitDesc(physkit::JointDesc&) const {}
    // The second frame direction in the own body's local space; false: one perpendicular to the axis is chosen.
    virtual bool GetLocalNormal(Vector3f&) const { return false; }
    // True when the axis and the normal are world directions rather than the transform's own.
    virtual bool AxesInWorldSpace() const { return false; }
    // True when the own body goes on the kit joint's second side (the connected body or the world on the first).
    virtual bool SwapsBodies() const { return false; }
    // After a rebuild that left a kit joint, with the world axis and normal of the joint frame it computed and
    // whether it wrote the joint's frames (a new joint, or a setter's change).
    virtual void KitJointMade(const Vector3f& /*worldAxis*/, const Vector3f& /*worldNormal*/, RebuildKind /*kind*/,
                              bool /*framesWritten*/) {}

    // Meta flags of the stored form: the head's fields are shown with 0x800; every vector and rotation node of a
    // joint carries 0x200000 on its own node.
    static constexpr int32_t kHeadMetaFlags = 0x800;
    static constexpr int32_t kVectorMetaFlag = 0x200000;

    // The stored form comes in two pieces around each joint's own fields.
    // A joint without an axis of its own (the spring) stores no "m_Axis".
    template <class TransferFunction> void TransferHead(TransferFunction& transfer, bool frames, bool axis = true) {
        Super::Transfer(transfer);
        transfer.Transfer(m_ConnectedBody, "m_ConnectedBody", kHeadMetaFlags);
        if (!frames)
            return;
        transfer.Transfer(m_Anchor, "m_Anchor", kHeadMetaFlags | kVectorMetaFlag);
        if (axis)
            transfer.Transfer(m_Axis, "m_Axis", kHeadMetaFlags | kVectorMetaFlag);
        transfer.Transfer(m_AutoConfigureConnectedAnchor, "m_AutoConfigureConnectedAnchor", kHeadMetaFlags);
        transfer.Align();
        transfer.Transfer(m_ConnectedAnchor, "m_ConnectedAnchor", kHeadMetaFlags | kVectorMetaFlag);
    }
    template <class TransferFunction> void TransferTail(TransferFunction& transfer) {
        transfer.Transfer(m_BreakForce, "m_BreakForce");
        transfer.Transfer(m_BreakTorque, "m_BreakTorque");
        transfer.Transfer(m_EnableCollision, "m_EnableCollision");
    }

    physkit::Joint* m_Joint = nullptr;
    PPtr<Rigidbody> m_ConnectedBody;
    Vector3f m_Anchor;
    Vector3f m_Axis{1, 0, 0};
    bool m_AutoConfigureConnectedAnchor = true;
    Vector3f m_ConnectedAnchor;
    // Unbreakable; the kit is given the largest float for it.
    float m_BreakForce = std::numeric_limits<float>::infinity();
    float m_BreakTorque = std::numeric_limits<float>::infinity();
    bool m_EnableCollision = false;
};

} // namespace Tavro

// The joints' records show their values in the inspector (meta flag 0x800); a motor's free-spin switch is a toggle
// (0x100), its force plain.
struct JointLimits {
    float min = 0, max = 0, minBounce = 0, maxBounce = 0;
    static const char* GetTypeString() { return "JointLimits"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(min, "min", 0x800);
        transfer.Transfer(max, "max", 0x800);
        transfer.Transfer(minBounce, "minBounce", 0x800);
        transfer.Transfer(maxBounce, "maxBounce", 0x800);
    }
};
struct JointMotor {
    float targetVelocity = 0, force = 0;
    int32_t freeSpin = 0;
    static const char* GetTypeString() { return "JointMotor"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(targetVelocity, "targetVelocity", 0x800);
        transfer.Transfer(force, "force");
        transfer.Transfer(freeSpin, "freeSpin", 0x100);
    }
};
// Pulls the hinge towards `targetPosition` (degrees) with `spring`, against the relative turn rate with `damper`.
struct JointSpring {
    float spring = 0, damper = 0, targetPosition = 0;
    static const char* GetTypeString() { return "JointSpring"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(spring, "spring", 0x800);
        transfer.Transfer(damper, "damper", 0x800);
        transfer.Transfer(targetPosition, "targetPosition", 0x800);
    }
};

class HingeJoint : public Tavro::Joint {
    TAVRO_DECLARE_OBJECT_CLASS(HingeJoint, Tavro::Joint, 59, false)
    HingeJoint(MemLabelId label, ObjectCreationMode mode) : Tavro::Joint(label, mode) {}
    ~HingeJoint() override;
    void Reset() override;

    void SetUseLimits(bool use);
    void SetLimits(const JointLimits& limits);
    void SetUseMotor(bool use);
    void SetMotor(const JointMotor& motor);
    void SetUseSpring(bool use);
    void SetSpring(const JointSpring& spring);

    bool useLimits = false;
    JointLimits limits;
    bool useMotor = false;
    JointMotor motor;
    bool useSpring = false;
    JointSpring spring;

    static const char* GetTypeString() { return "HingeJoint"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        TransferHead(transfer, true);
        transfer.Transfer(useSpring, "m_UseSpring");
        transfer.Align();
        transfer.Transfer(spring, "m_Spring");
        transfer.Transfer(useMotor, "m_UseMotor");
        transfer.Align();
        transfer.Transfer(motor, "m_Motor");
        transfer.Transfer(useLimits, "m_UseLimits");
        transfer.Align();
        transfer.Transfer(limits, "m_Limits");
        TransferTail(transfer);
    }

protected:
    int KitType() const override;
    void FillKitDesc(physkit::JointDesc& desc) const override;
};

class FixedJoint : public Tavro::Joint {
    TAVRO_DECLARE_OBJECT_CLASS(FixedJoint, Tavro::Joint, 138, false)
    FixedJoint(MemLabelId label, ObjectCreationMode mode) : Tavro::Joint(label, mode) {}
    ~FixedJoint() override;

    // Only the connected body of the head is stored: anchor and axis start from their defaults after loading.
    static const char* GetTypeString() { return "FixedJoint"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        TransferHead(transfer, false);
        TransferTail(transfer);
    }

protected:
    // The kit's six-axis joint with every motion locked.
    void FillKitDesc(physkit::JointDesc& desc) const override;
    int KitType() const override;
};

// Holds the distance between the two anchors between a minimum and a maximum (either order) with a damped spring:
// the kit's distance joint.
class SpringJoint : public Tavro::Joint {
    TAVRO_DECLARE_OBJECT_CLASS(SpringJoint, Tavro::Joint, 145, false)
    SpringJoint(MemLabelId label, ObjectCreationMode mode) : Tavro::Joint(label, mode) {}
    ~SpringJoint() override;
    void Reset() override;

    float m_Spring = 2;
    float m_Damper = 0.2f;
    float m_MinDistance = 0;
    float m_MaxDistance = 0.5f;

    static const char* GetTypeString() { return "SpringJoint"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        TransferHead(transfer, true, false);
        transfer.Transfer(m_Spring, "m_Spring", kHeadMetaFlags);
        transfer.Transfer(m_Damper, "m_Damper", kHeadMetaFlags);
        transfer.Transfer(m_MinDistance, "m_MinDistance", kHeadMetaFlags);
        transfer.Transfer(m_MaxDistance, "m_MaxDistance", kHeadMetaFlags);
        TransferTail(transfer);
    }

protected:
    int KitType() const override;
    void FillKitDesc(physkit::JointDesc& desc) const override;
};

// A limit that may be soft: the limit itself (degrees for angles, a distance for the linear limit) and how it
// bounces and springs: with a spring it is soft, past it the spring and damper push back; without one it is hard
// and the bounciness (0 to 1) sends back that share of the speed that reached it.
struct SoftJointLimit {
    float limit = 0, bounciness = 0, spring = 0, damper = 0;
    static const char* GetTypeString() { return "SoftJointLimit"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(limit, "limit", 0x800);
        transfer.Transfer(bounciness, "bounciness", 0x800);
        transfer.Transfer(spring, "spring", 0x800);
        transfer.Transfer(damper, "damper", 0x800);
    }
};

struct JointDrive {
    int32_t mode = 0;
    float positionSpring = 0, positionDamper = 0, maximumForce = 3.4028235e38f;
    static const char* GetTypeString() { return "JointDrive"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.SetVersion(2);
        transfer.Transfer(mode, "mode", 0x800);
        transfer.Transfer(positionSpring, "positionSpring", 0x800);
        transfer.Transfer(positionDamper, "positionDamper", 0x800);
        transfer.Transfer(maximumForce, "maximumForce", 0x800);
    }
};

// The ragdoll joint: no linear motion, twist about the axis between a low and a high limit, swing about the swing
// axis and the third direction within one limit each.
class CharacterJoint : public Tavro::Joint {
    TAVRO_DECLARE_OBJECT_CLASS(CharacterJoint, Tavro::Joint, 144, false)
    CharacterJoint(MemLabelId label, ObjectCreationMode mode) : Tavro::Joint(label, mode) {}
    ~CharacterJoint() override;
    void Reset() override;
    // Twist limits within [-180, 180], swing limits within [0, 180] (silently).
    void CheckConsistency() override;
    void SetSwingAxis(const Vector3f& axis);

    Vector3f m_SwingAxis{0, 1, 0};
    SoftJointLimit m_LowTwistLimit{-20};
    SoftJointLimit m_HighTwistLimit{70};
    SoftJointLimit m_Swing1Limit{40};
    SoftJointLimit m_Swing2Limit{0};

    // The angular drive (not stored): the swing, twist and slerp drives all take this type, spring, damper and
    // force limit, towards the orientation the body had when the kit joint was made and at the target angular
    // velocity. Type 0 (the only one anything here sets) leaves the drives off. The gains start at Reset's values,
    // so a loaded joint has them too.
    uint8_t m_AngularDriveType = 0;
    float m_AngularDriveSpring = 50;
    float m_AngularDriveDamper = 5;
    float m_AngularDriveMaximumForce = 20;
    Vector3f m_TargetAngularVelocity;
    // The body's world rotation when the kit joint was last made, and the joint frame's rotation relative to the
    // body's (written with the frames).
    Quaternionf m_CreationRotation{0, 0, 0, 1};
    Quaternionf m_FrameRotation{0, 0, 0, 1};

    static const char* GetTypeString() { return "CharacterJoint"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        TransferHead(transfer, true);
        transfer.Transfer(m_SwingAxis, "m_SwingAxis", kVectorMetaFlag);
        transfer.Transfer(m_LowTwistLimit, "m_LowTwistLimit");
        transfer.Transfer(m_HighTwistLimit, "m_HighTwistLimit");
        transfer.Transfer(m_Swing1Limit, "m_Swing1Limit");
        transfer.Transfer(m_Swing2Limit, "m_Swing2Limit");
        TransferTail(transfer);
    }

protected:
    int KitType() const override;
    void FillKitDesc(physkit::JointDesc& desc) const override;
    bool GetLocalNormal(Vector3f& out) const override;
    void KitJointMade(const Vector3f& worldAxis, const Vector3f& worldNormal, RebuildKind kind,
                      bool framesWritten) override;
};

// The whole six-axis joint: per-axis motion (0 locked, 1 limited, 2 free), limits, drives towards target positions,
// orientations and velocities, and projection. Drive modes: bit 1 position, bit 2 velocity.
class ConfigurableJoint : public Tavro::Joint {
    TAVRO_DECLARE_OBJECT_CLASS(ConfigurableJoint, Tavro::Joint, 153, false)
    ConfigurableJoint(MemLabelId label, ObjectCreationMode mode) : Tavro::Joint(label, mode) {}
    ~ConfigurableJoint() override;
    void Reset() override;
    void SetSecondaryAxis(const Vector3f& axis);

    // Cleared by the constructor; Reset gives (0, 1, 0).
    Vector3f m_SecondaryAxis{0, 0, 0};
    int32_t m_XMotion = 2, m_YMotion = 2, m_ZMotion = 2;
    int32_t m_AngularXMotion = 2, m_AngularYMotion = 2, m_AngularZMotion = 2;
    SoftJointLimit m_LinearLimit, m_LowAngularXLimit, m_HighAngularXLimit, m_AngularYLimit, m_AngularZLimit;
    Vector3f m_TargetPosition, m_TargetVelocity;
    JointDrive m_XDrive, m_YDrive, m_ZDrive;
    Quaternionf m_TargetRotation{0, 0, 0, 1};
    Vector3f m_TargetAngularVelocity;
    int32_t m_RotationDriveMode = 0;
    JointDrive m_AngularXDrive, m_AngularYZDrive, m_SlerpDrive;
    int32_t m_ProjectionMode = 0;
    float m_ProjectionDistance = 0.1f;
    float m_ProjectionAngle = 5;
    bool m_ConfiguredInWorldSpace = false;
    bool m_SwapBodies = false;

    // Hands the drives, targets and projection to the live kit joint (after a change of those fields). With swapped
    // bodies the own body is the kit joint's second actor, the connected body (or the world) its first.
    void ApplyDrive();

    static const char* GetTypeString() { return "ConfigurableJoint"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        TransferHead(transfer, true);
        transfer.Transfer(m_SecondaryAxis, "m_SecondaryAxis", kVectorMetaFlag);
        transfer.Transfer(m_XMotion, "m_XMotion");
        transfer.Transfer(m_YMotion, "m_YMotion");
        transfer.Transfer(m_ZMotion, "m_ZMotion");
        transfer.Transfer(m_AngularXMotion, "m_AngularXMotion");
        transfer.Transfer(m_AngularYMotion, "m_AngularYMotion");
        transfer.Transfer(m_AngularZMotion, "m_AngularZMotion");
        transfer.Transfer(m_LinearLimit, "m_LinearLimit");
        transfer.Transfer(m_LowAngularXLimit, "m_LowAngularXLimit");
        transfer.Transfer(m_HighAngularXLimit, "m_HighAngularXLimit");
        transfer.Transfer(m_AngularYLimit, "m_AngularYLimit");
        transfer.Transfer(m_AngularZLimit, "m_AngularZLimit");
        transfer.Transfer(m_TargetPosition, "m_TargetPosition", kVectorMetaFlag);
        transfer.Transfer(m_TargetVelocity, "m_TargetVelocity", kVectorMetaFlag);
        transfer.Transfer(m_XDrive, "m_XDrive");
        transfer.Transfer(m_YDrive, "m_YDrive");
        transfer.Transfer(m_ZDrive, "m_ZDrive");
        transfer.Transfer(m_TargetRotation, "m_TargetRotation", kVectorMetaFlag);
        transfer.Transfer(m_TargetAngularVelocity, "m_TargetAngularVelocity", kVectorMetaFlag);
        transfer.Transfer(m_RotationDriveMode, "m_RotationDriveMode");
        transfer.Transfer(m_AngularXDrive, "m_AngularXDrive");
        transfer.Transfer(m_AngularYZDrive, "m_AngularYZDrive");
        transfer.Transfer(m_SlerpDrive, "m_SlerpDrive");
        transfer.Transfer(m_ProjectionMode, "m_ProjectionMode");
        transfer.Transfer(m_ProjectionDistance, "m_ProjectionDistance");
        transfer.Transfer(m_ProjectionAngle, "m_ProjectionAngle");
        transfer.Transfer(m_ConfiguredInWorldSpace, "m_ConfiguredInWorldSpace");
        transfer.Transfer(m_SwapBodies, "m_SwapBodies");
        transfer.Align();
        TransferTail(transfer);
    }

protected:
    int KitType() const override;
    void FillKitDesc(physkit::JointDesc& desc) const override;
    bool GetLocalNormal(Vector3f& out) const override;
    bool AxesInWorldSpace() const override { return m_ConfiguredInWorldSpace; }
    bool SwapsBodies() const override { return m_SwapBodies; }
};
