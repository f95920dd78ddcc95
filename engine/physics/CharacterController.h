#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "platform/runtime/Object.h"

namespace physkit {
class Controller;
}
struct RootMotionData;

// A capsule that moves by `Move`: it sweeps through the scene, slides along what it meets and climbs steps up to
// its step offset. It is a collider whose shape belongs to the kit controller's own kinematic actor.
class CharacterController : public Collider {
    TAVRO_DECLARE_OBJECT_CLASS(CharacterController, Collider, 143, false)
    CharacterController(MemLabelId label, ObjectCreationMode mode) : Collider(label, mode) {}
    ~CharacterController() override;
    static void InitializeClass();

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void TransformChanged(int mask) override;
    void Cleanup() override;
    void Create(const Rigidbody* skip) override;
    // Pushes the scaled radius and height to the live kit controller.
    void ScaleChanged();
    // Radius and height to reach the far corner of the object's local bounds from its origin; 0.5 and 2 without.
    void ResetToFit() override;
    // A controller is never a trigger: asking for one is logged and the flag stays clear.
    void SetIsTrigger(bool trigger) override;
    // The capsule's box: the world centre, extents (r, h/2 + r, r) of the scaled kit capsule.
    AABB GetBounds() const override;
    physkit::Controller* GetKitController() const { return m_Controller; }

    // The component's fields and then its own: a loaded controller has no material, is no trigger and is enabled.
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Component::Transfer(transfer);
        transfer.SetVersion(2);
        const int32_t kEditorDisplaysCharacter = 0x800;
        transfer.Transfer(m_Height, "m_Height", kEditorDisplaysCharacter);
        transfer.Transfer(m_Radius, "m_Radius", kEditorDisplaysCharacter);
        transfer.Transfer(m_SlopeLimit, "m_SlopeLimit", kEditorDisplaysCharacter);
        transfer.Transfer(m_StepOffset, "m_StepOffset", kEditorDisplaysCharacter);
        transfer.Transfer(m_SkinWidth, "m_SkinWidth", kEditorDisplaysCharacter);
        transfer.Transfer(m_MinMoveDistance, "m_MinMoveDistance");
        transfer.Transfer(m_Center, "m_Center", 0x200000); // the vector meta flag on the centre's node
    }
    // Collision flags: 1 sides, 2 above, 4 below.
    int Move(const Vector3f& motion);
    bool IsGrounded() const { return (m_LastFlags & 4) != 0; }
    int GetCollisionFlags() const { return m_LastFlags; }
    Vector3f GetVelocity() const { return m_Velocity; }
    // "OnAnimatorMoveBuiltin": moves the capsule by the root motion, its height by gravity in the gravity weight's
    // share (the fall speed builds up over the frames until it lands), and turns the object to the motion's
    // rotation. A disabled controller leaves the record alone (false).
    bool ApplyRootMotion(RootMotionData& data);
    float GetVerticalSpeed() const { return m_VerticalSpeed; }

    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    float GetHeight() const { return m_Height; }
    void SetHeight(float height);
    float GetStepOffset() const { return m_StepOffset; }
    void SetStepOffset(float offset);
    float GetSlopeLimit() const { return m_SlopeLimit; }
    void SetSlopeLimit(float degrees);
    Vector3f GetCenter() const override { return m_Center; }
    void SetCenter(const Vector3f& center);
    // Off, the controller's kinematic actor takes part in no collision. Not stored: on from construction, handed to
    // the kit controller at each creation and at once to a live one.
    bool GetDetectCollisions() const { return m_DetectCollisions; }
    void SetDetectCollisions(bool detect);

protected:
    bool FillShape(physkit::ShapeDesc& desc) const override;

private:
    void CreateController();
    void ReleaseController();

    physkit::Controller* m_Controller = nullptr;
    float m_Height = 2;
    float m_Radius = 0.3f;
    float m_SlopeLimit = 45;
    float m_StepOffset = 0.3f;
    float m_SkinWidth = 0.08f;
    float m_MinMoveDistance = 0;
    Vector3f m_Center;
    Vector3f m_Velocity;
    int m_LastFlags = 0;
    float m_VerticalSpeed = 0;
    bool m_DetectCollisions = true;
};

// Makes the script argument of "OnControllerColliderHit" (installed with the script bindings): the controller, the
// collider it touched, the world point and normal, the move's direction and length.
using ControllerHitObjectFactory = Ref<System::Object> (*)(CharacterController& controller, Collider* collider,
                                                           const Vector3f& point, const Vector3f& normal,
                                                           const Vector3f& direction, float length);
void SetControllerHitObjectFactory(ControllerHitObjectFactory factory);
