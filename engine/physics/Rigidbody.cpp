/*
 * Ties a game object's body to a kit actor: fields store the settings, and while m_Actor exists
 * the setters for them write to it too and the getters read it. AwakeFromLoad puts the actor in
 * the main scene for an active object and in the secondary scene otherwise; Deactivate parks it
 * there, and a switch of scene means a new actor. Poses flow from the transform to the actor
 * through MoveActorToTransform and TransformChanged, while SetPosition, SetRotation and root
 * motion write the actor directly. For a kinematic body m_TransformDrivesActor records which of
 * the two ways came last.
 */
#include "engine/physics/Rigidbody.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/object/hooks/RootMotionData.h"
#include "engine/core/transform/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsConversions.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/player/TimeManager.h"

namespace {

// The unchecked cast holds because InitializeClass registers this handler under the Rigidbody
// class ID.
void OnRigidbodyTransformChanged(Object* receiver, int32_t, MessageArgument& argument) {
    static_cast<Rigidbody*>(receiver)->TransformChanged(argument.GetInt());
}

void OnRigidbodyAnimatorMove(Object* receiver, int32_t, MessageArgument& argument) {
    if (RootMotionData* data = argument.GetPointer<RootMotionData>())
        static_cast<Rigidbody*>(receiver)->ApplyRootMotion(*data);
}

// Bits 1 to 6. SetConstraints and CreateActor mask with it, so a constraint value cannot touch the
// actor's other flags: 127 is stored as 126.
constexpr uint32_t kFreezeMask = 126;

// Colliders gathered on the stack before their shapes are rebuilt or released; a body with more shapes takes a heap
// list instead.
constexpr int kStackColliderCount = 496;

// The colliders of an actor's shapes, collected before the shapes are rebuilt or released (each rebuild or release
// changes the actor's shape list); the common case allocates nothing.
class ColliderList {
public:
    // Up to 496 shapes use the local array; from 497 on the heap list is sized once up front, so
    // m_List stays valid while it fills. Shapes with null userData are skipped, so m_Count can end
    // below the shape count.
    explicit ColliderList(const physkit::Actor& actor) {
        const int shapes = actor.getShapeCount();
        if (shapes > kStackColliderCount) {
            m_Heap.resize(size_t(shapes));
            m_List = m_Heap.data();
        }
        for (int i = 0; i < shapes; ++i)
            if (Collider* collider = static_cast<Collider*>(actor.getShape(i)->userData()))
                m_List[m_Count++] = collider;
    }
    // m_List usually points into this object's own array, so a copied list would point into the
    // original.
    ColliderList(const ColliderList&) = delete;
    ColliderList& operator=(const ColliderList&) = delete;
    Collider* const* begin() const { return m_List; }
    Collider* const* end() const { return m_List + m_Count; }

private:
    std::array<Collider*, kStackColliderCount> m_Local;
    std::vector<Collider*> m_Heap;
    Collider** m_List = m_Local.data();
    int m_Count = 0;
};

} // namespace

Rigidbody::Rigidbody(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}

Rigidbody::~Rigidbody() {
    ReleaseActor(false);
}

void Rigidbody::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnTransformChanged, &OnRigidbodyTransformChanged, kIntParameter);
    RegisterMessageHandler(kClassID, kOnAnimatorMoveBuiltin, &OnRigidbodyAnimatorMove, kRootMotionParameter);
}

void Rigidbody::ApplyRootMotion(RootMotionData& data) {
    // didApply keeps the same root motion data from moving the body twice if it arrives again; it
    // is set only after the body has taken the motion.
    if (m_Actor == nullptr || data.didApply)
        return;
    if (m_Actor->isKinematic()) {
        SetPosition(GetPosition() + data.deltaPosition);
        SetRotation(data.targetRotation);
    } else {
        // The animation's velocity in the body's frame; the body keeps the gravity weight's share of its own
        // vertical speed, and gravity is scaled down by the same share.
        const Quaternionf q = GetRotation();
        const Quaternionf toBody = Inverse(q);
        TimeManager* time = GetTimeManagerPtr();
        // Turns the frame's movement into a velocity: 0.1 units at an inverse delta of 50 gives 5
        // units per second. Without a time manager it is 0, and the animation contributes no
        // velocity.
        const float inverseDelta = time != nullptr ? time->GetInvDeltaTime() : 0.0f;
        const Vector3f d = toBody * (data.deltaPosition * inverseDelta);
        const Vector3f own = toBody * GetVelocity();
        const float w = data.gravityWeight;
        // Blended along the body's own y axis, then turned back to world space by q. With
        // gravityWeight 0.25, own.y -4 and d.y 2, y becomes 0.25 * -4 + 0.75 * 2 = 0.5; x and z
        // come from the animation alone.
        const Vector3f velocity = q * Vector3f(d.x, w * own.y + (1.0f - w) * d.y, d.z);
        if (!m_Actor->readFlag(physkit::kDisableGravity))
            if (PhysicsManager* manager = GetPhysicsManagerPtr())
                m_Actor->addForce(ToKit(manager->GetGravity() * -(1.0f - w)), physkit::ForceMode(0), true);
        SetVelocity(velocity);
        ApplyRootMotionRotation(data.targetRotation);
    }
    data.didApply = true;
}

// Root motion turns the body without counting as a pose set directly: an interpolated body keeps interpolating.
void Rigidbody::ApplyRootMotionRotation(const Quaternionf& rotation) {
    if (m_Actor == nullptr)
        return;
    if (m_Actor->isKinematic()) {
        // A kinematic actor is only given a move target here, whereas SetRotation also sets its
        // orientation at once. ApplyRootMotion takes SetRotation for kinematic bodies and calls
        // this method for simulated ones.
        m_Actor->moveGlobalOrientation(ToKit(rotation));
        m_TransformDrivesActor = 0;
    } else {
        m_Actor->setGlobalOrientation(ToKit(rotation));
    }
}

void Rigidbody::Reset() {
    Component::Reset();
    if (m_Actor != nullptr) {
        // Through the setters, against the stored values: a freeze that goes wakes the body.
        SetMass(1);
        SetAngularDrag(0.05f);
        SetDrag(0);
        SetConstraints(0);
        SetIsKinematic(false);
        SetUseGravity(true);
        SetCollisionDetectionMode(0);
    } else {
        m_Mass = 1;
        m_AngularDrag = 0.05f;
        m_Drag = 0;
        m_Constraints = 0;
        m_IsKinematic = false;
        m_UseGravity = true;
        m_CollisionDetection = 0;
        m_AppliedCollisionDetection = 0;
    }
    m_Interpolate = 0;
}

void Rigidbody::CheckConsistency() {
    Component::CheckConsistency();
    // Written as a negated comparison so that NaN, for which > is false, is raised to the minimum
    // along with zero and negative masses. Infinity passes here; CreateActor replaces it with 1
    // and SetMass refuses it for a live actor.
    if (!(m_Mass > 1e-7f))
        m_Mass = 1e-7f;
}

uint32_t Rigidbody::GetWantedMessages() {
    return kWantsTransformChanged;
}

void Rigidbody::WantedMessagesChanged(uint32_t mask) {
    if (m_Actor == nullptr)
        return;
    // Bit 0 wins over bit 1: mask 3 gives group 2, mask 2 gives group 1, mask 4 gives group 0.
    // CreateActor calls this too, so a new actor in the main scene gets its group without waiting
    // for the mask to change.
    m_Actor->setGroup((mask & 1) != 0 ? 2 : (mask & 2) != 0 ? 1 : 0);
}

void Rigidbody::CreateActor(bool inMainScene) {
    // Asking for the scene the actor is already in leaves the actor and its state as they are, so
    // AwakeFromLoad can call this each time and push changed settings afterwards.
    if (m_Actor != nullptr && m_InMainScene == inMainScene)
        return;
    physkit::Scene* scene = inMainScene ? GetPhysicsScene() : GetSecondaryPhysicsScene();
    if (scene == nullptr)
        return;
    physkit::ActorDesc desc;
    desc.dynamic = true;
    desc.userData = this;
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        desc.body.solverIterations = manager->GetSolverIterationCount();
    if (m_Actor != nullptr) {
        // Velocities, flags, mass, damping and the sleep state carry over to the other scene; the pose does not: the
        // new actor starts at the origin (so a parked body reads there) until MoveActorToTransform places it.
        m_Actor->saveBodyDesc(desc.body);
        // Must come after saveBodyDesc, as it clears m_Actor. The colliders are rebuilt in here
        // while m_Actor is still null; the broadcast in AwakeFromLoad has them built again once
        // the new actor exists.
        ReleaseActor(true);
    } else {
        // Unusable stored values are replaced in the descriptor only, not in the fields: a mass of
        // 0, NaN or infinity becomes 1, a negative or NaN drag 0, a negative or NaN angular drag
        // 0.05.
        desc.body.mass = m_Mass > 0 && std::isfinite(m_Mass) ? m_Mass : 1.0f;
        desc.body.linearDamping = m_Drag >= 0 ? m_Drag : 0.0f;
        desc.body.angularDamping = m_AngularDrag >= 0 ? m_AngularDrag : 0.05f;
        desc.body.flags = (m_UseGravity ? 0u : physkit::kDisableGravity) | (m_IsKinematic ? physkit::kKinematic : 0u) |
                          (uint32_t(m_Constraints) & kFreezeMask);
        desc.body.wakeUpCounter = kWakeCounter;
    }
    m_Actor = scene->createActor(desc);
    m_InMainScene = inMainScene;
    if (m_Actor != nullptr && inMainScene && GetGameObject() != nullptr)
        WantedMessagesChanged(GetGameObject()->GetSupportedMessages());
    UpdateInterpolationInfo();
}

void Rigidbody::ReleaseActor(bool recreateColliders) {
    if (m_Actor != nullptr) {
        // Gathered before the first Cleanup and used again after the release, when the actor can
        // no longer be asked for its shapes.
        const ColliderList colliders(*m_Actor);
        for (Collider* collider : colliders)
            collider->Cleanup();
        // The kit releases the joints on the actor with it: their components (on this body's game object or on
        // another whose joint names this body) must not keep them.
        physkit::Scene& scene = m_Actor->getScene();
        for (int i = 0; i < scene.getJointCount(); ++i) {
            physkit::Joint* joint = scene.getJoint(i);
            if (joint->desc().actor0 != m_Actor && joint->desc().actor1 != m_Actor)
                continue;
            auto* component = static_cast<Tavro::Joint*>(joint->userData());
            // The component may hold a different joint by now, so it forgets its joint only if it
            // is this one.
            if (component != nullptr && component->GetKitJoint() == joint)
                component->ForgetKitJoint();
        }
        scene.releaseActor(m_Actor);
        m_Actor = nullptr;
        // m_Actor is already null here, so a collider that asks this body for its actor cannot get
        // the released one.
        if (recreateColliders) {
            for (Collider* collider : colliders)
                collider->CreateIfActiveAndEnabled(this);
        }
        m_InterpolationInfo.reset();
        // The old actor's shapes are gone, so the stored mode counts as applied, and setting that
        // mode again returns early.
        m_AppliedCollisionDetection = m_CollisionDetection;
    }
    // Outside the null check, so the body leaves the depth list even when it had no actor.
    m_SortedListNode.RemoveFromList();
}

void Rigidbody::AwakeFromLoad(AwakeFromLoadMode mode) {
    Component::AwakeFromLoad(mode);
    GameObject* gameObject = GetGameObject();
    const bool active = gameObject != nullptr && gameObject->IsActive();
    CreateActor(active);
    // An actor that stayed in its scene, or took over the old actor's state, still has the earlier
    // values, so the stored fields are pushed into it. For a first actor after a load from disk,
    // CreateActor has supplied them through the descriptor.
    if ((mode & kDidLoadFromDisk) == 0 && m_Actor != nullptr) {
        SetIsKinematic(m_IsKinematic);
        SetMass(m_Mass);
        SetDrag(m_Drag);
        SetAngularDrag(m_AngularDrag);
        SetUseGravity(m_UseGravity);
        SetCollisionDetectionMode(m_CollisionDetection);
        SetConstraints(m_Constraints);
    }
    UpdateInterpolationInfo();
    // Has to follow SetIsKinematic above, which clears m_TransformDrivesActor; for a kinematic
    // body this call sets it to 1 again. A parked actor is not placed.
    if (active)
        MoveActorToTransform();
    if (!m_IsKinematic)
        m_TransformDrivesActor = 0;
    if ((mode & kActivateAwakeFromLoad) != 0 && active && gameObject->GetTransform() != nullptr) {
        // Colliders here and below, built before the body was there or active, attach to it.
        MessageArgument none;
        gameObject->GetTransform()->BroadcastMessageAny(kForceRecreateCollider, none);
    }
    UpdateSortedRegistration();
}

void Rigidbody::Deactivate(DeactivateOperation operation) {
    // Parking in the secondary scene keeps the velocities and settings for the next activation.
    // When the game object itself is going away the move is skipped, and the destructor releases
    // the actor from the scene it is in.
    if (operation != kWillDestroyGameObjectDeactivate)
        CreateActor(false);
    m_SortedListNode.RemoveFromList();
}

void Rigidbody::UpdateInterpolationInfo() {
    // Drops the data when interpolation is off, there is no actor, or the actor is parked.
    // Otherwise existing data is kept, so repeated calls from the setters do not add it to the
    // manager twice.
    if (m_Interpolate == 0 || m_Actor == nullptr || !m_InMainScene) {
        m_InterpolationInfo.reset();
        return;
    }
    if (m_InterpolationInfo != nullptr)
        return;
    m_InterpolationInfo = std::make_unique<RigidbodyInterpolationInfo>(this);
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->AddInterpolated(*m_InterpolationInfo);
}

void Rigidbody::UpdateSortedRegistration() {
    // Removed first, so a body whose depth changed is filed again under the new one, and a body
    // without an actor in the main scene ends up in no list.
    m_SortedListNode.RemoveFromList();
    PhysicsManager* manager = GetPhysicsManagerPtr();
    GameObject* gameObject = GetGameObject();
    if (manager != nullptr && m_Actor != nullptr && m_InMainScene && gameObject != nullptr &&
        gameObject->GetTransform() != nullptr)
        manager->AddRigidbodyToDepthList(*this, gameObject->GetTransform()->GetDepth());
}

void Rigidbody::SetMass(float mass) {
    m_Mass = mass;
    if (m_Actor == nullptr)
        return;
    // The isfinite test is what catches NaN, which would slip past mass <= 0. The actor is not
    // touched, so GetMass goes on answering the old mass.
    if (!std::isfinite(mass) || mass <= 0) {
        // The kit refuses it; the body keeps its mass rather than becoming static.
        TAVRO_LOG_AT("Rigidbody mass must be positive and finite", kError, GetInstanceID());
        return;
    }
    if (m_AutomaticMass)
        UpdateMassDistribution();
    else
        m_Actor->setMass(mass);
}

// The actor holds the value in force, so it is asked first; the field answers only for a body
// without one. The getters of the other stored settings follow the same rule.
float Rigidbody::GetMass() const {
    return m_Actor != nullptr ? m_Actor->getMass() : m_Mass;
}

void Rigidbody::SetDrag(float drag) {
    m_Drag = drag;
    if (m_Actor != nullptr)
        m_Actor->setLinearDamping(drag);
}

float Rigidbody::GetDrag() const {
    return m_Actor != nullptr ? m_Actor->getLinearDamping() : m_Drag;
}

void Rigidbody::SetAngularDrag(float drag) {
    m_AngularDrag = drag;
    if (m_Actor != nullptr)
        m_Actor->setAngularDamping(drag);
}

float Rigidbody::GetAngularDrag() const {
    return m_Actor != nullptr ? m_Actor->getAngularDamping() : m_AngularDrag;
}

void Rigidbody::SetUseGravity(bool use) {
    m_UseGravity = use;
    if (m_Actor == nullptr)
        return;
    if (use) {
        m_Actor->clearFlag(physkit::kDisableGravity);
        // A body that fell asleep without gravity would otherwise hang in place until something
        // else woke it.
        m_Actor->wakeUp(kWakeCounter);
    } else {
        m_Actor->raiseFlag(physkit::kDisableGravity);
    }
}

bool Rigidbody::GetUseGravity() const {
    return m_Actor != nullptr ? !m_Actor->readFlag(physkit::kDisableGravity) : m_UseGravity;
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    m_IsKinematic = kinematic;
    if (m_Actor != nullptr) {
        if (kinematic)
            m_Actor->raiseFlag(physkit::kKinematic);
        else
            m_Actor->clearFlag(physkit::kKinematic);
    }
    UpdateInterpolationInfo();
    m_TransformDrivesActor = 0;
}

bool Rigidbody::IsKinematic() const {
    return m_Actor != nullptr ? m_Actor->isKinematic() : m_IsKinematic;
}

void Rigidbody::SetConstraints(int constraints) {
    if (m_Actor != nullptr) {
        // Only a lifted freeze wakes the body: going from 6 to 2 gives 6 & ~2 = 4, while going
        // from 2 to 6 gives 0. The test needs the old m_Constraints, which is why the field is
        // written last.
        if ((m_Constraints & ~constraints & int(kFreezeMask)) != 0)
            m_Actor->wakeUp(kWakeCounter);
        // raiseFlag only adds bits, so the old freeze bits are cleared first; otherwise a lifted
        // freeze would stay on the actor.
        m_Actor->clearFlag(kFreezeMask);
        m_Actor->raiseFlag(uint32_t(constraints) & kFreezeMask);
    }
    m_Constraints = constraints & int(kFreezeMask);
}

int Rigidbody::GetConstraints() const {
    return m_Actor != nullptr ? int(m_Actor->getFlags() & kFreezeMask) : m_Constraints;
}

void Rigidbody::SetCollisionDetectionMode(int mode) {
    // Compared with the applied mode because AwakeFromLoad passes m_CollisionDetection itself: a
    // test against that field would match every time, and the shapes would keep the old mode.
    if (mode == m_AppliedCollisionDetection)
        return;
    m_CollisionDetection = mode;
    m_AppliedCollisionDetection = mode;
    if (m_Actor == nullptr)
        return;
    // The shapes are built for the mode: each collider builds its own again.
    for (Collider* collider : ColliderList(*m_Actor))
        collider->ReCreate();
}

void Rigidbody::SetInterpolation(int mode) {
    m_Interpolate = uint8_t(mode);
    UpdateInterpolationInfo();
}

// Velocity has no stored field: without an actor it reads as zero and SetVelocity does nothing.
// Angular velocity, position and rotation work the same way, with rotation answering a default
// Quaternionf.
Vector3f Rigidbody::GetVelocity() const {
    return m_Actor != nullptr ? FromKit(m_Actor->getLinearVelocity()) : Vector3f(0, 0, 0);
}
void Rigidbody::SetVelocity(const Vector3f& velocity) {
    if (m_Actor != nullptr)
        m_Actor->setLinearVelocity(ToKit(velocity));
}
Vector3f Rigidbody::GetAngularVelocity() const {
    return m_Actor != nullptr ? FromKit(m_Actor->getAngularVelocity()) : Vector3f(0, 0, 0);
}
void Rigidbody::SetAngularVelocity(const Vector3f& velocity) {
    if (m_Actor != nullptr)
        m_Actor->setAngularVelocity(ToKit(velocity));
}
Vector3f Rigidbody::GetPosition() const {
    return m_Actor != nullptr ? FromKit(m_Actor->getGlobalPose().p) : Vector3f(0, 0, 0);
}
Quaternionf Rigidbody::GetRotation() const {
    return m_Actor != nullptr ? FromKit(m_Actor->getGlobalPose().q) : Quaternionf();
}

void Rigidbody::SetPosition(const Vector3f& position) {
    if (m_Actor == nullptr)
        return;
    if (!m_Actor->isKinematic()) {
        DisableInterpolation();
        m_Actor->setGlobalPosition(ToKit(position));
    } else {
        // A kinematic actor gets both the pose and the move target, so the two agree. The flag is
        // cleared because the pose no longer comes from the transform. SetRotation does the same
        // for the orientation, and each leaves the other half of the pose alone.
        m_Actor->setGlobalPosition(ToKit(position));
        m_Actor->moveGlobalPosition(ToKit(position));
        m_TransformDrivesActor = 0;
    }
}

void Rigidbody::SetRotation(const Quaternionf& rotation) {
    if (m_Actor == nullptr)
        return;
    if (!m_Actor->isKinematic()) {
        DisableInterpolation();
        m_Actor->setGlobalOrientation(ToKit(rotation));
    } else {
        m_Actor->setGlobalOrientation(ToKit(rotation));
        m_Actor->moveGlobalOrientation(ToKit(rotation));
        m_TransformDrivesActor = 0;
    }
}

// Forces and torques are dropped for a kinematic body, which follows the poses it is given. The
// Relative variants use the kit's local calls, so their vectors are in the body's own frame.
void Rigidbody::AddForce(const Vector3f& force, int mode) {
    if (m_Actor != nullptr && !m_Actor->isKinematic())
        m_Actor->addForce(ToKit(force), physkit::ForceMode(mode), true);
}
void Rigidbody::AddRelativeForce(const Vector3f& force, int mode) {
    if (m_Actor != nullptr && !m_Actor->isKinematic())
        m_Actor->addLocalForce(ToKit(force), physkit::ForceMode(mode), true);
}
void Rigidbody::AddTorque(const Vector3f& torque, int mode) {
    if (m_Actor != nullptr && !m_Actor->isKinematic())
        m_Actor->addTorque(ToKit(torque), physkit::ForceMode(mode), true);
}
void Rigidbody::AddRelativeTorque(const Vector3f& torque, int mode) {
    if (m_Actor != nullptr && !m_Actor->isKinematic())
        m_Actor->addLocalTorque(ToKit(torque), physkit::ForceMode(mode), true);
}

bool Rigidbody::IsSleeping() const {
    // A body without an actor counts as asleep, since nothing simulates it.
    return m_Actor == nullptr || m_Actor->isSleeping();
}
void Rigidbody::WakeUp() {
    if (m_Actor != nullptr)
        m_Actor->wakeUp(kWakeCounter);
}
void Rigidbody::Sleep() {
    if (m_Actor != nullptr)
        m_Actor->putToSleep();
}

// Triggers and shape-less bodies get the mass directly with unit inertia at the origin.
void Rigidbody::UpdateMassDistribution() {
    // Does nothing when the mass is not automatic or m_Mass is a value SetMass would refuse, so
    // the actor keeps its last good mass and inertia.
    if (!m_AutomaticMass || m_Actor == nullptr || !std::isfinite(m_Mass) || m_Mass <= 0)
        return;
    // Triggers and raycast probes add no mass.
    for (int i = 0; i < m_Actor->getShapeCount(); ++i) {
        const physkit::Shape* shape = m_Actor->getShape(i);
        if (!shape->isTrigger() && (shape->desc().flags & physkit::kMassless) == 0) {
            // One shape that counts is enough, as this call works on the whole actor. A trigger
            // followed by a solid box returns here at index 1; two triggers fall through to the
            // unit inertia below.
            m_Actor->updateMassFromShapes(m_Mass);
            return;
        }
    }
    m_Actor->setMass(m_Mass);
    m_Actor->setCMassLocalPosition({0, 0, 0});
    m_Actor->setMassSpaceInertia({1, 1, 1});
}

void Rigidbody::MoveActorToTransform() {
    GameObject* gameObject = GetGameObject();
    if (m_Actor == nullptr || gameObject == nullptr || gameObject->GetTransform() == nullptr)
        return;
    Vector3f position;
    Quaternionf rotation;
    gameObject->GetTransform()->GetPositionAndRotation(position, rotation);
    m_Actor->setGlobalPose({ToKit(position), ToKit(rotation)});
    // The move target is put on the same pose, so a kinematic actor has no distance left to cover
    // in the next step.
    if (m_Actor->isKinematic()) {
        m_Actor->moveGlobalPose({ToKit(position), ToKit(rotation)});
        m_TransformDrivesActor = 1;
    }
}

void Rigidbody::TransformChanged(int mask) {
    if (m_Actor == nullptr)
        return;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    // The frame's interpolation moves transforms to poses between steps: no body follows those moves. While the
    // step's results are written back, an awake simulated body keeps its own pose.
    if (manager != nullptr && !manager->GetRigidbodiesFollowTransforms())
        return;
    // Kinematic and sleeping bodies still follow the transform during the write-back. Without a
    // manager neither test applies, and the body follows.
    if (manager != nullptr && !manager->GetCollidersFollowTransforms() && !m_Actor->isKinematic() &&
        !m_Actor->isSleeping())
        return;
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || gameObject->GetTransform() == nullptr)
        return;
    const bool kinematic = m_Actor->isKinematic();
    const bool animated = (mask & kChangedAnimation) != 0;
    Transform* transform = gameObject->GetTransform();
    // Only what changed reaches the actor: a move leaves its simulated orientation alone, a turn its position. A
    // kinematic actor is also moved there (only moved when an animation drives it).
    auto follow = [&](auto set, auto move) {
        // A simulated body is only set, a kinematic one is set and moved, and a kinematic one
        // driven by animation is only moved, so the step carries it there instead of the pose
        // jumping.
        if (!kinematic || !animated)
            set();
        if (kinematic)
            move();
    };
    // Position together with rotation, or a scale change alone, writes the whole pose. A mask with
    // just the position bit reaches the last branch, and one with none of the three bits returns
    // with the interpolation and m_TransformDrivesActor untouched.
    if ((mask & (kChangedPosition | kChangedRotation)) == (kChangedPosition | kChangedRotation) ||
        (mask & kChangedScale) != 0) {
        Vector3f position;
        Quaternionf rotation;
        transform->GetPositionAndRotation(position, rotation);
        const physkit::Pose pose{ToKit(position), ToKit(rotation)};
        follow([&] { m_Actor->setGlobalPose(pose); }, [&] { m_Actor->moveGlobalPose(pose); });
    } else if ((mask & kChangedRotation) != 0) {
        const physkit::Quat rotation = ToKit(transform->GetRotation());
        follow([&] { m_Actor->setGlobalOrientation(rotation); }, [&] { m_Actor->moveGlobalOrientation(rotation); });
    } else if ((mask & kChangedPosition) != 0) {
        const physkit::Vec3 position = ToKit(transform->GetPosition());
        follow([&] { m_Actor->setGlobalPosition(position); }, [&] { m_Actor->moveGlobalPosition(position); });
    } else {
        return;
    }
    if (!kinematic) {
        // The kit's pose set wakes a sleeping body.
        DisableInterpolation();
    } else {
        m_TransformDrivesActor = 1;
    }
}
