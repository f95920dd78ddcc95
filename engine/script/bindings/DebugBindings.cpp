#include <exception>

#include "engine/core/log/Log.h"
#include "engine/player/BuildSettings.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/ScriptingExceptions.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/Vector3.h"
#include "engine/script/bindings/BindingSupport.h"
#include "engine/script/bindings/Bindings.h"

namespace {

using TavroEngine::Color;
using TavroEngine::Vector3;

int ModeForLevel(int32_t level) {
    switch (level) {
    case 0:
        return kScriptingLog;
    case 1:
        return kScriptingWarning;
    default:
        return kScriptingError;
    }
}

// The context object arrives as its instance ID.
void Internal_Log(int32_t level, System::String msg, int32_t contextInstanceID) {
    const std::string text = ToUTF8(msg);
    DebugStringToFile(text.c_str(), 0, "TavroEngineDebug", 56, ModeForLevel(level), contextInstanceID);
}

void Internal_LogException(const std::exception_ptr* exception, int32_t contextInstanceID) {
    LogScriptingException(exception != nullptr ? *exception : std::exception_ptr(), contextInstanceID, "");
}

bool get_isDebugBuild() {
    auto* settings = dynamic_object_cast<BuildSettings>(GetBuildSettingsPtr());
    return settings != nullptr && settings->isDebugBuild;
}

void INTERNAL_CALL_DrawLine(Vector3*, Vector3*, Color*, float, bool) {}

void Break() {}

} // namespace

void RegisterDebugBindings() {
    RegisterInternalCall("TavroEngine.Debug::Internal_Log", &Internal_Log);
    RegisterInternalCall("TavroEngine.Debug::Internal_LogException", &Internal_LogException);
    RegisterInternalCall("TavroEngine.Debug::get_isDebugBuild", &get_isDebugBuild);
    RegisterInternalCall("TavroEngine.Debug::INTERNAL_CALL_DrawLine", &INTERNAL_CALL_DrawLine);
    RegisterInternalCall("TavroEngine.Debug::Break", &Break);
}
