/*
 * Makes and frees the records an animator needs beside its avatar constant, and runs the three
 * human passes on them. RetargetHumanPose builds the human skeleton's local pose from the output's
 * human poses, EvaluateHumanIK corrects that local pose in place, and HumanToSkeletonPose writes a
 * copy of it into the output's avatar skeleton pose. The passes share the workspace's human poses,
 * so each relies on what the one before left there. What a record owns must be freed through the
 * allocator that made it.
 */
#include "engine/animation/kinetra/AvatarEvaluation.h"

#include "engine/animation/kinetra/Controller.h"
#include "engine/animation/kinetra/HumanIK.h"
#include "engine/animation/kinetra/HumanPose.h"
#include "engine/animation/kinetra/KinetraAllocator.h"

namespace kinetra {

namespace {

// AvatarMemory and AvatarWorkspace are declared alignas(16), so they must not be placed at a
// smaller alignment.
template <class T> T* NewAligned16(Allocator& allocator) { return memory::NewRecord<T>(allocator, 16); }

// One index per node of source: the node of target with the same ID, or -1.
void MapNodes(BlobArray<int32_t>& out, const Skeleton& source, const Skeleton& target, Allocator& allocator) {
    // An empty source leaves the array with count 0 and no allocation, which FreeArray accepts.
    out.m_Count = source.m_Count;
    if (source.m_Count == 0) return;
    auto* data = static_cast<int32_t*>(allocator.Allocate(sizeof(int32_t) * source.m_Count, alignof(int32_t)));
    MapSkeletonNodesByID(data, source, target);
    out.m_Data.Set(data);
}

// Clearing the pointer and the count lets a second call on the same array do nothing.
void FreeArray(BlobArray<int32_t>& array, Allocator& allocator) {
    if (!array.m_Data.IsNull()) allocator.Deallocate(array.m_Data.Get());
    array.m_Data.Set(nullptr);
    array.m_Count = 0;
}

HumanPose* NewHumanPose(Allocator& allocator) {
    HumanPose* pose = NewAligned16<HumanPose>(allocator);
    InitHumanPose(*pose);
    return pose;
}

void Free(void* p, Allocator& allocator) {
    if (p != nullptr) allocator.Deallocate(p);
}

} // namespace

// The index arrays depend on the kind of avatar: with a human the two human maps are made, without
// one only the root-motion chain's map. A human avatar therefore gets no chain map even when a
// root-motion node is given.
AvatarConstant* CreateAvatarConstant(Skeleton* skeleton, SkeletonPose* skeletonPose, SkeletonPose* defaultPose,
                                     Human* human, Skeleton* rootMotionSkeleton, int32_t rootMotionBoneIndex,
                                     const xform& rootMotionBoneX, Allocator& allocator) {
    AvatarConstant* constant = NewAligned16<AvatarConstant>(allocator);
    constant->m_AvatarSkeleton.Set(skeleton);
    constant->m_AvatarSkeletonPose.Set(skeletonPose);
    constant->m_DefaultPose.Set(defaultPose);
    constant->m_Human.Set(human);
    constant->m_RootMotionSkeleton.Set(rootMotionSkeleton);
    constant->m_RootMotionBoneIndex = rootMotionBoneIndex;
    constant->m_RootMotionBoneX = rootMotionBoneX;
    if (human != nullptr) {
        // The caller passes the avatar skeleton with a human.
        const Skeleton* humanSkeleton = human->m_Skeleton.Get();
        if (humanSkeleton != nullptr && skeleton != nullptr) {
            MapNodes(constant->m_HumanSkeletonIndexArray, *humanSkeleton, *skeleton, allocator);
            BlobArray<int32_t>& reverse = constant->m_HumanSkeletonReverseIndexArray;
            // The reverse map has one entry per avatar node, whereas the forward map has one per
            // human node.
            reverse.m_Count = skeleton->m_Count;
            if (skeleton->m_Count > 0) {
                auto* data =
                    static_cast<int32_t*>(allocator.Allocate(sizeof(int32_t) * skeleton->m_Count, alignof(int32_t)));
                // Inverts the forward map made just above, so MapNodes has to run first.
                InvertNodeIndexMap(data, constant->m_HumanSkeletonIndexArray.m_Data.Get(), *humanSkeleton, *skeleton);
                reverse.m_Data.Set(data);
            }
        }
    } else if (rootMotionBoneIndex != -1 && rootMotionSkeleton != nullptr && skeleton != nullptr) {
        MapNodes(constant->m_RootMotionSkeletonIndexArray, *rootMotionSkeleton, *skeleton, allocator);
    }
    return constant;
}

// The arrays go before the record, since their pointers are stored inside it. The skeletons, poses
// and human are left alone because the caller owns them.
void DestroyAvatarConstant(AvatarConstant* constant, Allocator& allocator) {
    if (constant == nullptr) return;
    FreeArray(constant->m_HumanSkeletonIndexArray, allocator);
    FreeArray(constant->m_HumanSkeletonReverseIndexArray, allocator);
    FreeArray(constant->m_RootMotionSkeletonIndexArray, allocator);
    allocator.Deallocate(constant);
}

AvatarInput* CreateAvatarInput(const AvatarConstant&, Allocator& allocator) {
    return memory::NewRecord<AvatarInput>(allocator, 4);
}

void DestroyAvatarInput(AvatarInput* input, Allocator& allocator) {
    if (input == nullptr) return;
    // The requests are null until someone attaches them, which Free allows for.
    Free(input->m_GotoStateRequests, allocator);
    allocator.Deallocate(input);
}

AvatarMemory* CreateAvatarMemory(const AvatarConstant&, Allocator& allocator) {
    return NewAligned16<AvatarMemory>(allocator);
}

void DestroyAvatarMemory(AvatarMemory* memory, Allocator& allocator) {
    if (memory != nullptr) allocator.Deallocate(memory);
}

// A human avatar gets the human poses and never the chain poses, even when it also has a
// root-motion chain. A generic avatar gets the chain poses only when it has both a root-motion
// node and a chain skeleton.
AvatarWorkspace* CreateAvatarWorkspace(const AvatarConstant& constant, Allocator& allocator) {
    AvatarWorkspace* workspace = NewAligned16<AvatarWorkspace>(allocator);
    if (IsHumanAvatar(constant)) {
        // A human avatar without an avatar skeleton keeps null poses. HasHumanPoses then fails,
        // and the human passes return at once.
        if (constant.m_AvatarSkeleton.IsNull()) return workspace;
        const Skeleton& humanSkeleton = *constant.m_Human.Get()->m_Skeleton.Get();
        workspace->m_HumanLocalPose = CreateSkeletonPose(humanSkeleton, allocator);
        workspace->m_HumanGlobalPose = CreateSkeletonPose(humanSkeleton, allocator);
        workspace->m_HumanScratchPose = CreateSkeletonPose(humanSkeleton, allocator);
        workspace->m_ReferenceHumanPose = NewHumanPose(allocator);
    } else if (constant.m_RootMotionBoneIndex != -1 && !constant.m_RootMotionSkeleton.IsNull()) {
        const Skeleton& chain = *constant.m_RootMotionSkeleton.Get();
        workspace->m_RootChainLocalPose = CreateSkeletonPose(chain, allocator);
        workspace->m_RootChainGlobalPose = CreateSkeletonPose(chain, allocator);
    }
    return workspace;
}

void DestroyAvatarWorkspace(AvatarWorkspace* workspace, Allocator& allocator) {
    if (workspace == nullptr) return;
    // CreateAvatarWorkspace makes at most one of the two sets, so the human poses or the chain
    // poses reach these calls as null.
    DestroySkeletonPose(workspace->m_HumanScratchPose, allocator);
    DestroySkeletonPose(workspace->m_HumanGlobalPose, allocator);
    DestroySkeletonPose(workspace->m_HumanLocalPose, allocator);
    DestroySkeletonPose(workspace->m_RootChainGlobalPose, allocator);
    DestroySkeletonPose(workspace->m_RootChainLocalPose, allocator);
    Free(workspace->m_ReferenceHumanPose, allocator);
    allocator.Deallocate(workspace);
}

AvatarOutput* CreateAvatarOutput(const AvatarConstant& constant, int32_t bindingMode, Allocator& allocator) {
    AvatarOutput* output = memory::NewRecord<AvatarOutput>(allocator, 4);
    // This asks only whether a human record exists, which is looser than IsHumanAvatar: a record
    // whose skeleton has no nodes also gets the motion output and the human poses.
    const bool human = !constant.m_Human.IsNull();
    const Skeleton* skeleton = constant.m_AvatarSkeleton.Get();
    if ((bindingMode != 1 || human) && skeleton != nullptr && skeleton->m_Count > 0)
        output->m_SkeletonPose = CreateSkeletonPose(*skeleton, allocator);
    // A generic avatar without a root-motion node has no motion to report, so m_Motion stays null
    // and readers must allow for that.
    if (constant.m_RootMotionBoneIndex == -1 && !human) return output;
    output->m_Motion = NewAligned16<MotionOutput>(allocator);
    ResetMotionOutput(*output->m_Motion);
    if (!human) return output;
    output->m_BaseHumanPose = NewHumanPose(allocator);
    output->m_HumanPose = NewHumanPose(allocator);
    return output;
}

// The values are freed here although the binder attached them. m_DefaultValues is only borrowed
// and must not be freed with the output.
void DestroyAvatarOutput(AvatarOutput* output, Allocator& allocator) {
    if (output == nullptr) return;
    DestroyValueArray(output->m_Values, allocator);
    DestroySkeletonPose(output->m_SkeletonPose, allocator);
    Free(output->m_Motion, allocator);
    Free(output->m_HumanPose, allocator);
    Free(output->m_BaseHumanPose, allocator);
    allocator.Deallocate(output);
}

namespace {

// Guards every pointer that the three passes dereference in the workspace and the human poses. The
// output's skeleton pose is not among them; CanWriteHumanSkeleton tests that one separately.
bool HasHumanPoses(const AvatarConstant& avatar, const AvatarOutput& output, const AvatarWorkspace& workspace) {
    return IsHumanAvatar(avatar) && output.m_HumanPose != nullptr && output.m_BaseHumanPose != nullptr &&
           workspace.m_HumanLocalPose != nullptr && workspace.m_HumanGlobalPose != nullptr &&
           workspace.m_HumanScratchPose != nullptr;
}

// The pose the avatar skeleton's nodes start from before the human nodes go in: its skeleton pose, else (none, or
// one too short) its default pose; null when neither covers the skeleton.
const SkeletonPose* HumanWriteRestPose(const AvatarConstant& avatar) {
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    if (skeleton == nullptr) return nullptr;
    // The order of the list is the order of preference. A longer pose is accepted, as only the
    // skeleton's own nodes are needed.
    for (const SkeletonPose* pose : {avatar.m_AvatarSkeletonPose.Get(), avatar.m_DefaultPose.Get()})
        if (pose != nullptr && pose->m_Count >= skeleton->m_Count) return pose;
    return nullptr;
}

} // namespace

// Two human nodes are the minimum because HumanToSkeletonPose re-expresses node 1 under a new node
// 0. Entry 0 of the map must name an avatar node, since everything written hangs below it.
bool CanWriteHumanSkeleton(const AvatarConstant& avatar, const AvatarOutput& output) {
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    const Human* human = avatar.m_Human.Get();
    const BlobArray<int32_t>& map = avatar.m_HumanSkeletonIndexArray;
    if (skeleton == nullptr || human == nullptr || human->m_Skeleton.Get() == nullptr ||
        human->m_Skeleton.Get()->m_Count < 2 || output.m_SkeletonPose == nullptr ||
        output.m_SkeletonPose->m_Count < skeleton->m_Count || HumanWriteRestPose(avatar) == nullptr ||
        map.m_Count == 0)
        return false;
    // Entry 0 is -1 when the human root has no counterpart, so the sign is tested before the cast.
    return map[0] >= 0 && uint32_t(map[0]) < skeleton->m_Count;
}

void RetargetHumanPose(const AvatarConstant& avatar, const AvatarInput&, AvatarOutput& output, AvatarMemory& memory,
                       AvatarWorkspace& workspace, const ControllerConstant* controller) {
    if (controller == nullptr || !HasHumanPoses(avatar, output, workspace)) return;
    const Human& human = *avatar.m_Human.Get();
    HumanPose muscles;
    const HumanPose* muscleSource = nullptr;
    // The build writes its root and goals into m_HumanPose, the pose the muscles are also read
    // from when there are several layers. The copy keeps that source unchanged while the build
    // writes. With a single layer the source stays null and the base pose is used alone.
    if (controller->m_LayerArray.m_Count >= 2) {
        InitHumanPose(muscles);
        CopyHumanPose(muscles, *output.m_HumanPose, false);
        muscleSource = &muscles;
    }
    // The body is built under the avatar's world transform (scale included), so the goals, the IK and the scripts'
    // goal positions share one space: the world.
    const xform avatarX = memory.m_AvatarX;
    BuildHumanSkeletonPose(human, *output.m_BaseHumanPose, muscleSource, avatarX, *output.m_HumanPose,
                           *workspace.m_HumanLocalPose, *workspace.m_HumanGlobalPose);
    // The global pose is the build's scratch: the IK pass and the human-to-skeleton write make their own from the
    // local pose.
    if (workspace.m_FeetIK) {
        FootPass(1, human, avatarX, *output.m_HumanPose);
        FootPass(0, human, avatarX, *output.m_HumanPose);
    }
}

// The weights decide whether the costly part runs: with every look-at component and goal weight at
// 0, the local pose only receives the pose's root in node 0. One positive weight is enough to
// start the full solve.
void EvaluateHumanIK(const AvatarConstant& avatar, const AvatarInput&, AvatarOutput& output, AvatarMemory&,
                     AvatarWorkspace& workspace, const ControllerConstant* controller) {
    if (controller == nullptr || !HasHumanPoses(avatar, output, workspace)) return;
    const Human& human = *avatar.m_Human.Get();
    HumanPose& pose = *output.m_HumanPose;
    bool ik = pose.m_LookAtWeight.x > 0.0f || pose.m_LookAtWeight.y > 0.0f || pose.m_LookAtWeight.z > 0.0f ||
              pose.m_LookAtWeight.w > 0.0f;
    for (const HumanGoal& goal : pose.m_GoalArray) ik = ik || goal.m_WeightT > 0.0f || goal.m_WeightR > 0.0f;
    (*workspace.m_HumanLocalPose)[0] = pose.m_RootX;
    // The solve corrects the local pose in place, so a later layer's pass starts from this one's result.
    if (ik) {
        // Node 0 was replaced just above, so any global pose from an earlier step is stale. The
        // solve needs globals that match the local pose it corrects.
        SkeletonPoseLocalToGlobal(*human.m_Skeleton.Get(), *workspace.m_HumanLocalPose, *workspace.m_HumanGlobalPose);
        SolveHumanIK(human, pose, *workspace.m_HumanLocalPose, *workspace.m_HumanGlobalPose,
                     *workspace.m_HumanScratchPose);
    }
    // The weights are cleared even when no solve ran, so each pass acts only on weights set since
    // the previous one.
    pose.m_LookAtWeight = float4{0, 0, 0, 0};
    for (HumanGoal& goal : pose.m_GoalArray) goal.m_WeightT = goal.m_WeightR = 0.0f;
}

// Works in two stages: the twists are shared in a scratch copy, then that copy is moved under the
// avatar's own nodes and written out. The second stage switches poses between local and global in
// place, so its steps cannot be reordered.
void HumanToSkeletonPose(const AvatarConstant& avatar, const AvatarInput&, AvatarOutput& output, AvatarMemory& memory,
                         AvatarWorkspace& workspace) {
    if (!HasHumanPoses(avatar, output, workspace)) return;
    const Human& human = *avatar.m_Human.Get();
    // Despite the member's name, w holds local transforms through most of this function; only node
    // 1 is briefly global further down.
    SkeletonPose& w = *workspace.m_HumanGlobalPose;
    // Each limb segment shares its twist with the bone below it, in a copy: the local pose stays what the next IK
    // pass works on.
    CopySkeletonPose(*workspace.m_HumanLocalPose, w);
    DistributeLimbTwists(human, w, *workspace.m_HumanScratchPose);

    // The human nodes go into the avatar skeleton's local pose, node 0 at the avatar's world transform. The human
    // root stands for avatar node r: the body's first bone is re-expressed under r's world transform. Without a
    // counterpart of the human root (or a pose to start from) the avatar pose is left as it is: there is no node to
    // express the body under.
    if (!CanWriteHumanSkeleton(avatar, output)) return;
    // CanWriteHumanSkeleton has established that the skeletons, the output pose, a rest pose and
    // map entry 0 are all usable, so nothing below tests them again.
    const Skeleton& skeleton = *avatar.m_AvatarSkeleton.Get();
    const Skeleton& humanSkeleton = *human.m_Skeleton.Get();
    const BlobArray<int32_t>& map = avatar.m_HumanSkeletonIndexArray;
    SkeletonPose* s = output.m_SkeletonPose;
    const int32_t r = map[0];
    // The rest pose is copied in first so that avatar nodes without a human counterpart have a
    // defined transform. The next line then replaces its node 0 with the avatar's world transform.
    CopySkeletonPose(*HumanWriteRestPose(avatar), *s);
    (*s)[0] = memory.m_AvatarX;
    // Makes the nodes between r and the root global in place, so that (*s)[r] is the world
    // transform of r. Node 0 must already hold the avatar's transform.
    ComputeGlobalChain(skeleton, *s, *s, r, 0);
    // Takes node 1 to its global transform while w[0] is still the human root. Once w[0] changes,
    // that position could no longer be recovered.
    ComputeGlobalChain(humanSkeleton, w, w, 1, 1);
    // Saves r's world transform before the next line turns the avatar chain back into local
    // transforms.
    w[0] = (*s)[r];
    ComputeLocalChain(skeleton, *s, *s, r, 0);
    // Expresses node 1 relative to the new w[0], so the body stays where it was. With offsets
    // along one axis only: a human root at 10 and node 1 at local 1 give global 11; under r at 8
    // the new local is 3, which is again 11.
    ComputeLocalChain(humanSkeleton, w, w, 1, 1);
    // s is local again, so this puts r's own local transform into w[0]. The copy below writes node
    // 0 to r, and with the world transform still there r would receive it as a local one.
    w[0] = (*s)[r];
    CopySkeletonPoseByIndex(w, *s, map.m_Count, map.m_Data.Get());
}

} // namespace kinetra
