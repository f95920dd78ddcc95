/*
 * Gives new particles their starting values and decides how many are emitted in a step.
 * EmissionModule turns a rate and bursts into whole counts, carrying the fraction to the next
 * call. InitialModule fills the particle arrays from curves driven by its random generator, either
 * for particles already added or by rebuilding them from an emission record, and applies gravity
 * on later steps. Gravity comes through a replaceable hook, and the clamping methods keep the
 * settings in the ranges that the divisions and curves here need.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/log/Log.h"
#include "engine/core/object/hooks/IPhysics.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/particles/ParticleModules.h"
#include "engine/particles/ParticlePhysics.h"

namespace {

uint32_t g_ParticleSeedCounter = 4919;

// max(v, 0) with NaN giving 0.
float NonNegative(float v) {
    return v > 0.0f ? v : 0.0f;
}

} // namespace

uint32_t NextParticleSeed() {
    // The increment comes first, so the first seed handed out is 4920.
    return ++g_ParticleSeedCounter;
}

namespace {
// Until something else is installed, gravity comes from the physics module while it runs.
bool GravityFromPhysicsModule(Vector3f& gravity) {
    IPhysics* physics = GetIPhysics();
    // Returning false leaves gravity unset; GetGravity then uses zero.
    if (physics == nullptr)
        return false;
    gravity = physics->GetGravity();
    return true;
}
} // namespace

ParticlePhysicsHooks& GetParticlePhysicsHooks() {
    // Created on first use and returned by reference, so replacing getGravity affects all later
    // callers.
    static ParticlePhysicsHooks hooks{&GravityFromPhysicsModule};
    return hooks;
}

void PlaybackSettings::ClampValues() {
    // The length divides the emission time elsewhere, so it must stay above zero. The inner test
    // turns NaN into 0.1, which clamp alone would let through.
    lengthInSec = std::clamp(lengthInSec > 0.1f ? lengthInSec : 0.1f, 0.1f, 100000.0f);
    startDelay = NonNegative(startDelay);
    speed = NonNegative(speed);
}

// --- InitialModule --------------------------------------------------------------------------------------------------

void InitialModule::ResetSeed(const PlaybackSettings& settings) {
    // A zero randomSeed asks for a fresh seed on each reset; another value repeats the same
    // sequence.
    random.SetSeed(settings.randomSeed != 0 ? settings.randomSeed : NextParticleSeed());
}

void InitialModule::AwakeFromLoad(ParticleSystem&, const PlaybackSettings& settings) {
    ResetSeed(settings);
}

void InitialModule::ClampValues() {
    const float lifetime = startLifetime.scalar > 0.05f ? startLifetime.scalar : 0.05f;
    // The optimized curves have the scalar multiplied in, so they are rebuilt whenever it changes.
    // NaN differs from itself and is thus replaced too.
    if (lifetime != startLifetime.scalar) {
        startLifetime.scalar = lifetime;
        startLifetime.BuildOptimizedCurves();
    }
    if (startLifetime.scalar > 100000.0f) {
        startLifetime.scalar = 100000.0f;
        startLifetime.BuildOptimizedCurves();
    }
    // Written as a negation so that NaN also becomes 0.
    if (!(startSize.scalar >= 0.0f)) {
        startSize.scalar = 0.0f;
        startSize.BuildOptimizedCurves();
    }
    maxNumParticles = std::max(maxNumParticles, 0);
}

Vector3f InitialModule::GetGravity(const PlaybackSettings& settings, const SimulationState& state) const {
    Vector3f gravity;
    const ParticlePhysicsHooks& hooks = GetParticlePhysicsHooks();
    if (hooks.getGravity == nullptr || !hooks.getGravity(gravity))
        return Vector3f(0, 0, 0);
    gravity = gravity * gravityModifier;
    // Particles that move with the transform are simulated in its local space, so the world
    // gravity is turned into that space.
    if (settings.moveWithTransform)
        gravity = state.worldToLocal.MultiplyVector3(gravity);
    return gravity;
}

void InitialModule::InitializeParticles(const PlaybackSettings& settings, SimulationState&, ParticleArrays& ps,
                                        const Matrix4x4f& emitMatrix, size_t from, float t) {
    const float u = t / settings.lengthInSec;
    const Vector3f direction = emitMatrix.GetAxisZ();
    const Vector3f origin = emitMatrix.GetPosition();
    const size_t count = ps.Count();
    for (size_t i = from; i < count; ++i) {
        // One draw drives colour, size, lifetime and rotation, so these vary together within a
        // particle. A second draw becomes its stored seed. Changing the number or order of draws
        // changes all later particles of a fixed seed.
        const uint32_t draw = random.Get();
        const float r = Rand::ToUnitFloat(draw);
        ps.color[i] = startColor.Evaluate(u, RandomByteOf(draw));
        ps.size[i] = NonNegative(startSize.Evaluate(u, r));
        ps.velocity[i] = direction;
        ps.lifetime[i] = ps.startLifetime[i] = NonNegative(startLifetime.Evaluate(u, r));
        ps.rotation[i] = startRotation.Evaluate(u, r);
        ps.position[i] = origin;
        ps.animatedVelocity[i] = Vector3f(0, 0, 0);
        if (ps.usesAngularVelocity)
            ps.angularVelocity[i] = 0.0f;
        ps.randomSeed[i] = random.Get();
        if (ps.usesAxisOfRotation)
            ps.axisOfRotation[i] = Vector3f(0, 0, 1);
        for (int k = 0; k < ps.numEmitAccumulators; ++k)
            ps.emitAccumulator[k][i] = 0.0f;
    }
}

void InitialModule::UpdateStep(const PlaybackSettings& settings, const SimulationState& state, ParticleArrays& ps,
                               size_t from, size_t to, float dt) const {
    const Vector3f g = GetGravity(settings, state) * dt;
    // A velocity change shorter than 1e-4 is skipped.
    if (SqrMagnitude(g) >= 1e-8f)
        for (size_t i = from; i < to; ++i)
            ps.velocity[i] += g;
    // Animated velocity starts from zero in each step, so anything that contributes to it has to
    // run after this.
    std::fill(ps.animatedVelocity.begin() + from, ps.animatedVelocity.begin() + to, Vector3f(0, 0, 0));
    if (ps.usesAngularVelocity)
        std::fill(ps.angularVelocity.begin() + from, ps.angularVelocity.begin() + to, 0.0f);
}

// Appends the particles of one emission record at their present age instead of simulating them
// from birth.
void InitialModule::UpdateProcedural(const PlaybackSettings& settings, const SimulationState& state, ParticleArrays& ps,
                                     const EmitReplayRecord& record) {
    const float u = record.t / settings.lengthInSec;
    Matrix4x4f emitMatrix;
    // In world-space simulation the particles start at the emitter's transform; in local space the
    // default matrix is kept.
    if (!settings.moveWithTransform)
        emitMatrix = state.localToWorld;
    for (uint32_t k = 0; k < record.count; ++k) {
        const uint32_t draw = random.Get();
        const float r = Rand::ToUnitFloat(draw);
        // Particles from the rate are spread over the step, while burst particles share the
        // record's age. With age 1, emitFraction 0.5 and spread 0.1, particle 2 is 1.25 old.
        const float age =
            record.age + (int32_t(k) < record.rateCount ? (float(k) + record.emitFraction) * record.spread : 0.0f);
        const ColorRGBA32 color = startColor.Evaluate(u, RandomByteOf(draw));
        const float size = NonNegative(startSize.Evaluate(u, r));
        const float life = NonNegative(startLifetime.Evaluate(u, r));
        const float rotation = startRotation.Evaluate(u, r);
        // Particles whose life is already over are not added, though their first random draw has
        // been used.
        if (!(life - age >= 0.0f))
            continue;
        const size_t i = ps.Count();
        ps.Resize(i + 1);
        ps.position[i] = emitMatrix.GetPosition();
        ps.velocity[i] = emitMatrix.GetAxisZ();
        ps.animatedVelocity[i] = Vector3f(0, 0, 0);
        if (ps.usesAngularVelocity)
            ps.angularVelocity[i] = 0.0f;
        ps.color[i] = color;
        ps.size[i] = size;
        ps.rotation[i] = rotation;
        ps.lifetime[i] = life - age;
        ps.startLifetime[i] = life;
        ps.randomSeed[i] = random.Get();
        if (ps.usesAxisOfRotation)
            ps.axisOfRotation[i] = Vector3f(0, 0, 1);
        for (int a = 0; a < ps.numEmitAccumulators; ++a)
            ps.emitAccumulator[a][i] = 0.0f;
    }
}

// --- EmissionModule -------------------------------------------------------------------------------------------------

float EmissionModule::RateAt(float u) const {
    // With 1.0 as the blend value, a rate between two curves takes the upper one.
    return NonNegative(rate.Evaluate(u, 1.0f));
}

// Type 1 emits by distance travelled and ignores bursts; other types emit by time. Time windows
// include their start but not their end, so a burst on a step boundary fires once.
EmissionCounts EmissionModule::EmissionCount(EmissionState& carry, const Vector3f& emitterVelocity, float t0, float t1,
                                             float dt, float duration) const {
    float amount;
    float a = 0.0f, b = 0.0f;
    if (m_Type == 1) {
        amount = Magnitude(emitterVelocity) * dt * RateAt(t1 / duration);
    } else {
        a = std::max(t1, 0.0f);
        b = std::max(t0, 0.0f);
        // An end before the start means the system looped. With duration 5, t0 4.9 and t1 0.2, the
        // amount covers 0.2 seconds of the new loop and 0.1 of the old.
        if (a < b)
            amount = a * RateAt(a / duration) + (duration - b) * RateAt(1.0f);
        else
            amount = (a - b) * RateAt(a / duration);
    }
    carry.emitInterval = amount >= 1e-4f ? 1.0f / amount : 1.0f;
    // An amount of 2.3 with 0.9 carried over gives 3 particles and leaves 0.2.
    const float sum = amount + carry.emitFraction;
    // A count beyond what any system can hold is cut before the conversion, which is undefined past 2^32.
    const float whole = std::floor(sum);
    const uint32_t count = whole >= 4.0e9f ? 4000000000u : (whole > 0.0f ? uint32_t(whole) : 0u);
    carry.emitFraction = sum - float(count);
    EmissionCounts counts;
    counts.total = counts.rateCount = count;
    if (m_Type != 1) {
        const int bursts = std::min<int>(m_BurstCount, kMaxBursts);
        float upper = a;
        if (a < b) {
            for (int i = 0; i < bursts; ++i)
                if (burstTimes[i] >= 0.0f && burstTimes[i] < a)
                    counts.total += burstCounts[i];
            // For the old loop's part, the limit lies slightly past duration so that a burst
            // exactly at the end still fires.
            upper = duration + 1e-4f;
        }
        for (int i = 0; i < bursts; ++i)
            if (b <= burstTimes[i] && burstTimes[i] < upper)
                counts.total += burstCounts[i];
    }
    return counts;
}

void EmissionModule::ClampValues() {
    rate.scalar = NonNegative(rate.scalar);
    rate.BuildOptimizedCurves();
    if (m_BurstCount > kMaxBursts) {
        ErrorString("Particle emission: more than 4 bursts in stored data; only the first 4 are used");
        m_BurstCount = kMaxBursts;
    }
    for (int i = 0; i < m_BurstCount; ++i)
        burstTimes[i] = NonNegative(burstTimes[i]);
}
