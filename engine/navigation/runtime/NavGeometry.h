#pragma once

#include <cmath>
#include <cstdint>

// Vector helpers and the shared geometry routines of the navigation runtime. Positions are float[3] with y up; "xz"
// routines ignore y. The tolerances are part of the behaviour (what links, what counts as inside).

inline void navVcopy(float* d, const float* a) { d[0] = a[0], d[1] = a[1], d[2] = a[2]; }
inline void navVset(float* d, float x, float y, float z) { d[0] = x, d[1] = y, d[2] = z; }
inline void navVsub(float* d, const float* a, const float* b) { d[0] = a[0] - b[0], d[1] = a[1] - b[1], d[2] = a[2] - b[2]; }
inline void navVadd(float* d, const float* a, const float* b) { d[0] = a[0] + b[0], d[1] = a[1] + b[1], d[2] = a[2] + b[2]; }
inline void navVmad(float* d, const float* a, const float* b, float s) {
    d[0] = a[0] + b[0] * s, d[1] = a[1] + b[1] * s, d[2] = a[2] + b[2] * s;
}
inline void navVlerp(float* d, const float* a, const float* b, float t) {
    d[0] = a[0] + (b[0] - a[0]) * t, d[1] = a[1] + (b[1] - a[1]) * t, d[2] = a[2] + (b[2] - a[2]) * t;
}
inline void navVscale(float* d, const float* a, float s) { d[0] = a[0] * s, d[1] = a[1] * s, d[2] = a[2] * s; }
inline float navVdot(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline float navVdot2D(const float* a, const float* b) { return a[0] * b[0] + a[2] * b[2]; }
inline float navVlenSq(const float* a) { return navVdot(a, a); }
inline float navVlen(const float* a) { return std::sqrt(navVlenSq(a)); }
inline float navVdistSq(const float* a, const float* b) {
    const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
    return dx * dx + dy * dy + dz * dz;
}
inline float navVdist(const float* a, const float* b) { return std::sqrt(navVdistSq(a, b)); }
inline float navVdist2DSq(const float* a, const float* b) {
    const float dx = b[0] - a[0], dz = b[2] - a[2];
    return dx * dx + dz * dz;
}
inline float navVdist2D(const float* a, const float* b) { return std::sqrt(navVdist2DSq(a, b)); }
// Squared 3D distance below 2^-28: the same point for the corner builder.
inline bool navVequal(const float* a, const float* b) { return navVdistSq(a, b) < 3.7252903e-9f; }
// Signed area of a, b, c in xz.
inline float navTriArea2D(const float* a, const float* b, const float* c) {
    return (c[0] - a[0]) * (b[2] - a[2]) - (b[0] - a[0]) * (c[2] - a[2]);
}

// Nearest point of triangle a, b, c to p in 3D.
void closestPointOnTriangle(float* out, const float* p, const float* a, const float* b, const float* c);
// Height of the triangle under p in xz; false when p lies outside (with a tolerance of 1e-4).
bool heightOnTriangle(const float* p, const float* a, const float* b, const float* c, float& height);
// Squared xz distance from p to segment a-b and the clamped parameter along it.
float segmentDistanceSq(const float* p, const float* a, const float* b, float& t);
// xz containment in a convex polygon of n vertices (3 floats each); n below 1 answers true.
bool insideConvexPolygon(const float* p, const float* vertices, int n);
// xz crossing test plus, per edge j -> j + 1, the squared distance and parameter to p.
bool polygonEdgeDistances(const float* p, const float* vertices, int n, float* distances, float* ts);
// xz clip of segment p0-p1 by a convex polygon; the outputs are written in every case.
bool clipSegmentByPolygon(const float* p0, const float* p1, const float* vertices, int n, float& tMin, float& tMax,
                          int& edgeMin, int& edgeMax);
void projectPolygon(const float* axis, const float* vertices, int n, float& min, float& max);
bool polygonsOverlap(const float* a, int na, const float* b, int nb);
// Side (0-7) of the tile bounds beyond which p lies in xz, 0xFF when it lies within.
uint8_t classifyOutsidePoint(const float* p, const float* boundsMin, const float* boundsMax);
// Opposite of a tile side.
inline int navOppositeSide(int side) { return (side + 4) & 7; }
