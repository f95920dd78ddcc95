/*
 * Forwards preference reads, writes and deletions to the engine's store through internal calls and
 * keeps no values itself. The three plain setters go through their Try counterparts and turn a
 * false result into a PlayerPrefsException, while the Try forms hand that result to the caller.
 * Each wrapper holds its call in a function-local static, so it is constructed on first use and
 * reused afterwards.
 */
#include "engine/script/api/PlayerPrefs.h"

#include "engine/script/InternalCalls.h"
#include "engine/script/api/Object.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

namespace {
// Shared by the three setters, so the message is the same for each and names neither the key nor
// the kind of value.
[[noreturn]] void ThrowCouldNotStore() {
    throw PlayerPrefsException(System::String(u"Could not store preference value"));
}
} // namespace

// The key is moved into the Try call and can no longer be relied on when the exception is raised.
void PlayerPrefs::SetInt(System::String key, int32_t value) {
    if (!TrySetInt(std::move(key), value))
        ThrowCouldNotStore();
}

void PlayerPrefs::SetFloat(System::String key, float value) {
    if (!TrySetFloat(std::move(key), value))
        ThrowCouldNotStore();
}

void PlayerPrefs::SetString(System::String key, System::String value) {
    if (!TrySetSetString(std::move(key), std::move(value)))
        ThrowCouldNotStore();
}

bool PlayerPrefs::TrySetInt(System::String key, int32_t value) {
    // The function pointer type and the signature in the text describe the same parameters; change
    // both together, since the compiler does not compare them.
    static InternalCall<bool (*)(System::String, int32_t)> s_Call(
        "TavroEngine.PlayerPrefs::TrySetInt(System.String,System.Int32)");
    return s_Call.Get()(std::move(key), value);
}

bool PlayerPrefs::TrySetFloat(System::String key, float value) {
    static InternalCall<bool (*)(System::String, float)> s_Call(
        "TavroEngine.PlayerPrefs::TrySetFloat(System.String,System.Single)");
    return s_Call.Get()(std::move(key), value);
}

// The doubled Set is part of the internal call's name below as well, so renaming this method must
// leave that text alone.
bool PlayerPrefs::TrySetSetString(System::String key, System::String value) {
    static InternalCall<bool (*)(System::String, System::String)> s_Call(
        "TavroEngine.PlayerPrefs::TrySetSetString(System.String,System.String)");
    return s_Call.Get()(std::move(key), std::move(value));
}

int32_t PlayerPrefs::GetInt(System::String key, int32_t defaultValue) {
    static InternalCall<int32_t (*)(System::String, int32_t)> s_Call(
        "TavroEngine.PlayerPrefs::GetInt(System.String,System.Int32)");
    return s_Call.Get()(std::move(key), defaultValue);
}

float PlayerPrefs::GetFloat(System::String key, float defaultValue) {
    static InternalCall<float (*)(System::String, float)> s_Call(
        "TavroEngine.PlayerPrefs::GetFloat(System.String,System.Single)");
    return s_Call.Get()(std::move(key), defaultValue);
}

System::String PlayerPrefs::GetString(System::String key, System::String defaultValue) {
    static InternalCall<System::String (*)(System::String, System::String)> s_Call(
        "TavroEngine.PlayerPrefs::GetString(System.String,System.String)");
    return s_Call.Get()(std::move(key), std::move(defaultValue));
}

bool PlayerPrefs::HasKey(System::String key) {
    static InternalCall<bool (*)(System::String)> s_Call("TavroEngine.PlayerPrefs::HasKey(System.String)");
    return s_Call.Get()(std::move(key));
}

void PlayerPrefs::DeleteKey(System::String key) {
    static InternalCall<void (*)(System::String)> s_Call("TavroEngine.PlayerPrefs::DeleteKey(System.String)");
    s_Call.Get()(std::move(key));
}

void PlayerPrefs::DeleteAll() {
    static InternalCall<void (*)()> s_Call("TavroEngine.PlayerPrefs::DeleteAll()");
    s_Call.Get()();
}

TAVRO_REGISTER_SCRIPT_CLASS(PlayerPrefs, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(PlayerPrefsException, "TavroEngine", kEngineAssembly) {}

} // namespace TavroEngine
