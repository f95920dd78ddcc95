/*
 * Answers 2D ray and point queries against the Box2D world, folding its per-fixture reports into
 * hits per collider. RaycastAll2D and GetRayIntersectionAll2D reduce their arguments to a flat
 * segment and hand it to Raycast2D, which filters by trigger, layer and depth and sorts by
 * fraction. The ray intersection then re-tests those candidates in 3D, at the depth of each
 * collider. The buffer forms run the same queries and copy out the front of the list. No state is
 * kept between calls; world and settings are fetched anew for each cast.
 */
#include "engine/physics/2d/Physics2DQueries.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/physics/2d/Collider2D.h"
#include "engine/physics/2d/Physics2DSettings.h"

namespace {

// Stands in for an infinite distance, which would turn a zero direction component into NaN (0 *
// infinity).
constexpr float kQueryFarDistance2D = 100000.0f;

float DepthOf2D(const Collider2D& collider) {
    const GameObject* gameObject = collider.GetGameObject();
    return gameObject != nullptr && gameObject->GetTransform() != nullptr ? gameObject->GetTransform()->GetPosition().z
                                                                          : 0.0f;
}

// Lives for one RayCast call and writes into the caller's list, which may already hold the
// colliders found at the origin.
class RaycastQuery2D : public b2RayCastCallback {
public:
    uint32_t layerMask = 0;
    float minDepth = 0, maxDepth = 0;
    b2Vec2 origin;
    std::vector<RaycastHit2D>* results = nullptr;
    bool hitTriggers = true;

    // Box2D calls this in no particular order of distance. Returning -1 skips the fixture and
    // leaves the cast's length unchanged.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (fixture->IsSensor() && !hitTriggers)
            return -1;
        auto* collider = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
        const GameObject* gameObject = collider != nullptr ? collider->GetGameObject() : nullptr;
        // The layer is tested against 32 first, since shifting a 32-bit mask by 32 or more is
        // undefined.
        if (gameObject == nullptr || gameObject->GetLayer() >= 32 || ((layerMask >> gameObject->GetLayer()) & 1u) == 0)
            return -1;
        const float depth = DepthOf2D(*collider);
        if (!InDepthRange2D(depth, minDepth, maxDepth))
            return -1;
        const float distance = fraction > 0 ? (point - origin).Length() : 0.0f;
        RaycastHit2D hit{Vector2f(point.x, point.y), Vector2f(point.x, point.y), Vector2f(normal.x, normal.y),
                         distance,                   fraction,                   collider};
        // Keeps one hit per collider, the one of smallest fraction. A collider already listed at
        // the origin has fraction 0, so a later fixture hit cannot replace it.
        for (RaycastHit2D& existing : *results) {
            if (existing.collider == collider) {
                if (fraction < existing.fraction)
                    existing = hit;
                return 1;
            }
        }
        results->push_back(hit);
        // 1 lets the cast go on to the end, so every collider on the segment is found.
        return 1;
    }
};

} // namespace

std::vector<RaycastHit2D> Raycast2D(const Vector2f& origin, const Vector2f& end, uint32_t layerMask, float minDepth,
                                   float maxDepth) {
    std::vector<RaycastHit2D> hits;
    b2World* world = GetPhysics2DWorld();
    if (world == nullptr)
        return hits;
    NormaliseDepthRange2D(minDepth, maxDepth);
    const Physics2DSettings* settings = GetPhysics2DSettings();
    const float dx = end.x - origin.x, dy = end.y - origin.y;
    const float lengthSquared = dx * dx + dy * dy;
    if (settings == nullptr || settings->GetRaycastsStartInColliders()) {
        // Origin hits have no surface normal, so they get the reversed cast direction: from (0,0)
        // to (3,4) the length is 5 and the normal (-0.6,-0.8). A segment too short to have a
        // direction leaves the default vector.
        Vector2f normal;
        if (lengthSquared > 1.4210855e-14f) {
            const float length = std::sqrt(lengthSquared);
            normal = Vector2f(-dx / length, -dy / length);
        }
        for (Collider2D* collider : OverlapPointAll2D(origin, layerMask, minDepth, maxDepth))
            hits.push_back(RaycastHit2D{origin, origin, normal, 0, 0, collider});
    }
    // Box2D asserts on a ray of zero length, so such a segment yields only the origin hits.
    if (lengthSquared > 1.4210855e-14f) {
        RaycastQuery2D query;
        query.layerMask = layerMask;
        query.minDepth = minDepth;
        query.maxDepth = maxDepth;
        query.origin = b2Vec2(origin.x, origin.y);
        query.results = &hits;
        query.hitTriggers = settings == nullptr || settings->GetRaycastsHitTriggers();
        world->RayCast(&query, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
        // Stable, so the origin hits, all at fraction 0, keep their ascending depth order.
        std::stable_sort(hits.begin(), hits.end(),
                         [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
    }
    return hits;
}

std::vector<RaycastHit2D> RaycastAll2D(const Vector2f& origin, const Vector2f& direction, float distance,
                                       uint32_t layerMask, float minDepth, float maxDepth) {
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // A zero direction stays zero: the end falls on the origin and only colliders there can be
    // found.
    const Vector2f n = length > 0 ? Vector2f(direction.x / length, direction.y / length) : Vector2f(0, 0);
    const bool infinite = distance == std::numeric_limits<float>::infinity();
    const float d = infinite ? kQueryFarDistance2D : distance;
    Vector2f end(origin.x + n.x * d, origin.y + n.y * d);
    const float ex = end.x - origin.x, ey = end.y - origin.y;
    // A huge finite distance such as 1e30 overflows when squared here, and is cast over the far
    // distance instead.
    if (!std::isfinite(std::sqrt(ex * ex + ey * ey)))
        end = Vector2f(origin.x + n.x * kQueryFarDistance2D, origin.y + n.y * kQueryFarDistance2D);
    std::vector<RaycastHit2D> hits = Raycast2D(origin, end, layerMask, minDepth, maxDepth);
    // A hit 250 units away has fraction 0.0025 of the far segment, which becomes 250.
    if (infinite) {
        for (RaycastHit2D& hit : hits)
            hit.fraction *= kQueryFarDistance2D;
    }
    return hits;
}

std::vector<RaycastHit2D> GetRayIntersectionAll2D(const Vector3f& origin, const Vector3f& direction, float distance,
                                                  uint32_t layerMask) {
    std::vector<RaycastHit2D> result;
    const float length = Magnitude(direction);
    const Vector3f u = length > 0 ? direction * (1.0f / length) : Vector3f(0, 0, 0);
    const bool infinite = distance == std::numeric_limits<float>::infinity();
    const float D = infinite ? kQueryFarDistance2D : distance;
    const float k = infinite ? 1.0f : 1.0f / distance;
    const float e = origin.z + u.z * D;
    // A ray that stays at its own depth crosses no collider's plane. This also catches a distance
    // of 0, before the infinite k it gives is used.
    if (std::fabs(origin.z - e) < 0.000001f)
        return result;
    // A ray towards negative z passes its depth limits in descending order; Raycast2D swaps them.
    std::vector<RaycastHit2D> hits = Raycast2D(Vector2f(origin.x, origin.y),
                                               Vector2f(origin.x + u.x * D, origin.y + u.y * D), layerMask, origin.z, e);
    if (hits.empty())
        return result;
    // Depth in the direction of travel orders the hits as t does below.
    std::stable_sort(hits.begin(), hits.end(), [&](const RaycastHit2D& a, const RaycastHit2D& b) {
        return u.z > 0 ? DepthOf2D(*a.collider) < DepthOf2D(*b.collider) : DepthOf2D(*a.collider) > DepthOf2D(*b.collider);
    });
    for (RaycastHit2D hit : hits) {
        const float z = DepthOf2D(*hit.collider);
        // Guards the division: over a long ray a u.z of 5e-7 still passes the earlier check, as
        // 100000 units change the depth by 0.05.
        if (std::fabs(u.z) < 0.000001f)
            continue;
        const float t = (z - origin.z) / u.z;
        if (t <= 0)
            continue;
        const Vector2f c(origin.x + u.x * t, origin.y + u.y * t);
        // The flat cast only shows that the collider lies somewhere under the ray's path. It
        // counts as hit only if it contains the ray's position at its own depth.
        if (!hit.collider->OverlapPoint(c))
            continue;
        hit.point = c;
        hit.fraction = hit.distance = t * k;
        result.push_back(hit);
    }
    return result;
}

namespace {
// Needs a positive count: a negative one would turn into a huge size_t and lift the limit.
int CopyHits2D(const std::vector<RaycastHit2D>& hits, RaycastHit2D* buffer, int count) {
    const int copied = int(std::min<size_t>(hits.size(), size_t(count)));
    std::copy_n(hits.begin(), copied, buffer);
    return copied;
}
} // namespace

int RaycastNonAlloc2D(const Vector2f& origin, const Vector2f& direction, float distance, uint32_t layerMask,
                      float minDepth, float maxDepth, RaycastHit2D* buffer, int count) {
    if (buffer == nullptr || count <= 0)
        return 0;
    // The query runs in full and builds its own list; count limits only what is copied.
    return CopyHits2D(RaycastAll2D(origin, direction, distance, layerMask, minDepth, maxDepth), buffer, count);
}

int GetRayIntersectionNonAlloc2D(const Vector3f& origin, const Vector3f& direction, float distance, uint32_t layerMask,
                                 RaycastHit2D* buffer, int count) {
    if (buffer == nullptr || count <= 0)
        return 0;
    return CopyHits2D(GetRayIntersectionAll2D(origin, direction, distance, layerMask), buffer, count);
}

Collider2D* OverlapPoint2D(const Vector2f& point, uint32_t layerMask, float minDepth, float maxDepth) {
    const std::vector<Collider2D*> found = OverlapPointAll2D(point, layerMask, minDepth, maxDepth);
    // OverlapPointAll2D sorts by ascending depth, so the first entry is the smallest.
    return found.empty() ? nullptr : found[0];
}
