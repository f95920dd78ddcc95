#pragma once

#include <cstdint>

class Object;
class Matrix4x4f;
namespace kinetra {
struct SkeletonPose;
}

// What skinned meshes ask of the animation module (reached through GetIAnimation; null while the module is absent):
// an animator's evaluated skeleton pose in world space, the skin matrices of a list of its skeleton nodes, and the
// node index of each bone path ID (for animators that write their pose into values instead of transforms).
// Main thread, or a skinning job reading a pose the main thread no longer writes.
class IAnimation {
public:
    virtual ~IAnimation() = default;
    // The animator's world-space skeleton pose of its last pass, or null.
    virtual const kinetra::SkeletonPose* GetGlobalSpaceSkeletonPose(Object& animator) = 0;
    // One translation-rotation-scale matrix per bone from the node indices; false when the animator has no pose and
    // no avatar to pose by default.
    virtual bool CalculateSkinMatrices(Object& animator, const uint16_t* boneIndices, int32_t boneCount,
                                       Matrix4x4f* matrices) = 0;
    // The skeleton node of each bone path ID; false (with an error naming the avatar) when one is missing.
    virtual bool PathHashesToIndices(Object& animator, const uint32_t* boneIDs, int32_t boneCount,
                                     uint16_t* indices) = 0;
};
