#pragma once

#include <cmath>
#include <vector>

#include "engine/core/object/hooks/IRaycast.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"

// A stand-in for the physics module's ray queries: one infinite horizontal floor at height y (its collider and body
// IDs given), hit from above. Registers itself as the process-wide ray-query interface while it lives and records
// every batch it is asked for. Header-only, so that test programs without the physics library do not need it.
class FakeFloorRaycast final : public IRaycast {
public:
    float floorY = 0.0f;
    int32_t colliderID = 77;
    int32_t bodyID = 77;
    std::vector<int> batchSizes;
    std::vector<bool> staticOnlyFlags;

    FakeFloorRaycast() : m_Previous(GetRaycastInterface()) { SetRaycastInterface(this); }
    ~FakeFloorRaycast() override { SetRaycastInterface(m_Previous); }

    int RaycastBatch(const RaycastSegments& segments, std::vector<RaycastBatchHit>& results, uint32_t,
                     bool staticOnly) override {
        batchSizes.push_back(int(segments.size()));
        staticOnlyFlags.push_back(staticOnly);
        if (results.size() < segments.size())
            results.resize(segments.size());
        int added = 0;
        for (size_t i = 0; i < segments.size(); ++i) {
            const RaycastSegment& segment = segments[i];
            const float a = segment.start.y - floorY, b = segment.end.y - floorY;
            if (!(a >= 0.0f && b <= 0.0f) || a == b)
                continue;
            const float t = a / (a - b);
            RaycastBatchHit& out = results[size_t(added++)];
            out.segment = int32_t(i);
            out.hit.point = segment.start + (segment.end - segment.start) * t;
            out.hit.normal = Vector3f(0, 1, 0);
            out.hit.collider = colliderID;
            out.hit.body = bodyID;
        }
        return added;
    }

    // Single rays are not what the particle systems ask.
    bool Raycast(const Ray&, float, uint32_t, RaycastQueryHit&) override { return false; }

private:
    IRaycast* m_Previous;
};
