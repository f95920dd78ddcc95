#pragma once

#include <cstdint>
#include <exception>
#include <type_traits>

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/FormatArg.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/ScriptTraits.h"

namespace TavroEngine {

// The `object message` of the Debug calls, turned into its text when the call is made: numbers, strings and other
// values as they format themselves, script objects by their ToString, engine objects as "name (TavroEngine.Class)"
// or "null" once destroyed. A null reference (never-set handle, null Ref or string, nullptr) stays null: the calls
// decide what that means.
class DebugMessage {
public:
    DebugMessage(std::nullptr_t) {}
    DebugMessage(const System::String& text) : m_Null(text.IsNull()), m_Text(text) {}
    template <class T, std::enable_if_t<std::is_constructible_v<System::FormatArg, const T&> &&
                                            !std::is_convertible_v<const T&, System::String>,
                                        int> = 0>
    DebugMessage(const T& value) {
        const System::FormatArg argument(value);
        m_Null = argument.GetKind() == System::FormatArg::Kind::Null;
        if (!m_Null)
            m_Text = argument.Format(System::String());
    }
    DebugMessage(const char16_t* text)
        : m_Null(text == nullptr), m_Text(text != nullptr ? System::String(text) : System::String()) {}
    DebugMessage(const char* utf8)
        : m_Null(utf8 == nullptr), m_Text(utf8 != nullptr ? System::String(utf8) : System::String()) {}
    template <class T> DebugMessage(const Obj<T>& object) : DebugMessage(static_cast<const ObjHandleBase&>(object)) {}
    DebugMessage(const ObjHandleBase& object);

    bool IsNull() const { return m_Null; }
    // The text; a null message raises NullReferenceException (the script side's call of ToString on null).
    const System::String& ToString() const;

private:
    bool m_Null = true;
    System::String m_Text;
};

// Script code's entry to the engine log. Log and LogError write "Null" for a null message; LogWarning and the
// LogError overload with a context call ToString on it and raise NullReferenceException. A context object is passed
// on as its instance ID (kept by the handle even after the object is destroyed).
class Debug : public System::Object {
    TAVRO_SCRIPT_CLASS(Debug, System::Object)

    static void Log(const DebugMessage& message);
    static void LogError(const DebugMessage& message);
    static void LogError(const DebugMessage& message, const Obj<TavroEngine::Object>& context);
    static void LogWarning(const DebugMessage& message);
    static void LogWarning(const DebugMessage& message, const Obj<TavroEngine::Object>& context);
    // Exceptions travel as std::exception_ptr (script exceptions are C++ exceptions here).
    static void LogException(const std::exception_ptr& exception);
    static void LogException(const std::exception_ptr& exception, const Obj<TavroEngine::Object>& context);

    // Level 0 log, 1 warning, anything else error.
    static void Internal_Log(int32_t level, System::String msg, int32_t contextInstanceID);
    static void Internal_LogException(const std::exception_ptr& exception, int32_t contextInstanceID);

    // Nothing is drawn and nothing breaks in the player.
    static void DrawLine(const Vector3& start, const Vector3& end, const Color& color);
    static void Break();
    static bool isDebugBuild();
};

} // namespace TavroEngine
