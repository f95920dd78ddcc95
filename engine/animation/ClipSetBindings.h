#pragma once

#include <cstdint>

#include "engine/animation/kinetra/KinetraAllocator.h"

class AnimationClip;
struct GenericBinding;
struct ObjectRef;
template <class T> class PPtr;
namespace kinetra {
struct ClipMuscleConstant;
struct ControllerConstant;
struct AnimationSet;
} // namespace kinetra

// The merged bindings of all clips a controller plays: one value per distinct binding, whether some clip animates
// it or every clip holds it at one constant, and the kinetra clip set that evaluates the clips into those values.
// Built once per controller (not per frame) and handed to every animator that binds the controller; the animator
// binds the lists below to its scene objects. Everything is allocated from the allocator given to the builder.
struct TransformBinding {
    uint32_t path = 0;      // CRC-32 of the transform path below the avatar root
    uint32_t attribute = 0; // 1 position, 2 rotation, 3 scale
};

struct ClipSetBindings {
    uint32_t floatBindingCount = 0;
    GenericBinding* floatBindings = nullptr; // in float slot order
    uint32_t objectBindingCount = 0;
    GenericBinding* objectBindings = nullptr; // in integer slot order
    // The transform list holds the animated bindings first (positions, rotations, scales, each by path), then the
    // constant ones in the same order; animatedTransformCount is the length of the animated part.
    uint32_t animatedTransformCount = 0;
    uint32_t transformBindingCount = 0;
    TransformBinding* transformBindings = nullptr;
    // The constant transform bindings' values, in list order: 3 floats a position or scale, 4 a rotation.
    uint32_t constantValueCount = 0;
    float* constantValues = nullptr;
    kinetra::AnimationSet* clipSet = nullptr;
};

// What the builder reads of one clip: its muscle clip (null: the clip plays nothing), the generic bindings of its
// curves in curve order, and the objects its object-reference curves pick from.
struct ClipBindingSource {
    const kinetra::ClipMuscleConstant* muscleClip = nullptr;
    const GenericBinding* bindings = nullptr;
    uint32_t bindingCount = 0;
    const ObjectRef* objects = nullptr;
    uint32_t objectCount = 0;
    // The clip's position in the controller's clip list (what clip records and events name it by); -1 for none.
    int32_t clipIndex = -1;
};

// The curves a transform binding of this attribute uses: 4 for a rotation (2), 3 for a position or scale (1, 3).
uint32_t TransformCurveCount(uint32_t attribute);
// The animator's placeholder curves (its own class with custom type 8): they take a curve and feed nothing.
bool IsPlaceholderBinding(const GenericBinding& binding);

// Null when the controller constant is null. One entry per clip of the list: entry i plays clips[i]; its clip
// index is clipIndices[i], the clip's position in the controller's clip list (without indices, i: the list given is
// the controller's own). A reference that does not resolve, or a clip without muscle data, keeps an empty entry that
// plays nothing but still has that clip index. Every clip of the list adds its bindings, whether a leaf plays it or
// not. leafEntries (CountControllerLeaves values) gives the entry each leaf plays, -1 for none; without it leaf n
// plays entry n.
ClipSetBindings* BuildClipSetBindings(const kinetra::ControllerConstant* constant, const PPtr<AnimationClip>* clips,
                                      uint32_t clipCount, kinetra::memory::Allocator& allocator,
                                      const int32_t* clipIndices = nullptr, const int32_t* leafEntries = nullptr);
ClipSetBindings* BuildClipSetBindings(const kinetra::ControllerConstant* constant, const ClipBindingSource* clips,
                                      uint32_t clipCount, kinetra::memory::Allocator& allocator,
                                      const int32_t* leafEntries = nullptr);
void DestroyClipSetBindings(ClipSetBindings* bindings, kinetra::memory::Allocator& allocator);
