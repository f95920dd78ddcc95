/*
 * Turns blend parameters into a weight for each clip of a blend tree. ComputeBlend2dPairTerms
 * prepares the magnitudes, pair vectors and neighbour lists that the two freeform rules read at
 * run time. EvaluateBlendTree resets the output and walks the nodes once from the root: an inner
 * node multiplies its own weight into its children's, and a leaf with a positive weight becomes a
 * record. The workspace's child arrays are reused by every inner node, so their contents last for
 * one node only.
 */
#include "engine/animation/kinetra/BlendTree.h"

#include "engine/animation/kinetra/KinetraMath.h"

#include <cmath>
#include <cstring>
#include <new>

namespace kinetra {

namespace {

constexpr float kBlendPi = 3.14159265358979f;

bool AtOrigin(float x, float y) { return x == 0.0f && y == 0.0f; }

// Preparing a node's pair terms measures with the exact root.
float Length2(float x, float y) { return std::sqrt(x * x + y * y); }

// At run time lengths come from the same refined 1/sqrt estimate as every normalisation, so a weight has the same
// bits as the runtime's other vector arithmetic; 0 for the zero vector (the estimate of 1/sqrt(0) is infinite).
float EstimatedLength2(float x, float y) {
    const float d = x * x + y * y;
    return d > 0.0f ? d * RsqrtRefined(d) : 0.0f;
}

} // namespace

// Expects ascending thresholds; each child ramps linearly to 0 at its neighbours. With thresholds
// 0, 1, 3 and x = 1.5, child 1 gets (1.5 - 3) / (1 - 3) = 0.75, child 2 gets (1.5 - 1) / (3 - 1) =
// 0.25, and child 0 gets 0 because the next threshold is already below x.
float Blend1dChildWeight(const float* t, uint32_t count, uint32_t i, float x) {
    // Equal neighbouring thresholds would divide by zero: the nearer child takes the whole weight.
    auto ramp = [](float num, float den) { return den != 0.0f ? num / den : 1.0f; };
    if (t[i] <= x) {
        // The last child has no upper neighbour, so this test must come before t[i + 1] is read.
        if (i + 1 == count) return 1.0f;
        if (t[i + 1] < x) return 0.0f;
        return ramp(x - t[i + 1], t[i] - t[i + 1]);
    }
    // From here x lies below this child's threshold, so its lower neighbour decides. The first
    // child has none and holds its full weight.
    if (i == 0) return 1.0f;
    if (t[i - 1] > x) return 0.0f;
    return ramp(x - t[i - 1], t[i] - t[i - 1]);
}

void ComputeBlend1dWeights(const Blend1dDataConstant& data, float* weights, float x) {
    const uint32_t n = data.m_ChildThresholdArray.m_Count;
    if (n == 0) return;
    const float* t = data.m_ChildThresholdArray.begin();
    // Parameters outside the range play the end child alone: with thresholds 0 to 3, x = 5 becomes
    // 3.
    if (t[0] > x) x = t[0];
    if (t[n - 1] < x) x = t[n - 1];
    for (uint32_t i = 0; i < n; ++i) weights[i] = Blend1dChildWeight(t, n, i, x);
}

// Finds the child closest in direction on each side of the parameter, a and b, and solves
// parameter = wa * ca + wb * cb; what is left of 1 goes to the centre. With children (0,0), (1,0),
// (0,1) and parameter (0.25, 0.5) the weights are 0.25 for the centre, 0.25 for (1,0) and 0.5 for
// (0,1).
void ComputeSimpleDirectionalWeights(const Blend2dDataConstant& data, float* weights, float x, float y) {
    const uint32_t n = data.m_ChildPositionArray.m_Count;
    if (n == 0) return;
    const Float2* c = data.m_ChildPositionArray.begin();
    // Only a, b and the centre are assigned later, so the others need their 0 from here.
    for (uint32_t i = 0; i < n; ++i) weights[i] = 0.0f;
    if (n == 1) {
        weights[0] = 1.0f;
        return;
    }
    // A parameter at the origin has no direction to compare. A child placed there takes
    // everything; otherwise all share equally, 0.25 each for four children.
    if (AtOrigin(x, y)) {
        for (uint32_t i = 0; i < n; ++i)
            if (AtOrigin(c[i].x, c[i].y)) {
                weights[i] = 1.0f;
                return;
            }
        for (uint32_t i = 0; i < n; ++i) weights[i] = 1.0f / static_cast<float>(n);
        return;
    }
    int centre = -1, a = -1, b = -1;
    float bestA = -100000.0f, bestB = -100000.0f;
    for (uint32_t i = 0; i < n; ++i) {
        if (AtOrigin(c[i].x, c[i].y)) {
            if (centre >= 0) return; // two centre children: no weights
            centre = static_cast<int>(i);
            continue;
        }
        // Children at the origin were skipped above, so this length is not 0 when it divides.
        float len = EstimatedLength2(c[i].x, c[i].y);
        float ux = c[i].x / len, uy = c[i].y / len;
        float dot = x * ux + y * uy;
        // Positive when the parameter lies counter-clockwise of the child, which makes the child a
        // candidate for a. A child exactly in line with the parameter gives 0 and counts for b.
        float cross = ux * y - uy * x;
        if (cross > 0.0f) {
            if (dot > bestA) {
                bestA = dot;
                a = static_cast<int>(i);
            }
        } else if (dot > bestB) {
            bestB = dot;
            b = static_cast<int>(i);
        }
    }
    float l = 1.0f;
    if (a >= 0 && b >= 0) {
        const Float2& ca = c[a];
        const Float2& cb = c[b];
        // The determinant of the two-by-two system; it is 0 when both children lie on one line
        // through the origin.
        float v = cb.y * ca.x - cb.x * ca.y;
        // Opposite directions leave the system without a solution: the parameter lies on their line, so the nearer
        // of the two by direction plays alone.
        if (v != 0.0f) {
            float wa = (x * cb.y - y * cb.x) / v;
            float wb = (y * ca.x - x * ca.y) / v;
            l = 1.0f - wa - wb;
            // The parameter lies beyond the line joining the two children, so their weights are
            // scaled back to a sum of 1. For children (1,0) and (0,1) and parameter (1,1), both
            // weights are 1 and l is -1; the result is 0.5 each and nothing for the centre.
            if (l < 0.0f) {
                float s = wa + wb;
                wa /= s;
                wb /= s;
                l = 0.0f;
            } else if (l > 1.0f) {
                // Here wa + wb is negative, so neither child should play and the whole weight goes
                // to the remainder.
                l = 1.0f;
                wa = wb = 0.0f;
            }
            weights[a] = wa;
            weights[b] = wb;
        } else {
            // The share is how far the parameter reaches along the nearer child's direction,
            // relative to that child's distance. For children (2,0) and (-2,0) and parameter (0.5,
            // 0.5), the first is nearer with a dot of 0.5, giving 0.5 / 2 = 0.25 and leaving 0.75.
            int near = bestA >= bestB ? a : b;
            float len = EstimatedLength2(c[near].x, c[near].y);
            float share = (bestA >= bestB ? bestA : bestB) / len;
            if (share > 1.0f) share = 1.0f;
            if (share < 0.0f) share = 0.0f;
            weights[near] = share;
            l = 1.0f - share;
        }
    }
    // Without a centre child the remainder is added to every child, a and b included, so the total
    // stays the same.
    if (centre >= 0) weights[centre] = l;
    else
        for (uint32_t i = 0; i < n; ++i) weights[i] += l / static_cast<float>(n);
}

// Tells how much of child i is left when moving from i towards j: about 1 at child i and 0 at
// child j, measured in angle and relative magnitude. For i at (1,0), j at (3,0) and parameter
// (2,0), the pair vector is (0, 1) and m is 0.5, so the result is 1 - 0.5 * (2 - 1) * 1 = 0.5.
// Both inputs[i] and inputs[j] must be filled already.
float PolarGradientBandInfluence(const Blend2dDataConstant& data, const Float2* inputs, uint32_t i, uint32_t j,
                                 float x, float y) {
    const uint32_t n = data.m_ChildPositionArray.m_Count;
    const Float2* c = data.m_ChildPositionArray.begin();
    const Float2& pair = data.m_ChildPairVectorArray[i + j * n];
    float vx = pair.x, vy = pair.y;
    float m = data.m_ChildPairAvgMagInvArray[i + j * n];
    float a = inputs[i].x;
    const float f = EstimatedLength2(x, y);
    // A child at the origin has no direction, so the angle stored for its pairs is 0. The angle
    // between the other child and the parameter stands in for it. When the parameter itself is at
    // the origin, its angle is taken as the full pair angle, and a pair without an angle between
    // its children is judged by magnitude alone.
    if (AtOrigin(c[i].x, c[i].y)) vx = inputs[j].x;
    else if (AtOrigin(c[j].x, c[j].y)) vx = inputs[i].x;
    else if (vx == 0.0f) a = 0.0f;
    else if (AtOrigin(x, y)) a = vx;
    float den = vx * vx + vy * vy;
    if (den == 0.0f) return 1.0f; // two children at one place bound nothing
    return 1.0f - (a * vx + m * (f - data.m_ChildMagnitudeArray[i]) * vy) / den;
}

// The first loop stores each child's signed angle to the parameter and the magnitude difference;
// the second takes the smallest influence over the neighbours. The loops cannot be merged, because
// PolarGradientBandInfluence also reads the inputs of child j.
void ComputeFreeformDirectionalWeights(const Blend2dDataConstant& data, float* weights, int32_t*, Float2* inputs,
                                       float x, float y) {
    const uint32_t n = data.m_ChildPositionArray.m_Count;
    if (n == 0) return;
    const Float2* c = data.m_ChildPositionArray.begin();
    const float f = EstimatedLength2(x, y);
    for (uint32_t i = 0; i < n; ++i) {
        float mag = data.m_ChildMagnitudeArray[i];
        // No angle exists when either point is the origin, and dividing by its zero length below
        // must be avoided.
        if (AtOrigin(x, y) || AtOrigin(c[i].x, c[i].y)) {
            inputs[i] = {0.0f, f - mag};
            continue;
        }
        float cl = EstimatedLength2(c[i].x, c[i].y);
        float cosA = (c[i].x * x + c[i].y * y) / (cl * f);
        // Rounding can push the cosine slightly past 1, where acos would return NaN and spoil the
        // sum of all weights.
        if (cosA > 1.0f) cosA = 1.0f;
        if (cosA < -1.0f) cosA = -1.0f;
        float angle = std::acos(cosA);
        // acos gives only 0 to pi; the cross product supplies the side. The sign follows the same
        // convention as the pair angles from ComputeBlend2dPairTerms, which the influence
        // multiplies with this one.
        if (c[i].x * y - c[i].y * x < 0.0f) angle = -angle;
        inputs[i] = {angle, f - mag};
    }
    float sum = 0.0f;
    for (uint32_t i = 0; i < n; ++i) {
        // The direction alone sets an upper limit: 1 for a child in line with the parameter, 0.5
        // at a right angle, 0 for one straight behind it.
        float w = 1.0f - std::fabs(inputs[i].x) / kBlendPi;
        const MotionNeighborList& list = data.m_ChildNeighborListArray[i];
        for (uint32_t k = 0; k < list.m_NeighborArray.m_Count; ++k) {
            uint32_t j = list.m_NeighborArray[k];
            if (j >= n) continue;
            float h = PolarGradientBandInfluence(data, inputs, i, j, x, y);
            // No later neighbour can raise the minimum, so a child that reaches 0 is finished.
            if (h <= 0.0f) {
                w = 0.0f;
                break;
            }
            if (h < w) w = h;
        }
        weights[i] = w;
        sum += w;
    }
    // Dividing by the sum makes the weights add up to 1; when every child came out at 0 they share
    // equally instead.
    for (uint32_t i = 0; i < n; ++i) weights[i] = sum > 0.0f ? weights[i] / sum : 1.0f / static_cast<float>(n);
}

// For each child, projects the offset from child to parameter onto the vector to each neighbour
// and keeps the smallest remaining share. With children at x = 0 and x = 4 and parameter x = 1,
// the first gets 1 - 4 / 16 = 0.75 and the second 1 - 12 / 16 = 0.25.
void ComputeFreeformCartesianWeights(const Blend2dDataConstant& data, float* weights, int32_t*, Float2* inputs,
                                     float x, float y) {
    const uint32_t n = data.m_ChildPositionArray.m_Count;
    if (n == 0) return;
    const Float2* c = data.m_ChildPositionArray.begin();
    for (uint32_t i = 0; i < n; ++i) inputs[i] = {x - c[i].x, y - c[i].y};
    float sum = 0.0f;
    for (uint32_t i = 0; i < n; ++i) {
        float w = 1.0f;
        const MotionNeighborList& list = data.m_ChildNeighborListArray[i];
        for (uint32_t k = 0; k < list.m_NeighborArray.m_Count; ++k) {
            uint32_t j = list.m_NeighborArray[k];
            if (j == i || j >= n) continue;
            const Float2& v = data.m_ChildPairVectorArray[i + j * n];
            // The stored factor is one over the squared distance between the two children, so the
            // product is the fraction of the way from i to j. For two children at one place the
            // factor is 0, and the pair sets no limit.
            float h = 1.0f - data.m_ChildPairAvgMagInvArray[i + j * n] * (inputs[i].x * v.x + inputs[i].y * v.y);
            if (h < 0.0f) {
                w = 0.0f;
                break;
            }
            if (h < w) w = h;
        }
        weights[i] = w;
        sum += w;
    }
    // Every weight 0 (cannot happen with consistent pair terms): share out evenly, as the directional rule does.
    for (uint32_t i = 0; i < n; ++i) weights[i] = sum > 0.0f ? weights[i] * (1.0f / sum) : 1.0f / static_cast<float>(n);
}

// A node without data for its blend type, or with a type not listed, leaves childWeights as the
// caller filled it, which is why the caller zeroes it first. A 1D node ignores y.
void ComputeBlendNodeWeights(const BlendTreeNodeConstant& node, BlendTreeWorkspace& workspace, float* childWeights,
                             float x, float y) {
    const Blend2dDataConstant* data2d = node.m_Blend2dData.Get();
    switch (node.m_BlendType) {
    case kBlend1d:
        if (const Blend1dDataConstant* data = node.m_Blend1dData.Get()) ComputeBlend1dWeights(*data, childWeights, x);
        break;
    case kBlendSimpleDirectional2d:
        if (data2d != nullptr) ComputeSimpleDirectionalWeights(*data2d, childWeights, x, y);
        break;
    case kBlendFreeformDirectional2d:
        if (data2d != nullptr)
            ComputeFreeformDirectionalWeights(*data2d, childWeights, workspace.m_ChildNeighbors,
                                              workspace.m_ChildInputs, x, y);
        break;
    case kBlendFreeformCartesian2d:
        if (data2d != nullptr)
            ComputeFreeformCartesianWeights(*data2d, childWeights, workspace.m_ChildNeighbors,
                                            workspace.m_ChildInputs, x, y);
        break;
    default: break;
    }
}

// Visits the nodes in array order, so a parent must come before its children: a node's weight has
// to be written before its turn. Returns the number of records filled and adds to m_Duration,
// which the caller must have reset.
uint32_t EvaluateBlendTreeNodes(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output,
                                BlendTreeWorkspace& workspace, const ClipSlots& clips, uint32_t firstLeafSlot) {
    const uint32_t nodeCount = tree.m_NodeArray.m_Count;
    float* nodeWeights = workspace.m_NodeWeights;
    // The root plays in full, so every weight below it is a share of 1.
    nodeWeights[0] = 1.0f;
    uint32_t leaf = 0, written = 0;
    for (uint32_t k = 0; k < nodeCount; ++k) {
        const BlendTreeNodeConstant& node = *tree.m_NodeArray[k].Get();
        const uint32_t childCount = node.m_ChildIndices.m_Count;
        if (node.m_ClipID == kNoClip) {
            if (childCount == 0) continue;
            // Children get no weight unless the parameters are found: a missing parameter must not hand down
            // weights left over from another node.
            float* childWeights = workspace.m_ChildWeights;
            for (uint32_t c = 0; c < childCount; ++c) childWeights[c] = 0.0f;
            int32_t xi = FindValueIndex(input.m_ValueConstant, node.m_BlendEventID);
            if (xi >= 0 && input.m_Values != nullptr) {
                float x = GetFloatValue(*input.m_Values, input.m_ValueConstant->m_ValueArray[xi]);
                if (node.m_BlendType == kBlend1d) {
                    ComputeBlendNodeWeights(node, workspace, childWeights, x, 0.0f);
                } else {
                    // A 2D node needs both parameters; when the second is missing, the children
                    // keep the zeros set above.
                    int32_t yi = FindValueIndex(input.m_ValueConstant, node.m_BlendEventYID);
                    if (yi >= 0) {
                        float y = GetFloatValue(*input.m_Values, input.m_ValueConstant->m_ValueArray[yi]);
                        ComputeBlendNodeWeights(node, workspace, childWeights, x, y);
                    }
                }
            }
            // Weights multiply down the tree: a child with 0.25 under a node with 0.5 ends at
            // 0.125. Indices outside the node array are skipped to keep the write in bounds.
            for (uint32_t c = 0; c < childCount; ++c) {
                uint32_t child = node.m_ChildIndices[c];
                if (child < nodeCount) nodeWeights[child] = childWeights[c] * nodeWeights[k];
            }
            continue;
        }
        const float w = nodeWeights[k];
        // Leaves without weight take no record, and once the output is full further leaves are
        // dropped and add nothing to the duration.
        if (w > 0.0f && written < output.m_Capacity) {
            uint32_t slot = firstLeafSlot + leaf;
            // A slot without a clip counts as length 0: the leaf is still recorded with its weight
            // but contributes no duration.
            const ClipMuscleConstant* clip = slot < clips.m_Count ? clips.m_Clips[slot] : nullptr;
            float length = clip != nullptr ? clip->m_StopTime - clip->m_StartTime : 0.0f;
            BlendTreeLeaf& record = output.m_Leaves[written++];
            record.m_Weight = w;
            record.m_ClipID = node.m_ClipID;
            // m_Duration scales the clip's length, and a negative product means backward play. A
            // clip of length 2 with factor -0.5 and weight 0.5 is marked reversed and adds |-1| *
            // 0.5 = 0.5 to the duration.
            record.m_Reverse = length * node.m_Duration < 0.0f;
            record.m_Mirror = node.m_Mirror;
            record.m_CycleOffset = node.m_CycleOffset;
            output.m_Duration += std::fabs(length * node.m_Duration) * w;
        }
        // Counts leaves that were not recorded too, because clip slots are assigned to all leaves
        // in node order. Skipping one would shift every later leaf to the wrong clip.
        ++leaf;
    }
    return written;
}

void EvaluateBlendTree(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output,
                       BlendTreeWorkspace& workspace, const ClipSlots& clips, uint32_t firstLeafSlot) {
    // Every record is marked empty first, so those after the last one written cannot show leaves
    // of an earlier evaluation.
    for (uint32_t i = 0; i < output.m_Capacity; ++i) output.m_Leaves[i].m_ClipID = kNoClip;
    output.m_Duration = 0.0f;
    uint32_t written = 0;
    // The node weights are indexed by node without a further test, so a workspace smaller than the
    // tree means no evaluation at all.
    if (tree.m_NodeArray.m_Count > 0 && workspace.m_Capacity >= tree.m_NodeArray.m_Count)
        written = EvaluateBlendTreeNodes(tree, input, output, workspace, clips, firstLeafSlot);
    // With no leaf playing, the duration becomes 1 rather than the 0 it was reset to.
    if (written == 0) output.m_Duration = 1.0f;
}

uint32_t CountBlendTreeLeaves(const BlendTreeConstant& tree) {
    uint32_t n = 0;
    for (uint32_t k = 0; k < tree.m_NodeArray.m_Count; ++k)
        if (tree.m_NodeArray[k].Get()->m_ClipID != kNoClip) ++n;
    return n;
}

// Writes the IDs in node order, the same order in which EvaluateBlendTreeNodes assigns clip slots.
// The destination must have room for CountBlendTreeLeaves entries.
void GetBlendTreeLeafClipIDs(const BlendTreeConstant& tree, uint32_t* destination) {
    uint32_t n = 0;
    for (uint32_t k = 0; k < tree.m_NodeArray.m_Count; ++k)
        if (tree.m_NodeArray[k].Get()->m_ClipID != kNoClip) destination[n++] = tree.m_NodeArray[k].Get()->m_ClipID;
}

namespace {
// Bounds how many leaves below node k can have weight at once. A 1D node blends at most two
// neighbouring children, so its bound is the largest sum of two neighbours; other types may play
// all children, so theirs add up. Children with bounds 1, 3 and 2 give 5 under a 1D node and 6
// under a 2D one.
uint32_t MaxActiveLeavesOf(const BlendTreeConstant& tree, uint32_t k, int depth) {
    const BlendTreeNodeConstant& node = *tree.m_NodeArray[k].Get();
    uint32_t m = node.m_ClipID != kNoClip ? 1 : 0;
    if (depth > 64) return m; // children always follow their parent; a deeper chain is not a valid tree
    uint32_t previous = 0;
    for (uint32_t c = 0; c < node.m_ChildIndices.m_Count; ++c) {
        uint32_t child = node.m_ChildIndices[c];
        // Going only to higher indices keeps the recursion from looping on a child that refers
        // back to its parent.
        if (child <= k || child >= tree.m_NodeArray.m_Count) continue;
        uint32_t mc = MaxActiveLeavesOf(tree, child, depth + 1);
        if (node.m_BlendType == kBlend1d) {
            if (mc + previous > m) m = mc + previous;
            previous = mc;
        } else {
            m += mc;
        }
    }
    return m;
}
} // namespace

uint32_t MaxActiveLeaves(const BlendTreeConstant& tree) {
    return tree.m_NodeArray.m_Count == 0 ? 0 : MaxActiveLeavesOf(tree, 0, 0);
}

// Builds a tree whose root is itself the leaf, so evaluation gives the clip the full weight of 1
// without any parameter. The tree, the node and the one-entry pointer array are three separate
// allocations.
BlendTreeConstant* CreateSingleClipBlendTree(uint32_t clipID, Allocator& allocator) {
    auto* tree = new (allocator.Allocate(sizeof(BlendTreeConstant), 16)) BlendTreeConstant();
    auto* node = new (allocator.Allocate(sizeof(BlendTreeNodeConstant), 16)) BlendTreeNodeConstant();
    auto* slots = new (allocator.Allocate(sizeof(OffsetPtr<BlendTreeNodeConstant>), 16))
        OffsetPtr<BlendTreeNodeConstant>();
    node->m_ClipID = clipID;
    // A factor of 1 keeps the clip's own length and direction.
    node->m_Duration = 1.0f;
    slots->Set(node);
    tree->m_NodeArray.m_Count = 1;
    tree->m_NodeArray.m_Data.Set(slots);
    return tree;
}

BlendTreeInput* CreateBlendTreeInput(Allocator& allocator) {
    return new (allocator.Allocate(sizeof(BlendTreeInput), 16)) BlendTreeInput();
}

void DestroyBlendTreeInput(BlendTreeInput* input, Allocator& allocator) {
    if (input != nullptr) allocator.Deallocate(input);
}

// With capacity 0 the leaf pointer stays null, which DestroyBlendTreeOutput tests for.
BlendTreeOutput* CreateBlendTreeOutput(uint32_t capacity, Allocator& allocator) {
    auto* output = new (allocator.Allocate(sizeof(BlendTreeOutput), 16)) BlendTreeOutput();
    output->m_Capacity = capacity;
    if (capacity > 0) {
        output->m_Leaves = static_cast<BlendTreeLeaf*>(allocator.Allocate(sizeof(BlendTreeLeaf) * capacity, 16));
        // Zero-filled, clip ID 0 included: the evaluation marks every record unfilled before it writes any.
        std::memset(static_cast<void*>(output->m_Leaves), 0, sizeof(BlendTreeLeaf) * capacity);
    }
    return output;
}

void DestroyBlendTreeOutput(BlendTreeOutput* output, Allocator& allocator) {
    if (output == nullptr) return;
    if (output->m_Leaves != nullptr) allocator.Deallocate(output->m_Leaves);
    allocator.Deallocate(output);
}

// One capacity sizes all four arrays, although one is indexed by node and the others by child. It
// must be at least the tree's node count, or EvaluateBlendTree skips the tree.
BlendTreeWorkspace* CreateBlendTreeWorkspace(uint32_t capacity, Allocator& allocator) {
    auto* ws = new (allocator.Allocate(sizeof(BlendTreeWorkspace), 16)) BlendTreeWorkspace();
    ws->m_Capacity = capacity;
    if (capacity > 0) {
        ws->m_NodeWeights = static_cast<float*>(allocator.Allocate(sizeof(float) * capacity, 16));
        ws->m_ChildWeights = static_cast<float*>(allocator.Allocate(sizeof(float) * capacity, 16));
        ws->m_ChildNeighbors = static_cast<int32_t*>(allocator.Allocate(sizeof(int32_t) * capacity, 16));
        ws->m_ChildInputs = static_cast<Float2*>(allocator.Allocate(sizeof(Float2) * capacity, 16));
        for (uint32_t i = 0; i < capacity; ++i) {
            ws->m_NodeWeights[i] = 0.0f;
            ws->m_ChildWeights[i] = 0.0f;
            ws->m_ChildNeighbors[i] = -1;
            ws->m_ChildInputs[i] = Float2{};
        }
    }
    return ws;
}

void DestroyBlendTreeWorkspace(BlendTreeWorkspace* ws, Allocator& allocator) {
    if (ws == nullptr) return;
    allocator.Deallocate(ws->m_NodeWeights);
    allocator.Deallocate(ws->m_ChildWeights);
    allocator.Deallocate(ws->m_ChildNeighbors);
    allocator.Deallocate(ws->m_ChildInputs);
    allocator.Deallocate(ws);
}

// Fills the tables the freeform rules look up; the child positions must be set before the call.
// Entry i + j * n describes the step from child i to child j, so exchanging i and j reverses the
// vector, and readers must use the same index order.
void ComputeBlend2dPairTerms(Blend2dDataConstant& data, uint32_t blendType, Allocator& allocator) {
    const uint32_t n = data.m_ChildPositionArray.m_Count;
    const Float2* c = data.m_ChildPositionArray.begin();
    // Without children each table still gets room for one element, so no allocation has size 0.
    auto* mags = static_cast<float*>(allocator.Allocate(sizeof(float) * (n ? n : 1), 4));
    auto* pairs = static_cast<Float2*>(allocator.Allocate(sizeof(Float2) * (n ? n * n : 1), 4));
    auto* inv = static_cast<float*>(allocator.Allocate(sizeof(float) * (n ? n * n : 1), 4));
    auto* lists = static_cast<MotionNeighborList*>(allocator.Allocate(sizeof(MotionNeighborList) * (n ? n : 1), 16));
    for (uint32_t i = 0; i < n; ++i) mags[i] = Length2(c[i].x, c[i].y);
    for (uint32_t i = 0; i < n; ++i) {
        for (uint32_t j = 0; j < n; ++j) {
            Float2 v{};
            float m = 0.0f;
            if (blendType == kBlendFreeformCartesian2d) {
                v = {c[j].x - c[i].x, c[j].y - c[i].y};
                // The squared length is kept on purpose: multiplied by a dot product with v, its
                // inverse gives a fraction of the distance directly.
                float d = v.x * v.x + v.y * v.y;
                m = d > 0.0f ? 1.0f / d : 0.0f;
            } else {
                // Magnitudes are compared relative to their average, so a pair's vector does not
                // depend on the overall scale. Magnitudes 1 and 3 have average 2 and give (3 - 1)
                // / 2 = 1. Two children at the origin have average 0, and m stays 0.
                float avg = (mags[i] + mags[j]) * 0.5f;
                m = avg > 0.0f ? 1.0f / avg : 0.0f;
                float angle = 0.0f;
                // The angle stays 0 when either child is at the origin, which also avoids dividing
                // by a zero magnitude. PolarGradientBandInfluence supplies a substitute angle at
                // run time.
                if (!AtOrigin(c[i].x, c[i].y) && !AtOrigin(c[j].x, c[j].y)) {
                    float cosA = (c[i].x * c[j].x + c[i].y * c[j].y) / (mags[i] * mags[j]);
                    cosA = cosA > 1.0f ? 1.0f : (cosA < -1.0f ? -1.0f : cosA);
                    angle = std::acos(cosA);
                    if (c[i].x * c[j].y - c[i].y * c[j].x < 0.0f) angle = -angle;
                }
                v = {angle, (mags[j] - mags[i]) * m};
            }
            pairs[i + j * n] = v;
            inv[i + j * n] = m;
        }
        // The list memory is raw, so each element is constructed before its members are set.
        new (&lists[i]) MotionNeighborList();
        auto* neighbours = static_cast<uint32_t*>(allocator.Allocate(sizeof(uint32_t) * (n ? n : 1), 4));
        uint32_t count = 0;
        // Every other child is listed as a neighbour, so the run-time rules test all pairs; three
        // children give lists of two.
        for (uint32_t j = 0; j < n; ++j)
            if (j != i) neighbours[count++] = j;
        lists[i].m_NeighborArray.m_Count = count;
        lists[i].m_NeighborArray.m_Data.Set(neighbours);
    }
    data.m_ChildMagnitudeArray.m_Count = n;
    data.m_ChildMagnitudeArray.m_Data.Set(mags);
    data.m_ChildPairVectorArray.m_Count = n * n;
    data.m_ChildPairVectorArray.m_Data.Set(pairs);
    data.m_ChildPairAvgMagInvArray.m_Count = n * n;
    data.m_ChildPairAvgMagInvArray.m_Data.Set(inv);
    data.m_ChildNeighborListArray.m_Count = n;
    data.m_ChildNeighborListArray.m_Data.Set(lists);
}

} // namespace kinetra
