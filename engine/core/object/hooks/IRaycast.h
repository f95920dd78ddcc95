#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/Ray.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/hooks/RaySegment.h"
#include "engine/core/utility/DynamicArray.h"

// Ray questions to the 3D physics world for engine parts that must not depend on the physics module: the particle
// systems' world collisions (batches of segments from their update jobs) and the lens-flare occlusion test (single
// rays from the camera). The physics module registers its implementation at start-up (SetRaycastInterface) and
// removes it first at shut-down; GetRaycastInterface answers null without it, and callers then skip their query.

// The answer to one ray: world-space point and normal, the instance ID of the collider hit, and that of the rigid
// body whose actor holds the hit shape (the collider's own ID when the shape belongs to no rigid body).
struct RaycastQueryHit {
    Vector3f point;
    Vector3f normal;
    int32_t collider = 0;
    int32_t body = 0;
};

// One input of a batch: the caller's own number (never read by the query), start and end. A batch is an engine
// array of them, so the core's segment helpers (ComputeRaySegmentBounds) take it as it stands.
using RaycastSegment = RaySegment;
using RaycastSegments = DynamicArray<RaycastSegment>;

// One output of a batch: the 0-based position of the segment in the input, and its hit.
struct RaycastBatchHit {
    int32_t segment = 0;
    RaycastQueryHit hit;
};

class IRaycast {
public:
    IRaycast() = default;
    IRaycast(const IRaycast&) = delete;
    IRaycast& operator=(const IRaycast&) = delete;
    virtual ~IRaycast() = default;

    // Casts every segment against the colliders of the layer mask (only static ones when asked) and writes the
    // nearest solid hit of each segment that has one into results, from position 0 and in segment order; results
    // is grown to one entry per segment when it is smaller. Answers the number of entries written. Triggers are
    // never reported. Safe to call from several worker threads at once while the scene is not being stepped.
    virtual int RaycastBatch(const RaycastSegments& segments, std::vector<RaycastBatchHit>& results,
                             uint32_t layerMask, bool staticOnly) = 0;

    // The closest hit along the ray (unit direction) within maxDistance (infinity allowed) among the colliders of
    // the layer mask; triggers take part only when the physics settings let rays hit triggers. The output is
    // written only on a hit.
    virtual bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastQueryHit& hit) = 0;
};
