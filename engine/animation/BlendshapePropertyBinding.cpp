/*
 * Resolves a blend-shape curve in two stages. MakeBinding turns attribute text into a name hash,
 * then Bind looks that hash up in the renderer's current mesh and hands back a channel index,
 * which GetFloat and SetFloat use without another search. A single shared binding object serves
 * the whole file. It is registered under the same class and type pair that later withdraws it, so
 * the two calls must keep matching arguments. The path converters and the hooks work straight from
 * the object they are given and do not need the binding object.
 */
#include "engine/animation/BlendshapePropertyBinding.h"

#include <cstdlib>
#include <cstring>

#include "engine/animation/AnimationBindingCache.h"
#include "engine/animation/AnimationBindingHooks.h"
#include "engine/animation/AnimationClip.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/SkinnedMeshRenderer.h"

namespace {

constexpr int32_t kBlendshapeBindingType = 20;
constexpr const char kBlendShapePrefix[] = "blendShape.";
// sizeof counts the terminating zero, so one is taken off: "blendShape." gives 11, the offset at
// which the channel name starts.
constexpr size_t kBlendShapePrefixLength = sizeof(kBlendShapePrefix) - 1;
constexpr const char kWeightPathPrefix[] = "m_BlendShapeWeights.Array.data[";

// Null and objects of another class both come back as null, so callers need one test before using
// the renderer.
SkinnedMeshRenderer* AsSkinnedMeshRenderer(Object* object) {
    return object != nullptr && object->IsDerivedFromClass(SkinnedMeshRenderer::kClassID)
               ? static_cast<SkinnedMeshRenderer*>(object)
               : nullptr;
}

// Holds no fields: everything about a particular curve travels in BoundTarget or GenericBinding,
// which is why one instance can serve every renderer.
class BlendshapePropertyBinding final : public IAnimationBinding {
public:
    float GetFloat(const BoundTarget& target) const override {
        // The cast is unchecked and relies on Bind having accepted this target. targetPtr is not
        // an address here but the channel index Bind stored in it.
        return static_cast<SkinnedMeshRenderer*>(target.target)->GetBlendShapeWeight(uint32_t(target.targetPtr));
    }
    void SetFloat(const BoundTarget& target, float value) const override {
        static_cast<SkinnedMeshRenderer*>(target.target)->SetBlendShapeWeight(uint32_t(target.targetPtr), value);
    }
    // Bind reports only float bindings and MakeBinding refuses object-reference curves, so the
    // object-reference pair has nothing to do.
    void SetObjectReference(const BoundTarget&, int32_t) const override {}
    int32_t GetObjectReference(const BoundTarget&) const override { return 0; }
    bool MakeBinding(const char* propertyName, bool isObjectReference, GenericBinding& binding) const override {
        if (isObjectReference || std::strncmp(propertyName, kBlendShapePrefix, kBlendShapePrefixLength) != 0)
            return false;
        // Only the part after the prefix is hashed: "blendShape.Smile" stores the hash of "Smile".
        // The other fields of the binding are left as the caller set them.
        binding.attribute = AnimationNameHash(propertyName + kBlendShapePrefixLength);
        return true;
    }
    // The index found belongs to the mesh the renderer holds at this moment; the same name may sit
    // at another index in a different mesh. targetPtr is written only on success, so it means
    // nothing after kNotBound.
    int32_t Bind(Object& target, const GenericBinding& binding, uintptr_t& targetPtr) const override {
        SkinnedMeshRenderer* renderer = AsSkinnedMeshRenderer(&target);
        Mesh* mesh = renderer != nullptr ? renderer->GetMesh() : nullptr;
        if (mesh == nullptr)
            return kNotBound;
        const int index = mesh->GetBlendShapeData().GetChannelIndexByHash(binding.attribute);
        if (index < 0)
            return kNotBound;
        targetPtr = uintptr_t(index);
        return kBoundFloat;
    }
    std::string PropertyPathToAttribute(Object& target, const char* propertyPath) const override {
        return BlendshapePropertyPathToAttribute(&target, propertyPath);
    }
    std::string AttributeToPropertyPath(int32_t boundIndex) const override {
        return BlendshapeAttributeToPropertyPath(boundIndex);
    }
};

} // namespace

namespace {
BlendshapePropertyBinding* s_BlendshapeBinding = nullptr;
} // namespace

void InitializeBlendshapePropertyBinding() {
    if (s_BlendshapeBinding == nullptr)
        s_BlendshapeBinding = TAVRO_NEW(BlendshapePropertyBinding, kMemAnimation)();
    // Registration runs even when the object already exists, so a repeated call hands the same
    // instance to the current cache. Without a cache the object is kept, and a later call can
    // register it.
    if (AnimationBindingCache* cache = GetAnimationBindingCache())
        cache->RegisterBinding(SkinnedMeshRenderer::kClassID, kBlendshapeBindingType, s_BlendshapeBinding);
}

void CleanupBlendshapePropertyBinding() {
    if (s_BlendshapeBinding == nullptr)
        return;
    // The cache must forget the binding before it is freed: a curve bound later would otherwise reach freed memory.
    if (AnimationBindingCache* cache = GetAnimationBindingCache())
        cache->UnregisterBinding(SkinnedMeshRenderer::kClassID, kBlendshapeBindingType, s_BlendshapeBinding);
    TAVRO_DELETE(s_BlendshapeBinding, kMemAnimation);
    // Null makes a second clean-up return early and lets a later initialisation create a fresh
    // object.
    s_BlendshapeBinding = nullptr;
}

const IAnimationBinding* GetBlendshapePropertyBinding() {
    return s_BlendshapeBinding;
}

void InstallBlendshapeAnimationBinding() {
    SkinnedMeshRenderer::SetBlendshapeBindingCallbacks(&InitializeBlendshapePropertyBinding,
                                                       &CleanupBlendshapePropertyBinding);
    // A cache made again after the classes initialised (engine restarts in one process) gets the binding back.
    if (s_BlendshapeBinding != nullptr)
        InitializeBlendshapePropertyBinding();
    AnimationBindingHooks& hooks = GetAnimationBindingHooks();
    // Looks the channel up by its name rather than by hash. An object that is not a skinned
    // renderer, or has no mesh, gives -1.
    hooks.getBlendShapeIndex = [](Object* object, const char* name) -> int {
        SkinnedMeshRenderer* renderer = AsSkinnedMeshRenderer(object);
        Mesh* mesh = renderer != nullptr ? renderer->GetMesh() : nullptr;
        return mesh != nullptr ? mesh->GetBlendShapeData().GetChannelIndexByName(name) : -1;
    };
    hooks.setBlendShapeWeight = [](Object* object, int index, float weight) {
        if (SkinnedMeshRenderer* renderer = AsSkinnedMeshRenderer(object))
            renderer->SetBlendShapeWeight(uint32_t(index), weight);
    };
}

std::string BlendshapeAttributeToPropertyPath(int32_t index) {
    return kWeightPathPrefix + std::to_string(index) + "]";
}

std::string BlendshapePropertyPathToAttribute(Object* target, const char* propertyPath) {
    const size_t prefixLength = sizeof(kWeightPathPrefix) - 1;
    if (propertyPath == nullptr || std::strncmp(propertyPath, kWeightPathPrefix, prefixLength) != 0)
        return std::string();
    const char* digits = propertyPath + prefixLength;
    // strtoul would skip spaces, accept a sign and return 0 when there are no digits, so "data[]"
    // would otherwise pass for channel 0.
    if (*digits < '0' || *digits > '9')
        return std::string();
    const unsigned long index = std::strtoul(digits, nullptr, 10);
    SkinnedMeshRenderer* renderer = AsSkinnedMeshRenderer(target);
    Mesh* mesh = renderer != nullptr ? renderer->GetMesh() : nullptr;
    // The range test is made on the unsigned long, before the index is narrowed to int below. A
    // number too long to represent becomes ULONG_MAX and is turned away here too.
    if (mesh == nullptr || index >= mesh->GetBlendShapeData().channels.size())
        return std::string();
    return std::string(kBlendShapePrefix) + mesh->GetBlendShapeData().GetChannelName(int(index));
}
