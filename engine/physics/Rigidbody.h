#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/base/ListNode.h"
#include "engine/core/object/gameobject/Component.h"

namespace physkit {
class Actor;
}
struct RootMotionData;
class Rigidbody;

// What the physics manager keeps per interpolated body: the pose of the last fixed step (for "m_Interpolate" 1) and
// whether the body was teleported since (then the frame's interpolation leaves its transform alone until the next
// step clears the flag). A body owns one only while it interpolates or extrapolates in the main scene; freeing it
// takes it off the manager's list.
struct RigidbodyInterpolationInfo {
    explicit RigidbodyInterpolationInfo(Rigidbody* owner) : link(this), body(owner) {}

    ListNode<RigidbodyInterpolationInfo> link;
    Vector3f previousPosition{0, 0, 0};
    Quaternionf previousRotation;
    Rigidbody* body;
    int32_t disabled = 1;
};

// A simulated body. Owns one kit actor: in the main scene while its game object is active, else in the secondary
// scene (so its state survives deactivation). Colliders on its game object and on descendants without a nearer body
// hang their shapes on that actor. The physics manager writes the actor's pose back to the transform after each
// fixed step and interpolates between steps.
class Rigidbody : public Component {
    TAVRO_DECLARE_OBJECT_CLASS(Rigidbody, Component, 54, false)

    Rigidbody(MemLabelId label, ObjectCreationMode mode);
    ~Rigidbody() override;

    // Every wake-up of a body (its own and its wheels'), and a new body, gets this wake counter: the seconds of rest
    // it stays awake.
    static constexpr float kWakeCounter = 0.39999998f;

    static void InitializeClass();

    void Reset() override;
    void CheckConsistency() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    uint32_t GetWantedMessages() override;
    void WantedMessagesChanged(uint32_t mask) override;

    physkit::Actor* GetActor() const { return m_Actor; }
    bool IsInMainScene() const { return m_InMainScene; }
    // Makes sure the actor exists in the asked scene (main: true).
    void CreateActor(bool inMainScene);
    void ReleaseActor(bool recreateColliders);

    // Setters store the field and push it into the actor; the kit's refusals (non-positive mass, negative drag)
    // are reported and leave the actor as it was.
    void SetMass(float mass);
    float GetMass() const;
    void SetDrag(float drag);
    float GetDrag() const;
    void SetAngularDrag(float drag);
    float GetAngularDrag() const;
    void SetUseGravity(bool use);
    bool GetUseGravity() const;
    void SetIsKinematic(bool kinematic);
    bool IsKinematic() const;
    void SetConstraints(int constraints);
    int GetConstraints() const;
    void SetInterpolation(int mode);
    int GetInterpolation() const { return m_Interpolate; }
    // A new mode builds the body's shapes again (they are built for it); the same mode twice builds nothing.
    void SetCollisionDetectionMode(int mode);
    int GetCollisionDetectionMode() const { return m_CollisionDetection; }

    Vector3f GetVelocity() const;
    void SetVelocity(const Vector3f& velocity);
    Vector3f GetAngularVelocity() const;
    void SetAngularVelocity(const Vector3f& velocity);
    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;
    void SetPosition(const Vector3f& position);
    void SetRotation(const Quaternionf& rotation);
    void AddForce(const Vector3f& force, int mode = 0);
    void AddRelativeForce(const Vector3f& force, int mode = 0);
    void AddTorque(const Vector3f& torque, int mode = 0);
    void AddRelativeTorque(const Vector3f& torque, int mode = 0);
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void UpdateMassDistribution();
    void MoveActorToTransform();
    void TransformChanged(int mask);
    // "OnAnimatorMoveBuiltin": a kinematic body is moved by the root motion, a dynamic one is given the motion's
    // velocity (keeping the gravity weight's share of its own vertical speed); marks the record applied.
    void ApplyRootMotion(RootMotionData& data);
    // Root motion's turn: a kinematic body is moved to it, a simulated one turned (no direct-pose mark).
    void ApplyRootMotionRotation(const Quaternionf& rotation);
    void UpdateSortedRegistration();
    // The body's entry in the manager's depth lists (unlinked while the body is in none).
    ListNode<Rigidbody>& GetSortedListNode() { return m_SortedListNode; }
    // Null unless the body interpolates or extrapolates in the main scene.
    RigidbodyInterpolationInfo* GetInterpolationInfo() const { return m_InterpolationInfo.get(); }

    // Set once the transform has moved a kinematic actor; while set, the manager leaves the transform as it is.
    bool TransformDrivesActor() const { return m_TransformDrivesActor != 0; }

    static const char* GetTypeString() { return "Rigidbody"; }
    // Values are stored as they come; the mass floor is CheckConsistency's.
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.SetVersion(2);
        const int32_t kEditorDisplaysCharacter = 0x800;
        transfer.Transfer(m_Mass, "m_Mass", kEditorDisplaysCharacter);
        transfer.Transfer(m_Drag, "m_Drag", kEditorDisplaysCharacter);
        transfer.Transfer(m_AngularDrag, "m_AngularDrag", kEditorDisplaysCharacter);
        transfer.Transfer(m_UseGravity, "m_UseGravity", kEditorDisplaysCharacter);
        transfer.Transfer(m_IsKinematic, "m_IsKinematic");
        transfer.Transfer(m_Interpolate, "m_Interpolate");
        transfer.Align();
        transfer.Transfer(m_Constraints, "m_Constraints", 0x400001);
        transfer.Transfer(m_CollisionDetection, "m_CollisionDetection");
    }

private:
    void UpdateInterpolationInfo();
    // A teleport: the frame's interpolation must not pull the body back towards the pose before it.
    void DisableInterpolation() {
        if (m_InterpolationInfo != nullptr)
            m_InterpolationInfo->disabled = 1;
    }

    ListNode<Rigidbody> m_SortedListNode{this};
    physkit::Actor* m_Actor = nullptr;
    float m_Mass = 1;
    float m_Drag = 0;
    float m_AngularDrag = 0.05f;
    bool m_InMainScene = false;
    // Every mass change spreads the mass over the body's solid shapes. Nothing here turns it off; without it the
    // mass would reach the actor as it is.
    bool m_AutomaticMass = true;
    bool m_UseGravity = true;
    bool m_IsKinematic = false;
    int m_Constraints = 0;
    int m_CollisionDetection = 0;
    // The mode the body's shapes were last built for.
    int m_AppliedCollisionDetection = 0;
    uint8_t m_Interpolate = 0;
    int m_TransformDrivesActor = 0;
    std::unique_ptr<RigidbodyInterpolationInfo> m_InterpolationInfo;
};
