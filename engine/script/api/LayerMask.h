#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/runtime/Array.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/String.h"

struct ScriptClass;

namespace TavroEngine {

// A set of the 32 layers as a bit mask (bit n: layer n), stored as the engine stores it.
struct LayerMask {
    int32_t m_Mask = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int32_t mask) : m_Mask(mask) {}
    constexpr operator int32_t() const { return m_Mask; }

    int32_t value() const { return m_Mask; }
    void set_value(int32_t mask) { m_Mask = mask; }

    // The layer's name; "" for an unnamed layer, and for a layer outside 0 to 31 (which also logs an error).
    static System::String LayerToName(int32_t layer);
    // The layer of that name, -1 when no layer has it.
    static int32_t NameToLayer(System::String layerName);
    // The mask of the named layers; names no layer has add nothing. A null array raises NullReferenceException.
    static int32_t GetMask(const Ref<System::Array<System::String>>& layerNames);
    // The same for names listed in place (the script's parameter list, an array made of them).
    static int32_t GetMask(std::initializer_list<System::String> layerNames) {
        return GetMask(MakeRef<System::Array<System::String>>(layerNames));
    }

    static const ScriptClass& StaticClass();
};

} // namespace TavroEngine
