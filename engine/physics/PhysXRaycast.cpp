#include "engine/physics/PhysXRaycast.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/math/AABB.h"
#include "engine/core/math/Intersection.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/object/hooks/RaySegment.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsConversions.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/Rigidbody.h"
#include "platform/physics/PhysicsKit.h"

namespace {

// Segments of this length or less (a particle at rest) cannot give a usable hit direction.
constexpr float kShortestSegment = 1e-6f;
// The query box is grown a little so that rays lying exactly on a face of it still find that face's shapes.
constexpr float kParticleQueryMargin = 1e-5f;
// The kit's ray test misses a surface when the ray starts very close to it (a ray from 0.005 above a box's face
// finds nothing), which is where a particle settling on a floor starts its short steps. Rays are therefore cast from
// a little behind their start; a hit behind the start makes that shape's test run again from the start itself.
constexpr float kRayBackOff = 0.1f;
constexpr float kBehindStartTolerance = 1e-5f;
// How much each candidate's box is grown on every axis for the segments' overlap test.
constexpr float kBoxGrowth = 1e-5f;

bool IsFiniteVector(const Vector3f& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsFiniteSegment(const RaycastSegment& segment) {
    return IsFiniteVector(segment.start) && IsFiniteVector(segment.end);
}

// The box of the ray from `origin` along the unit `direction` over `distance`, each half-size grown by 0.00001.
AABB RayBox(const Vector3f& origin, const Vector3f& direction, float distance) {
    const Vector3f half = direction * (distance * 0.5f);
    return AABB(origin + half, Vector3f(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)) +
                                   Vector3f(kBoxGrowth, kBoxGrowth, kBoxGrowth));
}

// The instance ID a hit reports as its body: the rigid body's on a body's actor, else the collider's own.
int32_t BodyID(const Collider& collider) {
    const Rigidbody* body = collider.GetAttachedRigidbody();
    return body != nullptr ? body->GetInstanceID() : collider.GetInstanceID();
}

} // namespace

int PhysXRaycast::RaycastBatch(const RaycastSegments& segments, std::vector<RaycastBatchHit>& results,
                               uint32_t layerMask, bool staticOnly) {
    physkit::Scene* scene = GetPhysicsScene();
    const int count = int(segments.size());
    if (scene == nullptr || count == 0)
        return 0;
    if (results.size() < segments.size())
        results.resize(segments.size());
    const RaycastSegment* rays = segments.data();

    // The query box: the bounds of every segment, grown by the back-off (each ray is cast from at most that far
    // behind its start) and the margin. Segments that are not finite are never cast, so they do not count; they
    // are left out of a copy only when there are any.
    Vector3f lo, hi;
    if (std::all_of(segments.begin(), segments.end(), IsFiniteSegment)) {
        ComputeRaySegmentBounds(segments, lo, hi);
    } else {
        RaycastSegments finite(kMemTempAlloc);
        for (const RaycastSegment& segment : segments)
            if (IsFiniteSegment(segment))
                finite.push_back(segment);
        if (finite.empty())
            return 0;
        ComputeRaySegmentBounds(finite, lo, hi);
    }
    const float grow = kRayBackOff + kParticleQueryMargin;
    const Vector3f center = (lo + hi) * 0.5f;
    const Vector3f halfExtents = (hi - lo) * 0.5f + Vector3f(grow, grow, grow);

    // The candidates: at most kMaxShapesPerBatch of the shapes the scene reports, in the order it reports them
    // (triggers among them: they are passed over where they are hit). "Static only" asks for the shapes of actors
    // without a rigid body.
    std::vector<physkit::Shape*> shapes;
    for (physkit::Shape* shape : scene->overlapBox(ToKit(center), ToKit(halfExtents), physkit::Quat(), layerMask)) {
        if (staticOnly && shape->getActor().isDynamic())
            continue;
        shapes.push_back(shape);
        if (shapes.size() == size_t(kMaxShapesPerBatch))
            break;
    }
    if (shapes.empty())
        return 0;
    // The candidates' boxes (centre and half-size, each half-size grown by 0.00001): a segment whose own box
    // overlaps none of them gives nothing.
    std::vector<AABB> boxes;
    boxes.reserve(shapes.size());
    for (const physkit::Shape* shape : shapes) {
        const physkit::Bounds bounds = shape->getWorldBounds();
        const Vector3f min = FromKit(bounds.min), max = FromKit(bounds.max);
        boxes.emplace_back((min + max) * 0.5f, (max - min) * 0.5f + Vector3f(kBoxGrowth, kBoxGrowth, kBoxGrowth));
    }

    int added = 0;
    for (int i = 0; i < count; ++i) {
        const RaycastSegment& ray = rays[i];
        if (!IsFiniteVector(ray.start) || !IsFiniteVector(ray.end))
            continue;
        if (!RaySegmentBoxOverlapsAny(ray, boxes.data(), int(boxes.size())))
            continue;
        const Vector3f delta = ray.end - ray.start;
        const float length = Magnitude(delta);
        if (!(length > kShortestSegment))
            continue;
        const Vector3f direction = delta / length;
        const Vector3f start = ray.start - direction * kRayBackOff;
        const AABB rayBox = RayBox(start, direction, length + kRayBackOff);
        const Collider* nearest = nullptr;
        physkit::RaycastHit nearestHit; // distance measured from ray.start
        for (size_t k = 0; k < shapes.size(); ++k) {
            if (!IntersectAABBAABB(rayBox, boxes[k]))
                continue;
            const physkit::Shape& shape = *shapes[k];
            LightweightLock::AutoLock lock(m_ShapeTestLock);
            physkit::RaycastHit hit;
            if (!scene->raycastShape(shape, ToKit(start), ToKit(direction), length + kRayBackOff, hit))
                continue;
            hit.distance -= kRayBackOff;
            // A surface behind the start (a concave shape the particle has just passed): look ahead from the start.
            if (hit.distance < -kBehindStartTolerance &&
                !scene->raycastShape(shape, ToKit(ray.start), ToKit(direction), length, hit))
                continue;
            // Triggers never answer a batch. Of two shapes hit at the same distance the one the scene reported
            // first keeps the answer.
            const auto* collider = static_cast<const Collider*>(shape.userData());
            if (collider == nullptr || collider->GetIsTrigger())
                continue;
            if (nearest == nullptr || hit.distance < nearestHit.distance) {
                nearest = collider;
                nearestHit = hit;
            }
        }
        if (nearest == nullptr)
            continue;
        RaycastBatchHit& out = results[size_t(added++)];
        out.segment = i;
        out.hit.point = FromKit(nearestHit.point);
        out.hit.normal = FromKit(nearestHit.normal);
        out.hit.collider = nearest->GetInstanceID();
        out.hit.body = BodyID(*nearest);
    }
    return added;
}

// The physics manager's closest-hit query, as scripts ask it. A ray or distance that is not finite hits nothing.
bool PhysXRaycast::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastQueryHit& hit) {
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager == nullptr || !IsFiniteVector(ray.GetOrigin()) || !IsFiniteVector(ray.GetDirection()) ||
        std::isnan(maxDistance))
        return false;
    if (std::isinf(maxDistance) && maxDistance > 0)
        maxDistance = std::numeric_limits<float>::max();
    PhysicsRaycastHit found;
    if (!manager->RaycastClosest(ray.GetOrigin(), ray.GetDirection(), maxDistance, layerMask, found) ||
        found.collider == nullptr)
        return false;
    hit.point = found.point;
    hit.normal = found.normal;
    hit.collider = found.collider->GetInstanceID();
    hit.body = BodyID(*found.collider);
    return true;
}

void CreateRaycastInterface() {
    if (GetRaycastInterface() != nullptr)
        return;
    SetRaycastInterface(TAVRO_NEW(PhysXRaycast, kMemPhysics)());
}

void DestroyRaycastInterface() {
    if (auto* raycast = static_cast<PhysXRaycast*>(GetRaycastInterface())) {
        SetRaycastInterface(nullptr);
        TAVRO_DELETE(raycast, kMemPhysics);
    }
}
