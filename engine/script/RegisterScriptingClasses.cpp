#include "engine/script/RegisterScriptingClasses.h"

#include "engine/core/object/ClassRegistration.h"
#include "engine/script/ScriptAsset.h"
#include "engine/script/ScriptRuntimeManager.h"

void RegisterScriptingClasses() {
    RegisterClassCallbacksFor<ScriptAsset>();
    RegisterClassCallbacksFor<ScriptRuntimeManager>();
}
