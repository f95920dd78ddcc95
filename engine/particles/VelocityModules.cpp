/*
 * Applies curve-driven velocity, force, speed limits and wind to particles. In the stepwise
 * updates velocity curves add to animatedVelocity, force and wind add to velocity, and the clamp
 * works on the sum of both, so it limits only what was added before it runs. The procedural
 * updates instead integrate the curves from birth to the current age and also move the position.
 * Random blends are rebuilt from each particle's seed, except for forces randomized per frame.
 * PrepareFrame must fill state.windSources before the wind step reads it.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/transform/Transform.h"
#include "engine/particles/ParticleModules.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/wind/WindSource.h"

namespace {

// lifetime is the time left, so a particle that started with 4 and has 1 left is at 0.75. A start
// of 0 gives 0 instead of a division by zero. The result is not clamped: a negative time left
// gives more than 1.
float NormalizedAge(const ParticleArrays& ps, size_t i) {
    const float start = ps.startLifetime[i];
    return start > 0.0f ? (start - ps.lifetime[i]) / start : 0.0f;
}

// The per-axis value of the velocity and force loops: the case is chosen once per call from the three curves.
enum class AxisLoop { kConstants, kOptimizedRandom, kOptimizedMax, kKeyframes };

// The tests run from the cheapest case to the most general one, and all three axes share the
// result. A single axis that is not optimized sends the other two to the keyframe case as well,
// unless all three are constant.
AxisLoop ChooseAxisLoop(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z) {
    const MinMaxCurve* axes[3] = {&x, &y, &z};
    bool allConstant = true, allRandom = true, allOptimized = true;
    for (const MinMaxCurve* c : axes) {
        allConstant &= c->minMaxState == kMinMaxCurveConstant;
        allRandom &= c->UsesMinCurve();
        allOptimized &= c->isOptimized;
    }
    if (allConstant)
        return AxisLoop::kConstants;
    if (allRandom && allOptimized)
        return AxisLoop::kOptimizedRandom;
    if (allOptimized)
        return AxisLoop::kOptimizedMax;
    return AxisLoop::kKeyframes;
}

// r = 0 selects the minimum curve and r = 1 the maximum. The optimized forms are read without
// scalar, so they must already contain it, whereas the keyframe case multiplies it in here. That
// is why the forms have to be rebuilt when scalar changes.
float AxisValue(AxisLoop loop, const MinMaxCurve& c, float t, float r) {
    switch (loop) {
    case AxisLoop::kConstants:
        return c.scalar;
    case AxisLoop::kOptimizedRandom:
        return (1.0f - r) * c.minForm.Evaluate(t) + r * c.maxForm.Evaluate(t);
    case AxisLoop::kOptimizedMax:
        return c.maxForm.Evaluate(t);
    default: {
        const float v = c.maxCurve.Evaluate(t) * c.scalar;
        // Only the two-curve state blends in the minimum curve; in the other states r has no
        // effect here.
        if (c.minMaxState == kMinMaxCurveTwoCurves)
            return r * v + (1.0f - r) * (c.minCurve.Evaluate(t) * c.scalar);
        return v;
    }
    }
}

// The generator is recreated from the particle's seed and a constant for each module, so a
// particle gets the same r1, r2 and r3 at every step and follows one steady blend without storing
// it. The procedural updates draw in the same x, y, z order and so arrive at the same blend.
Vector3f ThreeAxisValue(AxisLoop loop, const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z, float t,
                        uint32_t seed, uint32_t constant) {
    Rand random = ParticleRandom(seed, constant);
    const float r1 = random.GetFloat(), r2 = random.GetFloat(), r3 = random.GetFloat();
    return Vector3f(AxisValue(loop, x, t, r1), AxisValue(loop, y, t, r2), AxisValue(loop, z, t, r3));
}

// The integrals of one axis: two-segment forms when all three curves are optimized, else general forms.
struct AxisIntegrals {
    // Records which pair of curves Build filled; the evaluators read only that pair.
    bool twoPiece = false;
    TwoPieceCubicCurve minTwo, maxTwo;
    PiecewiseCubicCurve minGeneral, maxGeneral;

    // `twice` decides which evaluator may be used afterwards: Integrated after false,
    // DoubleIntegrated after true. One object cannot serve both, because integration rewrites the
    // curves in place.
    void Build(const MinMaxCurve& c, bool useTwoPiece, bool twice) {
        twoPiece = useTwoPiece;
        if (twoPiece) {
            // Integration works on these copies, so the module's own curves stay usable for plain
            // evaluation.
            minTwo = c.minForm;
            maxTwo = c.maxForm;
            if (twice) {
                minTwo.DoubleIntegrate();
                maxTwo.DoubleIntegrate();
            } else {
                minTwo.Integrate();
                maxTwo.Integrate();
            }
        } else {
            // The maximum curve is the first output argument, the reverse of the order used
            // elsewhere in this struct.
            c.BuildPolynomialCurves(maxGeneral, minGeneral);
            if (twice) {
                minGeneral.DoubleIntegrate();
                maxGeneral.DoubleIntegrate();
            } else {
                minGeneral.Integrate();
                maxGeneral.Integrate();
            }
        }
    }
    // Blending two integrals equals integrating the blended curve, because r is constant over the
    // particle's life. The result is in normalised time; callers multiply by the lifetime.
    float Integrated(float t, float r) const {
        if (twoPiece)
            return (1.0f - r) * minTwo.EvaluateIntegrated(t) + r * maxTwo.EvaluateIntegrated(t);
        return (1.0f - r) * minGeneral.EvaluateIntegrated(t) + r * maxGeneral.EvaluateIntegrated(t);
    }
    float DoubleIntegrated(float t, float r) const {
        if (twoPiece)
            return (1.0f - r) * minTwo.EvaluateDoubleIntegrated(t) + r * maxTwo.EvaluateDoubleIntegrated(t);
        return (1.0f - r) * minGeneral.EvaluateDoubleIntegrated(t) + r * maxGeneral.EvaluateDoubleIntegrated(t);
    }
};

// A displacement box given in world space turned into local space (rotation only).
void WorldBoxToLocal(Vector3f& low, Vector3f& high, const Matrix4x4f& localToWorld) {
    // The position is cleared because a displacement has no origin. The rest of the inverse is
    // used as it is, including any scale in localToWorld.
    Matrix4x4f inverse;
    InvertAffineMatrix(localToWorld, inverse);
    inverse.SetPosition(Vector3f(0, 0, 0));
    const Vector3f center = (low + high) * 0.5f;
    const Vector3f extents = (high - low) * 0.5f;
    const Vector3f c = inverse.MultiplyPoint3(center);
    // Taking absolute matrix entries gives the half size of the axis-aligned box around the turned
    // one: half sizes 1, 1, 0 turned 45 degrees about z become 0.707 + 0.707 = 1.414 in x and y.
    Vector3f e;
    for (int row = 0; row < 3; ++row)
        e[row] = std::fabs(inverse.Get(row, 0)) * extents.x + std::fabs(inverse.Get(row, 1)) * extents.y +
                 std::fabs(inverse.Get(row, 2)) * extents.z;
    low = c - e;
    high = c + e;
}

} // namespace

// Compares the space the particles are simulated in (local when moveWithTransform is set) with the
// space the module's values are given in. A conversion is set up only when they differ; otherwise
// convert keeps its default and callers leave the matrices alone.
ModuleSpace ComputeModuleSpace(const PlaybackSettings& settings, const SimulationState& state, bool inWorldSpace) {
    ModuleSpace space;
    const bool simWorld = !settings.moveWithTransform;
    if (simWorld && !inWorldSpace) {
        space.moduleToSim = state.localToWorld;
        space.convert = true;
    } else if (!simWorld && inWorldSpace) {
        InvertAffineMatrix(state.localToWorld, space.moduleToSim);
        space.convert = true;
    }
    // The way back is needed by the per-axis clamp, which brings a velocity into module space,
    // limits it there and returns it.
    if (space.convert)
        InvertAffineMatrix(space.moduleToSim, space.simToModule);
    return space;
}

// --- VelocityModule -------------------------------------------------------------------------------------------------

void VelocityModule::UpdateStep(const PlaybackSettings& settings, const SimulationState& state, ParticleArrays& ps,
                                size_t from, size_t to) const {
    const ModuleSpace space = ComputeModuleSpace(settings, state, inWorldSpace);
    const AxisLoop loop = ChooseAxisLoop(x, y, z);
    // Constants do not depend on age or seed, so the value is built and converted once and then
    // added to the whole range.
    if (loop == AxisLoop::kConstants) {
        Vector3f v(x.scalar, y.scalar, z.scalar);
        if (space.convert)
            v = space.moduleToSim.MultiplyVector3(v);
        for (size_t i = from; i < to; ++i)
            ps.animatedVelocity[i] += v;
        return;
    }
    for (size_t i = from; i < to; ++i) {
        Vector3f v = ThreeAxisValue(loop, x, y, z, NormalizedAge(ps, i), ps.randomSeed[i], kRandomVelocity);
        if (space.convert)
            v = space.moduleToSim.MultiplyVector3(v);
        // Adds to animatedVelocity without dt, since the curve gives a velocity and not an
        // acceleration. The particle's own velocity stays untouched.
        ps.animatedVelocity[i] += v;
    }
}

// Closed form over all particles: it adds the whole displacement since birth, not one step.
// position must therefore hold the value without this module's contribution on entry, or the path
// is counted twice.
void VelocityModule::UpdateProcedural(const PlaybackSettings& settings, const SimulationState& state,
                                      ParticleArrays& ps) const {
    const ModuleSpace space = ComputeModuleSpace(settings, state, inWorldSpace);
    const bool twoPiece = x.isOptimized && y.isOptimized && z.isOptimized;
    AxisIntegrals ix, iy, iz;
    ix.Build(x, twoPiece, false);
    iy.Build(y, twoPiece, false);
    iz.Build(z, twoPiece, false);
    for (size_t i = 0; i < ps.Count(); ++i) {
        const float t = NormalizedAge(ps, i);
        const float L = ps.startLifetime[i];
        Rand random = ParticleRandom(ps.randomSeed[i], kRandomVelocity);
        const float r1 = random.GetFloat(), r2 = random.GetFloat(), r3 = random.GetFloat();
        // The curves run over normalised age, so L turns the integral into distance. For a
        // constant 2 with L = 4 and t = 0.5 the integral is 1 and P is 4, the same as 2 units per
        // second for 2 seconds.
        Vector3f P(L * ix.Integrated(t, r1), L * iy.Integrated(t, r2), L * iz.Integrated(t, r3));
        Vector3f V(x.Evaluate(t, r1), y.Evaluate(t, r2), z.Evaluate(t, r3));
        if (space.convert) {
            P = space.moduleToSim.MultiplyVector3(P);
            V = space.moduleToSim.MultiplyVector3(V);
        }
        ps.position[i] += P;
        ps.animatedVelocity[i] += V;
    }
}

void VelocityModule::AddProceduralBounds(Vector3f& low, Vector3f& high, const Matrix4x4f& localToWorld,
                                         float maxLife) const {
    // The integrated range spans the lowest and highest displacement per unit of lifetime, and the
    // longest lifetime scales it up. low and high are overwritten.
    const FloatRange rx = x.GetIntegratedRange(), ry = y.GetIntegratedRange(), rz = z.GetIntegratedRange();
    low = Vector3f(rx.min, ry.min, rz.min) * maxLife;
    high = Vector3f(rx.max, ry.max, rz.max) * maxLife;
    if (inWorldSpace)
        WorldBoxToLocal(low, high, localToWorld);
}

// --- ForceModule ----------------------------------------------------------------------------------------------------

void ForceModule::UpdateStep(const PlaybackSettings& settings, const SimulationState& state, ParticleArrays& ps,
                             size_t from, size_t to, float dt) {
    const ModuleSpace space = ComputeModuleSpace(settings, state, inWorldSpace);
    // Here the draws come from the module's own generator, so a particle gets a new blend at each
    // step, and the result depends on the number and order of the particles processed. The paths
    // below use the particle's seed instead.
    if (randomizePerFrame) {
        for (size_t i = from; i < to; ++i) {
            const float t = NormalizedAge(ps, i);
            const float r1 = random.GetFloat(), r2 = random.GetFloat(), r3 = random.GetFloat();
            Vector3f f(x.Evaluate(t, r1), y.Evaluate(t, r2), z.Evaluate(t, r3));
            if (space.convert)
                f = space.moduleToSim.MultiplyVector3(f);
            ps.velocity[i] += f * dt;
        }
        return;
    }
    const AxisLoop loop = ChooseAxisLoop(x, y, z);
    if (loop == AxisLoop::kConstants) {
        Vector3f f(x.scalar, y.scalar, z.scalar);
        if (space.convert)
            f = space.moduleToSim.MultiplyVector3(f);
        // A constant force gives each particle in the range the same velocity change, so dt is
        // multiplied in once before the loop.
        const Vector3f add = f * dt;
        for (size_t i = from; i < to; ++i)
            ps.velocity[i] += add;
        return;
    }
    for (size_t i = from; i < to; ++i) {
        Vector3f f = ThreeAxisValue(loop, x, y, z, NormalizedAge(ps, i), ps.randomSeed[i], kRandomForce);
        if (space.convert)
            f = space.moduleToSim.MultiplyVector3(f);
        ps.velocity[i] += f * dt;
    }
}

// Solves the motion from birth in closed form, which needs two sets of integrals: the single one
// for velocity and the double one for position. Both must use the same r1, r2 and r3, or position
// and velocity would describe different paths.
void ForceModule::UpdateProcedural(const PlaybackSettings& settings, const SimulationState& state,
                                   ParticleArrays& ps) const {
    const ModuleSpace space = ComputeModuleSpace(settings, state, inWorldSpace);
    const bool twoPiece = x.isOptimized && y.isOptimized && z.isOptimized;
    AxisIntegrals ix, iy, iz, dx, dy, dz;
    ix.Build(x, twoPiece, false);
    iy.Build(y, twoPiece, false);
    iz.Build(z, twoPiece, false);
    dx.Build(x, twoPiece, true);
    dy.Build(y, twoPiece, true);
    dz.Build(z, twoPiece, true);
    for (size_t i = 0; i < ps.Count(); ++i) {
        const float t = NormalizedAge(ps, i);
        const float L = ps.startLifetime[i];
        Rand random = ParticleRandom(ps.randomSeed[i], kRandomForce);
        const float r1 = random.GetFloat(), r2 = random.GetFloat(), r3 = random.GetFloat();
        Vector3f Q(dx.DoubleIntegrated(t, r1), dy.DoubleIntegrated(t, r2), dz.DoubleIntegrated(t, r3));
        Vector3f U(ix.Integrated(t, r1), iy.Integrated(t, r2), iz.Integrated(t, r3));
        // Two integrations over normalised age need L twice, one needs it once. For a constant
        // force 2 with L = 4 and t = 0.5, Q is 0.25 × 16 = 4, matching ½ × 2 × 2², and U is 1 × 4
        // = 4, matching 2 × 2.
        Q = Q * (L * L);
        U = U * L;
        if (space.convert) {
            Q = space.moduleToSim.MultiplyVector3(Q);
            U = space.moduleToSim.MultiplyVector3(U);
        }
        ps.position[i] += Q;
        ps.velocity[i] += U;
    }
}

void ForceModule::AddProceduralBounds(Vector3f& low, Vector3f& high, const Matrix4x4f& localToWorld,
                                      float maxLife) const {
    const FloatRange rx = x.GetDoubleIntegratedRange(), ry = y.GetDoubleIntegratedRange(),
                     rz = z.GetDoubleIntegratedRange();
    // Displacement under a force grows with the square of time, hence the squared lifetime where
    // VelocityModule uses it once.
    const float l2 = maxLife * maxLife;
    low = Vector3f(rx.min, ry.min, rz.min) * l2;
    high = Vector3f(rx.max, ry.max, rz.max) * l2;
    if (inWorldSpace)
        WorldBoxToLocal(low, high, localToWorld);
}

// --- ClampVelocityModule --------------------------------------------------------------------------------------------

void ClampVelocityModule::ClampValues() {
    // NaN fails the comparison and becomes 0, as does a negative value. Within 0..1 the damped
    // speed stays between the old speed and the limit.
    dampen = dampen > 0.0f ? std::min(dampen, 1.0f) : 0.0f;
    for (MinMaxCurve* c : {&x, &y, &z, &magnitude}) {
        c->scalar = c->scalar > 0.0f ? c->scalar : 0.0f;
        // Must follow the change to scalar, because the optimized forms are evaluated without
        // multiplying it in again.
        c->BuildOptimizedCurves();
    }
}

void ClampVelocityModule::UpdateStep(const PlaybackSettings& settings, const SimulationState& state, ParticleArrays& ps,
                                     size_t from, size_t to) const {
    if (separateAxis) {
        const ModuleSpace space = ComputeModuleSpace(settings, state, inWorldSpace);
        for (size_t i = from; i < to; ++i) {
            // The limit applies to the total motion, so both velocities are summed here and the
            // animated part is taken off again at the end. With velocity 6, animated 4, limit 5
            // and dampen 1, the total 10 becomes 5 and velocity ends at 1.
            Vector3f w = ps.velocity[i] + ps.animatedVelocity[i];
            if (space.convert)
                w = space.simToModule.MultiplyVector3(w);
            const float t = NormalizedAge(ps, i);
            Rand random = ParticleRandom(ps.randomSeed[i], kRandomClampVelocity);
            const float r1 = random.GetFloat(), r2 = random.GetFloat(), r3 = random.GetFloat();
            const float limits[3] = {x.Evaluate(t, r1), y.Evaluate(t, r2), z.Evaluate(t, r3)};
            for (int k = 0; k < 3; ++k) {
                // Works on the absolute value and restores the sign with copysign, so both
                // directions share one limit. dampen is the share of the excess removed per call,
                // independent of the step length: 10 against a limit of 5 with dampen 0.5 gives
                // 7.5.
                const float c = std::fabs(w[k]);
                if (c > limits[k])
                    w[k] = std::copysign(limits[k] * dampen + c * (1.0f - dampen), w[k]);
            }
            if (space.convert)
                w = space.moduleToSim.MultiplyVector3(w);
            ps.velocity[i] = w - ps.animatedVelocity[i];
        }
        return;
    }
    for (size_t i = from; i < to; ++i) {
        const Vector3f w = ps.velocity[i] + ps.animatedVelocity[i];
        float s = Magnitude(w);
        // A total speed near zero has no usable direction. n is then zero, and the division is
        // avoided.
        const Vector3f n = s > 0.00001f ? w / s : Vector3f(0, 0, 0);
        const float t = NormalizedAge(ps, i);
        // The draw comes from the particle's seed, so its blend between the minimum and maximum
        // limit stays the same from step to step.
        const float r1 = ParticleRandomFloat(ps.randomSeed[i], kRandomClampVelocity);
        float limit;
        // Picks the same four kinds of evaluation as ChooseAxisLoop, but for one curve and anew
        // for each particle.
        if (magnitude.minMaxState == kMinMaxCurveConstant)
            limit = magnitude.scalar;
        else if (magnitude.isOptimized && magnitude.UsesMinCurve())
            limit = (1.0f - r1) * magnitude.minForm.Evaluate(t) + r1 * magnitude.maxForm.Evaluate(t);
        else if (magnitude.isOptimized)
            limit = magnitude.maxForm.Evaluate(t);
        else
            limit = AxisValue(AxisLoop::kKeyframes, magnitude, t, r1);
        // Speeds at or under the limit pass unchanged. Above it only the length shrinks and n
        // keeps the direction, unlike the per-axis path, which can turn the velocity.
        if (s > limit)
            s = (1.0f - dampen) * s + dampen * limit;
        ps.velocity[i] = n * s - ps.animatedVelocity[i];
    }
}

// --- ExternalForcesModule -------------------------------------------------------------------------------------------

void ExternalForcesModule::PrepareFrame(const PlaybackSettings&, SimulationState& state) const {
    const double timeSinceLevelLoad = GetParticleTimeSource().timeSinceLevelLoad();
    const List<WindSource>& zones = GetWindZones();
    // The list is rebuilt on each call; without the clear, records would pile up and each wind
    // source would push several times.
    state.windSources.clear();
    for (const ListNode<WindSource>* node = zones.begin(); node != zones.end(); node = node->GetNext()) {
        const WindSource& s = *node->GetData();
        WindSourceRecord r;
        // The transform's position and its local z axis in world space, scale included (the job may not read
        // transforms). A detached source keeps its record but blows nothing.
        Transform* transform = s.GetSourceTransform();
        if (transform != nullptr) {
            r.position = transform->GetPosition();
            r.direction = transform->GetLocalToWorldMatrix().GetAxisZ();
        }
        r.mode = s.mode;
        r.radius = s.radius;
        // The pulse averages three cosines of different speed, so the gusts do not repeat with the
        // basic period. At time 0 the average is 0.999: strength 10 and pulseMagnitude 0.5 give 10
        // × (0.4995 + 1) = 14.995. A pulseMagnitude of 0 leaves the strength steady.
        const float theta = float(timeSinceLevelLoad) * 3.1415927f * s.pulseFrequency;
        r.strength =
            (transform == nullptr ? 0.0f : s.strength) *
            (s.pulseMagnitude * ((std::cos(theta) + std::cos(0.375f * theta) + std::cos(0.05f * theta)) * 0.333f) +
             1.0f);
        state.windSources.push_back(r);
    }
}

void ExternalForcesModule::UpdateStep(const PlaybackSettings& settings, const SimulationState& state,
                                      ParticleArrays& ps, size_t from, size_t to, float dt) const {
    // Takes wind positions and directions from world space into simulation space. It is filled
    // only when the particles are simulated in local space.
    Matrix4x4f W;
    if (settings.moveWithTransform)
        InvertAffineMatrix(state.localToWorld, W);
    const Vector3f center = (state.boundsMin + state.boundsMax) * 0.5f;
    const Vector3f extents = (state.boundsMax - state.boundsMin) * 0.5f;
    for (const WindSourceRecord& wind : state.windSources) {
        const float N = wind.strength * multiplier;
        // Mode 0 pushes the whole range equally along one direction, wherever the particles are.
        // The direction is not normalised, so its length scales the push. Modes other than 0 and 1
        // have no effect.
        if (wind.mode == 0) {
            const Vector3f d = W.MultiplyVector3(wind.direction);
            const Vector3f add(dt * (d.x * N), dt * (d.y * N), dt * (d.z * N));
            for (size_t i = from; i < to; ++i)
                ps.velocity[i] += add;
        } else if (wind.mode == 1) {
            const Vector3f c = W.MultiplyPoint3(wind.position);
            // Holds the gap between the source and the particle bounds on each axis. Its length is
            // the distance to the box, which lets a source out of reach be skipped without
            // visiting the particles.
            Vector3f outside;
            for (int k = 0; k < 3; ++k) {
                // With centre 0 and half size 2, a source at 5 leaves a gap of 3; one at 1 gives
                // -1, which becomes 0 because it lies within the box on that axis.
                const float delta = std::fabs(c[k] - center[k]) - extents[k];
                outside[k] = delta > 0.0f ? delta : 0.0f;
            }
            // The distance itself, not its square: a negative radius must reach nothing rather than push with
            // full strength (k below would be 0).
            if (!(Magnitude(outside) < wind.radius))
                continue;
            for (size_t i = from; i < to; ++i) {
                // Points from the particle to the source, so a positive N pulls inwards and a
                // negative one pushes away. A particle right at the source gets no push, because
                // its direction is zero.
                const Vector3f delta = c - ps.position[i];
                const float e = Magnitude(delta);
                const Vector3f u = e > 0.00001f ? delta / e : Vector3f(0, 0, 0);
                // Only a radius above 0 passes the distance test, so this division is by a
                // positive number. The push fades with the square of the distance: at half the
                // radius k is 0.5 and 75 percent remains, and from the radius outwards the clamp
                // makes it 0.
                const float k = std::clamp(e / wind.radius, 0.0f, 1.0f);
                ps.velocity[i] += u * (N * (1.0f - k * k) * dt);
            }
        }
    }
}
