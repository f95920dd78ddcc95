#pragma once

struct AnimatorTargetBindings;
struct SkeletonTransformBindings;
class Transform;
namespace kinetra {
struct SkeletonPose;
struct ValueArray;
} // namespace kinetra

// Move an animator's evaluated values (one slot per value of its clip set) into the scene through its target
// bindings. Transform components are stored with the deferred setters, which record the change without a
// notification: always (direct mode), or, when a RectTransform is among the targets, only when the value moves by
// 1e-5 or more (a rotation also when it is not within that of the negated old one). SendTransformChanges then tells
// each written hierarchy once. Property writes notify each changed target object once per run of consecutive
// changes. Main thread.

// The written transform targets in order, one slot counter per attribute; a target that is null or the excluded
// transform is skipped (its slot still counts).
void WriteTransformValues(const AnimatorTargetBindings& targets, const kinetra::ValueArray& values,
                          const Transform* excluded);
// A human avatar's hierarchy: every skeleton node but node 0 (the skeleton root, the move pass's) that has a
// transform takes the local pose's translation and normalised rotation, stored without comparison; its scale is
// its own.
void WriteSkeletonPose(const SkeletonTransformBindings& skeleton, const kinetra::SkeletonPose& localPose);
// Sends the recorded changes from the animator's transform down, when some transform is bound.
void SendTransformChanges(Transform& animatorTransform, const AnimatorTargetBindings* targets,
                          const SkeletonTransformBindings* skeleton);
// A stripped hierarchy: each exposed transform that still exists goes to the global pose of the node it follows.
void PlaceExposedTransforms(const SkeletonTransformBindings& skeleton, const kinetra::SkeletonPose& globalPose);
// Whether some value animates the avatar root transform; the root-motion step writes those onto the animator's
// transform when it applies no root motion.
bool HasRootTransformValues(const AnimatorTargetBindings& targets);
void WriteRootTransformValues(const AnimatorTargetBindings& targets, const kinetra::ValueArray& values,
                              Transform& animatorTransform);
void WriteFloatValues(const AnimatorTargetBindings& targets, const kinetra::ValueArray& values);
void WriteObjectReferenceValues(const AnimatorTargetBindings& targets, const kinetra::ValueArray& values);
