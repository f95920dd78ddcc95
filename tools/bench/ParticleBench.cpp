// One frame of 10,000 particles (gravity, a constant velocity over lifetime, colour over lifetime, bounds) through
// a particle system's update and render values, against a bare structure-of-arrays loop doing the same arithmetic
// in the same run. The system is simulated on the calling thread, as one job would be.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/math/GradientNEW.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/base/RegisterAllClasses.h"
#include "engine/core/object/base/RuntimeInitCleanupRegistry.h"
#include "engine/particles/MinMaxCurve.h"
#include "engine/particles/ParticlePhysics.h"
#include "engine/particles/ParticleSystem.h"

namespace {

// Both benchmarks take their particle count, buffer sizes and items-processed figure from this
// value, so their per-particle rates can be compared directly.
constexpr int kParticles = 10000;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStartLifetime = 1.0e6f; // nobody dies during the run
const Vector3f kGravity(0.0f, -9.81f, 0.0f);
const Vector3f kVelocity(0.0f, 1.0f, 0.0f);

// The static flag limits the start-up sequence to one pass per process, however often the
// benchmark function is entered. It is set before the work begins and has no lock of its own.
void EnsureCore() {
    static bool started = false;
    if (started)
        return;
    started = true;
    RuntimeInitCleanupRegistry::RunInitialize();
    RegisterAllClasses();
    Object::RegisterClassesFromCallbacks();
    EnsureParticleClassesRegistered();
    CreateMessageHandler();
    Object::InitializeClasses();
    Object::PostInitializeClasses();
    CloseMessageHandlers();
    // The lambda can read `kGravity` without a capture because it is a namespace-scope constant.
    // The bare loop uses the same one, so both sides fall at the same rate.
    GetParticlePhysicsHooks().getGravity = [](Vector3f& g) {
        g = kGravity;
        return true;
    };
}

// Only the colour at index 1 is replaced; everything else keeps what `GradientNEW` constructs by
// default. Both benchmarks call this, so they evaluate an identical gradient.
GradientNEW FadeOut() {
    GradientNEW gradient;
    gradient.m_Keys[1] = ColorRGBA32(255, 128, 0, 0);
    return gradient;
}

// Nothing here is random, so each call returns the same records and both benchmarks start from
// equal data. Positions fill a 100 by 100 grid: particle 1234 sits at (34, 12, 0).
std::vector<ParticleRecord> StartParticles() {
    std::vector<ParticleRecord> records(kParticles);
    for (int i = 0; i < kParticles; ++i) {
        ParticleRecord& r = records[size_t(i)];
        r.m_Position = Vector3f(float(i % 100), float(i / 100), 0.0f);
        r.m_Velocity = Vector3f(0.0f, 5.0f, float(i % 7));
        r.m_Size = 1.0f;
        r.m_Color = ColorRGBA32(255, 255, 255, 255);
        r.m_RandomSeed = uint32_t(i);
        r.m_StartLifetime = kStartLifetime;
        // This is the time left, not the age, so low indices are the oldest: particle 0 starts
        // with 50 of 1,000,000, an age fraction of 0.99995. The half offset keeps every starting
        // fraction strictly between 0 and 1.
        r.m_Lifetime = kStartLifetime * (float(i) + 0.5f) / float(kParticles); // ages spread over the whole life
    }
    return records;
}

// Set-up and destruction stay outside the timed loop. Iterations are not independent: each one
// advances the same system from where the previous frame left it.
void BM_ParticleSystemFrame(benchmark::State& state) {
    EnsureCore();
    auto* system = static_cast<ParticleSystem*>(
        Object::Produce(ParticleSystem::kClassID, 0, kMemParticles, ObjectCreationMode::CreateDefault));
    system->m_Emission.enabled = false;
    system->m_Shape.enabled = false;
    system->m_Initial.gravityModifier = 1.0f;
    // Set before `SetParticles`, so the limit already matches the number of records handed over.
    system->m_Initial.maxNumParticles = kParticles;
    system->m_Velocity->enabled = true;
    system->m_Velocity->x = MinMaxCurve(kVelocity.x);
    system->m_Velocity->y = MinMaxCurve(kVelocity.y);
    system->m_Velocity->z = MinMaxCurve(kVelocity.z);
    system->m_Color->enabled = true;
    system->m_Color->gradient.minMaxState = kMinMaxGradientGradient;
    system->m_Color->gradient.maxGradient = FadeOut();
    std::vector<ParticleRecord> records = StartParticles();
    system->SetParticles(records.data(), records.size());
    system->GetState().playing = true;
    system->GetState().proceduralInvalidated = true; // exact bounds, as a script-touched system has
    ParticleSystem::RenderValues values;
    // Sized once up front, so this function does no resizing of its own inside the timed loop.
    values.colors.resize(kParticles);
    values.sizes.resize(kParticles);
    for (auto _ : state) {
        system->Update(kFrame, ParticleSystem::kVariableStep, false, 0);
        // Must follow `Update`, so that the render values are taken from the frame just simulated.
        system->PrepareRenderValues(system->GetParticles(), values, 0, system->GetParticleCount());
        benchmark::DoNotOptimize(values.colors.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
    DestroyObjectImmediate(system);
}
BENCHMARK(BM_ParticleSystemFrame)->Unit(benchmark::kMicrosecond);

// The same per-frame arithmetic written as one would by hand over plain arrays.
void BM_BareStructureOfArraysFrame(benchmark::State& state) {
    const std::vector<ParticleRecord> records = StartParticles();
    std::vector<Vector3f> position(kParticles), velocity(kParticles), animated(kParticles);
    std::vector<float> lifetime(kParticles), startLifetime(kParticles);
    // `color` keeps the start colour and `drawn` takes the tinted result. Writing the product back
    // into `color` would compound the fade frame after frame.
    std::vector<ColorRGBA32> color(kParticles), drawn(kParticles);
    for (int i = 0; i < kParticles; ++i) {
        position[size_t(i)] = records[size_t(i)].m_Position;
        velocity[size_t(i)] = records[size_t(i)].m_Velocity;
        lifetime[size_t(i)] = records[size_t(i)].m_Lifetime;
        startLifetime[size_t(i)] = records[size_t(i)].m_StartLifetime;
        color[size_t(i)] = records[size_t(i)].m_Color;
    }
    const GradientNEW gradient = FadeOut();
    Vector3f boundsMin, boundsMax;
    for (auto _ : state) {
        const Vector3f g = kGravity * kFrame;
        for (int i = 0; i < kParticles; ++i) {
            velocity[size_t(i)] += g;
            // Kept apart from `velocity`, which accumulates gravity; adding the constant there
            // would make it grow every frame.
            animated[size_t(i)] = kVelocity;
        }
        for (int i = 0; i < kParticles; ++i)
            lifetime[size_t(i)] -= kFrame;
        // Uses the velocity already changed by gravity: in the first frame y goes from 5 to
        // 4.8365, plus 1 gives 5.8365, a move of about 0.097.
        for (int i = 0; i < kParticles; ++i)
            position[size_t(i)] += (velocity[size_t(i)] + animated[size_t(i)]) * kFrame;
        const float inf = INFINITY;
        // Inverted infinities let the first particle set both corners, and the bounds start afresh
        // each frame.
        boundsMin = Vector3f(inf, inf, inf);
        boundsMax = Vector3f(-inf, -inf, -inf);
        for (int i = 0; i < kParticles; ++i) {
            boundsMin = Min(boundsMin, position[size_t(i)]);
            boundsMax = Max(boundsMax, position[size_t(i)]);
        }
        GradientLookup lookup;
        // Rebuilt inside the timed loop although the gradient never changes, so its cost counts
        // towards every frame.
        gradient.BuildLookup(lookup);
        for (int i = 0; i < kParticles; ++i) {
            const float t = (startLifetime[size_t(i)] - lifetime[size_t(i)]) / startLifetime[size_t(i)];
            drawn[size_t(i)] = MultiplyColor(color[size_t(i)], EvaluateOptimizedGradient(lookup, GradientTime(t)));
        }
        // Nothing else reads the colours or bounds, so without these calls the compiler could drop
        // the work that produces them.
        benchmark::DoNotOptimize(drawn.data());
        benchmark::DoNotOptimize(boundsMin);
        benchmark::DoNotOptimize(boundsMax);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_BareStructureOfArraysFrame)->Unit(benchmark::kMicrosecond);

} // namespace
