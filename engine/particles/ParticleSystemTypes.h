#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector3.h"

class ParticleSystem;

// The system's own stored playback fields (transferred directly under the component, before the modules).
struct PlaybackSettings {
    float lengthInSec = 5.0f;
    float startDelay = 0.0f;
    float speed = 1.0f;
    uint32_t randomSeed = 0; // 0: a fresh seed from the process-wide counter at every reseed
    bool looping = true;
    bool prewarm = false;
    bool playOnAwake = true;
    bool moveWithTransform = true; // particles live in the system's local space

    // Brings loaded values into range; NaN becomes the lower bound.
    void ClampValues();

    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(lengthInSec, "lengthInSec");
        transfer.Transfer(startDelay, "startDelay");
        transfer.Transfer(speed, "speed");
        transfer.Transfer(randomSeed, "randomSeed");
        transfer.Transfer(looping, "looping");
        transfer.Transfer(prewarm, "prewarm");
        transfer.Transfer(playOnAwake, "playOnAwake");
        transfer.Transfer(moveWithTransform, "moveWithTransform");
    }
};

// The carry of an emission count between windows.
struct EmissionState {
    float emitInterval = 0.0f;
    float emitFraction = 0.0f;
};

// One emission step kept for the closed-form replay.
struct EmitReplayRecord {
    float t = 0.0f;
    float age = 0.0f;
    float emitFraction = 0.0f;
    float spread = 0.0f;
    uint32_t count = 0;
    int32_t rateCount = 0;
};

enum SubEmitterOccasion : int32_t {
    kSubEmitterBirth = 0,
    kSubEmitterCollision = 1,
    kSubEmitterDeath = 2,
};

// A sub-emitter request queued by a job and carried out on the main thread.
struct SubEmitCommand {
    EmissionState carry;
    Vector3f position;
    Vector3f velocity;
    int32_t occasion = 0;
    int32_t slot = 0;
    int32_t particleCount = 0;
    int32_t rateCount = 0;
    float stepLength = 0.0f;
    float timeOffset = 0.0f;
    float age = 0.0f;
};

struct WindSourceRecord {
    Vector3f position;
    Vector3f direction;
    int32_t mode = 0; // 0 directional, 1 spherical
    float radius = 0.0f;
    float strength = 0.0f;
};

// n · q + d is the signed distance of q.
struct CollisionPlane {
    Vector3f normal;
    float d = 0.0f;
};
