#include "engine/render/lighting/LightProbes.h"

#include <cmath>

#include "engine/core/object/base/ClassRegistration.h"
#include "engine/render/lightmaps/LightmapSettings.h"
#include "engine/render/renderer/Renderer.h"
#include "engine/serialize/ObjectTransferRegistry.h"

namespace {

// The non-negative real roots of c3 t^3 + c2 t^2 + c1 t + c0 (coefficients below 1e-5 in magnitude count as
// zero), smallest first in roots[0]; answers how many.
int SolvePolynomialNonNegative(double c3, double c2, double c1, double c0, double roots[3]) {
    auto zero = [](double v) { return std::fabs(v) < 1e-5; };
    double found[3];
    int n = 0;
    if (!zero(c3)) {
        // Cardano on the depressed cubic t = x - b/3.
        const double a = c2 / c3, b = c1 / c3, c = c0 / c3;
        const double p = b - a * a / 3.0;
        const double q = 2.0 * a * a * a / 27.0 - a * b / 3.0 + c;
        const double disc = q * q / 4.0 + p * p * p / 27.0;
        const double shift = -a / 3.0;
        if (disc < 0.0) {
            const double r = std::sqrt(-p / 3.0);
            const double phi = std::acos(std::fmax(-1.0, std::fmin(1.0, -q / (2.0 * r * r * r))));
            for (int k = 0; k < 3; ++k)
                found[n++] = 2.0 * r * std::cos((phi - 2.0 * M_PI * k) / 3.0) + shift;
        } else {
            const double s = std::sqrt(disc);
            found[n++] = std::cbrt(-q / 2.0 + s) + std::cbrt(-q / 2.0 - s) + shift;
        }
    } else if (!zero(c2)) {
        const double disc = c1 * c1 - 4.0 * c2 * c0;
        if (disc >= 0.0) {
            const double s = std::sqrt(disc);
            found[n++] = (-c1 + s) / (2.0 * c2);
            found[n++] = (-c1 - s) / (2.0 * c2);
        }
    } else if (!zero(c1)) {
        found[n++] = -c0 / c1;
    }
    int kept = 0;
    for (int i = 0; i < n; ++i)
        if (found[i] >= -1e-9)
            roots[kept++] = found[i] < 0.0 ? 0.0 : found[i];
    for (int i = 1; i < kept; ++i)
        for (int j = i; j > 0 && roots[j] < roots[j - 1]; --j)
            std::swap(roots[j], roots[j - 1]);
    return kept;
}

} // namespace

LightProbes* GetLightProbes() {
    const LightmapSettings* settings = GetLightmapSettingsPtr();
    return settings != nullptr ? settings->GetLightProbes() : nullptr;
}

LightProbes::LightProbes(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

LightProbes::~LightProbes() = default;

void RegisterLightProbesClass() {
    RegisterClassCallbacksFor<LightProbes>();
}

void RegisterLightProbesTransfer() {
    RegisterObjectTransfer<LightProbes>();
}

bool LightProbes::ComputeInnerCellMatrix(const Vector3f p[4], float matrix[12]) {
    // Columns are the edges to the fourth probe; the cell's matrix is its inverse, stored so that
    // w0 = d . (m0, m3, m6), w1 = d . (m1, m4, m7), w2 = d . (m2, m5, m8).
    const Vector3f e0 = p[0] - p[3], e1 = p[1] - p[3], e2 = p[2] - p[3];
    const float det = Dot(e0, Cross(e1, e2));
    if (std::fabs(det) < 1e-12f)
        return false;
    const Vector3f r0 = Cross(e1, e2) / det; // row giving w0
    const Vector3f r1 = Cross(e2, e0) / det;
    const Vector3f r2 = Cross(e0, e1) / det;
    matrix[0] = r0.x, matrix[3] = r0.y, matrix[6] = r0.z;
    matrix[1] = r1.x, matrix[4] = r1.y, matrix[7] = r1.z;
    matrix[2] = r2.x, matrix[5] = r2.y, matrix[8] = r2.z;
    matrix[9] = matrix[10] = matrix[11] = 0.0f;
    return true;
}

int32_t LightProbes::ComputeOuterCellTerms(const Vector3f p[3], const Vector3f n[3], float terms[12]) {
    // The position p lies in the plane of P0 + t N0, P1 + t N1, P2 + t N2 when det(A(t), B(t), p - P0 - t N0) = 0,
    // with A = P1 - P0 + t (N1 - N0) and B = P2 - P0 + t (N2 - N0). A x B = x0 + t x1 + t^2 x2, so with d = p - P0
    // the equation is  (x2 . -N0) t^3 + (x2 . d + x1 . -N0) t^2 + (x1 . d + x0 . -N0) t + x0 . d = 0.
    // Stored: x0 (0-2), x1 (3-5), x2 (6-8), then x0 . -N0, x1 . -N0, x2 . -N0 (9-11); x0 . d is also the signed
    // volume of the triangle and the position.
    const Vector3f a0 = p[1] - p[0], a1 = n[1] - n[0], b0 = p[2] - p[0], b1 = n[2] - n[0];
    const Vector3f x[3] = {Cross(a0, b0), Cross(a0, b1) + Cross(a1, b0), Cross(a1, b1)};
    for (int k = 0; k < 3; ++k) {
        terms[3 * k] = x[k].x, terms[3 * k + 1] = x[k].y, terms[3 * k + 2] = x[k].z;
        terms[9 + k] = -Dot(x[k], n[0]);
    }
    // Without a cubic term the cell is marked for the quadratic form.
    return std::fabs(terms[11]) < 1e-5f ? -2 : -1;
}

void LightProbes::GetBarycentricCoordinates(const Vector3f& position, int cellIndex, float weights[4]) const {
    const LightProbeCell& cell = cells[size_t(cellIndex)];
    // A probe index from data outside the positions (or normals) makes the cell unusable: it reads as outside.
    const size_t probes = positions.size();
    const int used = cell.indices[3] >= 0 ? 4 : 3;
    for (int i = 0; i < used; ++i)
        if (cell.indices[i] < 0 || size_t(cell.indices[i]) >= probes ||
            (used == 3 && size_t(cell.indices[i]) >= hullNormals.size())) {
            weights[0] = weights[1] = weights[2] = 0.0f;
            weights[3] = -1.0f;
            return;
        }
    if (cell.indices[3] >= 0) {
        const float* m = cell.matrix;
        const Vector3f d = position - positions[size_t(cell.indices[3])];
        weights[0] = Dot(d, Vector3f(m[0], m[3], m[6]));
        weights[1] = Dot(d, Vector3f(m[1], m[4], m[7]));
        weights[2] = Dot(d, Vector3f(m[2], m[5], m[8]));
        weights[3] = 1.0f - weights[0] - weights[1] - weights[2];
        return;
    }
    const Vector3f& p0 = positions[size_t(cell.indices[0])];
    const Vector3f& p1 = positions[size_t(cell.indices[1])];
    const Vector3f& p2 = positions[size_t(cell.indices[2])];
    const Vector3f& n0 = hullNormals[size_t(cell.indices[0])];
    const Vector3f& n1 = hullNormals[size_t(cell.indices[1])];
    const Vector3f& n2 = hullNormals[size_t(cell.indices[2])];
    // The equation's terms are the cell's (ComputeOuterCellTerms); only the position's offset from P0 is new.
    const float* m = cell.matrix;
    const Vector3f d = position - p0;
    const double volume = Dot(Vector3f(m[0], m[1], m[2]), d);
    if (volume < 0.0) {
        weights[0] = weights[1] = weights[2] = 0.0f;
        weights[3] = -1.0f;
        return;
    }
    // Fourth index -1: the cubic; any other negative index: the quadratic (or linear) form, with no cubic term.
    const double cubic = cell.indices[3] == -1 ? double(m[11]) : 0.0;
    double roots[3];
    const int count = SolvePolynomialNonNegative(cubic, double(Dot(Vector3f(m[6], m[7], m[8]), d)) + m[10],
                                                 double(Dot(Vector3f(m[3], m[4], m[5]), d)) + m[9], volume, roots);
    const float t = count > 0 ? float(roots[0]) : 0.0f;
    const Vector3f q0 = p0 + n0 * t, q1 = p1 + n1 * t, q2 = p2 + n2 * t;
    const Vector3f normal = Cross(q1 - q0, q2 - q0);
    const Vector3f an(std::fabs(normal.x), std::fabs(normal.y), std::fabs(normal.z));
    // Project to the plane where the triangle is largest.
    int u = 1, v = 2;
    if (an.y >= an.x && an.y >= an.z)
        u = 0, v = 2;
    else if (an.z >= an.x && an.z >= an.y)
        u = 0, v = 1;
    auto at = [](const Vector3f& p, int i) { return i == 0 ? p.x : (i == 1 ? p.y : p.z); };
    const float ux = at(q0, u) - at(q2, u), uy = at(q0, v) - at(q2, v);
    const float vx = at(q1, u) - at(q2, u), vy = at(q1, v) - at(q2, v);
    const float px = at(position, u) - at(q2, u), py = at(position, v) - at(q2, v);
    const float det = ux * vy - vx * uy;
    if (std::fabs(det) < 1e-20f) {
        weights[0] = weights[1] = weights[2] = 1.0f / 3.0f;
    } else {
        weights[0] = (px * vy - vx * py) / det;
        weights[1] = (ux * py - px * uy) / det;
        weights[2] = 1.0f - weights[0] - weights[1];
    }
    weights[3] = 0.0f;
}

void LightProbes::FindTetrahedron(const Vector3f& position, int& cellIndex, float weights[4], int& steps) const {
    const int count = int(cells.size());
    if (cellIndex < 0 || cellIndex >= count)
        cellIndex = 0;
    int previous = -1, beforePrevious = -1;
    steps = 0;
    // When the steps run out, the last cell evaluated is reported with its weights.
    int evaluated = cellIndex;
    for (int i = 0; i < count; ++i) {
        ++steps;
        evaluated = cellIndex;
        GetBarycentricCoordinates(position, cellIndex, weights);
        if (weights[0] >= 0.0f && weights[1] >= 0.0f && weights[2] >= 0.0f && weights[3] >= 0.0f)
            return;
        if (cellIndex == beforePrevious)
            return;
        int next;
        if (weights[0] < weights[1] && weights[0] < weights[2] && weights[0] < weights[3])
            next = 0;
        else if (weights[1] < weights[2] && weights[1] < weights[3])
            next = 1;
        else if (weights[2] < weights[3])
            next = 2;
        else
            next = 3;
        beforePrevious = previous;
        previous = cellIndex;
        const int neighbor = cells[size_t(cellIndex)].neighbors[next];
        // A neighbour index from data outside the set ends the walk where it is.
        if (neighbor < 0 || neighbor >= count)
            return;
        cellIndex = neighbor;
    }
    cellIndex = evaluated;
}

void LightProbes::InterpolateCoefficients(int cellIndex, const float weights[4], float inOut[27]) const {
    const LightProbeCell& cell = cells[size_t(cellIndex)];
    const int probes = cell.indices[3] >= 0 ? 4 : 3;
    const size_t probeCount = coefficients.size() / 27;
    for (int i = 0; i < probes; ++i) {
        const int probe = cell.indices[i];
        if (probe < 0 || size_t(probe) >= probeCount)
            continue;
        const float* c = &coefficients[size_t(probe) * 27];
        for (int k = 0; k < 27; ++k)
            inOut[k] += weights[i] * c[k];
    }
}

void LightProbes::GetInterpolatedLightProbe(const Vector3f& position, Renderer* renderer, float out[27],
                                            int& cellIndex, float weights[4]) const {
    for (int k = 0; k < 27; ++k)
        out[k] = 0.0f;
    const int count = int(cells.size());
    if (count == 0) {
        cellIndex = -1;
        weights[0] = weights[1] = weights[2] = weights[3] = 0.0f;
        return;
    }
    if ((cellIndex < 0 || cellIndex >= count) && renderer != nullptr)
        cellIndex = renderer->GetLightProbeCacheIndex();
    int steps = 0;
    FindTetrahedron(position, cellIndex, weights, steps);
    if (cellIndex >= 0 && cellIndex < count) {
        if (renderer != nullptr)
            renderer->SetLightProbeCacheIndex(cellIndex);
        InterpolateCoefficients(cellIndex, weights, out);
    }
}
