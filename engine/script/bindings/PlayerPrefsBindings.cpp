#include <string>

#include "engine/core/utility/PlayerPrefs.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/script/bindings/BindingSupport.h"
#include "engine/script/bindings/Bindings.h"

namespace {

// Null keys and values arrive as "" (ToUTF8); the store turns every '@' of a key into '_'.

// The setters answer what the store answered: a write that did not happen (no store installed) is reported, so the
// script side raises PlayerPrefsException instead of believing the value was kept.
bool TrySetInt(System::String key, int32_t value) {
    return PlayerPrefs::SetInt(ToUTF8(key).c_str(), value);
}

bool TrySetFloat(System::String key, float value) {
    return PlayerPrefs::SetFloat(ToUTF8(key).c_str(), value);
}

bool TrySetSetString(System::String key, System::String value) {
    return PlayerPrefs::SetString(ToUTF8(key).c_str(), ToUTF8(value).c_str());
}

int32_t GetInt(System::String key, int32_t defaultValue) {
    return PlayerPrefs::GetInt(ToUTF8(key).c_str(), defaultValue);
}

float GetFloat(System::String key, float defaultValue) {
    return PlayerPrefs::GetFloat(ToUTF8(key).c_str(), defaultValue);
}

// The stored text of a string entry, else the default; a new script string either way.
System::String GetString(System::String key, System::String defaultValue) {
    const std::string text = PlayerPrefs::GetString(ToUTF8(key).c_str(), ToUTF8(defaultValue));
    return ScriptingStringNewLength(text.data(), text.size());
}

bool HasKey(System::String key) {
    return PlayerPrefs::HasKey(ToUTF8(key).c_str());
}

void DeleteKey(System::String key) {
    PlayerPrefs::DeleteKey(ToUTF8(key).c_str());
}

void DeleteAll() {
    PlayerPrefs::DeleteAll();
}

} // namespace

void RegisterPlayerPrefsBindings() {
    RegisterInternalCall("TavroEngine.PlayerPrefs::TrySetInt", &TrySetInt);
    RegisterInternalCall("TavroEngine.PlayerPrefs::TrySetFloat", &TrySetFloat);
    RegisterInternalCall("TavroEngine.PlayerPrefs::TrySetSetString", &TrySetSetString);
    RegisterInternalCall("TavroEngine.PlayerPrefs::GetInt", &GetInt);
    RegisterInternalCall("TavroEngine.PlayerPrefs::GetFloat", &GetFloat);
    RegisterInternalCall("TavroEngine.PlayerPrefs::GetString", &GetString);
    RegisterInternalCall("TavroEngine.PlayerPrefs::HasKey", &HasKey);
    RegisterInternalCall("TavroEngine.PlayerPrefs::DeleteKey", &DeleteKey);
    RegisterInternalCall("TavroEngine.PlayerPrefs::DeleteAll", &DeleteAll);
}
