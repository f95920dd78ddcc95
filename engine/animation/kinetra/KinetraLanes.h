#pragma once

#include <cstring>

#include "engine/animation/kinetra/KinetraMath.h"

// The value arrays' loops on whole float4 values: four lanes per operation where KinetraMath.h's operators work lane
// by lane. Each lane is the same IEEE operation (no contraction: the build turns it off), and the dot products add
// their four products in KinetraMath.h's order, so every result has the same bits. Loads and stores go through
// memcpy: a float4 is only float-aligned.
namespace kinetra::lanes {

typedef float V4 __attribute__((vector_size(16)));

inline V4 Load(const float* p) {
    V4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline V4 Load(const float4& f) { return Load(&f.x); }
inline void Store(float4& f, V4 v) { std::memcpy(&f, &v, sizeof v); }
inline V4 Splat(float s) { return V4{s, s, s, s}; }
// Dot4: ((x + y) + z) + w of the lane products.
inline float Dot(V4 a, V4 b) {
    const V4 p = a * b;
    return p[0] + p[1] + p[2] + p[3];
}
// Normalize4, or the identity rotation when the length is not positive (the value arrays' rule).
inline V4 NormalizedOrIdentity(V4 q) {
    const float d = Dot(q, q);
    return d > 0.0f ? q * Splat(RsqrtRefined(d)) : V4{0, 0, 0, 1};
}

} // namespace kinetra::lanes
