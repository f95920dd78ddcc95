/*
 * Keeps the particles of a system in parallel arrays, where one index means the same particle in
 * each array in use. Resizing, copying, swapping and appending therefore walk the whole set,
 * testing the usage flags and the accumulator count first, because an array that is switched off
 * may have no entries. A similar walk gives the size and layout of an attached block. Collision
 * events sit beside the particles in two buffers that are filled, sorted and then swapped.
 */
#include "engine/particles/ParticleArrays.h"

#include <algorithm>
#include <type_traits>
#include <utility>

// Count() reads the size of position, so the arrays in use must change length together. Arrays not
// in use keep their old length, which is why the SetUses methods size theirs from Count().
void ParticleArrays::Resize(size_t n) {
    position.resize(n);
    velocity.resize(n);
    animatedVelocity.resize(n);
    rotation.resize(n);
    size.resize(n);
    color.resize(n);
    randomSeed.resize(n);
    lifetime.resize(n);
    startLifetime.resize(n);
    if (usesAxisOfRotation)
        axisOfRotation.resize(n);
    if (usesAngularVelocity)
        angularVelocity.resize(n);
    for (int k = 0; k < numEmitAccumulators; ++k)
        emitAccumulator[k].resize(n);
}

// Overwrites dst completely and leaves src as it was. With 5 particles, CopyParticle(1, 4) and
// then Resize(4) removes particle 1. A new per-particle array has to be added here and in the
// other walks, or the entries of a particle drift apart.
void ParticleArrays::CopyParticle(size_t dst, size_t src) {
    position[dst] = position[src];
    velocity[dst] = velocity[src];
    animatedVelocity[dst] = animatedVelocity[src];
    rotation[dst] = rotation[src];
    size[dst] = size[src];
    color[dst] = color[src];
    randomSeed[dst] = randomSeed[src];
    lifetime[dst] = lifetime[src];
    startLifetime[dst] = startLifetime[src];
    if (usesAxisOfRotation)
        axisOfRotation[dst] = axisOfRotation[src];
    if (usesAngularVelocity)
        angularVelocity[dst] = angularVelocity[src];
    for (int k = 0; k < numEmitAccumulators; ++k)
        emitAccumulator[k][dst] = emitAccumulator[k][src];
}

// Exchanges two whole particles, so neither is lost; both indices must be below Count().
void ParticleArrays::SwapParticles(size_t a, size_t b) {
    std::swap(position[a], position[b]);
    std::swap(velocity[a], velocity[b]);
    std::swap(animatedVelocity[a], animatedVelocity[b]);
    std::swap(rotation[a], rotation[b]);
    std::swap(size[a], size[b]);
    std::swap(color[a], color[b]);
    std::swap(randomSeed[a], randomSeed[b]);
    std::swap(lifetime[a], lifetime[b]);
    std::swap(startLifetime[a], startLifetime[b]);
    if (usesAxisOfRotation)
        std::swap(axisOfRotation[a], axisOfRotation[b]);
    if (usesAngularVelocity)
        std::swap(angularVelocity[a], angularVelocity[b]);
    for (int k = 0; k < numEmitAccumulators; ++k)
        std::swap(emitAccumulator[k][a], emitAccumulator[k][b]);
}

// The caller resizes first: to append 3 particles to 10, Resize(13) and then pass 10 as at. An
// optional array that only other uses is ignored.
void ParticleArrays::AppendFrom(const ParticleArrays& other, size_t at, bool withAxis, bool withAccumulators) {
    const size_t n = other.Count();
    std::copy_n(other.position.begin(), n, position.begin() + at);
    std::copy_n(other.velocity.begin(), n, velocity.begin() + at);
    std::copy_n(other.animatedVelocity.begin(), n, animatedVelocity.begin() + at);
    std::copy_n(other.rotation.begin(), n, rotation.begin() + at);
    if (usesAngularVelocity) {
        // When other lacks the array, the new entries get the same 0 that SetUsesAngularVelocity
        // gives, not whatever the slots held.
        if (other.usesAngularVelocity)
            std::copy_n(other.angularVelocity.begin(), n, angularVelocity.begin() + at);
        else
            std::fill_n(angularVelocity.begin() + at, n, 0.0f);
    }
    std::copy_n(other.size.begin(), n, size.begin() + at);
    std::copy_n(other.color.begin(), n, color.begin() + at);
    std::copy_n(other.randomSeed.begin(), n, randomSeed.begin() + at);
    std::copy_n(other.lifetime.begin(), n, lifetime.begin() + at);
    std::copy_n(other.startLifetime.begin(), n, startLifetime.begin() + at);
    // Without withAxis the axis entries from at onwards keep what they held, and setting them is
    // up to the caller. The same goes for withAccumulators below.
    if (withAxis && usesAxisOfRotation) {
        if (other.usesAxisOfRotation)
            std::copy_n(other.axisOfRotation.begin(), n, axisOfRotation.begin() + at);
        else
            std::fill_n(axisOfRotation.begin() + at, n, Vector3f(0, 1, 0));
    }
    if (withAccumulators) {
        for (int k = 0; k < numEmitAccumulators; ++k) {
            // Accumulators are matched by index: with two here and one in other, the first is
            // copied and the second starts at 0.
            if (k < other.numEmitAccumulators)
                std::copy_n(other.emitAccumulator[k].begin(), n, emitAccumulator[k].begin() + at);
            else
                std::fill_n(emitAccumulator[k].begin() + at, n, 0.0f);
        }
    }
}

void ParticleArrays::SetUsesAxisOfRotation() {
    usesAxisOfRotation = true;
    // This covers all existing particles, so a repeated call resets axes that were already set.
    axisOfRotation.assign(Count(), Vector3f(0, 1, 0));
}

void ParticleArrays::SetUsesAngularVelocity() {
    usesAngularVelocity = true;
    angularVelocity.assign(Count(), 0.0f);
}

void ParticleArrays::SetNumEmitAccumulators(int n) {
    // A request of 5 gives 2, and -1 gives 0.
    n = std::clamp(n, 0, kMaxEmitAccumulators);
    // Only newly enabled accumulators are zeroed; those in use keep their values. One that is
    // disabled and enabled again starts from 0.
    for (int k = numEmitAccumulators; k < n; ++k)
        emitAccumulator[k].assign(Count(), 0.0f);
    numEmitAccumulators = n;
}

namespace {

// Walks the arrays in use in the order of the attached block, giving each its entry size.
template <class Visit> void ForEachAttachedArray(ParticleArrays& ps, Visit&& visit) {
    // BufferSize and AttachToBuffer share this order, so they cannot disagree; moving a visit
    // moves that run for whoever reads the block.
    visit(ps.position);
    visit(ps.velocity);
    visit(ps.animatedVelocity);
    visit(ps.rotation);
    if (ps.usesAngularVelocity)
        visit(ps.angularVelocity);
    visit(ps.size);
    visit(ps.color);
    visit(ps.randomSeed);
    visit(ps.lifetime);
    visit(ps.startLifetime);
    if (ps.usesAxisOfRotation)
        visit(ps.axisOfRotation);
    for (int k = 0; k < ps.numEmitAccumulators; ++k)
        visit(ps.emitAccumulator[k]);
}

} // namespace

size_t ParticleArrays::BufferSize(size_t n) const {
    size_t bytes = 0;
    // The cast only lets a const method use the shared walk; the visitor looks at entry types and
    // changes nothing.
    ForEachAttachedArray(const_cast<ParticleArrays&>(*this), [&](auto& array) {
        using Entry = std::remove_reference_t<decltype(array[0])>;
        bytes += n * sizeof(Entry);
    });
    return bytes;
}

// Nothing is copied into the block: the particles held before are dropped, and the arrays show
// what the block contains. Count() is n afterwards.
void ParticleArrays::AttachToBuffer(void* block, size_t n) {
    auto* cursor = static_cast<unsigned char*>(block);
    ForEachAttachedArray(*this, [&](auto& array) {
        using Entry = std::remove_reference_t<decltype(array[0])>;
        // Runs follow each other without padding, so a type with stricter alignment than float
        // could start misaligned.
        static_assert(alignof(Entry) <= alignof(float), "every run starts float-aligned");
        array.Attach(reinterpret_cast<Entry*>(cursor), n);
        cursor += n * sizeof(Entry);
    });
}

void ParticleArrays::SetUsesCollisionEvents(bool on) {
    if (usesCollisionEvents == on)
        return;
    usesCollisionEvents = on;
    if (!on) {
        // This also empties the buffer that the last SwapCollisionEvents handed out.
        collisionEvents[0].clear();
        collisionEvents[1].clear();
    }
}

void ParticleArrays::SortCollisionEvents() {
    // This is the buffer still being filled, so sorting has to come before SwapCollisionEvents.
    // Events of one body end up adjacent, in no particular order among themselves.
    auto& events = collisionEvents[currentCollisionEvents];
    std::sort(events.begin(), events.end(),
              [](const ParticleCollisionEvent& a, const ParticleCollisionEvent& b) { return a.bodyID < b.bodyID; });
}

const std::vector<ParticleCollisionEvent>& ParticleArrays::SwapCollisionEvents() {
    const int filled = currentCollisionEvents;
    currentCollisionEvents = (currentCollisionEvents + 1) % 2;
    // The new current buffer still holds the events returned by the swap before, so they end here;
    // those returned now last until the next swap.
    collisionEvents[currentCollisionEvents].clear();
    return collisionEvents[filled];
}

void ParticleArrays::ToScriptRecords(ParticleRecord* records, size_t n) const {
    for (size_t i = 0; i < n; ++i) {
        ParticleRecord& r = records[i];
        r.m_Position = position[i];
        r.m_Velocity = velocity[i];
        r.m_AnimatedVelocity = animatedVelocity[i];
        r.m_AxisOfRotation = usesAxisOfRotation ? axisOfRotation[i] : Vector3f(0, 1, 0);
        r.m_Rotation = rotation[i];
        if (usesAngularVelocity)
            r.m_AngularVelocity = angularVelocity[i];
        r.m_Size = size[i];
        r.m_Color = color[i];
        r.m_RandomSeed = randomSeed[i];
        r.m_Lifetime = lifetime[i];
        r.m_StartLifetime = startLifetime[i];
        // An accumulator that is not in use reads as 0, since its array may be empty.
        r.m_EmitAccumulator0 = numEmitAccumulators > 0 ? emitAccumulator[0][i] : 0.0f;
        r.m_EmitAccumulator1 = numEmitAccumulators > 1 ? emitAccumulator[1][i] : 0.0f;
    }
}

// Writes into existing entries only, so the arrays must already hold n particles. Record fields
// whose optional array is not in use are dropped.
void ParticleArrays::FromScriptRecords(const ParticleRecord* records, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const ParticleRecord& r = records[i];
        position[i] = r.m_Position;
        velocity[i] = r.m_Velocity;
        animatedVelocity[i] = r.m_AnimatedVelocity;
        if (usesAxisOfRotation)
            axisOfRotation[i] = r.m_AxisOfRotation;
        rotation[i] = r.m_Rotation;
        if (usesAngularVelocity)
            angularVelocity[i] = r.m_AngularVelocity;
        size[i] = r.m_Size;
        color[i] = r.m_Color;
        randomSeed[i] = r.m_RandomSeed;
        lifetime[i] = r.m_Lifetime;
        startLifetime[i] = r.m_StartLifetime;
        if (numEmitAccumulators > 0)
            emitAccumulator[0][i] = r.m_EmitAccumulator0;
        if (numEmitAccumulators > 1)
            emitAccumulator[1][i] = r.m_EmitAccumulator1;
    }
}
