#include "engine/animation/ClipSetBindings.h"

#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/kinetra/Controller.h"
#include "engine/animation/kinetra/MuscleClipCurves.h"
#include "engine/animation/kinetra/ValueArray.h"
#include "engine/core/object/base/PPtr.h"

static_assert(sizeof(ObjectRef) == sizeof(int32_t), "the clip set reads object-reference mappings as instance IDs");

namespace {

constexpr uint16_t kTransformClassID = 4;
constexpr uint16_t kAnimatorClassID = 95;
constexpr int32_t kObjectReferenceStride = sizeof(ObjectRef);

enum BindingState : int32_t { kNotSeen = 0, kConstant = 2, kAnimated = 3 };

// A transform channel: a position, rotation or scale of a Transform. Any other attribute of the Transform class is
// bound like a property (one curve, a float or an object-reference value).
bool IsTransformChannel(const GenericBinding& b) {
    return b.classID == kTransformClassID && b.attribute >= 1 && b.attribute <= 3;
}

struct BindingOrder {
    bool operator()(const GenericBinding& a, const GenericBinding& b) const {
        const bool ta = IsTransformChannel(a), tb = IsTransformChannel(b);
        if (ta != tb) return ta;
        if (ta) {
            if (a.attribute != b.attribute) return a.attribute < b.attribute;
            return a.path < b.path;
        }
        if (a.classID != b.classID) return int32_t(a.classID) < int32_t(b.classID);
        if (a.isPPtrCurve != b.isPPtrCurve) return a.isPPtrCurve < b.isPPtrCurve;
        if (a.customType != b.customType) return a.customType < b.customType;
        if (a.path != b.path) return a.path < b.path;
        if (a.script.instanceID != b.script.instanceID) return a.script.instanceID < b.script.instanceID;
        return a.attribute < b.attribute;
    }
};

struct MergedBinding {
    int32_t kind = kinetra::kNoneType;
    int32_t slot = -1;
    int32_t curveCount = -1;
    int32_t state = kNotSeen;
    float constantValue[4] = {};
};

using MergedMap = std::map<GenericBinding, MergedBinding, BindingOrder>;

uint32_t CurvesOf(const GenericBinding& b) {
    return b.classID == kTransformClassID ? TransformCurveCount(b.attribute) : 1;
}

uint32_t TotalCurves(const kinetra::Clip& clip) {
    return clip.m_StreamedClip.curveCount + clip.m_DenseClip.m_CurveCount + clip.m_ConstantClip.data.m_Count;
}

template <class T> T* CopyToAllocator(const std::vector<T>& items, kinetra::memory::Allocator& allocator) {
    if (items.empty()) return nullptr;
    auto* data = static_cast<T*>(allocator.Allocate(sizeof(T) * items.size(), 4));
    std::memcpy(static_cast<void*>(data), items.data(), sizeof(T) * items.size());
    return data;
}

int16_t* NewIndexArray(uint32_t count, kinetra::memory::Allocator& allocator) {
    if (count == 0) return nullptr;
    auto* data = static_cast<int16_t*>(allocator.Allocate(sizeof(int16_t) * count, 16));
    for (uint32_t i = 0; i < count; ++i) data[i] = -1;
    return data;
}

// Records which curves of one clip feed which merged binding, in curve order.
template <class Fn> void WalkCurves(const ClipBindingSource& clip, Fn fn) {
    uint32_t curve = 0;
    for (uint32_t b = 0; b < clip.bindingCount; ++b) {
        const GenericBinding& binding = clip.bindings[b];
        fn(binding, curve);
        curve += CurvesOf(binding);
    }
}

} // namespace

uint32_t TransformCurveCount(uint32_t attribute) {
    if (attribute == 2) return 4;
    if (attribute == 1 || attribute == 3) return 3;
    return 1;
}

bool IsPlaceholderBinding(const GenericBinding& binding) {
    return binding.classID == kAnimatorClassID && binding.customType == 8;
}

ClipSetBindings* BuildClipSetBindings(const kinetra::ControllerConstant* constant, const PPtr<AnimationClip>* clips,
                                      uint32_t clipCount, kinetra::memory::Allocator& allocator,
                                      const int32_t* clipIndices, const int32_t* leafEntries) {
    if (constant == nullptr) return nullptr;
    // The per-clip sources stay off the heap for up to 496 clips (a build is rare, but one controller per animator
    // type runs it at load); beyond, one 16-byte-aligned block freed at the end.
    constexpr uint32_t kInlineClips = 496;
    ClipBindingSource inlineSources[kInlineClips];
    struct AlignedFree {
        void operator()(ClipBindingSource* p) const { ::operator delete[](p, std::align_val_t(16)); }
    };
    std::unique_ptr<ClipBindingSource, AlignedFree> heapSources;
    ClipBindingSource* sources = inlineSources;
    if ((4 * uint64_t(clipCount) + 15) / 16 >= 125) {
        // Plain records: placement of default-constructed ones into the aligned block.
        void* block = ::operator new[](sizeof(ClipBindingSource) * clipCount, std::align_val_t(16));
        heapSources.reset(static_cast<ClipBindingSource*>(block));
        for (uint32_t i = 0; i < clipCount; ++i) new (&heapSources.get()[i]) ClipBindingSource();
        sources = heapSources.get();
    }
    for (uint32_t i = 0; i < clipCount; ++i) {
        // The entry names its place in the list whether or not the clip plays: clip records and the clip state
        // of a leaf find the clip (an unloaded or uncompiled one too) by it.
        sources[i].clipIndex = clipIndices != nullptr ? clipIndices[i] : static_cast<int32_t>(i);
        AnimationClip* clip = clips[i].Get();
        // Only a clip with stored muscle data enters the set: a legacy clip, or one stored without muscle data, has
        // a default muscle clip but no size.
        const kinetra::ClipMuscleConstant* muscle = clip != nullptr ? clip->GetRuntimeAsset() : nullptr;
        if (muscle == nullptr || muscle->m_Clip.Get() == nullptr) continue;
        const AnimationClipBindingConstant& bindings = clip->m_ClipBindingConstant;
        sources[i] = ClipBindingSource{muscle, bindings.genericBindings.data(),
                                       static_cast<uint32_t>(bindings.genericBindings.size()),
                                       bindings.pptrCurveMapping.data(),
                                       static_cast<uint32_t>(bindings.pptrCurveMapping.size()), sources[i].clipIndex};
    }
    return BuildClipSetBindings(constant, sources, clipCount, allocator, leafEntries);
}

ClipSetBindings* BuildClipSetBindings(const kinetra::ControllerConstant* constant, const ClipBindingSource* clips,
                                      uint32_t clipCount, kinetra::memory::Allocator& allocator,
                                      const int32_t* leafEntries) {
    using namespace kinetra;
    if (constant == nullptr) return nullptr;

    // One entry per clip; the state machines reach them by leaf through the set's leaf table, and a leaf naming an
    // entry past the list plays nothing.
    AnimationSet* set = CreateAnimationSet(*constant, clipCount, allocator);
    if (leafEntries != nullptr)
        for (uint32_t leaf = 0; leaf < set->m_LeafCount; ++leaf)
            set->m_LeafEntries[leaf] =
                leafEntries[leaf] >= 0 && uint32_t(leafEntries[leaf]) < clipCount ? leafEntries[leaf] : -1;
    set->m_ObjectStride = kObjectReferenceStride;
    auto plays = [&](uint32_t i) {
        return i < clipCount && clips[i].muscleClip != nullptr && clips[i].muscleClip->m_Clip.Get() != nullptr;
    };
    for (uint32_t leaf = 0; leaf < set->m_LeafCount; ++leaf)
        if (const int32_t e = set->m_LeafEntries[leaf]; e >= 0 && plays(uint32_t(e)))
            set->m_ClipConstants[leaf] = clips[e].muscleClip;
    for (uint32_t i = 0; i < set->m_ClipCount; ++i) {
        ClipSlot& entry = set->m_ClipSlots[i];
        entry.m_ClipIndex = clips[i].clipIndex;
        if (!plays(i)) continue;
        entry.m_Clip = clips[i].muscleClip;
        entry.m_ObjectMapping = reinterpret_cast<const int32_t*>(clips[i].objects);
        entry.m_ObjectMappingCount = clips[i].objects != nullptr ? clips[i].objectCount : 0;
    }

    // Merge: every distinct binding of every clip, animated when some clip has curves for it or (a transform
    // channel) holds different constants in different clips.
    MergedMap merged;
    for (uint32_t i = 0; i < clipCount; ++i) {
        if (!plays(i)) continue;
        const Clip& curves = *clips[i].muscleClip->m_Clip.Get();
        const uint32_t fixed = curves.m_StreamedClip.curveCount + curves.m_DenseClip.m_CurveCount;
        const float* constants = curves.m_ConstantClip.data.m_Data.Get();
        const uint32_t constantCount = curves.m_ConstantClip.data.m_Count;
        WalkCurves(clips[i], [&](const GenericBinding& binding, uint32_t curve) {
            MergedBinding& m = merged[binding];
            const uint32_t k = CurvesOf(binding);
            // Constants the clip does not hold (damaged data) are not read: such a binding counts as animated.
            if (curve < fixed || !IsTransformChannel(binding) || curve - fixed + k > constantCount) {
                m.state = kAnimated;
                return;
            }
            const float* values = constants + (curve - fixed);
            if (m.state == kNotSeen) {
                std::memcpy(m.constantValue, values, sizeof(float) * k);
                m.state = kConstant;
            } else if (m.state == kConstant && std::memcmp(m.constantValue, values, sizeof(float) * k) != 0) {
                m.state = kAnimated;
            }
        });
    }

    // Value order: the animated bindings in key order, then the constant ones.
    std::vector<std::pair<const GenericBinding*, MergedBinding*>> ordered;
    ordered.reserve(merged.size());
    for (int32_t state : {int32_t(kAnimated), int32_t(kConstant)})
        for (auto& [key, m] : merged)
            if (m.state == state) ordered.emplace_back(&key, &m);

    uint32_t slots[11] = {};
    for (auto& [key, m] : ordered) {
        if (key->classID == kTransformClassID) {
            m->kind = key->attribute == 1 ? kPositionType : key->attribute == 2 ? kQuaternionType
                    : key->attribute == 3 ? kScaleType : kinetra::kNoneType;
            m->curveCount = int32_t(TransformCurveCount(key->attribute));
            if (m->kind == kinetra::kNoneType) { // not a channel: a property of the Transform
                m->kind = key->isPPtrCurve ? kIntType : kFloatType;
                m->curveCount = 1;
            }
        } else if (!key->isPPtrCurve) {
            m->kind = IsPlaceholderBinding(*key) ? kinetra::kNoneType : kFloatType;
            m->curveCount = 1;
        } else {
            m->kind = kIntType;
            m->curveCount = 1;
        }
        if (m->kind != kinetra::kNoneType) m->slot = int32_t(slots[m->kind]++);
    }

    std::vector<GenericBinding> floats, objects;
    std::vector<TransformBinding> transforms;
    std::vector<float> constantValues;
    uint32_t animatedTransforms = 0;
    for (auto& [key, m] : ordered) {
        if (IsTransformChannel(*key)) {
            transforms.push_back(TransformBinding{key->path, key->attribute});
            if (m->state == kAnimated) animatedTransforms = uint32_t(transforms.size());
            else constantValues.insert(constantValues.end(), m->constantValue, m->constantValue + m->curveCount);
        } else if (m->kind == kFloatType) {
            floats.push_back(*key);
        } else if (m->kind == kIntType) {
            objects.push_back(*key);
        }
    }

    // Per clip: the curve feeding each slot. A binding whose curves the clip does not hold, or that lies beyond what
    // a 16-bit index reaches, stays unfed rather than reading past the samples.
    for (uint32_t i = 0; i < clipCount; ++i) {
        if (!plays(i)) continue;
        ClipSlot& entry = set->m_ClipSlots[i];
        entry.m_PositionMap = NewIndexArray(slots[kPositionType], allocator);
        entry.m_QuaternionMap = NewIndexArray(slots[kQuaternionType], allocator);
        entry.m_ScaleMap = NewIndexArray(slots[kScaleType], allocator);
        entry.m_FloatMap = NewIndexArray(slots[kFloatType], allocator);
        entry.m_IntMap = NewIndexArray(slots[kIntType], allocator);
        const ClipMuscleConstant& muscle = *entry.m_Clip;
        const uint32_t total = TotalCurves(*muscle.m_Clip.Get());
        // The clip evaluates up to the end of its last animated binding (and every curve its muscle data names).
        // The constant transforms after that are sampled only by an animator that writes some constant transform
        // (it samples every curve of its clips then); one that writes none drops them from its values.
        uint32_t evaluated = 0;
        WalkCurves(clips[i], [&](const GenericBinding& binding, uint32_t curve) {
            const MergedBinding& m = merged.find(binding)->second;
            const uint32_t end = curve + uint32_t(m.curveCount);
            if (m.state == kAnimated) evaluated = end;
            if (m.slot < 0 || end > total || curve >= 0x7FFF) return;
            int16_t* map = m.kind == kPositionType     ? entry.m_PositionMap
                           : m.kind == kQuaternionType ? entry.m_QuaternionMap
                           : m.kind == kScaleType      ? entry.m_ScaleMap
                           : m.kind == kFloatType      ? entry.m_FloatMap
                                                       : entry.m_IntMap;
            map[m.slot] = static_cast<int16_t>(curve);
        });
        for (int32_t index : muscle.m_IndexArray)
            if (index + 1 > int32_t(evaluated)) evaluated = uint32_t(index + 1);
        entry.m_CurveCount = evaluated;
        bool every = slots[kIntType] == 0;
        for (uint32_t s = 0; every && s < slots[kPositionType]; ++s) every = entry.m_PositionMap[s] >= 0;
        for (uint32_t s = 0; every && s < slots[kQuaternionType]; ++s) every = entry.m_QuaternionMap[s] >= 0;
        for (uint32_t s = 0; every && s < slots[kScaleType]; ++s) every = entry.m_ScaleMap[s] >= 0;
        for (uint32_t s = 0; every && s < slots[kFloatType]; ++s) every = entry.m_FloatMap[s] >= 0;
        entry.m_WritesEveryValue = every;
    }

    // The set's values: floats, object references, then transforms, each with its slot.
    std::vector<uint32_t> types;
    for (size_t f = 0; f < floats.size(); ++f) types.push_back(kFloatType);
    for (size_t o = 0; o < objects.size(); ++o) types.push_back(kIntType);
    for (const TransformBinding& t : transforms)
        types.push_back(t.attribute == 1 ? kPositionType : t.attribute == 2 ? kQuaternionType : kScaleType);
    ValueArrayConstant* values = CreateValueArrayConstant(types.data(), uint32_t(types.size()), allocator);
    {
        uint32_t v = 0;
        for (const GenericBinding& f : floats) {
            values->m_ValueArray[v].m_ID = f.attribute;
            values->m_ValueArray[v++].m_Index = uint32_t(merged.find(f)->second.slot);
        }
        for (const GenericBinding& o : objects) {
            values->m_ValueArray[v].m_ID = o.attribute;
            values->m_ValueArray[v++].m_Index = uint32_t(merged.find(o)->second.slot);
        }
        uint32_t perAttribute[4] = {};
        for (const TransformBinding& t : transforms) {
            values->m_ValueArray[v].m_ID = t.path;
            values->m_ValueArray[v++].m_Index = perAttribute[t.attribute]++;
        }
    }
    set->m_ValueConstant = values;

    // One mask per layer: a layer with a skeleton mask passes the values whose ID it lists with a positive weight
    // (transforms by path, object references by attribute); floats always pass.
    for (uint32_t l = 0; l < set->m_LayerCount; ++l) {
        ValueArrayMask* mask = CreateValueArrayMask(*values, allocator);
        const SkeletonMask* skeletonMask = constant->m_LayerArray[l].Get()->m_SkeletonMask.Get();
        const uint32_t elements = skeletonMask != nullptr ? skeletonMask->m_Data.m_Count : 0;
        for (uint32_t v = 0; v < values->m_ValueArray.m_Count; ++v) {
            const ValueConstant& entry = values->m_ValueArray[v];
            uint8_t* bytes = entry.m_Type == kFloatType        ? mask->m_FloatValues.Get()
                             : entry.m_Type == kIntType        ? mask->m_IntValues.Get()
                             : entry.m_Type == kPositionType   ? mask->m_PositionValues.Get()
                             : entry.m_Type == kQuaternionType ? mask->m_QuaternionValues.Get()
                             : entry.m_Type == kScaleType      ? mask->m_ScaleValues.Get()
                                                               : nullptr;
            if (bytes == nullptr) continue;
            const uint32_t path = entry.m_ID;
            bool kept = elements == 0 || entry.m_Type == kFloatType;
            for (uint32_t e = 0; e < elements && !kept; ++e)
                kept = skeletonMask->m_Data[e].m_Weight > 0.0f && skeletonMask->m_Data[e].m_PathHash == path;
            bytes[entry.m_Index] = kept ? 1 : 0;
        }
        set->m_LayerMasks[l] = mask;
    }

    // The animator's own float curves drive the controller parameters of the same ID: the map names the curve's
    // entry in the set's values (the float entries come first, in the order of `floats`).
    const ValueArrayConstant* parameters = constant->m_Values.Get();
    for (size_t e = 0; e < floats.size(); ++e) {
        if (floats[e].classID != kAnimatorClassID) continue;
        const int32_t p = FindValueIndex(parameters, floats[e].attribute);
        if (p >= 0 && uint32_t(p) < set->m_ParameterCount) set->m_ParameterMap[p] = int32_t(e);
    }

    const int32_t gravity = FindValueIndex(values, GetNamedValueID(43));
    set->m_GravityWeightIndex = gravity >= 0 ? int32_t(values->m_ValueArray[gravity].m_Index) : -1;

    auto* result = new (allocator.Allocate(sizeof(ClipSetBindings), 16)) ClipSetBindings();
    result->floatBindingCount = uint32_t(floats.size());
    result->floatBindings = CopyToAllocator(floats, allocator);
    result->objectBindingCount = uint32_t(objects.size());
    result->objectBindings = CopyToAllocator(objects, allocator);
    result->animatedTransformCount = animatedTransforms;
    result->transformBindingCount = uint32_t(transforms.size());
    result->transformBindings = CopyToAllocator(transforms, allocator);
    result->constantValueCount = uint32_t(constantValues.size());
    result->constantValues = CopyToAllocator(constantValues, allocator);
    result->clipSet = set;
    return result;
}

void DestroyClipSetBindings(ClipSetBindings* bindings, kinetra::memory::Allocator& allocator) {
    if (bindings == nullptr) return;
    allocator.Deallocate(bindings->floatBindings);
    allocator.Deallocate(bindings->objectBindings);
    allocator.Deallocate(bindings->transformBindings);
    allocator.Deallocate(bindings->constantValues);
    kinetra::DestroyAnimationSet(bindings->clipSet, allocator);
    allocator.Deallocate(bindings);
}
