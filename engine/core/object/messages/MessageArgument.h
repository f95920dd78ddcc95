#pragma once

#include <cstdint>
#include <cstring>

#include "engine/core/object/messages/MessageDefinition.h"

class Object;
struct ScriptingObject;

// What a send passes to the handlers, built on the sender's stack. The value word is pointer-sized: it carries
// an integer, a boolean, the bits of a float, or the address of an engine object or record.
struct MessageArgument {
    int32_t parameterType = kNoParameter;
    uintptr_t value = 0;
    ScriptingObject* scriptObject = nullptr; // with kScriptObjectParameter only

    static MessageArgument FromInt(int32_t v) { return {kIntParameter, uintptr_t(uint32_t(v)), nullptr}; }
    static MessageArgument FromBool(bool v) { return {kBoolParameter, v ? 1u : 0u, nullptr}; }
    static MessageArgument FromFloat(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof(bits));
        return {kFloatParameter, bits, nullptr};
    }
    // An engine object (type = its message parameter class ID) or an engine record (type = the record's code).
    static MessageArgument FromPointer(const void* pointer, int32_t type) {
        return {type, reinterpret_cast<uintptr_t>(pointer), nullptr};
    }
    static MessageArgument FromScriptObject(ScriptingObject* object) { return {kScriptObjectParameter, 0, object}; }

    int32_t GetInt() const { return int32_t(uint32_t(value)); }
    bool GetBool() const { return value != 0; }
    float GetFloat() const {
        const uint32_t bits = uint32_t(value);
        float v;
        std::memcpy(&v, &bits, sizeof(v));
        return v;
    }
    template <typename T> T* GetPointer() const { return reinterpret_cast<T*>(value); }
};
