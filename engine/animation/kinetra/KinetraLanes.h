#pragma once

#include <cstdint>
#include <cstring>

#include "engine/animation/kinetra/KinetraMath.h"

// The value arrays' loops on whole float4 values: four lanes per operation where KinetraMath.h's operators work lane
// by lane. Each lane is the same IEEE operation (no contraction: the build turns it off), and the dot products add
// their four products in KinetraMath.h's order, so every result has the same bits. Loads and stores go through
// memcpy: the loops also run over plain float rows, which are only float-aligned.
namespace kinetra::lanes {

typedef float V4 __attribute__((vector_size(16)));

inline V4 Load(const float* p) {
    V4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline V4 Load(const float4& f) { return Load(&f.x); }
inline void Store(float4& f, V4 v) { std::memcpy(static_cast<void*>(&f), &v, sizeof v); }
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

typedef uint32_t U4 __attribute__((vector_size(16)));

// RsqrtRefined in each lane: the same bit trick and the same three refinement steps, operation for operation.
inline V4 RsqrtRefined4(V4 d) {
    U4 bits;
    std::memcpy(&bits, &d, sizeof bits);
    bits = U4{0x5f375a86u, 0x5f375a86u, 0x5f375a86u, 0x5f375a86u} - (bits >> 1);
    V4 r;
    std::memcpy(&r, &bits, sizeof r);
    r = r * (Splat(1.5f) - Splat(0.5f) * d * r * r);
    r = r * (Splat(3.0f) - d * r * r) * Splat(0.5f);
    r = r * (Splat(3.0f) - d * r * r) * Splat(0.5f);
    return r;
}

// NormalizedOrIdentity of four values at once: the four squared lengths are summed lane-wise after a transpose (each
// still ((x + y) + z) + w), and the four estimates refined side by side.
inline void NormalizedOrIdentity4(const V4 (&q)[4], V4 (&out)[4]) {
    const V4 p0 = q[0] * q[0], p1 = q[1] * q[1], p2 = q[2] * q[2], p3 = q[3] * q[3];
    const V4 t0 = __builtin_shufflevector(p0, p1, 0, 4, 1, 5), t1 = __builtin_shufflevector(p2, p3, 0, 4, 1, 5);
    const V4 t2 = __builtin_shufflevector(p0, p1, 2, 6, 3, 7), t3 = __builtin_shufflevector(p2, p3, 2, 6, 3, 7);
    const V4 x = __builtin_shufflevector(t0, t1, 0, 1, 4, 5), y = __builtin_shufflevector(t0, t1, 2, 3, 6, 7);
    const V4 z = __builtin_shufflevector(t2, t3, 0, 1, 4, 5), w = __builtin_shufflevector(t2, t3, 2, 3, 6, 7);
    const V4 d = ((x + y) + z) + w;
    const V4 r = RsqrtRefined4(d);
    for (int k = 0; k < 4; ++k) out[k] = d[k] > 0.0f ? q[k] * Splat(r[k]) : V4{0, 0, 0, 1};
}

// The sign bits flipped where the mask has them: the same bits as negating those lanes.
inline V4 FlipSigns(V4 v, U4 mask) {
    U4 bits;
    std::memcpy(&bits, &v, sizeof bits);
    bits ^= mask;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}
constexpr uint32_t kSign = 0x80000000u;

// QuatMul on whole lanes: lane k of the Hamilton product is a.w * b[k] plus three more products of b's lanes
// permuted and sign-flipped, added in KinetraMath.h's order (x - y is x + (-y), and (-b) * a is -(b * a), in every
// rounding), so each lane has the scalar product's bits. Each permutation takes one source, so it is one shuffle.
__attribute__((always_inline)) inline V4 QuatMul(V4 a, V4 b) {
    const V4 b1 = FlipSigns(__builtin_shufflevector(b, b, 3, 2, 1, 0), U4{0, kSign, 0, kSign}); // ( w, -z,  y, -x)
    const V4 b2 = FlipSigns(__builtin_shufflevector(b, b, 2, 3, 0, 1), U4{0, 0, kSign, kSign}); // ( z,  w, -x, -y)
    const V4 b3 = FlipSigns(__builtin_shufflevector(b, b, 1, 0, 3, 2), U4{kSign, 0, 0, kSign}); // (-y,  x,  w, -z)
    return ((Splat(a[3]) * b + Splat(a[0]) * b1) + Splat(a[1]) * b2) + Splat(a[2]) * b3;
}
inline V4 QuatConj(V4 q) { return FlipSigns(q, U4{kSign, kSign, kSign, 0}); }
inline V4 Normalize4(V4 q) { return q * Splat(RsqrtRefined(Dot(q, q))); }

// QuatRotate: v's x, y, z turned by q, the fourth lane 0.
inline V4 QuatRotate(V4 q, V4 v) {
    v[3] = 0.0f;
    V4 r = QuatMul(QuatMul(q, v), QuatConj(q));
    r[3] = 0.0f;
    return r;
}
inline V4 SafeReciprocal(V4 s) {
    V4 r;
    for (int k = 0; k < 4; ++k)
        r[k] = s[k] != 0.0f ? 1.0f / s[k] : 0.0f;
    return r;
}

// XformMul (parent a, then child b) on whole lanes, operation for operation: the world pose's product per node,
// the animator's largest piece of arithmetic after sampling.
// Always inlined: out of line, its xforms go through memory at every call (a tenth more instructions).
__attribute__((always_inline)) inline xform XformMul(const xform& a, const xform& b) {
    const V4 as = Load(a.s), aq = Load(a.q);
    V4 v = as * Load(b.t);
    v[3] = 0.0f;
    // QuatRotate without clearing its fourth lane: the sum's is cleared below.
    const V4 t = QuatMul(QuatMul(aq, v), QuatConj(aq));
    V4 ct = Load(a.t) + t;
    ct[3] = 0.0f;
    xform c;
    Store(c.s, as * Load(b.s));
    Store(c.q, Normalize4(QuatMul(aq, Load(b.q))));
    Store(c.t, ct);
    return c;
}

} // namespace kinetra::lanes
