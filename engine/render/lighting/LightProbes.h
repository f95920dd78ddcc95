#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/Vector3.h"

class Renderer;

// A probe set: positions, hull normals (for the outer cells), 27 coefficients per probe (nine RGB spherical-harmonics
// coefficients, coefficient-major) and the cells of its tetrahedralisation. An inner cell (fourth index >= 0) is a
// tetrahedron whose matrix m[0..8] turns a position relative to its fourth probe into the first three weights. An
// outer cell (fourth index negative) is a hull triangle extruded along its probes' hull normals; its twelve floats
// are the terms of the equation for the extrusion t at a position (ComputeOuterCellTerms), a cubic when the fourth
// index is -1 and a quadratic or linear one for other negative indices, solved in double precision.
// Neighbour k lies across the face opposite probe k. The lightmap settings hold the set; lookups run on the main
// thread.
struct LightProbeCell {
    int32_t indices[4] = {0, 0, 0, 0};
    int32_t neighbors[4] = {0, 0, 0, 0};
    float matrix[12] = {};
};

class LightProbes {
public:
    std::vector<Vector3f> positions;
    std::vector<Vector3f> hullNormals;
    std::vector<float> coefficients; // 27 per probe
    std::vector<LightProbeCell> cells;

    // Clears out, walks from the cell index (or the renderer's remembered cell) and blends the cell's probes.
    void GetInterpolatedLightProbe(const Vector3f& position, Renderer* renderer, float out[27], int& cellIndex,
                                   float weights[4]) const;
    void FindTetrahedron(const Vector3f& position, int& cellIndex, float weights[4], int& steps) const;
    void GetBarycentricCoordinates(const Vector3f& position, int cellIndex, float weights[4]) const;
    void InterpolateCoefficients(int cellIndex, const float weights[4], float inOut[27]) const;

    // Fills the matrix of an inner cell from its probe positions (for builders and tests).
    static bool ComputeInnerCellMatrix(const Vector3f p[4], float matrix[12]);
    // Fills the terms of an outer cell from its triangle's probe positions and hull normals (for builders and
    // tests); answers the fourth index the cell takes: -1 (cubic), or -2 when the cubic term vanishes.
    static int32_t ComputeOuterCellTerms(const Vector3f p[3], const Vector3f n[3], float terms[12]);
};

// The probe set of the scene's lightmap settings (LightmapSettings::GetLightProbeSet), or null when there are no
// settings or they hold no set.
LightProbes* GetLightProbes();
