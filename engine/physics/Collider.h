#pragma once

#include <cstdint>

#include "engine/core/math/AABB.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/gameobject/Component.h"
#include "engine/core/object/base/ListNode.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsRaycastHit.h"

namespace physkit {
class CCDSkeleton;
class Shape;
struct ShapeDesc;
struct Pose;
} // namespace physkit
class Mesh;
class MessageArgument;
class Rigidbody;

// A change mask bit of the collider's own: its centre, size or axis changed (the transform did not).
constexpr int kChangedColliderShape = int(0x80000000u);

// A collision shape in the main scene. The shape sits on the actor of the nearest active rigid body on the game
// object or an ancestor, or else on a static actor of its own. Derived classes fill the shape description; the base
// places it, keeps trigger flag, layer and pose in step, and releases it when disabled, deactivated or destroyed.
class Collider : public Component {
    TAVRO_DECLARE_OBJECT_CLASS(Collider, Component, 56, true)

    Collider(MemLabelId label, ObjectCreationMode mode);
    ~Collider() override;

    static void InitializeClass();
    // The "OnTransformChanged" handler (an integer mask) to TransformChanged, outside the manager's write-back;
    // the colliders with class handlers of their own register it for their class.
    static void OnTransformChangedMessage(Object* receiver, int32_t messageID, MessageArgument& argument);

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    uint32_t GetWantedMessages() override;
    void WantedMessagesChanged(uint32_t mask) override;

    bool GetEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool GetIsTrigger() const { return m_IsTrigger; }
    virtual void SetIsTrigger(bool trigger);
    PhysicMaterial* GetMaterial() const { return m_Material; }
    int32_t GetMaterialID() const { return m_Material.GetInstanceID(); }
    // The shape takes the material's kit index at once; null gives the scene's default material.
    void SetMaterial(PhysicMaterial* material);
    // The kit material index of "m_Material" (0 without one).
    int GetMaterialIndex() const;
    // Whether the collider's shape takes a surface material (the wheel's does not).
    virtual bool SupportsMaterial() const { return true; }
    // The world box: the kit shape's world bounds; without a shape the transform's position with no extent.
    virtual AABB GetBounds() const;
    // The point of GetBounds nearest to `point` and the squared distance to it; without a shape both are taken to
    // the transform's position.
    void ClosestPointOnBounds(const Vector3f& point, Vector3f& closest, float& sqrDistance) const;
    // The shape's own ray test (every hit of the ray, not only the first; an infinite distance is the largest float);
    // false without a shape or for a direction too short to have one.
    bool Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, PhysicsRaycastHit& hit) const;

    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_Material, "m_Material");
        transfer.Transfer(m_IsTrigger, "m_IsTrigger");
        transfer.Transfer(m_Enabled, "m_Enabled");
        transfer.Align();
    }

    // A pose kept back is placed first: whoever takes the shape may read it.
    physkit::Shape* GetShape() const {
        PlacePendingPose();
        return m_Shape;
    }
    // Places the pose a move kept back (the scene's handler calls it before anything reads the scene).
    void PlaceKeptBackPose();
    // The body whose actor holds the shape; null on a static actor or without a shape.
    Rigidbody* GetAttachedRigidbody() const;
    Rigidbody* FindRigidbody(const Rigidbody* skip) const;
    // Builds the shape again (or for the first time) when the game object is active and the collider enabled.
    void CreateIfActiveAndEnabled(const Rigidbody* skip);
    void CreateShapeIfNeeded();
    virtual void Cleanup();
    virtual void ReCreate();
    void UpdateLayer();
    virtual void TransformChanged(int mask);
    // The small closed mesh, `shrink` times the shape's kit dimensions, that stands for the shape in continuous
    // collision detection; none in the base (boxes and capsules build one). The caller releases it.
    virtual physkit::CCDSkeleton* CreateCCDSkeleton(float shrink) const;
    // On a body with continuous detection: the shape's skeleton built again from its dimensions now.
    void RecreateCCDSkeleton();

protected:
    // Fills the shape's type and dimensions; false when the collider cannot have a shape.
    virtual bool FillShape(physkit::ShapeDesc& desc) const = 0;
    // The stored centre in the transform's local space.
    virtual Vector3f GetCenter() const { return Vector3f(0, 0, 0); }
    // Where the kit shape's middle sits in the transform's local space: the stored centre, except for shapes that
    // hang from it.
    virtual Vector3f GetShapeCenter() const { return GetCenter(); }
    // Extra turn of the kit shape against the transform (capsules).
    virtual Quaternionf GetShapeTurn() const { return Quaternionf(); }
    virtual void Create(const Rigidbody* skip);
    // Pushes the scale-dependent dimensions and the pose to an existing shape.
    void RefreshShape();
    // The shape's pose relative to the body's actor; false (logged) when it is not finite.
    bool RelativePose(const Rigidbody& body, physkit::Pose& out) const;
    // Puts an existing shape where the transform now says, on the actor it is on (relative to its body, or as the
    // static actor's pose); a pose that is not finite leaves a body's shape where it was.
    void PlaceShapeOnItsActor();
    // Sets the shape's pose within the body's actor (left as it was when not finite or unchanged).
    void PlaceShapeOnItsBody(const Rigidbody& body);
    physkit::Pose WorldPose() const;

    // Anything but a move of a bodiless box, sphere or capsule places a kept-back pose before it touches the shape.
    void PlacePendingPose() const {
        if (m_PosePending)
            PlacePendingPoses();
    }

    physkit::Shape* m_Shape = nullptr;
    PPtr<PhysicMaterial> m_Material;
    bool m_IsTrigger = false;
    bool m_Enabled = true;

private:
    void PlacePendingPoses() const;
    // A move of this collider may keep its pose back (a box, sphere or capsule on a static actor).
    bool KeepsPoseBack() const;
    // Listed in the scene's kept-back poses.
    mutable bool m_PosePending = false;
};

// The game object's bounds in its own space: an active, enabled renderer's bounds brought into the object's space,
// else its mesh filter's mesh bounds. False (and the zero box) when there is neither.
bool CalculateLocalAABB(GameObject& gameObject, AABB& out);

class BoxCollider : public Collider {
    TAVRO_DECLARE_OBJECT_CLASS(BoxCollider, Collider, 65, false)
    BoxCollider(MemLabelId label, ObjectCreationMode mode) : Collider(label, mode) {}
    ~BoxCollider() override;
    // Fields read into a live box reach its shape, then the collider's awake.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    // Fits the box to the game object's local bounds (CalculateLocalAABB), else size 1 and centre 0.
    void ResetToFit() override;
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.SetVersion(2);
        transfer.Transfer(m_Size, "m_Size");
        transfer.Transfer(m_Center, "m_Center");
    }
    Vector3f GetSize() const { return m_Size; }
    void SetSize(const Vector3f& size);
    Vector3f GetCenter() const override { return m_Center; }
    void SetCenter(const Vector3f& center);
    // 8 corners of the shrunk box and 12 triangles.
    physkit::CCDSkeleton* CreateCCDSkeleton(float shrink) const override;

protected:
    bool FillShape(physkit::ShapeDesc& desc) const override;

private:
    Vector3f m_Size{1, 1, 1};
    Vector3f m_Center;
};

class SphereCollider : public Collider {
    TAVRO_DECLARE_OBJECT_CLASS(SphereCollider, Collider, 135, false)
    SphereCollider(MemLabelId label, ObjectCreationMode mode) : Collider(label, mode) {}
    ~SphereCollider() override;
    // Fields read into a live sphere reach its shape, then the collider's awake.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    // Fits the sphere around the game object's local bounds (radius the largest extent), else radius 0.5 and
    // centre 0.
    void ResetToFit() override;
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.SetVersion(2);
        transfer.Transfer(m_Radius, "m_Radius", 0x800);
        transfer.Transfer(m_Center, "m_Center", 0x200000); // the vector meta flag on the centre's node
    }
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    Vector3f GetCenter() const override { return m_Center; }
    void SetCenter(const Vector3f& center);
    // Around the world point of the centre, each extent the scaled radius (the kit is not asked).
    AABB GetBounds() const override;
    // The octahedron of six points at the scaled radius times `shrink` on the shape's axes, and eight triangles.
    physkit::CCDSkeleton* CreateCCDSkeleton(float shrink) const override;

protected:
    bool FillShape(physkit::ShapeDesc& desc) const override;

private:
    float m_Radius = 0.5f;
    Vector3f m_Center;
};

class CapsuleCollider : public Collider {
    TAVRO_DECLARE_OBJECT_CLASS(CapsuleCollider, Collider, 136, false)
    CapsuleCollider(MemLabelId label, ObjectCreationMode mode) : Collider(label, mode) {}
    ~CapsuleCollider() override;
    // Fields read into a live capsule reach its shape (its axis too), then the collider's awake.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    // Fits radius, height and centre to the game object's local bounds (the axis stays), else the defaults.
    void ResetToFit() override;
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_Radius, "m_Radius");
        transfer.Transfer(m_Height, "m_Height");
        transfer.Transfer(m_Direction, "m_Direction");
        transfer.Transfer(m_Center, "m_Center");
    }
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    float GetHeight() const { return m_Height; }
    void SetHeight(float height);
    // The axis has no setter: a loaded "m_Direction" takes effect at the awake or the next re-create.
    int GetDirection() const { return m_Direction; }
    Vector3f GetCenter() const override { return m_Center; }
    void SetCenter(const Vector3f& center);
    // The box around the kit capsule's segment, grown by its radius.
    AABB GetBounds() const override;
    // 10 points (the two tips and two squares of four around the segment) and 16 triangles, along the kit
    // capsule's Y axis.
    physkit::CCDSkeleton* CreateCCDSkeleton(float shrink) const override;

protected:
    bool FillShape(physkit::ShapeDesc& desc) const override;
    Quaternionf GetShapeTurn() const override;

private:
    float m_Radius = 0.5f;
    float m_Height = 1;
    int m_Direction = 1;
    Vector3f m_Center;
};

// A thin probe of "m_Length" hanging below "m_Center" along the object's local -Y (a wheel's or a foot's ground
// test): a kit capsule of near-zero radius (0.05 as a trigger) whose length follows the Y scale only. It adds no
// mass to its body, and a re-parent never builds it again: it stays on the actor it was made on.
class RaycastCollider : public Collider {
    TAVRO_DECLARE_OBJECT_CLASS(RaycastCollider, Collider, 140, false)
    RaycastCollider(MemLabelId label, ObjectCreationMode mode) : Collider(label, mode) {}
    ~RaycastCollider() override;
    // Its own "OnTransformChanged" handler (to TransformChanged); the clean-up has nothing to undo.
    static void InitializeClass();
    static void CleanupClass() {}
    // Fields read into a live probe reach its shape, then the collider's awake.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    // Length the Y extent of the object's local bounds and "m_Center" their centre, else length 1 and centre 0.
    void ResetToFit() override;
    void TransformChanged(int mask) override;
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_Center, "m_Center", 0x800 | 0x200000);
        transfer.Transfer(m_Length, "m_Length", 0x800);
    }
    float GetLength() const { return m_Length; }
    void SetLength(float length);
    // The probe's upper end ("m_Center").
    Vector3f GetCenter() const override { return m_Center; }
    void SetCenter(const Vector3f& center);
    // The probe's length on the kit: |m_Length x the Y of the lossy world scale|, at least 0.00001.
    float GetScaledLength() const;

protected:
    // Gives an existing shape the length and the pose the fields say.
    void ApplyLengthAndTop();
    bool FillShape(physkit::ShapeDesc& desc) const override;
    // The kit capsule sits at the probe's middle, half the length below the top.
    Vector3f GetShapeCenter() const override { return Vector3f(m_Center.x, m_Center.y - 0.5f * m_Length, m_Center.z); }
    // A half turn about X: the capsule's +Y runs along the object's -Y.
    Quaternionf GetShapeTurn() const override { return Quaternionf(1, 0, 0, -4.371139e-8f); }

private:
    Vector3f m_Center;
    float m_Length = 1;
};

// A collision shape made from a mesh: a convex hull (for moving bodies) or a triangle mesh. Unscaled colliders
// share the cooked kit mesh their Mesh keeps; a scaled one cooks its own with the scale baked in, released with its
// shape. The collider is one of its Mesh's object users while it has a shape, and drops the shape when told the
// mesh is going ("OnDidModifyMeshDelete").
class MeshCollider : public Collider {
    TAVRO_DECLARE_OBJECT_CLASS(MeshCollider, Collider, 64, false)
    MeshCollider(MemLabelId label, ObjectCreationMode mode) : Collider(label, mode), m_MeshNode(this) {}
    ~MeshCollider() override;

    static void InitializeClass();
    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Cleanup() override;
    void ReCreate() override;
    void TransformChanged(int mask) override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.SetVersion(2);
        transfer.Transfer(m_SmoothSphereCollisions, "m_SmoothSphereCollisions");
        transfer.Transfer(m_Convex, "m_Convex");
        transfer.Align();
        transfer.Transfer(m_Mesh, "m_Mesh");
    }

    Mesh* GetSharedMesh() const;
    // The stored mesh reference (the instance ID, resolved or not).
    int32_t GetSharedMeshID() const { return m_Mesh.GetInstanceID(); }
    // Stores the reference when it is not the mesh the shape was built from, and builds the shape again on an
    // active object.
    void SetSharedMesh(PPtr<Mesh> mesh);
    bool GetConvex() const { return m_Convex; }
    void SetConvex(bool convex);
    bool GetSmoothSphereCollisions() const { return m_SmoothSphereCollisions; }
    void SetSmoothSphereCollisions(bool smooth);
    // True while the shape stands on the Mesh's shared kit mesh (tests and statistics).
    bool UsesSharedKitMesh() const { return m_UsesSharedKitMesh; }
    const void* GetKitMesh() const { return m_KitMesh; }

protected:
    bool FillShape(physkit::ShapeDesc& desc) const override;
    void Create(const Rigidbody* skip) override;

private:
    // The shape on kitMesh (a kit convex mesh when m_KitMeshConvex); nothing without one.
    void CreateMeshShape(void* kitMesh, const Rigidbody* skip);
    // A scale change: a full rebuild, with new cooking.
    void ScaleChanged() { Create(nullptr); }

    PPtr<Mesh> m_Mesh;
    bool m_SmoothSphereCollisions = false;
    bool m_Convex = false;
    bool m_UsesSharedKitMesh = false;
    bool m_KitMeshConvex = false;
    void* m_KitMesh = nullptr;
    int32_t m_BuiltMeshID = 0;
    ListNode<Object> m_MeshNode;
};
