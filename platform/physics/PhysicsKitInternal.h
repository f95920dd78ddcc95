#pragma once

// Bullet-side state of the kit objects; included only by the kit's own sources.

#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "platform/physics/PhysicsKit.h"

namespace physkit {

void ReportKitError(const char* format, ...);

inline btVector3 ToBt(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion ToBt(const Quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline btTransform ToBt(const Pose& pose) {
    return btTransform(ToBt(pose.q), ToBt(pose.p));
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline Pose FromBt(const btTransform& t) {
    return {FromBt(t.getOrigin()), FromBt(t.getRotation())};
}
bool IsFinite(const Vec3& v);
bool IsFinite(const Pose& p);

// Fixed-size blocks cut from slabs of 64, handed out lowest address first from a fresh slab and then last freed
// first. One pool per kind of object and scene; a scene's pools outlive everything made from them. Not locked: a
// scene is changed from one thread at a time.
// Blocks of the kit's allocator (SetAllocator), aligned as asked (at least 16 bytes).
void* AllocateKitMemory(size_t size, size_t alignment);
void ReleaseKitMemory(void* block);

class BlockPool {
public:
    explicit BlockPool(size_t blockSize);
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;
    ~BlockPool();

    void* allocate();
    void release(void* block);
    // Makes a T in a block of this pool, owned by a pointer that gives the block back.
    template <class T, class... Args> std::unique_ptr<T, PoolDelete> make(Args&&... args) {
        void* block = allocate();
        try {
            return std::unique_ptr<T, PoolDelete>(new (block) T(std::forward<Args>(args)...), PoolDelete{this});
        } catch (...) {
            release(block);
            throw;
        }
    }

private:
    static constexpr size_t kBlocksPerSlab = 64;
    size_t m_BlockSize;
    std::vector<void*> m_Slabs;
    std::vector<void*> m_Free;
};

// A Bullet collision shape of a kit shape: from its scene's pool (box, sphere, capsule) or the heap (the others,
// and the shapes made only to check a description).
using BulletShapePtr = std::unique_ptr<btCollisionShape, PoolDelete>;

// Kit meshes. A triangle mesh builds its bounding-volume tree once; each shape on it is a cheap scaled view. A
// convex mesh keeps its hull points; each shape builds its own hull from them.
struct TriangleMeshData {
    std::vector<float> points; // x, y, z per point
    std::vector<int> indices;  // three per triangle
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    std::unique_ptr<btBvhTriangleMeshShape> tree;
};
std::unique_ptr<btCollisionShape> MakeTriangleMeshShape(const TriangleMesh& mesh);
std::unique_ptr<btCollisionShape> MakeConvexMeshShape(const ConvexMesh& mesh);

// What a Bullet collision object's user pointer names: the actor's body, one trigger shape's own object, or a cloth.
struct ObjectTag {
    Actor* actor = nullptr;
    Shape* trigger = nullptr;
    Cloth* cloth = nullptr;
};

struct Shape::Impl {
    BulletShapePtr shape;
    // Where the Bullet shape's own origin lies in the kit shape's frame (height fields centre their grid).
    btTransform offset = btTransform::getIdentity();
    // Triggers live in their own non-responding object that follows the actor.
    std::unique_ptr<btCompoundShape> triggerCompound;
    std::unique_ptr<btCollisionObject> triggerObject;
    ObjectTag tag;
    // Wheels: the axle's turn rate and the contact found in the last step.
    float axleSpeed = 0;
    bool grounded = false;
    WheelContact contact;
};

// The body, its motion state and the empty shape of a body without solid shapes live in the actor's own block (from
// its scene's pool), so that the actor's state is one read away from the actor.
struct Actor::Impl {
    explicit Impl(const btTransform& pose);

    std::unique_ptr<btCompoundShape, PoolDelete> compound;
    btEmptyShape empty;
    btDefaultMotionState motion;
    btRigidBody body;
    ObjectTag tag;
    Vec3 inertia{1, 1, 1};
    Vec3 centerOfMass;
    float linearDamping = 0, angularDamping = 0.05f;
    bool inWorld = false;
    // Counted when the collision shape is rebuilt (every shape change does): a step skips the trigger objects'
    // pose updates of actors without triggers, and the wheel pass of a scene without wheels.
    int triggerShapes = 0;
    int wheelShapes = 0;
};

struct Joint::Impl {
    std::unique_ptr<btTypedConstraint> constraint;
};

// The world is Bullet's soft-rigid world so that cloth shares it with the bodies it drapes over and pulls.
struct Scene::Impl {
    // First, so that they go last: the actors and their Bullet objects are made in them.
    BlockPool actorPool{sizeof(Actor)};
    BlockPool actorStatePool{sizeof(Actor::Impl)};
    BlockPool compoundPool{sizeof(btCompoundShape)};
    BlockPool primitivePool{std::max({sizeof(btBoxShape), sizeof(btSphereShape), sizeof(btCapsuleShape)})};

    btSoftBodyRigidBodyCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btSoftRigidDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;
    mutable std::mutex queryLock;
    mutable bool aabbDirty = true;
    // The scene whose kept-back poses RefreshForQueries places first.
    const Scene* owner = nullptr;
    // What touched at the end of the last step, in key order without repeats.
    std::vector<std::pair<Actor*, Actor*>> touching;
    std::set<std::pair<Shape*, Shape*>> overlapping;
    float lastStep = 0;
    // The actors' trigger and wheel shapes, summed (Actor::Impl).
    int triggerShapes = 0;
    int wheelShapes = 0;

    void RefreshForQueries() const;
};

// Bullet's height-field shape over a kit height field's heights; null when the description does not hold one.
// `offset` receives the place of Bullet's centred grid in the kit shape's frame.
std::unique_ptr<btCollisionShape> MakeHeightFieldShape(const ShapeDesc& desc, btTransform& offset);
// The full material index of a height-field shape (its first sample's low bits and the description's high bits).
int HeightFieldMaterial(const ShapeDesc& desc);

// Suspension and tire forces of every wheel, applied to their bodies before the Bullet step (Wheel.cpp).
void StepWheels(Scene& scene, const std::vector<std::unique_ptr<Actor, PoolDelete>>& actors, float dt);

// Whether a cloth meets the other object of a broad-phase pair (one tag names a cloth).
bool ClothPairAllowed(const ObjectTag* tag0, const ObjectTag* tag1);
// Cloth anchors on a body that is going away are dropped first (Cloth.cpp).
void ForgetClothAnchors(Scene& scene, const Actor& actor);
// After a step: each cloth tears where it must and writes its mesh data (Cloth.cpp).
void FinishClothStep(Scene& scene, float dt);
// Before a step: external acceleration and the gravity switch of each cloth (Cloth.cpp).
void PrepareClothStep(Scene& scene, float dt);

// A shape's place in the world, from its actor's pose.
btTransform ShapeWorldTransform(const Shape& shape);
void SyncTriggerObject(Shape& shape);

} // namespace physkit
