#include "engine/physics/PhysXRaycast.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/math/AABB.h"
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

struct CandidateShape {
    physkit::Shape* shape;
    int32_t colliderID;
    int32_t bodyID;
    Vector3f min, max;
};

// Slab test of the segment from + t * delta, t in [0, 1], against an axis-aligned box.
bool SegmentCrossesBox(const Vector3f& from, const Vector3f& delta, const Vector3f& min, const Vector3f& max) {
    float enter = 0.0f, leave = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = from[axis], d = delta[axis];
        if (d == 0.0f) {
            if (o < min[axis] || o > max[axis])
                return false;
            continue;
        }
        float t0 = (min[axis] - o) / d, t1 = (max[axis] - o) / d;
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave)
            return false;
    }
    return true;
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

    std::vector<CandidateShape> shapes;
    for (physkit::Shape* shape : scene->overlapBox(ToKit(center), ToKit(halfExtents), physkit::Quat(), layerMask)) {
        const auto* collider = static_cast<const Collider*>(shape->userData());
        // Triggers never answer a batch, whatever the settings say about the scene's own ray queries.
        if (collider == nullptr || collider->GetIsTrigger() || (shape->getFlags() & physkit::kHiddenFromRaycasts) != 0)
            continue;
        const physkit::Actor& actor = shape->getActor();
        if (staticOnly && actor.isDynamic())
            continue;
        const auto* body = actor.isDynamic() ? static_cast<const Rigidbody*>(actor.userData()) : nullptr;
        const physkit::Bounds bounds = shape->getWorldBounds();
        shapes.push_back({shape, collider->GetInstanceID(), body != nullptr ? body->GetInstanceID() : 0,
                          FromKit(bounds.min), FromKit(bounds.max)});
    }
    std::sort(shapes.begin(), shapes.end(),
              [](const CandidateShape& a, const CandidateShape& b) { return a.colliderID < b.colliderID; });
    if (shapes.size() > size_t(kMaxShapesPerBatch))
        shapes.resize(size_t(kMaxShapesPerBatch));
    if (shapes.empty())
        return 0;
    // The candidates' boxes (centre and half-size, each half-size grown by 0.00001): a segment whose own box
    // overlaps none of them gives nothing.
    std::vector<AABB> boxes;
    boxes.reserve(shapes.size());
    for (const CandidateShape& candidate : shapes)
        boxes.emplace_back((candidate.min + candidate.max) * 0.5f,
                           (candidate.max - candidate.min) * 0.5f + Vector3f(kBoxGrowth, kBoxGrowth, kBoxGrowth));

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
        const Vector3f reach = delta + direction * kRayBackOff;
        const CandidateShape* nearest = nullptr;
        physkit::RaycastHit nearestHit; // distance measured from ray.start
        for (const CandidateShape& candidate : shapes) {
            if (!SegmentCrossesBox(start, reach, candidate.min, candidate.max))
                continue;
            LightweightLock::AutoLock lock(m_ShapeTestLock);
            physkit::RaycastHit hit;
            if (!scene->raycastShape(*candidate.shape, ToKit(start), ToKit(direction), length + kRayBackOff, hit))
                continue;
            hit.distance -= kRayBackOff;
            // A surface behind the start (a concave shape the particle has just passed): look ahead from the start.
            if (hit.distance < -kBehindStartTolerance &&
                !scene->raycastShape(*candidate.shape, ToKit(ray.start), ToKit(direction), length, hit))
                continue;
            // Of two shapes hit at the same distance the first candidate keeps the answer.
            if (nearest == nullptr || hit.distance < nearestHit.distance) {
                nearest = &candidate;
                nearestHit = hit;
            }
        }
        if (nearest == nullptr)
            continue;
        RaycastBatchHit& out = results[size_t(added++)];
        out.segment = i;
        out.hit.point = FromKit(nearestHit.point);
        out.hit.normal = FromKit(nearestHit.normal);
        out.hit.collider = nearest->colliderID;
        out.hit.body = nearest->bodyID != 0 ? nearest->bodyID : nearest->colliderID;
    }
    return added;
}

bool PhysXRaycast::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastQueryHit& hit) {
    physkit::Scene* scene = GetPhysicsScene();
    if (scene == nullptr || !IsFiniteVector(ray.GetOrigin()) || !IsFiniteVector(ray.GetDirection()) ||
        std::isnan(maxDistance))
        return false;
    physkit::RaycastHit kitHit;
    if (!scene->raycastClosest(ToKit(ray.GetOrigin()), ToKit(ray.GetDirection()), maxDistance, layerMask, kitHit))
        return false;
    const auto* collider = static_cast<const Collider*>(kitHit.shape->userData());
    if (collider == nullptr)
        return false;
    const physkit::Actor& actor = kitHit.shape->getActor();
    const auto* body = actor.isDynamic() ? static_cast<const Rigidbody*>(actor.userData()) : nullptr;
    hit.point = FromKit(kitHit.point);
    hit.normal = FromKit(kitHit.normal);
    hit.collider = collider->GetInstanceID();
    hit.body = body != nullptr ? body->GetInstanceID() : hit.collider;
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
