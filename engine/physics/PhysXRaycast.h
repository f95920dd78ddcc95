#pragma once

#include "engine/core/object/hooks/IRaycast.h"
#include "engine/core/threads/LightweightLock.h"

// The engine's ray-query interface over the main 3D physics scene.
//
// A batch asks the scene once for the shapes inside the box around all its segments (at most kMaxShapesPerBatch
// of them, those of the lowest collider instance IDs, so the choice does not depend on where shapes happen to live
// in memory), then tests each segment against those shapes whose bounds it crosses and keeps the nearest hit. Each
// test starts 0.1 behind the segment's start, since the kit's ray test misses surfaces it starts very close to;
// hits behind the start do not count. Shapes hidden from ray casts (triggers while the physics settings say rays
// miss triggers) are skipped, as the scene's own ray queries skip them, and triggers never answer a batch; "static
// only" keeps the shapes of actors without a rigid body.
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
