/*
 * Answers nearest-point, height, containment, clipping and overlap questions about triangles and
 * polygons, holding no state between calls. Apart from the 3D nearest-point routine, the tests
 * work in xz, and the polygon loops walk edges from j to i, starting with the closing edge.
 * insideConvexPolygon and clipSegmentByPolygon use the same edge sign and so need the same
 * winding: an edge running toward +z has the interior on its +x side.
 */
#include "engine/navigation/runtime/NavGeometry.h"

// Sorts p into a corner, edge or face region by dot products and returns at the first match. The
// face formula at the end holds only because the corner and edge regions were ruled out before it.
void closestPointOnTriangle(float* out, const float* p, const float* a, const float* b, const float* c) {
    float ab[3], ac[3], ap[3];
    navVsub(ab, b, a);
    navVsub(ac, c, a);
    navVsub(ap, p, a);
    const float d1 = navVdot(ab, ap), d2 = navVdot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) {
        navVcopy(out, a);
        return;
    }
    float bp[3];
    navVsub(bp, p, b);
    const float d3 = navVdot(ab, bp), d4 = navVdot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) {
        navVcopy(out, b);
        return;
    }
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) {
        // d1 - d3 is the squared length of ab. With ab 4 long and p projecting 1 past a, d1 = 4,
        // d3 = -12 and v = 0.25.
        const float v = d1 / (d1 - d3);
        navVmad(out, a, ab, v);
        return;
    }
    float cp[3];
    navVsub(cp, p, c);
    const float d5 = navVdot(ab, cp), d6 = navVdot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) {
        navVcopy(out, c);
        return;
    }
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) {
        const float w = d2 / (d2 - d6);
        navVmad(out, a, ac, w);
        return;
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
        const float w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
        float bc[3];
        navVsub(bc, c, b);
        navVmad(out, b, bc, w);
        return;
    }
    const float denom = 1.0f / (va + vb + vc);
    const float v = vb * denom, w = vc * denom;
    out[0] = a[0] + ab[0] * v + ac[0] * w;
    out[1] = a[1] + ab[1] * v + ac[1] * w;
    out[2] = a[2] + ab[2] * v + ac[2] * w;
}

bool heightOnTriangle(const float* p, const float* a, const float* b, const float* c, float& height) {
    float v0[3], v1[3], v2[3];
    navVsub(v0, c, a);
    navVsub(v1, b, a);
    navVsub(v2, p, a);
    const float dot00 = navVdot2D(v0, v0), dot01 = navVdot2D(v0, v1), dot02 = navVdot2D(v0, v2);
    const float dot11 = navVdot2D(v1, v1), dot12 = navVdot2D(v1, v2);
    const float denom = dot00 * dot11 - dot01 * dot01;
    // Zero means no area in xz, as for a vertical triangle. height stays unwritten whenever the
    // answer is false.
    if (denom == 0.0f)
        return false;
    const float inv = 1.0f / denom;
    const float u = (dot11 * dot02 - dot01 * dot12) * inv;
    const float v = (dot00 * dot12 - dot01 * dot02) * inv;
    // The tolerance applies to the weights, not to distance, so its reach grows with the triangle.
    const float eps = 1e-4f;
    if (u >= -eps && v >= -eps && (u + v) <= 1.0f + eps) {
        height = a[1] + v0[1] * u + v1[1] * v;
        return true;
    }
    return false;
}

float segmentDistanceSq(const float* p, const float* a, const float* b, float& t) {
    const float pqx = b[0] - a[0], pqz = b[2] - a[2];
    float dx = p[0] - a[0], dz = p[2] - a[2];
    const float d = pqx * pqx + pqz * pqz;
    // For a = (0, 0), b = (4, 0), p = (6, 3) in xz, t is 24 / 16 = 1.5, clamped to 1, and the
    // result is 4 + 9 = 13. A zero-length segment measures to a.
    t = pqx * dx + pqz * dz;
    if (d > 0.0f)
        t /= d;
    else
        t = 0.0f;
    if (t < 0.0f)
        t = 0.0f;
    else if (t > 1.0f)
        t = 1.0f;
    dx = a[0] + t * pqx - p[0];
    dz = a[2] + t * pqz - p[2];
    return dx * dx + dz * dz;
}

bool insideConvexPolygon(const float* p, const float* vertices, int n) {
    if (n < 1)
        return true;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const float* vi = &vertices[i * 3];
        const float* vj = &vertices[j * 3];
        // The strict comparison keeps points on an edge inside.
        if ((vi[2] - vj[2]) * (p[0] - vj[0]) < (vi[0] - vj[0]) * (p[2] - vj[2]))
            return false;
    }
    return true;
}

bool polygonEdgeDistances(const float* p, const float* vertices, int n, float* distances, float* ts) {
    bool inside = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const float* vi = &vertices[i * 3];
        const float* vj = &vertices[j * 3];
        // The first condition holds only when the two z values differ, which also keeps the
        // division below from dividing by zero.
        if (((vi[2] > p[2]) != (vj[2] > p[2])) &&
            (p[0] < (vj[0] - vi[0]) * (p[2] - vi[2]) / (vj[2] - vi[2]) + vi[0]))
            inside = !inside;
        distances[j] = segmentDistanceSq(p, vj, vi, ts[j]);
    }
    return inside;
}

bool clipSegmentByPolygon(const float* p0, const float* p1, const float* vertices, int n, float& tMin, float& tMax,
                          int& edgeMin, int& edgeMax) {
    tMin = 0.0f;
    tMax = 1.0f;
    edgeMin = -1;
    edgeMax = -1;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const float* vi = &vertices[i * 3];
        const float* vj = &vertices[j * 3];
        // num is not negative when p0 is on the inner side of the edge; den is negative when the
        // segment heads inward. A square spanning 0 to 10, crossed from x = -5 to x = 15, gives
        // tMin 0.25 and tMax 0.75. An edge index left at -1 means that end was not cut.
        const float num = (vi[2] - vj[2]) * (p0[0] - vj[0]) - (vi[0] - vj[0]) * (p0[2] - vj[2]);
        const float den = (p1[2] - p0[2]) * (vi[0] - vj[0]) - (p1[0] - p0[0]) * (vi[2] - vj[2]);
        if (std::fabs(den) < 1e-8f) {
            if (num < 0.0f)
                return false;
            continue;
        }
        const float t = num / den;
        if (den < 0.0f) {
            if (t > tMin) {
                tMin = t;
                edgeMin = j;
            }
        } else {
            if (t < tMax) {
                tMax = t;
                edgeMax = j;
            }
        }
        if (tMin > tMax)
            return false;
    }
    return true;
}

void projectPolygon(const float* axis, const float* vertices, int n, float& min, float& max) {
    // Vertex 0 is read unconditionally, so n must be at least 1.
    min = max = navVdot2D(axis, &vertices[0]);
    for (int i = 1; i < n; ++i) {
        const float d = navVdot2D(axis, &vertices[i * 3]);
        if (d < min)
            min = d;
        if (d > max)
            max = d;
    }
}

namespace {
bool separatedOnEdgesOf(const float* edges, int ne, const float* a, int na, const float* b, int nb) {
    for (int i = 0, j = ne - 1; i < ne; j = i++) {
        const float* va = &edges[j * 3];
        const float* vb = &edges[i * 3];
        const float axis[3] = {vb[2] - va[2], 0.0f, -(vb[0] - va[0])};
        float aMin, aMax, bMin, bMax;
        projectPolygon(axis, a, na, aMin, aMax);
        projectPolygon(axis, b, nb, bMin, bMax);
        // The margin makes polygons that merely touch count as separated. The axis is not
        // normalised, so the margin shrinks in world units as the edge gets longer.
        if (aMin + 1e-4f > bMax || bMin + 1e-4f > aMax)
            return true;
    }
    return false;
}
} // namespace

bool polygonsOverlap(const float* a, int na, const float* b, int nb) {
    return !separatedOnEdgesOf(a, na, a, na, b, nb) && !separatedOnEdgesOf(b, nb, a, na, b, nb);
}

uint8_t classifyOutsidePoint(const float* p, const float* boundsMin, const float* boundsMax) {
    unsigned bits = 0;
    if (p[0] >= boundsMax[0])
        bits |= 1;
    if (p[2] >= boundsMax[2])
        bits |= 2;
    if (p[0] < boundsMin[0])
        bits |= 4;
    if (p[2] < boundsMin[2])
        bits |= 8;
    // Sides count round from +x (0) through +z (2), -x (4) and -z (6), with corners odd. Beyond +x
    // and -z gives 1 | 8 = 9, side 7. A point exactly on the maximum is outside, one on the
    // minimum is not.
    switch (bits) {
    case 1: return 0;
    case 3: return 1;
    case 2: return 2;
    case 6: return 3;
    case 4: return 4;
    case 12: return 5;
    case 8: return 6;
    case 9: return 7;
    default: return 0xFF;
    }
}
