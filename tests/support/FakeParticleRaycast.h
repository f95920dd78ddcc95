#pragma once

#include <cmath>
#include <vector>

#include "engine/particles/ParticlePhysics.h"

// A stand-in for the physics module's particle ray cast: one infinite horizontal floor at height y (its collider
// and body IDs given), hit from above. Records every batch it is asked for. Header-only, so that test programs
// without the particle library do not need it.
class FakeParticleRaycast : public IParticleRaycast {
public:
    float floorY = 0.0f;
    int32_t colliderID = 77;
    int32_t bodyID = 77;
    std::vector<int> batchSizes;
    std::vector<bool> staticOnlyFlags;

    int BatchRaycast(const ParticleRay* rays, int count, uint32_t, bool staticOnly,
                     std::vector<ParticleRayHit>& hits) override {
        batchSizes.push_back(count);
        staticOnlyFlags.push_back(staticOnly);
        int added = 0;
        for (int i = 0; i < count; ++i) {
            const ParticleRay& ray = rays[i];
            const float a = ray.from.y - floorY, b = ray.to.y - floorY;
            if (!(a >= 0.0f && b <= 0.0f) || a == b)
                continue;
            const float t = a / (a - b);
            ParticleRayHit hit;
            hit.rayIndex = i;
            hit.point = ray.from + (ray.to - ray.from) * t;
            hit.normal = Vector3f(0, 1, 0);
            hit.colliderID = colliderID;
            hit.bodyID = bodyID;
            hits.push_back(hit);
            ++added;
        }
        return added;
    }
};
