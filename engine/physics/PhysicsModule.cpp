/*
 * Gives the rest of the engine its way into physics through the IPhysics hook, without the physics
 * types showing in it. Calls take a plain Object or an untyped pointer, turn it back into the
 * physics type and forward to that component, to the physics manager, to the mesh cooking
 * functions or to the kit. The single instance lives in gModule from CreatePhysicsModule to
 * DestroyPhysicsModule, and SetIPhysics publishes it for that span.
 */
#include "engine/physics/PhysicsModule.h"

#include "engine/core/memory/Allocation.h"
#include "engine/core/object/hooks/IPhysics.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCooking.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SkinnedCloth.h"
#include "platform/physics/PhysicsKit.h"
#include "platform/runtime/Object.h"

namespace {

class PhysicsModule final : public IPhysics {
public:
    // The cast checks the type at run time, so an Object that is not a Rigidbody is left alone.
    // The values go through the body's own setters, which ignore them while the body has no actor.
    void SetRigidbodyState(Object& rigidbody, const RigidbodyState& state) override {
        Rigidbody* body = dynamic_object_cast<Rigidbody>(&rigidbody);
        if (body == nullptr)
            return;
        body->SetPosition(state.position);
        body->SetRotation(state.rotation);
        body->SetVelocity(state.velocity);
        body->SetAngularVelocity(state.angularVelocity);
    }
    void GetRigidbodyState(Object& rigidbody, RigidbodyState& state) override {
        Rigidbody* body = dynamic_object_cast<Rigidbody>(&rigidbody);
        // The caller's state keeps its old contents when the object is not a Rigidbody; nothing is
        // zeroed here.
        if (body == nullptr)
            return;
        state.position = body->GetPosition();
        state.rotation = body->GetRotation();
        state.velocity = body->GetVelocity();
        state.angularVelocity = body->GetAngularVelocity();
    }
    void SetCapsuleColliderHeight(Object& capsule, float height) override {
        if (CapsuleCollider* collider = dynamic_object_cast<CapsuleCollider>(&capsule))
            collider->SetHeight(height);
    }
    int32_t GetColliderMaterial(Object& collider) override {
        // The stored reference, whether or not it resolves.
        Collider* c = dynamic_object_cast<Collider>(&collider);
        return c != nullptr ? c->GetMaterialID() : 0;
    }
    int32_t GetMeshColliderSharedMesh(Object& meshCollider) override {
        MeshCollider* c = dynamic_object_cast<MeshCollider>(&meshCollider);
        return c != nullptr ? c->GetSharedMeshID() : 0;
    }
    Vector3f GetRigidbodyVelocity(Object& rigidbody) override {
        Rigidbody* body = dynamic_object_cast<Rigidbody>(&rigidbody);
        return body != nullptr ? body->GetVelocity() : Vector3f();
    }
    Vector3f GetGravity() override {
        PhysicsManager* manager = GetPhysicsManagerPtr();
        return manager != nullptr ? manager->GetGravity() : Vector3f();
    }
    bool CookMesh(const Mesh& mesh, bool convex, const Matrix4x4f& matrix, int transformFlags,
                  void* stream) override {
        // The stream is checked first because it is dereferenced; a null one gives false without
        // any cooking. The leading :: picks the free function, since the plain name would find
        // this method.
        return stream != nullptr &&
               ::CookMesh(mesh, convex, matrix, transformFlags, *static_cast<MemoryStream*>(stream));
    }
    void* CreateNxMeshFromMesh(const Mesh& mesh, bool convex, const Matrix4x4f& matrix, int transformFlags) override {
        return CreateKitMeshFromMesh(mesh, convex, matrix, transformFlags);
    }
    void* CookMeshToNewStream(const Mesh& mesh, bool convex) override {
        return ::CookMeshToNewStream(mesh, convex);
    }
    void* CreateNxMeshFromStream(bool convex, void* stream) override {
        // An empty stream is a mesh that could not be cooked (already reported, or silently for an empty mesh).
        auto* memory = static_cast<MemoryStream*>(stream);
        if (memory == nullptr || memory->GetWritePosition() == 0)
            return nullptr;
        return CreateKitMeshFromStream(convex, *memory);
    }
    void DeleteMemoryStream(void* stream) override { ::DeleteMemoryStream(static_cast<MemoryStream*>(stream)); }
    // The flag tells ReleaseKitMesh what the untyped pointer is: false for a triangle mesh, true
    // for a convex one. A mesh has to go back through the release that matches how it was made.
    void ReleaseNxTriangleMesh(void* mesh) override { ReleaseKitMesh(false, mesh); }
    void ReleaseNxConvexMesh(void* mesh) override { ReleaseKitMesh(true, mesh); }
    Ref<System::Object> ConvertCollisionToScript(const void* record) override {
        return ::ConvertCollisionToScript(record);
    }
    physkit::HeightField* CreateHeightField(const physkit::HeightFieldDesc& desc) override {
        return physkit::createHeightField(desc);
    }
    void ReleaseHeightField(physkit::HeightField* heightField) override {
        if (heightField != nullptr)
            physkit::releaseHeightField(heightField);
    }
    void SetUpSkinnedBuffers(void* cloth, void* positions, void* normals, void* tangents, int stride) override {
        if (cloth != nullptr)
            static_cast<Tavro::SkinnedCloth*>(cloth)->SetUpSkinnedBuffers(positions, normals, tangents, stride);
    }
};

PhysicsModule* gModule = nullptr;

} // namespace

void CreatePhysicsModule() {
    if (gModule != nullptr)
        return;
    gModule = TAVRO_NEW(PhysicsModule, kMemPhysics)();
    SetIPhysics(gModule);
}

void DestroyPhysicsModule() {
    if (gModule == nullptr)
        return;
    // Unregistered before the delete, so the hook does not point at freed memory. Clearing gModule
    // afterwards lets CreatePhysicsModule build a new module later.
    SetIPhysics(nullptr);
    TAVRO_DELETE(gModule, kMemPhysics);
    gModule = nullptr;
}
