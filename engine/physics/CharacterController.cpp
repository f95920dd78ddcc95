#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/RootMotionData.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/transform/Transform.h"
#include "engine/physics/PhysicsConversions.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/player/TimeManager.h"

namespace {

void OnControllerAnimatorMove(Object* receiver, int32_t, MessageArgument& argument) {
    if (RootMotionData* data = argument.GetPointer<RootMotionData>())
        static_cast<CharacterController*>(receiver)->ApplyRootMotion(*data);
}

// The kit's slope limit is the cosine of the steepest walkable slope; a slope past 90 degrees would make it
// negative, which the kit does not take.
float SlopeLimitCos(float degrees) {
    return std::max(0.0f, std::cos(degrees * 2.0f * 3.1415927f / 360.0f));
}

Vector3f ControllerAbsScale(const Transform& transform) {
    const Vector3f s = transform.GetWorldScaleLossy();
    return Vector3f(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
}

// Non-zero while a controller writes its own move to its transform: no controller takes the change messages of that
// write (each would teleport itself and end its fall), while the rest of the hierarchy hears of the move.
int s_ControllersIgnoreTransformChanges = 0;

} // namespace

CharacterController::~CharacterController() {
    ReleaseController();
}

void CharacterController::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnAnimatorMoveBuiltin, &OnControllerAnimatorMove, kRootMotionParameter);
}

bool CharacterController::ApplyRootMotion(RootMotionData& data) {
    if (!GetEnabled())
        return false;
    TimeManager* time = GetTimeManagerPtr();
    const float dt = time != nullptr ? time->GetDeltaTime() : 0.0f;
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    m_VerticalSpeed += (manager != nullptr ? manager->GetGravity().y : 0.0f) * dt;
    float w = data.gravityWeight;
    w = w > 0.0f ? (w < 1.0f ? w : 1.0f) : 0.0f;
    Vector3f motion = data.deltaPosition;
    motion.y = dt * m_VerticalSpeed * w + data.deltaPosition.y * (1.0f - w);
    if (m_Controller != nullptr)
        Move(motion);
    if (GameObject* gameObject = GetGameObject())
        gameObject->GetTransform()->SetRotation(data.targetRotation);
    data.didApply = true;
    return true;
}

void CharacterController::Reset() {
    Collider::Reset();
    m_Height = 2;
    m_Radius = 0.3f;
    m_SlopeLimit = 45;
    m_StepOffset = 0.3f;
    m_SkinWidth = 0.08f;
    m_MinMoveDistance = 0;
    m_Center = Vector3f(0, 0, 0);
}

// Built anew at every awake, so fields read into a live controller reach the kit; the collider base then releases it
// again for a disabled component and re-applies the material to the capsule.
void CharacterController::AwakeFromLoad(AwakeFromLoadMode mode) {
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && gameObject->IsActive())
        CreateController();
    Collider::AwakeFromLoad(mode);
}

void CharacterController::Deactivate(DeactivateOperation) {
    ReleaseController();
}

void CharacterController::Create(const Rigidbody*) {
    CreateController();
}

void CharacterController::ResetToFit() {
    AABB bounds;
    if (GetGameObject() != nullptr && CalculateLocalAABB(*GetGameObject(), bounds)) {
        const Vector3f c = bounds.GetCenter(), e = bounds.GetExtent();
        SetRadius(std::max(c.x + e.x, c.z + e.z));
        SetHeight(2.0f * (c.y + e.y));
    } else {
        SetRadius(0.5f);
        SetHeight(2.0f);
    }
}

void CharacterController::SetIsTrigger(bool trigger) {
    if (trigger)
        TAVRO_LOG_AT("A Character Controller cannot be a trigger.", kError, GetInstanceID());
    m_IsTrigger = false;
}

AABB CharacterController::GetBounds() const {
    if (m_Shape == nullptr || GetGameObject() == nullptr || GetGameObject()->GetTransform() == nullptr)
        return Collider::GetBounds();
    physkit::ShapeDesc shape;
    FillShape(shape);
    return AABB(GetGameObject()->GetTransform()->TransformPoint(m_Center),
                Vector3f(shape.radius, shape.height * 0.5f + shape.radius, shape.radius));
}

void CharacterController::Cleanup() {
    ReleaseController();
}

bool CharacterController::FillShape(physkit::ShapeDesc& desc) const {
    const Vector3f scale = ControllerAbsScale(*GetGameObject()->GetTransform());
    const float r = m_Radius * std::max(scale.x, scale.z);
    desc.type = physkit::ShapeType::kCapsule;
    desc.radius = std::max(1e-5f, r);
    desc.height = std::max(1e-5f, std::max(1e-5f, std::fabs(m_Height * scale.y)) - 2 * r);
    return true;
}

// The capsule's new size on the live controller: its actor stays, so what it overlaps does not end and start again.
void CharacterController::ScaleChanged() {
    if (m_Controller == nullptr || GetGameObject() == nullptr || GetGameObject()->GetTransform() == nullptr)
        return;
    physkit::ShapeDesc shape;
    FillShape(shape);
    m_Controller->resize(shape.radius, shape.height);
}

void CharacterController::CreateController() {
    ReleaseController();
    physkit::Scene* scene = GetPhysicsScene();
    GameObject* gameObject = GetGameObject();
    if (scene == nullptr || gameObject == nullptr || gameObject->GetTransform() == nullptr)
        return;
    physkit::ShapeDesc shape;
    FillShape(shape);
    physkit::CapsuleControllerDesc desc;
    desc.position = ToKit(gameObject->GetTransform()->TransformPoint(m_Center));
    desc.radius = shape.radius;
    desc.height = shape.height;
    desc.upDirection = physkit::kControllerUpY;
    desc.stepOffset = m_StepOffset;
    desc.slopeLimitCos = SlopeLimitCos(m_SlopeLimit);
    desc.skinWidth = m_SkinWidth;
    desc.interactionFlag = physkit::kControllerInteractionUseFilter;
    desc.climbingMode = physkit::kControllerClimbingConstrained;
    desc.group = int(gameObject->GetLayer());
    desc.userData = this;
    m_Controller = scene->createController(desc);
    if (m_Controller == nullptr) {
        TAVRO_LOG_AT("CharacterController could not be created", kError, GetInstanceID());
        return;
    }
    m_Shape = &m_Controller->getShape();
    m_Controller->setCollision(m_DetectCollisions);
}

void CharacterController::SetDetectCollisions(bool detect) {
    m_DetectCollisions = detect;
    if (m_Controller != nullptr)
        m_Controller->setCollision(detect);
}

void CharacterController::ReleaseController() {
    m_Shape = nullptr;
    if (m_Controller == nullptr)
        return;
    physkit::Controller* controller = m_Controller;
    m_Controller = nullptr;
    if (physkit::Scene* scene = GetPhysicsScene())
        scene->releaseController(controller);
}

void CharacterController::TransformChanged(int mask) {
    if (s_ControllersIgnoreTransformChanges > 0 || m_Controller == nullptr || GetGameObject() == nullptr)
        return;
    if ((mask & kChangedScale) != 0)
        ScaleChanged();
    if ((mask & kChangedPosition) != 0) {
        m_Controller->setPosition(ToKit(GetGameObject()->GetTransform()->TransformPoint(m_Center)));
        m_VerticalSpeed = 0; // a teleport ends a fall
    }
}

namespace {

struct ControllerHitRecord {
    Collider* collider;
    Vector3f point, normal, direction;
    float length;
};
using HitList = std::vector<ControllerHitRecord>;

ControllerHitObjectFactory s_HitFactory = nullptr;

void RecordControllerHit(void* context, const physkit::ControllerHit& hit) {
    static_cast<HitList*>(context)->push_back(
        {hit.shape != nullptr ? static_cast<Collider*>(hit.shape->userData()) : nullptr, FromKit(hit.point),
         FromKit(hit.normal), FromKit(hit.direction), hit.length});
}

} // namespace

void SetControllerHitObjectFactory(ControllerHitObjectFactory factory) {
    s_HitFactory = factory;
}

int CharacterController::Move(const Vector3f& motion) {
    GameObject* gameObject = GetGameObject();
    if (m_Controller == nullptr || gameObject == nullptr)
        return 0;
    // The layers the controller meets: its layer's own row of the collision matrix (bit j: collides with layer j).
    uint32_t groups = 0xFFFFFFFFu;
    if (PhysicsManager* manager = GetPhysicsManagerPtr()) {
        const std::vector<uint32_t>& matrix = manager->GetLayerCollisionMatrix();
        const size_t layer = size_t(gameObject->GetLayer());
        if (layer < matrix.size())
            groups = matrix[layer];
    }
    const Vector3f before = FromKit(m_Controller->getPosition());
    // Hits are recorded only when something on the game object takes them, so plain moves make no script objects.
    HitList hits;
    const bool wantsHits = s_HitFactory != nullptr && gameObject->WillHandleMessage(kOnControllerColliderHit);
    const int flags = int(m_Controller->move(ToKit(motion), m_MinMoveDistance, groups,
                                             wantsHits ? &RecordControllerHit : nullptr, &hits));
    if (!hits.empty()) {
        const int forbidden = IsImmediateDestructionForbidden();
        SetImmediateDestructionForbidden(1);
        for (const ControllerHitRecord& hit : hits) {
            Ref<System::Object> argumentObject =
                s_HitFactory(*this, hit.collider, hit.point, hit.normal, hit.direction, hit.length);
            MessageArgument argument =
                MessageArgument::FromScriptObject(reinterpret_cast<ScriptingObject*>(argumentObject.Get()));
            gameObject->SendMessageAny(kOnControllerColliderHit, argument);
            // A script that disabled or removed the controller ends the move here; nothing else changes.
            if (m_Controller == nullptr) {
                SetImmediateDestructionForbidden(forbidden);
                return flags;
            }
        }
        SetImmediateDestructionForbidden(forbidden);
    }
    m_LastFlags = flags;
    if ((flags & 4) != 0 && m_VerticalSpeed < 0)
        m_VerticalSpeed = 0;
    const Vector3f after = FromKit(m_Controller->getPosition());
    // The frame's inverse delta time is 1 on a frame too short to divide by (time scale 0): the velocity is then the
    // displacement itself, never a division by (almost) nothing.
    TimeManager* time = GetTimeManagerPtr();
    const float invDeltaTime = time != nullptr ? time->GetInvDeltaTime() : CalcInvDeltaTime(0.0f);
    m_Velocity = (after - before) * invDeltaTime;
    // Children, renderers and sounds of the character hear of the move; the controllers do not.
    ++s_ControllersIgnoreTransformChanges;
    gameObject->GetTransform()->SetPositionWithLocalOffset(after, m_Center);
    --s_ControllersIgnoreTransformChanges;
    return m_LastFlags;
}

void CharacterController::SetRadius(float radius) {
    m_Radius = radius;
    ScaleChanged();
}
void CharacterController::SetHeight(float height) {
    m_Height = height;
    ScaleChanged();
}
void CharacterController::SetStepOffset(float offset) {
    if (!(offset >= 0)) {
        TAVRO_LOG_AT("value must be greater than or equal to 0", kError, GetInstanceID());
        return;
    }
    m_StepOffset = offset;
    if (m_Controller != nullptr)
        m_Controller->setStepOffset(offset);
}
void CharacterController::SetSlopeLimit(float degrees) {
    m_SlopeLimit = degrees;
    if (m_Controller != nullptr)
        m_Controller->setSlopeLimitCos(SlopeLimitCos(degrees));
}
void CharacterController::SetCenter(const Vector3f& center) {
    m_Center = center;
    TransformChanged(kChangedPosition);
}
