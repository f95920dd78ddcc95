#include "platform/physics/PhysicsKitInternal.h"

#include <algorithm>
#include <cmath>

namespace physkit {

namespace {

// How far a sweep stops short of what it hits, so the next sweep does not start inside it.
constexpr float kContactGap = 0.005f;

struct ControllerSweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    ControllerSweepCallback(const btVector3& from, const btVector3& to, const Actor* self, uint32_t groups)
        : ClosestConvexResultCallback(from, to), m_Self(self), m_Groups(groups) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const btCollisionObject* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const ObjectTag* tag = static_cast<const ObjectTag*>(object->getUserPointer());
        return tag != nullptr && tag->actor != m_Self && tag->trigger == nullptr;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btCollisionShape* root = result.m_hitCollisionObject->getCollisionShape();
        const Shape* shape = nullptr;
        if (root->isCompound()) {
            const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : 0;
            const btCompoundShape* compound = static_cast<const btCompoundShape*>(root);
            if (child >= 0 && child < compound->getNumChildShapes())
                shape = static_cast<const Shape*>(compound->getChildShape(child)->getUserPointer());
        }
        if (shape == nullptr || ((m_Groups >> shape->getGroup()) & 1u) == 0)
            return m_closestHitFraction;
        hitShape = const_cast<Shape*>(shape);
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    const Actor* m_Self;
    uint32_t m_Groups;
    Shape* hitShape = nullptr;
};

Vec3 Add(const Vec3& a, const Vec3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3 Scale(const Vec3& a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
float Dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
float Length(const Vec3& a) {
    return std::sqrt(Dot(a, a));
}

} // namespace

Controller::Controller(Scene& scene, const CapsuleControllerDesc& desc) : m_Scene(&scene), m_Desc(desc) {
    ActorDesc actorDesc;
    actorDesc.dynamic = true;
    actorDesc.body.flags = kKinematic;
    actorDesc.globalPose.p = desc.position;
    m_Actor = scene.createActor(actorDesc);
    ShapeDesc shapeDesc;
    shapeDesc.type = ShapeType::kCapsule;
    shapeDesc.radius = desc.radius;
    shapeDesc.height = desc.height;
    shapeDesc.group = desc.group;
    shapeDesc.userData = desc.userData;
    if (m_Actor != nullptr)
        m_Actor->createShape(shapeDesc);
}

Controller::~Controller() = default;

Controller* Scene::createController(const CapsuleControllerDesc& desc) {
    placeDeferredPoses();
    if (!IsFinite(desc.position) || !std::isfinite(desc.radius) || !std::isfinite(desc.height) || desc.radius <= 0 ||
        desc.height <= 0 || !std::isfinite(desc.stepOffset) || desc.stepOffset < 0 || desc.group < 0 ||
        desc.group > 31) {
        ReportKitError("Invalid character controller description");
        return nullptr;
    }
    m_Controllers.push_back(std::make_unique<Controller>(*this, desc));
    Controller* controller = m_Controllers.back().get();
    if (controller->m_Actor == nullptr || controller->m_Actor->getShapeCount() != 1) {
        if (controller->m_Actor != nullptr)
            releaseActor(controller->m_Actor);
        m_Controllers.pop_back();
        return nullptr;
    }
    return controller;
}

void Scene::releaseController(Controller* controller) {
    auto it = std::find_if(m_Controllers.begin(), m_Controllers.end(), [&](auto& c) { return c.get() == controller; });
    if (it == m_Controllers.end())
        return;
    releaseActor(controller->m_Actor);
    m_Controllers.erase(it);
}

void Controller::setPosition(const Vec3& position) {
    if (!IsFinite(position))
        return;
    m_Desc.position = position;
    m_Actor->setGlobalPosition(position);
}

void Controller::setGroup(int group) {
    m_Desc.group = group;
    getShape().setGroup(group);
}

bool Controller::resize(float radius, float height) {
    if (!getShape().setCapsule(radius, height))
        return false;
    m_Desc.radius = radius;
    m_Desc.height = height;
    return true;
}

bool Controller::Sweep(const Vec3& from, const Vec3& to, uint32_t groups, ControllerHit& hit) const {
    Scene::Impl& impl = *m_Scene->impl();
    std::lock_guard<std::mutex> lock(impl.queryLock);
    impl.RefreshForQueries();
    btCapsuleShape capsule(m_Desc.radius, m_Desc.height);
    const btTransform start(btQuaternion::getIdentity(), ToBt(from));
    const btTransform end(btQuaternion::getIdentity(), ToBt(to));
    ControllerSweepCallback callback(start.getOrigin(), end.getOrigin(), m_Actor, groups);
    impl.world->convexSweepTest(&capsule, start, end, callback, 0);
    if (!callback.hasHit())
        return false;
    const Vec3 delta{to.x - from.x, to.y - from.y, to.z - from.z};
    hit.shape = callback.hitShape;
    hit.point = FromBt(callback.m_hitPointWorld);
    hit.normal = FromBt(callback.m_hitNormalWorld.normalized());
    hit.length = Length(delta) * callback.m_closestHitFraction;
    return true;
}

Vec3 Controller::SlideMove(const Vec3& start, const Vec3& displacement, uint32_t groups, uint32_t& flags,
                           bool vertical, ControllerHitCallback callback, void* context) {
    Vec3 position = start;
    Vec3 remaining = displacement;
    for (int iteration = 0; iteration < 4; ++iteration) {
        const float length = Length(remaining);
        if (length < 1e-6f)
            break;
        const Vec3 direction = Scale(remaining, 1.0f / length);
        ControllerHit hit;
        if (!Sweep(position, Add(position, remaining), groups, hit)) {
            position = Add(position, remaining);
            break;
        }
        const float travel = std::max(0.0f, hit.length - kContactGap);
        position = Add(position, Scale(direction, travel));
        hit.direction = direction;
        hit.length = travel;
        if (vertical)
            flags |= direction.y > 0 ? kCollidedAbove : kCollidedBelow;
        else
            flags |= kCollidedSides;
        if (callback != nullptr)
            callback(context, hit);
        if (vertical)
            break;
        // Slide along what was hit, staying level: the side pass never climbs.
        Vec3 left = Scale(direction, length - travel);
        Vec3 normal = hit.normal;
        normal.y = 0;
        const float normalLength = Length(normal);
        if (normalLength < 1e-6f)
            break;
        normal = Scale(normal, 1.0f / normalLength);
        left = Add(left, Scale(normal, -Dot(left, normal)));
        left.y = 0;
        remaining = left;
    }
    return position;
}

// The upward part of the surface's normal where the capsule lands. The contact normal of a rounded foot resting on
// an edge leans over although the top it stands on is level, so the surface is probed by a short ray just past the
// contact, away from the capsule's axis; without a surface there (a thin edge) the contact normal stands in.
float Controller::SurfaceNormalY(const ControllerHit& landing, const Vec3& axis, uint32_t groups) const {
    Vec3 outward{landing.point.x - axis.x, 0, landing.point.z - axis.z};
    const float offset = Length(outward);
    if (offset < 1e-4f)
        return landing.normal.y;
    outward = Scale(outward, 0.01f / offset);
    const Vec3 origin{landing.point.x + outward.x, landing.point.y + 0.1f, landing.point.z + outward.z};
    for (const RaycastHit& hit : m_Scene->raycastAll(origin, {0, -1, 0}, 0.2f, groups)) {
        if (hit.shape != nullptr && &hit.shape->getActor() != m_Actor && !hit.shape->isTrigger())
            return hit.normal.y;
    }
    return landing.normal.y;
}

// Up by the step offset, across with sliding, then down again by what was climbed plus the downward part of the
// move: a step no higher than the step offset is climbed, a higher one stops the side pass.
uint32_t Controller::move(const Vec3& displacement, float minDistance, uint32_t groups, ControllerHitCallback callback,
                          void* context) {
    if (!IsFinite(displacement))
        return 0;
    if (Length(displacement) < std::max(0.0f, minDistance))
        return 0;
    uint32_t flags = 0;
    Vec3 position = m_Desc.position;
    const Vec3 horizontal{displacement.x, 0, displacement.z};
    const bool walking = Length(horizontal) > 1e-6f;
    const float stepUp = walking ? m_Desc.stepOffset : 0.0f;
    const float up = stepUp + std::max(0.0f, displacement.y);
    const float down = std::max(0.0f, -displacement.y);

    float climbed = 0;
    if (up > 0) {
        uint32_t upFlags = 0;
        const Vec3 raised = SlideMove(position, {0, up, 0}, groups, upFlags, true,
                                      displacement.y > 0 ? callback : nullptr, context);
        climbed = raised.y - position.y;
        if (displacement.y > 0)
            flags |= upFlags;
        position = raised;
    }
    if (walking)
        position = SlideMove(position, horizontal, groups, flags, false, callback, context);
    const float stepDown = std::min(climbed, stepUp) + down + std::max(0.0f, climbed - stepUp);
    bool stepTooHigh = false;
    bool tooSteep = false;
    if (stepDown > 0) {
        ControllerHit landing;
        if (stepUp > 0 && Sweep(position, Add(position, {0, -stepDown, 0}), groups, landing)) {
            // Landing on something whose top lies above the start's foot plus the step offset is no step: the
            // rounded foot would otherwise ride up any edge over a few moves.
            const float foot = m_Desc.position.y - m_Desc.height * 0.5f - m_Desc.radius;
            stepTooHigh = landing.point.y > foot + m_Desc.stepOffset + kContactGap;
            tooSteep = SurfaceNormalY(landing, position, groups) < m_Desc.slopeLimitCos;
        }
        uint32_t downFlags = 0;
        position = SlideMove(position, {0, -stepDown, 0}, groups, downFlags, true, callback, context);
        flags |= downFlags;
    }
    // Redo the move without stepping: the side pass at the start's height, then down by the move's own share. A
    // surface steeper than the slope limit is no floor to walk up, even when each move rises less than a step.
    const bool rose = position.y > m_Desc.position.y + 1e-4f;
    if (stepTooHigh || (tooSteep && rose) || ((flags & kCollidedSides) != 0 && stepUp > 0 && rose)) {
        flags = 0;
        position = SlideMove(m_Desc.position, horizontal, groups, flags, false, callback, context);
        if (down > 0) {
            uint32_t downFlags = 0;
            position = SlideMove(position, {0, -down, 0}, groups, downFlags, true, callback, context);
            flags |= downFlags;
        }
    }
    m_Desc.position = position;
    m_Actor->moveGlobalPosition(position);
    m_Actor->setGlobalPosition(position);
    return flags;
}

} // namespace physkit
