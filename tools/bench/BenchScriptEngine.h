#pragma once

// The engine as the menu benchmarks need it: no graphics, the script runtime with the game's assemblies, time and
// delayed calls. Started once per process; returns the time manager the benchmark steps.
#include "engine/core/object/messages/DelayedCallManager.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/managers/TagManager.h"
#include "engine/player/EngineStartup.h"
#include "engine/player/TimeManager.h"
#include "engine/script/RegisterScriptingClasses.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingBackend.h"

namespace bench {

inline TimeManager* EnsureScriptEngine() {
    static TimeManager* time = nullptr;
    if (time != nullptr)
        return time;
    PlayerPreInitialize();
    InitializeEngineNoGraphics();
    RegisterScriptingClasses();
    Object::RegisterClassesFromCallbacks();
    InitializeScriptingClassesLate();
    ScriptingRuntimeStart(0, nullptr);
    RegisterBuiltinTagsAndLayers();
    auto* scripts = static_cast<ScriptRuntimeManager*>(
        Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    scripts->SetAssemblyNames({"TavroEngine.dll", "Tovrin1.dll"});
    scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
    SetManagerPtrInContext(kScriptRuntimeManagerSlot, scripts);
    time = static_cast<TimeManager*>(
        Object::Produce(TimeManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    SetManagerPtrInContext(kTimeManagerSlot, time);
    SetManagerPtrInContext(kDelayedCallManagerSlot, Object::Produce(DelayedCallManager::kClassID, 0, kMemManager,
                                                                    ObjectCreationMode::CreateDefault));
    return time;
}

} // namespace bench
