#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/ColorRGBA32.h"
#include "engine/core/math/Vector3.h"

// One particle as scripts see it (TavroEngine.Particle), fields in script order.
struct ParticleRecord {
    Vector3f m_Position;
    Vector3f m_Velocity;
    Vector3f m_AnimatedVelocity;
    Vector3f m_AxisOfRotation;
    float m_Rotation = 0.0f;
    float m_AngularVelocity = 0.0f;
    float m_Size = 0.0f;
    ColorRGBA32 m_Color;
    uint32_t m_RandomSeed = 0;
    float m_Lifetime = 0.0f;
    float m_StartLifetime = 0.0f;
    float m_EmitAccumulator0 = 0.0f;
    float m_EmitAccumulator1 = 0.0f;
};

// A collision recorded for "OnParticleCollision", in world space.
struct ParticleCollisionEvent {
    Vector3f intersection;
    Vector3f normal;
    Vector3f velocity;
    int32_t colliderID = 0;
    int32_t bodyID = 0;
};

// The particles of one system as a structure of arrays: every present array has one entry per particle. Optional
// arrays (axis of rotation, angular velocity, emit accumulators) exist only once something needs them and every
// loop skips them otherwise. Deaths move the last particle into the hole, so order is not stable.
// Touched by the system's update job while it runs, by the main thread otherwise.
class ParticleArrays {
public:
    static constexpr int kMaxEmitAccumulators = 2;

    std::vector<Vector3f> position;
    std::vector<Vector3f> velocity;
    std::vector<Vector3f> animatedVelocity;
    std::vector<Vector3f> axisOfRotation;
    std::vector<float> rotation;
    std::vector<float> angularVelocity;
    std::vector<float> size;
    std::vector<ColorRGBA32> color;
    std::vector<uint32_t> randomSeed;
    std::vector<float> lifetime;
    std::vector<float> startLifetime;
    std::vector<float> emitAccumulator[kMaxEmitAccumulators];

    bool usesAxisOfRotation = false;
    bool usesAngularVelocity = false;
    bool usesCollisionEvents = false;
    int numEmitAccumulators = 0;

    // Two event buffers: the current one is filled during a frame's update, the other one is sent after the swap.
    std::vector<ParticleCollisionEvent> collisionEvents[2];
    int currentCollisionEvents = 0;

    size_t Count() const { return position.size(); }
    void Resize(size_t n);
    void CopyParticle(size_t dst, size_t src);
    void SwapParticles(size_t a, size_t b);
    // Copies all of other's particles into this one from index at (this must already hold them).
    void AppendFrom(const ParticleArrays& other, size_t at, bool withAxis, bool withAccumulators);

    void SetUsesAxisOfRotation();
    void SetUsesAngularVelocity();
    void SetNumEmitAccumulators(int n);
    // Switching off clears both buffers.
    void SetUsesCollisionEvents(bool on);
    void AddCollisionEvent(const ParticleCollisionEvent& event) {
        collisionEvents[currentCollisionEvents].push_back(event);
    }
    void SortCollisionEvents();
    // Flips the current buffer and clears the new current one; answers the buffer filled before.
    const std::vector<ParticleCollisionEvent>& SwapCollisionEvents();

    void ToScriptRecords(ParticleRecord* records, size_t n) const;
    void FromScriptRecords(const ParticleRecord* records, size_t n);
};
