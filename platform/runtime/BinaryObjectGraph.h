#pragma once

// The binary object-graph format of the runtime's binary formatter (the published remoting binary format): what
// the game's data files in asset bundles hold (asset lists, the version table, master data). The content builder
// writes them; the game reads them back.
//
// A graph is a tree of `GraphNode`s (shared pointers; the same pointer reached twice is written once and referred to
// the second time, so shared references survive a round trip). The writer is deterministic: the same graph gives
// the same bytes. The reader treats its input as untrusted: only type names the caller allows are accepted, nesting
// is bounded, every count and length is checked against the bytes that remain before anything is allocated, and
// references must name objects of the same stream. A failure answers null with a reason; it never throws.
//
// Plain helpers cover the two layouts the game reads most: an array of text and a map from text to 32-bit integer.
// Any thread; no shared state.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace System::Runtime::Serialization {

enum class PrimitiveType : uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

struct GraphNode;
using GraphNodePtr = std::shared_ptr<GraphNode>;

struct GraphNode {
    enum class Kind { Null, Primitive, String, Object, Array };
    Kind kind = Kind::Null;

    // Primitive: the type and the value's bits (little-endian in the low bytes).
    PrimitiveType primitive = PrimitiveType::Int32;
    uint64_t bits = 0;
    // String.
    std::string text;
    // Object: the full type name; `library` is the assembly name, empty for a class of the core library.
    std::string typeName;
    std::string library;
    std::vector<std::pair<std::string, GraphNodePtr>> members;
    // Array: `elementKind` says what the elements are (String, Primitive with `primitive`, or Object). Object
    // arrays name their element type in `typeName`/`library` (empty type name: elements of any type).
    Kind elementKind = Kind::String;
    std::vector<GraphNodePtr> elements;

    static GraphNodePtr Null();
    static GraphNodePtr Int32(int32_t value);
    static GraphNodePtr Boolean(bool value);
    static GraphNodePtr Single(float value);
    static GraphNodePtr Double(double value);
    static GraphNodePtr Int64(int64_t value);
    static GraphNodePtr String(std::string value);
    static GraphNodePtr Object(std::string typeName, std::string library = "");
    static GraphNodePtr StringArray(const std::vector<std::string>& values);
    static GraphNodePtr PrimitiveArray(PrimitiveType type, std::vector<uint64_t> bits);
    static GraphNodePtr ObjectArray(std::string elementTypeName, std::string library = "");

    const GraphNodePtr* Member(const std::string& name) const;
    int32_t AsInt32() const { return static_cast<int32_t>(static_cast<uint32_t>(bits)); }
};

// Serialises the graph rooted at `root`. False (with the reason) for a graph the format cannot hold: a cycle, an
// object without a type name, a member or element of a kind that does not fit its array.
bool WriteObjectGraph(const GraphNodePtr& root, std::vector<uint8_t>& out, std::string* error = nullptr);

struct ObjectGraphReadLimits {
    // Type names of objects (and object-array element types) that may appear; the library name is not compared.
    std::function<bool(const std::string& typeName)> allowType;
    uint32_t maxDepth = 32;
    uint32_t maxObjects = 1u << 20;
};

// Reads one graph; null (with the reason) for anything malformed, truncated, too deep or naming a type that is not
// allowed. Bytes after the end record are ignored.
GraphNodePtr ReadObjectGraph(const uint8_t* data, size_t size, const ObjectGraphReadLimits& limits,
                             std::string* error = nullptr);

// The type names a map from text to 32-bit integer records (the map, its pairs, its key comparer), and the helpers
// over it.
const std::vector<std::string>& StringInt32DictionaryTypes();
GraphNodePtr MakeStringInt32Dictionary(const std::vector<std::pair<std::string, int32_t>>& entries);
bool WriteStringArray(const std::vector<std::string>& values, std::vector<uint8_t>& out, std::string* error = nullptr);
bool WriteStringInt32Dictionary(const std::vector<std::pair<std::string, int32_t>>& entries, std::vector<uint8_t>& out,
                                std::string* error = nullptr);
// Null strings in the array read as empty optionals.
std::optional<std::vector<std::optional<std::string>>> ReadStringArray(const uint8_t* data, size_t size,
                                                                       std::string* error = nullptr);
// Entries in the stored order.
std::optional<std::vector<std::pair<std::string, int32_t>>> ReadStringInt32Dictionary(const uint8_t* data, size_t size,
                                                                                      std::string* error = nullptr);
// The same two layouts taken from a graph already read (by a reader with its own type rules): null (with the
// reason) when the graph is not one.
std::optional<std::vector<std::optional<std::string>>> StringArrayFromGraph(const GraphNodePtr& root,
                                                                            std::string* error = nullptr);
std::optional<std::vector<std::pair<std::string, int32_t>>>
StringInt32DictionaryFromGraph(const GraphNodePtr& root, std::string* error = nullptr);

} // namespace System::Runtime::Serialization
