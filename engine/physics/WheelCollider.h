#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/serialize/SerializeFlags.h"

// One tire force curve (see physkit::TireFunctionDesc for how the kit reads it).
struct WheelFrictionCurve {
    float extremumSlip = 1.0f;
    float extremumValue = 0.02f;
    float asymptoteSlip = 2.0f;
    float asymptoteValue = 0.01f;
    float stiffnessFactor = 1000000.0f;
    static const char* GetTypeString() { return "WheelFrictionCurve"; }
    bool operator==(const WheelFrictionCurve&) const = default;
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(extremumSlip, "extremumSlip", kEditorDisplaysCharacterMask);
        transfer.Transfer(extremumValue, "extremumValue", kEditorDisplaysCharacterMask);
        transfer.Transfer(asymptoteSlip, "asymptoteSlip", kEditorDisplaysCharacterMask);
        transfer.Transfer(asymptoteValue, "asymptoteValue", kEditorDisplaysCharacterMask);
        transfer.Transfer(stiffnessFactor, "stiffnessFactor", kEditorDisplaysCharacterMask);
    }
};

// A vehicle wheel on the actor of the nearest rigid body (itself or an ancestor): a suspension ray along the
// object's -Y, a spring and damper, and forward and sideways tire curves, simulated by the kit's wheel shape before
// every step. Without a rigid body it logs and makes no shape. It is never a trigger and has no physic material;
// its stored form skips the collider base's material and trigger fields. The class registers the collider's
// "OnTransformChanged" handler for itself; it reaches the wheel's own TransformChanged, which never re-creates the
// shape on a re-parent.
//
// Setters store the value and push it into a live shape, waking its body. The engine drives no wheel: the kit
// shape's motor torque, brake torque and steer angle stay 0, and nothing here reads its speed or ground contact.
class WheelCollider : public Collider {
    TAVRO_DECLARE_OBJECT_CLASS(WheelCollider, Collider, 146, false)
    WheelCollider(MemLabelId label, ObjectCreationMode mode) : Collider(label, mode) {}
    ~WheelCollider() override;
    static void InitializeClass();
    // Nothing to undo.
    static void CleanupClass() {}

    void Reset() override;
    void ResetToFit() override;
    bool SupportsMaterial() const override { return false; }
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void TransformChanged(int mask) override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Component::Transfer(transfer);
        transfer.Transfer(m_Center, "m_Center", 0x200000); // the vector meta flag on the centre's node
        transfer.Transfer(m_Radius, "m_Radius", kEditorDisplaysCharacterMask);
        transfer.Transfer(m_SuspensionDistance, "m_SuspensionDistance", kEditorDisplaysCharacterMask);
        transfer.Transfer(m_SuspensionSpring, "m_SuspensionSpring", kEditorDisplaysCharacterMask);
        transfer.Transfer(m_Mass, "m_Mass", kEditorDisplaysCharacterMask);
        transfer.Transfer(m_ForwardFriction, "m_ForwardFriction");
        transfer.Transfer(m_SidewaysFriction, "m_SidewaysFriction");
        transfer.Transfer(m_Enabled, "m_Enabled", kHideInEditorMask | kTreatIntegerValueAsBoolean);
        transfer.Align();
    }

    Vector3f GetCenter() const override { return m_Center; }
    void SetCenter(const Vector3f& center);
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    float GetSuspensionDistance() const { return m_SuspensionDistance; }
    void SetSuspensionDistance(float distance);
    const JointSpring& GetSuspensionSpring() const { return m_SuspensionSpring; }
    void SetSuspensionSpring(const JointSpring& spring);
    float GetMass() const { return m_Mass; }
    void SetMass(float mass);
    const WheelFrictionCurve& GetForwardFriction() const { return m_ForwardFriction; }
    void SetForwardFriction(const WheelFrictionCurve& curve);
    const WheelFrictionCurve& GetSidewaysFriction() const { return m_SidewaysFriction; }
    void SetSidewaysFriction(const WheelFrictionCurve& curve);

    // |size x Y scale|, at least 0.00001.
    float GetScaledRadius() const;
    float GetScaledSuspensionDistance() const;
    void ScaleChanged();

protected:
    bool FillShape(physkit::ShapeDesc& desc) const override;
    void Create(const Rigidbody* skip) override;

private:
    void WakeBody();

    Vector3f m_Center;
    // Fields no constructor value is given for start at their Reset values.
    float m_Radius = 1.0f;
    float m_SuspensionDistance = 0.1f;
    JointSpring m_SuspensionSpring{1.0f, 0.0f, 0.0f};
    float m_Mass = 1.0f;
    WheelFrictionCurve m_ForwardFriction;
    WheelFrictionCurve m_SidewaysFriction;
};
