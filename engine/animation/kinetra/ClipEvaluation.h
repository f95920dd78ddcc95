#pragma once

#include <cstdint>

#include "engine/animation/kinetra/HumanPose.h"
#include "engine/animation/kinetra/ValueArray.h"

// Sampling a muscle clip's curve stores (streamed cubic segments, dense samples, constants) at a time, the clip
// time rule (loop, cycle offset, reverse), the motion, root and goal transforms of a clip, and the root-motion
// record (MotionOutput) with its reset, copy, blend and layer operations. The clip constant is shared read-only;
// each animator keeps one ClipMemory (the streamed cursor) per clip slot.
namespace kinetra {

// Generic root motion projects the clip's motion start and stop the same way every frame: the results are kept
// with the clip constant's fields they came from, and made again whenever one of those differs.
struct ClipMotionEnds {
    bool m_Ready = false;
    // What they came from: the motion start and stop, the orientation offset and level, the option flags.
    xform m_Start, m_Stop;
    float m_OffsetY = 0, m_Level = 0;
    uint32_t m_Options = 0;
    // The orientation offset, the start's yaw, and the projected start and stop.
    float4 m_Offset, m_StartYaw;
    xform m_ProjectedStart, m_ProjectedStop;
};

struct ClipMemory {
    float* m_Cache = nullptr; // five floats per streamed curve: start time, c0, c1, c2, c3
    uint32_t m_CacheCount = 0;
    float m_CacheTime = 0;
    uint32_t m_Cursor = 0;
    uint32_t m_ConstantCount = 0;
    ClipMotionEnds m_MotionEnds;
};

struct ClipOutput {
    float* m_Values = nullptr;
    uint32_t m_Count = 0;
};

// Whether the stores' counts fit their data; a clip that fails samples nothing and counts no curves.
bool IsClipConsistent(const Clip& clip);
ClipMemory* CreateClipMemory(const Clip& clip, uint32_t totalCurveCount, Allocator& allocator);
void DestroyClipMemory(ClipMemory* memory, Allocator& allocator);
ClipOutput* CreateClipOutput(uint32_t count, Allocator& allocator);
void DestroyClipOutput(ClipOutput* output, Allocator& allocator);
void SeekStreamedClip(const StreamedClip& clip, ClipMemory& memory, float time);
void SampleClip(const Clip& clip, float time, ClipMemory& memory, float* destination);
float SampleClipCurve(const Clip& clip, float time, ClipMemory& memory, uint32_t index);
uint32_t ClipCurveCount(const ClipMuscleConstant& clip);

float ComputeClipTime(float normalizedTime, float startTime, float stopTime, float cycleOffset, bool loop,
                      bool reverse, float& outNormalized, float& outCycles);

bool ClipHasMotionCurves(const ClipMuscleConstant& clip);
xform ClipMotionXAt(const ClipMuscleConstant& clip, ClipMemory& memory, float time);
xform ClipRootXAt(const ClipMuscleConstant& clip, ClipMemory& memory, float time);
xform ClipGoalXAt(const ClipMuscleConstant& clip, ClipMemory& memory, float time, int goal);
// values: one per clip curve (count of them); entries past the count read as missing.
void HumanPoseFromClipValues(const ClipMuscleConstant& clip, const float* values, uint32_t count, HumanPose& pose);
// The same from the clip's start values (m_ValueArrayDelta); entries past the list read as missing.
void HumanPoseFromClipStartValues(const ClipMuscleConstant& clip, HumanPose& pose);

struct MotionOutput {
    xform m_DX;
    xform m_MotionX;
    xform m_MotionStartX;
    xform m_MotionStopX;
    xform m_PrevRootX;
    xform m_PrevLeftFootX;
    xform m_PrevRightFootX;
    float m_GravityWeight = 0;
};

void ResetMotionOutput(MotionOutput& motion);
void CopyMotionOutput(MotionOutput& destination, const MotionOutput& source, bool rootMotion, bool human,
                      const HumanPoseMask& mask);
void BlendMotionOutputs(MotionOutput& destination, const MotionOutput* const* sources, const float* weights,
                        uint32_t count, bool rootMotion, bool human, const HumanPoseMask& mask);
void AddMotionOutputLayer(MotionOutput& destination, const MotionOutput& source, float weight, bool rootMotion,
                          bool human, const HumanPoseMask& mask);
void OverrideMotionOutputLayer(MotionOutput& destination, const MotionOutput& source, float weight, bool rootMotion,
                               bool human, const HumanPoseMask& mask);

struct ClipMotionInput {
    float m_Time = 0;
    float m_PreviousTime = 0;
    bool m_Reverse = false;
    bool m_Mirror = false; // the leaf asks for the clip mirrored
    float m_CycleOffset = 0;
};

// Root motion of a clip for an avatar with a root-motion node: m_DX from the previous frame to this one, with the
// clip's root-motion options (keep original orientation/height/position, loop blends, level, orientation offset).
// The motion node is sampled at the previous and the current time (before the frame's row), the projected start
// and stop kept in the clip memory.
void EvaluateGenericClipMotion(const ClipMuscleConstant& clip, const ClipMotionInput& input, MotionOutput& output,
                               ClipMemory& memory);
// The same in two steps, for a caller that samples the whole clip at the current time anyway: the motion node at
// the previous time (taken before the frame's row, so the stream is sought forward as before), then the motion from
// it and the current node read from the row (ClipMotionXFromSamples with SampleClip's row at the clip time).
xform GenericClipPreviousMotionX(const ClipMuscleConstant& clip, const ClipMotionInput& input, ClipMemory& memory);
xform ClipMotionXFromSamples(const ClipMuscleConstant& clip, ClipMemory& memory, float time, const float* samples);
void EvaluateGenericClipMotion(const ClipMuscleConstant& clip, const ClipMotionInput& input, const xform& previous,
                               const xform& current, MotionOutput& output);
// The same with the projected start and stop kept in the clip memory between frames (the same values).
void EvaluateGenericClipMotion(const ClipMuscleConstant& clip, const ClipMotionInput& input, const xform& previous,
                               const xform& current, MotionOutput& output, ClipMemory& memory);

// The motion a human clip without motion curves hands to the object, derived from its body root (and feet, for
// the height from feet) under the clip's options: a translation and a rotation about y, scale 1.
xform MotionFromBodyRoot(const ClipMuscleConstant& clip, const xform& root, const xform& leftFoot,
                         const xform& rightFoot);
// The body root and the feet (relative to the root) at the previous frame's clip time, into m_PrevRootX,
// m_PrevLeftFootX and m_PrevRightFootX. Runs before EvaluateHumanClip.
void ClipPreviousRootAndFeet(const ClipMuscleConstant& clip, const ClipMotionInput& input, MotionOutput& output,
                             ClipMemory& memory);
// A human clip's frame: the pose from the sampled values (count of them) with the loop pose applied, expressed
// relative to the clip's current motion; m_DX from the previous to this frame (one loop wrap counted at most);
// m_MotionX; the previous feet relative to the previous motion; everything mirrored when the leaf's and the clip's
// mirror flags differ (m_MotionX excepted).
void EvaluateHumanClip(const ClipMuscleConstant& clip, const ClipMotionInput& input, const float* values,
                       uint32_t count, MotionOutput& output, HumanPose& pose, ClipMemory& memory);

} // namespace kinetra
