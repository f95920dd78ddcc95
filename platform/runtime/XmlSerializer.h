#pragma once

// The runtime's element-per-member XML serialiser, as far as the game's data files ask: one element per public
// read/write field or property (named after it; base-class members first, then the class's fields, then its
// properties), nested classes and structs as nested elements, arrays and lists as one element per item named after
// the item type ("int", "string", the class name, "ArrayOfX" for nested collections), enums by value name (flags
// enums as names separated by spaces), numbers in the invariant culture ("INF", "-INF", "NaN"). A null reference
// member is left out; a null item is written with xsi:nil. Shared references are written once per use; a cycle is
// refused, and so is nesting deeper than the reader's default depth (what is written can be read back).
//
// What a type cannot hold is refused when the serialiser is made (InvalidOperationException naming the member):
// engine objects, maps, members typed `object`, abstract classes, struct-typed properties. Reading creates only the
// types the declared members name, so a document cannot ask for any other class.
//
// Reading treats its input as untrusted: UTF-8 only (a byte-order mark is skipped), no document type declaration
// (a DOCTYPE is refused, so no entity can be declared, internal or external), only the predefined entities and
// character references, a bounded size and nesting depth. Unknown elements and attributes are skipped, like the
// runtime's serialiser does. Every failure throws InvalidOperationException with the line and column. Any thread;
// no shared state.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/runtime/Ref.h"

struct ScriptClass;

namespace System {
class Object;
}

namespace System::Xml::Serialization {

struct XmlReadLimits {
    size_t maxBytes = size_t(8) << 20;
    int maxDepth = 64;
};

class XmlSerializer {
public:
    // `type` is the document's root: a reference class with a default constructor.
    explicit XmlSerializer(const ScriptClass& type);
    ~XmlSerializer();
    XmlSerializer(const XmlSerializer&) = delete;
    XmlSerializer& operator=(const XmlSerializer&) = delete;

    // UTF-8 text without byte-order mark. `object` must be exactly of the root type (or null: a nil root).
    // Text no XML document can hold (control characters, unpaired surrogates) is refused.
    std::string Serialize(const Ref<Object>& object) const;
    Ref<Object> Deserialize(const char* data, size_t size, const XmlReadLimits& limits = {}) const;

    const ScriptClass& GetType() const { return *m_Type; }

    struct Plan;

private:
    const ScriptClass* m_Type;
    std::unique_ptr<Plan> m_Plan;
};

} // namespace System::Xml::Serialization
