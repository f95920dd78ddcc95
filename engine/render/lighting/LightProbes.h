#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/core/object/base/NamedObject.h"

class Renderer;

// A probe set: positions, hull normals (for the outer cells), 27 coefficients per probe (nine RGB spherical-harmonics
// coefficients, coefficient-major) and the cells of its tetrahedralisation. An inner cell (fourth index >= 0) is a
// tetrahedron whose matrix m[0..8] turns a position relative to its fourth probe into the first three weights. An
// outer cell (fourth index negative) is a hull triangle extruded along its probes' hull normals; its twelve floats
// are the terms of the equation for the extrusion t at a position (ComputeOuterCellTerms), a cubic when the fourth
// index is -1 and a quadratic or linear one for other negative indices, solved in double precision.
// Neighbour k lies across the face opposite probe k. The set is an asset: a scene's lightmap settings refer to it
// ("m_LightProbes") and the render loops reach it through them. Lookups run on the main thread.
struct LightProbeCell {
    int32_t indices[4] = {0, 0, 0, 0};
    int32_t neighbors[4] = {0, 0, 0, 0};
    float matrix[12] = {};

    static const char* GetTypeString() { return "LightProbeCell"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        static const char* const kIndices[4] = {"index0", "index1", "index2", "index3"};
        static const char* const kNeighbors[4] = {"neighbor0", "neighbor1", "neighbor2", "neighbor3"};
        static const char* const kMatrix[12] = {"m0", "m1", "m2", "m3", "m4",  "m5",
                                                "m6", "m7", "m8", "m9", "m10", "m11"};
        for (int i = 0; i < 4; ++i)
            transfer.Transfer(indices[i], kIndices[i]);
        for (int i = 0; i < 4; ++i)
            transfer.Transfer(neighbors[i], kNeighbors[i]);
        for (int i = 0; i < 12; ++i)
            transfer.Transfer(matrix[i], kMatrix[i]);
    }
};

// Stored form (after "m_Name"): "m_Positions" and "m_HullNormals" (vectors of Vector3f), "m_Coefficients" (floats,
// 27 per probe) and "m_Cells" (LightProbeCell: index0..3, neighbor0..3, m0..m11). The class ID is this engine's
// own choice (free within the registry's 0 to 235 and not one the tests' classes take). The lookups check every
// probe and neighbour number a cell holds, so a set from a file whose arrays do not fit together lights from what
// it has and never reads outside them.
class LightProbes : public NamedObject {
    TAVRO_DECLARE_OBJECT_CLASS(LightProbes, NamedObject, 171, false)

    LightProbes(MemLabelId label, ObjectCreationMode mode);
    ~LightProbes() override;

    static const char* GetTypeString() { return "LightProbes"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(positions, "m_Positions");
        transfer.Transfer(hullNormals, "m_HullNormals");
        transfer.Transfer(coefficients, "m_Coefficients");
        transfer.Transfer(cells, "m_Cells");
    }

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

// The probe set the scene's lightmap settings refer to (LightmapSettings::GetLightProbes), or null when there are
// no settings or their reference names no set.
LightProbes* GetLightProbes();

void RegisterLightProbesClass();
void RegisterLightProbesTransfer();
