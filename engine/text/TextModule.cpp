/*
 * Hooks the text code into the engine's start-up: class registration, player hooks, script
 * bindings and the texture-rebuilt callback are handed over as function pointers, once, behind a
 * static flag.
 */
#include "engine/text/TextModule.h"

#include "engine/core/object/hooks/ModuleTable.h"
#include "engine/script/InternalCalls.h"
#include "engine/text/bindings/TextBindings.h"
#include "engine/text/Font.h"
#include "engine/text/TextMeshGenerator.h"

void RegisterTextClasses() {
    RegisterFontClasses();
    RegisterFontTransfers();
}

void InitializeTextModule() {
    static bool s_Initialized = false;
    if (s_Initialized)
        return;
    s_Initialized = true;
    AddModuleClassRegistration(&RegisterTextClasses);
    TextMeshGenerator::InstallPlayerHooks();
    AddInternalCallRegistration(&RegisterTextBindings);
    Font::SetTextureRebuiltCallback(&InvokeScriptTextureRebuilt);
}
