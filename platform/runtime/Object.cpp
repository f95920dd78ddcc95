#include "platform/runtime/Object.h"

#include <cstdint>

#include "platform/runtime/ScriptClassBuilder.h"

namespace System {

const ScriptClass& Object::GetScriptClass() const {
    return StaticClass();
}

String Object::ToString() const {
    return String::FromUTF8(GetScriptClass().fullName);
}

int32_t Object::GetHashCode() const {
    const uintptr_t address = reinterpret_cast<uintptr_t>(this);
    return int32_t(uint32_t(address >> 4) ^ uint32_t(uint64_t(address) >> 32));
}

TAVRO_REGISTER_SCRIPT_CLASS(Object, "System", kCoreLibraryAssembly) {}

} // namespace System
