#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/ImmediateRef.h"
#include "engine/core/object/PPtr.h"

namespace physkit {
class Joint;
}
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

    void SetConnectedBody(Rigidbody* body);
    Rigidbody* GetConnectedBody() const;
    void SetAnchor(const Vector3f& anchor);
    Vector3f GetAnchor() const { return m_Anchor; }
    void SetAxis(const Vector3f& axis);
    Vector3f GetAxis() const { return m_Axis; }
    void SetBreakForce(float force);
    float GetBreakForce() const { return m_BreakForce; }
    void SetBreakTorque(float torque);
    float GetBreakTorque() const { return m_BreakTorque; }

    bool GetEnableCollision() const { return m_EnableCollision; }
    void SetEnableCollision(bool enable);

    physkit::Joint* GetKitJoint() const { return m_Joint; }
    // The kit released a broken joint.
    void ForgetKitJoint() { m_Joint = nullptr; }
    void Create();
    void Release();

protected:
    virtual int KitType() const = 0;

    // The stored form comes in two pieces around each joint's own fields.
    template <class TransferFunction> void TransferHead(TransferFunction& transfer, bool frames) {
        Super::Transfer(transfer);
        transfer.Transfer(m_ConnectedBody, "m_ConnectedBody");
        if (!frames)
            return;
        transfer.Transfer(m_Anchor, "m_Anchor");
        transfer.Transfer(m_Axis, "m_Axis");
        transfer.Transfer(m_AutoConfigureConnectedAnchor, "m_AutoConfigureConnectedAnchor");
        transfer.Align();
        transfer.Transfer(m_ConnectedAnchor, "m_ConnectedAnchor");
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
    float m_BreakForce = 3.4028235e38f;
    float m_BreakTorque = 3.4028235e38f;
    bool m_EnableCollision = false;
};

} // namespace Tavro

struct JointLimits {
    float min = 0, max = 0, minBounce = 0, maxBounce = 0;
    static const char* GetTypeString() { return "JointLimits"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(min, "min");
        transfer.Transfer(max, "max");
        transfer.Transfer(minBounce, "minBounce");
        transfer.Transfer(maxBounce, "maxBounce");
    }
};
struct JointMotor {
    float targetVelocity = 0, force = 0;
    int32_t freeSpin = 0;
    static const char* GetTypeString() { return "JointMotor"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(targetVelocity, "targetVelocity");
        transfer.Transfer(force, "force");
        transfer.Transfer(freeSpin, "freeSpin");
    }
};
// Pulls the hinge towards `targetPosition` (degrees) with `spring`, against the relative turn rate with `damper`.
struct JointSpring {
    float spring = 0, damper = 0, targetPosition = 0;
    static const char* GetTypeString() { return "JointSpring"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(spring, "spring");
        transfer.Transfer(damper, "damper");
        transfer.Transfer(targetPosition, "targetPosition");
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
    int KitType() const override;
};
