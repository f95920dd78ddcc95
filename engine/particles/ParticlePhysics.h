#pragma once

#include <cstdint>

#include "engine/core/math/Vector3.h"

// What the particle systems need of the 3D physics module besides its ray queries: its gravity, read from the
// physics module's interface while it runs (zero without it). World collisions cast their rays through the
// process-wide ray-query interface (GetRaycastInterface); without it they do nothing.

struct ParticlePhysicsHooks {
    // The scene gravity; false when no physics module is present.
    bool (*getGravity)(Vector3f& gravity) = nullptr;
};

ParticlePhysicsHooks& GetParticlePhysicsHooks();
