#pragma once

#include <cstdint>

#include "engine/animation/kinetra/HumanBody.h"

// The body an animator drives: the skeleton of the animated hierarchy with a pose and a default pose, the ID of each
// node's own name, an optional human description with the maps between the human and the avatar skeleton, and the
// node that carries root motion. Read once into the avatar's arena and shared read-only by its animators.
namespace kinetra {

struct AvatarConstant {
    OffsetPtr<Skeleton> m_AvatarSkeleton;
    OffsetPtr<SkeletonPose> m_AvatarSkeletonPose;
    OffsetPtr<SkeletonPose> m_DefaultPose;
    BlobArray<uint32_t> m_SkeletonNameIDArray;
    OffsetPtr<Human> m_Human;
    BlobArray<int32_t> m_HumanSkeletonIndexArray;
    BlobArray<int32_t> m_HumanSkeletonReverseIndexArray;
    int32_t m_RootMotionBoneIndex = -1;
    xform m_RootMotionBoneX;
    OffsetPtr<Skeleton> m_RootMotionSkeleton;
    OffsetPtr<SkeletonPose> m_RootMotionSkeletonPose;
    BlobArray<int32_t> m_RootMotionSkeletonIndexArray;
};

// A constant is human when it has a human whose skeleton has nodes.
bool IsHumanAvatar(const AvatarConstant& avatar);
// What the runtime reads without testing: skeletons well formed, poses as long as their skeletons, every index
// array entry -1 or in range, the root-motion node in range. Null when sound, else the first fault.
const char* ValidateAvatarConstant(const AvatarConstant& avatar);

} // namespace kinetra
