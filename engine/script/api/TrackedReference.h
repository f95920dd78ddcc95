#pragma once

#include <cstdint>

#include "platform/runtime/Ref.h"
#include "platform/runtime/ScriptTraits.h"

namespace TavroEngine {

// The native layout of a tracked reference: the item's address alone.
struct TrackedReferenceNative {
    intptr_t m_Ptr = 0;
};

// The script-side reference to an item the engine owns that is no engine object (an animation state): only the
// item's address. A reference whose item is gone (address 0) equals null.
class TrackedReference : public System::Object {
    TAVRO_SCRIPT_CLASS(TrackedReference, System::Object)

    static bool op_Equality(const Ref<TrackedReference>& x, const Ref<TrackedReference>& y);
    static bool op_Inequality(const Ref<TrackedReference>& x, const Ref<TrackedReference>& y) {
        return !op_Equality(x, y);
    }
    static bool op_Implicit(const Ref<TrackedReference>& exists) { return !op_Equality(exists, nullptr); }
    // `o` taken as a tracked reference; any other kind of object counts as null.
    bool Equals(const System::Object* o) const override;
    int32_t GetHashCode() const override { return int32_t(m_Ptr); }

    // The conversions of a reference that crosses to native code: the address copied either way; the native form
    // holds nothing to release (the engine owns the item).
    TrackedReferenceNative ToNative() const { return TrackedReferenceNative{m_Ptr}; }
    void FromNative(const TrackedReferenceNative& native) { m_Ptr = native.m_Ptr; }
    static void ReleaseNative(TrackedReferenceNative&) {}

    intptr_t m_Ptr = 0;
};

} // namespace TavroEngine
