/*
 * Adds the script classes to the engine's class list; the late path calls only the script
 * component's initialiser, the one class registered here with explicit callbacks.
 */
#include "engine/script/RegisterScriptingClasses.h"

#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/MessageHandler.h"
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
    // Comes after InitializeClass, so that the tables close over what it added; skipped without a
    // handler.
    if (GetMessageHandler() != nullptr)
        CloseMessageHandlers();
}
