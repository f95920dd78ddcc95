// Object-reference curves on a sprite renderer's "m_Sprite": the animator's binding cache hands them to this handler,
// which switches the renderer's sprite through SetSprite (bounds and texture properties follow).
#include "engine/animation/AnimationBindingCache.h"
#include "engine/animation/AnimationClip.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteRenderer.h"
#include "engine/sprites/SpriteRendering.h"

namespace {

constexpr int32_t kSpriteRendererBindingType = 23;

SpriteRenderer* AsSpriteRenderer(Object* object) {
    return object != nullptr && object->IsDerivedFromClass(SpriteRenderer::kClassID)
               ? static_cast<SpriteRenderer*>(object)
               : nullptr;
}

class SpriteRendererAnimationBinding final : public IAnimationBinding {
public:
    float GetFloat(const BoundTarget&) const override { return 0.0f; }
    void SetFloat(const BoundTarget&, float) const override {}
    void SetObjectReference(const BoundTarget& target, int32_t instanceID) const override {
        if (SpriteRenderer* renderer = AsSpriteRenderer(target.target))
            renderer->SetSprite(PPtr<Sprite>::FromInstanceID(instanceID));
    }
    int32_t GetObjectReference(const BoundTarget& target) const override {
        SpriteRenderer* renderer = AsSpriteRenderer(target.target);
        return renderer != nullptr ? renderer->GetSprite().GetInstanceID() : 0;
    }
    bool MakeBinding(const char* propertyName, bool isObjectReference, GenericBinding& binding) const override {
        if (!SpriteAnimationBindingAccepts(propertyName, isObjectReference))
            return false;
        binding.attribute = 0;
        return true;
    }
    // Stored bindings name their class and custom type separately: a damaged one could pair type 23 with another
    // renderer class, whose component must not be treated as a sprite renderer.
    int32_t Bind(Object& target, const GenericBinding&, uintptr_t&) const override {
        return AsSpriteRenderer(&target) != nullptr ? Sprite::kClassID : kNotBound;
    }
};

SpriteRendererAnimationBinding s_SpriteRendererBinding;

} // namespace

void RegisterSpriteRendererAnimationBinding() {
    if (AnimationBindingCache* cache = GetAnimationBindingCache())
        cache->RegisterBinding(SpriteRenderer::kClassID, kSpriteRendererBindingType, &s_SpriteRendererBinding);
}

void UnregisterSpriteRendererAnimationBinding() {
    AnimationBindingCache* cache = GetAnimationBindingCache();
    if (cache != nullptr && cache->GetCustomBinding(kSpriteRendererBindingType) == &s_SpriteRendererBinding)
        cache->RegisterBinding(SpriteRenderer::kClassID, kSpriteRendererBindingType, nullptr);
}
