#pragma once

#include "engine/core/object/hooks/IRaycast.h"
#include "engine/core/threads/LightweightLock.h"

// The engine's ray-query interface over the main 3D physics scene.
//
// A batch asks the scene once for the shapes inside the box around all its segments (at most kMaxShapesPerBatch
// of them, in the order the scene reports them), then tests each segment against those shapes whose bounds its
// ray's box overlaps and keeps the nearest hit; of two at the same distance the one reported first. Each test
// starts 0.1 behind the segment's start, since the kit's ray test misses surfaces it starts very close to; hits
// behind the start do not count. Triggers never answer a batch; "static only" keeps the shapes of actors without a
// rigid body. A single ray is the physics manager's closest-hit query.
//
// Batches come from particle jobs, several at once: the overlap query takes the scene's query lock and each shape
// test with the update of the best hit after it runs under this object's lock, so concurrent batches are safe
// while the scene is not being stepped (the particle driver runs its jobs outside the physics step).
class PhysXRaycast final : public IRaycast {
public:
    static constexpr int kMaxShapesPerBatch = 256;

    int RaycastBatch(const RaycastSegments& segments, std::vector<RaycastBatchHit>& results,
                     uint32_t layerMask, bool staticOnly) override;
    bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastQueryHit& hit) override;

private:
    // Taken once per shape test; it sleeps only while another batch's thread is testing a shape.
    LightweightLock m_ShapeTestLock;
};

// The physics start-up creates the interface and registers it (SetRaycastInterface) before it creates the kit's
// scenes; the shut-down deletes it and registers null before anything else.
void CreateRaycastInterface();
void DestroyRaycastInterface();
