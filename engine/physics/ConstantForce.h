#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/core/object/messages/Behaviour.h"
#include "engine/core/object/messages/BehaviourManager.h"

// Pushes its game object's rigid body with the same forces and torques every fixed step: a force and a torque in
// world space, and a force and a torque in the body's own space. A kinematic body is not moved.
class ConstantForce : public Behaviour {
    TAVRO_DECLARE_OBJECT_CLASS(ConstantForce, Behaviour, 75, false)

    ConstantForce(MemLabelId label, ObjectCreationMode mode);
    ~ConstantForce() override;

    void Reset() override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    Vector3f m_Force;
    Vector3f m_RelativeForce;
    Vector3f m_Torque;
    Vector3f m_RelativeTorque;

    static const char* GetTypeString() { return "ConstantForce"; }
    // Each force vector's node carries the vector meta flag 0x200000.
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_Force, "m_Force", 0x200000);
        transfer.Transfer(m_RelativeForce, "m_RelativeForce", 0x200000);
        transfer.Transfer(m_Torque, "m_Torque", 0x200000);
        transfer.Transfer(m_RelativeTorque, "m_RelativeTorque", 0x200000);
    }

private:
    BehaviourListNode m_FixedUpdateNode;
};
