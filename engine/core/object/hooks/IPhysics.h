#pragma once

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

#include <cstdint>

class Mesh;
class Object;
class Matrix4x4f;
template <class T> class Ref;
namespace System {
class Object;
}
namespace physkit {
struct HeightFieldDesc;
class HeightField;
} // namespace physkit

// What engine parts outside the physics module (meshes, particles, audio) need of physics, reached through
// GetIPhysics(); null when physics is not running. Kit meshes and cooked streams are opaque here: only the physics
// module knows their types.
// A rigid body's pose and motion, as the interface hands it over.
struct RigidbodyState {
    Vector3f position;
    Quaternionf rotation;
    Vector3f velocity;
    Vector3f angularVelocity;
};

class IPhysics {
public:
    // Position, rotation, velocity and angular velocity of a rigid body, set in that order (nothing for an object
    // that is not one) or read back.
    virtual void SetRigidbodyState(Object& rigidbody, const RigidbodyState& state) = 0;
    virtual void GetRigidbodyState(Object& rigidbody, RigidbodyState& state) = 0;
    // The rigid body's velocity (zero for an object that is not one).
    virtual Vector3f GetRigidbodyVelocity(Object& rigidbody) = 0;
    virtual Vector3f GetGravity() = 0;
    // A kit mesh from a stream cooked ahead of use (CookMeshToNewStream); null for one whose cooking failed.
    virtual void* CreateNxMeshFromStream(bool convex, void* stream) = 0;
    virtual void ReleaseNxTriangleMesh(void* mesh) = 0;
    virtual void ReleaseNxConvexMesh(void* mesh) = 0;
    // The capsule collider's height setter.
    virtual void SetCapsuleColliderHeight(Object& capsule, float height) = 0;
    // The script-side collision, with its contact array, of a collision message's contact record (the script host
    // passes it to a script method that takes the collision); null for no record.
    virtual Ref<System::Object> ConvertCollisionToScript(const void* record) = 0;
    // The collider's material and the mesh collider's mesh as instance IDs (0 for none, or for an object of another
    // class).
    virtual int32_t GetColliderMaterial(Object& collider) = 0;
    virtual int32_t GetMeshColliderSharedMesh(Object& meshCollider) = 0;
    // Cooks the mesh into `stream` (a stream of CookMeshToNewStream's kind), the matrix's 3x3 part applied when the
    // transform flags are not 0 (flag 4 turns the winding over); false, with nothing written, when it cannot.
    virtual bool CookMesh(const Mesh& mesh, bool convex, const Matrix4x4f& matrix, int transformFlags,
                          void* stream) = 0;
    // A kit mesh (convex hull or triangle mesh) cooked from the mesh as CookMesh does; null when the mesh cannot be
    // cooked.
    virtual void* CreateNxMeshFromMesh(const Mesh& mesh, bool convex, const Matrix4x4f& matrix, int transformFlags) = 0;
    // Cooking ahead of use (safe on the loading thread): a stream to turn into a kit mesh on the main thread.
    virtual void* CookMeshToNewStream(const Mesh& mesh, bool convex) = 0;
    virtual void DeleteMemoryStream(void* stream) = 0;
    // Height fields of terrains: released, and made from the kit description (null when the kit refuses it).
    virtual void ReleaseHeightField(physkit::HeightField* heightField) = 0;
    virtual physkit::HeightField* CreateHeightField(const physkit::HeightFieldDesc& desc) = 0;
    // Hands a skinned cloth (a skinned mesh renderer's cloth link) the vertices the renderer has just skinned for
    // it: positions, normals and tangents (either may be null) interleaved with one stride. The cloth writes its
    // simulated vertices back into the same buffer after the cloth step.
    virtual void SetUpSkinnedBuffers(void* cloth, void* positions, void* normals, void* tangents, int stride) = 0;

protected:
    ~IPhysics() = default;
};
