/*
 * Registers the script class records of the core library's root types and primitives, and
 * implements the few operations that go with them: enum values as text and the collection counter.
 * Each registration block adjusts its record through `klass`; an empty block adds nothing to what
 * the macro arguments state. The ScriptClassDetail functions hand these records to code that needs
 * a root class without naming the System type. Apart from the records, the only state changed at
 * run time is the collection counter.
 */
#include "platform/runtime/CoreLibrary.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace System {

TAVRO_REGISTER_SCRIPT_CLASS(ValueType, "System", kCoreLibraryAssembly) {
    klass.Abstract();
}
TAVRO_REGISTER_SCRIPT_CLASS(Enum, "System", kCoreLibraryAssembly) {
    klass.Abstract();
}
TAVRO_REGISTER_SCRIPT_CLASS(MulticastDelegate, "System", kCoreLibraryAssembly) {
    klass.Abstract();
}
} // namespace System

namespace System {
namespace {
// Relaxed access suffices because the counter publishes no other data; a reader needs only the
// number.
std::atomic<int32_t> gCollections{0};
}
void GC::Collect() {
    gCollections.fetch_add(1, std::memory_order_relaxed);
}
int32_t GC::CollectionCount(int32_t) {
    return gCollections.load(std::memory_order_relaxed);
}
} // namespace System

// The local static is built on the first call, so the delegate root's record is asked for only
// then, and later calls return the same object.
const ScriptType& ScriptClassDetail::DelegateParameterType() {
    static const ScriptType type{ScriptTypeCode::Class, &System::MulticastDelegate::StaticClass()};
    return type;
}

namespace System {
TAVRO_REGISTER_SCRIPT_CLASS(IDisposable, "System", kCoreLibraryAssembly) {
    klass.Flags(kClassInterface);
    klass.InterfaceMethod<void>("Dispose");
}
TAVRO_REGISTER_SCRIPT_CLASS(Type, "System", kCoreLibraryAssembly) {
    klass.Abstract();
}
TAVRO_REGISTER_SCRIPT_CLASS(Attribute, "System", kCoreLibraryAssembly) {
    klass.Abstract();
}

// An exact match wins first, with or without the flags attribute; when two names share the value,
// the one earlier in enumValues is returned.
String Enum::ToString(const ScriptClass& enumClass, int64_t value) {
    for (const ScriptEnumValue& entry : enumClass.enumValues)
        if (entry.value == value)
            return String::FromUTF8(entry.name);
    // Zero has to stay out of this branch: nothing would remain to be matched, and the result
    // would be an empty text instead of "0".
    if (value != 0 && enumClass.HasAttribute("System.FlagsAttribute")) {
        // The runtime takes the largest values first, so a name covering several bits wins over its parts.
        std::vector<const ScriptEnumValue*> sorted;
        for (const ScriptEnumValue& entry : enumClass.enumValues)
            sorted.push_back(&entry);
        // Comparing as unsigned puts a negative value, which has the top bit set, among the
        // largest.
        std::stable_sort(sorted.begin(), sorted.end(), [](const ScriptEnumValue* a, const ScriptEnumValue* b) {
            return uint64_t(a->value) < uint64_t(b->value);
        });
        // With A=1, B=2, AB=3 and C=4, the value 7 takes C and leaves 3, then AB and leaves 0, so
        // B and A no longer match. Names are collected from the largest value down and joined in
        // reverse, giving "AB, C".
        uint64_t rest = uint64_t(value);
        std::vector<const std::string*> names;
        for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
            const uint64_t bits = uint64_t((*it)->value);
            // A zero-valued name would match any remainder, so it is skipped. A name counts only
            // if all its bits are still left.
            if (bits != 0 && (rest & bits) == bits) {
                rest &= ~bits;
                names.push_back(&(*it)->name);
            }
        }
        // Bits left over mean no set of names covers the value. With the names above, 9 takes A,
        // keeps 8 and falls through to the text "9".
        if (rest == 0) {
            std::string text;
            for (auto it = names.rbegin(); it != names.rend(); ++it)
                text += (text.empty() ? "" : ", ") + **it;
            return String::FromUTF8(text);
        }
    }
    return String::FromUTF8(std::to_string(value));
}

} // namespace System

namespace ScriptClassDetail {
const ScriptClass& ValueTypeClass() {
    return System::ValueType::StaticClass();
}
const ScriptClass& EnumClass() {
    return System::Enum::StaticClass();
}
const ScriptClass& RuntimeTypeClass() {
    return System::Type::StaticClass();
}
} // namespace ScriptClassDetail

TAVRO_REGISTER_SCRIPT_TYPE(bool, "System", "Boolean", kCoreLibraryAssembly) {}
TAVRO_REGISTER_SCRIPT_TYPE(char16_t, "System", "Char", kCoreLibraryAssembly) {}
TAVRO_REGISTER_SCRIPT_TYPE(int8_t, "System", "SByte", kCoreLibraryAssembly) {}
TAVRO_REGISTER_SCRIPT_TYPE(uint8_t, "System", "Byte", kCoreLibraryAssembly) {}
TAVRO_REGISTER_SCRIPT_TYPE(int16_t, "System", "Int16", kCoreLibraryAssembly) {}
TAVRO_REGISTER_SCRIPT_TYPE(uint16_t, "System", "UInt16", kCoreLibraryAssembly) {}
TAVRO_REGISTER_SCRIPT_TYPE(int32_t, "System", "Int32", kCoreLibraryAssembly) {}
TAVRO_REGISTER_SCRIPT_TYPE(uint32_t, "System", "UInt32", kCoreLibraryAssembly) {}
TAVRO_REGISTER_SCRIPT_TYPE(int64_t, "System", "Int64", kCoreLibraryAssembly) {}
TAVRO_REGISTER_SCRIPT_TYPE(uint64_t, "System", "UInt64", kCoreLibraryAssembly) {}
TAVRO_REGISTER_SCRIPT_TYPE(float, "System", "Single", kCoreLibraryAssembly) {}
TAVRO_REGISTER_SCRIPT_TYPE(double, "System", "Double", kCoreLibraryAssembly) {}
TAVRO_REGISTER_SCRIPT_TYPE(System::IntPtr, "System", "IntPtr", kCoreLibraryAssembly) {}
TAVRO_REGISTER_SCRIPT_TYPE(System::DateTime, "System", "DateTime", kCoreLibraryAssembly) {}
TAVRO_REGISTER_SCRIPT_TYPE(System::String, "System", "String", kCoreLibraryAssembly) {
    // A sealed reference class of the script side, although its C++ form is a handle.
    ScriptClass& record = klass.GetClass();
    // These assignments replace what the registration set for a value type; the flag is added with
    // an OR so that flags already present survive.
    record.kind = ScriptClassKind::Plain;
    record.flags |= kClassSealed;
    record.parent = &System::Object::StaticClass();
    record.type.code = ScriptTypeCode::String;
}
