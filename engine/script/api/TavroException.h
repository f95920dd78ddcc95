#pragma once

#include <cstdint>

#include "platform/runtime/Exception.h"

namespace TavroEngine {

// The exception the engine's script API raises for its own errors.
class TavroException : public System::Exception {
public:
    using ScriptSuper = System::Exception;
    static constexpr int32_t kResult = int32_t(0x80004003u);

    TavroException();
    explicit TavroException(System::String message);
    TavroException(System::String message, std::exception_ptr innerException);

    int32_t HResult() const { return kResult; }
    // The stack-trace text the engine may attach to the exception; empty unless set.
    System::String tavroStackTrace;
    static const ScriptClass& StaticClass();
    const ScriptClass& GetScriptClass() const override { return StaticClass(); }
};

} // namespace TavroEngine
