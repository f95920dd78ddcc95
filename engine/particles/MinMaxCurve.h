#pragma once

#include <cstdint>

#include "engine/core/math/AnimationCurve.h"
#include "engine/core/math/ColorRGBA32.h"
#include "engine/core/math/GradientNEW.h"
#include "engine/core/math/Rand.h"
#include "engine/particles/ParticleCurves.h"

// The value types of the particle modules: MinMaxCurve for a number, MinMaxGradient for a colour. Each is a
// constant, a curve over normalised age (or speed), or a random blend between two of these; the random value of a
// particle comes from its own seed (ParticleRandom below), so a particle sees the same choice all its life.
// The modules evaluate them per particle inside the update job; evaluation only reads, except that a keyframe
// curve refreshes its own cache, so one curve is evaluated by one thread at a time.

enum MinMaxCurveState : int16_t {
    kMinMaxCurveConstant = 0,
    kMinMaxCurveCurve = 1,
    kMinMaxCurveTwoCurves = 2,
    kMinMaxCurveTwoConstants = 3,
};

enum MinMaxGradientState : int16_t {
    kMinMaxGradientColor = 0,
    kMinMaxGradientGradient = 1,
    kMinMaxGradientTwoColors = 2,
    kMinMaxGradientTwoGradients = 3,
};

// The per-particle random stream of one module: a fresh generator seeded with the particle's seed plus the
// module's constant (modulo 2^32), so a particle draws the same values on every step and the modules draw
// unrelated ones. Every per-particle draw goes through it.
inline Rand ParticleRandom(uint32_t seed, uint32_t constant) {
    return Rand(seed + constant);
}
// The stream's first float, in [0, 1].
inline float ParticleRandomFloat(uint32_t seed, uint32_t constant) {
    Rand r = ParticleRandom(seed, constant);
    return r.GetFloat();
}
// Bits 15 to 22 of a draw: 0 … 255.
inline uint32_t RandomByteOf(uint32_t draw) {
    return (draw & 0x7FFFFFu) >> 15;
}
inline uint32_t ParticleRandomByte(uint32_t seed, uint32_t constant) {
    Rand r = ParticleRandom(seed, constant);
    return RandomByteOf(r.Get());
}

// A float time as a 16-bit gradient time: below 0 (and NaN) is 0, 1 and above is 65535.
inline uint32_t GradientTime(float t) {
    if (t >= 1.0f)
        return 65535u;
    if (!(t > 0.0f))
        return 0u;
    return uint32_t(t * 65535.0f + 0.5f);
}

// Per channel c0 + floor((c1 − c0)·w / 256), w in 0 … 256.
ColorRGBA32 Lerp8(ColorRGBA32 c0, ColorRGBA32 c1, uint32_t w);
// Per channel floor(c·(g + 1) / 256): 255 keeps the channel, 0 clears it.
inline ColorRGBA32 MultiplyColor(ColorRGBA32 c, ColorRGBA32 g) {
    return ColorRGBA32(uint8_t((c.r * (g.r + 1)) >> 8), uint8_t((c.g * (g.g + 1)) >> 8),
                       uint8_t((c.b * (g.b + 1)) >> 8), uint8_t((c.a * (g.a + 1)) >> 8));
}

// The merged form of a gradient (GradientLookup of the core) evaluated at a 16-bit time.
ColorRGBA32 EvaluateOptimizedGradient(const GradientLookup& lookup, uint32_t time16);
// The general form at a 16-bit time.
ColorRGBA32 EvaluateGradient(const GradientNEW& gradient, uint32_t time16);

struct MinMaxCurve {
    float scalar = 1.0f;
    AnimationCurve maxCurve;
    AnimationCurve minCurve;
    int16_t minMaxState = kMinMaxCurveConstant;
    TwoPieceCubicCurve maxForm;
    TwoPieceCubicCurve minForm;
    bool isOptimized = false;

    // Flat curves of 1 (max) and 0 (min) with both forms fitted; not optimized until the first read.
    MinMaxCurve();
    explicit MinMaxCurve(float constant) : MinMaxCurve() { scalar = constant; }

    // Fits both forms with scalar; true only when both fit. Does not store the answer in isOptimized.
    bool BuildOptimizedCurves();
    // The value at normalised age t with the random value r (0 gives the min side, 1 the max side).
    float Evaluate(float t, float r) const;
    // The first key's value, or 0 for a curve without keys (a mode-3 constant from stored data).
    static float FirstKeyValue(const AnimationCurve& curve) {
        return curve.GetKeyCount() > 0 ? curve.GetKey(0).value : 0.0f;
    }
    // Range of values over the keys (not reordered for a negative scalar).
    FloatRange GetRange() const;
    // Ranges of the integral and double integral over 0 … 1; both include 0.
    FloatRange GetIntegratedRange() const;
    FloatRange GetDoubleIntegratedRange() const;
    // The general forms with scalar: max from maxCurve, min from minCurve in modes 2 and 3, else maxCurve.
    void BuildPolynomialCurves(PiecewiseCubicCurve& max, PiecewiseCubicCurve& min) const;
    bool UsesMinCurve() const {
        return minMaxState == kMinMaxCurveTwoCurves || minMaxState == kMinMaxCurveTwoConstants;
    }
    // Whether every curve the mode uses fits the general polynomial form.
    bool FitsPolynomialForm() const {
        return PiecewiseCubicCurve::CanBuildFrom(maxCurve) &&
               (!UsesMinCurve() || PiecewiseCubicCurve::CanBuildFrom(minCurve));
    }

    static const char* GetTypeString() { return "MinMaxCurve"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(scalar, "scalar");
        transfer.Transfer(maxCurve, "maxCurve");
        transfer.Transfer(minCurve, "minCurve");
        transfer.Transfer(minMaxState, "minMaxState");
        transfer.Align();
        if constexpr (TransferFunction::IsReading())
            isOptimized = BuildOptimizedCurves();
    }
};

struct MinMaxGradient {
    GradientNEW maxGradient;
    GradientNEW minGradient;
    ColorRGBA32 minColor{255, 255, 255, 255};
    ColorRGBA32 maxColor{255, 255, 255, 255};
    int16_t minMaxState = kMinMaxGradientColor;

    // Merged forms: out[0] of maxGradient, out[1] of minGradient in mode 3 only.
    void BuildOptimized(GradientLookup out[2]) const;
    // The general form at time t with random byte b.
    ColorRGBA32 Evaluate(float t, uint32_t b) const;
    ColorRGBA32 EvaluateTwoGradients(float t, uint32_t b) const;

    static const char* GetTypeString() { return "MinMaxGradient"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(maxGradient, "maxGradient");
        transfer.Transfer(minGradient, "minGradient");
        transfer.Transfer(minColor, "minColor");
        transfer.Transfer(maxColor, "maxColor");
        transfer.Transfer(minMaxState, "minMaxState");
        transfer.Align();
    }
};
