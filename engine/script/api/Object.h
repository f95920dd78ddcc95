#pragma once

#include <cstdint>

#include "engine/core/object/ScriptingWrapper.h"
#include "platform/runtime/Object.h"

class Object;

namespace TavroEngine {

// The script file name of the engine's script API.
inline constexpr const char* kEngineAssembly = "TavroEngine.dll";

// The script-side wrapper of an engine object, and the base of every script class that stands for one (script
// components and scriptable objects included): a reference object that carries the engine object's instance ID
// and, while the engine object lives, its address (cleared when it is destroyed; the ID stays for comparisons and
// messages). The engine object keeps its wrapper alive through a strong handle; script code reaches wrappers
// through Obj<T>, never through Ref<T>, so references between engine objects never keep them alive.
class Object : public System::Object, public ScriptingWrapper {
    TAVRO_SCRIPT_CLASS(Object, System::Object)

    int32_t GetInstanceID() const { return instanceID; }
    // The engine object, or null once it is destroyed (or for a wrapper never attached).
    ::Object* GetCachedPtr() const { return cachedPtr; }
};

} // namespace TavroEngine
