#include "engine/sprites/SpriteModule.h"

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/ModuleTable.h"
#include "engine/core/object/hooks/SpriteOutlineSlot.h"
#include "engine/script/InternalCalls.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteRenderer.h"
#include "engine/sprites/SpriteRendering.h"
#include "engine/sprites/bindings/SpriteBindings.h"

namespace {

// The outline a 2D polygon collider fits itself to.
bool SpriteRendererOutline(GameObject& gameObject, float detail, int alphaTolerance, bool holeDetection,
                           std::vector<std::vector<Vector2f>>& paths) {
    SpriteRenderer* renderer = gameObject.QueryComponent<SpriteRenderer>();
    Sprite* sprite = renderer != nullptr ? renderer->GetSprite().Get() : nullptr;
    if (sprite == nullptr)
        return false;
    // No extrusion (taken as a dilation of 1): the collider hugs the opaque pixels whatever margin the sprite's own
    // mesh was given.
    sprite->GenerateOutline(detail, alphaTolerance, holeDetection, paths, 0);
    return true;
}

void RegisterSpriteModuleClasses() {
    RegisterSpriteClasses();
    RegisterSpriteRendererClass();
}
} // namespace

void InitializeSpriteModule() {
    static bool s_Initialized = false;
    if (s_Initialized)
        return;
    s_Initialized = true;
    AddModuleClassRegistration(&RegisterSpriteModuleClasses);
    AddInternalCallRegistration(&RegisterSpriteBindings);
    SetSpriteOutlineFunction(&SpriteRendererOutline);
    InstallSpriteBatchHook();
}
