// Costs of curve and gradient evaluation, which run per frame per animated value and per particle: a time inside
// the cached segment, a time that needs a segment search, and the fixed-point gradient.
#include <benchmark/benchmark.h>

#include "engine/core/math/AnimationCurve.h"
#include "engine/core/math/GradientNEW.h"

namespace {

AnimationCurve SomeCurve(int keys) {
    AnimationCurve curve;
    for (int i = 0; i < keys; ++i)
        curve.AddKey(Keyframe(float(i), float(i % 3), 0.5f, -0.5f));
    curve.m_PostInfinity = WrapRepeat;
    return curve;
}

void BM_AnimationCurveEvaluateCacheHit(benchmark::State& state) {
    AnimationCurve curve = SomeCurve(16);
    float time = 3.25f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(time);
        benchmark::DoNotOptimize(curve.Evaluate(time));
    }
}
BENCHMARK(BM_AnimationCurveEvaluateCacheHit);

// Every call lands in another segment: the neighbour search or the bisection, then the coefficients.
void BM_AnimationCurveEvaluateSweep(benchmark::State& state) {
    AnimationCurve curve = SomeCurve(int(state.range(0)));
    const float step = 0.9f * float(state.range(0) - 1) / 8.0f;
    float time = 0.0f;
    for (auto _ : state) {
        time += step;
        if (time > float(state.range(0)) * 3.0f)
            time = 0.0f;
        benchmark::DoNotOptimize(curve.Evaluate(time));
    }
}
BENCHMARK(BM_AnimationCurveEvaluateSweep)->Arg(4)->Arg(64);

void BM_GradientEvaluateFixed(benchmark::State& state) {
    GradientNEW gradient;
    gradient.m_NumColorKeys = 5;
    gradient.m_NumAlphaKeys = 3;
    for (int i = 0; i < 5; ++i) {
        gradient.m_Keys[i] = ColorRGBA32(uint8_t(i * 50), uint8_t(255 - i * 40), 17, uint8_t(i * 60));
        gradient.m_ColorTimes[i] = uint16_t(i * 16383);
    }
    gradient.m_AlphaTimes[0] = 0;
    gradient.m_AlphaTimes[1] = 30000;
    gradient.m_AlphaTimes[2] = 65535;
    float time = 0.0f;
    for (auto _ : state) {
        time += 0.0137f;
        if (time > 1.0f)
            time -= 1.0f;
        benchmark::DoNotOptimize(gradient.EvaluateFixed(time));
    }
}
BENCHMARK(BM_GradientEvaluateFixed);

} // namespace
