/*
 * Ties the transforms below an avatar root to skeleton nodes and clip curves, and builds the
 * tables through which animated values reach the scene. Each bind operation flattens the hierarchy
 * into a list of path hashes, resolves its bindings against that list and copies the result into
 * arrays from the caller's allocator. Transform values are addressed by slot, the running number
 * of a binding among the written bindings of its attribute, so the loops that count slots must
 * skip and advance alike. Each finished table registers itself as the user pointer of destruction
 * callbacks, so it must keep its address and be unwatched before it is freed.
 */
#include "engine/animation/AnimatorSceneBindings.h"

#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipSetBindings.h"
#include "engine/animation/kinetra/AvatarConstant.h"
#include "engine/animation/kinetra/Controller.h"
#include "engine/animation/kinetra/HumanBody.h"
#include "engine/animation/kinetra/ValueArray.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/SkinnedMeshRenderer.h"

namespace {

constexpr uint16_t kAnimatorClassID = 95;

// One transform met on the walk, with nodeIndex -1 when no skeleton node matches it. The list
// lives only as long as the bind call, and the transform pointers are borrowed.
struct TransformPathEntry {
    uint32_t pathHash;
    Transform* transform;
    int32_t nodeIndex;
};

// Depth first from the avatar root: a transform, then each child in order. byName: a stripped hierarchy's node
// lookup, by the avatar's name IDs; otherwise by the skeleton's path IDs.
void CollectPaths(Transform& transform, const std::string& path, const kinetra::AvatarConstant* avatar, bool byName,
                  std::vector<TransformPathEntry>& out) {
    // The path is relative to the avatar root, whose own name never enters it: a child "Hips" with
    // a child "Spine" gives "Hips" and "Hips/Spine".
    const uint32_t hash = AnimationNameHash(path.c_str());
    int32_t node = -1;
    const kinetra::Skeleton* skeleton = avatar != nullptr ? avatar->m_AvatarSkeleton.Get() : nullptr;
    // A direct child's path is its bare name, so its hash can be compared with a name ID. The scan
    // stops at the first match and is bounded by both counts, so that a hit is also a valid node
    // index of the skeleton; without a skeleton the bound is 0 and the node stays -1.
    if (byName && avatar != nullptr) {
        const uint32_t count = avatar->m_SkeletonNameIDArray.m_Count;
        const uint32_t nodes = skeleton != nullptr ? skeleton->m_Count : 0;
        for (uint32_t i = 0; i < count && i < nodes && node < 0; ++i)
            if (avatar->m_SkeletonNameIDArray[i] == hash) node = int32_t(i);
    } else if (skeleton != nullptr) {
        node = kinetra::SkeletonFindNode(*skeleton, hash);
    }
    // The entry is added before the children are visited, so the root comes first and a parent
    // precedes its descendants. The lookups that take the first match depend on this order.
    out.push_back(TransformPathEntry{hash, &transform, node});
    for (int i = 0; i < transform.GetChildrenCount(); ++i) {
        Transform* child = transform.GetChild(i);
        if (child == nullptr) continue;
        const char* name = child->GetName();
        // The root's children get no leading "/", which would change the hash and make every path
        // below the root miss.
        CollectPaths(*child, path.empty() ? std::string(name) : path + "/" + name, avatar, byName, out);
    }
}

std::vector<TransformPathEntry> PathList(Transform& root, const kinetra::AvatarConstant* avatar, bool byName) {
    std::vector<TransformPathEntry> list;
    CollectPaths(root, std::string(), avatar, byName, list);
    return list;
}

// When siblings share a name their paths hash alike, and the earliest entry is returned. The
// pointer refers into the list, so it is valid only while the list lives unchanged.
const TransformPathEntry* FindPath(const std::vector<TransformPathEntry>& list, uint32_t hash) {
    for (const TransformPathEntry& entry : list)
        if (entry.pathHash == hash) return &entry;
    return nullptr;
}

// An empty array is a null pointer, so the count has to be checked before indexing. Elements are
// value-initialised, which makes pointers null and integers 0. The destroy operations release the
// memory without running element destructors, so T must not need one.
template <class T> T* NewArray(uint32_t count, kinetra::memory::Allocator& allocator) {
    if (count == 0) return nullptr;
    auto* data = static_cast<T*>(allocator.Allocate(sizeof(T) * count, 16));
    for (uint32_t i = 0; i < count; ++i) new (&data[i]) T();
    return data;
}

// Runs when a watched transform is about to be destroyed; other events are ignored. Entries are
// nulled in place and never compacted, because the position in nodeTransforms is the skeleton node
// index.
void SkeletonEvent(void* user, Object* object, int eventType) {
    if (eventType != kWillDestroyEvent) return;
    auto& bindings = *static_cast<SkeletonTransformBindings*>(user);
    for (uint32_t n = 0; n < bindings.nodeCount; ++n)
        if (bindings.nodeTransforms[n] == object) bindings.nodeTransforms[n] = nullptr;
    for (uint32_t e = 0; e < bindings.exposedCount; ++e)
        if (bindings.exposedTransforms[e].transform == object) bindings.exposedTransforms[e].transform = nullptr;
}

// One object may be the target of several entries, for example a transform with position, rotation
// and scale curves, so the loops go on after a match.
void TargetEvent(void* user, Object* object, int eventType) {
    if (eventType != kWillDestroyEvent) return;
    auto& bindings = *static_cast<AnimatorTargetBindings*>(user);
    // A transform target keeps its attribute: the writers count slots by it, and a cleared one would shift every
    // later slot of that attribute onto the wrong transform.
    for (uint32_t i = 0; i < bindings.transformCount; ++i)
        if (bindings.transformTargets[i].target == object) bindings.transformTargets[i].target = nullptr;
    // Float and object entries are found by their index alone, so the whole entry can be reset;
    // the bind type goes with the pointer and the other entries keep their places.
    for (auto [targets, count] : {std::pair{bindings.floatTargets, bindings.floatCount},
                                  std::pair{bindings.objectTargets, bindings.objectCount}})
        for (uint32_t i = 0; i < count; ++i)
            if (targets[i].target == object) targets[i] = BoundTarget{};
}

// The HasEvent test keeps one registration per object, callback and table, however many entries
// name the object.
void Watch(Object* object, ObjectEventCallback callback, void* user) {
    if (object != nullptr && !object->HasEvent(callback, user)) object->AddEvent(callback, user);
}

// The counterpart of Watch: when an object stands in several entries, the first call removes the
// registration and the later ones find nothing to remove.
void Unwatch(Object* object, ObjectEventCallback callback, void* user) {
    if (object != nullptr && object->HasEvent(callback, user)) object->RemoveEvent(callback, user);
}

void WatchTargets(AnimatorTargetBindings& b) {
    for (auto [targets, count] : {std::pair{b.transformTargets, b.transformCount}, std::pair{b.floatTargets, b.floatCount},
                                  std::pair{b.objectTargets, b.objectCount}})
        for (uint32_t i = 0; i < count; ++i) Watch(targets[i].target, &TargetEvent, &b);
}

// Attributes 1 and 2 select position and rotation, and any other value reads the scale. The fourth
// component is real data only for a rotation; for the others it is filler.
const float* LocalValue(const Transform& t, uint32_t attribute, float (&out)[4]) {
    if (attribute == 1) {
        const Vector3f v = t.GetLocalPosition();
        out[0] = v.x, out[1] = v.y, out[2] = v.z, out[3] = 0;
    } else if (attribute == 2) {
        const Quaternionf q = t.GetLocalRotation();
        out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
    } else {
        const Vector3f v = t.GetLocalScale();
        out[0] = v.x, out[1] = v.y, out[2] = v.z, out[3] = 1;
    }
    return out;
}

// How many transform bindings are written: the animated ones, and the constant ones up to the last whose constant
// differs (by 1e-5 or more, or not a number) from its default, the scene's current value or the skeleton pose.
uint32_t CountWrittenTransformBindings(const ClipSetBindings& bindings, const std::vector<const Transform*>& matches,
                                       const kinetra::AvatarConstant* avatar, bool withHierarchy) {
    // The result is the length of a prefix, not a number of differing bindings. With 4 animated
    // bindings and constant ones at 4 to 8 of which only 6 differs, the result is 7: bindings 4
    // and 5 are written although they match, and 7 and 8 are dropped.
    uint32_t written = bindings.animatedTransformCount;
    const kinetra::Skeleton* skeleton = avatar != nullptr ? avatar->m_AvatarSkeleton.Get() : nullptr;
    const kinetra::SkeletonPose* pose = avatar != nullptr ? avatar->m_AvatarSkeletonPose.Get() : nullptr;
    uint32_t offset = 0;
    for (uint32_t t = bindings.animatedTransformCount; t < bindings.transformBindingCount; ++t) {
        const TransformBinding& binding = bindings.transformBindings[t];
        const uint32_t width = TransformCurveCount(binding.attribute);
        const float* constant = bindings.constantValues + offset;
        // The constants lie packed one binding after another, so the offset must advance before
        // any of the skips below. After a binding of width 3 and one of width 4, the next one
        // starts at 7, whether or not those two were compared.
        offset += width;
        float value[4];
        if (withHierarchy) {
            // A binding without a transform has nothing to differ from, so it cannot lengthen the
            // prefix by itself. It still falls inside the prefix when a later binding differs.
            if (matches[t] == nullptr) continue;
            LocalValue(*matches[t], binding.attribute, value);
        } else {
            const int32_t node = skeleton != nullptr ? kinetra::SkeletonFindNode(*skeleton, binding.path) : -1;
            // No skeleton node, or no pose entry for it, means no value to compare with, and the
            // binding is passed over in the same way.
            if (node < 0 || pose == nullptr || uint32_t(node) >= pose->m_Count) continue;
            const kinetra::xform& x = (*pose)[uint32_t(node)];
            const kinetra::float4& v = binding.attribute == 1 ? x.t : binding.attribute == 2 ? x.q : x.s;
            value[0] = v.x, value[1] = v.y, value[2] = v.z, value[3] = v.w;
        }
        // The negated less-than is deliberate: a NaN fails every comparison and so counts as
        // different, which a plain >= test would miss. Components are compared one by one, so a
        // quaternion and its negation count as different even though they describe the same
        // rotation.
        for (uint32_t k = 0; k < width; ++k)
            if (!(std::fabs(constant[k] - value[k]) < 1e-5f)) {
                // The break leaves only the component loop. Later bindings are still examined and
                // can raise the count again.
                written = t + 1;
                break;
            }
    }
    return written;
}

// Picks the value array of one attribute together with its length, which the caller needs to bound
// the slot. Attributes other than 1 and 2 select the scales.
kinetra::float4* TransformSlots(kinetra::ValueArray& values, uint32_t attribute, uint32_t& count) {
    count = attribute == 1 ? values.m_PositionCount : attribute == 2 ? values.m_QuaternionCount : values.m_ScaleCount;
    return attribute == 1   ? values.m_PositionValues.Get()
           : attribute == 2 ? values.m_QuaternionValues.Get()
                            : values.m_ScaleValues.Get();
}

// The values the evaluation starts from where no layer writes: the scene's current transforms (with a hierarchy)
// or the avatar's skeleton pose (without), the bound properties' current values, and the controller's defaults of
// the parameters that curves drive (they rest at their own default where no layer writes their curve, not at 0).
void ReadTargetDefaults(const AnimatorTargetBindings& b, const ClipSetBindings& bindings, bool withHierarchy) {
    // There is nothing to fill when the clip set was absent or had no value constant, as no value
    // bindings were made then.
    EvaluationConstant* valueBindings = b.valueBindings;
    if (valueBindings == nullptr || valueBindings->defaultValues == nullptr) return;
    kinetra::ValueArray& defaults = *valueBindings->defaultValues;
    if (withHierarchy) {
        // Slot counters indexed by attribute, with element 0 unused. Bindings with attributes 1,
        // 2, 1 get position slot 0, rotation slot 0 and position slot 1.
        uint32_t perAttribute[4] = {};
        for (uint32_t t = 0; t < b.transformCount; ++t) {
            const uint32_t attribute = bindings.transformBindings[t].attribute;
            if (attribute < 1 || attribute > 3) continue;
            // The slot is taken before the null check, so that a binding without a transform still
            // uses up its number. Otherwise every later default of that attribute would land one
            // slot too early.
            const uint32_t slot = perAttribute[attribute]++;
            const auto* target = static_cast<const Transform*>(b.transformTargets[t].target);
            if (target == nullptr) continue;
            float value[4];
            LocalValue(*target, attribute, value);
            uint32_t count = 0;
            kinetra::float4* out = TransformSlots(defaults, attribute, count);
            // Only a rotation keeps its fourth component; positions and scales are stored with 0
            // there, whatever filler LocalValue returned.
            if (slot < count) out[slot] = kinetra::float4{value[0], value[1], value[2], attribute == 2 ? value[3] : 0};
        }
    } else if (valueBindings->nodeSlots != nullptr && valueBindings->avatar != nullptr) {
        const kinetra::AvatarConstant& avatar = *valueBindings->avatar;
        const kinetra::Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
        // An avatar made in code may have only its default pose.
        const kinetra::SkeletonPose* pose = avatar.m_AvatarSkeletonPose.Get();
        if (pose == nullptr || pose->m_Count < valueBindings->nodeCount) pose = avatar.m_DefaultPose.Get();
        // The pose is read for every skeleton node, so it must cover all of them. If neither pose
        // is long enough, the transform defaults stay as they were created.
        if (skeleton != nullptr && pose != nullptr && pose->m_Count >= valueBindings->nodeCount)
            kinetra::ValuesFromSkeletonPose(*skeleton, *pose, valueBindings->nodeSlots, defaults);
    }
    // An unbound float has no current value to read and keeps its created default. That includes
    // the animator's own curves, whose entries are filled from the controller's parameters at the
    // end.
    for (uint32_t f = 0; f < b.floatCount && f < defaults.m_FloatCount; ++f)
        if (b.floatTargets[f].bindType != BoundTarget::kNone)
            defaults.m_FloatValues.Get()[f] = GetBoundFloat(b.floatTargets[f]);
    // Object references travel through the integer values, in the order of the object bindings.
    for (uint32_t o = 0; o < b.objectCount && o < defaults.m_IntCount; ++o)
        if (b.objectTargets[o].bindType != BoundTarget::kNone)
            defaults.m_IntValues.Get()[o] = GetBoundObjectReference(b.objectTargets[o]);
    // This step comes last so that the parameter defaults settle the entries the property loops
    // left alone. The map has one element per parameter, so it is used only when its length equals
    // the controller's parameter count; otherwise it would pair parameters with the wrong curves.
    const kinetra::AnimationSet* set = bindings.clipSet;
    const kinetra::ControllerConstant* controller = valueBindings->controller;
    const kinetra::ValueArrayConstant* parameters = controller != nullptr ? controller->m_Values.Get() : nullptr;
    const kinetra::ValueArray* parameterDefaults = controller != nullptr ? controller->m_DefaultValues.Get() : nullptr;
    // A curve-driven parameter's default is its curve's default: the map, by parameter, names the curve's entry, and
    // only a value of the same type moves.
    if (set != nullptr && set->m_ParameterMap != nullptr && set->m_ValueConstant != nullptr && parameters != nullptr &&
        parameterDefaults != nullptr && set->m_ParameterCount == parameters->m_ValueArray.m_Count)
        kinetra::ScatterValueArray(*parameters, *parameterDefaults, *set->m_ValueConstant, defaults,
                                   set->m_ParameterMap);
}

// The float and object-reference targets; find gives the transform standing for a path, or null.
template <class Find> void BindProperties(const ClipSetBindings& bindings, AnimatorTargetBindings& b, Find find) {
    // Without a cache no property can be bound, but the loops below still run and reset every
    // target.
    AnimationBindingCache* cache = GetAnimationBindingCache();
    auto bind = [&](const GenericBinding& binding, bool object, BoundTarget& out) {
        out = BoundTarget{};
        // The animator's own curves drive controller parameters, not a property.
        if (cache == nullptr || binding.classID == kAnimatorClassID) return;
        Transform* transform = find(binding.path);
        if (transform == nullptr) return;
        // Binding goes into a local first, so a failed attempt that filled some fields cannot
        // leave a half-made target behind. The result code and a non-null target are both required
        // before it is copied out.
        BoundTarget bound;
        const int32_t result = object ? cache->BindObjectCurve(binding, *transform, bound)
                                      : cache->BindFloatCurve(binding, *transform, bound);
        if (result != ::kNotBound && bound.target != nullptr) out = bound;
    };
    // Target i always belongs to binding i, bound or not, because the value arrays are indexed the
    // same way.
    for (uint32_t f = 0; f < b.floatCount; ++f) bind(bindings.floatBindings[f], false, b.floatTargets[f]);
    for (uint32_t o = 0; o < b.objectCount; ++o) bind(bindings.objectBindings[o], true, b.objectTargets[o]);
}

AnimatorTargetBindings* NewTargets(const ClipSetBindings& bindings, uint32_t transformCount,
                                   kinetra::memory::Allocator& allocator) {
    // The transform count is passed apart from the bindings because it may be shorter than their
    // list, or 0 when the hierarchy is stripped. Float and object targets always cover their full
    // lists.
    auto* b = new (allocator.Allocate(sizeof(AnimatorTargetBindings), 16)) AnimatorTargetBindings();
    b->transformCount = transformCount;
    b->transformTargets = NewArray<BoundTarget>(transformCount, allocator);
    b->floatCount = bindings.floatBindingCount;
    b->floatTargets = NewArray<BoundTarget>(b->floatCount, allocator);
    b->objectCount = bindings.objectBindingCount;
    b->objectTargets = NewArray<BoundTarget>(b->objectCount, allocator);
    return b;
}

} // namespace

// Returns a table even when nothing is bound; it then has a node count of 0 and null arrays. The
// avatar is only read during the call, while the transforms found are kept as borrowed, watched
// pointers.
SkeletonTransformBindings* BindSkeletonToHierarchy(Transform& avatarRoot, const kinetra::AvatarConstant& avatar,
                                                   kinetra::memory::Allocator& allocator) {
    auto* b = new (allocator.Allocate(sizeof(SkeletonTransformBindings), 16)) SkeletonTransformBindings();
    const kinetra::Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    if (skeleton == nullptr || skeleton->m_Count == 0) return b;
    // Claimed nodes: the human bones, and every ancestor of the first (the human root up to the skeleton's root).
    // The human's nodes on the avatar skeleton: by the constant's map, or (an avatar made without one, its length
    // not the human skeleton's) by the human nodes' path IDs.
    std::vector<int32_t> human;
    const kinetra::BlobArray<int32_t>& map = avatar.m_HumanSkeletonIndexArray;
    const kinetra::Human* body = avatar.m_Human.Get();
    const kinetra::Skeleton* humanSkeleton = body != nullptr ? body->m_Skeleton.Get() : nullptr;
    // Either source may yield an index that stands for no node, such as -1 from a failed lookup.
    // Such entries stay in the list, so that element 0 remains the human root, and are filtered
    // out by range below.
    if (humanSkeleton != nullptr && map.m_Count != humanSkeleton->m_Count) {
        for (uint32_t i = 0; i < humanSkeleton->m_Count; ++i)
            human.push_back(kinetra::SkeletonFindNode(*skeleton, humanSkeleton->m_ID.Get()[i]));
    } else {
        for (uint32_t i = 0; i < map.m_Count; ++i) human.push_back(map[i]);
    }
    // A generic avatar claims nothing: its animator binds every avatar, and the hierarchy need not be walked.
    if (human.empty()) return b;
    const std::vector<TransformPathEntry> list = PathList(avatarRoot, &avatar, false);
    b->nodeCount = skeleton->m_Count;
    b->nodeTransforms = NewArray<Transform*>(b->nodeCount, allocator);
    std::vector<uint8_t> claimed(b->nodeCount, 0);
    // Rejects both negative indices and those past the skeleton. It also ends the parent walk
    // below, where a root's parent index lies out of range.
    auto inRange = [&](int32_t node) { return node >= 0 && uint32_t(node) < b->nodeCount; };
    // The walk must run before the human bones are marked: it stops at a claimed node, and with
    // the first bone already marked it would end at once without reaching the ancestors. With
    // parents -1, 0, 1 and a first bone at node 2, it claims 2, 1 and 0.
    if (!human.empty() && inRange(human[0]))
        for (int32_t node = human[0]; inRange(node) && !claimed[node]; node = skeleton->m_Node.Get()[node].m_ParentId)
            claimed[node] = 1;
    for (int32_t node : human)
        if (inRange(node)) claimed[node] = 1;
    // Transforms on unclaimed nodes are left out, and when two transforms resolve to one node the
    // earlier in depth-first order keeps it.
    for (const TransformPathEntry& entry : list)
        if (inRange(entry.nodeIndex) && claimed[entry.nodeIndex] && b->nodeTransforms[entry.nodeIndex] == nullptr) {
            b->nodeTransforms[entry.nodeIndex] = entry.transform;
            b->changeMask = 3;
        }
    for (uint32_t n = 0; n < b->nodeCount; ++n) Watch(b->nodeTransforms[n], &SkeletonEvent, b);
    return b;
}

SkeletonTransformBindings* BindSkeletonToExposedTransforms(Transform& avatarRoot,
                                                           const kinetra::AvatarConstant& avatar,
                                                           kinetra::memory::Allocator& allocator) {
    auto* b = new (allocator.Allocate(sizeof(SkeletonTransformBindings), 16)) SkeletonTransformBindings();
    const kinetra::Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    std::vector<ExposedTransform> exposed;
    for (const TransformPathEntry& entry : PathList(avatarRoot, &avatar, true)) {
        // The list holds the root and deeper descendants too; only the root's direct children are
        // candidates here.
        if (entry.transform->GetParent() != &avatarRoot) continue;
        // A transform follows its own node unless the mesh below names another.
        ExposedTransform e{entry.transform, entry.nodeIndex, entry.nodeIndex};
        GameObject* gameObject = entry.transform->GetGameObject();
        SkinnedMeshRenderer* skin = gameObject != nullptr ? gameObject->QueryComponent<SkinnedMeshRenderer>() : nullptr;
        Mesh* mesh = skin != nullptr ? skin->GetMesh() : nullptr;
        // A skinned mesh follows its root bone, while ownNode keeps the transform's own match. The
        // lookup goes through the skeleton's path IDs, unlike the name lookup that built the list,
        // and a bone that is not found leaves the transform on its own node.
        if (mesh != nullptr && mesh->m_RootBoneNameHash != 0 && skeleton != nullptr) {
            const int32_t bone = kinetra::SkeletonFindNode(*skeleton, mesh->m_RootBoneNameHash);
            if (bone >= 0) e.followNode = bone;
        }
        // The test is on followNode, so a transform without a node of its own is kept when its
        // mesh's root bone resolved: own node -1 with bone 5 is kept, own node -1 without a bone
        // is dropped.
        if (e.followNode != -1) exposed.push_back(e);
    }
    b->exposedCount = uint32_t(exposed.size());
    b->exposedTransforms = NewArray<ExposedTransform>(b->exposedCount, allocator);
    for (uint32_t e = 0; e < b->exposedCount; ++e) {
        b->exposedTransforms[e] = exposed[e];
        Watch(exposed[e].transform, &SkeletonEvent, b);
    }
    return b;
}

// A callback left behind would be called with a pointer to freed memory, so this must run while
// the table and its arrays still exist. Entries cleared by an earlier destruction event are null
// and are skipped.
void UnwatchSkeletonDestruction(SkeletonTransformBindings& b) {
    for (uint32_t n = 0; n < b.nodeCount; ++n) Unwatch(b.nodeTransforms[n], &SkeletonEvent, &b);
    for (uint32_t e = 0; e < b.exposedCount; ++e) Unwatch(b.exposedTransforms[e].transform, &SkeletonEvent, &b);
}

// The allocator must be the one the table was made with. Unwatching comes first because it reads
// both arrays.
void DestroySkeletonTransformBindings(SkeletonTransformBindings* bindings, kinetra::memory::Allocator& allocator) {
    if (bindings == nullptr) return;
    UnwatchSkeletonDestruction(*bindings);
    allocator.Deallocate(bindings->nodeTransforms);
    allocator.Deallocate(bindings->exposedTransforms);
    allocator.Deallocate(bindings);
}

// Returns null when the clip set has no value constant, and callers must expect that. The avatar,
// controller and clip set are stored as borrowed pointers and have to outlive the result.
EvaluationConstant* CreateEvaluationConstant(const kinetra::AnimationSet& clipSet, uint32_t valueCount,
                                                   const kinetra::AvatarConstant* avatar,
                                                   const kinetra::ControllerConstant* controller,
                                                   kinetra::memory::Allocator& allocator) {
    if (clipSet.m_ValueConstant == nullptr) return nullptr;
    auto* v = new (allocator.Allocate(sizeof(EvaluationConstant), 16)) EvaluationConstant();
    v->avatar = avatar;
    v->controller = controller;
    v->clipSet = &clipSet;
    const kinetra::Skeleton* skeleton = avatar != nullptr ? avatar->m_AvatarSkeleton.Get() : nullptr;
    if (skeleton != nullptr && skeleton->m_Count > 0) {
        v->nodeCount = skeleton->m_Count;
        // Three consecutive entries per node hold the position, rotation and scale slots, so the
        // rotation slot of node 2 is at index 7. The fill with -1 is needed because the array
        // starts out as 0, which is a valid slot.
        v->nodeSlots = NewArray<int32_t>(3 * v->nodeCount, allocator);
        for (uint32_t i = 0; i < 3 * v->nodeCount; ++i) v->nodeSlots[i] = -1;
    }
    // Transform values come last in the constant, so a shorter prefix drops the trailing constant
    // bindings: 2 floats, 1 object reference and 7 written transforms keep the first 10 values.
    // The defaults are sized from this copy, not from the full constant.
    v->valueConstant = kinetra::CopyValueArrayConstantPrefix(*clipSet.m_ValueConstant, valueCount, allocator);
    v->defaultValues = kinetra::CreateValueArray(*v->valueConstant, allocator);
    // A layer moves the root-motion node when its skeleton mask holds the node's path with a positive weight
    // (path 0, the root, without a root-motion node); a layer without mask elements does not.
    v->layerCount = controller != nullptr ? controller->m_LayerArray.m_Count : 0;
    v->layerRootFlags = NewArray<uint8_t>(v->layerCount, allocator);
    const int32_t bone = avatar != nullptr ? avatar->m_RootMotionBoneIndex : -1;
    const uint32_t boneID =
        skeleton != nullptr && bone >= 0 && uint32_t(bone) < skeleton->m_Count ? skeleton->m_ID.Get()[bone] : 0;
    for (uint32_t l = 0; l < v->layerCount; ++l) {
        const kinetra::SkeletonMask* mask = controller->m_LayerArray[l].Get()->m_SkeletonMask.Get();
        const uint32_t count = mask != nullptr ? mask->m_Data.m_Count : 0;
        // The flag starts at 0 from NewArray and ends the search once it is set, so one matching
        // element with a positive weight is enough.
        for (uint32_t e = 0; e < count && v->layerRootFlags[l] == 0; ++e)
            if (mask->m_Data[e].m_PathHash == boneID && mask->m_Data[e].m_Weight > 0.0f) v->layerRootFlags[l] = 1;
    }
    // Needs node slots as well as an avatar, so it is false for an avatar without skeleton nodes.
    v->rootMotionChain = avatar != nullptr && v->nodeSlots != nullptr && kinetra::HasRootMotionChain(*avatar);
    return v;
}

// Frees what CreateEvaluationConstant allocated and leaves the borrowed avatar, controller and
// clip set alone.
void DestroyEvaluationConstant(EvaluationConstant* values, kinetra::memory::Allocator& allocator) {
    if (values == nullptr) return;
    kinetra::DestroyValueArray(values->defaultValues, allocator);
    kinetra::DestroyValueArrayConstant(values->valueConstant, allocator);
    allocator.Deallocate(values->nodeSlots);
    allocator.Deallocate(values->layerRootFlags);
    allocator.Deallocate(values);
}

void MapSkeletonNodesToSlots(EvaluationConstant& values, const ClipSetBindings& bindings, uint32_t written,
                             const int32_t* matchedNodes) {
    if (values.nodeSlots == nullptr) return;
    const kinetra::Skeleton* skeleton = values.avatar != nullptr ? values.avatar->m_AvatarSkeleton.Get() : nullptr;
    // These counters must advance exactly as those in BindAnimatorTargets and ReadTargetDefaults
    // do, since all three number the same written bindings.
    uint32_t perAttribute[4] = {};
    for (uint32_t t = 0; t < written && t < bindings.transformBindingCount; ++t) {
        const TransformBinding& binding = bindings.transformBindings[t];
        if (binding.attribute < 1 || binding.attribute > 3) continue;
        // Counted before the node is known: a binding that matches no node still owns a slot in
        // the value arrays.
        const uint32_t slot = perAttribute[binding.attribute]++;
        // With a hierarchy the node comes from the matched transform; a null matchedNodes makes
        // the binding's path itself the key into the skeleton.
        const int32_t node = matchedNodes != nullptr ? matchedNodes[t]
                             : skeleton != nullptr   ? kinetra::SkeletonFindNode(*skeleton, binding.path)
                                                     : -1;
        if (node < 0 || uint32_t(node) >= values.nodeCount) continue;
        // For node 4, attribute 2 and slot 2 this stores 2 at index 13. If two bindings reach the
        // same node and attribute, the later one stays.
        values.nodeSlots[3 * uint32_t(node) + binding.attribute - 1] = int32_t(slot);
    }
}

AnimatorTargetBindings* BindAnimatorTargets(const ClipSetBindings& bindings, Transform& avatarRoot,
                                            const kinetra::AvatarConstant* avatar,
                                            const kinetra::ControllerConstant* controller,
                                            bool constantSamplingAllowed, kinetra::memory::Allocator& allocator) {
    const std::vector<TransformPathEntry> list = PathList(avatarRoot, avatar, false);
    // All bindings are matched, not just the written ones, because the number to write is found by
    // comparing the constant ones with their transforms.
    std::vector<const Transform*> matches(bindings.transformBindingCount, nullptr);
    std::vector<int32_t> matchedNodes(bindings.transformBindingCount, -1);
    for (uint32_t t = 0; t < bindings.transformBindingCount; ++t)
        if (const TransformPathEntry* entry = FindPath(list, bindings.transformBindings[t].path)) {
            matches[t] = entry->transform;
            matchedNodes[t] = entry->nodeIndex;
        }
    const uint32_t written = constantSamplingAllowed ? CountWrittenTransformBindings(bindings, matches, avatar, true)
                                                     : bindings.transformBindingCount;
    AnimatorTargetBindings* b = NewTargets(bindings, written, allocator);
    uint32_t perAttribute[4] = {};
    for (uint32_t t = 0; t < written; ++t) {
        const uint32_t attribute = bindings.transformBindings[t].attribute;
        b->transformTargets[t].bindType = int32_t(attribute);
        // Another attribute than position, rotation and scale has no value slot: nothing is written to it (and it
        // counts in no attribute's slots).
        if (attribute < 1 || attribute > 3) continue;
        // Taken before the null check, so a path missing from the scene leaves a gap rather than
        // moving later targets onto other slots.
        const uint32_t slot = perAttribute[attribute]++;
        Transform* target = const_cast<Transform*>(matches[t]);
        b->transformTargets[t].target = target;
        if (target == nullptr) continue;
        if (target->IsDerivedFromClass(kRectTransformClassID)) b->hasRectTransform = true;
        // 11 is 3 with bit 8 added, so a scale target also sets the bits that a position or
        // rotation target sets.
        b->changeMask |= attribute == 3 ? 11u : 3u;
        // A curve on the avatar root itself has its slot recorded per attribute, so it can be
        // found without searching the targets.
        if (target == &avatarRoot) {
            int32_t& root = attribute == 1 ? b->rootPositionSlot : attribute == 2 ? b->rootRotationSlot : b->rootScaleSlot;
            root = int32_t(slot);
        }
    }
    BindProperties(bindings, *b, [&](uint32_t path) -> Transform* {
        const TransformPathEntry* entry = FindPath(list, path);
        return entry != nullptr ? entry->transform : nullptr;
    });
    // True only when the comparison dropped every constant binding. With 4 animated bindings, a
    // written count of 4 gives true and 7 gives false, since constants then still have to be
    // sampled.
    b->constantSamplingAllowed = constantSamplingAllowed && written == bindings.animatedTransformCount;
    if (bindings.clipSet != nullptr) {
        // The value count must use the same written count as the targets, or slots and values
        // would no longer line up.
        b->valueBindings = CreateEvaluationConstant(
            *bindings.clipSet, bindings.floatBindingCount + bindings.objectBindingCount + written, avatar, controller,
            allocator);
        if (b->valueBindings != nullptr) MapSkeletonNodesToSlots(*b->valueBindings, bindings, written, matchedNodes.data());
    }
    WatchTargets(*b);
    // Comes after the targets and value bindings are in place, as it reads through the former and
    // stores into the latter.
    ReadTargetDefaults(*b, bindings, true);
    return b;
}

AnimatorTargetBindings* BindAnimatorTargetsWithoutHierarchy(const ClipSetBindings& bindings, Transform& avatarRoot,
                                                            const kinetra::AvatarConstant* avatar,
                                                            const kinetra::ControllerConstant* controller,
                                                            bool constantSamplingAllowed,
                                                            kinetra::memory::Allocator& allocator) {
    const std::vector<TransformPathEntry> list = PathList(avatarRoot, avatar, true);
    // Only fills the parameter: without a hierarchy the comparison uses the skeleton pose and does
    // not read the matches.
    const std::vector<const Transform*> none(bindings.transformBindingCount, nullptr);
    const uint32_t written = constantSamplingAllowed ? CountWrittenTransformBindings(bindings, none, avatar, false)
                                                     : bindings.transformBindingCount;
    // No transform targets are made, so the change mask stays 0 and the root slots stay -1. The
    // written count is still used below, because the transform values are evaluated even though
    // they reach the scene through skeleton nodes.
    AnimatorTargetBindings* b = NewTargets(bindings, 0, allocator);
    const kinetra::Skeleton* skeleton = avatar != nullptr ? avatar->m_AvatarSkeleton.Get() : nullptr;
    BindProperties(bindings, *b, [&](uint32_t path) -> Transform* {
        // Two steps are needed because a stripped transform no longer sits at its original path:
        // the path gives a skeleton node, and the node gives the first listed transform that
        // matched it by name. A path whose node has no transform left stays unbound.
        const int32_t node = skeleton != nullptr ? kinetra::SkeletonFindNode(*skeleton, path) : -1;
        if (node < 0) return nullptr;
        for (const TransformPathEntry& entry : list)
            if (entry.nodeIndex == node) return entry.transform;
        return nullptr;
    });
    b->constantSamplingAllowed = constantSamplingAllowed && written == bindings.animatedTransformCount;
    if (bindings.clipSet != nullptr) {
        b->valueBindings = CreateEvaluationConstant(
            *bindings.clipSet, bindings.floatBindingCount + bindings.objectBindingCount + written, avatar, controller,
            allocator);
        if (b->valueBindings != nullptr) MapSkeletonNodesToSlots(*b->valueBindings, bindings, written, nullptr);
    }
    WatchTargets(*b);
    // The node slots must be mapped before this call, because here the pose is spread into the
    // defaults through them.
    ReadTargetDefaults(*b, bindings, false);
    return b;
}

// Must run before the target arrays are freed, and with the same table address that was
// registered, as the callback and its user pointer together identify a registration.
void UnwatchTargetDestruction(AnimatorTargetBindings& b) {
    for (auto [targets, count] : {std::pair{b.transformTargets, b.transformCount}, std::pair{b.floatTargets, b.floatCount},
                                  std::pair{b.objectTargets, b.objectCount}})
        for (uint32_t i = 0; i < count; ++i) Unwatch(targets[i].target, &TargetEvent, &b);
}

// Unwatching reads the three target arrays and so precedes their release. The value bindings are
// owned by this table and go with it; the target objects belong to the scene and are left alone.
void DestroyAnimatorTargetBindings(AnimatorTargetBindings* bindings, kinetra::memory::Allocator& allocator) {
    if (bindings == nullptr) return;
    UnwatchTargetDestruction(*bindings);
    DestroyEvaluationConstant(bindings->valueBindings, allocator);
    allocator.Deallocate(bindings->transformTargets);
    allocator.Deallocate(bindings->floatTargets);
    allocator.Deallocate(bindings->objectTargets);
    allocator.Deallocate(bindings);
}
