// The modules that change how particles look and spin: colour, size, texture sheet and rotation.
#include <algorithm>
#include <cmath>

#include "engine/particles/ParticleModules.h"

namespace {

// Age as a share of the lifetime, counted from the time remaining: a start of 4 with 1 left gives
// 0.75. A zero start lifetime gives 0 instead of dividing by it.
float AgeOf(const ParticleArrays& ps, size_t i) {
    const float start = ps.startLifetime[i];
    return start > 0.0f ? (start - ps.lifetime[i]) / start : 0.0f;
}

// Speed mapped through a range: clamp(|v| k + o, 0, 1).
struct SpeedMap {
    float k, o;
    // Precomputes the line that takes range.x to 0 and range.y to 1. Range 2 to 6 gives k 0.25 and
    // o -0.5, so speed 5 maps to 0.75. The two ends must differ, which is what the by-speed
    // modules' ClampValues work towards.
    explicit SpeedMap(const Vector2f& range) {
        k = 1.0f / (range.y - range.x);
        o = -range.x * k;
    }
    float operator()(const ParticleArrays& ps, size_t i) const {
        const float s = Magnitude(ps.velocity[i] + ps.animatedVelocity[i]) * k + o;
        return s > 0.0f ? std::min(s, 1.0f) : 0.0f;
    }
};

// The colour factor of a gradient at a 16-bit time with the particle's byte, from the merged forms.
ColorRGBA32 GradientFactor(const MinMaxGradient& g, const GradientLookup lookups[2], uint32_t T, uint32_t b) {
    // In the two-gradient mode lookups[1] stands where the minimum colour does and lookups[0]
    // where the maximum does. Modes without a case of their own use maxColor.
    switch (g.minMaxState) {
    case kMinMaxGradientGradient:
        return EvaluateOptimizedGradient(lookups[0], T);
    case kMinMaxGradientTwoColors:
        return Lerp8(g.minColor, g.maxColor, b);
    case kMinMaxGradientTwoGradients:
        return Lerp8(EvaluateOptimizedGradient(lookups[1], T), EvaluateOptimizedGradient(lookups[0], T), b);
    default:
        return g.maxColor;
    }
}

// The rotation modules' four cases (mode 3 without fitted forms falls to the keyframe case).
float RotationValue(const MinMaxCurve& c, float t, float r) {
    if (c.minMaxState == kMinMaxCurveConstant)
        return c.scalar;
    // Keyframe values are multiplied by scalar here, while the fitted forms below are used as they
    // are. In both, r weights the maximum: between 30 and 90, an r of 0.25 gives 45.
    if (!c.isOptimized) {
        const float v = c.maxCurve.Evaluate(t) * c.scalar;
        if (c.minMaxState == kMinMaxCurveTwoCurves)
            return r * v + (1.0f - r) * (c.minCurve.Evaluate(t) * c.scalar);
        return v;
    }
    if (c.UsesMinCurve())
        return (1.0f - r) * c.minForm.Evaluate(t) + r * c.maxForm.Evaluate(t);
    return c.maxForm.Evaluate(t);
}

// Never returns a negative factor, so a curve dipping below zero shrinks a particle to nothing
// instead of inverting it. A constant skips the random draw.
float SizeFactor(const MinMaxCurve& c, float t, uint32_t seed, uint32_t constant) {
    if (c.minMaxState == kMinMaxCurveConstant)
        return c.scalar > 0.0f ? c.scalar : 0.0f;
    const float v = c.Evaluate(t, ParticleRandomFloat(seed, constant));
    return v > 0.0f ? v : 0.0f;
}

} // namespace

// Multiplies into the colours already present, so they must be filled in beforehand. The
// gradient's lookups are built once per call, not per particle.
void ColorModule::WriteRenderValues(const ParticleArrays& ps, ColorRGBA32* colors, size_t from, size_t to) const {
    GradientLookup lookups[2];
    gradient.BuildOptimized(lookups);
    // Only the two random modes need the particle's byte.
    const bool random =
        gradient.minMaxState == kMinMaxGradientTwoColors || gradient.minMaxState == kMinMaxGradientTwoGradients;
    for (size_t i = from; i < to; ++i) {
        const uint32_t b = random ? ParticleRandomByte(ps.randomSeed[i], kRandomColor) : 0u;
        colors[i] = MultiplyColor(colors[i], GradientFactor(gradient, lookups, GradientTime(AgeOf(ps, i)), b));
    }
}

void ColorBySpeedModule::WriteRenderValues(const ParticleArrays& ps, ColorRGBA32* colors, size_t from,
                                           size_t to) const {
    GradientLookup lookups[2];
    gradient.BuildOptimized(lookups);
    const SpeedMap map(range);
    const bool random =
        gradient.minMaxState == kMinMaxGradientTwoColors || gradient.minMaxState == kMinMaxGradientTwoGradients;
    for (size_t i = from; i < to; ++i) {
        const uint32_t b = random ? ParticleRandomByte(ps.randomSeed[i], kRandomColorBySpeed) : 0u;
        colors[i] = MultiplyColor(colors[i], GradientFactor(gradient, lookups, GradientTime(map(ps, i)), b));
    }
}

// Keeps the range from having zero width, which SpeedMap would divide by: 5 to 5 becomes 4.999 to
// 5. The lower end gives way here, whereas RotationBySpeedModule raises the upper one.
void ColorBySpeedModule::ClampValues() {
    range.x = std::min(range.x, range.y - 0.001f);
}

void RotationBySpeedModule::ClampValues() {
    range.y = std::max(range.y, range.x + 0.001f);
}

void SizeBySpeedModule::ClampValues() {
    range.x = std::min(range.x, range.y - 0.001f);
}

// Adds to the angular velocity, so contributions of several modules sum up. Without that array in
// use there is nothing to write.
void RotationModule::UpdateStep(const PlaybackSettings&, const SimulationState&, ParticleArrays& ps, size_t from,
                                size_t to) const {
    if (!ps.usesAngularVelocity)
        return;
    for (size_t i = from; i < to; ++i)
        ps.angularVelocity[i] +=
            RotationValue(curve, AgeOf(ps, i), ParticleRandomFloat(ps.randomSeed[i], kRandomRotation));
}

// Finds the rotation directly from age instead of by steps. The integral runs over normalised age
// and is scaled by the lifetime: a curve holding 90, at half of a 4 second life, gives 45 times 4,
// or 180. It covers the whole life so far and is added, so rotation must hold its starting value
// on entry.
void RotationModule::UpdateProcedural(const SimulationState&, ParticleArrays& ps) const {
    // Integrate changes a curve in place, so it is run on copies and the module's own curve stays
    // usable for UpdateStep.
    TwoPieceCubicCurve minTwo = curve.minForm, maxTwo = curve.maxForm;
    PiecewiseCubicCurve minGeneral, maxGeneral;
    if (curve.isOptimized) {
        minTwo.Integrate();
        maxTwo.Integrate();
    } else {
        curve.BuildPolynomialCurves(maxGeneral, minGeneral);
        minGeneral.Integrate();
        maxGeneral.Integrate();
    }
    for (size_t i = 0; i < ps.Count(); ++i) {
        const float t = AgeOf(ps, i);
        // Drawn with the same seed and constant as in UpdateStep, so a particle keeps the same
        // blend between its curves on either route.
        const float r = ParticleRandomFloat(ps.randomSeed[i], kRandomRotation);
        const float F = curve.isOptimized
                            ? (1.0f - r) * minTwo.EvaluateIntegrated(t) + r * maxTwo.EvaluateIntegrated(t)
                            : (1.0f - r) * minGeneral.EvaluateIntegrated(t) + r * maxGeneral.EvaluateIntegrated(t);
        ps.rotation[i] += ps.startLifetime[i] * F;
    }
}

void RotationBySpeedModule::UpdateStep(const PlaybackSettings&, const SimulationState&, ParticleArrays& ps,
                                       size_t from, size_t to) const {
    if (!ps.usesAngularVelocity)
        return;
    const SpeedMap map(range);
    for (size_t i = from; i < to; ++i)
        ps.angularVelocity[i] +=
            RotationValue(curve, map(ps, i), ParticleRandomFloat(ps.randomSeed[i], kRandomRotationBySpeed));
}

void SizeModule::WriteRenderValues(const ParticleArrays& ps, float* sizes, size_t from, size_t to) const {
    for (size_t i = from; i < to; ++i)
        sizes[i] *= SizeFactor(curve, AgeOf(ps, i), ps.randomSeed[i], kRandomSize);
}

void SizeBySpeedModule::WriteRenderValues(const ParticleArrays& ps, float* sizes, size_t from, size_t to) const {
    const SpeedMap map(range);
    for (size_t i = from; i < to; ++i)
        sizes[i] *= SizeFactor(curve, map(ps, i), ps.randomSeed[i], kRandomSizeBySpeed);
}

// Order matters: tilesY is raised to at least 1 before it bounds rowIndex, as std::clamp needs an
// upper bound no lower than the lower one. The curves are rebuilt last, once the scalar is final.
void UVModule::ClampValues() {
    animationType = std::clamp(animationType, 0, 1);
    tilesX = tilesX < 2 ? 1 : tilesX;
    tilesY = tilesY < 2 ? 1 : tilesY;
    // Truncation of a stored float is defined only inside the int range; anything beyond is a whole number anyway.
    const float whole = std::fabs(cycles) < 1.0e9f ? std::trunc(cycles) : (cycles > 0.0f ? 1.0e9f : 0.0f);
    // Cycles end up whole and at least 1: 2.7 becomes 2, while 0.5, negatives and NaN become 1.
    cycles = whole < 2.0f ? 1.0f : whole;
    rowIndex = std::clamp(rowIndex, 0, tilesY - 1);
    frameOverTime.scalar = frameOverTime.scalar > 0.0f ? std::min(frameOverTime.scalar, 1.0f) : 0.0f;
    frameOverTime.BuildOptimizedCurves();
}

void UVModule::WriteRenderValues(const ParticleArrays& ps, float* sheetFrames, size_t from, size_t to) const {
    // In float: stored tile counts may be large enough for their int product to overflow.
    const float e = float(tilesX) * (1.0f / (float(tilesX) * float(tilesY)));
    for (size_t i = from; i < to; ++i) {
        const float v = frameOverTime.Evaluate(AgeOf(ps, i), ParticleRandomFloat(ps.randomSeed[i], kRandomSheetFrame));
        const float g = cycles * v;
        // Only the fraction is kept, so the animation repeats: 2 cycles at curve value 0.75 give
        // 1.5, which is halfway through the second pass.
        const float o = g - std::floor(g);
        if (animationType == 0) {
            sheetFrames[i] = o;
        } else if (!randomRow) {
            // Confines the animation to one row's part of 0 to 1. With 4 rows and rowIndex 2 the
            // row spans 0.5 to 0.75, so an o of 0.5 gives 0.625.
            const float rowStart = e * std::floor(float(tilesY) * (e * float(rowIndex)));
            const float rowEnd = e + rowStart;
            sheetFrames[i] = rowEnd * o + rowStart * (1.0f - o);
        } else {
            // The row comes from the particle's seed, so it stays the same from frame to frame.
            // With 4 rows, a q of 0.6 gives 2.4 and so row 2.
            const float q = ParticleRandomFloat(ps.randomSeed[i], kRandomSheetRow);
            const float rowStart = e * std::floor(float(tilesY) * q);
            sheetFrames[i] = (1.0f - o) * rowStart + o * (e + rowStart);
        }
    }
}
