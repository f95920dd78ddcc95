#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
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

// One array of ParticleArrays: owns its entries (grown like a vector, new entries zeroed) until Attach points it
// at a run of a caller's block, which it then uses in place and never frees. Growing an attached array past the
// run moves it back into storage of its own, so no write can leave the block.
template <class T> class ParticleArray {
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    ParticleArray() = default;
    ParticleArray(const ParticleArray& other) : m_Storage(other.begin(), other.end()) { Sync(); }
    ParticleArray(ParticleArray&& other) noexcept { *this = std::move(other); }
    ParticleArray& operator=(const ParticleArray& other) {
        if (this != &other) {
            std::vector<T> copy(other.begin(), other.end());
            m_Storage.swap(copy);
            m_Attached = false;
            Sync();
        }
        return *this;
    }
    ParticleArray& operator=(ParticleArray&& other) noexcept {
        if (this != &other) {
            m_Storage = std::move(other.m_Storage);
            m_Attached = other.m_Attached;
            m_Data = m_Attached ? other.m_Data : m_Storage.data();
            m_Size = other.m_Size;
            m_Capacity = other.m_Capacity;
            other.m_Storage.clear();
            other.m_Attached = false;
            other.Sync();
        }
        return *this;
    }

    size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    T* data() { return m_Data; }
    const T* data() const { return m_Data; }
    T* begin() { return m_Data; }
    T* end() { return m_Data + m_Size; }
    const T* begin() const { return m_Data; }
    const T* end() const { return m_Data + m_Size; }
    T& operator[](size_t i) { return m_Data[i]; }
    const T& operator[](size_t i) const { return m_Data[i]; }
    bool attached() const { return m_Attached; }
    friend bool operator==(const ParticleArray& a, const ParticleArray& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

    void resize(size_t n) {
        if (m_Attached) {
            if (n <= m_Capacity) {
                m_Size = n;
                return;
            }
            std::vector<T> own(begin(), end());
            m_Storage.swap(own);
            m_Attached = false;
        }
        m_Storage.resize(n);
        Sync();
    }
    void assign(size_t n, const T& value) {
        resize(n);
        std::fill(begin(), end(), value);
    }
    // Uses the n entries at block in place; the owned entries are freed.
    void Attach(T* block, size_t n) {
        std::vector<T>().swap(m_Storage);
        m_Attached = true;
        m_Data = block;
        m_Size = m_Capacity = n;
    }

private:
    void Sync() {
        m_Data = m_Storage.data();
        m_Size = m_Capacity = m_Storage.size();
    }

    std::vector<T> m_Storage;
    T* m_Data = nullptr;
    size_t m_Size = 0;
    size_t m_Capacity = 0;
    bool m_Attached = false;
};

// The particles of one system as a structure of arrays: every present array has one entry per particle. Optional
// arrays (axis of rotation, angular velocity, emit accumulators) exist only once something needs them and every
// loop skips them otherwise. Deaths move the last particle into the hole, so order is not stable.
// Touched by the system's update job while it runs, by the main thread otherwise.
class ParticleArrays {
public:
    static constexpr int kMaxEmitAccumulators = 2;

    ParticleArray<Vector3f> position;
    ParticleArray<Vector3f> velocity;
    ParticleArray<Vector3f> animatedVelocity;
    ParticleArray<Vector3f> axisOfRotation;
    ParticleArray<float> rotation;
    ParticleArray<float> angularVelocity;
    ParticleArray<float> size;
    ParticleArray<ColorRGBA32> color;
    ParticleArray<uint32_t> randomSeed;
    ParticleArray<float> lifetime;
    ParticleArray<float> startLifetime;
    ParticleArray<float> emitAccumulator[kMaxEmitAccumulators];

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
    // The bytes AttachToBuffer needs for n particles with the arrays this structure uses now.
    size_t BufferSize(size_t n) const;
    // Points every array in use (the flags as they are now) into block, one run of n entries after the other:
    // position, velocity, animatedVelocity, rotation, angularVelocity (when used), size, color, randomSeed,
    // lifetime, startLifetime, axisOfRotation (when used), then one run per emit accumulator in use. The block
    // must hold BufferSize(n) bytes, be aligned for float and outlive the arrays' use of it; it is never freed
    // here. The renderer gathers the particles of several systems into one such block per draw.
    void AttachToBuffer(void* block, size_t n);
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
