#include "platform/physics/PhysicsKitInternal.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <new>
#include <tuple>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace physkit {

namespace {

std::atomic<OutputHandler> s_Output{nullptr};
// Scenes whose group table keeps some pair of shape groups apart. While there are none (the usual case) every pair
// of shapes may collide, and the per-pair callback inside compound bodies answers without reading the shapes.
std::atomic<int> s_ScenesWithGroupRules{0};

bool AllGroupsCollide(const uint32_t (&table)[32]) {
    for (uint32_t word : table)
        if (word != 0xFFFFFFFFu)
            return false;
    return true;
}

// Bullet's world is precise to a few kilometres; an unbounded ray is clipped there.
constexpr float kLongestRay = 1.0e6f;

Shape* ChildShape(const btCollisionObject* object, int childIndex) {
    const ObjectTag* tag = static_cast<const ObjectTag*>(object->getUserPointer());
    if (tag == nullptr)
        return nullptr;
    if (tag->trigger != nullptr)
        return tag->trigger;
    const btCollisionShape* shape = object->getCollisionShape();
    if (!shape->isCompound())
        return nullptr;
    const btCompoundShape* compound = static_cast<const btCompoundShape*>(shape);
    // A concave child (a height field) reports its triangle in the index Bullet would use for the child; such a
    // child is always its actor's only shape.
    if (compound->getNumChildShapes() == 1)
        childIndex = 0;
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes())
        return nullptr;
    return static_cast<Shape*>(compound->getChildShape(childIndex)->getUserPointer());
}

// The shape a ray result or contact point names. Bullet reports a compound's child as part -1 and the child's
// index; a hit on a triangle mesh reports the mesh part and the triangle instead, so the actor's first
// triangle-mesh shape is taken (an actor rarely holds two).
Shape* PartShape(const btCollisionObject* object, int part, int index) {
    if (part == -1)
        return ChildShape(object, index);
    const btCollisionShape* shape = object->getCollisionShape();
    if (object->getUserPointer() == nullptr || !shape->isCompound())
        return nullptr;
    const btCompoundShape* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        Shape* child = static_cast<Shape*>(compound->getChildShape(i)->getUserPointer());
        if (child != nullptr && child->getType() == ShapeType::kMesh)
            return child;
    }
    return ChildShape(object, index);
}

Shape* HitShape(const btCollisionWorld::LocalRayResult& result, int& faceIndex) {
    const btCollisionWorld::LocalShapeInfo* info = result.m_localShapeInfo;
    if (info == nullptr) {
        faceIndex = 0;
        return ChildShape(result.m_collisionObject, 0);
    }
    faceIndex = info->m_shapePart == -1 ? 0 : info->m_triangleIndex;
    return PartShape(result.m_collisionObject, info->m_shapePart, info->m_triangleIndex);
}

const ObjectTag* TagOf(const btCollisionObject* object) {
    return static_cast<const ObjectTag*>(object->getUserPointer());
}

// Layers, decided per pair of shapes inside compound bodies.
bool ShapePairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
    if (s_ScenesWithGroupRules.load(std::memory_order_relaxed) == 0)
        return true;
    const Shape* shapeA = static_cast<const Shape*>(a->getUserPointer());
    const Shape* shapeB = static_cast<const Shape*>(b->getUserPointer());
    if (shapeA == nullptr || shapeB == nullptr)
        return true;
    return shapeA->getActor().getScene().getGroupCollisionFlag(shapeA->getGroup(), shapeB->getGroup());
}

float Combine(int mode, float a, float b) {
    switch (mode) {
    case kCombineMin:
        return std::min(a, b);
    case kCombineMultiply:
        return a * b;
    case kCombineMax:
        return std::max(a, b);
    default:
        return (a + b) * 0.5f;
    }
}

// The scene whose world this thread is stepping (null outside a step): the material callback finds the scene's
// materials through it instead of through each point's shape and actor, two cache misses per new contact point.
thread_local const Scene* t_SteppingScene = nullptr;

struct SteppingSceneScope {
    explicit SteppingSceneScope(const Scene& scene) : previous(t_SteppingScene) { t_SteppingScene = &scene; }
    ~SteppingSceneScope() { t_SteppingScene = previous; }
    const Scene* previous;
};

// Materials with their combine modes: the higher of the two modes decides. Each Bullet shape of a kit shape carries
// the kit shape's material index as its user index (RebuildCollisionShape, Shape::setMaterial), so the kit shapes
// themselves are not read.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                      const btCollisionObjectWrapper* wrap1, int, int) {
    const btCollisionShape* bullet0 = wrap0->getCollisionShape();
    const btCollisionShape* bullet1 = wrap1->getCollisionShape();
    if (bullet0->getUserPointer() == nullptr || bullet1->getUserPointer() == nullptr)
        return false;
    const Scene& scene = t_SteppingScene != nullptr
                             ? *t_SteppingScene
                             : static_cast<const Shape*>(bullet0->getUserPointer())->getActor().getScene();
    const MaterialDesc& m0 = scene.getMaterialOrDefault(bullet0->getUserIndex());
    const MaterialDesc& m1 = scene.getMaterialOrDefault(bullet1->getUserIndex());
    const int frictionMode = std::max(m0.frictionCombine, m1.frictionCombine);
    const int restitutionMode = std::max(m0.restitutionCombine, m1.restitutionCombine);
    float friction = Combine(frictionMode, m0.dynamicFriction, m1.dynamicFriction);
    if (((m0.flags | m1.flags) & kMaterialDisableFriction) != 0)
        friction = 0;
    point.m_combinedFriction = friction;
    point.m_combinedRestitution = Combine(restitutionMode, m0.restitution, m1.restitution);
    return true;
}

// The pair rules: nothing between two bodiless actors or within one actor; contacts only when a side is a dynamic,
// non-kinematic body; triggers whenever a side has a body; no trigger-trigger pairs.
class KitPairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const btCollisionObject* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const btCollisionObject* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        const ObjectTag* tag0 = TagOf(object0);
        const ObjectTag* tag1 = TagOf(object1);
        if ((tag0 != nullptr && tag0->cloth != nullptr) || (tag1 != nullptr && tag1->cloth != nullptr))
            return ClothPairAllowed(tag0, tag1);
        if (tag0 == nullptr || tag1 == nullptr)
            return (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) != 0 &&
                   (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) != 0;
        if (tag0->actor == tag1->actor)
            return false;
        if (tag0->trigger != nullptr && tag1->trigger != nullptr)
            return false;
        const Actor& a0 = *tag0->actor;
        const Actor& a1 = *tag1->actor;
        if (!a0.isDynamic() && !a1.isDynamic())
            return false;
        if (!a0.getCollisionEnabled() || !a1.getCollisionEnabled())
            return false;
        if (tag0->trigger == nullptr && tag1->trigger == nullptr) {
            const bool simulated0 = a0.isDynamic() && !a0.isKinematic();
            const bool simulated1 = a1.isDynamic() && !a1.isKinematic();
            if (!simulated0 && !simulated1)
                return false;
        }
        return object0->checkCollideWith(object1) && object1->checkCollideWith(object0);
    }
};

struct KitCallbacksInstaller {
    KitCallbacksInstaller() {
        gCompoundChildShapePairCallback = &ShapePairAllowed;
        gCompoundCompoundChildShapePairCallback = &ShapePairAllowed;
        gContactAddedCallback = &CombineMaterials;
    }
};

void InstallKitCallbacks() {
    static KitCallbacksInstaller installer;
}

btVector3 SafeUnit(const Vec3& v, bool& ok) {
    btVector3 d = ToBt(v);
    const btScalar length = d.length();
    ok = std::isfinite(length) && length > 1e-12f;
    return ok ? d / length : btVector3(0, 0, 0);
}

} // namespace

void SetOutputHandler(OutputHandler handler) {
    s_Output.store(handler);
}

void ReportKitError(const char* format, ...) {
    OutputHandler handler = s_Output.load();
    if (handler == nullptr)
        return;
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    handler(OutputKind::kError, text);
}

bool IsFinite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool IsFinite(const Pose& p) {
    return IsFinite(p.p) && std::isfinite(p.q.x) && std::isfinite(p.q.y) && std::isfinite(p.q.z) &&
           std::isfinite(p.q.w);
}

btTransform ShapeWorldTransform(const Shape& shape) {
    return ToBt(shape.getActor().getGlobalPose()) * ToBt(shape.getLocalPose());
}

namespace {
btTransform BulletShapeWorldTransform(const Shape& shape) {
    return ShapeWorldTransform(shape) * shape.impl()->offset;
}
} // namespace

void SyncTriggerObject(Shape& shape) {
    if (shape.impl()->triggerObject)
        shape.impl()->triggerObject->setWorldTransform(ShapeWorldTransform(shape));
}

// ---------------------------------------------------------------------------------------------------- BlockPool

namespace {
constexpr size_t kBlockAlignment = 64; // a cache line; Bullet's objects need 16

// Under the address sanitizer a free block is poisoned, so a kit object used after its release is still caught.
#if defined(__SANITIZE_ADDRESS__)
void PoisonBlock(void* block, size_t size) {
    __asan_poison_memory_region(block, size);
}
void UnpoisonBlock(void* block, size_t size) {
    __asan_unpoison_memory_region(block, size);
}
#else
void PoisonBlock(void*, size_t) {}
void UnpoisonBlock(void*, size_t) {}
#endif
} // namespace

BlockPool::BlockPool(size_t blockSize) : m_BlockSize((blockSize + 15) / 16 * 16) {}

BlockPool::~BlockPool() {
    for (void* slab : m_Slabs) {
        UnpoisonBlock(slab, m_BlockSize * kBlocksPerSlab);
        ReleaseKitMemory(slab);
    }
}

void* BlockPool::allocate() {
    if (m_Free.empty()) {
        m_Free.reserve(m_Free.size() + kBlocksPerSlab);
        char* slab = static_cast<char*>(AllocateKitMemory(m_BlockSize * kBlocksPerSlab, kBlockAlignment));
        if (slab == nullptr)
            throw std::bad_alloc();
        m_Slabs.push_back(slab);
        PoisonBlock(slab, m_BlockSize * kBlocksPerSlab);
        // Taken from the back: the slab's first block goes first.
        for (size_t i = kBlocksPerSlab; i-- > 0;)
            m_Free.push_back(slab + i * m_BlockSize);
    }
    void* block = m_Free.back();
    m_Free.pop_back();
    UnpoisonBlock(block, m_BlockSize);
    return block;
}

void BlockPool::release(void* block) {
    m_Free.push_back(block);
    PoisonBlock(block, m_BlockSize);
}

void ReleasePoolBlock(BlockPool& pool, void* block) {
    pool.release(block);
}

// ---------------------------------------------------------------------------------------------------------- Shape

namespace {

template <class T, class... Args> BulletShapePtr MakePrimitive(BlockPool* pool, Args&&... args) {
    if (pool == nullptr)
        return BulletShapePtr(new T(std::forward<Args>(args)...));
    return BulletShapePtr(pool->make<T>(std::forward<Args>(args)...).release(), PoolDelete{pool});
}

// Box, sphere and capsule shapes come from `primitives` when given.
BulletShapePtr MakeCollisionShape(const ShapeDesc& desc, BlockPool* primitives = nullptr) {
    switch (desc.type) {
    case ShapeType::kBox:
        if (!IsFinite(desc.halfExtents) || desc.halfExtents.x < 0 || desc.halfExtents.y < 0 || desc.halfExtents.z < 0)
            return nullptr;
        return MakePrimitive<btBoxShape>(primitives, ToBt(desc.halfExtents));
    case ShapeType::kSphere:
        if (!std::isfinite(desc.radius) || desc.radius <= 0)
            return nullptr;
        return MakePrimitive<btSphereShape>(primitives, desc.radius);
    case ShapeType::kCapsule:
        if (!std::isfinite(desc.radius) || !std::isfinite(desc.height) || desc.radius <= 0 || desc.height <= 0)
            return nullptr;
        return MakePrimitive<btCapsuleShape>(primitives, desc.radius, desc.height);
    case ShapeType::kPlane: {
        bool ok = false;
        const btVector3 normal = SafeUnit(desc.planeNormal, ok);
        if (!ok || !std::isfinite(desc.planeDistance))
            return nullptr;
        return BulletShapePtr(new btStaticPlaneShape(normal, desc.planeDistance));
    }
    case ShapeType::kMesh:
        return desc.triangleMesh != nullptr ? BulletShapePtr(MakeTriangleMeshShape(*desc.triangleMesh).release())
                                            : nullptr;
    case ShapeType::kConvexMesh:
        return desc.convexMesh != nullptr ? BulletShapePtr(MakeConvexMeshShape(*desc.convexMesh).release()) : nullptr;
    case ShapeType::kHeightField: {
        btTransform offset;
        return BulletShapePtr(MakeHeightFieldShape(desc, offset).release());
    }
    case ShapeType::kWheel:
        return nullptr;
    }
    return nullptr;
}

} // namespace

Shape::Shape(Actor& actor, const ShapeDesc& desc) : m_Actor(&actor), m_Desc(desc), m_Impl(std::make_unique<Impl>()) {}
Shape::~Shape() = default;

void Shape::setFlag(uint32_t flag, bool on) {
    const bool wasTrigger = isTrigger();
    m_Desc.flags = on ? (m_Desc.flags | flag) : (m_Desc.flags & ~flag);
    if (wasTrigger != isTrigger())
        m_Actor->RebuildCollisionShape();
}

void Shape::setMaterial(int index) {
    m_Desc.material = index;
    if (m_Impl->shape)
        m_Impl->shape->setUserIndex(index);
}

void Shape::setGroup(int group) {
    if (group < 0 || group > 31) {
        ReportKitError("Shape group %d is out of range 0..31", group);
        return;
    }
    m_Desc.group = group;
    m_Actor->getScene().impl()->aabbDirty = true;
}

void Shape::setLocalPose(const Pose& pose) {
    if (!IsFinite(pose)) {
        ReportKitError("Shape pose is not finite");
        return;
    }
    m_Desc.localPose = pose;
    m_Actor->RebuildCollisionShape();
}

Pose Shape::getGlobalPose() const {
    return FromBt(ShapeWorldTransform(*this));
}

void Shape::setGlobalPose(const Pose& pose) {
    if (!IsFinite(pose)) {
        ReportKitError("Shape pose is not finite");
        return;
    }
    if (m_Actor->isDynamic() || m_Actor->getShapeCount() != 1) {
        const btTransform local = ToBt(m_Actor->getGlobalPose()).inverse() * ToBt(pose);
        setLocalPose(FromBt(local));
        return;
    }
    m_Desc.localPose = Pose{};
    m_Actor->setGlobalPose(pose);
}

bool Shape::setBoxHalfExtents(const Vec3& halfExtents) {
    ShapeDesc desc = m_Desc;
    desc.halfExtents = halfExtents;
    if (m_Desc.type != ShapeType::kBox || !MakeCollisionShape(desc)) {
        ReportKitError("Invalid box dimensions");
        return false;
    }
    m_Desc = desc;
    m_Actor->RebuildCollisionShape();
    return true;
}

bool Shape::setRadius(float radius) {
    if (m_Desc.type == ShapeType::kWheel) {
        m_Desc.wheel.radius = radius;
        return true;
    }
    if (m_Desc.type == ShapeType::kCapsule)
        return setCapsule(radius, m_Desc.height);
    ShapeDesc desc = m_Desc;
    desc.radius = radius;
    if (m_Desc.type != ShapeType::kSphere || !MakeCollisionShape(desc)) {
        ReportKitError("Invalid sphere radius");
        return false;
    }
    m_Desc = desc;
    m_Actor->RebuildCollisionShape();
    return true;
}

bool Shape::setCapsule(float radius, float height) {
    ShapeDesc desc = m_Desc;
    desc.radius = radius;
    desc.height = height;
    if (m_Desc.type != ShapeType::kCapsule || !MakeCollisionShape(desc)) {
        ReportKitError("Invalid capsule dimensions");
        return false;
    }
    m_Desc = desc;
    m_Actor->RebuildCollisionShape();
    return true;
}

Bounds Shape::getWorldBounds() const {
    if (m_Impl->shape == nullptr) {
        // A wheel: the sphere of its radius around the origin and the fully extended centre.
        const btTransform world = ShapeWorldTransform(*this);
        const btVector3 top = world.getOrigin();
        const btVector3 bottom = world * btVector3(0, -m_Desc.wheel.suspensionTravel, 0);
        const btVector3 r(m_Desc.wheel.radius, m_Desc.wheel.radius, m_Desc.wheel.radius);
        btVector3 min = top, max = top;
        min.setMin(bottom);
        max.setMax(bottom);
        return {FromBt(min - r), FromBt(max + r)};
    }
    btVector3 min, max;
    m_Impl->shape->getAabb(BulletShapeWorldTransform(*this), min, max);
    return {FromBt(min), FromBt(max)};
}

// ---------------------------------------------------------------------------------------------------------- Actor

Actor::Impl::Impl(const btTransform& pose)
    : motion(pose), body(btRigidBody::btRigidBodyConstructionInfo(0, &motion, &empty)) {}

Actor::Actor(Scene& scene, const ActorDesc& desc)
    : m_Scene(&scene), m_Dynamic(desc.dynamic), m_Group(desc.group), m_UserData(desc.userData),
      m_Impl(scene.impl()->actorStatePool.make<Impl>(ToBt(desc.globalPose))) {
    Impl& impl = *m_Impl;
    impl.tag.actor = this;
    impl.body.setUserPointer(&impl.tag);
    impl.body.setCollisionFlags(impl.body.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    if (m_Dynamic) {
        m_Flags = desc.body.flags & (kFrozenAll | kKinematic | kDisableGravity);
        m_Mass = desc.body.mass;
        impl.inertia = desc.body.inertia;
        impl.linearDamping = desc.body.linearDamping;
        impl.angularDamping = desc.body.angularDamping;
        impl.body.setLinearVelocity(ToBt(desc.body.linearVelocity));
        impl.body.setAngularVelocity(ToBt(desc.body.angularVelocity));
        impl.body.setDamping(impl.linearDamping, impl.angularDamping);
    }
    RebuildCollisionShape();
    if (m_Dynamic && !isKinematic()) {
        if (desc.body.wakeUpCounter == 0)
            impl.body.forceActivationState(ISLAND_SLEEPING);
        else if (desc.body.wakeUpCounter > 0)
            wakeUp(desc.body.wakeUpCounter);
    }
}

Actor::~Actor() {
    m_Scene->impl()->triggerShapes -= m_Impl->triggerShapes;
    m_Scene->impl()->wheelShapes -= m_Impl->wheelShapes;
    if (m_Impl->inWorld)
        m_Scene->impl()->world->removeRigidBody(&m_Impl->body);
    for (auto& shape : m_Shapes) {
        if (shape->impl()->triggerObject)
            m_Scene->impl()->world->removeCollisionObject(shape->impl()->triggerObject.get());
    }
}

// Bullet keeps one collision shape per body; the solid shapes form its compound, triggers have their own objects.
// The body leaves the world and comes back, so broad-phase data and contact caches match the new shape.
void Actor::RebuildCollisionShape() {
    Impl& impl = *m_Impl;
    btSoftRigidDynamicsWorld& world = *m_Scene->impl()->world;
    if (impl.inWorld) {
        world.removeRigidBody(&impl.body);
        impl.inWorld = false;
    }
    auto compound = m_Scene->impl()->compoundPool.make<btCompoundShape>(true, int(m_Shapes.size()));
    int triggers = 0, wheels = 0;
    for (auto& shape : m_Shapes) {
        triggers += shape->getType() != ShapeType::kWheel && shape->isTrigger() ? 1 : 0;
        wheels += shape->getType() == ShapeType::kWheel ? 1 : 0;
    }
    m_Scene->impl()->triggerShapes += triggers - impl.triggerShapes;
    m_Scene->impl()->wheelShapes += wheels - impl.wheelShapes;
    impl.triggerShapes = triggers;
    impl.wheelShapes = wheels;
    for (auto& shape : m_Shapes) {
        Shape::Impl& shapeImpl = *shape->impl();
        if (shapeImpl.triggerObject) {
            world.removeCollisionObject(shapeImpl.triggerObject.get());
            shapeImpl.triggerObject.reset();
            shapeImpl.triggerCompound.reset();
        }
        if (shape->getType() == ShapeType::kWheel) {
            // Wheels touch the world only through their suspension rays.
            shapeImpl.shape.reset();
            continue;
        }
        if (shape->getType() == ShapeType::kHeightField)
            shapeImpl.shape = BulletShapePtr(MakeHeightFieldShape(shape->desc(), shapeImpl.offset).release());
        else
            shapeImpl.shape = MakeCollisionShape(shape->desc(), &m_Scene->impl()->primitivePool);
        shapeImpl.shape->setUserPointer(shape.get());
        shapeImpl.shape->setUserIndex(shape->getMaterial());
        if (shape->isTrigger()) {
            shapeImpl.tag = ObjectTag{this, shape.get()};
            shapeImpl.triggerCompound = std::make_unique<btCompoundShape>(false, 1);
            shapeImpl.triggerCompound->addChildShape(shapeImpl.offset, shapeImpl.shape.get());
            shapeImpl.triggerObject = std::make_unique<btCollisionObject>();
            shapeImpl.triggerObject->setCollisionShape(shapeImpl.triggerCompound.get());
            shapeImpl.triggerObject->setUserPointer(&shapeImpl.tag);
            shapeImpl.triggerObject->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                                       btCollisionObject::CF_KINEMATIC_OBJECT);
            shapeImpl.triggerObject->setActivationState(DISABLE_DEACTIVATION);
            SyncTriggerObject(*shape);
            world.addCollisionObject(shapeImpl.triggerObject.get(), btBroadphaseProxy::AllFilter,
                                     btBroadphaseProxy::AllFilter);
        } else {
            compound->addChildShape(ToBt(shape->getLocalPose()) * shapeImpl.offset, shapeImpl.shape.get());
        }
    }
    if (compound->getNumChildShapes() > 0)
        impl.body.setCollisionShape(compound.get());
    else
        impl.body.setCollisionShape(&impl.empty);
    impl.compound = std::move(compound);
    ApplyFlags();
    ApplyContinuousDetection();
    world.addRigidBody(&impl.body, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    impl.inWorld = true;
    m_Scene->impl()->aabbDirty = true;
}

// Bullet sweeps a body as one sphere: the smallest inner radius of the skeletons on its solid shapes, also the
// motion within a step beyond which it sweeps. No skeleton: no continuous detection.
void Actor::ApplyContinuousDetection() {
    float radius = 0;
    if (m_Dynamic) {
        for (auto& shape : m_Shapes) {
            const CCDSkeleton* skeleton = shape->getCCDSkeleton();
            if (skeleton == nullptr || shape->isTrigger() || shape->getType() == ShapeType::kWheel)
                continue;
            radius = radius == 0 ? skeleton->getInnerRadius() : std::min(radius, skeleton->getInnerRadius());
        }
    }
    m_Impl->body.setCcdSweptSphereRadius(radius);
    m_Impl->body.setCcdMotionThreshold(radius);
}

void Shape::setCCDSkeleton(const CCDSkeleton* skeleton) {
    m_Desc.ccdSkeleton = skeleton;
    m_Actor->ApplyContinuousDetection();
}

namespace {
std::atomic<int> gLiveSkeletons{0};
} // namespace

CCDSkeleton::CCDSkeleton(const SimpleTriangleMeshDesc& desc, float innerRadius)
    : m_Points(desc.points, desc.points + desc.pointCount),
      m_Triangles(desc.triangles, desc.triangles + size_t(desc.triangleCount) * 3), m_InnerRadius(innerRadius) {}

CCDSkeleton* createCCDSkeleton(const SimpleTriangleMeshDesc& desc) {
    bool valid = desc.points != nullptr && desc.triangles != nullptr && desc.pointCount >= 4 && desc.triangleCount >= 4;
    for (uint32_t i = 0; valid && i < desc.pointCount; ++i)
        valid = IsFinite(desc.points[i]);
    for (uint32_t i = 0; valid && i < desc.triangleCount * 3; ++i)
        valid = desc.triangles[i] < desc.pointCount;
    if (!valid) {
        ReportKitError("Invalid CCD skeleton");
        return nullptr;
    }
    btVector3 centre(0, 0, 0);
    for (uint32_t i = 0; i < desc.pointCount; ++i)
        centre += ToBt(desc.points[i]);
    centre /= btScalar(desc.pointCount);
    float radius = SIMD_INFINITY;
    for (uint32_t t = 0; t < desc.triangleCount; ++t) {
        const btVector3 a = ToBt(desc.points[desc.triangles[t * 3]]);
        const btVector3 b = ToBt(desc.points[desc.triangles[t * 3 + 1]]);
        const btVector3 c = ToBt(desc.points[desc.triangles[t * 3 + 2]]);
        const btVector3 normal = (b - a).cross(c - a);
        if (normal.length2() > 1e-20f)
            radius = std::min(radius, std::fabs(normal.normalized().dot(centre - a)));
    }
    if (!(radius < SIMD_INFINITY))
        radius = 0;
    ++gLiveSkeletons;
    return new CCDSkeleton(desc, radius);
}

void releaseCCDSkeleton(CCDSkeleton* skeleton) {
    if (skeleton == nullptr)
        return;
    --gLiveSkeletons;
    delete skeleton;
}

int GetLiveCCDSkeletonCount() {
    return gLiveSkeletons.load();
}

void Actor::setCollisionEnabled(bool enabled) {
    if (enabled == m_CollisionEnabled)
        return;
    m_CollisionEnabled = enabled;
    // Out of the world and back: the broad phase filters the actor's pairs afresh, so touching ones end too.
    RebuildCollisionShape();
}

// Mass, inertia, kinematic state, gravity and freezes into the Bullet body.
void Actor::ApplyFlags() {
    Impl& impl = *m_Impl;
    btRigidBody& body = impl.body;
    int collisionFlags =
        body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (!m_Dynamic) {
        body.setCollisionFlags(collisionFlags | btCollisionObject::CF_STATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
        return;
    }
    if (isKinematic()) {
        body.setCollisionFlags(collisionFlags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setActivationState(DISABLE_DEACTIVATION);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        body.setCollisionFlags(collisionFlags);
        btVector3 inertia = ToBt(impl.inertia);
        body.setMassProps(m_Mass, inertia);
        if (body.getActivationState() == DISABLE_DEACTIVATION)
            body.forceActivationState(ACTIVE_TAG);
    }
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    const btVector3 gravity =
        readFlag(kDisableGravity) || isKinematic() ? btVector3(0, 0, 0) : ToBt(m_Scene->getGravity());
    body.setGravity(gravity);
    body.setLinearFactor(
        btVector3(readFlag(kFrozenPosX) ? 0 : 1, readFlag(kFrozenPosY) ? 0 : 1, readFlag(kFrozenPosZ) ? 0 : 1));
    body.setAngularFactor(
        btVector3(readFlag(kFrozenRotX) ? 0 : 1, readFlag(kFrozenRotY) ? 0 : 1, readFlag(kFrozenRotZ) ? 0 : 1));
    const float linear = std::sqrt(std::max(0.0f, m_Scene->getParameter(Parameter::kDefaultSleepLinVelSquared)));
    const float angular = std::sqrt(std::max(0.0f, m_Scene->getParameter(Parameter::kDefaultSleepAngVelSquared)));
    body.setSleepingThresholds(linear, angular);
    body.updateInertiaTensor();
}

bool IsValidShape(const ShapeDesc& desc) {
    if (!IsFinite(desc.localPose) || desc.group < 0 || desc.group > 31)
        return false;
    switch (desc.type) {
    case ShapeType::kBox:
        return IsFinite(desc.halfExtents) && desc.halfExtents.x >= 0 && desc.halfExtents.y >= 0 &&
               desc.halfExtents.z >= 0;
    case ShapeType::kSphere:
        return std::isfinite(desc.radius) && desc.radius > 0;
    case ShapeType::kCapsule:
        return std::isfinite(desc.radius) && std::isfinite(desc.height) && desc.radius > 0 && desc.height > 0;
    case ShapeType::kPlane: {
        bool ok = false;
        SafeUnit(desc.planeNormal, ok);
        return ok && std::isfinite(desc.planeDistance);
    }
    case ShapeType::kMesh:
        return desc.triangleMesh != nullptr;
    case ShapeType::kConvexMesh:
        return desc.convexMesh != nullptr;
    case ShapeType::kHeightField:
        return desc.heightField != nullptr && desc.heightField->getRows() >= 2 &&
               desc.heightField->getColumns() >= 2 && std::isfinite(desc.heightScale) &&
               std::isfinite(desc.rowScale) && std::isfinite(desc.columnScale) && desc.rowScale > 0 &&
               desc.columnScale > 0;
    case ShapeType::kWheel:
        return IsValidWheel(desc.wheel);
    }
    return false;
}

Shape* Actor::createShape(const ShapeDesc& desc) {
    if (desc.type == ShapeType::kWheel) {
        if (!IsFinite(desc.localPose) || desc.group < 0 || desc.group > 31 || !IsValidWheel(desc.wheel)) {
            ReportKitError("Invalid wheel shape description");
            return nullptr;
        }
    } else if (!IsFinite(desc.localPose) || desc.group < 0 || desc.group > 31 || !MakeCollisionShape(desc)) {
        ReportKitError(desc.type == ShapeType::kMesh || desc.type == ShapeType::kConvexMesh
                           ? "Mesh shapes need a kit mesh"
                           : "Invalid shape description");
        return nullptr;
    }
    if (desc.type == ShapeType::kPlane && m_Dynamic) {
        ReportKitError("Plane shapes can only be static");
        return nullptr;
    }
    if (desc.type == ShapeType::kHeightField && (m_Dynamic || !m_Shapes.empty())) {
        ReportKitError("Height-field shapes can only be the one shape of a static actor");
        return nullptr;
    }
    if (!m_Shapes.empty() && m_Shapes.front()->getType() == ShapeType::kHeightField) {
        ReportKitError("An actor with a height-field shape takes no further shapes");
        return nullptr;
    }
    m_Shapes.push_back(std::make_unique<Shape>(*this, desc));
    if (desc.type == ShapeType::kHeightField)
        m_Shapes.back()->setMaterial(HeightFieldMaterial(desc));
    Shape* shape = m_Shapes.back().get();
    RebuildCollisionShape();
    return shape;
}

void Actor::releaseShape(Shape* shape) {
    auto it = std::find_if(m_Shapes.begin(), m_Shapes.end(), [&](auto& s) { return s.get() == shape; });
    if (it == m_Shapes.end())
        return;
    m_Scene->ForgetShape(shape);
    if (shape->impl()->triggerObject)
        m_Scene->impl()->world->removeCollisionObject(shape->impl()->triggerObject.get());
    // The compound still points at the shape: the body leaves the world before the shape dies.
    std::unique_ptr<Shape> doomed = std::move(*it);
    m_Shapes.erase(it);
    RebuildCollisionShape();
}

Pose Actor::getGlobalPose() const {
    return FromBt(m_Impl->body.getWorldTransform());
}

void Actor::setGlobalPose(const Pose& pose) {
    if (!IsFinite(pose)) {
        ReportKitError("Actor pose is not finite");
        return;
    }
    btRigidBody& body = m_Impl->body;
    const btTransform transform = ToBt(pose);
    body.setWorldTransform(transform);
    body.setInterpolationWorldTransform(transform);
    m_Impl->motion.setWorldTransform(transform);
    for (auto& shape : m_Shapes)
        SyncTriggerObject(*shape);
    m_Scene->impl()->aabbDirty = true;
    if (m_Dynamic && !isKinematic() && isSleeping())
        wakeUp();
}

void Actor::setGlobalPosition(const Vec3& position) {
    Pose pose = getGlobalPose();
    pose.p = position;
    setGlobalPose(pose);
}

void Actor::setGlobalOrientation(const Quat& rotation) {
    Pose pose = getGlobalPose();
    pose.q = rotation;
    setGlobalPose(pose);
}

void Actor::moveGlobalPose(const Pose& pose) {
    if (!isKinematic()) {
        ReportKitError("moveGlobalPose needs a kinematic actor");
        return;
    }
    if (!IsFinite(pose)) {
        ReportKitError("Actor pose is not finite");
        return;
    }
    m_Impl->motion.setWorldTransform(ToBt(pose));
}

void Actor::moveGlobalPosition(const Vec3& position) {
    btTransform target;
    m_Impl->motion.getWorldTransform(target);
    Pose pose = FromBt(target);
    pose.p = position;
    moveGlobalPose(pose);
}

void Actor::moveGlobalOrientation(const Quat& rotation) {
    btTransform target;
    m_Impl->motion.getWorldTransform(target);
    Pose pose = FromBt(target);
    pose.q = rotation;
    moveGlobalPose(pose);
}

Vec3 Actor::getLinearVelocity() const {
    return FromBt(m_Impl->body.getLinearVelocity());
}
Vec3 Actor::getAngularVelocity() const {
    return FromBt(m_Impl->body.getAngularVelocity());
}
void Actor::setLinearVelocity(const Vec3& velocity) {
    if (!m_Dynamic || !IsFinite(velocity))
        return;
    m_Impl->body.setLinearVelocity(ToBt(velocity));
}
void Actor::setAngularVelocity(const Vec3& velocity) {
    if (!m_Dynamic || !IsFinite(velocity))
        return;
    m_Impl->body.setAngularVelocity(ToBt(velocity));
}

float Actor::getMass() const {
    return m_Dynamic ? m_Mass : 0.0f;
}

bool Actor::setMass(float mass) {
    if (!m_Dynamic)
        return false;
    if (!std::isfinite(mass) || mass <= 0) {
        ReportKitError("Actor::setMass: mass must be positive and finite (got %g)", double(mass));
        return false;
    }
    m_Mass = mass;
    ApplyFlags();
    return true;
}

bool Actor::setMassSpaceInertia(const Vec3& inertia) {
    if (!m_Dynamic)
        return false;
    if (!IsFinite(inertia) || inertia.x < 0 || inertia.y < 0 || inertia.z < 0) {
        ReportKitError("Actor::setMassSpaceInertiaTensor: invalid inertia");
        return false;
    }
    m_Impl->inertia = inertia;
    ApplyFlags();
    return true;
}

Vec3 Actor::getMassSpaceInertia() const {
    return m_Impl->inertia;
}

void Actor::setCMassLocalPosition(const Vec3& position) {
    m_Impl->centerOfMass = position;
}

bool Actor::updateMassFromShapes(float totalMass) {
    if (!m_Dynamic)
        return false;
    if (!std::isfinite(totalMass) || totalMass <= 0) {
        ReportKitError("Actor::updateMassFromShapes: mass must be positive and finite (got %g)", double(totalMass));
        return false;
    }
    m_Mass = totalMass;
    btCompoundShape* compound = m_Impl->compound.get();
    // Massless shapes (probes) collide with the rest but are left out of the inertia.
    btCompoundShape massive(false);
    if (compound != nullptr)
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            const auto* shape = static_cast<const Shape*>(compound->getChildShape(i)->getUserPointer());
            if (shape == nullptr || (shape->desc().flags & kMassless) == 0)
                massive.addChildShape(compound->getChildTransform(i), compound->getChildShape(i));
        }
    if (massive.getNumChildShapes() == 0) {
        m_Impl->inertia = {1, 1, 1};
    } else {
        // Each solid shape weighs by its volume; the inertia is the compound's about the actor's origin.
        btVector3 inertia(0, 0, 0);
        massive.calculateLocalInertia(totalMass, inertia);
        m_Impl->inertia = FromBt(inertia);
    }
    ApplyFlags();
    return true;
}

float Actor::getLinearDamping() const {
    return m_Impl->linearDamping;
}
float Actor::getAngularDamping() const {
    return m_Impl->angularDamping;
}

bool Actor::setLinearDamping(float damping) {
    if (!std::isfinite(damping) || damping < 0) {
        ReportKitError("Actor::setLinearDamping: damping must be 0 or more (got %g)", double(damping));
        return false;
    }
    m_Impl->linearDamping = damping;
    // Bullet's damping is a fraction lost per second; the kit's is a rate.
    m_Impl->body.setDamping(std::min(damping, 1.0f), std::min(m_Impl->angularDamping, 1.0f));
    return true;
}

bool Actor::setAngularDamping(float damping) {
    if (!std::isfinite(damping) || damping < 0) {
        ReportKitError("Actor::setAngularDamping: damping must be 0 or more (got %g)", double(damping));
        return false;
    }
    m_Impl->angularDamping = damping;
    m_Impl->body.setDamping(std::min(m_Impl->linearDamping, 1.0f), std::min(damping, 1.0f));
    return true;
}

void Actor::raiseFlag(uint32_t flag) {
    if (!m_Dynamic)
        return;
    const bool wasKinematic = isKinematic();
    m_Flags |= flag;
    if (wasKinematic != isKinematic())
        RebuildCollisionShape();
    else
        ApplyFlags();
}

void Actor::clearFlag(uint32_t flag) {
    if (!m_Dynamic)
        return;
    const bool wasKinematic = isKinematic();
    m_Flags &= ~flag;
    if (wasKinematic != isKinematic())
        RebuildCollisionShape();
    else
        ApplyFlags();
}

namespace {

btVector3 ScaledForce(const btVector3& force, ForceMode mode, float mass, float dt, bool& isImpulse) {
    switch (mode) {
    case ForceMode::kImpulse:
        isImpulse = true;
        return force;
    case ForceMode::kVelocityChange:
        isImpulse = true;
        return force * mass;
    case ForceMode::kAcceleration:
        isImpulse = false;
        return force * mass;
    default:
        isImpulse = false;
        (void)dt;
        return force;
    }
}

} // namespace

void Actor::addForce(const Vec3& force, ForceMode mode, bool wake) {
    if (!m_Dynamic || isKinematic() || !IsFinite(force))
        return;
    bool impulse = false;
    const btVector3 value = ScaledForce(ToBt(force), mode, m_Mass, 0, impulse);
    if (impulse)
        m_Impl->body.applyCentralImpulse(value);
    else
        m_Impl->body.applyCentralForce(value);
    if (wake)
        wakeUp();
}

void Actor::addLocalForce(const Vec3& force, ForceMode mode, bool wake) {
    const btVector3 world = m_Impl->body.getWorldTransform().getBasis() * ToBt(force);
    addForce(FromBt(world), mode, wake);
}

void Actor::addTorque(const Vec3& torque, ForceMode mode, bool wake) {
    if (!m_Dynamic || isKinematic() || !IsFinite(torque))
        return;
    btRigidBody& body = m_Impl->body;
    btVector3 value = ToBt(torque);
    if (mode == ForceMode::kVelocityChange || mode == ForceMode::kAcceleration) {
        // A change of angular velocity: through the inertia.
        const btMatrix3x3& invInertia = body.getInvInertiaTensorWorld();
        btMatrix3x3 inertia = invInertia.inverse();
        value = inertia * value;
    }
    if (mode == ForceMode::kImpulse || mode == ForceMode::kVelocityChange)
        body.applyTorqueImpulse(value);
    else
        body.applyTorque(value);
    if (wake)
        wakeUp();
}

void Actor::addLocalTorque(const Vec3& torque, ForceMode mode, bool wake) {
    const btVector3 world = m_Impl->body.getWorldTransform().getBasis() * ToBt(torque);
    addTorque(FromBt(world), mode, wake);
}

void Actor::wakeUp() {
    if (m_Dynamic && !isKinematic())
        m_Impl->body.activate(true);
}

// Bullet counts a body's time at rest up to its deactivation time (gDeactivationTime): the wake counter is what is
// left of it, so the time at rest is set that far below the end (below 0 for a counter past the kit's rest time).
void Actor::wakeUp(float wakeCounter) {
    if (!m_Dynamic || isKinematic() || !std::isfinite(wakeCounter) || wakeCounter < 0)
        return;
    if (wakeCounter == 0) {
        putToSleep();
        return;
    }
    m_Impl->body.activate(true);
    m_Impl->body.setDeactivationTime(gDeactivationTime - wakeCounter);
}

float Actor::getWakeCounter() const {
    if (!m_Dynamic || isKinematic() || isSleeping())
        return 0.0f;
    return std::max(0.0f, float(gDeactivationTime - m_Impl->body.getDeactivationTime()));
}

void Actor::putToSleep() {
    if (m_Dynamic && !isKinematic())
        m_Impl->body.forceActivationState(ISLAND_SLEEPING);
}

void Actor::prefetchState() const {
    __builtin_prefetch(m_Impl.get());
}

namespace {
// Where a collision object keeps its activation state (a protected member, reached through a member pointer).
struct ActivationProbe : btCollisionObject {
    static const int* Address(const btCollisionObject& object) {
        return &(object.*(&ActivationProbe::m_activationState1));
    }
};
} // namespace

void Actor::prefetchBody() const {
    const btRigidBody& body = m_Impl->body;
    const char* pose = reinterpret_cast<const char*>(&body.getWorldTransform());
    __builtin_prefetch(pose);
    __builtin_prefetch(pose + sizeof(btTransform) - 1);
    __builtin_prefetch(ActivationProbe::Address(body));
}

bool Actor::isSleeping() const {
    if (!m_Dynamic)
        return true;
    if (isKinematic())
        return false;
    return m_Impl->body.getActivationState() == ISLAND_SLEEPING;
}

void Actor::saveBodyDesc(BodyDesc& desc) const {
    desc.mass = m_Mass;
    desc.inertia = m_Impl->inertia;
    desc.linearDamping = m_Impl->linearDamping;
    desc.angularDamping = m_Impl->angularDamping;
    desc.flags = m_Flags;
    desc.linearVelocity = getLinearVelocity();
    desc.angularVelocity = getAngularVelocity();
    // Asleep stays asleep; awake keeps the rest time it has left. A kinematic actor takes the kit's own.
    if (isKinematic())
        desc.wakeUpCounter = -1.0f;
    else if (isSleeping())
        desc.wakeUpCounter = 0.0f;
    else
        desc.wakeUpCounter = std::max(getWakeCounter(), std::numeric_limits<float>::min());
}

// ---------------------------------------------------------------------------------------------------------- Scene

void Scene::PlaceDeferredPoses() const {
    // A handler placing a pose may read the scene again (a shape's own pose): the list is empty by then.
    m_PlacingPoses.swap(m_DeferredPoses);
    for (void* owner : m_PlacingPoses)
        m_DeferredPoseHandler(owner);
    m_PlacingPoses.clear();
}

void Scene::Impl::RefreshForQueries() const {
    // The callers hold the query lock, so particle jobs' rays place the kept-back poses one job at a time.
    owner->placeDeferredPoses();
    if (!aabbDirty)
        return;
    world->updateAabbs();
    world->getBroadphase()->calculateOverlappingPairs(world->getDispatcher());
    aabbDirty = false;
}

namespace {

// Bullet clamps a fast body's motion at what a sphere swept along it meets, but only for bodies whose collision shape
// is convex, and every kit actor's is a compound. The world does that sweep itself for bodies with continuous
// detection (Actor::ApplyContinuousDetection) before Bullet integrates: such a body's velocities are scaled for the
// step to the share of the motion before the hit, so it comes to rest against what it met (and the next step's
// contacts take it from there), then given back.
// What a swept body meets: other solid objects the pair rules let it touch, faced while moving towards them.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(btCollisionObject* self, const btVector3& from, const btVector3& to, btOverlappingPairCache* pairs)
        : ClosestConvexResultCallback(from, to), m_Self(self), m_Pairs(pairs) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestConvexResultCallback::needsCollision(proxy))
            return false;
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return other != m_Self && other->hasContactResponse() &&
               m_Pairs->needsBroadphaseCollision(proxy, m_Self->getBroadphaseHandle());
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        if (result.m_hitCollisionObject == m_Self || !result.m_hitCollisionObject->hasContactResponse())
            return 1;
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (normal.dot(m_convexToWorld - m_convexFromWorld) >= 0)
            return 1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    btCollisionObject* m_Self;
    btOverlappingPairCache* m_Pairs;
};

class KitWorld : public btSoftRigidDynamicsWorld {
public:
    using btSoftRigidDynamicsWorld::btSoftRigidDynamicsWorld;

protected:
    void integrateTransforms(btScalar timeStep) override {
        struct Scaled {
            btRigidBody* body;
            btVector3 linear, angular;
        };
        btAlignedObjectArray<Scaled> scaled;
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            const btScalar threshold = body->getCcdSquareMotionThreshold();
            if (threshold <= 0 || !body->isActive() || body->isStaticOrKinematicObject() ||
                body->getCollisionShape()->isConvex())
                continue;
            btTransform predicted;
            body->predictIntegratedTransform(timeStep, predicted);
            const btVector3 from = body->getWorldTransform().getOrigin();
            if ((predicted.getOrigin() - from).length2() <= threshold)
                continue;
            btSphereShape sphere(body->getCcdSweptSphereRadius());
            SweepCallback hit(body, from, predicted.getOrigin(), getBroadphase()->getOverlappingPairCache());
            hit.m_collisionFilterGroup = body->getBroadphaseProxy()->m_collisionFilterGroup;
            hit.m_collisionFilterMask = body->getBroadphaseProxy()->m_collisionFilterMask;
            const btTransform start(body->getWorldTransform().getBasis(), from);
            const btTransform end(predicted.getBasis(), predicted.getOrigin());
            convexSweepTest(&sphere, start, end, hit, getDispatchInfo().m_allowedCcdPenetration);
            if (!hit.hasHit() || hit.m_closestHitFraction >= 1)
                continue;
            scaled.push_back({body, body->getLinearVelocity(), body->getAngularVelocity()});
            body->setLinearVelocity(body->getLinearVelocity() * hit.m_closestHitFraction);
            body->setAngularVelocity(body->getAngularVelocity() * hit.m_closestHitFraction);
        }
        btSoftRigidDynamicsWorld::integrateTransforms(timeStep);
        for (int i = 0; i < scaled.size(); ++i) {
            scaled[i].body->setLinearVelocity(scaled[i].linear);
            scaled[i].body->setAngularVelocity(scaled[i].angular);
        }
    }
};

} // namespace

Scene::Scene(const SceneDesc& desc) : m_Gravity(desc.gravity), m_Impl(std::make_unique<Impl>()) {
    InstallKitCallbacks();
    for (uint32_t& word : m_GroupCollision)
        word = 0xFFFFFFFFu;
    m_Parameters[int(Parameter::kSkinWidth)] = 0.025f;
    m_Parameters[int(Parameter::kDefaultSleepLinVelSquared)] = 0.0225f;
    m_Parameters[int(Parameter::kDefaultSleepAngVelSquared)] = 0.0196f;
    m_Parameters[int(Parameter::kBounceThreshold)] = -2.0f;
    m_Parameters[int(Parameter::kMaxAngularVelocity)] = 7.0f;
    Impl& impl = *m_Impl;
    impl.owner = this;
    impl.world = std::make_unique<KitWorld>(&impl.dispatcher, &impl.broadphase, &impl.solver,
                                                            &impl.configuration);
    impl.world->setGravity(ToBt(m_Gravity));
    btSoftBodyWorldInfo& clothWorld = impl.world->getWorldInfo();
    clothWorld.m_gravity = ToBt(m_Gravity);
    clothWorld.m_broadphase = &impl.broadphase;
    clothWorld.m_dispatcher = &impl.dispatcher;
    clothWorld.m_sparsesdf.Initialize();
    impl.filter = std::make_unique<KitPairFilter>();
    impl.world->getPairCache()->setOverlapFilterCallback(impl.filter.get());
    impl.world->getSolverInfo().m_numIterations = 8;
    m_Materials.push_back(MaterialDesc{});
    m_MaterialUsed.push_back(true);
}

Scene::~Scene() {
    if (!AllGroupsCollide(m_GroupCollision))
        s_ScenesWithGroupRules.fetch_sub(1, std::memory_order_relaxed);
    m_Cloths.clear();
    m_Controllers.clear();
    m_Joints.clear();
    m_Actors.clear();
}

void Scene::setGravity(const Vec3& gravity) {
    if (!IsFinite(gravity)) {
        ReportKitError("Scene gravity is not finite");
        return;
    }
    m_Gravity = gravity;
    m_Impl->world->setGravity(ToBt(gravity));
    m_Impl->world->getWorldInfo().m_gravity = ToBt(gravity);
    for (auto& actor : m_Actors) {
        if (actor->isDynamic()) {
            actor->ApplyFlags();
            actor->wakeUp();
        }
    }
}

void Scene::setParameter(Parameter parameter, float value) {
    const int index = int(parameter);
    if (index < 0 || index >= 8 || !std::isfinite(value))
        return;
    m_Parameters[index] = value;
    if (parameter == Parameter::kDefaultSleepLinVelSquared || parameter == Parameter::kDefaultSleepAngVelSquared) {
        for (auto& actor : m_Actors)
            actor->ApplyFlags();
    }
}

float Scene::getParameter(Parameter parameter) const {
    const int index = int(parameter);
    return index >= 0 && index < 8 ? m_Parameters[index] : 0.0f;
}

void Scene::setGroupCollisionFlag(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31)
        return;
    const bool allBefore = AllGroupsCollide(m_GroupCollision);
    if (collide) {
        m_GroupCollision[a] |= 1u << b;
        m_GroupCollision[b] |= 1u << a;
    } else {
        m_GroupCollision[a] &= ~(1u << b);
        m_GroupCollision[b] &= ~(1u << a);
    }
    const bool allAfter = AllGroupsCollide(m_GroupCollision);
    if (allBefore != allAfter)
        s_ScenesWithGroupRules.fetch_add(allAfter ? -1 : 1, std::memory_order_relaxed);
}

bool Scene::getGroupCollisionFlag(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31)
        return false;
    return ((m_GroupCollision[a] >> b) & 1u) != 0;
}

void Scene::setActorGroupPairFlags(int a, int b, uint32_t flags) {
    if (a < 0 || a > 2 || b < 0 || b > 2)
        return;
    m_ActorGroupFlags[a][b] = flags;
    m_ActorGroupFlags[b][a] = flags;
}

int Scene::createMaterial(const MaterialDesc& desc) {
    if (!std::isfinite(desc.dynamicFriction) || !std::isfinite(desc.staticFriction) ||
        !std::isfinite(desc.restitution) || desc.dynamicFriction < 0 || desc.staticFriction < 0 ||
        desc.restitution < 0 || desc.restitution > 1) {
        ReportKitError("Invalid material description");
        return -1;
    }
    for (size_t i = 1; i < m_Materials.size(); ++i) {
        if (!m_MaterialUsed[i]) {
            m_Materials[i] = desc;
            m_MaterialUsed[i] = true;
            return int(i);
        }
    }
    if (m_Materials.size() >= 0xFFFF)
        return -1;
    m_Materials.push_back(desc);
    m_MaterialUsed.push_back(true);
    return int(m_Materials.size() - 1);
}

void Scene::releaseMaterial(int index) {
    if (index > 0 && size_t(index) < m_Materials.size())
        m_MaterialUsed[size_t(index)] = false;
}

bool Scene::setMaterial(int index, const MaterialDesc& desc) {
    if (index < 0 || size_t(index) >= m_Materials.size() || !m_MaterialUsed[size_t(index)])
        return false;
    if (!std::isfinite(desc.dynamicFriction) || !std::isfinite(desc.staticFriction) ||
        !std::isfinite(desc.restitution) || desc.dynamicFriction < 0 || desc.staticFriction < 0 ||
        desc.restitution < 0 || desc.restitution > 1) {
        ReportKitError("Invalid material description");
        return false;
    }
    m_Materials[size_t(index)] = desc;
    return true;
}

const MaterialDesc& Scene::getMaterialOrDefault(int index) const {
    if (index < 0 || size_t(index) >= m_Materials.size() || !m_MaterialUsed[size_t(index)])
        return m_Materials[0];
    return m_Materials[size_t(index)];
}

bool Scene::getMaterial(int index, MaterialDesc& desc) const {
    if (index < 0 || size_t(index) >= m_Materials.size() || !m_MaterialUsed[size_t(index)])
        return false;
    desc = m_Materials[size_t(index)];
    return true;
}

Actor* Scene::createActor(const ActorDesc& desc) {
    if (!IsFinite(desc.globalPose)) {
        ReportKitError("Actor pose is not finite");
        return nullptr;
    }
    if (desc.dynamic) {
        const BodyDesc& body = desc.body;
        if (!std::isfinite(body.mass) || body.mass <= 0 || !std::isfinite(body.linearDamping) ||
            body.linearDamping < 0 || !std::isfinite(body.angularDamping) || body.angularDamping < 0 ||
            !IsFinite(body.inertia) || !IsFinite(body.linearVelocity) || !IsFinite(body.angularVelocity)) {
            ReportKitError("Invalid body description");
            return nullptr;
        }
    }
    m_Actors.push_back(m_Impl->actorPool.make<Actor>(*this, desc));
    return m_Actors.back().get();
}

void Scene::ForgetShape(Shape* shape) {
    auto& overlapping = m_Impl->overlapping;
    for (auto it = overlapping.begin(); it != overlapping.end();) {
        if (it->first == shape || it->second == shape)
            it = overlapping.erase(it);
        else
            ++it;
    }
}

void Scene::ForgetActor(Actor* actor) {
    std::erase_if(m_Impl->touching, [actor](const auto& key) { return key.first == actor || key.second == actor; });
    for (int i = 0; i < actor->getShapeCount(); ++i)
        ForgetShape(actor->getShape(i));
}

void Scene::releaseActor(Actor* actor) {
    auto it = std::find_if(m_Actors.begin(), m_Actors.end(), [&](auto& a) { return a.get() == actor; });
    if (it == m_Actors.end())
        return;
    // Joints on the actor go with it.
    for (size_t i = m_Joints.size(); i-- > 0;) {
        const JointDesc& desc = m_Joints[i]->desc();
        if (desc.actor0 == actor || desc.actor1 == actor) {
            if (m_Joints[i]->impl()->constraint)
                m_Impl->world->removeConstraint(m_Joints[i]->impl()->constraint.get());
            m_Joints.erase(m_Joints.begin() + std::ptrdiff_t(i));
        }
    }
    ForgetActor(actor);
    ForgetClothAnchors(*this, *actor);
    m_Actors.erase(it);
    m_Impl->aabbDirty = true;
}

namespace {

// Bullet's hinge has no spring: the kit applies one as a torque pair about the hinge axis before each step, pulling
// the hinge angle towards the target and damping the two bodies' relative turn.
// Bullet's hinge has one bounce for both ends: the limit's relaxation factor, which, scaled by the bias factor, is the
// share of the incoming speed sent back. The kit gives each end its own restitution, so the end the hinge is nearer
// to (the one it can reach next) sets the factor, before every step.
constexpr btScalar kHingeLimitSoftness = 0.9f, kHingeLimitBias = 0.3f;

void SetHingeLimit(btHingeConstraint& hinge, const JointLimit& limit) {
    if (!limit.enabled) {
        hinge.setLimit(1, -1);
        return;
    }
    const btScalar middle = (limit.low + limit.high) * 0.5f;
    const btScalar restitution = hinge.getHingeAngle() < middle ? limit.lowRestitution : limit.highRestitution;
    hinge.setLimit(limit.low, limit.high, kHingeLimitSoftness, kHingeLimitBias,
                   btMax(btScalar(0), restitution) / kHingeLimitBias);
}

void ApplyHingeSpring(btHingeConstraint& hinge, const JointSpringDesc& spring) {
    btRigidBody& a = hinge.getRigidBodyA();
    btRigidBody& b = hinge.getRigidBodyB();
    const btVector3 axis = a.getWorldTransform().getBasis() * hinge.getAFrame().getBasis().getColumn(2);
    const btScalar angle = hinge.getHingeAngle();
    const btScalar rate = (a.getAngularVelocity() - b.getAngularVelocity()).dot(axis);
    const btScalar torque = spring.spring * (angle - spring.target) + spring.damper * rate;
    // The hinge angle grows as A turns about the axis against B: A is turned back, B the other way.
    a.applyTorque(axis * -torque);
    b.applyTorque(axis * torque);
    a.activate();
    b.activate();
}

// Bullet's hinge motor brakes as readily as it drives. A free-spinning motor sits out every step in which the hinge
// already turns at least as fast as the target in the target's direction (with a target of 0, always), so it never
// brakes; the motor turns (A against B about A's axis) as the spring above measures them.
bool HingeOutrunsMotor(btHingeConstraint& hinge, const JointMotor& motor) {
    btRigidBody& a = hinge.getRigidBodyA();
    btRigidBody& b = hinge.getRigidBodyB();
    const btVector3 axis = a.getWorldTransform().getBasis() * hinge.getAFrame().getBasis().getColumn(2);
    const btScalar rate = (a.getAngularVelocity() - b.getAngularVelocity()).dot(axis);
    const btScalar target = motor.targetVelocity;
    return target >= 0 ? rate >= target : rate <= target;
}

// The drive force along one direction, found implicitly (the spring and damper act on the velocity at the end of
// the step), so stiff drives on light bodies stay stable; then limited to the drive's force limit.
btScalar ImplicitDriveForce(const JointDriveDesc& drive, btScalar error, btScalar velocity, btScalar targetVelocity,
                            btScalar effectiveMass, btScalar dt) {
    if (drive.type == 0 || effectiveMass <= 0)
        return 0;
    const btScalar k = (drive.type & 1) != 0 ? drive.spring : 0;
    const btScalar c = drive.damping;
    const btScalar tv = (drive.type & 2) != 0 ? targetVelocity : 0;
    const btScalar newVelocity = (velocity + dt / effectiveMass * (k * error + c * tv)) /
                                 (1 + dt * dt * k / effectiveMass + dt * c / effectiveMass);
    const btScalar force = effectiveMass * (newVelocity - velocity) / dt;
    return btClamped(force, -drive.forceLimit, drive.forceLimit);
}

btScalar LinearEffectiveMass(const btRigidBody& a, const btRigidBody& b) {
    const btScalar inverse = a.getInvMass() + b.getInvMass();
    return inverse > 0 ? 1 / inverse : 0;
}

btScalar AngularEffectiveMass(const btRigidBody& a, const btRigidBody& b, const btVector3& axis) {
    const btScalar inverse =
        axis.dot(a.getInvInertiaTensorWorld() * axis) + axis.dot(b.getInvInertiaTensorWorld() * axis);
    return inverse > 0 ? 1 / inverse : 0;
}

// The rotation vector (axis times angle, shortest way) of a quaternion.
btVector3 RotationVector(btQuaternion q) {
    if (q.getW() < 0)
        q = -q;
    const btVector3 v(q.getX(), q.getY(), q.getZ());
    const btScalar s = v.length();
    if (s < 1e-7f)
        return v * 2;
    return v / s * (2 * btAtan2(s, q.getW()));
}

// Drives of a six-axis joint as forces and torques on both bodies before the step, in the other side's frame.
void ApplyD6Drives(btGeneric6DofSpring2Constraint& d6, const JointD6DriveDesc& drive, btScalar dt) {
    const JointDriveDesc* linear[3] = {&drive.x, &drive.y, &drive.z};
    const bool angularOn = drive.slerpDrive ? drive.slerp.type != 0 : drive.twist.type != 0 || drive.swing.type != 0;
    if (linear[0]->type == 0 && linear[1]->type == 0 && linear[2]->type == 0 && !angularOn)
        return;
    btRigidBody& a = d6.getRigidBodyA();
    btRigidBody& b = d6.getRigidBodyB();
    d6.calculateTransforms();
    const btTransform& frameA = d6.getCalculatedTransformA();
    const btTransform& frameB = d6.getCalculatedTransformB();
    const btMatrix3x3& basisB = frameB.getBasis();

    const btVector3 anchorA = frameA.getOrigin();
    const btVector3 relA = anchorA - a.getCenterOfMassPosition();
    const btVector3 relB = anchorA - b.getCenterOfMassPosition();
    const btVector3 position = frameB.invXform(anchorA);
    const btVector3 velocity = basisB.transpose() * (a.getVelocityInLocalPoint(relA) - b.getVelocityInLocalPoint(relB));
    const btVector3 targetPosition = ToBt(drive.position);
    const btVector3 targetVelocity = ToBt(drive.linearVelocity);
    const btScalar linearMass = LinearEffectiveMass(a, b);
    btVector3 force(0, 0, 0);
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar f = ImplicitDriveForce(*linear[axis], targetPosition[axis] - position[axis], velocity[axis],
                                              targetVelocity[axis], linearMass, dt);
        force += basisB.getColumn(axis) * f;
    }
    if (!force.fuzzyZero()) {
        a.applyForce(force, relA);
        b.applyForce(-force, relB);
    }

    if (angularOn) {
        // The turn that would bring the own frame to the target orientation, seen in the other side's frame.
        const btQuaternion relative = frameB.getRotation().inverse() * frameA.getRotation();
        const btVector3 error = RotationVector(ToBt(drive.orientation).normalized() * relative.inverse());
        const btVector3 turnRate = basisB.transpose() * (a.getAngularVelocity() - b.getAngularVelocity());
        const btVector3 targetRate = ToBt(drive.angularVelocity);
        btVector3 torque(0, 0, 0);
        for (int axis = 0; axis < 3; ++axis) {
            const JointDriveDesc& axisDrive = drive.slerpDrive ? drive.slerp : axis == 0 ? drive.twist : drive.swing;
            const btVector3 direction = basisB.getColumn(axis);
            torque += direction * ImplicitDriveForce(axisDrive, error[axis], turnRate[axis], targetRate[axis],
                                                     AngularEffectiveMass(a, b, direction), dt);
        }
        a.applyTorque(torque);
        b.applyTorque(-torque);
    }
    a.activate();
    b.activate();
}

// The push of a soft limit that the joint has passed by `error` (towards the limit: positive when the position must
// grow), against `velocity`: the limit's spring and damper found implicitly as a drive's are, and only ever towards
// the limit (a limit holds back, it does not pull).
btScalar SoftLimitForce(const JointSoftLimit& soft, btScalar error, btScalar velocity, btScalar effectiveMass,
                        btScalar dt) {
    JointDriveDesc drive;
    drive.type = 1;
    drive.spring = soft.spring;
    drive.damping = soft.damping;
    const btScalar force = ImplicitDriveForce(drive, error, velocity, 0, effectiveMass, dt);
    return error > 0 ? btMax(force, btScalar(0)) : btMin(force, btScalar(0));
}

bool IsSoft(const JointSoftLimit& soft) {
    return soft.spring > 0;
}

// The two ends of each limited axis of a six-axis joint (x, y, z, twist, swing 1, swing 2), with how each gives.
struct D6AxisLimits {
    btScalar low, high;
    const JointSoftLimit *lowSoft, *highSoft;
};

D6AxisLimits D6Limits(const JointDesc& desc, int axis) {
    switch (axis) {
    case 3:
        return {desc.twistLow, desc.twistHigh, &desc.twistLowSoft, &desc.twistHighSoft};
    case 4:
        return {-desc.swing1, desc.swing1, &desc.swing1Soft, &desc.swing1Soft};
    case 5:
        return {-desc.swing2, desc.swing2, &desc.swing2Soft, &desc.swing2Soft};
    default:
        return {-desc.linearLimit, desc.linearLimit, &desc.linearSoft, &desc.linearSoft};
    }
}

// Bullet holds the hard ends of the limited axes; a soft end is the kit's (a lone soft end of the twist is put at
// the far end of the turn, an axis soft at both ends is free for Bullet). Bullet's own bounce only starts once a
// limit is passed, which its solver keeps from happening, so the kit bounces (before the step, below); an axis with
// a bouncing end has Bullet correct the whole remaining gap in one step, so that a body the kit did not bounce
// reaches the end exactly when it would have.
void SetD6Limits(btGeneric6DofSpring2Constraint& d6, const JointDesc& desc) {
    btScalar low[6], high[6];
    for (int axis = 0; axis < 6; ++axis) {
        const int motion = desc.motion[axis];
        const bool angular = axis >= 3;
        low[axis] = motion == 0 ? 0 : 1;
        high[axis] = motion == 0 ? 0 : -1;
        if (motion != 1)
            continue;
        const D6AxisLimits limits = D6Limits(desc, axis);
        const bool softLow = IsSoft(*limits.lowSoft), softHigh = IsSoft(*limits.highSoft);
        if (!softLow || !softHigh) {
            // Only the twist can have one end soft and the other hard.
            low[axis] = softLow ? (angular ? -SIMD_PI : -SIMD_INFINITY) : limits.low;
            high[axis] = softHigh ? (angular ? SIMD_PI : SIMD_INFINITY) : limits.high;
        }
        if ((!softLow && limits.lowSoft->restitution > 0) || (!softHigh && limits.highSoft->restitution > 0))
            d6.setParam(BT_CONSTRAINT_STOP_ERP, 1, axis);
    }
    d6.setLinearLowerLimit(btVector3(low[0], low[1], low[2]));
    d6.setLinearUpperLimit(btVector3(high[0], high[1], high[2]));
    d6.setAngularLowerLimit(btVector3(low[3], low[4], low[5]));
    d6.setAngularUpperLimit(btVector3(high[3], high[4], high[5]));
}

bool D6LimitsGive(const JointDesc& desc) {
    for (int axis = 0; axis < 6; ++axis) {
        if (desc.motion[axis] != 1)
            continue;
        const D6AxisLimits limits = D6Limits(desc, axis);
        for (const JointSoftLimit* end : {limits.lowSoft, limits.highSoft})
            if (IsSoft(*end) || end->restitution > 0)
                return true;
    }
    return false;
}

// Before the step, on each limited axis of a six-axis joint: a soft end the joint has passed pushes it back with its
// spring and damper, as forces (torques) on both bodies; a hard end with bounciness that the joint would reach in
// this step turns its speed back, times the bounciness, as an impulse. Positions are Bullet's own: the pivot of B
// from A's in A's joint frame, the turn of A against B as Bullet's three angles.
void ApplyD6Limits(btGeneric6DofSpring2Constraint& d6, const JointDesc& desc, btScalar dt) {
    btRigidBody& a = d6.getRigidBodyA();
    btRigidBody& b = d6.getRigidBodyB();
    d6.calculateTransforms();
    const btVector3 pivotA = d6.getCalculatedTransformA().getOrigin();
    const btVector3 pivotB = d6.getCalculatedTransformB().getOrigin();
    const btVector3 relA = pivotA - a.getCenterOfMassPosition();
    const btVector3 relB = pivotB - b.getCenterOfMassPosition();
    bool pushed = false;
    for (int axis = 0; axis < 6; ++axis) {
        if (desc.motion[axis] != 1)
            continue;
        const bool angular = axis >= 3;
        const btVector3 direction =
            angular ? d6.getAxis(axis - 3) : d6.getCalculatedTransformA().getBasis().getColumn(axis);
        const btScalar position = angular ? d6.getAngle(axis - 3) : d6.getRelativePivotPosition(axis);
        const btScalar rate = angular
                                  ? (a.getAngularVelocity() - b.getAngularVelocity()).dot(direction)
                                  : (b.getVelocityInLocalPoint(relB) - a.getVelocityInLocalPoint(relA)).dot(direction);
        const btScalar mass = angular ? AngularEffectiveMass(a, b, direction) : LinearEffectiveMass(a, b);
        // Moves the joint along the axis: `amount` is a force (torque) for the step, or an impulse.
        const auto push = [&](btScalar amount, bool impulse) {
            if (angular) {
                const btVector3 torque = direction * amount;
                if (impulse) {
                    a.applyTorqueImpulse(torque);
                    b.applyTorqueImpulse(-torque);
                } else {
                    a.applyTorque(torque);
                    b.applyTorque(-torque);
                }
            } else if (impulse) {
                b.applyImpulse(direction * amount, relB);
                a.applyImpulse(direction * -amount, relA);
            } else {
                b.applyForce(direction * amount, relB);
                a.applyForce(direction * -amount, relA);
            }
            pushed = true;
        };
        const D6AxisLimits limits = D6Limits(desc, axis);
        for (int end = 0; end < 2; ++end) {
            const JointSoftLimit& soft = end == 0 ? *limits.lowSoft : *limits.highSoft;
            const btScalar edge = end == 0 ? limits.low : limits.high;
            // How far the joint still is from this end (negative: past it), and how fast it closes in.
            const btScalar gap = end == 0 ? position - edge : edge - position;
            const btScalar closing = end == 0 ? -rate : rate;
            if (IsSoft(soft)) {
                if (gap < 0)
                    push(SoftLimitForce(soft, edge - position, rate, mass, dt), false);
            } else if (soft.restitution > 0 && closing > 0 && closing * dt >= gap && mass > 0) {
                push(-(1 + soft.restitution) * rate * mass, true);
            }
        }
    }
    if (pushed) {
        a.activate();
        b.activate();
    }
}

// After the step: a six-axis joint with projection moves its own body back when it strayed too far from its locked
// (or beyond its limited) axes, and takes away its velocity along the correction. Turns are projected only when
// all three are locked, where the wanted orientation is plain.
void ProjectD6Joint(Joint& joint, btGeneric6DofSpring2Constraint& d6) {
    const JointDesc& desc = joint.desc();
    const JointD6DriveDesc& drive = desc.d6;
    // Projection moves side 0's body; with the world on that side there is nothing to move.
    if ((drive.projectionMode != 1 && drive.projectionMode != 2) || desc.actor0 == nullptr)
        return;
    btRigidBody& a = d6.getRigidBodyA();
    btRigidBody& b = d6.getRigidBodyB();
    btTransform body = a.getWorldTransform();
    bool moved = false;
    d6.calculateTransforms();
    if (drive.projectionMode == 1 && desc.motion[3] == 0 && desc.motion[4] == 0 && desc.motion[5] == 0) {
        const btTransform& frameA = d6.getCalculatedTransformA();
        const btTransform& frameB = d6.getCalculatedTransformB();
        const btQuaternion relative = frameB.getRotation().inverse() * frameA.getRotation();
        if (RotationVector(relative).length() > drive.projectionAngle) {
            // Turn the body about its anchor so that its frame matches the other side's.
            const btVector3 anchor = frameA.getOrigin();
            const btMatrix3x3 basis = frameB.getBasis() * d6.getFrameOffsetA().getBasis().transpose();
            body.setBasis(basis);
            body.setOrigin(anchor - basis * d6.getFrameOffsetA().getOrigin());
            a.setAngularVelocity(b.getAngularVelocity());
            moved = true;
        }
    }
    const btTransform frameA = body * d6.getFrameOffsetA();
    const btTransform frameB = b.getWorldTransform() * d6.getFrameOffsetB();
    const btVector3 position = frameB.invXform(frameA.getOrigin());
    btVector3 error(0, 0, 0);
    for (int axis = 0; axis < 3; ++axis) {
        if (desc.motion[axis] == 0)
            error[axis] = position[axis];
        else if (desc.motion[axis] == 1)
            error[axis] = position[axis] - btClamped(position[axis], -desc.linearLimit, desc.linearLimit);
    }
    if (error.length() > drive.projectionDistance) {
        const btVector3 worldError = frameB.getBasis() * error;
        body.setOrigin(body.getOrigin() - worldError);
        // Along the correction the bodies move together: neither the velocity that carried the body away nor the
        // solver's own pull back (which would now overshoot) is kept.
        const btVector3 direction = worldError.normalized();
        const btVector3 relative = a.getLinearVelocity() - b.getLinearVelocity();
        a.setLinearVelocity(a.getLinearVelocity() - direction * relative.dot(direction));
        moved = true;
    }
    if (moved) {
        a.setWorldTransform(body);
        a.setInterpolationWorldTransform(body);
        if (a.getMotionState() != nullptr)
            a.getMotionState()->setWorldTransform(body);
        for (int i = 0; i < desc.actor0->getShapeCount(); ++i)
            SyncTriggerObject(*desc.actor0->getShape(i));
    }
}

} // namespace

namespace {

// A contact pair's relative velocity: the first actor's linear velocity minus the second's as they are when the pair
// is reported, after the step (a static actor's is zero).
Vec3 RelativeVelocity(const Actor& a, const Actor& b) {
    const Vec3 v0 = a.isDynamic() ? a.getLinearVelocity() : Vec3{};
    const Vec3 v1 = b.isDynamic() ? b.getLinearVelocity() : Vec3{};
    return {v0.x - v1.x, v0.y - v1.y, v0.z - v1.z};
}

} // namespace

void Scene::simulate(float dt) {
    Impl& impl = *m_Impl;
    if (!std::isfinite(dt) || dt < 0) {
        ReportKitError("Scene::simulate: invalid time step %g", double(dt));
        return;
    }
    placeDeferredPoses();
    ++m_StepCount;
    m_LastStepTime = dt;
    const float maxAngular = m_Parameters[int(Parameter::kMaxAngularVelocity)];
    for (auto& actor : m_Actors) {
        Actor::Impl& actorImpl = *actor->impl();
        if (actor->isDynamic() && !actor->isKinematic() && maxAngular > 0) {
            btVector3 w = actorImpl.body.getAngularVelocity();
            if (w.length() > maxAngular)
                actorImpl.body.setAngularVelocity(w.normalized() * maxAngular);
        }
        if (actorImpl.triggerShapes > 0)
            for (int i = 0; i < actor->getShapeCount(); ++i)
                SyncTriggerObject(*actor->getShape(i));
    }
    for (auto& joint : m_Joints) {
        btTypedConstraint* constraint = joint->impl()->constraint.get();
        if (constraint == nullptr)
            continue;
        // The kit's limits are forces; Bullet breaks on the impulse of one step.
        const float limit = std::min(joint->desc().breakForce, joint->desc().breakTorque);
        constraint->setBreakingImpulseThreshold(dt > 0 && limit < 3.0e38f ? limit * dt : SIMD_INFINITY);
        if (joint->getType() == JointType::kRevolute && joint->desc().limit.enabled &&
            joint->desc().limit.lowRestitution != joint->desc().limit.highRestitution)
            SetHingeLimit(*static_cast<btHingeConstraint*>(constraint), joint->desc().limit);
        if (joint->getType() == JointType::kRevolute && joint->desc().motor.enabled && dt > 0) {
            auto& hinge = *static_cast<btHingeConstraint*>(constraint);
            hinge.setMaxMotorImpulse(joint->desc().motor.maxForce * dt);
            if (joint->desc().motor.freeSpin)
                hinge.enableMotor(!HingeOutrunsMotor(hinge, joint->desc().motor));
        }
        if (joint->getType() == JointType::kRevolute && joint->desc().spring.enabled && dt > 0)
            ApplyHingeSpring(*static_cast<btHingeConstraint*>(constraint), joint->desc().spring);
        if (joint->getType() == JointType::kD6 && dt > 0) {
            auto& d6 = *static_cast<btGeneric6DofSpring2Constraint*>(constraint);
            if (D6LimitsGive(joint->desc()))
                ApplyD6Limits(d6, joint->desc(), dt);
            ApplyD6Drives(d6, joint->desc().d6, dt);
        }
    }
    impl.lastStep = dt;
    if (dt > 0 && impl.wheelShapes > 0)
        StepWheels(*this, m_Actors, dt);
    if (dt > 0 && !m_Cloths.empty())
        PrepareClothStep(*this, dt);
    {
        SteppingSceneScope stepping(*this);
        if (dt > 0) {
            impl.world->stepSimulation(dt, 0);
            if (!m_Cloths.empty())
                FinishClothStep(*this, dt);
            for (auto& joint : m_Joints) {
                btTypedConstraint* constraint = joint->impl()->constraint.get();
                if (joint->getType() == JointType::kD6 && constraint != nullptr && constraint->isEnabled())
                    ProjectD6Joint(*joint, *static_cast<btGeneric6DofSpring2Constraint*>(constraint));
            }
        } else {
            impl.world->performDiscreteCollisionDetection();
        }
    }
    if (impl.triggerShapes > 0)
        for (auto& actor : m_Actors)
            if (actor->impl()->triggerShapes > 0)
                for (int i = 0; i < actor->getShapeCount(); ++i)
                    SyncTriggerObject(*actor->getShape(i));
    impl.aabbDirty = true;

    const float touchDistance = std::max(0.0f, m_Parameters[int(Parameter::kSkinWidth)]);

    // Every actor pair touching after the step, and the points and forces of those whose groups want a start or stay
    // report (only they can be reported with points); overlaps per trigger pair.
    std::vector<std::pair<Actor*, Actor*>> touchingNow;
    std::map<std::pair<Actor*, Actor*>, ContactPair> contacts;
    std::set<std::pair<Shape*, Shape*>> overlaps;
    btDispatcher& dispatcher = *impl.world->getDispatcher();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject* object0 = manifold->getBody0();
        const btCollisionObject* object1 = manifold->getBody1();
        const ObjectTag* tag0 = TagOf(object0);
        const ObjectTag* tag1 = TagOf(object1);
        if (tag0 == nullptr || tag1 == nullptr)
            continue;
        if (tag0->trigger != nullptr || tag1->trigger != nullptr) {
            const bool firstIsTrigger = tag0->trigger != nullptr;
            for (int p = 0; p < manifold->getNumContacts(); ++p) {
                const btManifoldPoint& point = manifold->getContactPoint(p);
                if (point.getDistance() > 0)
                    continue;
                Shape* other = firstIsTrigger ? PartShape(object1, point.m_partId1, point.m_index1)
                                              : PartShape(object0, point.m_partId0, point.m_index0);
                Shape* trigger = firstIsTrigger ? tag0->trigger : tag1->trigger;
                if (other != nullptr && getGroupCollisionFlag(trigger->getGroup(), other->getGroup()))
                    overlaps.insert({trigger, other});
            }
            continue;
        }
        const bool swap = tag1->actor < tag0->actor;
        Actor* actor0 = swap ? tag1->actor : tag0->actor;
        Actor* actor1 = swap ? tag0->actor : tag1->actor;
        const bool wantsPoints =
            (m_ActorGroupFlags[actor0->getGroup()][actor1->getGroup()] & (kStartTouch | kTouch)) != 0;
        ContactPair* manifoldPair = nullptr; // looked up once per manifold, at its first touching point
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() > touchDistance)
                continue;
            if (manifoldPair == nullptr) {
                touchingNow.emplace_back(actor0, actor1);
                if (!wantsPoints)
                    break;
                manifoldPair = &contacts[{actor0, actor1}];
                manifoldPair->actor0 = actor0;
                manifoldPair->actor1 = actor1;
            }
            ContactPair& pair = *manifoldPair;
            ContactPoint record;
            Shape* shape0 = PartShape(object0, point.m_partId0, point.m_index0);
            Shape* shape1 = PartShape(object1, point.m_partId1, point.m_index1);
            // Bullet's normal points from body 1 to body 0.
            btVector3 normal = point.m_normalWorldOnB;
            btVector3 position = point.getPositionWorldOnB();
            if (swap) {
                std::swap(shape0, shape1);
                normal = -normal;
                position = point.getPositionWorldOnA();
            }
            record.shape0 = shape0;
            record.shape1 = shape1;
            record.point = FromBt(position);
            record.normal = FromBt(normal);
            pair.points.push_back(record);
            if (dt > 0) {
                const btVector3 normalForce = normal * (point.getAppliedImpulse() / dt);
                const btVector3 friction = (point.m_lateralFrictionDir1 * point.m_appliedImpulseLateral1 +
                                            point.m_lateralFrictionDir2 * point.m_appliedImpulseLateral2) /
                                           dt;
                pair.sumNormalForce = FromBt(ToBt(pair.sumNormalForce) + normalForce);
                pair.sumFrictionForce = FromBt(ToBt(pair.sumFrictionForce) + (swap ? -friction : friction));
            }
        }
    }

    // Joint breaks first collected, so the handler sees every break of this step.
    std::vector<Joint*> broken;
    for (auto& joint : m_Joints) {
        btTypedConstraint* constraint = joint->impl()->constraint.get();
        if (constraint != nullptr && !constraint->isEnabled() && !joint->m_Broken) {
            joint->m_Broken = true;
            broken.push_back(joint.get());
        }
    }

    // An actor pair may have a manifold per pair of their shapes.
    std::sort(touchingNow.begin(), touchingNow.end());
    touchingNow.erase(std::unique(touchingNow.begin(), touchingNow.end()), touchingNow.end());

    // The pairs touching now and the pairs touching before are all in key order, so one walk over two of them finds
    // which pairs started, went on and ended. The reports refer to the pairs in `contacts` (no copies of their
    // points); the ended pairs follow them, as before, in the order of the earlier set.
    std::vector<std::pair<const ContactPair*, uint32_t>> contactReports;
    std::vector<ContactPair> endedPairs;
    auto before = impl.touching.begin();
    for (auto& [key, pair] : contacts) {
        while (before != impl.touching.end() && *before < key)
            ++before;
        const bool touchedBefore = before != impl.touching.end() && *before == key;
        const uint32_t events = touchedBefore ? uint32_t(kTouch) : uint32_t(kStartTouch);
        const uint32_t wanted = m_ActorGroupFlags[key.first->getGroup()][key.second->getGroup()];
        pair.relativeVelocity = RelativeVelocity(*key.first, *key.second);
        if ((events & wanted) != 0)
            contactReports.push_back({&pair, events & wanted});
    }
    auto now = touchingNow.begin();
    for (const auto& key : impl.touching) {
        while (now != touchingNow.end() && *now < key)
            ++now;
        if (now != touchingNow.end() && *now == key)
            continue;
        const uint32_t wanted = m_ActorGroupFlags[key.first->getGroup()][key.second->getGroup()];
        if ((wanted & kEndTouch) == 0)
            continue;
        ContactPair& pair = endedPairs.emplace_back();
        pair.actor0 = key.first;
        pair.actor1 = key.second;
        pair.relativeVelocity = RelativeVelocity(*key.first, *key.second);
    }
    std::vector<std::tuple<Shape*, Shape*, int>> triggerReports;
    for (const auto& key : overlaps)
        triggerReports.emplace_back(key.first, key.second,
                                    impl.overlapping.count(key) != 0 ? int(kTriggerStay) : int(kTriggerEnter));
    for (const auto& key : impl.overlapping) {
        if (overlaps.count(key) == 0)
            triggerReports.emplace_back(key.first, key.second, int(kTriggerLeave));
    }
    impl.touching = std::move(touchingNow);
    impl.overlapping = std::move(overlaps);

    if (m_Reports != nullptr) {
        for (auto& [trigger, other, status] : triggerReports) {
            const uint32_t flag = status == kTriggerEnter   ? kTriggerOnEnter
                                  : status == kTriggerLeave ? kTriggerOnLeave
                                                            : kTriggerOnStay;
            if ((trigger->getFlags() & flag) != 0)
                m_Reports->onTrigger(*trigger, *other, status);
        }
        for (auto& [pair, events] : contactReports)
            m_Reports->onContact(*pair, events);
        for (const ContactPair& pair : endedPairs)
            m_Reports->onContact(pair, uint32_t(kEndTouch));
    }
    for (Joint* joint : broken) {
        // Bullet may leave the last row's impulse below the limit that broke the joint; the limit is the least.
        const float limit = std::min(joint->desc().breakForce, joint->desc().breakTorque) * dt;
        const float impulse = std::max(std::fabs(joint->getAppliedImpulse()), limit);
        const bool release = m_Reports == nullptr || m_Reports->onJointBreak(impulse, *joint);
        if (release)
            releaseJoint(joint);
    }
}

namespace {

btVector3 RayEnd(const btVector3& from, const btVector3& direction, float maxDistance) {
    const float length = std::isfinite(maxDistance) ? std::min(maxDistance, kLongestRay) : kLongestRay;
    return from + direction * length;
}

struct KitRayCallback : btCollisionWorld::RayResultCallback {
    KitRayCallback(const btVector3& from, const btVector3& to, uint32_t mask, bool all)
        : m_From(from), m_To(to), m_Mask(mask), m_All(all) {}

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        int faceIndex = 0;
        Shape* shape = HitShape(result, faceIndex);
        if (shape == nullptr || ((m_Mask >> shape->getGroup()) & 1u) == 0 ||
            (shape->getFlags() & kHiddenFromRaycasts) != 0)
            return m_closestHitFraction;
        RaycastHit hit;
        hit.shape = shape;
        hit.faceIndex = faceIndex;
        btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        hit.normal = FromBt(normal.normalized());
        const btVector3 point = m_From.lerp(m_To, result.m_hitFraction);
        hit.point = FromBt(point);
        hit.distance = (point - m_From).length();
        if (m_All) {
            hits.push_back(hit);
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        closest = hit;
        return result.m_hitFraction;
    }

    btVector3 m_From, m_To;
    uint32_t m_Mask;
    bool m_All;
    RaycastHit closest;
    std::vector<RaycastHit> hits;
};

struct KitOverlapCallback : btCollisionWorld::ContactResultCallback {
    explicit KitOverlapCallback(uint32_t mask) : m_Mask(mask) {}
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int part0, int index0,
                             const btCollisionObjectWrapper* wrap1, int part1, int index1) override {
        if (point.getDistance() > 0)
            return 0;
        // The query box is object 0 or 1 depending on the algorithm's order.
        const bool firstIsQuery = TagOf(wrap0->getCollisionObject()) == nullptr;
        const btCollisionObjectWrapper* other = firstIsQuery ? wrap1 : wrap0;
        const int index = firstIsQuery ? index1 : index0;
        Shape* shape = PartShape(other->getCollisionObject(), firstIsQuery ? part1 : part0, index);
        // Each shape once, in the order the broad phase meets it (not in the order of where shapes lie in memory).
        if (shape != nullptr && ((m_Mask >> shape->getGroup()) & 1u) != 0 && seen.insert(shape).second)
            found.push_back(shape);
        return 0;
    }
    uint32_t m_Mask;
    std::set<Shape*> seen;
    std::vector<Shape*> found;
};

} // namespace

bool Scene::raycastClosest(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t groupMask,
                           RaycastHit& hit) const {
    bool ok = false;
    const btVector3 dir = SafeUnit(direction, ok);
    if (!ok || !IsFinite(origin) || std::isnan(maxDistance) || maxDistance < 0)
        return false;
    std::lock_guard<std::mutex> lock(m_Impl->queryLock);
    m_Impl->RefreshForQueries();
    const btVector3 from = ToBt(origin);
    const btVector3 to = RayEnd(from, dir, maxDistance);
    KitRayCallback callback(from, to, groupMask, false);
    m_Impl->world->rayTest(from, to, callback);
    if (callback.closest.shape == nullptr)
        return false;
    hit = callback.closest;
    return true;
}

std::vector<RaycastHit> Scene::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                          uint32_t groupMask) const {
    bool ok = false;
    const btVector3 dir = SafeUnit(direction, ok);
    if (!ok || !IsFinite(origin) || std::isnan(maxDistance) || maxDistance < 0)
        return {};
    std::lock_guard<std::mutex> lock(m_Impl->queryLock);
    m_Impl->RefreshForQueries();
    const btVector3 from = ToBt(origin);
    const btVector3 to = RayEnd(from, dir, maxDistance);
    KitRayCallback callback(from, to, groupMask, true);
    m_Impl->world->rayTest(from, to, callback);
    std::sort(callback.hits.begin(), callback.hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return std::move(callback.hits);
}

std::vector<Shape*> Scene::overlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                      uint32_t groupMask) const {
    if (!IsFinite(center) || !IsFinite(halfExtents) || halfExtents.x < 0 || halfExtents.y < 0 || halfExtents.z < 0)
        return {};
    std::lock_guard<std::mutex> lock(m_Impl->queryLock);
    m_Impl->RefreshForQueries();
    btBoxShape box(ToBt(halfExtents));
    btCollisionObject query;
    query.setCollisionShape(&box);
    query.setWorldTransform(btTransform(ToBt(rotation), ToBt(center)));
    KitOverlapCallback callback(groupMask);
    m_Impl->world->contactTest(&query, callback);
    return std::move(callback.found);
}

bool Scene::raycastShape(const Shape& shape, const Vec3& origin, const Vec3& direction, float maxDistance,
                         RaycastHit& hit) const {
    bool ok = false;
    const btVector3 dir = SafeUnit(direction, ok);
    if (!ok || !IsFinite(origin) || std::isnan(maxDistance) || maxDistance < 0 || shape.impl()->shape == nullptr)
        return false;
    // Particle jobs test shapes from worker threads: the shape test holds the query lock like the scene queries.
    std::lock_guard<std::mutex> lock(m_Impl->queryLock);
    placeDeferredPoses();
    const btVector3 from = ToBt(origin);
    const btVector3 to = RayEnd(from, dir, maxDistance);
    btCollisionObject object;
    object.setCollisionShape(shape.impl()->shape.get());
    object.setWorldTransform(BulletShapeWorldTransform(shape));
    btCollisionWorld::ClosestRayResultCallback callback(from, to);
    btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
    btCollisionWorld::rayTestSingle(fromT, toT, &object, shape.impl()->shape.get(), object.getWorldTransform(),
                                    callback);
    if (!callback.hasHit())
        return false;
    hit.shape = const_cast<Shape*>(&shape);
    hit.point = FromBt(callback.m_hitPointWorld);
    hit.normal = FromBt(callback.m_hitNormalWorld.normalized());
    hit.distance = (callback.m_hitPointWorld - from).length();
    return true;
}

// ---------------------------------------------------------------------------------------------------------- Joints

namespace {

// A frame whose X axis is `axis` and Y axis is `normal` (made orthogonal), at `anchor`.
btTransform AxisFrame(const Vec3& anchor, const Vec3& axis, const Vec3& normal) {
    btVector3 x = ToBt(axis);
    if (x.length2() < 1e-12f)
        x = btVector3(1, 0, 0);
    x.normalize();
    btVector3 y = ToBt(normal);
    y = y - x * x.dot(y);
    if (y.length2() < 1e-12f) {
        btVector3 z;
        btPlaneSpace1(x, y, z);
    }
    y.normalize();
    const btVector3 z = x.cross(y);
    btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    return btTransform(basis, ToBt(anchor));
}

} // namespace

namespace {

bool IsValidDrive(const JointDriveDesc& drive) {
    return std::isfinite(drive.spring) && std::isfinite(drive.damping) && !std::isnan(drive.forceLimit) &&
           drive.spring >= 0 && drive.damping >= 0 && drive.forceLimit >= 0 && drive.type >= 0 && drive.type <= 3;
}

bool IsValidSoftLimit(const JointSoftLimit& soft) {
    return std::isfinite(soft.spring) && std::isfinite(soft.damping) && soft.spring >= 0 && soft.damping >= 0 &&
           soft.restitution >= 0 && soft.restitution <= 1;
}

// Motions are locked (0), limited (1) or free (2); a limited swing lies within [0, pi], a limited linear axis has no
// negative reach.
bool IsValidD6Limits(const JointDesc& desc) {
    for (const JointSoftLimit* soft :
         {&desc.linearSoft, &desc.twistLowSoft, &desc.twistHighSoft, &desc.swing1Soft, &desc.swing2Soft})
        if (!IsValidSoftLimit(*soft))
            return false;
    bool linearLimited = false;
    for (int axis = 0; axis < 6; ++axis) {
        if (desc.motion[axis] < 0 || desc.motion[axis] > 2)
            return false;
        linearLimited = linearLimited || (axis < 3 && desc.motion[axis] == 1);
    }
    // 180 degrees in float radians lands a little past pi.
    auto swingOk = [](float swing) { return swing >= 0 && swing <= SIMD_PI + 1e-5f; };
    if ((desc.motion[4] == 1 && !swingOk(desc.swing1)) || (desc.motion[5] == 1 && !swingOk(desc.swing2)))
        return false;
    return !linearLimited || (std::isfinite(desc.linearLimit) && desc.linearLimit >= 0);
}

// A hinge's limit ends in order with bounces within 0..1, a motor of no negative force, a spring and damper of no
// negative strength.
bool IsValidRevolute(const JointDesc& desc) {
    const JointLimit& limit = desc.limit;
    const JointMotor& motor = desc.motor;
    const JointSpringDesc& spring = desc.spring;
    const bool limitOk = std::isfinite(limit.low) && std::isfinite(limit.high) && limit.low <= limit.high &&
                         limit.lowRestitution >= 0 && limit.lowRestitution <= 1 && limit.highRestitution >= 0 &&
                         limit.highRestitution <= 1;
    const bool motorOk = !std::isnan(motor.targetVelocity) && std::isfinite(motor.maxForce) && motor.maxForce >= 0;
    const bool springOk = std::isfinite(spring.spring) && std::isfinite(spring.damper) && std::isfinite(spring.target) &&
                          spring.spring >= 0 && spring.damper >= 0;
    return limitOk && motorOk && springOk;
}

// A distance joint holds no negative reach at either end and pulls with a spring and damper of no negative strength.
bool IsValidDistance(const JointDesc& desc) {
    const JointSpringDesc& spring = desc.spring;
    return !std::isnan(desc.minDistance) && !std::isnan(desc.maxDistance) && desc.minDistance >= 0 &&
           desc.maxDistance >= 0 && std::isfinite(spring.spring) && std::isfinite(spring.damper) &&
           spring.spring >= 0 && spring.damper >= 0;
}

bool IsValidD6Drive(const JointD6DriveDesc& d) {
    const Quat& q = d.orientation;
    return IsValidDrive(d.x) && IsValidDrive(d.y) && IsValidDrive(d.z) && IsValidDrive(d.swing) &&
           IsValidDrive(d.twist) && IsValidDrive(d.slerp) && IsFinite(d.position) && IsFinite(d.linearVelocity) &&
           IsFinite(d.angularVelocity) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
           std::isfinite(q.w) && q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w > 1e-6f &&
           std::isfinite(d.projectionDistance) && d.projectionDistance >= 0 && std::isfinite(d.projectionAngle) &&
           d.projectionAngle >= 0;
}

} // namespace

Joint::Joint(Scene& scene, const JointDesc& desc)
    : m_Scene(&scene), m_Desc(desc), m_Impl(std::make_unique<Impl>()) {}
Joint::~Joint() = default;

// Either side may be the world (null), as a joint with swapped bodies has it on side 0; the other must be a dynamic
// actor of this scene. False, with the kit's error, for a description the kit cannot take.
bool Scene::IsValidJointDesc(const JointDesc& desc) const {
    const Actor* first = desc.actor0 != nullptr ? desc.actor0 : desc.actor1;
    if (first == nullptr || !first->isDynamic() || (desc.actor0 != nullptr && &desc.actor0->getScene() != this) ||
        (desc.actor1 != nullptr && &desc.actor1->getScene() != this) || desc.actor0 == desc.actor1) {
        ReportKitError("Joint needs a dynamic actor of this scene and a different second actor");
        return false;
    }
    if (!IsFinite(desc.localAnchor0) || !IsFinite(desc.localAnchor1) || !IsFinite(desc.localAxis0) ||
        !IsFinite(desc.localAxis1) || std::isnan(desc.breakForce) || std::isnan(desc.breakTorque) ||
        desc.breakForce <= 0 || desc.breakTorque <= 0 ||
        (desc.type == JointType::kD6 && (!IsValidD6Drive(desc.d6) || !IsValidD6Limits(desc))) ||
        (desc.type == JointType::kRevolute && !IsValidRevolute(desc)) ||
        (desc.type == JointType::kDistance && !IsValidDistance(desc))) {
        ReportKitError("Invalid joint description");
        return false;
    }
    return true;
}

namespace {

// The Bullet constraint of a valid description, not yet in the world.
std::unique_ptr<btTypedConstraint> MakeJointConstraint(const JointDesc& desc) {
    btRigidBody& bodyA = desc.actor0 != nullptr ? desc.actor0->impl()->body : btTypedConstraint::getFixedBody();
    btRigidBody& bodyB = desc.actor1 != nullptr ? desc.actor1->impl()->body : btTypedConstraint::getFixedBody();
    const btTransform frameA = AxisFrame(desc.localAnchor0, desc.localAxis0, desc.localNormal0);
    const btTransform frameB = AxisFrame(desc.localAnchor1, desc.localAxis1, desc.localNormal1);
    std::unique_ptr<btTypedConstraint> constraint;
    switch (desc.type) {
    case JointType::kFixed:
        constraint = std::make_unique<btFixedConstraint>(bodyA, bodyB, frameA, frameB);
        break;
    case JointType::kRevolute: {
        // Bullet turns a hinge about the frames' z axis; the joint frames carry the axis in x.
        auto axisToZ = [](const btTransform& frame) {
            const btMatrix3x3& b = frame.getBasis();
            const btMatrix3x3 turned(b[0][1], b[0][2], b[0][0], b[1][1], b[1][2], b[1][0], b[2][1], b[2][2], b[2][0]);
            return btTransform(turned, frame.getOrigin());
        };
        auto hinge = std::make_unique<btHingeConstraint>(bodyA, bodyB, axisToZ(frameA), axisToZ(frameB));
        if (desc.limit.enabled)
            SetHingeLimit(*hinge, desc.limit);
        if (desc.motor.enabled)
            hinge->enableAngularMotor(true, desc.motor.targetVelocity, desc.motor.maxForce / 60.0f);
        constraint = std::move(hinge);
        break;
    }
    case JointType::kSpherical:
        constraint =
            std::make_unique<btPoint2PointConstraint>(bodyA, bodyB, ToBt(desc.localAnchor0), ToBt(desc.localAnchor1));
        break;
    case JointType::kDistance:
    case JointType::kD6: {
        auto d6 = std::make_unique<btGeneric6DofSpring2Constraint>(bodyA, bodyB, frameA, frameB);
        if (desc.type == JointType::kDistance) {
            // A spring pulling the anchors together, each linear axis free within the maximum distance when that
            // is on (a maximum of 0 holds the anchors together).
            const float range = (desc.distanceFlags & kDistanceMaxOn) != 0 ? desc.maxDistance : SIMD_INFINITY;
            d6->setLinearLowerLimit(btVector3(-range, -range, -range));
            d6->setLinearUpperLimit(btVector3(range, range, range));
            d6->setAngularLowerLimit(btVector3(1, 1, 1));
            d6->setAngularUpperLimit(btVector3(-1, -1, -1));
            for (int axis = 0; axis < 3; ++axis) {
                d6->enableSpring(axis, (desc.distanceFlags & kDistanceSpringOn) != 0 && desc.spring.spring > 0);
                d6->setStiffness(axis, desc.spring.spring);
                d6->setDamping(axis, desc.spring.damper);
                d6->setEquilibriumPoint(axis, 0);
            }
        } else {
            SetD6Limits(*d6, desc);
        }
        constraint = std::move(d6);
        break;
    }
    }
    return constraint;
}

} // namespace

Joint* Scene::createJoint(const JointDesc& desc) {
    placeDeferredPoses();
    if (!IsValidJointDesc(desc))
        return nullptr;
    m_Joints.push_back(std::make_unique<Joint>(*this, desc));
    Joint* joint = m_Joints.back().get();
    joint->m_Impl->constraint = MakeJointConstraint(desc);
    m_Impl->world->addConstraint(joint->m_Impl->constraint.get(), !desc.collisionEnabled);
    (desc.actor0 != nullptr ? desc.actor0->impl()->body : btTypedConstraint::getFixedBody()).activate(true);
    return joint;
}

bool Joint::loadFromDesc(const JointDesc& desc) {
    Scene& scene = *m_Scene;
    scene.placeDeferredPoses();
    if (desc.type != m_Desc.type || desc.actor0 != m_Desc.actor0 || desc.actor1 != m_Desc.actor1) {
        ReportKitError("A joint keeps its kind and its actors");
        return false;
    }
    if (!scene.IsValidJointDesc(desc))
        return false;
    // Bullet's constraints take their frames and kinds at construction: the joint's constraint is made again in its
    // place, while the joint itself (and its place in the scene's list) stays.
    btDiscreteDynamicsWorld& world = *scene.impl()->world;
    if (m_Impl->constraint)
        world.removeConstraint(m_Impl->constraint.get());
    m_Desc = desc;
    m_Impl->constraint = MakeJointConstraint(desc);
    world.addConstraint(m_Impl->constraint.get(), !desc.collisionEnabled);
    for (Actor* actor : {m_Desc.actor0, m_Desc.actor1})
        if (actor != nullptr)
            actor->wakeUp();
    return true;
}

void Scene::releaseJoint(Joint* joint) {
    auto it = std::find_if(m_Joints.begin(), m_Joints.end(), [&](auto& j) { return j.get() == joint; });
    if (it == m_Joints.end())
        return;
    if (joint->m_Impl->constraint) {
        m_Impl->world->removeConstraint(joint->m_Impl->constraint.get());
        if (joint->m_Desc.actor0 != nullptr)
            joint->m_Desc.actor0->wakeUp();
        if (joint->m_Desc.actor1 != nullptr)
            joint->m_Desc.actor1->wakeUp();
    }
    m_Joints.erase(it);
}

void Joint::setBreakable(float force, float torque) {
    if (std::isnan(force) || std::isnan(torque) || force <= 0 || torque <= 0) {
        ReportKitError("Joint break force and torque must be positive");
        return;
    }
    m_Desc.breakForce = force;
    m_Desc.breakTorque = torque;
}

void Joint::setLimit(const JointLimit& limit) {
    m_Desc.limit = limit;
    if (m_Desc.type == JointType::kRevolute) {
        SetHingeLimit(*static_cast<btHingeConstraint*>(m_Impl->constraint.get()), limit);
    }
}

void Joint::setMotor(const JointMotor& motor) {
    m_Desc.motor = motor;
    if (m_Desc.type == JointType::kRevolute)
        static_cast<btHingeConstraint*>(m_Impl->constraint.get())
            ->enableAngularMotor(motor.enabled, motor.targetVelocity, motor.maxForce / 60.0f);
}

void Joint::setSpring(const JointSpringDesc& spring) {
    m_Desc.spring = spring;
    if (m_Desc.type == JointType::kDistance) {
        auto* d6 = static_cast<btGeneric6DofSpring2Constraint*>(m_Impl->constraint.get());
        for (int axis = 0; axis < 3; ++axis) {
            d6->enableSpring(axis, (m_Desc.distanceFlags & kDistanceSpringOn) != 0 && spring.spring > 0);
            d6->setStiffness(axis, spring.spring);
            d6->setDamping(axis, spring.damper);
        }
    }
}

void Joint::setD6Drive(const JointD6DriveDesc& drive) {
    if (m_Desc.type != JointType::kD6 || !IsValidD6Drive(drive)) {
        ReportKitError("Invalid six-axis joint drive");
        return;
    }
    m_Desc.d6 = drive;
    const Quat& q = drive.orientation;
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    m_Desc.d6.orientation = {q.x / length, q.y / length, q.z / length, q.w / length};
    for (Actor* actor : {m_Desc.actor0, m_Desc.actor1})
        if (actor != nullptr)
            actor->wakeUp();
}

float Joint::getAppliedImpulse() const {
    return m_Impl->constraint ? m_Impl->constraint->getAppliedImpulse() : 0.0f;
}

} // namespace physkit
