#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/core/log/Log.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/transform/Transform.h"
#include "engine/physics/PhysicsConversions.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/player/GenericSlowGarbageCollector.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/MeshFilter.h"
#include "engine/render/renderer/Renderer.h"

namespace {

// A continuous-detection skeleton of the given points and triangles (three indices each).
physkit::CCDSkeleton* CreateSkeleton(const physkit::Vec3* points, uint32_t pointCount, const uint32_t* triangles,
                                     uint32_t triangleCount) {
    physkit::SimpleTriangleMeshDesc desc;
    desc.points = points;
    desc.pointCount = pointCount;
    desc.triangles = triangles;
    desc.triangleCount = triangleCount;
    return physkit::createCCDSkeleton(desc);
}

void OnColliderLayersChanged(Object* receiver, int32_t, MessageArgument&) {
    static_cast<Collider*>(receiver)->UpdateLayer();
}
void OnColliderForceRecreate(Object* receiver, int32_t, MessageArgument&) {
    static_cast<Collider*>(receiver)->CreateIfActiveAndEnabled(nullptr);
}

void PlaceColliderPose(void* owner) {
    static_cast<Collider*>(owner)->PlaceKeptBackPose();
}

// A transform written without its message at once: the main scene's kept-back poses are placed from the
// transforms as the messages left them.
void PlaceMainScenePoses() {
    if (physkit::Scene* scene = GetPhysicsScene())
        scene->placeDeferredPoses();
}

physkit::Pose Multiply(const physkit::Pose& a, const physkit::Pose& b) {
    const Quaternionf qa = FromKit(a.q);
    const Vector3f p = FromKit(a.p) + RotateVectorByQuat(qa, FromKit(b.p));
    return {ToKit(p), ToKit(qa * FromKit(b.q))};
}

physkit::Pose InversePose(const physkit::Pose& a) {
    const Quaternionf inverse = Conjugate(FromKit(a.q));
    return {ToKit(RotateVectorByQuat(inverse, FromKit(a.p) * -1.0f)), ToKit(inverse)};
}

bool FinitePose(const physkit::Pose& pose) {
    return std::isfinite(pose.p.x) && std::isfinite(pose.p.y) && std::isfinite(pose.p.z) && std::isfinite(pose.q.x) &&
           std::isfinite(pose.q.y) && std::isfinite(pose.q.z) && std::isfinite(pose.q.w);
}

Vector3f AbsScale(const Transform& transform) {
    const Vector3f s = transform.GetWorldScaleLossy();
    return Vector3f(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
}

} // namespace

Collider::Collider(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}

Collider::~Collider() {
    Cleanup();
}

void Collider::InitializeClass() {
    // The unload's hand-written scan of the box collider: its game object and its physic material.
    SetGarbageCollectorScan(BoxCollider::kClassID, [](Object& object, GenericSlowGarbageCollector& collector) {
        auto& collider = static_cast<BoxCollider&>(object);
        collector.MarkInstanceID(collider.GetGameObjectImmediateRef().GetInstanceID());
        collector.MarkInstanceID(collider.GetMaterialID());
    });
    RegisterMessageHandler(kClassID, kOnLayersChanged, &OnColliderLayersChanged, kNoParameter);
    RegisterMessageHandler(kClassID, kForceRecreateCollider, &OnColliderForceRecreate, kNoParameter);
    RegisterMessageHandler(kClassID, kOnTransformChanged, &Collider::OnTransformChangedMessage, kIntParameter);
    // These three place their shapes on a change message and touch no transform: a scope's deferred walk may reach
    // them (the mesh, wheel and character colliders have handlers of their own).
    Transform::AllowDeferredChangeMessages(BoxCollider::kClassID);
    Transform::AllowDeferredChangeMessages(SphereCollider::kClassID);
    Transform::AllowDeferredChangeMessages(CapsuleCollider::kClassID);
    Transform::SetSilentWriteHook(&PlaceMainScenePoses);
}

void Collider::OnTransformChangedMessage(Object* receiver, int32_t, MessageArgument& argument) {
    // The manager's own write-back must not come back as shape moves.
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager != nullptr && !manager->GetCollidersFollowTransforms())
        return;
    static_cast<Collider*>(receiver)->TransformChanged(argument.GetInt());
}

uint32_t Collider::GetWantedMessages() {
    return kWantsTransformChanged;
}

void Collider::WantedMessagesChanged(uint32_t mask) {
    PlacePendingPose();
    if (m_Shape == nullptr || m_Shape->getActor().isDynamic())
        return;
    m_Shape->getActor().setGroup((mask & 1) != 0 ? 2 : (mask & 2) != 0 ? 1 : 0);
}

void Collider::AwakeFromLoad(AwakeFromLoadMode mode) {
    Component::AwakeFromLoad(mode);
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive() || !m_Enabled) {
        Cleanup();
        return;
    }
    if (m_Shape != nullptr) {
        if (SupportsMaterial())
            SetMaterial(m_Material);
        SetIsTrigger(m_IsTrigger);
    }
    CreateShapeIfNeeded();
}

void Collider::Deactivate(DeactivateOperation) {
    Cleanup();
}

void Collider::SetEnabled(bool enabled) {
    if (m_Enabled == enabled)
        return;
    m_Enabled = enabled;
    Cleanup();
    CreateShapeIfNeeded();
}

void Collider::SetIsTrigger(bool trigger) {
    m_IsTrigger = trigger;
    PlacePendingPose();
    if (m_Shape == nullptr)
        return;
    m_Shape->setFlag(physkit::kTriggerEnable, trigger);
    PhysicsManager* manager = GetPhysicsManagerPtr();
    const bool hide = trigger && manager != nullptr && !manager->GetRaycastsHitTriggers();
    m_Shape->setFlag(physkit::kHiddenFromRaycasts, hide);
    if (Rigidbody* body = GetAttachedRigidbody())
        body->UpdateMassDistribution();
}

Rigidbody* Collider::GetAttachedRigidbody() const {
    if (m_Shape == nullptr)
        return nullptr;
    return static_cast<Rigidbody*>(m_Shape->getActor().userData());
}

Rigidbody* Collider::FindRigidbody(const Rigidbody* skip) const {
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return nullptr;
    for (Transform* transform = gameObject->GetTransform(); transform != nullptr; transform = transform->GetParent()) {
        GameObject* owner = transform->GetGameObject();
        if (owner == nullptr)
            continue;
        Rigidbody* body = owner->QueryComponent<Rigidbody>();
        if (body != nullptr && body != skip && owner->IsActive())
            return body;
    }
    return nullptr;
}

void Collider::CreateShapeIfNeeded() {
    GameObject* gameObject = GetGameObject();
    if (m_Shape == nullptr && gameObject != nullptr && gameObject->IsActive() && m_Enabled)
        Create(nullptr);
}

void Collider::CreateIfActiveAndEnabled(const Rigidbody* skip) {
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && gameObject->IsActive() && m_Enabled)
        Create(skip);
}

void Collider::ReCreate() {
    if (m_Shape != nullptr) {
        Cleanup();
        Create(nullptr);
    }
}

void Collider::Cleanup() {
    PlacePendingPose();
    if (m_Shape == nullptr)
        return;
    physkit::Actor& actor = m_Shape->getActor();
    Rigidbody* body = static_cast<Rigidbody*>(actor.userData());
    physkit::Shape* shape = m_Shape;
    m_Shape = nullptr;
    physkit::CCDSkeleton* skeleton = const_cast<physkit::CCDSkeleton*>(shape->getCCDSkeleton());
    // The body's mass properties stay as they were: only a creation, a trigger switch or a reshaping refits them.
    if (body != nullptr) {
        actor.releaseShape(shape);
    } else {
        actor.getScene().releaseActor(&actor);
    }
    physkit::releaseCCDSkeleton(skeleton);
}

physkit::CCDSkeleton* Collider::CreateCCDSkeleton(float) const {
    return nullptr;
}

void Collider::RecreateCCDSkeleton() {
    PlacePendingPose();
    Rigidbody* body = GetAttachedRigidbody();
    if (body == nullptr || body->GetCollisionDetectionMode() == 0)
        return;
    physkit::CCDSkeleton* old = const_cast<physkit::CCDSkeleton*>(m_Shape->getCCDSkeleton());
    m_Shape->setCCDSkeleton(CreateCCDSkeleton(0.5f));
    physkit::releaseCCDSkeleton(old);
}

void Collider::UpdateLayer() {
    PlacePendingPose();
    if (m_Shape != nullptr && GetGameObject() != nullptr)
        m_Shape->setGroup(int(GetGameObject()->GetLayer()));
}

physkit::Pose Collider::WorldPose() const {
    // The shape sits at the centre, turned with the transform: one pass up the ancestors for both (the transform's
    // own world position is not needed).
    Quaternionf rotation;
    Vector3f center;
    GetGameObject()->GetTransform()->GetRotationAndTransformPoint(GetShapeCenter(), rotation, center);
    return {ToKit(center), ToKit(rotation * GetShapeTurn())};
}

bool Collider::RelativePose(const Rigidbody& body, physkit::Pose& out) const {
    const Transform* bodyTransform = body.GetGameObject()->GetTransform();
    if (bodyTransform == GetGameObject()->GetTransform()) {
        // On the body's own object the shape sits at the scaled centre with its own turn, whatever the body's world
        // pose: taken from the world scale, not through that pose, so the body moving leaves it as it was.
        out = {ToKit(bodyTransform->GetWorldScale() * GetShapeCenter()), ToKit(GetShapeTurn())};
    } else {
        Vector3f bodyPosition;
        Quaternionf bodyRotation;
        bodyTransform->GetPositionAndRotation(bodyPosition, bodyRotation);
        out = Multiply(InversePose({ToKit(bodyPosition), ToKit(bodyRotation)}), WorldPose());
    }
    if (!FinitePose(out)) {
        ErrorString("Invalid parameter because it was infinity or nan.");
        return false;
    }
    return true;
}

void Collider::PlaceShapeOnItsBody(const Rigidbody& body) {
    physkit::Pose pose;
    if (!RelativePose(body, pose))
        return;
    // The kit rebuilds the body's compound (and forgets its contacts) for every new local pose: a move that leaves
    // the shape where it sits on the body sets nothing.
    const physkit::Pose current = m_Shape->getLocalPose();
    if (std::memcmp(&current, &pose, sizeof pose) != 0)
        m_Shape->setLocalPose(pose);
}

void Collider::PlaceShapeOnItsActor() {
    if (Rigidbody* body = GetAttachedRigidbody()) {
        PlaceShapeOnItsBody(*body);
    } else {
        m_Shape->setGlobalPose(WorldPose());
    }
}

void Collider::SetMaterial(PhysicMaterial* material) {
    // A class without material support (the wheel, the terrain) is told so, and the material still reaches its live
    // shape: what the script set is what the shape has until the class's own Create writes its material again.
    if (!SupportsMaterial())
        TAVRO_LOG_AT((std::string("Setting the Material property is not supported for Colliders of type ") +
                      GetClassName() + ".")
                         .c_str(),
                     kError, GetInstanceID());
    m_Material = material;
    PlacePendingPose();
    if (m_Shape != nullptr)
        m_Shape->setMaterial(GetMaterialIndex());
}

AABB Collider::GetBounds() const {
    if (physkit::Shape* shape = GetShape()) {
        const physkit::Bounds bounds = shape->getWorldBounds();
        AABB box;
        box.FromMinMax(FromKit(bounds.min), FromKit(bounds.max));
        return box;
    }
    GameObject* gameObject = GetGameObject();
    const Vector3f position = gameObject != nullptr && gameObject->GetTransform() != nullptr
                                  ? gameObject->GetTransform()->GetPosition()
                                  : Vector3f(0, 0, 0);
    return AABB(position, Vector3f(0, 0, 0));
}

void Collider::ClosestPointOnBounds(const Vector3f& point, Vector3f& closest, float& sqrDistance) const {
    const AABB bounds = GetBounds();
    const Vector3f low = bounds.GetMin(), high = bounds.GetMax();
    closest = Vector3f(std::clamp(point.x, low.x, high.x), std::clamp(point.y, low.y, high.y),
                       std::clamp(point.z, low.z, high.z));
    const Vector3f d = point - closest;
    sqrDistance = d.x * d.x + d.y * d.y + d.z * d.z;
}

bool Collider::Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance,
                       PhysicsRaycastHit& hit) const {
    physkit::Shape* shape = GetShape();
    if (shape == nullptr || !(Magnitude(direction) > 0.00001f) || std::isnan(maxDistance) || maxDistance < 0)
        return false;
    if (std::isinf(maxDistance))
        maxDistance = std::numeric_limits<float>::max();
    physkit::RaycastHit kitHit;
    if (!shape->getActor().getScene().raycastShape(*shape, ToKit(origin), ToKit(Normalize(direction)), maxDistance,
                                                   kitHit))
        return false;
    hit = FromKit(kitHit);
    hit.collider = const_cast<Collider*>(this);
    return true;
}

int Collider::GetMaterialIndex() const {
    const PhysicMaterial* material = m_Material;
    return material != nullptr ? material->GetMaterialIndex() : 0;
}

void Collider::Create(const Rigidbody* skip) {
    Cleanup();
    GameObject* gameObject = GetGameObject();
    physkit::Scene* scene = GetPhysicsScene();
    if (gameObject == nullptr || gameObject->GetTransform() == nullptr || scene == nullptr)
        return;
    physkit::ShapeDesc desc;
    if (!FillShape(desc))
        return;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (m_IsTrigger) {
        desc.flags |= physkit::kTriggerEnable;
        if (manager != nullptr && !manager->GetRaycastsHitTriggers())
            desc.flags |= physkit::kHiddenFromRaycasts;
    }
    desc.userData = this;
    desc.group = int(gameObject->GetLayer());
    if (SupportsMaterial())
        desc.material = GetMaterialIndex();
    Rigidbody* body = const_cast<Rigidbody*>(FindRigidbody(skip));
    // Refused before anything is made: a body gets no actor for a shape it will not have, and its mass properties
    // are not refitted for it.
    if (!physkit::IsValidShape(desc)) {
        TAVRO_LOG_AT("This collider has some illegal parameters. Choose 'Reset' in the component popup menu to fix it.",
                     kError, GetInstanceID());
        return;
    }
    if (body != nullptr) {
        body->CreateActor(true);
        if (body->GetActor() == nullptr) {
            TAVRO_LOG_AT("Could not create actor. Maybe you are using too many colliders or rigidbodies in your "
                              "scene?", kError, GetInstanceID());
            return;
        }
        // A fast body with continuous detection is swept through each step by its shapes' skeletons.
        const int detection = body->GetCollisionDetectionMode();
        if (detection != 0) {
            desc.ccdSkeleton = CreateCCDSkeleton(0.5f);
            if (detection == 2)
                desc.flags |= physkit::kDynamicDynamicCCD;
        }
        if (RelativePose(*body, desc.localPose)) {
            m_Shape = body->GetActor()->createShape(desc);
            if (m_Shape == nullptr)
                TAVRO_LOG_AT(
                    "This collider has some illegal parameters. Choose 'Reset' in the component popup menu to fix it.", kError, GetInstanceID());
        }
        if (m_Shape == nullptr)
            physkit::releaseCCDSkeleton(const_cast<physkit::CCDSkeleton*>(desc.ccdSkeleton));
        // Triggers and probes weigh nothing: adding one leaves the body's mass properties as they are.
        if (!m_IsTrigger && GetClassID() != RaycastCollider::kClassID)
            body->UpdateMassDistribution();
        return;
    }
    physkit::ActorDesc actorDesc;
    actorDesc.globalPose = WorldPose();
    physkit::Actor* actor = scene->createActor(actorDesc);
    if (actor == nullptr) {
        TAVRO_LOG_AT("Could not create actor. Maybe you are using too many colliders or rigidbodies in your scene?", kError, GetInstanceID());
        return;
    }
    m_Shape = actor->createShape(desc);
    if (m_Shape == nullptr) {
        scene->releaseActor(actor);
        TAVRO_LOG_AT(
            "This collider has some illegal parameters. Choose 'Reset' in the component popup menu to fix it.", kError, GetInstanceID());
        return;
    }
    WantedMessagesChanged(gameObject->GetSupportedMessages());
}

void Collider::RefreshShape() {
    PlacePendingPose();
    if (m_Shape == nullptr)
        return;
    physkit::ShapeDesc desc;
    if (!FillShape(desc))
        return;
    switch (desc.type) {
    case physkit::ShapeType::kBox:
        m_Shape->setBoxHalfExtents(desc.halfExtents);
        break;
    case physkit::ShapeType::kSphere:
        m_Shape->setRadius(desc.radius);
        break;
    case physkit::ShapeType::kCapsule:
        m_Shape->setCapsule(desc.radius, desc.height);
        break;
    default:
        break;
    }
    // The new dimensions and centre: the pose within the body and the body's mass follow.
    TransformChanged(kChangedPosition | kChangedRotation | kChangedColliderShape);
}

void Collider::TransformChanged(int mask) {
    if (m_Shape == nullptr)
        return;
    Rigidbody* body = GetAttachedRigidbody();
    if ((mask & kChangedParent) != 0 && body != FindRigidbody(nullptr)) {
        ReCreate();
        return;
    }
    // A move of a static box, sphere or capsule only lists it: the scene places the pose, from the transforms as
    // they are then, before anything reads or steps it (the list screens move many such colliders per frame and
    // run no physics). A move that scales places at once, as the shape's dimensions change with it.
    if (body == nullptr && (mask & kChangedScale) == 0 && KeepsPoseBack()) {
        physkit::Scene& scene = m_Shape->getActor().getScene();
        if (!m_PosePending) {
            m_PosePending = true;
            scene.setDeferredPoseHandler(&PlaceColliderPose);
            scene.deferPose(this);
        }
        Transform::ArmSilentWriteHook();
        return;
    }
    PlacePendingPose();
    const bool reshaped = (mask & (kChangedScale | kChangedColliderShape)) != 0;
    const bool underBody = body != nullptr && body->GetGameObject() != GetGameObject();
    if (body != nullptr) {
        // Also on the body's own object: a new centre, scale or capsule axis moves the shape within the body.
        PlaceShapeOnItsBody(*body);
    } else {
        m_Shape->setGlobalPose(WorldPose());
    }
    if ((mask & kChangedScale) != 0) {
        physkit::ShapeDesc desc;
        if (FillShape(desc)) {
            if (desc.type == physkit::ShapeType::kBox)
                m_Shape->setBoxHalfExtents(desc.halfExtents);
            else if (desc.type == physkit::ShapeType::kSphere)
                m_Shape->setRadius(desc.radius);
            else if (desc.type == physkit::ShapeType::kCapsule)
                m_Shape->setCapsule(desc.radius, desc.height);
        }
        RecreateCCDSkeleton();
    }
    // The body's centre of mass and inertia follow a shape that moved or changed within it.
    if (body != nullptr && (underBody || reshaped))
        body->UpdateMassDistribution();
}

bool Collider::KeepsPoseBack() const {
    const int32_t classID = GetClassID();
    return classID == BoxCollider::kClassID || classID == SphereCollider::kClassID ||
           classID == CapsuleCollider::kClassID;
}

void Collider::PlacePendingPoses() const {
    // The whole scene's list is placed: that empties it, and placing earlier than needed changes nothing.
    m_Shape->getActor().getScene().placeDeferredPoses();
}

void Collider::PlaceKeptBackPose() {
    m_PosePending = false;
    // A collider whose game object is being taken apart would never have been placed again.
    GameObject* gameObject = GetGameObject();
    if (m_Shape != nullptr && gameObject != nullptr && gameObject->GetTransform() != nullptr &&
        GetAttachedRigidbody() == nullptr)
        m_Shape->setGlobalPose(WorldPose());
}

// ------------------------------------------------------------------------------------------------ primitive shapes

bool CalculateLocalAABB(GameObject& gameObject, AABB& out) {
    Renderer* renderer = gameObject.QueryComponent<Renderer>();
    if (renderer != nullptr && renderer->GetGameObject() != nullptr && renderer->GetGameObject()->IsActive() &&
        renderer->GetEnabled()) {
        const TransformInfo& info = renderer->GetTransformInfo();
        const Matrix4x4f toLocal = gameObject.GetTransform()->GetWorldToLocalMatrix() * info.worldMatrix;
        TransformAABB(info.localAABB, toLocal, out);
        return true;
    }
    return GetMeshFilterBoundsOrZero(gameObject, out);
}

BoxCollider::~BoxCollider() = default;
SphereCollider::~SphereCollider() = default;
CapsuleCollider::~CapsuleCollider() = default;

void BoxCollider::AwakeFromLoad(AwakeFromLoadMode mode) {
    if (m_Shape != nullptr) {
        SetSize(m_Size);
        SetCenter(m_Center);
    }
    Collider::AwakeFromLoad(mode);
}

void BoxCollider::Reset() {
    Collider::Reset();
    m_Center = Vector3f(0, 0, 0);
    m_Size = Vector3f(1, 1, 1);
}

void BoxCollider::ResetToFit() {
    AABB bounds;
    if (GetGameObject() != nullptr && CalculateLocalAABB(*GetGameObject(), bounds)) {
        SetSize(bounds.GetExtent() * 2.0f);
        SetCenter(bounds.GetCenter());
    } else {
        SetSize(Vector3f(1, 1, 1));
        SetCenter(Vector3f(0, 0, 0));
    }
}

void BoxCollider::SetSize(const Vector3f& size) {
    m_Size = size;
    RefreshShape();
    if (m_Shape != nullptr)
        RecreateCCDSkeleton();
}

physkit::CCDSkeleton* BoxCollider::CreateCCDSkeleton(float shrink) const {
    physkit::ShapeDesc shape;
    FillShape(shape);
    const float x = shrink * shape.halfExtents.x, y = shrink * shape.halfExtents.y, z = shrink * shape.halfExtents.z;
    const physkit::Vec3 points[8] = {{x, -y, -z}, {x, -y, z}, {x, y, -z}, {x, y, z},
                                     {-x, -y, -z}, {-x, -y, z}, {-x, y, -z}, {-x, y, z}};
    static const uint32_t kTriangles[36] = {0, 1, 3, 0, 3, 2, 3, 7, 6, 3, 6, 2, 1, 5, 7, 1, 7, 3,
                                            4, 6, 7, 4, 7, 5, 1, 0, 4, 5, 1, 4, 4, 0, 2, 4, 2, 6};
    return CreateSkeleton(points, 8, kTriangles, 12);
}

void BoxCollider::SetCenter(const Vector3f& center) {
    m_Center = center;
    RefreshShape();
}

bool BoxCollider::FillShape(physkit::ShapeDesc& desc) const {
    const Vector3f scale = AbsScale(*GetGameObject()->GetTransform());
    desc.type = physkit::ShapeType::kBox;
    desc.halfExtents = {std::fabs(scale.x * m_Size.x * 0.5f), std::fabs(scale.y * m_Size.y * 0.5f),
                        std::fabs(scale.z * m_Size.z * 0.5f)};
    return true;
}

void SphereCollider::AwakeFromLoad(AwakeFromLoadMode mode) {
    if (m_Shape != nullptr) {
        SetRadius(m_Radius);
        SetCenter(m_Center);
    }
    Collider::AwakeFromLoad(mode);
}

void SphereCollider::Reset() {
    Collider::Reset();
    m_Center = Vector3f(0, 0, 0);
    m_Radius = 0.5f;
}

void SphereCollider::ResetToFit() {
    AABB bounds;
    if (GetGameObject() != nullptr && CalculateLocalAABB(*GetGameObject(), bounds)) {
        const Vector3f extent = bounds.GetExtent();
        SetRadius(std::max(extent.x, std::max(extent.y, extent.z)));
        SetCenter(bounds.GetCenter());
    } else {
        SetRadius(0.5f);
        SetCenter(Vector3f(0, 0, 0));
    }
}

void SphereCollider::SetRadius(float radius) {
    m_Radius = radius;
    RefreshShape();
    if (m_Shape != nullptr)
        RecreateCCDSkeleton();
}

void SphereCollider::SetCenter(const Vector3f& center) {
    m_Center = center;
    RefreshShape();
}

AABB SphereCollider::GetBounds() const {
    if (GetShape() == nullptr)
        return Collider::GetBounds();
    physkit::ShapeDesc desc;
    FillShape(desc);
    return AABB(GetGameObject()->GetTransform()->TransformPoint(m_Center),
                Vector3f(desc.radius, desc.radius, desc.radius));
}

physkit::CCDSkeleton* SphereCollider::CreateCCDSkeleton(float shrink) const {
    physkit::ShapeDesc shape;
    FillShape(shape);
    const float a = shape.radius * shrink;
    const physkit::Vec3 points[6] = {{0, -a, 0}, {-a, 0, 0}, {0, 0, -a}, {a, 0, 0}, {0, 0, a}, {0, a, 0}};
    static const uint32_t kTriangles[24] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1, 5, 2, 1, 5, 3, 2, 5, 4, 3, 5, 1, 4};
    physkit::SimpleTriangleMeshDesc desc;
    desc.points = points;
    desc.pointCount = 6;
    desc.triangles = kTriangles;
    desc.triangleCount = 8;
    return physkit::createCCDSkeleton(desc);
}

bool SphereCollider::FillShape(physkit::ShapeDesc& desc) const {
    const Vector3f scale = AbsScale(*GetGameObject()->GetTransform());
    desc.type = physkit::ShapeType::kSphere;
    // A NaN radius stays NaN, so that the kit refuses it rather than taking the floor.
    const float radius = std::fabs(m_Radius * std::max(scale.x, std::max(scale.y, scale.z)));
    desc.radius = std::isnan(radius) ? radius : std::max(radius, 1e-5f);
    return true;
}

void CapsuleCollider::AwakeFromLoad(AwakeFromLoadMode mode) {
    if (m_Shape != nullptr) {
        SetRadius(m_Radius);
        SetHeight(m_Height);
        SetCenter(m_Center);
        TransformChanged(kChangedColliderShape);
    }
    Collider::AwakeFromLoad(mode);
}

void CapsuleCollider::Reset() {
    Collider::Reset();
    m_Radius = 0.5f;
    m_Height = 1;
    m_Center = Vector3f(0, 0, 0);
    m_Direction = 1;
}

void CapsuleCollider::ResetToFit() {
    AABB bounds;
    if (GetGameObject() != nullptr && CalculateLocalAABB(*GetGameObject(), bounds)) {
        const Vector3f extent = bounds.GetExtent();
        SetRadius(std::max(extent.x, extent.z));
        SetHeight(2.0f * extent.y);
        SetCenter(bounds.GetCenter());
    } else {
        SetRadius(0.5f);
        SetHeight(1.0f);
        SetCenter(Vector3f(0, 0, 0));
    }
}

void CapsuleCollider::SetRadius(float radius) {
    m_Radius = radius;
    RefreshShape();
    if (m_Shape != nullptr)
        RecreateCCDSkeleton();
}

void CapsuleCollider::SetHeight(float height) {
    m_Height = height;
    RefreshShape();
    if (m_Shape != nullptr)
        RecreateCCDSkeleton();
}

physkit::CCDSkeleton* CapsuleCollider::CreateCCDSkeleton(float shrink) const {
    physkit::ShapeDesc shape;
    FillShape(shape);
    const float a = shrink * shape.radius, h = shrink * shape.height;
    const physkit::Vec3 points[10] = {{0, -a - h, 0}, {-a, -h, 0}, {0, -h, -a}, {a, -h, 0}, {0, -h, a},
                                      {-a, h, 0},     {0, h, -a},  {a, h, 0},   {0, h, a},  {0, h + a, 0}};
    static const uint32_t kTriangles[48] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1, 1, 5, 6, 1, 6, 2, 2, 6, 7, 2, 7, 3,
                                            3, 7, 8, 3, 8, 4, 4, 8, 5, 4, 5, 1, 9, 6, 5, 9, 7, 6, 9, 8, 7, 9, 5, 8};
    return CreateSkeleton(points, 10, kTriangles, 16);
}

void CapsuleCollider::SetCenter(const Vector3f& center) {
    m_Center = center;
    RefreshShape();
}

// The radius scales with the larger of the X and Z scales, the height with the Y scale, whatever the direction.
bool CapsuleCollider::FillShape(physkit::ShapeDesc& desc) const {
    const Vector3f scale = AbsScale(*GetGameObject()->GetTransform());
    const float r = m_Radius * std::max(scale.x, scale.z);
    desc.type = physkit::ShapeType::kCapsule;
    desc.radius = std::max(1e-5f, r);
    desc.height = std::max(1e-5f, std::max(1e-5f, std::fabs(m_Height * scale.y)) - 2 * r);
    return true;
}

AABB CapsuleCollider::GetBounds() const {
    if (GetShape() == nullptr)
        return Collider::GetBounds();
    physkit::ShapeDesc desc;
    FillShape(desc);
    const physkit::Pose pose = WorldPose();
    const Quaternionf rotation = FromKit(pose.q);
    const Vector3f center = FromKit(pose.p);
    const Vector3f a = center + RotateVectorByQuat(rotation, Vector3f(0, desc.height * 0.5f, 0));
    const Vector3f b = center + RotateVectorByQuat(rotation, Vector3f(0, -desc.height * 0.5f, 0));
    AABB box;
    box.FromMinMax(Vector3f(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)),
                   Vector3f(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)));
    return AABB(box.GetCenter(), box.GetExtent() + Vector3f(desc.radius, desc.radius, desc.radius));
}

RaycastCollider::~RaycastCollider() = default;

void RaycastCollider::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnTransformChanged, &Collider::OnTransformChangedMessage, kIntParameter);
}

void RaycastCollider::Reset() {
    Collider::Reset();
    m_Length = 1;
    m_Center = Vector3f(0, 0, 0);
}

void RaycastCollider::ResetToFit() {
    AABB bounds;
    if (GetGameObject() != nullptr && CalculateLocalAABB(*GetGameObject(), bounds)) {
        SetLength(bounds.GetExtent().y);
        SetCenter(bounds.GetCenter());
    } else {
        SetLength(1.0f);
        SetCenter(Vector3f(0, 0, 0));
    }
}

float RaycastCollider::GetScaledLength() const {
    const float sy = GetGameObject() != nullptr && GetGameObject()->GetTransform() != nullptr
                         ? GetGameObject()->GetTransform()->GetWorldScaleLossy().y
                         : 1.0f;
    const float length = std::fabs(m_Length * sy);
    return std::isnan(length) ? length : std::max(length, 1e-5f);
}

void RaycastCollider::AwakeFromLoad(AwakeFromLoadMode mode) {
    // The setters skip an unchanged value, and the fields already hold what was read: push them as they are.
    ApplyLengthAndTop();
    Collider::AwakeFromLoad(mode);
}

void RaycastCollider::SetLength(float length) {
    if (length == m_Length)
        return;
    m_Length = length;
    ApplyLengthAndTop();
}

void RaycastCollider::ApplyLengthAndTop() {
    PlacePendingPose();
    if (m_Shape != nullptr) {
        physkit::ShapeDesc desc;
        if (FillShape(desc))
            m_Shape->setCapsule(desc.radius, desc.height);
        // The kit capsule is centred: a new length moves its middle.
        TransformChanged(kChangedPosition | kChangedRotation);
    }
}

void RaycastCollider::SetCenter(const Vector3f& center) {
    if (center == m_Center)
        return;
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(kChangedPosition | kChangedRotation);
}

bool RaycastCollider::FillShape(physkit::ShapeDesc& desc) const {
    desc.type = physkit::ShapeType::kCapsule;
    desc.radius = m_IsTrigger ? 0.05f : 1e-5f;
    desc.height = GetScaledLength();
    desc.flags |= physkit::kMassless;
    return true;
}

// No re-creation on a parent change and no mass update: the probe keeps its actor and weighs nothing.
void RaycastCollider::TransformChanged(int mask) {
    PlacePendingPose();
    if (m_Shape == nullptr)
        return;
    PlaceShapeOnItsActor();
    if ((mask & kChangedScale) != 0) {
        physkit::ShapeDesc desc;
        if (FillShape(desc))
            m_Shape->setCapsule(desc.radius, desc.height);
    }
}

// The kit capsule lies along its Y axis: a quarter turn about Z lays it along X, about X along Z; along Y it is
// given a half turn about X (the capsule is the same either way up).
Quaternionf CapsuleCollider::GetShapeTurn() const {
    const float half = 0.70710677f;
    if (m_Direction == 0)
        return Quaternionf(0, 0, half, half);
    if (m_Direction == 2)
        return Quaternionf(half, 0, 0, half);
    return Quaternionf(1, 0, 0, -4.371139e-8f);
}

