#include "engine/script/RegisterScriptingClasses.h"

#include "engine/core/object/ClassRegistration.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/MessageHandler.h"
#include "engine/script/ScriptAsset.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/ScriptRuntimeManager.h"

void RegisterScriptingClasses() {
    RegisterClassCallbacksFor<ScriptAsset>();
    RegisterClassCallbacksFor<ScriptRuntimeManager>();
    RegisterClassCallbacksFor<ScriptBehaviour>(&ScriptBehaviour::InitializeClass, nullptr,
                                               &ScriptBehaviour::CleanupClass);
}

void InitializeScriptingClassesLate() {
    ScriptBehaviour::InitializeClass();
    if (GetMessageHandler() != nullptr)
        CloseMessageHandlers();
}
