// Light-probe lookups on a small hand-made set: one tetrahedron of four probes with its four hull faces as outer
// cells, each probe's coefficients a constant so the blend is easy to read.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/render/lighting/LightProbes.h"
#include "engine/render/lightmaps/LightmapSettings.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/serialize/TransferUtility.h"

namespace {

// A probe set is an asset object: this one is made for a test and destroyed with it; a copy copies the arrays.
struct OwnedProbes {
    LightProbes* set = static_cast<LightProbes*>(
        Object::Produce(LightProbes::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    OwnedProbes() = default;
    OwnedProbes(const OwnedProbes& other) : OwnedProbes() {
        set->positions = other->positions;
        set->hullNormals = other->hullNormals;
        set->coefficients = other->coefficients;
        set->cells = other->cells;
    }
    OwnedProbes& operator=(const OwnedProbes&) = delete;
    ~OwnedProbes() { DestroySingleObject(set); }
    LightProbes* operator->() const { return set; }
};

// Probes at the corners of a right tetrahedron; cell 0 is the tetrahedron, cells 1-4 the outer cells across its
// faces (face k is opposite probe k), outward normals from the centroid.
OwnedProbes MakeProbes() {
    OwnedProbes set;
    set->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const Vector3f centroid(0.25f, 0.25f, 0.25f);
    for (const Vector3f& p : set->positions)
        set->hullNormals.push_back(Normalize(p - centroid));
    set->coefficients.resize(4 * 27);
    for (int probe = 0; probe < 4; ++probe)
        for (int k = 0; k < 27; ++k)
            set->coefficients[size_t(probe) * 27 + size_t(k)] = float(probe + 1) * 10.0f + float(k);

    LightProbeCell inner;
    inner.indices[0] = 0, inner.indices[1] = 1, inner.indices[2] = 2, inner.indices[3] = 3;
    const Vector3f corners[4] = {set->positions[0], set->positions[1], set->positions[2], set->positions[3]};
    EXPECT_TRUE(LightProbes::ComputeInnerCellMatrix(corners, inner.matrix));
    for (int k = 0; k < 4; ++k)
        inner.neighbors[k] = 1 + k;
    set->cells.push_back(inner);
    // Outer cell across the face opposite probe k, its triangle wound so that its normal points outward.
    const int faces[4][3] = {{1, 3, 2}, {0, 2, 3}, {0, 3, 1}, {0, 1, 2}};
    for (int k = 0; k < 4; ++k) {
        LightProbeCell outer;
        Vector3f a = set->positions[size_t(faces[k][0])], b = set->positions[size_t(faces[k][1])],
                 c = set->positions[size_t(faces[k][2])];
        int i0 = faces[k][0], i1 = faces[k][1], i2 = faces[k][2];
        if (Dot(Cross(b - a, c - a), (a + b + c) / 3.0f - centroid) < 0.0f)
            std::swap(i1, i2);
        outer.indices[0] = i0, outer.indices[1] = i1, outer.indices[2] = i2;
        const Vector3f p[3] = {set->positions[size_t(i0)], set->positions[size_t(i1)], set->positions[size_t(i2)]};
        const Vector3f n[3] = {set->hullNormals[size_t(i0)], set->hullNormals[size_t(i1)], set->hullNormals[size_t(i2)]};
        outer.indices[3] = LightProbes::ComputeOuterCellTerms(p, n, outer.matrix);
        EXPECT_EQ(outer.indices[3], -1) << "diverging normals give a cubic";
        // Neighbours: back into the tetrahedron across the hull face, to itself elsewhere (a one-cell hull is enough
        // for these lookups).
        outer.neighbors[0] = outer.neighbors[1] = outer.neighbors[2] = 1 + k;
        outer.neighbors[3] = 0;
        set->cells.push_back(outer);
    }
    return set;
}

TEST(LightProbesTest, InsideACellTheWeightsSumToOneAndAProbeGivesItsOwnCoefficients) {
    const OwnedProbes set = MakeProbes();
    float out[27], weights[4];
    int cell = -1;
    set->GetInterpolatedLightProbe(Vector3f(0.2f, 0.3f, 0.1f), nullptr, out, cell, weights);
    EXPECT_EQ(cell, 0);
    EXPECT_NEAR(weights[0] + weights[1] + weights[2] + weights[3], 1.0f, 1e-5f);
    for (float w : weights)
        EXPECT_GE(w, 0.0f);

    cell = 0;
    set->GetInterpolatedLightProbe(Vector3f(1, 0, 0), nullptr, out, cell, weights);
    for (int k = 0; k < 27; ++k)
        EXPECT_NEAR(out[k], 20.0f + float(k), 1e-4f) << k;
}

TEST(LightProbesTest, AStillPositionStaysInItsCellInOneStep) {
    const OwnedProbes set = MakeProbes();
    float weights[4];
    int cell = 0, steps = 0;
    set->FindTetrahedron(Vector3f(0.1f, 0.1f, 0.1f), cell, weights, steps);
    EXPECT_EQ(cell, 0);
    EXPECT_EQ(steps, 1);
}

TEST(LightProbesTest, OutsideTheHullAnOuterCellBlendsThreeProbes) {
    const OwnedProbes set = MakeProbes();
    float out[27], weights[4];
    int cell = 0;
    // Beyond the slanted face x + y + z = 1, opposite probe 0.
    set->GetInterpolatedLightProbe(Vector3f(0.6f, 0.6f, 0.6f), nullptr, out, cell, weights);
    ASSERT_EQ(cell, 1);
    EXPECT_EQ(weights[3], 0.0f);
    EXPECT_NEAR(weights[0] + weights[1] + weights[2], 1.0f, 1e-5f);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(weights[i], 1.0f / 3.0f, 1e-3f) << "the point lies on the face's symmetry axis";
    // Coefficient 0 is the weighted mean of probes 1 to 3 (20, 30, 40).
    EXPECT_NEAR(out[0], 30.0f, 0.05f);
}

TEST(LightProbesTest, AnEmptySetGivesZeroAndNoCell) {
    OwnedProbes set;
    float out[27], weights[4];
    out[5] = 3.0f;
    int cell = 7;
    set->GetInterpolatedLightProbe(Vector3f(0, 0, 0), nullptr, out, cell, weights);
    EXPECT_EQ(cell, -1);
    EXPECT_EQ(out[5], 0.0f);
    EXPECT_EQ(weights[0] + weights[1] + weights[2] + weights[3], 0.0f);
}

// The loops find the probe set through the reference of the scene's lightmap settings, so a set goes when its
// scene's settings go.
TEST(LightProbesTest, TheSetIsTheOneTheSceneLightmapSettingsReferTo) {
    ASSERT_EQ(GetLightmapSettingsPtr(), nullptr);
    EXPECT_EQ(GetLightProbes(), nullptr) << "no scene";
    OwnedProbes set = MakeProbes();
    auto* lightmaps = static_cast<LightmapSettings*>(
        Object::Produce(LightmapSettings::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    SetManagerPtrInContext(kLightmapSettingsSlot, lightmaps);
    EXPECT_EQ(GetLightProbes(), nullptr) << "settings without a set";
    lightmaps->SetLightProbesID(set->GetInstanceID());
    EXPECT_EQ(GetLightProbes(), set.set);

    auto* next = static_cast<LightmapSettings*>(
        Object::Produce(LightmapSettings::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    SetManagerPtrInContext(kLightmapSettingsSlot, next);
    EXPECT_EQ(GetLightProbes(), nullptr) << "the next scene brought no probes";
    SetManagerPtrInContext(kLightmapSettingsSlot, nullptr);
    DestroySingleObject(next);
    DestroySingleObject(lightmaps);
}

// A set is stored as its four arrays after its name and reads back to the same lookups.
TEST(LightProbesTest, TheStoredSetReadsBackToTheSameLookups) {
    const OwnedProbes set = MakeProbes();
    set->SetName("Probes");
    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteObjectToBuffer(*set.set, buffer, 0));
    OwnedProbes copy;
    ASSERT_TRUE(ReadObjectFromBuffer(*copy.set, buffer, 0));
    EXPECT_STREQ(copy->GetName(), "Probes");
    ASSERT_EQ(copy->cells.size(), set->cells.size());
    EXPECT_EQ(copy->cells[1].indices[3], set->cells[1].indices[3]);
    EXPECT_EQ(copy->cells[2].neighbors[3], 0);
    EXPECT_EQ(copy->hullNormals, set->hullNormals);
    float a[27], b[27], wa[4], wb[4];
    int cellA = 0, cellB = 0;
    set->GetInterpolatedLightProbe(Vector3f(0.6f, 0.6f, 0.6f), nullptr, a, cellA, wa);
    copy->GetInterpolatedLightProbe(Vector3f(0.6f, 0.6f, 0.6f), nullptr, b, cellB, wb);
    EXPECT_EQ(cellA, cellB);
    EXPECT_EQ(std::vector<float>(a, a + 27), std::vector<float>(b, b + 27));
}

} // namespace

namespace {

TEST(LightProbesTest, IndicesFromDataOutsideTheSetAreNotFollowed) {
    OwnedProbes set = MakeProbes();
    // A neighbour past the cells ends the walk where it is.
    set->cells[0].neighbors[0] = 999;
    float out[27], weights[4];
    int cell = 0;
    // Beyond the face opposite probe 0: the walk would cross to neighbour 0.
    set->GetInterpolatedLightProbe(Vector3f(0.6f, 0.6f, 0.6f), nullptr, out, cell, weights);
    EXPECT_EQ(cell, 0);
    for (float c : out)
        EXPECT_TRUE(std::isfinite(c));
    // A probe index past the positions makes its cell read as outside instead of reading past the arrays.
    set->cells[0].indices[1] = 77;
    set->GetBarycentricCoordinates(Vector3f(0.1f, 0.1f, 0.1f), 0, weights);
    EXPECT_EQ(weights[3], -1.0f);
    set->cells[1].indices[0] = -5;
    set->GetBarycentricCoordinates(Vector3f(0.6f, 0.6f, 0.6f), 1, weights);
    EXPECT_EQ(weights[3], -1.0f);
}

} // namespace

namespace {

// An outer cell's extrusion comes from its stored terms: the cubic term counts only under fourth index -1, other
// negative indices solve the quadratic or linear form; a triangle with parallel normals is marked for that form.
TEST(LightProbesTest, OuterCellsSolveTheEquationOfTheirStoredTerms) {
    OwnedProbes flat;
    flat->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    flat->hullNormals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    LightProbeCell cell;
    cell.indices[0] = 0, cell.indices[1] = 1, cell.indices[2] = 2;
    const Vector3f p[3] = {flat->positions[0], flat->positions[1], flat->positions[2]};
    cell.indices[3] = LightProbes::ComputeOuterCellTerms(p, flat->hullNormals.data(), cell.matrix);
    EXPECT_EQ(cell.indices[3], -2);
    flat->cells.push_back(cell);
    float weights[4];
    // Straight above the triangle at height 2 (t = 2): the triangle's own barycentric coordinates.
    flat->GetBarycentricCoordinates(Vector3f(0.25f, 0.25f, 2.0f), 0, weights);
    EXPECT_NEAR(weights[0], 0.5f, 1e-5f);
    EXPECT_NEAR(weights[1], 0.25f, 1e-5f);
    EXPECT_NEAR(weights[2], 0.25f, 1e-5f);
    EXPECT_EQ(weights[3], 0.0f);
    // Behind the triangle the signed volume (the first three terms against the offset) is negative.
    flat->GetBarycentricCoordinates(Vector3f(0.25f, 0.25f, -1.0f), 0, weights);
    EXPECT_EQ(weights[3], -1.0f);

    OwnedProbes set = MakeProbes();
    const Vector3f beyond(0.7f, 0.55f, 0.6f);
    float exact[4];
    set->GetBarycentricCoordinates(beyond, 1, exact);
    struct Case {
        int fourthIndex;
        float cubicTerm; // replaces the stored t^3 term; NAN keeps it
        bool sameAsReference;
    };
    const float stored = set->cells[1].matrix[11];
    const Case cases[] = {
        {-1, NAN, true},           {-1, stored + 4.0f, false}, // a changed cubic term moves t under -1
        {-2, stored + 4.0f, true},                             // and counts for nothing under -2 ...
        {-2, 0.0f, true},                                      // ... whatever it is
        {-3, stored + 4.0f, true},
    };
    OwnedProbes quadratic = set;
    quadratic->cells[1].indices[3] = -2;
    float quadraticWeights[4];
    quadratic->GetBarycentricCoordinates(beyond, 1, quadraticWeights);
    for (const Case& c : cases) {
        OwnedProbes changed = set;
        changed->cells[1].indices[3] = c.fourthIndex;
        if (!std::isnan(c.cubicTerm))
            changed->cells[1].matrix[11] = c.cubicTerm;
        changed->GetBarycentricCoordinates(beyond, 1, weights);
        const float* reference = c.fourthIndex == -1 ? exact : quadraticWeights;
        const bool same = std::fabs(weights[0] - reference[0]) < 1e-6f && std::fabs(weights[1] - reference[1]) < 1e-6f;
        EXPECT_EQ(same, c.sameAsReference) << c.fourthIndex << " " << c.cubicTerm;
        EXPECT_NEAR(weights[0] + weights[1] + weights[2], 1.0f, 1e-5f);
    }
}

} // namespace
