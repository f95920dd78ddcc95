/*
 * Tests an avatar's skeletons, poses and index arrays in a fixed order and returns the text of the
 * first failure, or null when everything passes. The human tests run only for an avatar that
 * IsHumanAvatar accepts, so a human record without nodes cannot fail the avatar.
 */
#include "engine/animation/kinetra/AvatarConstant.h"

namespace kinetra {

namespace {

// The sign is tested before the cast, because -1 as an unsigned number would be far above any
// limit. With limit 3 the entries -1, 0, 1 and 2 pass, while -2 and 3 fail; an empty array passes.
bool IndicesInRange(const BlobArray<int32_t>& indices, uint32_t limit) {
    for (uint32_t i = 0; i < indices.m_Count; ++i)
        if (indices[i] < -1 || (indices[i] >= 0 && static_cast<uint32_t>(indices[i]) >= limit)) return false;
    return true;
}

// A missing skeleton passes, and so does a missing or empty pose. A pose longer than its skeleton
// passes too; only a shorter one could be read past its end.
const char* CheckSkeletonWithPose(const Skeleton* skeleton, const SkeletonPose* pose, const char* what) {
    if (skeleton == nullptr) return nullptr;
    if (!IsSkeletonWellFormed(*skeleton)) return what;
    if (pose != nullptr && pose->m_Count != 0 && pose->m_Count < skeleton->m_Count) return what;
    return nullptr;
}

} // namespace

bool IsHumanAvatar(const AvatarConstant& avatar) {
    const Human* human = avatar.m_Human.Get();
    return human != nullptr && human->m_Skeleton.Get() != nullptr && human->m_Skeleton.Get()->m_Count > 0;
}

const char* ValidateAvatarConstant(const AvatarConstant& avatar) {
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    // Without a skeleton the limit is 0, so in the arrays checked against it only -1 entries pass.
    const uint32_t nodes = skeleton != nullptr ? skeleton->m_Count : 0;
    if (const char* fault = CheckSkeletonWithPose(skeleton, avatar.m_AvatarSkeletonPose.Get(), "avatar skeleton is malformed"))
        return fault;
    if (const char* fault = CheckSkeletonWithPose(skeleton, avatar.m_DefaultPose.Get(), "avatar skeleton is malformed"))
        return fault;
    if (avatar.m_SkeletonNameIDArray.m_Count != 0 && avatar.m_SkeletonNameIDArray.m_Count != nodes)
        return "name IDs do not match the skeleton";
    if (avatar.m_RootMotionBoneIndex < -1 || (avatar.m_RootMotionBoneIndex >= 0 &&
                                               static_cast<uint32_t>(avatar.m_RootMotionBoneIndex) >= nodes))
        return "root-motion node out of range";
    // This limit lets every non-negative entry through, so only values below -1 fail here. The
    // upper bound is the human skeleton's node count, tested further down for human avatars.
    if (!IndicesInRange(avatar.m_HumanSkeletonReverseIndexArray, 0xFFFFFFFFu)) return "human index out of range";
    if (!IndicesInRange(avatar.m_RootMotionSkeletonIndexArray, nodes)) return "root-motion index out of range";
    if (const char* fault = CheckSkeletonWithPose(avatar.m_RootMotionSkeleton.Get(),
                                                  avatar.m_RootMotionSkeletonPose.Get(), "root-motion skeleton is malformed"))
        return fault;
    const Human* human = avatar.m_Human.Get();
    if (IsHumanAvatar(avatar)) { // a stored avatar always has a human record; without nodes it is unused
        // IsHumanAvatar has already tested both pointers, so neither is null here.
        const Skeleton& humanSkeleton = *human->m_Skeleton.Get();
        if (const char* fault = CheckSkeletonWithPose(&humanSkeleton, human->m_SkeletonPose.Get(), "human skeleton is malformed"))
            return fault;
        // The two maps run in opposite directions: this one holds avatar nodes, the reverse one
        // holds human nodes, hence the different limits.
        if (!IndicesInRange(avatar.m_HumanSkeletonIndexArray, nodes)) return "human index out of range";
        if (!IndicesInRange(avatar.m_HumanSkeletonReverseIndexArray, humanSkeleton.m_Count))
            return "human index out of range";
        for (int b = 0; b < kHumanBoneCount; ++b)
            if (human->m_HumanBoneIndex[b] < -1 ||
                (human->m_HumanBoneIndex[b] >= 0 && static_cast<uint32_t>(human->m_HumanBoneIndex[b]) >= humanSkeleton.m_Count))
                return "human bone out of range";
    }
    return nullptr;
}

} // namespace kinetra
