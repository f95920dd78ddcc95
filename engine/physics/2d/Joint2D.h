#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/core/object/messages/Behaviour.h"
#include "engine/core/object/base/PPtr.h"

struct b2JointDef;
class b2Joint;
class b2Body;
class Rigidbody2D;

// A link between the 2D body of its own game object and a connected 2D body (or the world's ground body when none
// is connected). The Box2D joint exists while the component is enabled on an active game object; a body's
// destruction takes the joint with it until the next trigger (enabling, activation, a changed anchor). Without a
// Rigidbody2D of its own the component makes no joint and says so.
class Joint2D : public Behaviour {
    TAVRO_DECLARE_OBJECT_CLASS(Joint2D, Behaviour, 230, true)

    Joint2D(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    ~Joint2D() override;

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    b2Joint* GetJoint() const { return m_Joint; }
    // The world destroyed the Box2D joint together with one of its bodies.
    void ForgetJoint() { m_Joint = nullptr; }
    void RecreateJoint(bool forget);
    virtual void DestroyJoint(bool forget);

    Rigidbody2D* GetConnectedBody() const;
    void SetConnectedBody(Rigidbody2D* body);
    bool GetCollideConnected() const { return m_CollideConnected; }
    void SetCollideConnected(bool value);

    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_CollideConnected, "m_CollideConnected");
        transfer.Align();
        transfer.Transfer(m_ConnectedRigidBody, "m_ConnectedRigidBody");
    }

protected:
    virtual void CreateJoint() = 0;
    // Preconditions every concrete joint checks first: an active game object, and an active connected one if set.
    bool CanCreate() const;
    b2Body* GetOwnB2Body() const;
    b2Body* GetConnectedB2Body() const;
    void FinishCreateJoint(b2JointDef& def);

    b2Joint* m_Joint = nullptr;
    PPtr<Rigidbody2D> m_ConnectedRigidBody;
    bool m_CollideConnected = false;
};

class AnchoredJoint2D : public Joint2D {
    TAVRO_DECLARE_OBJECT_CLASS(AnchoredJoint2D, Joint2D, 229, true)
    AnchoredJoint2D(MemLabelId label, ObjectCreationMode mode) : Joint2D(label, mode) {}
    ~AnchoredJoint2D() override;

    void Reset() override;
    void CheckConsistency() override;
    Vector2f GetAnchor() const { return m_Anchor; }
    void SetAnchor(const Vector2f& anchor);
    Vector2f GetConnectedAnchor() const { return m_ConnectedAnchor; }
    void SetConnectedAnchor(const Vector2f& anchor);

    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        // Both anchor nodes carry the vector meta flag.
        transfer.Transfer(m_Anchor, "m_Anchor", 0x200000);
        transfer.Transfer(m_ConnectedAnchor, "m_ConnectedAnchor", 0x200000);
    }

protected:
    // The anchors scaled by the own and the connected transforms' world scales (the connected anchor is a world
    // point without a connected body).
    void ScaledAnchors(Vector2f& anchorA, Vector2f& anchorB) const;

    Vector2f m_Anchor;
    Vector2f m_ConnectedAnchor;
};

// Keeps the anchors at a distance; with "m_MaxDistanceOnly" only as a maximum (a rope).
class DistanceJoint2D : public AnchoredJoint2D {
    TAVRO_DECLARE_OBJECT_CLASS(DistanceJoint2D, AnchoredJoint2D, 232, false)
    DistanceJoint2D(MemLabelId label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}
    ~DistanceJoint2D() override;
    void Reset() override;
    void CheckConsistency() override;

    float m_Distance = 1;
    bool m_MaxDistanceOnly = false;

    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_Distance, "m_Distance");
        transfer.Transfer(m_MaxDistanceOnly, "m_MaxDistanceOnly");
        transfer.Align();
    }

protected:
    void CreateJoint() override;
};

// Pulls the anchors towards a distance like a damped spring (frequency 0: a rigid distance).
class SpringJoint2D : public AnchoredJoint2D {
    TAVRO_DECLARE_OBJECT_CLASS(SpringJoint2D, AnchoredJoint2D, 231, false)
    SpringJoint2D(MemLabelId label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}
    ~SpringJoint2D() override;
    void Reset() override;
    void CheckConsistency() override;

    float m_Distance = 1;
    float m_DampingRatio = 0;
    float m_Frequency = 1;

    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_Distance, "m_Distance");
        transfer.Transfer(m_DampingRatio, "m_DampingRatio");
        transfer.Transfer(m_Frequency, "m_Frequency");
    }

protected:
    void CreateJoint() override;
};

struct JointMotor2D {
    float m_MotorSpeed = 0;
    float m_MaximumMotorForce = 10000;
    static const char* GetTypeString() { return "JointMotor2D"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_MotorSpeed, "m_MotorSpeed");
        transfer.Transfer(m_MaximumMotorForce, "m_MaximumMotorForce");
    }
};

struct JointAngleLimit2D {
    float m_LowerAngle = 0;
    float m_UpperAngle = 359;
    static const char* GetTypeString() { return "JointAngleLimit2D"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_LowerAngle, "m_LowerAngle");
        transfer.Transfer(m_UpperAngle, "m_UpperAngle");
    }
};

struct JointTranslationLimits2D {
    float m_LowerTranslation = 0;
    float m_UpperTranslation = 0;
    static const char* GetTypeString() { return "JointTranslationLimits2D"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_LowerTranslation, "m_LowerTranslation");
        transfer.Transfer(m_UpperTranslation, "m_UpperTranslation");
    }
};

struct JointSuspension2D {
    float m_DampingRatio = 0.7f;
    float m_Frequency = 2;
    float m_Angle = 90;
    static const char* GetTypeString() { return "JointSuspension2D"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.SetVersion(2);
        transfer.Transfer(m_DampingRatio, "m_DampingRatio");
        transfer.Transfer(m_Frequency, "m_Frequency");
        transfer.Transfer(m_Angle, "m_Angle");
    }
};

// The hinge and the slider keep their rest angle across recreations (a transform change while playing); destroying
// the component, Reset, or a recreation outside play forgets it.
class HingeJoint2D : public AnchoredJoint2D {
    TAVRO_DECLARE_OBJECT_CLASS(HingeJoint2D, AnchoredJoint2D, 233, false)
    HingeJoint2D(MemLabelId label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}
    ~HingeJoint2D() override;
    void Reset() override;
    void CheckConsistency() override;
    void DestroyJoint(bool forget) override;

    bool m_UseMotor = false;
    JointMotor2D m_Motor;
    bool m_UseLimits = false;
    JointAngleLimit2D m_AngleLimits;

    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_UseMotor, "m_UseMotor");
        transfer.Align();
        transfer.Transfer(m_Motor, "m_Motor");
        transfer.Transfer(m_UseLimits, "m_UseLimits");
        transfer.Align();
        transfer.Transfer(m_AngleLimits, "m_AngleLimits");
    }

protected:
    void CreateJoint() override;

private:
    float m_SavedReferenceAngle = 0;
    bool m_HasSavedReferenceAngle = false;
};

class SliderJoint2D : public AnchoredJoint2D {
    TAVRO_DECLARE_OBJECT_CLASS(SliderJoint2D, AnchoredJoint2D, 234, false)
    SliderJoint2D(MemLabelId label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}
    ~SliderJoint2D() override;
    void Reset() override;
    void CheckConsistency() override;
    void DestroyJoint(bool forget) override;

    float m_Angle = 0;
    bool m_UseMotor = false;
    JointMotor2D m_Motor;
    bool m_UseLimits = false;
    JointTranslationLimits2D m_TranslationLimits;

    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.SetVersion(2);
        Super::Transfer(transfer);
        transfer.Transfer(m_Angle, "m_Angle");
        transfer.Transfer(m_UseMotor, "m_UseMotor");
        transfer.Align();
        transfer.Transfer(m_Motor, "m_Motor");
        transfer.Transfer(m_UseLimits, "m_UseLimits");
        transfer.Align();
        transfer.Transfer(m_TranslationLimits, "m_TranslationLimits");
    }

protected:
    void CreateJoint() override;

private:
    float m_SavedReferenceAngle = 0;
    bool m_HasSavedReferenceAngle = false;
};

// A wheel on a suspension axis; needs a connected body.
class WheelJoint2D : public AnchoredJoint2D {
    TAVRO_DECLARE_OBJECT_CLASS(WheelJoint2D, AnchoredJoint2D, 235, false)
    WheelJoint2D(MemLabelId label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}
    ~WheelJoint2D() override;
    void Reset() override;
    void CheckConsistency() override;

    JointSuspension2D m_Suspension;
    bool m_UseMotor = false;
    JointMotor2D m_Motor;

    // The library's wheel joint takes a spring stiffness and damping, not a frequency and damping ratio: they are
    // worked out from the joint's effective mass along its axis at the bodies' present pose, rotational terms of
    // both bodies included, so the suspension keeps its frequency as the anchors turn about the centres of mass
    // and as masses change. Run at creation and before every step.
    void TuneSuspension();

    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_Suspension, "m_Suspension");
        transfer.Transfer(m_UseMotor, "m_UseMotor");
        transfer.Align();
        transfer.Transfer(m_Motor, "m_Motor");
    }

protected:
    void CreateJoint() override;
};

// Every wheel joint of the world tunes its suspension for the coming step.
void TuneWheelJointSuspensions2D();
