#pragma once

#include <cstdint>

#include "engine/animation/kinetra/HumanBody.h"

// The humanoid corrections that follow retargeting, on a local pose L and a global pose G of the human skeleton
// (G current for L on entry unless said otherwise) with a scratch pose S:
// - the foot pass pins each foot's IK goal at its animated transform, pushed sideways by the feet spacing;
// - SolveHumanIK turns the body, head and eyes towards the look-at target (clamped to a cone in front of the head),
//   pulls each limb's end bone to its goal position, then turns it to its goal rotation;
// - DistributeLimbTwists shares each limb segment's twist with the bone below it, so skinned limbs do not candy-wrap.
// Only rotations change (and translations of middle and end bones through the limb stretch). Bones the human lacks
// (or nodes without axes) skip their steps; degenerate directions give no turn rather than NaN. Runs inside an
// animator's evaluation, allocates nothing.
namespace kinetra {

// Per IK goal (0 left foot, 1 right foot, 2 left hand, 3 right hand): goal bone, top, middle, end (human bones).
extern const int32_t kLimbTable[4][4];

void FootPass(int side, const Human& human, const xform& avatarX, HumanPose& pose); // side 1 left, 0 right

void DistributeTwist(const Human& human, SkeletonPose& local, SkeletonPose& scratch, int32_t bone, int32_t child,
                     float share);
void DistributeLimbTwists(const Human& human, SkeletonPose& local, SkeletonPose& scratch);
void TransferEndTwist(const Human& human, SkeletonPose& local, SkeletonPose& scratch, int32_t middleBone,
                      int32_t endBone);
void SetGoalRotation(const Human& human, const float4& rotation, int goal, SkeletonPose& local,
                     const SkeletonPose& global, SkeletonPose& scratch);

// The global rotation that turns a bone so that the point its frame looks at (along -axis, at the target's distance
// from origin) moves towards target, scaled by weight.
float4 LookAtDelta(const xform& bone, const float4& origin, const float4& frame, const float4& axis,
                   const float4& target, float weight);
// The look-at target after the cone clamp (clamp weight cx): unchanged inside the cone around the head's forward
// direction, pulled towards it outside.
float4 ClampLookAtTarget(const Human& human, const SkeletonPose& global, const float4& target, float cx);

void SolveHumanIK(const Human& human, const HumanPose& pose, SkeletonPose& local, SkeletonPose& global,
                  SkeletonPose& scratch);

} // namespace kinetra
