#pragma once

#include <cstdint>

#include "platform/runtime/Exception.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/ScriptTraits.h"

namespace TavroEngine {

// Raised by the PlayerPrefs setters when the store refuses a value.
class PlayerPrefsException : public System::Exception {
public:
    using ScriptSuper = System::Exception;
    explicit PlayerPrefsException(System::String error) : System::Exception(std::move(error)) {}
    static const ScriptClass& StaticClass();
    const ScriptClass& GetScriptClass() const override { return StaticClass(); }
};

// Integers, floats and strings kept between runs under text keys. Every '@' of a key is stored as '_', so the two
// spellings name one entry. A getter answers the stored value only when it is of the asked kind (an integer entry
// is not a float), else the default. Null keys and values count as "".
class PlayerPrefs : public System::Object {
    TAVRO_SCRIPT_CLASS(PlayerPrefs, System::Object)

    static void SetInt(System::String key, int32_t value);
    static void SetFloat(System::String key, float value);
    static void SetString(System::String key, System::String value);
    static bool TrySetInt(System::String key, int32_t value);
    static bool TrySetFloat(System::String key, float value);
    static bool TrySetSetString(System::String key, System::String value);

    static int32_t GetInt(System::String key, int32_t defaultValue);
    static int32_t GetInt(System::String key) { return GetInt(std::move(key), 0); }
    static float GetFloat(System::String key, float defaultValue);
    static float GetFloat(System::String key) { return GetFloat(std::move(key), 0.0f); }
    static System::String GetString(System::String key, System::String defaultValue);
    static System::String GetString(System::String key) { return GetString(std::move(key), System::String::Empty()); }

    static bool HasKey(System::String key);
    static void DeleteKey(System::String key);
    // Every key of the store goes, other code's too.
    static void DeleteAll();
};

} // namespace TavroEngine
