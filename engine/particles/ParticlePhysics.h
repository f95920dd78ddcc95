#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/Vector3.h"

// What the particle systems need of the 3D physics module: its gravity and a batch ray cast for world collisions.
// Gravity is read from the physics module's interface while it runs (zero without it); the batch ray cast is
// installed by whoever bridges to the physics scene, and without it world collisions do nothing.
// The ray cast runs from particle jobs (several at once for different systems), so an implementation must be safe
// to call from worker threads while the physics scene is not being stepped.

struct ParticleRay {
    int32_t particle = 0;
    Vector3f from;
    Vector3f to;
};

struct ParticleRayHit {
    int32_t rayIndex = 0;
    Vector3f point;
    Vector3f normal;
    int32_t colliderID = 0; // instance ID of the hit collider
    int32_t bodyID = 0;     // its rigid body's, or the collider's own without one
};

class IParticleRaycast {
public:
    virtual ~IParticleRaycast() = default;
    // Casts every ray (segment from → to) against the colliders of the layer mask, only static ones when asked;
    // appends at most one hit per ray to hits and answers how many it appended.
    virtual int BatchRaycast(const ParticleRay* rays, int count, uint32_t layerMask, bool staticOnly,
                             std::vector<ParticleRayHit>& hits) = 0;
};

struct ParticlePhysicsHooks {
    // The scene gravity; false when no physics module is present.
    bool (*getGravity)(Vector3f& gravity) = nullptr;
    IParticleRaycast* raycast = nullptr;
};

ParticlePhysicsHooks& GetParticlePhysicsHooks();
