#pragma once

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/gameobject/Component.h"

#include <vector>

class b2Body;
class GameObject;
class Joint2D;
struct RootMotionData;

// A simulated 2D body in the x-y plane. Owns one Box2D body while its game object is active; colliders on its game
// object and below (without a nearer body) put their fixtures on it. Its mass is the stored mass whatever the
// fixtures' areas: it is set again through SetMassData after every fixture change.
class Rigidbody2D : public Component {
    TAVRO_DECLARE_OBJECT_CLASS(Rigidbody2D, Component, 50, false)

    Rigidbody2D(MemLabelId label, ObjectCreationMode mode);
    ~Rigidbody2D() override;

    static void InitializeClass();
    void Reset() override;
    // A loaded body's settings kept in range: the setters' clamps, out-of-range modes to their defaults.
    void CheckConsistency() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;

    b2Body* GetBody() const { return m_Body; }
    void CreateBody();
    // The operation is the deactivation's: its joints forget their saved state when the component or its game object
    // is being destroyed.
    void DestroyBody(DeactivateOperation operation);
    // After a fixture joined or left: the stored mass, the fixtures' centre of mass and inertia scaled to it.
    void UpdateMass();

    float GetMass() const { return m_Mass; }
    // Kept within 0.0001..1000000 (zero or not a number gives 0.0001).
    void SetMass(float mass);
    float GetGravityScale() const { return m_GravityScale; }
    // Kept within +-1000000; a non-zero scale wakes the body.
    void SetGravityScale(float scale);
    // Linear and angular damping, kept within 0..1000000.
    float GetDrag() const { return m_LinearDrag; }
    void SetDrag(float drag);
    float GetAngularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float drag);
    bool IsKinematic() const { return m_IsKinematic; }
    // Wakes the body; one turned kinematic stops.
    void SetIsKinematic(bool kinematic);
    bool IsFixedAngle() const { return m_FixedAngle; }
    void SetFixedAngle(bool fixedAngle);
    // 0 never sleeps (and wakes the body), 1 starts awake, 2 starts asleep; 1 and 2 only allow sleeping later.
    int GetSleepMode() const { return m_SleepingMode; }
    void SetSleepMode(int mode);
    // 0 discrete, 1 continuous (Box2D's bullet flag).
    int GetCollisionDetectionMode() const { return m_CollisionDetection; }
    void SetCollisionDetectionMode(int mode);
    Vector2f GetVelocity() const;
    // Degrees per second: the body's own, which during a rotation move is the one saved when the move began.
    float GetAngularVelocity() const;
    // Whether a body exists and Box2D simulates it.
    bool IsBodyActive() const;
    // At the centre of mass of a dynamic body, waking it; nothing for other bodies.
    void AddForce(const Vector2f& force);
    // 0 none, 1 interpolate, 2 extrapolate between fixed steps.
    int GetInterpolate() const { return m_Interpolate; }
    void SetInterpolate(int mode);
    bool IsSleeping() const;
    // The mass the world simulates (0 without a body).
    float GetSimulatedMass() const;

    // The step's write-back (skips the body's own transform-change reaction).
    void WritePoseToTransform();
    void TransformChanged(int mask);
    // "OnAnimatorMoveBuiltin": a kinematic body is moved and turned by the root motion, a dynamic one given its
    // velocity (keeping the gravity weight's share of its own vertical speed) and turned; marks the record applied.
    void ApplyRootMotion(RootMotionData& data);
    // Turns the body to `angle` (radians) over the next step: the angular velocity that gets there in one fixed
    // step, without angular damping; the step's end (EndRotationMove) gives back the velocity and the damping.
    void MoveRotation(float angle);
    void EndRotationMove();
    bool IsRotationMovePending() const { return m_RotationMovePending; }

    // Interpolation state: the pose before and after the last step (world position and rotation).
    struct Pose2D {
        Vector3f position;
        Quaternionf rotation{0, 0, 0, 1};
    };
    void StorePreviousPose() {
        m_PreviousPose = m_CurrentPose;
        m_PreviousPoseValid = true;
    }
    void InvalidatePreviousPose() { m_PreviousPoseValid = false; }
    bool IsPreviousPoseValid() const { return m_PreviousPoseValid; }
    const Pose2D& GetPreviousPose() const { return m_PreviousPose; }
    const Pose2D& GetCurrentPose() const { return m_CurrentPose; }
    // The pose last written to the transform (step write-back, interpolation) or read from it (creation, a change).
    const Pose2D& GetLastSyncedPose() const { return m_LastSyncedPose; }
    // Writes an interpolated pose (the body and its colliders are not told).
    void WriteInterpolatedPose(const Vector3f& position, const Quaternionf& rotation);

    static const char* GetTypeString() { return "Rigidbody2D"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_Mass, "m_Mass");
        transfer.Transfer(m_LinearDrag, "m_LinearDrag");
        transfer.Transfer(m_AngularDrag, "m_AngularDrag");
        transfer.Transfer(m_GravityScale, "m_GravityScale");
        transfer.Transfer(m_FixedAngle, "m_FixedAngle");
        transfer.Transfer(m_IsKinematic, "m_IsKinematic");
        transfer.Transfer(m_Interpolate, "m_Interpolate");
        transfer.Transfer(m_SleepingMode, "m_SleepingMode");
        transfer.Transfer(m_CollisionDetection, "m_CollisionDetection");
        transfer.Align();
    }

private:
    // Out of the step's depth lists and the interpolation list.
    void LeaveBodyLists();
    // The enabled colliders of the game object and its active descendants built again on the nearest body, their
    // contacts dropped (touching pairs start afresh on the new body).
    void RecreateAttachedColliders();
    // Every joint on the body built again (its anchors scale with the transforms); a hinge or slider keeps its
    // reference angle only while the world plays.
    void RecreateJoints();
    // The joint components on the body, each once.
    std::vector<Joint2D*> AttachedJoints() const;
    // After a step left the body's pose not finite: back to the origin at rest, its joints made again.
    void ResetBody();

    b2Body* m_Body = nullptr;
    float m_Mass = 1;
    float m_LinearDrag = 0;
    float m_AngularDrag = 0.05f;
    float m_GravityScale = 1;
    bool m_FixedAngle = false;
    bool m_IsKinematic = false;
    uint8_t m_Interpolate = 0;
    uint8_t m_SleepingMode = 1;
    uint8_t m_CollisionDetection = 0;
    bool m_WritingTransform = false;
    bool m_PreviousPoseValid = false;
    Pose2D m_PreviousPose;
    Pose2D m_CurrentPose;
    Pose2D m_LastSyncedPose;
    bool m_Listed = false;
    bool m_RotationMovePending = false;
    float m_SavedAngularVelocity = 0;
};

// The rigid body whose body a collider on `gameObject` belongs on: the game object's own, else the nearest
// ancestor's, each only when its game object is active and it is not `ignored` (one whose body is going). With
// `withBody`, one without a Box2D body is passed over too (the choice of the body that takes fixtures).
Rigidbody2D* FindAttachedRigidbody2D(GameObject* gameObject, const Rigidbody2D* ignored, bool withBody = false);
