#include "engine/sprites/SpriteModule.h"

#include "engine/core/object/ModuleTable.h"
#include "engine/script/InternalCalls.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteRenderer.h"
#include "engine/sprites/bindings/SpriteBindings.h"

namespace {
void NoSpriteSetup() {}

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
    RegisterModule(&RegisterSpriteModuleClasses, &NoSpriteSetup);
    AddInternalCallRegistration(&RegisterSpriteBindings);
}
