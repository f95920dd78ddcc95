#include "engine/sprites/SpriteModule.h"

#include "engine/core/object/ModuleTable.h"
#include "engine/script/InternalCalls.h"
#include "engine/sprites/bindings/SpriteBindings.h"
#include "engine/sprites/Sprite.h"

namespace {
void NoSpriteSetup() {}
} // namespace

void InitializeSpriteModule() {
    static bool s_Initialized = false;
    if (s_Initialized)
        return;
    s_Initialized = true;
    RegisterModule(&RegisterSpriteClasses, &NoSpriteSetup);
    AddInternalCallRegistration(&RegisterSpriteBindings);
}
