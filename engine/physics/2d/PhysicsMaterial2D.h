#pragma once

#include "engine/core/object/base/NamedObject.h"
#include "engine/serialize/SerializeFlags.h"

// The surface of 2D colliders: friction and bounciness, copied into a collider's fixtures when it builds them (a
// later change reaches colliders only at their next rebuild).
class PhysicsMaterial2D : public NamedObject {
    TAVRO_DECLARE_OBJECT_CLASS(PhysicsMaterial2D, NamedObject, 62, false)

    PhysicsMaterial2D(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    ~PhysicsMaterial2D() override;

    void Reset() override;
    void CheckConsistency() override;

    float GetFriction() const { return m_Friction; }
    void SetFriction(float value) { m_Friction = value; }
    float GetBounciness() const { return m_Bounciness; }
    void SetBounciness(float value) { m_Bounciness = value; }

    static const char* GetTypeString() { return "PhysicsMaterial2D"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        // The stored form marks both values with flag 2048, as files written for this class carry it.
        transfer.Transfer(m_Friction, "friction", kEditorDisplaysCharacterMask);
        transfer.Transfer(m_Bounciness, "bounciness", kEditorDisplaysCharacterMask);
    }

private:
    float m_Friction = 0.4f;
    float m_Bounciness = 0;
};
