#include "engine/bridges/PhysicsParticleRaycast.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsConversions.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/Rigidbody.h"
#include "platform/physics/PhysicsKit.h"

namespace {

// Rays shorter than this (a particle at rest) cannot give a usable hit direction.
constexpr float kShortestParticleRay = 1e-6f;
// The query box is grown a little so that rays lying exactly on a face of it still find that face's shapes.
constexpr float kParticleQueryMargin = 1e-5f;
// The kit's ray test misses a surface when the ray starts very close to it (a ray from 0.005 above a box's face
// finds nothing), which is where a particle settling on a floor starts its short steps. Rays are therefore cast from
// a little behind their start; a hit behind the start makes that shape's test run again from the start itself.
constexpr float kRayBackOff = 0.1f;
constexpr float kBehindStartTolerance = 1e-5f;

bool IsFiniteVector(const Vector3f& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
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

int PhysicsParticleRaycast::BatchRaycast(const ParticleRay* rays, int count, uint32_t layerMask, bool staticOnly,
                                         std::vector<ParticleRayHit>& hits) {
    physkit::Scene* scene = GetPhysicsScene();
    if (scene == nullptr || rays == nullptr || count <= 0)
        return 0;

    constexpr float kInf = std::numeric_limits<float>::infinity();
    Vector3f lo(kInf, kInf, kInf), hi(-kInf, -kInf, -kInf);
    bool anyRay = false;
    for (int i = 0; i < count; ++i) {
        if (!IsFiniteVector(rays[i].from) || !IsFiniteVector(rays[i].to))
            continue;
        const Vector3f delta = rays[i].to - rays[i].from;
        const float length = Magnitude(delta);
        const Vector3f backedOff = length > 0.0f ? rays[i].from - delta * (kRayBackOff / length) : rays[i].from;
        for (const Vector3f& p : {backedOff, rays[i].to}) {
            lo = Vector3f(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
            hi = Vector3f(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
        }
        anyRay = true;
    }
    if (!anyRay)
        return 0;
    const Vector3f margin(kParticleQueryMargin, kParticleQueryMargin, kParticleQueryMargin);
    const Vector3f center = (lo + hi) * 0.5f;
    const Vector3f halfExtents = (hi - lo) * 0.5f + margin;

    std::vector<CandidateShape> shapes;
    for (physkit::Shape* shape : scene->overlapBox(ToKit(center), ToKit(halfExtents), physkit::Quat(), layerMask)) {
        const auto* collider = static_cast<const Collider*>(shape->userData());
        if (collider == nullptr || (shape->getFlags() & physkit::kHiddenFromRaycasts) != 0)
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

    int added = 0;
    for (int i = 0; i < count; ++i) {
        const ParticleRay& ray = rays[i];
        if (!IsFiniteVector(ray.from) || !IsFiniteVector(ray.to))
            continue;
        const Vector3f delta = ray.to - ray.from;
        const float length = Magnitude(delta);
        if (!(length >= kShortestParticleRay))
            continue;
        const Vector3f direction = delta / length;
        const Vector3f start = ray.from - direction * kRayBackOff;
        const Vector3f reach = delta + direction * kRayBackOff;
        const CandidateShape* nearest = nullptr;
        physkit::RaycastHit nearestHit; // distance measured from ray.from
        for (const CandidateShape& candidate : shapes) {
            if (!SegmentCrossesBox(start, reach, candidate.min, candidate.max))
                continue;
            physkit::RaycastHit hit;
            if (!scene->raycastShape(*candidate.shape, ToKit(start), ToKit(direction), length + kRayBackOff, hit))
                continue;
            hit.distance -= kRayBackOff;
            // A surface behind the start (a concave shape the particle has just passed): look ahead from the start.
            if (hit.distance < -kBehindStartTolerance &&
                !scene->raycastShape(*candidate.shape, ToKit(ray.from), ToKit(direction), length, hit))
                continue;
            if (nearest == nullptr || hit.distance < nearestHit.distance) {
                nearest = &candidate;
                nearestHit = hit;
            }
        }
        if (nearest == nullptr)
            continue;
        ParticleRayHit out;
        out.rayIndex = i;
        out.point = FromKit(nearestHit.point);
        out.normal = FromKit(nearestHit.normal);
        out.colliderID = nearest->colliderID;
        out.bodyID = nearest->bodyID != 0 ? nearest->bodyID : nearest->colliderID;
        hits.push_back(out);
        ++added;
    }
    return added;
}
