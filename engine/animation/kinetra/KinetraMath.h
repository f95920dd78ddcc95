#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/animation/MuscleClip.h"

// The value types every evaluation step shares: float4 lanes x, y, z, w; quaternions with the scalar last; xform as
// translation, rotation, scale. Normalisation uses an estimate of 1/sqrt refined by two Newton steps, never an exact
// root and a division, so every step that normalises gives the same bits on every run and every machine.
// Header-only and allocation-free: these run for every node of every animator every frame.
namespace kinetra {

inline float4 F4(float x, float y, float z, float w) { return float4{x, y, z, w}; }
inline float4 operator+(const float4& a, const float4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
inline float4 operator-(const float4& a, const float4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
inline float4 operator-(const float4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
inline float4 operator*(const float4& a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
inline float4 operator*(float s, const float4& a) { return a * s; }
inline float4 Mul(const float4& a, const float4& b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
inline float Dot4(const float4& a, const float4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
inline float Dot3(const float4& a, const float4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float4 Cross3(const float4& a, const float4& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f};
}

// Estimate of 1/sqrt(d) (about 12 good bits, the same on every run) refined by two Newton-Raphson steps.
inline float RsqrtRefined(float d) {
    uint32_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    bits = 0x5f375a86u - (bits >> 1);
    float r;
    std::memcpy(&r, &bits, sizeof r);
    r = r * (1.5f - 0.5f * d * r * r); // brings the bit-trick estimate to the hardware estimate's accuracy
    r = r * (3.0f - d * r * r) * 0.5f;
    r = r * (3.0f - d * r * r) * 0.5f;
    return r;
}

inline float4 Normalize4(const float4& q) { return q * RsqrtRefined(Dot4(q, q)); }
// Length of the x, y, z part; 0 for the zero vector (the estimate of 1/sqrt(0) is infinite).
inline float Length3(const float4& v) {
    float d = Dot3(v, v);
    return d > 0.0f ? d * RsqrtRefined(d) : 0.0f;
}
inline float4 Normalize3(const float4& v) {
    float d = Dot3(v, v);
    if (!(d > 0.0f)) return {0, 0, 0, 0};
    float r = RsqrtRefined(d);
    return {v.x * r, v.y * r, v.z * r, 0.0f};
}

inline float4 QuatIdentity() { return {0, 0, 0, 1}; }
inline float4 QuatConj(const float4& q) { return {-q.x, -q.y, -q.z, q.w}; }
// Hamilton product: b first, then a.
inline float4 QuatMul(const float4& a, const float4& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
inline float4 QuatRotate(const float4& q, const float4& v) {
    float4 r = QuatMul(QuatMul(q, float4{v.x, v.y, v.z, 0.0f}), QuatConj(q));
    return {r.x, r.y, r.z, 0.0f};
}
// b negated when it points away from a (strict test: at dot 0, b is kept).
inline float4 SignCorrected(const float4& a, const float4& b) { return Dot4(a, b) < 0.0f ? -b : b; }
inline float4 QuatNLerp(const float4& a, const float4& b, float w) {
    float4 bc = SignCorrected(a, b);
    return Normalize4(a + (bc - a) * w);
}
// The rotation a fraction w of the way from identity: vector part scaled, scalar kept.
inline float4 QuatWeight(const float4& q, float w) { return Normalize4(float4{q.x * w, q.y * w, q.z * w, q.w}); }
inline float4 QuatAxisAngle(const float4& axis, float angle) {
    float4 a = Normalize3(axis);
    float s = std::sin(angle * 0.5f);
    return {a.x * s, a.y * s, a.z * s, std::cos(angle * 0.5f)};
}
// Smallest rotation turning direction u into direction v.
inline float4 QuatArc(const float4& u, const float4& v) {
    float4 c = Cross3(u, v);
    return Normalize4(float4{c.x, c.y, c.z, Dot3(u, v) + Length3(u) * Length3(v)});
}

inline xform XformIdentity() { return xform{}; }
// a then b in a's frame (parent then child).
inline xform XformMul(const xform& a, const xform& b) {
    xform c;
    c.s = Mul(a.s, b.s);
    c.q = Normalize4(QuatMul(a.q, b.q));
    float4 t = QuatRotate(a.q, Mul(a.s, b.t));
    c.t = float4{a.t.x + t.x, a.t.y + t.y, a.t.z + t.z, 0.0f};
    return c;
}
inline float4 SafeReciprocal(const float4& s) {
    auto rcp = [](float v) { return v != 0.0f ? 1.0f / v : 0.0f; };
    return {rcp(s.x), rcp(s.y), rcp(s.z), rcp(s.w)};
}
inline xform XformInverse(const xform& a) {
    xform r;
    r.s = SafeReciprocal(a.s);
    r.q = QuatConj(a.q);
    float4 t = Mul(r.s, QuatRotate(r.q, a.t));
    r.t = float4{-t.x, -t.y, -t.z, 0.0f};
    return r;
}
// b expressed in a's frame: inverse(a) then b.
inline xform XformInvMul(const xform& a, const xform& b) { return XformMul(XformInverse(a), b); }
inline float4 XformPoint(const xform& a, const float4& p) {
    float4 t = QuatRotate(a.q, Mul(a.s, p));
    return {a.t.x + t.x, a.t.y + t.y, a.t.z + t.z, 0.0f};
}

} // namespace kinetra
