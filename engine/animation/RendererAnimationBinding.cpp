/*
 * Lets animation curves drive a renderer's material slots and material properties through two
 * stateless binding objects. A curve's text is first packed by MakeBinding into a 32-bit
 * attribute; Bind turns that into a word kept with the bound target, and the getters and setters
 * decode the word on each call. Slot curves act on the renderer's material list, while property
 * curves write its property block and read the block before the materials. Both objects are owned
 * here through static pointers, and the register and unregister functions create and free them
 * together.
 */
#include "engine/animation/RendererAnimationBinding.h"

#include <cstring>
#include <string>

#include "engine/animation/AnimationBindingCache.h"
#include "engine/animation/AnimationClip.h"
#include "engine/render/renderer/Renderer.h"
#include "engine/shaders/Material.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/shaders/PropertyNames.h"

namespace {

// The custom type together with the Renderer class ID is the key a binding is registered under, so
// registering and unregistering have to use the same pair.
constexpr int32_t kMaterialReferenceBindingType = 21;
constexpr int32_t kMaterialPropertyBindingType = 22;
constexpr int32_t kMaterialClassID = 21;
constexpr const char kMaterialSlotPrefix[] = "m_Materials.Array.data[";
constexpr const char kMaterialPropertyPrefix[] = "material.";
// Covers bits 0-27 of the attribute, leaving the top four bits for component and kind.
constexpr uint32_t kHashMask = 0x0FFFFFFFu;
// Takes the place of the registry's -1 when a property name's hash is unknown.
constexpr int32_t kNoProperty = 0x0FFFFFFF;
// These values are stored in bits 30-31 of the attribute, so renumbering them would change the
// meaning of existing bindings. The two-bit field can also hold 3, which stands for no kind.
enum PropertyKind : uint32_t { kVectorComponent = 0, kColorComponent = 1, kWholeFloat = 2 };

// Stored bindings name class and custom type separately: a damaged one may pair these types with another class.
Renderer* AsRenderer(Object* object) {
    return object != nullptr && object->IsDerivedFromClass(Renderer::kClassID) ? static_cast<Renderer*>(object)
                                                                               : nullptr;
}

// The slot number between the brackets: decimal digits with an optional minus sign, then "]". Text that is no
// number fails rather than reading as slot 0.
bool ParseSlot(const char* text, int32_t& slot) {
    const size_t prefixLength = sizeof(kMaterialSlotPrefix) - 1;
    if (text == nullptr || std::strncmp(text, kMaterialSlotPrefix, prefixLength) != 0 ||
        std::strchr(text, ']') == nullptr)
        return false;
    const char* p = text + prefixLength;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    if (*p < '0' || *p > '9')
        return false;
    int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // Checked after every digit, so the 64-bit value cannot overflow however long the digit
        // run is.
        if (value > INT32_MAX)
            return false;
    }
    if (*p != ']')
        return false;
    slot = int32_t(negative ? -value : value);
    // -1 is refused here. Other negative slots parse, for example "[-2]" as -2, and are turned
    // away by the range checks in the getter and setter.
    return slot != -1;
}

class RendererAnimationBinding final : public IAnimationBinding {
public:
    float GetFloat(const BoundTarget&) const override { return 0.0f; }
    void SetFloat(const BoundTarget&, float) const override {}
    void SetObjectReference(const BoundTarget& target, int32_t instanceID) const override {
        Renderer* renderer = AsRenderer(target.target);
        // The narrowing cast undoes the widening in Bind: slot -2 is kept as 0xFFFFFFFE and
        // becomes -2 again, which the range check then rejects.
        const int32_t slot = int32_t(target.targetPtr);
        if (renderer != nullptr && slot >= 0 && slot < renderer->GetMaterialCount())
            renderer->SetMaterial(PPtr<Material>::FromInstanceID(instanceID), slot);
    }
    int32_t GetObjectReference(const BoundTarget& target) const override {
        Renderer* renderer = AsRenderer(target.target);
        const int32_t slot = int32_t(target.targetPtr);
        // The range is tested on every access because Bind does not compare the slot with the
        // material count. An unusable slot reads as 0.
        if (renderer == nullptr || slot < 0 || slot >= renderer->GetMaterialCount())
            return 0;
        return renderer->GetMaterial(slot).GetInstanceID();
    }
    bool MakeBinding(const char* propertyName, bool isObjectReference, GenericBinding& binding) const override {
        int32_t slot = 0;
        // Parses into a local first, so the binding stays untouched when the text is refused.
        if (!isObjectReference || !ParseSlot(propertyName, slot))
            return false;
        binding.attribute = uint32_t(slot);
        return true;
    }
    int32_t Bind(Object& target, const GenericBinding& binding, uintptr_t& targetPtr) const override {
        if (AsRenderer(&target) == nullptr)
            return kNotBound;
        // Goes through uint32_t so that a negative slot is not sign-extended into the upper half
        // of the word.
        targetPtr = uintptr_t(uint32_t(binding.attribute));
        return kMaterialClassID;
    }
};

// The bound word keeps the whole 32-bit property ID in its low half (built-in IDs use the top bits, which 28 bits
// would lose) and the component and kind above it.
struct BoundProperty {
    int32_t id;
    int component;
    uint32_t kind;
};

// Bits 0-31 hold the ID, 32-33 the component and 34-35 the kind. For example, 0x600000005 unpacks
// to ID 5, component 2 and kind 1, a colour's blue. Must mirror the packing in Bind.
BoundProperty Unpack(uintptr_t word) {
    const uint64_t bits = uint64_t(word);
    return BoundProperty{int32_t(uint32_t(bits)), int((bits >> 32) & 3u), uint32_t((bits >> 34) & 3u)};
}

class RendererMaterialAnimationBinding final : public IAnimationBinding {
public:
    float GetFloat(const BoundTarget& target) const override {
        Renderer* renderer = AsRenderer(target.target);
        if (renderer == nullptr)
            return 0.0f;
        const BoundProperty p = Unpack(target.targetPtr);
        if (p.kind > kWholeFloat)
            return 0.0f;
        // The block comes first because SetFloat writes there; a property it lacks falls through
        // to the materials.
        if (const MaterialPropertyBlock* block = renderer->GetCustomProperties()) {
            if (p.kind == kVectorComponent) {
                if (const float* v = block->FindVector(p.id))
                    return v[p.component];
            } else if (p.kind == kColorComponent) {
                float color[4];
                if (block->GetColor(p.id, color))
                    return color[p.component];
            } else if (const float* v = block->FindFloat(p.id)) {
                return *v;
            }
        }
        for (int slot = 0; slot < renderer->GetMaterialCount(); ++slot) {
            Material* material = renderer->GetMaterial(slot);
            // The first slot whose material has the property decides the value, even if later
            // materials hold a different one.
            if (material == nullptr || !material->HasProperty(p.id))
                continue;
            if (p.kind == kWholeFloat)
                return material->GetFloat(p.id);
            const ColorValue color = material->GetColor(p.id);
            // Vector components are read through the colour as well, with x, y, z and w taking r,
            // g, b and a.
            const float components[4] = {color.r, color.g, color.b, color.a};
            return components[p.component];
        }
        return 0.0f;
    }
    void SetFloat(const BoundTarget& target, float value) const override {
        Renderer* renderer = AsRenderer(target.target);
        if (renderer == nullptr)
            return;
        const BoundProperty p = Unpack(target.targetPtr);
        // Creates the block on first use, so even a renderer without custom properties can be
        // animated.
        MaterialPropertyBlock& block = renderer->GetOrCreatePropertyBlock();
        if (p.kind == kVectorComponent)
            block.ReplacePartialFloatProperty(p.id, value, 4, p.component);
        else if (p.kind == kColorComponent && p.component < 3)
            block.ReplacePartialFloatPropertyColor(p.id, value, 4, p.component);
        else if (p.kind == kColorComponent) // alpha stays linear, as the block reads colours back
            block.ReplacePartialFloatProperty(p.id, value, 4, p.component);
        else if (p.kind == kWholeFloat)
            block.ReplacePropertyFloat(p.id, value);
        // Runs after the write so that the hash is taken with the new value in place.
        renderer->UpdateCustomPropertiesHash();
    }
    void SetObjectReference(const BoundTarget&, int32_t) const override {}
    int32_t GetObjectReference(const BoundTarget&) const override { return 0; }
    bool MakeBinding(const char* propertyName, bool isObjectReference, GenericBinding& binding) const override {
        uint32_t attribute = 0;
        // Only float curves belong here; reference curves are left to the slot binding.
        if (isObjectReference || !MakeRendererMaterialPropertyAttribute(propertyName, attribute))
            return false;
        binding.attribute = attribute;
        return true;
    }
    int32_t Bind(Object& target, const GenericBinding& binding, uintptr_t& targetPtr) const override {
        if (AsRenderer(&target) == nullptr)
            return kNotBound;
        int32_t id = Tincture::PropertyNameRegistry::FindByNameHash(binding.attribute & kHashMask);
        // An unknown property does not make binding fail: the curve is still bound as a float,
        // with the placeholder ID.
        if (id == -1)
            id = kNoProperty;
        const uint64_t component = (binding.attribute >> 28) & 3u;
        const uint64_t kind = (binding.attribute >> 30) & 3u;
        // The ID passes through uint32_t first; sign extension of a negative ID would overwrite
        // the component and kind bits.
        targetPtr = uintptr_t(uint64_t(uint32_t(id)) | (component << 32) | (kind << 34));
        return kBoundFloat;
    }
};

RendererAnimationBinding* s_MaterialReferenceBinding = nullptr;
RendererMaterialAnimationBinding* s_MaterialPropertyBinding = nullptr;

} // namespace

// The attribute is written only on success. Without a dot the whole property is one float; with a
// dot, a single letter after it picks the component. "material._Color.g" gives kind 1 and
// component 1, so 0x50000000 is combined with the hash of "_Color".
bool MakeRendererMaterialPropertyAttribute(const char* text, uint32_t& attribute) {
    const size_t prefixLength = sizeof(kMaterialPropertyPrefix) - 1;
    if (text == nullptr || std::strncmp(text, kMaterialPropertyPrefix, prefixLength) != 0)
        return false;
    const std::string property = text + prefixLength;
    const size_t dot = property.find('.');
    if (dot == std::string::npos) {
        attribute = Tincture::PropertyNameRegistry::NameHash(property.c_str()) | (uint32_t(kWholeFloat) << 30);
        return true;
    }
    // Exactly one character may follow the first dot, so "_Color.", "_Color.rg" and names
    // containing a further dot are refused.
    if (property.size() != dot + 2)
        return false;
    static const char kVectorNames[] = "xyzw";
    static const char kColorNames[] = "rgba";
    const char selector = property[dot + 1];
    uint32_t kind = 0, component = 0;
    // strchr also finds the terminating zero, hence the extra test on the selector. The two letter
    // sets share no character, so the order of the tests does not affect the result.
    if (const char* at = std::strchr(kVectorNames, selector); at != nullptr && selector != 0) {
        kind = kVectorComponent;
        component = uint32_t(at - kVectorNames);
    } else if (const char* at2 = std::strchr(kColorNames, selector); at2 != nullptr && selector != 0) {
        kind = kColorComponent;
        component = uint32_t(at2 - kColorNames);
    } else {
        return false;
    }
    attribute =
        Tincture::PropertyNameRegistry::NameHash(property.substr(0, dot).c_str()) | (component << 28) | (kind << 30);
    return true;
}

void RegisterRendererAnimationBindings() {
    // Frees any earlier pair first, so that registering twice neither leaks the old objects nor
    // leaves them in the cache.
    UnregisterRendererAnimationBindings();
    s_MaterialReferenceBinding = new RendererAnimationBinding();
    s_MaterialPropertyBinding = new RendererMaterialAnimationBinding();
    // Without a cache the two objects still exist but are registered nowhere; the unregister
    // function frees them all the same.
    if (AnimationBindingCache* cache = GetAnimationBindingCache()) {
        cache->RegisterBinding(Renderer::kClassID, kMaterialReferenceBindingType, s_MaterialReferenceBinding);
        cache->RegisterBinding(Renderer::kClassID, kMaterialPropertyBindingType, s_MaterialPropertyBinding);
    }
}

void UnregisterRendererAnimationBindings() {
    // The cache has to let go of the objects before they are deleted, or it would keep pointers to
    // freed memory.
    if (AnimationBindingCache* cache = GetAnimationBindingCache()) {
        cache->UnregisterBinding(Renderer::kClassID, kMaterialReferenceBindingType, s_MaterialReferenceBinding);
        cache->UnregisterBinding(Renderer::kClassID, kMaterialPropertyBindingType, s_MaterialPropertyBinding);
    }
    delete s_MaterialReferenceBinding;
    delete s_MaterialPropertyBinding;
    // Cleared so that a repeated call deletes null, which does nothing, instead of freeing the
    // objects twice.
    s_MaterialReferenceBinding = nullptr;
    s_MaterialPropertyBinding = nullptr;
}

// Only hands over the function pointers; the binding objects are created when the register hook
// runs.
void InstallRendererAnimationBindings() {
    Renderer::SetAnimationBindingHooks(&RegisterRendererAnimationBindings, &UnregisterRendererAnimationBindings);
}
