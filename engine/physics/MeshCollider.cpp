/*
 * Builds a collision shape from a Mesh and keeps it in step with the mesh, the flags and the
 * transform's scale. Setters, loading and transform changes lead to Create, which borrows the
 * Mesh's shared kit mesh or cooks one of its own, then has the base class make the shape through
 * CreateMeshShape. m_UsesSharedKitMesh records who owns the kit mesh, and m_KitMeshConvex which
 * type the untyped m_KitMesh pointer has. Cleanup undoes a build and must run while both still
 * describe the old kit mesh.
 */
#include "engine/core/object/gameobject/GameObject.h" // Component.h needs it complete for its inline accessors

#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/transform/TransformChangeMask.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCooking.h"
#include "engine/player/GenericSlowGarbageCollector.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/MeshFilter.h"
#include "platform/physics/PhysicsKit.h"

namespace {

void OnMeshColliderMeshDeleted(Object* receiver, int32_t, MessageArgument&) {
    static_cast<MeshCollider*>(receiver)->Cleanup();
}

} // namespace

// Also when destroyed without a deactivation first: the base's destructor releases only the shape, so a kit mesh of
// the collider's own would stay behind.
MeshCollider::~MeshCollider() {
    Cleanup();
    m_MeshNode.RemoveFromList();
}

// A new object reference held by the collider needs its own mark in this scan, or the unload can't
// see that its target is in use.
void MeshCollider::InitializeClass() {
    // The unload's hand-written scan: the game object, the physic material and the shared mesh.
    SetGarbageCollectorScan(kClassID, [](Object& object, GenericSlowGarbageCollector& collector) {
        auto& collider = static_cast<MeshCollider&>(object);
        collector.MarkInstanceID(collider.GetGameObjectImmediateRef().GetInstanceID());
        collector.MarkInstanceID(collider.GetMaterialID());
        collector.MarkInstanceID(collider.GetSharedMeshID());
    });
    RegisterMessageHandler(kClassID, kOnDidModifyMeshDelete, &OnMeshColliderMeshDeleted, kNoParameter);
}

void MeshCollider::Reset() {
    Collider::Reset();
    // A new collider takes the mesh its game object draws.
    GameObject* gameObject = GetGameObject();
    const MeshFilter* filter = gameObject != nullptr ? gameObject->QueryComponent<MeshFilter>() : nullptr;
    // Only an unset reference is filled: one with a non-zero id is kept, even if its mesh can't be
    // found.
    if (filter != nullptr && m_Mesh.GetInstanceID() == 0) {
        Mesh* mesh = filter->GetSharedMesh();
        if (mesh != nullptr && mesh != static_cast<Mesh*>(m_Mesh)) {
            m_Mesh = mesh;
            if (gameObject->IsActive())
                Create(nullptr);
        }
    }
    m_SmoothSphereCollisions = false;
    m_Convex = false;
}

Mesh* MeshCollider::GetSharedMesh() const {
    return m_Mesh;
}

void MeshCollider::SetSharedMesh(PPtr<Mesh> mesh) {
    const int32_t id = mesh.GetInstanceID();
    // Compares with the mesh last built from, not with m_Mesh, because AwakeFromLoad passes m_Mesh
    // itself. If the shape was built from mesh 12 and m_Mesh now refers to 34, the ids differ and
    // Create runs. Id 0 always goes on, so that clearing the mesh removes the shape.
    if (id != 0 && id == m_BuiltMeshID)
        return;
    m_Mesh = mesh;
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && gameObject->IsActive())
        Create(nullptr);
}

void MeshCollider::SetConvex(bool convex) {
    m_Convex = convex;
    // Without a shape only the flag is stored; the next Create reads it.
    if (m_Shape != nullptr)
        Create(nullptr);
}

void MeshCollider::SetSmoothSphereCollisions(bool smooth) {
    m_SmoothSphereCollisions = smooth;
    if (m_Shape != nullptr)
        Create(nullptr);
}

void MeshCollider::AwakeFromLoad(AwakeFromLoadMode mode) {
    if (m_Shape != nullptr) {
        // The live shape's descriptor tells which flags it was built with, so a difference from
        // the fields means a rebuild. The mesh is checked afterwards; if the rebuild already used
        // it, SetSharedMesh returns early.
        const physkit::ShapeDesc& desc = m_Shape->desc();
        const bool shapeIsConvex = desc.type == physkit::ShapeType::kConvexMesh;
        if (m_Convex != shapeIsConvex || ((desc.meshFlags & 1u) != 0) != m_SmoothSphereCollisions)
            Create(nullptr);
        SetSharedMesh(m_Mesh);
    }
    Collider::AwakeFromLoad(mode);
}

bool MeshCollider::FillShape(physkit::ShapeDesc& desc) const {
    if (m_KitMesh == nullptr)
        return false;
    // Uses the kind noted when the kit mesh was obtained, since m_Convex may have changed since
    // and would give the wrong cast.
    if (m_KitMeshConvex) {
        desc.type = physkit::ShapeType::kConvexMesh;
        desc.convexMesh = static_cast<const physkit::ConvexMesh*>(m_KitMesh);
    } else {
        desc.type = physkit::ShapeType::kMesh;
        desc.triangleMesh = static_cast<const physkit::TriangleMesh*>(m_KitMesh);
    }
    desc.meshFlags = m_SmoothSphereCollisions ? 1u : 0u;
    return true;
}

// Every early return below leaves the collider with neither shape nor kit mesh.
void MeshCollider::Create(const Rigidbody* skip) {
    if (m_Shape != nullptr)
        Cleanup();
    // A kit mesh held without a shape (a shape the kit refused) goes too.
    if (m_KitMesh != nullptr && !m_UsesSharedKitMesh)
        ReleaseKitMesh(m_KitMeshConvex, m_KitMesh);
    m_KitMesh = nullptr;
    Mesh* mesh = m_Mesh;
    if (mesh == nullptr) {
        m_BuiltMeshID = 0;
        return;
    }
    m_BuiltMeshID = mesh->GetInstanceID();
    if (mesh->GetVertexCount() == 0 || mesh->GetPrimitiveCount() == 0)
        return;
    GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (transform == nullptr)
        return;
    Matrix4x4f scale;
    const TransformType type = transform->GetWorldScaleMatrix(scale);
    m_KitMeshConvex = m_Convex;
    // A scaled collider, or one on a mesh that forbids sharing its cooking, cooks its own (with the scale baked in).
    if ((type & (kUniformScale | kNonUniformScale)) != 0 || mesh->GetForbidsSharedCollisionMesh()) {
        m_UsesSharedKitMesh = false;
        m_KitMesh = CreateKitMeshFromMesh(*mesh, m_Convex, scale, int(type));
    } else {
        m_UsesSharedKitMesh = true;
        m_KitMesh = m_Convex ? mesh->GetConvexCollisionMesh() : mesh->GetTriangleCollisionMesh();
    }
    if (m_KitMesh == nullptr)
        return;
    CreateMeshShape(m_KitMesh, skip);
    if (m_Shape == nullptr) {
        // A shared kit mesh belongs to the Mesh, so only the pointer is dropped.
        if (!m_UsesSharedKitMesh)
            ReleaseKitMesh(m_KitMeshConvex, m_KitMesh);
        m_KitMesh = nullptr;
        return;
    }
    mesh->AddObjectUser(m_MeshNode);
}

void MeshCollider::Cleanup() {
    m_MeshNode.RemoveFromList();
    if (m_Shape == nullptr)
        return;
    void* kitMesh = m_KitMesh;
    const bool convex = m_KitMeshConvex;
    const bool shared = m_UsesSharedKitMesh;
    // The shape refers to the kit mesh, so it goes first and an own kit mesh is released after it.
    Collider::Cleanup();
    m_KitMesh = nullptr;
    if (!shared)
        ReleaseKitMesh(convex, kitMesh);
}

void MeshCollider::ReCreate() {
    if (m_Shape == nullptr)
        return;
    // Only the shape moves (to another body); the kit mesh and the place in the mesh's users stay.
    Collider::Cleanup();
    CreateMeshShape(m_KitMesh, nullptr);
    Mesh* mesh = m_Mesh;
    if (m_Shape != nullptr && mesh != nullptr)
        mesh->AddObjectUser(m_MeshNode);
}

void MeshCollider::TransformChanged(int mask) {
    // With no shape, any transform change on an active, enabled collider tries a full build again,
    // whatever the mask.
    if (m_Shape == nullptr) {
        GameObject* gameObject = GetGameObject();
        if (gameObject != nullptr && gameObject->IsActive() && GetEnabled())
            Create(nullptr);
        return;
    }
    Collider::TransformChanged(mask);
    if ((mask & kChangedScale) != 0)
        ScaleChanged();
}

void MeshCollider::CreateMeshShape(void* kitMesh, const Rigidbody* skip) {
    if (kitMesh == nullptr)
        return;
    // Must be set before the base's Create, as FillShape gives no shape while m_KitMesh is null.
    m_KitMesh = kitMesh;
    Collider::Create(skip);
}
