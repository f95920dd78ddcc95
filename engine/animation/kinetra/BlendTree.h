#pragma once

#include <cstdint>

#include "engine/animation/kinetra/ValueArray.h"

// Blend trees: a node array whose node 0 is the root; blend nodes turn one or two float parameters into child
// weights (1D thresholds, 2D simple directional, freeform directional, freeform cartesian) and hand their own weight
// down; leaves with a positive weight become leaf records for the state evaluation. The freeform rules read pairwise
// terms stored in the node (computed when the tree is built, see ComputeBlend2dPairTerms).
namespace kinetra {


struct Blend1dDataConstant {
    BlobArray<float> m_ChildThresholdArray;
};

struct MotionNeighborList {
    BlobArray<uint32_t> m_NeighborArray;
};

struct Float2 {
    float x = 0, y = 0;
};

struct Blend2dDataConstant {
    BlobArray<Float2> m_ChildPositionArray;
    BlobArray<float> m_ChildMagnitudeArray;
    BlobArray<Float2> m_ChildPairVectorArray;     // pair (i, j) at i + j * n
    BlobArray<float> m_ChildPairAvgMagInvArray;   // same index
    BlobArray<MotionNeighborList> m_ChildNeighborListArray;
};

enum BlendType : uint32_t {
    kBlend1d = 0,
    kBlendSimpleDirectional2d = 1,
    kBlendFreeformDirectional2d = 2,
    kBlendFreeformCartesian2d = 3,
};

constexpr uint32_t kNoClip = 0xFFFFFFFFu;

struct BlendTreeNodeConstant {
    uint32_t m_BlendType = kBlend1d;
    uint32_t m_BlendEventID = kNoClip;
    uint32_t m_BlendEventYID = kNoClip;
    BlobArray<uint32_t> m_ChildIndices;
    OffsetPtr<Blend1dDataConstant> m_Blend1dData;
    OffsetPtr<Blend2dDataConstant> m_Blend2dData;
    uint32_t m_ClipID = kNoClip;
    uint32_t m_ClipIndex = kNoClip;
    float m_Duration = 0;
    float m_CycleOffset = 0;
    bool m_Mirror = false;
};

struct BlendTreeConstant {
    BlobArray<OffsetPtr<BlendTreeNodeConstant>> m_NodeArray;
};

struct BlendTreeInput {
    const ValueArrayConstant* m_ValueConstant = nullptr;
    const ValueArray* m_Values = nullptr;
};

struct BlendTreeLeaf {
    float m_Weight = 0;
    uint32_t m_ClipID = kNoClip;
    bool m_Reverse = false;
    bool m_Mirror = false;
    float m_CycleOffset = 0;
};

struct BlendTreeOutput {
    BlendTreeLeaf* m_Leaves = nullptr;
    uint32_t m_Capacity = 0;
    float m_Duration = 0;
};

struct BlendTreeWorkspace {
    uint32_t m_Capacity = 0;
    float* m_NodeWeights = nullptr;
    float* m_ChildWeights = nullptr;
    int32_t* m_ChildNeighbors = nullptr;
    Float2* m_ChildInputs = nullptr;
};

// The clip of each controller-wide leaf slot (null for an empty slot); only the start and stop times are read here.
struct ClipSlots {
    const ClipMuscleConstant* const* m_Clips = nullptr;
    uint32_t m_Count = 0;
};

void ComputeBlend1dWeights(const Blend1dDataConstant& data, float* weights, float x);
float Blend1dChildWeight(const float* thresholds, uint32_t count, uint32_t child, float x);
void ComputeSimpleDirectionalWeights(const Blend2dDataConstant& data, float* weights, float x, float y);
// neighbours: the workspace's per-child neighbour scratch, reserved (not written at run time).
void ComputeFreeformDirectionalWeights(const Blend2dDataConstant& data, float* weights, int32_t* neighbours,
                                       Float2* inputs, float x, float y);
float PolarGradientBandInfluence(const Blend2dDataConstant& data, const Float2* inputs, uint32_t i, uint32_t j,
                                 float x, float y);
void ComputeFreeformCartesianWeights(const Blend2dDataConstant& data, float* weights, int32_t* neighbours,
                                     Float2* inputs, float x, float y);
void ComputeBlendNodeWeights(const BlendTreeNodeConstant& node, BlendTreeWorkspace& workspace, float* childWeights,
                             float x, float y);

void EvaluateBlendTree(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output,
                       BlendTreeWorkspace& workspace, const ClipSlots& clips, uint32_t firstLeafSlot);
uint32_t EvaluateBlendTreeNodes(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output,
                                BlendTreeWorkspace& workspace, const ClipSlots& clips, uint32_t firstLeafSlot);
uint32_t CountBlendTreeLeaves(const BlendTreeConstant& tree);
void GetBlendTreeLeafClipIDs(const BlendTreeConstant& tree, uint32_t* destination);
uint32_t MaxActiveLeaves(const BlendTreeConstant& tree);
BlendTreeConstant* CreateSingleClipBlendTree(uint32_t clipID, Allocator& allocator);

BlendTreeInput* CreateBlendTreeInput(Allocator& allocator);
void DestroyBlendTreeInput(BlendTreeInput* input, Allocator& allocator);
BlendTreeOutput* CreateBlendTreeOutput(uint32_t capacity, Allocator& allocator);
void DestroyBlendTreeOutput(BlendTreeOutput* output, Allocator& allocator);
BlendTreeWorkspace* CreateBlendTreeWorkspace(uint32_t capacity, Allocator& allocator);
void DestroyBlendTreeWorkspace(BlendTreeWorkspace* workspace, Allocator& allocator);

// Fills the pair vectors, inverse average magnitudes, magnitudes and neighbour lists of a 2D node from its child
// positions (arrays allocated in the allocator). Directional pairs measure angle and relative magnitude, cartesian
// pairs the position difference; every other child is a neighbour.
void ComputeBlend2dPairTerms(Blend2dDataConstant& data, uint32_t blendType, Allocator& allocator);

} // namespace kinetra
