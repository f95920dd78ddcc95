#pragma once

#include <cstdint>

#include "engine/animation/AnimationBindingCache.h"
#include "engine/animation/EvaluationConstant.h"
#include "engine/animation/kinetra/KinetraAllocator.h"

class Transform;
struct ClipSetBindings;
namespace kinetra {
struct AvatarConstant;
struct ControllerConstant;
struct ValueArray;
} // namespace kinetra

// Where an animator's values land in its scene: the transform of each avatar skeleton node, and the scene
// property of each value of its controller's clip set bindings. Both are found by hashing the transform paths
// below the avatar root transform (CRC-32 of the names joined by "/", the root itself hashing to 0) and matching
// them with the skeleton's node IDs and the bindings' paths; the first transform in depth-first order wins a path.
// Made when the animator binds (main thread), read by the writers every frame, freed when it unbinds. A watched
// object that is destroyed leaves a null or zeroed entry behind; nothing is rebound until the animator binds again.

struct ExposedTransform {
    Transform* transform = nullptr;
    int32_t ownNode = -1;
    int32_t followNode = -1; // the skeleton node whose pose places the transform
};

struct SkeletonTransformBindings {
    uint32_t nodeCount = 0;              // with a hierarchy: the avatar skeleton's node count
    Transform** nodeTransforms = nullptr; // per node, null for nodes without a transform
    uint32_t changeMask = 0;             // 3 when some node got a transform
    uint32_t exposedCount = 0;           // without a hierarchy: the avatar root's direct children that follow a node
    ExposedTransform* exposedTransforms = nullptr;
};

struct AnimatorTargetBindings {
    // The written transform bindings: the clip set's transform list up to the written count, bindType the
    // attribute (1 position, 2 rotation, 3 scale), target the matched transform or null.
    uint32_t transformCount = 0;
    BoundTarget* transformTargets = nullptr;
    uint32_t floatCount = 0;
    BoundTarget* floatTargets = nullptr; // per float binding of the clip set
    uint32_t objectCount = 0;
    BoundTarget* objectTargets = nullptr; // per object-reference binding
    uint32_t changeMask = 0;              // 3 with a position or rotation target, 11 with a scale target
    bool hasRectTransform = false;        // some transform target is a RectTransform: write in compare mode
    EvaluationConstant* valueBindings = nullptr; // the values the animator evaluates for these targets
    // Allowed, and no constant transform binding needs writing: the animator's clips then sample only their counted
    // curves (its binding mode 1), as no value they feed lies past them.
    bool constantSamplingAllowed = false;
    // Slots (among the written bindings of the attribute) whose target is the avatar root transform, or -1.
    int32_t rootPositionSlot = -1;
    int32_t rootRotationSlot = -1;
    int32_t rootScaleSlot = -1;
};

// With the full hierarchy: a human avatar's skeleton nodes (its human bones, and the first bone's ancestors) get
// their transforms; a generic avatar binds no node.
SkeletonTransformBindings* BindSkeletonToHierarchy(Transform& avatarRoot, const kinetra::AvatarConstant& avatar,
                                                   kinetra::memory::Allocator& allocator);
// A stripped hierarchy: the avatar root's direct children, each following its own node or the node of its skinned
// mesh's root bone.
SkeletonTransformBindings* BindSkeletonToExposedTransforms(Transform& avatarRoot,
                                                           const kinetra::AvatarConstant& avatar,
                                                           kinetra::memory::Allocator& allocator);
void DestroySkeletonTransformBindings(SkeletonTransformBindings* bindings, kinetra::memory::Allocator& allocator);

// The clip set bindings' targets below the avatar root. avatar and controller may be null (no skeleton, no
// parameters). When constant sampling is allowed, the constant transform bindings after the last one whose values
// differ from the scene's are not written (nor evaluated: the value bindings' constant ends before them). The value
// bindings' defaults receive the current value of every written transform, float and object reference, and for
// each parameter of controller that a curve drives, the parameter's default.
AnimatorTargetBindings* BindAnimatorTargets(const ClipSetBindings& bindings, Transform& avatarRoot,
                                            const kinetra::AvatarConstant* avatar,
                                            const kinetra::ControllerConstant* controller,
                                            bool constantSamplingAllowed, kinetra::memory::Allocator& allocator);
// A stripped hierarchy: no transform targets; floats and object references are bound on the transform that stands
// for their path's skeleton node, and the skeleton nodes' values rest at the avatar's skeleton pose.
AnimatorTargetBindings* BindAnimatorTargetsWithoutHierarchy(const ClipSetBindings& bindings, Transform& avatarRoot,
                                                            const kinetra::AvatarConstant* avatar,
                                                            const kinetra::ControllerConstant* controller,
                                                            bool constantSamplingAllowed,
                                                            kinetra::memory::Allocator& allocator);
void DestroyAnimatorTargetBindings(AnimatorTargetBindings* bindings, kinetra::memory::Allocator& allocator);

// The value bindings of the first valueCount values of the clip set's constant (floats, object references, then
// the written transform bindings), node slots all -1 (none without skeleton nodes), defaults zero; the per-layer
// root flags from the controller's skeleton masks and the avatar's root-motion node.
EvaluationConstant* CreateEvaluationConstant(const kinetra::AnimationSet& clipSet, uint32_t valueCount,
                                                   const kinetra::AvatarConstant* avatar,
                                                   const kinetra::ControllerConstant* controller,
                                                   kinetra::memory::Allocator& allocator);
void DestroyEvaluationConstant(EvaluationConstant* values, kinetra::memory::Allocator& allocator);
// The node slots of the first written transform bindings, one slot counter per attribute. matchedNodes (one per
// transform binding: the skeleton node of the transform its path matched, -1 none) is the hierarchy's match;
// without it (a stripped hierarchy) a binding's node is the one whose ID is its path.
void MapSkeletonNodesToSlots(EvaluationConstant& values, const ClipSetBindings& bindings, uint32_t written,
                             const int32_t* matchedNodes);

// Stop the destruction watching (the destroy operations do it too).
void UnwatchSkeletonDestruction(SkeletonTransformBindings& bindings);
void UnwatchTargetDestruction(AnimatorTargetBindings& bindings);
