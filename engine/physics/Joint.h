#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/ImmediateRef.h"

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

    physkit::Joint* GetKitJoint() const { return m_Joint; }
    // The kit released a broken joint.
    void ForgetKitJoint() { m_Joint = nullptr; }
    void Create();
    void Release();

protected:
    virtual int KitType() const = 0;

    physkit::Joint* m_Joint = nullptr;
    int32_t m_ConnectedBody = 0; // instance ID
    Vector3f m_Anchor;
    Vector3f m_Axis{1, 0, 0};
    float m_BreakForce = 3.4028235e38f;
    float m_BreakTorque = 3.4028235e38f;
};

} // namespace Tavro

struct JointLimits {
    float min = 0, max = 0, minBounce = 0, maxBounce = 0;
};
struct JointMotor {
    float targetVelocity = 0, force = 0;
    bool freeSpin = false;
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

    bool useLimits = false;
    JointLimits limits;
    bool useMotor = false;
    JointMotor motor;

protected:
    int KitType() const override;
};

class FixedJoint : public Tavro::Joint {
    TAVRO_DECLARE_OBJECT_CLASS(FixedJoint, Tavro::Joint, 138, false)
    FixedJoint(MemLabelId label, ObjectCreationMode mode) : Tavro::Joint(label, mode) {}
    ~FixedJoint() override;

protected:
    int KitType() const override;
};
