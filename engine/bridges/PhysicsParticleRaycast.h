#pragma once

#include "engine/particles/ParticlePhysics.h"

// The particle systems' batch ray cast over the main 3D physics scene. One batch asks the scene once for the shapes
// inside the box around all its rays (at most kMaxShapesPerBatch of them, those of the lowest collider instance IDs,
// so the choice does not depend on where shapes happen to live in memory), then tests each ray against those shapes
// whose bounds it crosses and keeps the nearest hit. Each test starts 0.1 behind the ray's start, since the kit's
// ray test misses surfaces it starts very close to; hits behind the start do not count. Shapes hidden from ray casts
// (triggers while the physics settings say rays miss triggers) are skipped, as the scene's own ray queries skip
// them; "static only" keeps the shapes of actors without a rigid body.
//
// Called from particle jobs, several at once: the overlap query takes the scene's query lock and the per-shape ray
// tests only read, so concurrent batches are safe while the scene is not being stepped (the particle driver runs
// its jobs outside the physics step).
class PhysicsParticleRaycast : public IParticleRaycast {
public:
    static constexpr int kMaxShapesPerBatch = 256;

    int BatchRaycast(const ParticleRay* rays, int count, uint32_t layerMask, bool staticOnly,
                     std::vector<ParticleRayHit>& hits) override;
};
