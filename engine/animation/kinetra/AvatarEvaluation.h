#pragma once

#include <cstdint>

#include "engine/animation/kinetra/AvatarConstant.h"
#include "engine/animation/kinetra/ClipEvaluation.h"
#include "engine/animation/kinetra/Skeleton.h"
#include "engine/animation/kinetra/StateMachine.h"
#include "engine/animation/kinetra/ValueArray.h"

// The per-animator records of an avatar's evaluation besides the shared constant: what the driver sets before a
// frame (input), what lasts from frame to frame (memory), the passes' scratch (workspace) and what the passes give
// the write-back (output). The binder makes them in that order (memory, input, workspace, output) and attaches the
// controller's memory, workspace and the output's values afterwards.
namespace kinetra {

struct ControllerConstant;
struct ControllerMemory;
struct ControllerWorkspace;

struct AvatarInput {
    GotoStateRequest* m_GotoStateRequests = nullptr; // one per layer; owned, freed with the input
    float m_DeltaTime = 0;                           // seconds this frame, the animator's speed applied
};

struct alignas(16) AvatarMemory {
    OffsetPtr<ControllerMemory> m_ControllerMemory; // attached by the binder, released by it first
    xform m_AvatarX;
    // Human avatars: the point between the feet that root motion keeps in place (animator space of the last
    // frame), how far it lies towards the right foot, and whether no frame with time has run yet.
    float4 m_Pivot{0, 0, 0, 0};
    float m_PivotWeight = 0.5f;
    bool m_FirstEval = true;
    bool m_SkeletonPoseOutputReady = false; // the output's skeleton pose holds this binding's evaluated pose
};

struct alignas(16) AvatarWorkspace {
    // Human avatars: the retargeted, IK-corrected local pose of the human skeleton, its global pose during IK,
    // twist and write-back, and the scratch of IK and twist.
    SkeletonPose* m_HumanLocalPose = nullptr;
    SkeletonPose* m_HumanGlobalPose = nullptr;
    SkeletonPose* m_HumanScratchPose = nullptr;
    // Generic avatars with a root-motion chain: its local and global poses.
    SkeletonPose* m_RootChainLocalPose = nullptr;
    SkeletonPose* m_RootChainGlobalPose = nullptr;
    HumanPose* m_ReferenceHumanPose = nullptr; // an additive clip's reference pose (human avatars)
    ControllerWorkspace* m_ControllerWorkspace = nullptr; // attached by the binder, not owned
    // The fastest left and right foot speeds of the frame's sampled clips (human avatars).
    float m_LeftFootSpeed = 0;
    float m_RightFootSpeed = 0;
    bool m_FeetIK = false; // an evaluated state asks for IK on the feet
};

struct AvatarOutput {
    ValueArray* m_Values = nullptr;        // generic values after the layers; attached by the binder
    SkeletonPose* m_SkeletonPose = nullptr; // global pose of the avatar skeleton
    MotionOutput* m_Motion = nullptr;      // root-motion bone or human
    HumanPose* m_BaseHumanPose = nullptr;  // human: layer 0 and the layers whose body mask holds the root
    HumanPose* m_HumanPose = nullptr;      // human: every layer
    // Ours: the values when nothing animates them (the bind pose), under the values no layer wrote; attached by
    // the binder with the values, borrowed (an animator's are its EvaluationConstant' defaults).
    ValueArray* m_DefaultValues = nullptr;
};

// Any pointer may be null. The three index arrays are allocated here and freed by DestroyAvatarConstant; the
// skeletons, poses and human stay the caller's.
AvatarConstant* CreateAvatarConstant(Skeleton* skeleton, SkeletonPose* skeletonPose, SkeletonPose* defaultPose,
                                     Human* human, Skeleton* rootMotionSkeleton, int32_t rootMotionBoneIndex,
                                     const xform& rootMotionBoneX, Allocator& allocator);
void DestroyAvatarConstant(AvatarConstant* constant, Allocator& allocator);

AvatarInput* CreateAvatarInput(const AvatarConstant& constant, Allocator& allocator);
void DestroyAvatarInput(AvatarInput* input, Allocator& allocator);
AvatarMemory* CreateAvatarMemory(const AvatarConstant& constant, Allocator& allocator);
void DestroyAvatarMemory(AvatarMemory* memory, Allocator& allocator);
AvatarWorkspace* CreateAvatarWorkspace(const AvatarConstant& constant, Allocator& allocator);
void DestroyAvatarWorkspace(AvatarWorkspace* workspace, Allocator& allocator);
// bindingMode: 1 when the animator has a transform hierarchy (the skeleton pose is then made only for a human).
AvatarOutput* CreateAvatarOutput(const AvatarConstant& constant, int32_t bindingMode, Allocator& allocator);
void DestroyAvatarOutput(AvatarOutput* output, Allocator& allocator);

// The human passes of the write pass (each returns at once for an avatar that is not human, the first two also
// without a controller). The human skeleton's poses stay in the animator's space: node 0 stands for the animator's
// own transform, whose children the write-back sets as local transforms, so the pose is built under the identity
// rather than under the memory's m_AvatarX, and the feet spacing is not scaled by the transform's.
// - RetargetHumanPose: the output's poses into the workspace's human local and global poses; with two layers or
//   more the root and hips come from the base human pose and the goals and muscles from the full one. The body is
//   built under the memory's m_AvatarX (the world): the output's human pose receives its root and goals there (the
//   IK pass's, and the scripts' world positions need no conversion). Then, while a state asks for IK on the feet,
//   the foot pass for the left and the right foot (the spacing scaled by m_AvatarX's scale).
// - EvaluateHumanIK: node 0 of the local pose takes the pose's root; with any look-at or goal weight above 0 the
//   IK solve; the weights are then cleared (a script sets them again before each pass).
// - HumanToSkeletonPose: the local pose with its limb twists shared, in the workspace's human global pose (the
//   local pose stays what the next IK pass starts from); then the output skeleton pose becomes the avatar's
//   skeleton pose with node 0 at m_AvatarX and the human nodes written through m_HumanSkeletonIndexArray, the
//   human skeleton's node 1 re-expressed under the world transform of avatar node r (the human root's node, entry
//   0 of the array). When CanWriteHumanSkeleton fails (no counterpart of the human root, no pose to start from, no
//   output skeleton pose) the output skeleton pose is left as it is.
void RetargetHumanPose(const AvatarConstant& avatar, const AvatarInput& input, AvatarOutput& output,
                       AvatarMemory& memory, AvatarWorkspace& workspace, const ControllerConstant* controller);
void EvaluateHumanIK(const AvatarConstant& avatar, const AvatarInput& input, AvatarOutput& output,
                     AvatarMemory& memory, AvatarWorkspace& workspace, const ControllerConstant* controller);
void HumanToSkeletonPose(const AvatarConstant& avatar, const AvatarInput& input, AvatarOutput& output,
                         AvatarMemory& memory, AvatarWorkspace& workspace);
bool CanWriteHumanSkeleton(const AvatarConstant& avatar, const AvatarOutput& output);

} // namespace kinetra
