#pragma once

#include <cstdint>

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/utility/NonCopyable.h"

class Object;
namespace kinetra {
struct SkeletonPose;
}

// One bone-matrix job of the skinning pass: the skin matrices of a renderer whose skeleton is an animator's,
// computed on a worker from the pose the animator evaluated this frame. output[i] = root matrix x (world matrix of
// pose node binding[i]) x bindPoses[i] (no bind-pose factor without bind poses). A null pose means no job.
struct SkinBoneMatrixJob {
    const kinetra::SkeletonPose* pose = nullptr;
    const uint16_t* binding = nullptr;
    Matrix4x4f rootMatrix;
    int32_t boneCount = 0;
    const Matrix4x4f* bindPoses = nullptr;
    Matrix4x4f* output = nullptr;
};

// What skinned meshes ask of the animation module (reached through GetIAnimation; null while the module is absent):
// an animator's evaluated skeleton pose in world space, the skin matrices of a list of its skeleton nodes, and the
// node index of each bone path ID (for animators that write their pose into values instead of transforms).
// Main thread, or a skinning job reading a pose the main thread no longer writes. The four operations take the first
// table slots, in this order, and the destructors follow them.
class IAnimation : public NonCopyable {
public:
    // The animator's world-space skeleton pose of its last pass, or null.
    virtual const kinetra::SkeletonPose* GetGlobalSpaceSkeletonPose(Object& animator) = 0;
    // One translation-rotation-scale matrix per bone from the node indices; false when the animator has no pose and
    // no avatar to pose by default.
    virtual bool CalculateSkinMatrices(Object& animator, const uint16_t* boneIndices, int32_t boneCount,
                                       Matrix4x4f* matrices) = 0;
    // The function that evaluates a SkinBoneMatrixJob (its user data) on a job-scheduler worker, or null when the
    // module computes skin matrices only on the main thread. The pose it reads is not written while jobs run.
    using CalculateSkinMatricesTask = int32_t (*)(void* job);
    virtual CalculateSkinMatricesTask GetCalculateSkinMatricesTask() { return nullptr; }
    // The skeleton node of each bone path ID; false for an animator that keeps its transform hierarchy (its bones
    // are transforms), or (with an error naming the avatar) when one is missing.
    virtual bool PathHashesToIndices(Object& animator, const uint32_t* boneIDs, int32_t boneCount,
                                     uint16_t* indices) = 0;
    virtual ~IAnimation() = default;
};
