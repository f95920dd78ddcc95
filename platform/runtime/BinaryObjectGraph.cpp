/*
 * Turns an in-memory graph of nodes into the .NET binary serialization stream and back, and builds
 * and unpacks two fixed shapes on top of that: arrays of text and maps from text to 32-bit
 * integers. Writing checks the graph for cycles, then works through a queue, so an object or array
 * met in a slot leaves a reference there and gets its own record later. Reading files records in a
 * table keyed by object id, notes references as pending slots and patches these once the end
 * record is met. Ids, library names and class layouts accumulate during a run, so one writer or
 * reader instance serves one stream. Type names found in a stream must pass the caller's filter.
 */
#include "platform/runtime/BinaryObjectGraph.h"

#include <cstring>
#include <deque>
#include <set>
#include <tuple>
#include <unordered_map>

namespace System::Runtime::Serialization {

namespace {

// These values are the record type bytes of the stream itself, so they must not be renumbered. A
// byte without a case in ReadRecord ends the read with an error, which includes a second kHeader.
enum RecordType : uint8_t {
    kHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kBinaryObjectString = 6,
    kBinaryArray = 7,
    kMemberPrimitiveTyped = 8,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
    kObjectNullMultiple256 = 13,
    kObjectNullMultiple = 14,
    kArraySinglePrimitive = 15,
    kArraySingleObject = 16,
    kArraySingleString = 17,
};

// The declared type of a member or array element, stored as one byte. It also decides what extra
// data follows: a primitive code, a class name, a class name plus library id, or nothing.
enum BinaryType : uint8_t {
    kBtPrimitive = 0,
    kBtString = 1,
    kBtObject = 2,
    kBtSystemClass = 3,
    kBtClass = 4,
    kBtObjectArray = 5,
    kBtStringArray = 6,
    kBtPrimitiveArray = 7,
};

// Width in bytes of a primitive code. The -1 doubles as the test for support: writer and reader
// compare the result with zero before using it as a byte count.
int PrimitiveSize(uint8_t type) {
    switch (type) {
    case 1:
    case 2:
    case 10:
        return 1;
    case 7:
    case 14:
        return 2;
    case 8:
    case 11:
    case 15:
        return 4;
    case 6:
    case 9:
    case 16:
    case 12:
    case 13:
        return 8;
    default:
        return -1; // Char (variable UTF-8), Decimal (text) and the rest are not carried
    }
}

using Node = GraphNode;

// ---- writing ----

struct MemberTypeInfo {
    // Shared by both directions. The primitive code matters only for kBtPrimitive and
    // kBtPrimitiveArray, the class name only for the two class types, and the library only for
    // kBtClass.
    uint8_t binaryType = kBtObject;
    uint8_t primitive = 0;
    std::string className;
    std::string library;
    // Compares all four fields, so a field that does not apply must keep its default, or two equal
    // layouts would count as different.
    bool operator==(const MemberTypeInfo&) const = default;
};

// Appends one stream to the caller's vector. The tables persist between records and the header
// assumes that the root gets id 1, so a new stream needs a new instance. After a failure the
// vector holds a partial stream.
class GraphWriter {
public:
    explicit GraphWriter(std::vector<uint8_t>& out) : m_Out(out) {}

    bool Write(const GraphNodePtr& root, std::string& error) {
        if (!root || root->kind == Node::Kind::Null || root->kind == Node::Kind::Primitive) {
            error = "the root must be a string, an object or an array";
            return false;
        }
        std::set<const Node*> onPath;
        // Done before the first byte is written. The reader refuses cyclic graphs too, so such a
        // stream could not be read back here.
        if (!CheckAcyclic(root.get(), onPath, error))
            return false;
        U8(kHeader);
        // Written as a literal because IdOf below hands the root the first id, which m_NextId
        // starts at 1.
        I32(1);  // root id
        I32(-1); // header id
        // Format version 1.0 as two integers, major then minor; ReadAll accepts no other pair.
        I32(1);
        I32(0);
        // Must come before anything else asks for an id, otherwise the root would not match the id
        // in the header.
        IdOf(root.get());
        m_Queue.push_back(root.get());
        // Writing a record can append more nodes to the queue, so the loop ends only when no
        // referenced object or array is left unwritten.
        while (!m_Queue.empty()) {
            const Node* node = m_Queue.front();
            m_Queue.pop_front();
            if (!WriteTopLevel(node, error))
                return false;
        }
        U8(kMessageEnd);
        return true;
    }

private:
    // Depth-first walk that keeps the nodes between the root and the current one in onPath.
    // Meeting a node already on that path means a cycle.
    bool CheckAcyclic(const Node* node, std::set<const Node*>& onPath, std::string& error) {
        if (!node)
            return true;
        if (!onPath.insert(node).second) {
            error = "the graph has a cycle";
            return false;
        }
        for (const auto& [name, member] : node->members)
            if (!CheckAcyclic(member.get(), onPath, error))
                return false;
        for (const auto& element : node->elements)
            if (!CheckAcyclic(element.get(), onPath, error))
                return false;
        // Taken off again on the way back, so a node shared by two parents is not mistaken for a
        // cycle; only an ancestor counts.
        onPath.erase(node);
        return true;
    }

    void U8(uint8_t v) { m_Out.push_back(v); }
    // Little-endian by shifting, whatever the byte order of the host: 1 becomes 01 00 00 00, and
    // -1 becomes four FF bytes.
    void I32(int32_t v) {
        uint32_t u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            m_Out.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
    // Emits the low `size` bytes of the value, lowest first. Higher bytes are dropped, so the
    // caller must pass the width that PrimitiveSize gives, not -1.
    void Raw(uint64_t bits, int size) {
        for (int i = 0; i < size; ++i)
            m_Out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    }
    // Length-prefixed string. The length goes out in groups of seven bits, lowest first, with the
    // high bit set while more follow: 300 gives AC 02. The loop tests at its end so that an empty
    // string still writes its single 00 byte.
    void Lps(const std::string& s) {
        size_t n = s.size();
        do {
            uint8_t b = n & 0x7f;
            n >>= 7;
            if (n)
                b |= 0x80;
            m_Out.push_back(b);
        } while (n);
        m_Out.insert(m_Out.end(), s.begin(), s.end());
    }

    // Returns the node's id and assigns the next one on first use. Identity is the node's address,
    // not its content, so two string nodes with equal text get two ids. Call HasId first where it
    // matters whether the node was met before.
    int32_t IdOf(const Node* node) {
        auto it = m_Ids.find(node);
        if (it != m_Ids.end())
            return it->second;
        int32_t id = m_NextId++;
        m_Ids.emplace(node, id);
        return id;
    }
    bool HasId(const Node* node) const { return m_Ids.count(node) != 0; }

    // Returns the id of a library and, on first use, writes its announcing record straight into
    // the output. It must therefore be called before the type byte of the record that needs the
    // library, never in the middle of one. Library ids come from the same counter as object ids.
    int32_t LibraryId(const std::string& library) {
        auto it = m_Libraries.find(library);
        if (it != m_Libraries.end())
            return it->second;
        int32_t id = m_NextId++;
        m_Libraries.emplace(library, id);
        U8(kBinaryLibrary);
        I32(id);
        Lps(library);
        return id;
    }

    // typeName of an array node is the element type; the suffix makes it the array's own type
    // name. The reader removes it again with StripArray before asking the type filter.
    static std::string ArrayTypeName(const Node& array) { return array.typeName + "[]"; }

    // Derives the declared type of a member from the value it holds now, as the nodes carry no
    // separate declaration. The result can therefore differ between two objects of the same class.
    static bool TypeInfoOf(const Node* value, MemberTypeInfo& info, std::string& error) {
        // Clears what an earlier use left behind, since unused fields take part in the layout
        // comparison.
        info = MemberTypeInfo();
        if (!value || value->kind == Node::Kind::Null) {
            // A null has no type of its own, so its slot is declared as a plain object. An object
            // with a null member thus gets another layout than a sibling whose member holds a
            // string.
            info.binaryType = kBtObject;
            return true;
        }
        switch (value->kind) {
        case Node::Kind::Primitive:
            if (PrimitiveSize(static_cast<uint8_t>(value->primitive)) < 0) {
                error = "a primitive type the writer does not carry";
                return false;
            }
            info.binaryType = kBtPrimitive;
            info.primitive = static_cast<uint8_t>(value->primitive);
            return true;
        case Node::Kind::String:
            info.binaryType = kBtString;
            return true;
        case Node::Kind::Object:
            if (value->typeName.empty()) {
                error = "an object without a type name";
                return false;
            }
            // An empty library selects the form without a library id; with a library the id
            // follows the class name.
            info.binaryType = value->library.empty() ? kBtSystemClass : kBtClass;
            info.className = value->typeName;
            info.library = value->library;
            return true;
        case Node::Kind::Array:
            if (value->elementKind == Node::Kind::String) {
                info.binaryType = kBtStringArray;
            } else if (value->elementKind == Node::Kind::Primitive) {
                info.binaryType = kBtPrimitiveArray;
                // Support for this code is not tested here; WriteArray does that when the array's
                // own record is written.
                info.primitive = static_cast<uint8_t>(value->primitive);
            } else if (value->typeName.empty()) {
                info.binaryType = kBtObjectArray;
            } else {
                info.binaryType = value->library.empty() ? kBtSystemClass : kBtClass;
                info.className = ArrayTypeName(*value);
                info.library = value->library;
            }
            return true;
        default:
            break;
        }
        error = "a value of no known kind";
        return false;
    }

    // The part of a type description that follows the type bytes. The branches must consume and
    // produce the same fields as ReadMemberTypes.
    void WriteAdditionalInfo(const MemberTypeInfo& info) {
        switch (info.binaryType) {
        case kBtPrimitive:
        case kBtPrimitiveArray:
            U8(info.primitive);
            break;
        case kBtSystemClass:
            Lps(info.className);
            break;
        case kBtClass:
            Lps(info.className);
            // Requires an earlier LibraryId call for this library, as `at` throws when the entry
            // is missing.
            I32(m_Libraries.at(info.library));
            break;
        default:
            break;
        }
    }

    // A value in a member or element slot: primitives inline, strings inline the first time, everything else by
    // reference, written later in first-reference order.
    bool WriteSlot(const Node* value, const MemberTypeInfo& info, std::string& error) {
        // A slot declared primitive holds bare bytes without a record type, so the value must
        // match the declared code exactly; the reader has nothing else to tell it the width.
        if (info.binaryType == kBtPrimitive) {
            if (!value || value->kind != Node::Kind::Primitive ||
                static_cast<uint8_t>(value->primitive) != info.primitive) {
                error = "a primitive slot holds a value of another type";
                return false;
            }
            Raw(value->bits, PrimitiveSize(info.primitive));
            return true;
        }
        // An empty pointer and a node of kind Null are written alike.
        if (!value || value->kind == Node::Kind::Null) {
            U8(kObjectNull);
            return true;
        }
        if (value->kind == Node::Kind::Primitive) {
            // A primitive in an untyped slot carries its own type.
            if (PrimitiveSize(static_cast<uint8_t>(value->primitive)) < 0) {
                error = "a primitive type the writer does not carry";
                return false;
            }
            U8(kMemberPrimitiveTyped);
            U8(static_cast<uint8_t>(value->primitive));
            Raw(value->bits, PrimitiveSize(static_cast<uint8_t>(value->primitive)));
            return true;
        }
        // Second and later uses of a node become a reference, which keeps sharing intact and stops
        // the node from being queued twice.
        if (HasId(value)) {
            U8(kMemberReference);
            I32(IdOf(value));
            return true;
        }
        if (value->kind == Node::Kind::String) {
            U8(kBinaryObjectString);
            // Gives the string its id, so later slots holding the same node can refer to it.
            I32(IdOf(value));
            Lps(value->text);
            return true;
        }
        // First sight of an object or array: the id is fixed now and the record follows from the
        // queue. Take a root object without a library that holds a string and then an array of two
        // strings: the root is 1, the string 2, the array 3, and the array's strings become 4 and
        // 5 when its record is written.
        U8(kMemberReference);
        I32(IdOf(value));
        m_Queue.push_back(value);
        return true;
    }

    // Writes a pending run of null elements in its shortest form and resets the counter. One null
    // takes a single byte, 2 to 255 take a type and a count byte, and 256 or more need a four-byte
    // count because 256 no longer fits a byte. A run of 0 writes nothing, so callers need not test
    // for it.
    void WriteNulls(uint32_t& run) {
        if (run == 1) {
            U8(kObjectNull);
        } else if (run > 1 && run < 256) {
            U8(kObjectNullMultiple256);
            U8(static_cast<uint8_t>(run));
        } else if (run >= 256) {
            U8(kObjectNullMultiple);
            I32(static_cast<int32_t>(run));
        }
        run = 0;
    }

    // Writes the record of a queued node. The string branch serves only a root that is itself a
    // string, because WriteSlot writes other strings in place and never queues them.
    bool WriteTopLevel(const Node* node, std::string& error) {
        int32_t id = IdOf(node);
        if (node->kind == Node::Kind::String) {
            U8(kBinaryObjectString);
            I32(id);
            Lps(node->text);
            return true;
        }
        if (node->kind == Node::Kind::Object)
            return WriteObject(node, id, error);
        if (node->kind == Node::Kind::Array)
            return WriteArray(node, id, error);
        error = "a value that cannot stand alone";
        return false;
    }

    bool WriteObject(const Node* node, int32_t id, std::string& error) {
        if (node->typeName.empty()) {
            error = "an object without a type name";
            return false;
        }
        // The member types are needed before any output for this object, because they tell which
        // libraries must be announced first.
        std::vector<MemberTypeInfo> types(node->members.size());
        for (size_t i = 0; i < types.size(); ++i)
            if (!TypeInfoOf(node->members[i].second.get(), types[i], error))
                return false;
        // Libraries are announced before the record that first needs them.
        if (!node->library.empty())
            LibraryId(node->library);
        for (const MemberTypeInfo& t : types)
            if (t.binaryType == kBtClass)
                LibraryId(t.library);

        std::vector<std::string> names;
        for (const auto& m : node->members)
            names.push_back(m.first);
        // The layout covers member types as well as names, so an object reuses an earlier
        // description only if both agree in order and content.
        MetaKey key{node->typeName, node->library, names, types};
        auto known = m_Metadata.find(key);
        if (known != m_Metadata.end()) {
            // Short form: the id of the object that first carried this layout stands in for names
            // and types.
            U8(kClassWithId);
            I32(id);
            I32(known->second);
        } else {
            // The layout is filed under this object's own id, which is also how the reader indexes
            // it in its metadata table.
            m_Metadata.emplace(key, id);
            U8(node->library.empty() ? kSystemClassWithMembersAndTypes : kClassWithMembersAndTypes);
            I32(id);
            Lps(node->typeName);
            I32(static_cast<int32_t>(node->members.size()));
            for (const auto& name : names)
                Lps(name);
            // All type bytes come first and the extra data after them in a second pass;
            // ReadMemberTypes reads in the same two passes.
            for (const auto& t : types)
                U8(t.binaryType);
            for (const auto& t : types)
                WriteAdditionalInfo(t);
            // The library id closes the class description, after the member types and before the
            // first member value.
            if (!node->library.empty())
                I32(m_Libraries.at(node->library));
        }
        // Values carry no names and rely on having the same order as the names written with the
        // layout.
        for (size_t i = 0; i < types.size(); ++i)
            if (!WriteSlot(node->members[i].second.get(), types[i], error))
                return false;
        return true;
    }

    // Picks one of four record forms by element kind: packed primitives, strings, untyped objects,
    // or a typed array with an element description.
    bool WriteArray(const Node* node, int32_t id, std::string& error) {
        const int32_t length = static_cast<int32_t>(node->elements.size());
        if (node->elementKind == Node::Kind::Primitive) {
            int size = PrimitiveSize(static_cast<uint8_t>(node->primitive));
            if (size < 0) {
                error = "a primitive type the writer does not carry";
                return false;
            }
            U8(kArraySinglePrimitive);
            I32(id);
            I32(length);
            U8(static_cast<uint8_t>(node->primitive));
            // Elements are packed without record types or ids, so each must exist and have the
            // array's primitive type. Nulls cannot be expressed here.
            for (const auto& e : node->elements) {
                if (!e || e->kind != Node::Kind::Primitive || e->primitive != node->primitive) {
                    error = "a primitive array holds a value of another type";
                    return false;
                }
                Raw(e->bits, size);
            }
            return true;
        }
        MemberTypeInfo slot;
        if (node->elementKind == Node::Kind::String) {
            U8(kArraySingleString);
            I32(id);
            I32(length);
            slot.binaryType = kBtString;
        } else if (node->typeName.empty()) {
            U8(kArraySingleObject);
            I32(id);
            I32(length);
            // In an untyped array a primitive element carries its own type code, because WriteSlot
            // sees no primitive declaration.
            slot.binaryType = kBtObject;
        } else {
            // Has to precede the array's type byte, since it may write a record of its own.
            if (!node->library.empty())
                LibraryId(node->library);
            U8(kBinaryArray);
            I32(id);
            U8(0);  // single
            I32(1); // rank
            I32(length);
            slot.binaryType = node->library.empty() ? kBtSystemClass : kBtClass;
            slot.className = node->typeName;
            slot.library = node->library;
            U8(slot.binaryType);
            WriteAdditionalInfo(slot);
        }
        // Nulls are only counted here and written as one run when a real element or the end of the
        // array arrives.
        uint32_t nulls = 0;
        for (const auto& e : node->elements) {
            if (!e || e->kind == Node::Kind::Null) {
                ++nulls;
                continue;
            }
            // The run must go out before the element that ended it, or the positions in the array
            // would shift.
            WriteNulls(nulls);
            if (node->elementKind == Node::Kind::String && e->kind != Node::Kind::String) {
                error = "a string array holds a value that is not a string";
                return false;
            }
            if (node->elementKind == Node::Kind::Object && e->kind == Node::Kind::String && !node->typeName.empty()) {
                error = "a typed object array holds a string";
                return false;
            }
            if (!WriteSlot(e.get(), slot, error))
                return false;
        }
        // Flushes nulls at the end of the array. Without this the reader would still expect
        // elements and take the next record for one.
        WriteNulls(nulls);
        return true;
    }

    // Lookup key for class layouts, ordered so it can index a map.
    struct MetaKey {
        std::string name, library;
        std::vector<std::string> members;
        std::vector<MemberTypeInfo> types;
        bool operator<(const MetaKey& o) const {
            if (name != o.name)
                return name < o.name;
            if (library != o.library)
                return library < o.library;
            if (members != o.members)
                return members < o.members;
            if (types.size() != o.types.size())
                return types.size() < o.types.size();
            // The first unequal entry decides the order. An equality test comes first so that
            // equal entries move on to the next position; if none differs the keys are equivalent
            // and neither is less.
            for (size_t i = 0; i < types.size(); ++i) {
                const auto& a = types[i];
                const auto& b = o.types[i];
                if (a == b)
                    continue;
                return std::tie(a.binaryType, a.primitive, a.className, a.library) <
                       std::tie(b.binaryType, b.primitive, b.className, b.library);
            }
            return false;
        }
    };

    std::vector<uint8_t>& m_Out;
    // Shared by objects, strings and libraries, which keeps their ids apart.
    int32_t m_NextId = 1;
    std::unordered_map<const Node*, int32_t> m_Ids;
    std::map<std::string, int32_t> m_Libraries;
    std::map<MetaKey, int32_t> m_Metadata;
    // Objects and arrays that already have an id but no record yet, in order of first reference.
    std::deque<const Node*> m_Queue;
};

// ---- reading ----

struct ClassMeta {
    std::string name;
    std::string library;
    // Runs parallel to types: entry i of each describes member i, and ReadClass indexes both with
    // the same counter.
    std::vector<std::string> memberNames;
    std::vector<MemberTypeInfo> types;
};

// A slot waiting for the object with id ref. It is described by owner and index and not by
// address, because an element vector may reallocate while it grows. The raw owner pointer stays
// valid because the owner is registered in m_Objects before its slots are read.
struct Pending {
    Node* owner;
    bool element;
    size_t index;
    int32_t ref;
};

// Parses one stream from a buffer it does not own. Limits are held by reference, so both must
// outlive the reader. Methods return false or null on failure and leave the reason in m_Error.
class GraphReader {
public:
    GraphReader(const uint8_t* data, size_t size, const ObjectGraphReadLimits& limits)
        : m_Data(data), m_Size(size), m_Limits(limits) {}

    GraphNodePtr Read(std::string& error) {
        GraphNodePtr root = ReadAll();
        if (!root) {
            error = m_Error.empty() ? "malformed object graph" : m_Error;
            // Only for failed reads: after a success the same nodes belong to the graph handed to
            // the caller.
            BreakCycles();
        }
        return root;
    }

private:
    // Keeps the first reason, as the failure nearest the cause is the useful one. Empty input, for
    // example, reports a truncation at byte 0 although ReadAll then also complains about the
    // header. It returns false so callers can return its result directly.
    bool Fail(const std::string& why) {
        if (m_Error.empty())
            m_Error = why + " (at byte " + std::to_string(m_Pos) + ")";
        return false;
    }
    // m_Pos never passes m_Size, because each read checks first and advances after; otherwise this
    // unsigned subtraction would wrap.
    size_t Remaining() const { return m_Size - m_Pos; }
    bool U8(uint8_t& v) {
        if (Remaining() < 1)
            return Fail("truncated");
        v = m_Data[m_Pos++];
        return true;
    }
    bool I32(int32_t& v) {
        if (Remaining() < 4)
            return Fail("truncated");
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i)
            u |= static_cast<uint32_t>(m_Data[m_Pos + i]) << (8 * i);
        m_Pos += 4;
        v = static_cast<int32_t>(u);
        return true;
    }
    // An integer used as a count. Negatives are refused here so that later casts to unsigned types
    // keep the value.
    bool Count(int32_t& v, const char* what) {
        if (!I32(v))
            return false;
        if (v < 0)
            return Fail(std::string("negative ") + what);
        return true;
    }
    // Mirrors Raw. Bytes above the width stay zero, so an Int32 of -1 yields FFFFFFFF and not a
    // sign-extended 64-bit value.
    bool RawValue(uint8_t type, uint64_t& bits) {
        int size = PrimitiveSize(type);
        if (size < 0)
            return Fail("unsupported primitive type " + std::to_string(type));
        if (Remaining() < static_cast<size_t>(size))
            return Fail("truncated");
        bits = 0;
        for (int i = 0; i < size; ++i)
            bits |= static_cast<uint64_t>(m_Data[m_Pos + i]) << (8 * i);
        m_Pos += size;
        return true;
    }
    // Reverses the writer's Lps: AC 02 gives 44 + 2 * 128 = 300.
    bool Lps(std::string& s) {
        uint64_t length = 0;
        for (int shift = 0;; shift += 7) {
            // Shifts of 0, 7, 14, 21 and 28 allow five length bytes; a sixth is an error. The
            // 64-bit accumulator holds all 35 bits without loss.
            if (shift > 28)
                return Fail("bad string length");
            uint8_t b = 0;
            if (!U8(b))
                return false;
            length |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80))
                break;
        }
        // Checked before the assignment, so the announced length cannot read beyond the buffer or
        // cause an allocation larger than the input.
        if (length > Remaining())
            return Fail("string runs past the end");
        s.assign(reinterpret_cast<const char*>(m_Data + m_Pos), length);
        m_Pos += length;
        return true;
    }

    // Single place where the reader creates nodes, so the object limit also covers primitives and
    // array elements. With a limit of 10 the eleventh node fails.
    GraphNodePtr NewNode(Node::Kind kind) {
        if (++m_Created > m_Limits.maxObjects) {
            Fail("too many objects");
            return nullptr;
        }
        auto node = std::make_shared<Node>();
        node->kind = kind;
        return node;
    }
    // Makes a node reachable for references. Id 0 is refused because 0 in a slot's ref variable
    // means that no reference was read.
    bool Register(int32_t id, const GraphNodePtr& node) {
        if (id == 0 || !m_Objects.emplace(id, node).second)
            return Fail("object id " + std::to_string(id) + " is used twice or is 0");
        return true;
    }
    // Without a filter callback each type name is refused, so a caller must opt in to the types it
    // expects.
    bool Allowed(const std::string& typeName) {
        if (!m_Limits.allowType || !m_Limits.allowType(typeName))
            return Fail("type not allowed: " + typeName);
        return true;
    }

    // Reads in three stages: header and records up to the end mark, then references, then the
    // check of the finished graph from the root.
    GraphNodePtr ReadAll() {
        uint8_t type = 0xff;
        int32_t rootId, headerId, major, minor;
        if (!U8(type) || type != kHeader) {
            Fail("no serialization header");
            return nullptr;
        }
        if (!I32(rootId) || !I32(headerId) || !I32(major) || !I32(minor))
            return nullptr;
        if (major != 1 || minor != 0) {
            Fail("unsupported format version");
            return nullptr;
        }
        for (;;) {
            if (!U8(type))
                return nullptr;
            if (type == kMessageEnd)
                break;
            // A top-level value matters only through its entry in m_Objects, so the direct result
            // is dropped. No slot pointers are passed, which makes a bare reference or a null run
            // an error at this level.
            GraphNodePtr ignored;
            if (!ReadRecord(type, 0, ignored))
                return nullptr;
        }
        // References may point forward, since the writer emits a container's objects after the
        // container. They can be resolved only once the table is complete.
        for (const Pending& p : m_Pending) {
            auto it = m_Objects.find(p.ref);
            if (it == m_Objects.end()) {
                Fail("reference to a missing object " + std::to_string(p.ref));
                return nullptr;
            }
            if (p.element)
                p.owner->elements[p.index] = it->second;
            else
                p.owner->members[p.index].second = it->second;
        }
        // The header names the root by id, so it need not be the first record of the stream.
        auto root = m_Objects.find(rootId);
        if (root == m_Objects.end()) {
            Fail("the root object is missing");
            return nullptr;
        }
        std::set<const Node*> onPath;
        // Depth limits during parsing see only inline nesting. Chains and cycles made through
        // references exist only after the patching above and are caught here.
        if (!CheckTree(root->second.get(), onPath, 0))
            return nullptr;
        return root->second;
    }

    // Same path technique as the writer's CheckAcyclic, plus a depth limit. The root has depth 0,
    // so maxDepth itself is still accepted.
    bool CheckTree(const Node* node, std::set<const Node*>& onPath, uint32_t depth) {
        if (!node)
            return true;
        if (depth > m_Limits.maxDepth)
            return Fail("nested too deeply");
        if (!onPath.insert(node).second)
            return Fail("the graph has a cycle");
        for (const auto& m : node->members)
            if (!CheckTree(m.second.get(), onPath, depth + 1))
                return false;
        for (const auto& e : node->elements)
            if (!CheckTree(e.get(), onPath, depth + 1))
                return false;
        onPath.erase(node);
        return true;
    }

    // On failure references may already tie nodes in a cycle; cut every link so nothing leaks.
    void BreakCycles() {
        // The table still holds each node while its links are cut, so no node is destroyed during
        // the loop that visits it.
        for (auto& [id, node] : m_Objects) {
            node->members.clear();
            node->elements.clear();
        }
    }

    // Fills meta.types in two passes, type bytes first and then the extra data, as the stream
    // stores them. The caller must have bounded count, because the vector is sized from it at
    // once. ReadArray uses it with a count of 1 for the element type.
    bool ReadMemberTypes(ClassMeta& meta, int32_t count) {
        meta.types.resize(count);
        for (int32_t i = 0; i < count; ++i)
            if (!U8(meta.types[i].binaryType))
                return false;
        for (auto& t : meta.types) {
            switch (t.binaryType) {
            case kBtPrimitive:
            case kBtPrimitiveArray:
                if (!U8(t.primitive))
                    return false;
                if (PrimitiveSize(t.primitive) < 0)
                    return Fail("unsupported primitive type");
                break;
            case kBtSystemClass:
                // The filter sees the element type, so allowing a class also allows arrays of it
                // as a declared type.
                if (!Lps(t.className) || !Allowed(StripArray(t.className)))
                    return false;
                break;
            case kBtClass: {
                int32_t lib;
                if (!Lps(t.className) || !I32(lib) || !Allowed(StripArray(t.className)))
                    return false;
                // Only a library announced earlier in the stream is found, which is why the writer
                // puts its library records first.
                auto l = m_Libraries.find(lib);
                if (l == m_Libraries.end())
                    return Fail("unknown library " + std::to_string(lib));
                t.library = l->second;
                break;
            }
            case kBtString:
            case kBtObject:
            case kBtObjectArray:
            case kBtStringArray:
                break;
            default:
                return Fail("unknown member type");
            }
        }
        return true;
    }
    // Removes one trailing pair of brackets: A[] becomes A, and A[][] becomes A[]. A name that is
    // nothing but the pair stays as it is.
    static std::string StripArray(const std::string& name) {
        return name.size() > 2 && name.compare(name.size() - 2, 2, "[]") == 0 ? name.substr(0, name.size() - 2) : name;
    }

    // Reads one record (its type byte already taken). `depth` bounds inline nesting. `out` is the value a slot gets;
    // a reference leaves it null and records `pendingRef`.
    bool ReadRecord(uint8_t type, uint32_t depth, GraphNodePtr& out, int32_t* pendingRef = nullptr,
                    uint32_t* nullRun = nullptr) {
        if (depth > m_Limits.maxDepth)
            return Fail("nested too deeply");
        switch (type) {
        case kBinaryLibrary: {
            int32_t id;
            std::string name;
            if (!I32(id) || !Lps(name))
                return false;
            m_Libraries[id] = name;
            // A library record precedes the record that uses it.
            uint8_t next;
            // Reads straight on into the record that follows, with the same output arguments, so a
            // library record may also stand before a value inside a slot. Each one counts as a
            // level of depth, which bounds a long chain of them.
            if (!U8(next))
                return false;
            if (next == kMessageEnd)
                return Fail("a library record with nothing after it");
            return ReadRecord(next, depth + 1, out, pendingRef, nullRun);
        }
        case kBinaryObjectString: {
            int32_t id;
            auto node = NewNode(Node::Kind::String);
            if (!node || !I32(id) || !Lps(node->text) || !Register(id, node))
                return false;
            out = node;
            return true;
        }
        case kMemberReference: {
            int32_t id;
            if (!I32(id))
                return false;
            // Only callers that can note a pending slot pass a pointer; elsewhere a reference has
            // no place to be patched in.
            if (!pendingRef)
                return Fail("a reference outside a slot");
            *pendingRef = id;
            return true;
        }
        case kObjectNull:
            out = nullptr;
            // Array readers treat a single null as a run of length 1 and so need only one path for
            // nulls.
            if (nullRun)
                *nullRun = 1;
            return true;
        case kObjectNullMultiple256:
        case kObjectNullMultiple: {
            // A run fills several positions, which only an array has. An object member passes no
            // pointer and therefore takes just single nulls.
            if (!nullRun)
                return Fail("a null run outside an array");
            if (type == kObjectNullMultiple256) {
                uint8_t n;
                if (!U8(n))
                    return false;
                *nullRun = n;
            } else {
                int32_t n;
                if (!Count(n, "null run"))
                    return false;
                *nullRun = static_cast<uint32_t>(n);
            }
            out = nullptr;
            return true;
        }
        case kMemberPrimitiveTyped: {
            uint8_t prim;
            auto node = NewNode(Node::Kind::Primitive);
            if (!node || !U8(prim) || !RawValue(prim, node->bits))
                return false;
            node->primitive = static_cast<PrimitiveType>(prim);
            out = node;
            return true;
        }
        case kClassWithId:
        case kSystemClassWithMembersAndTypes:
        case kClassWithMembersAndTypes:
            return ReadClass(type, depth, out);
        case kArraySingleString:
        case kArraySingleObject:
        case kArraySinglePrimitive:
        case kBinaryArray:
            return ReadArray(type, depth, out);
        default:
            return Fail("unknown record type " + std::to_string(type));
        }
    }

    // Reads an object, taking its layout either from the record or from an earlier object named by
    // id, then reads one value per member.
    bool ReadClass(uint8_t type, uint32_t depth, GraphNodePtr& out) {
        int32_t id;
        if (!I32(id))
            return false;
        // Points into a std::map, whose entries stay put when others are inserted. That matters
        // because nested members can add layouts while this one is in use.
        const ClassMeta* meta = nullptr;
        if (type == kClassWithId) {
            int32_t metaId;
            if (!I32(metaId))
                return false;
            auto it = m_Metadata.find(metaId);
            if (it == m_Metadata.end())
                return Fail("class metadata " + std::to_string(metaId) + " is unknown");
            meta = &it->second;
        } else {
            ClassMeta m;
            int32_t count;
            if (!Lps(m.name) || !Allowed(m.name) || !Count(count, "member count"))
                return false;
            // Each member name takes at least its length byte, so a larger count cannot be
            // genuine. The test comes before the resize to keep the allocation within the input
            // size.
            if (static_cast<size_t>(count) > Remaining())
                return Fail("member count runs past the end");
            m.memberNames.resize(count);
            for (auto& name : m.memberNames)
                if (!Lps(name))
                    return false;
            if (!ReadMemberTypes(m, count))
                return false;
            if (type == kClassWithMembersAndTypes) {
                int32_t lib;
                if (!I32(lib))
                    return false;
                auto l = m_Libraries.find(lib);
                if (l == m_Libraries.end())
                    return Fail("unknown library " + std::to_string(lib));
                m.library = l->second;
            }
            // Stored under the object's id. If that id is already present the older layout stays,
            // and Register then rejects the duplicate.
            meta = &m_Metadata.emplace(id, std::move(m)).first->second;
        }
        auto node = NewNode(Node::Kind::Object);
        // Registered before the members are read, so that pending slots have a living owner and
        // BreakCycles can reach the node after a failure.
        if (!node || !Register(id, node))
            return false;
        node->typeName = meta->name;
        node->library = meta->library;
        // Sized once up front: ReadRecord below writes through a reference into this vector, which
        // must not move meanwhile.
        node->members.resize(meta->memberNames.size());
        for (size_t i = 0; i < meta->memberNames.size(); ++i) {
            node->members[i].first = meta->memberNames[i];
            const MemberTypeInfo& t = meta->types[i];
            // Declared primitives have no record byte, so their bytes are taken directly by the
            // declared width.
            if (t.binaryType == kBtPrimitive) {
                auto value = NewNode(Node::Kind::Primitive);
                if (!value || !RawValue(t.primitive, value->bits))
                    return false;
                value->primitive = static_cast<PrimitiveType>(t.primitive);
                node->members[i].second = value;
                continue;
            }
            uint8_t rec;
            if (!U8(rec))
                return false;
            int32_t ref = 0;
            if (!ReadRecord(rec, depth + 1, node->members[i].second, &ref))
                return false;
            // The slot stays null until ReadAll patches it by owner and index.
            if (ref != 0)
                m_Pending.push_back({node.get(), false, i, ref});
        }
        out = node;
        return true;
    }

    // Handles all four array records by first reducing them to a length and element kind, then
    // reading packed primitives or a sequence of records.
    bool ReadArray(uint8_t type, uint32_t depth, GraphNodePtr& out) {
        int32_t id, length;
        if (!I32(id))
            return false;
        auto node = NewNode(Node::Kind::Array);
        if (!node)
            return false;
        if (type == kBinaryArray) {
            uint8_t arrayType;
            int32_t rank;
            if (!U8(arrayType) || !I32(rank))
                return false;
            if (arrayType != 0 || rank != 1)
                return Fail("only single-dimension arrays are read");
            if (!Count(length, "array length"))
                return false;
            ClassMeta m;
            if (!ReadMemberTypes(m, 1))
                return false;
            const MemberTypeInfo& t = m.types[0];
            if (t.binaryType == kBtPrimitive) {
                // From here the array is handled as a packed primitive one, since its elements
                // have the same bare layout.
                type = kArraySinglePrimitive;
                node->primitive = static_cast<PrimitiveType>(t.primitive);
            } else if (t.binaryType == kBtString) {
                node->elementKind = Node::Kind::String;
            } else {
                node->elementKind = Node::Kind::Object;
                node->typeName = t.className;
                node->library = t.library;
            }
        } else {
            if (!Count(length, "array length"))
                return false;
            if (type == kArraySinglePrimitive) {
                uint8_t prim;
                if (!U8(prim))
                    return false;
                if (PrimitiveSize(prim) < 0)
                    return Fail("unsupported primitive type");
                node->primitive = static_cast<PrimitiveType>(prim);
            }
            // For a packed primitive array this sets Object for the moment; the primitive branch
            // below corrects it.
            node->elementKind = type == kArraySingleString ? Node::Kind::String : Node::Kind::Object;
        }
        if (!Register(id, node))
            return false;
        // Nulls create no nodes and so escape the count in NewNode. This test limits the length of
        // each array regardless of what it holds.
        if (static_cast<uint32_t>(length) > m_Limits.maxObjects)
            return Fail("array too long");
        if (type == kArraySinglePrimitive) {
            node->elementKind = Node::Kind::Primitive;
            size_t size = static_cast<size_t>(PrimitiveSize(static_cast<uint8_t>(node->primitive)));
            // Computed in 64 bits so that the product cannot overflow, and tested before the
            // reserve that relies on the length.
            if (static_cast<uint64_t>(length) * size > Remaining())
                return Fail("array runs past the end");
            node->elements.reserve(length);
            for (int32_t i = 0; i < length; ++i) {
                auto value = NewNode(Node::Kind::Primitive);
                if (!value || !RawValue(static_cast<uint8_t>(node->primitive), value->bits))
                    return false;
                value->primitive = node->primitive;
                node->elements.push_back(value);
            }
            out = node;
            return true;
        }
        // Elements are read as they come; nothing is reserved from the announced length, as null runs let a short
        // stream announce a long array.
        int32_t filled = 0;
        // Equals the number of elements stored so far. A run adds several at once, so the loop
        // counts positions and not records.
        while (filled < length) {
            uint8_t rec;
            if (!U8(rec))
                return false;
            GraphNodePtr value;
            int32_t ref = 0;
            uint32_t nulls = 0;
            if (!ReadRecord(rec, depth + 1, value, &ref, &nulls))
                return false;
            if (nulls > 0) {
                // With a length of 5 and 3 positions filled, a run of 2 just fits and a run of 3
                // is refused. Inside the loop the difference is at least 1.
                if (nulls > static_cast<uint32_t>(length - filled))
                    return Fail("null run past the array's end");
                node->elements.resize(node->elements.size() + nulls);
                filled += static_cast<int32_t>(nulls);
                continue;
            }
            if (node->elementKind == Node::Kind::String && ref == 0 && value && value->kind != Node::Kind::String)
                return Fail("a string array holds something else");
            // Must come before push_back, because the current size is the index the new element is
            // about to take.
            if (ref != 0)
                m_Pending.push_back({node.get(), true, node->elements.size(), ref});
            node->elements.push_back(value);
            ++filled;
        }
        out = node;
        return true;
    }

    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Pos = 0;
    const ObjectGraphReadLimits& m_Limits;
    std::string m_Error;
    uint32_t m_Created = 0;
    std::map<int32_t, GraphNodePtr> m_Objects;
    std::map<int32_t, ClassMeta> m_Metadata;
    std::map<int32_t, std::string> m_Libraries;
    std::vector<Pending> m_Pending;
};

// Becomes part of each type name built below, and those names are both written and compared on
// reading. Changing it would make the map reader refuse streams with the former name.
constexpr const char* kCoreLibrary = "mscorlib, Version=2.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

std::string CoreType(const char* name) {
    std::string out(name);
    out.append(", ");
    out.append(kCoreLibrary);
    return out;
}
std::string StringType() {
    return CoreType("System.String");
}
std::string Int32Type() {
    return CoreType("System.Int32");
}
// Generic arguments are full names with their library, each in its own brackets inside an outer
// pair. The filter and the root check compare these strings exactly, so spacing and punctuation
// matter.
std::string PairType() {
    return "System.Collections.Generic.KeyValuePair`2[[" + StringType() + "],[" + Int32Type() + "]]";
}
std::string ComparerType() {
    return "System.Collections.Generic.GenericEqualityComparer`1[[" + StringType() + "]]";
}

// Built once on first use and returned by reference, as reading compares against it repeatedly.
const std::string& DictionaryTypeName() {
    static const std::string name = [] {
        std::string out("System.Collections.Generic.Dictionary`2[[");
        out.append(StringType()).append("],[").append(Int32Type()).append("]]");
        return out;
    }();
    return name;
}

// The bucket count the runtime's map has after the entries were added one by one to a new map.
int32_t HashSizeFor(size_t count) {
    // Must stay in ascending order, because the lookup takes the first entry that is large enough.
    static const int32_t primes[] = {3,      7,      11,     17,     23,     29,     37,     47,     59,     71,
                                     89,     107,    131,    163,    197,    239,    293,    353,    431,    521,
                                     631,    761,    919,    1103,   1327,   1597,   1931,   2333,   2801,   3371,
                                     4049,   4861,   5839,   7013,   8419,   10103,  12143,  14591,  17519,  21023,
                                     25229,  30293,  36353,  43627,  52361,  62851,  75431,  90523,  108631, 130363,
                                     156437, 187751, 225307, 270371, 324449, 389357, 467237, 560689, 672827, 807403};
    auto primeAtLeast = [&](int64_t min) -> int32_t {
        for (int32_t p : primes)
            if (p >= min)
                return p;
        // Beyond the table the requested minimum is just made odd.
        return static_cast<int32_t>(min | 1);
    };
    if (count == 0)
        return 0;
    // Replays the growth: a full table moves to the first prime at or above twice its size. Three
    // entries stay at 3, the fourth forces 7, the eighth 17, the eighteenth 37. For 100 entries
    // the sizes run 3, 7, 17, 37, 89, 197.
    int32_t size = 3;
    for (size_t n = 0; n < count; ++n)
        if (static_cast<int64_t>(n) == size)
            size = primeAtLeast(2 * static_cast<int64_t>(n));
    return size;
}

// The filter for reading maps. The pair type also covers the pair array, as the reader strips the
// array suffix before asking.
bool AllowDictionaryTypes(const std::string& name) {
    return name == DictionaryTypeName() || name == PairType() || name == ComparerType();
}

} // namespace

// Lists the same three names that AllowDictionaryTypes accepts; keep the two in step.
const std::vector<std::string>& StringInt32DictionaryTypes() {
    static const std::vector<std::string> names{DictionaryTypeName(), PairType(), ComparerType()};
    return names;
}

GraphNodePtr GraphNode::Null() {
    return std::make_shared<GraphNode>();
}
GraphNodePtr GraphNode::Int32(int32_t value) {
    auto n = std::make_shared<GraphNode>();
    n->kind = Kind::Primitive;
    n->primitive = PrimitiveType::Int32;
    // Through uint32_t so that a negative value is not sign-extended: -1 is held as
    // 00000000FFFFFFFF, the same bits the reader produces.
    n->bits = static_cast<uint32_t>(value);
    return n;
}
GraphNodePtr GraphNode::Boolean(bool value) {
    // Int32(0) supplies a node of primitive kind, whose type and bits are then replaced. The other
    // numeric factories do the same.
    auto n = Int32(0);
    n->primitive = PrimitiveType::Boolean;
    n->bits = value ? 1 : 0;
    return n;
}
GraphNodePtr GraphNode::Single(float value) {
    auto n = Int32(0);
    n->primitive = PrimitiveType::Single;
    // The float's bit pattern is copied into 32 bits and then widened, which leaves the upper half
    // zero.
    uint32_t b;
    std::memcpy(&b, &value, 4);
    n->bits = b;
    return n;
}
GraphNodePtr GraphNode::Double(double value) {
    auto n = Int32(0);
    n->primitive = PrimitiveType::Double;
    // A double fills all 64 bits, so it can be copied straight into the field.
    std::memcpy(&n->bits, &value, 8);
    return n;
}
GraphNodePtr GraphNode::Int64(int64_t value) {
    auto n = Int32(0);
    n->primitive = PrimitiveType::Int64;
    n->bits = static_cast<uint64_t>(value);
    return n;
}
GraphNodePtr GraphNode::String(std::string value) {
    auto n = std::make_shared<GraphNode>();
    n->kind = Kind::String;
    n->text = std::move(value);
    return n;
}
GraphNodePtr GraphNode::Object(std::string typeName, std::string library) {
    auto n = std::make_shared<GraphNode>();
    n->kind = Kind::Object;
    n->typeName = std::move(typeName);
    n->library = std::move(library);
    return n;
}
// Creates a separate node per value, so repeated texts are written out in full each time and not
// as references.
GraphNodePtr GraphNode::StringArray(const std::vector<std::string>& values) {
    auto n = std::make_shared<GraphNode>();
    n->kind = Kind::Array;
    n->elementKind = Kind::String;
    for (const auto& v : values)
        n->elements.push_back(String(v));
    return n;
}
// Each entry supplies the raw bits of one element, of which the writer keeps only the low bytes
// that the type needs. All elements take the array's type, as WriteArray demands.
GraphNodePtr GraphNode::PrimitiveArray(PrimitiveType type, std::vector<uint64_t> bits) {
    auto n = std::make_shared<GraphNode>();
    n->kind = Kind::Array;
    n->elementKind = Kind::Primitive;
    n->primitive = type;
    for (uint64_t b : bits) {
        auto e = Int32(0);
        e->primitive = type;
        e->bits = b;
        n->elements.push_back(e);
    }
    return n;
}
// Starts without elements; the caller appends them. An empty element type name makes it an untyped
// array with its own record form.
GraphNodePtr GraphNode::ObjectArray(std::string elementTypeName, std::string library) {
    auto n = std::make_shared<GraphNode>();
    n->kind = Kind::Array;
    n->elementKind = Kind::Object;
    n->typeName = std::move(elementTypeName);
    n->library = std::move(library);
    return n;
}

// Linear search that returns the first match, or null if there is none. The found pointer may
// itself be empty when the member holds null, so callers test both. It points into members and is
// invalid once that vector changes.
const GraphNodePtr* GraphNode::Member(const std::string& name) const {
    for (const auto& m : members)
        if (m.first == name)
            return &m.second;
    return nullptr;
}

bool WriteObjectGraph(const GraphNodePtr& root, std::vector<uint8_t>& out, std::string* error) {
    std::string why;
    // A scratch buffer, so a failure leaves `out` untouched. On success the former content of
    // `out` is replaced, not extended.
    std::vector<uint8_t> bytes;
    GraphWriter writer(bytes);
    if (!writer.Write(root, why)) {
        if (error)
            *error = why;
        return false;
    }
    out = std::move(bytes);
    return true;
}

// Returns null on failure and sets `error` only then, and only if the caller passed one.
GraphNodePtr ReadObjectGraph(const uint8_t* data, size_t size, const ObjectGraphReadLimits& limits,
                             std::string* error) {
    std::string why;
    GraphReader reader(data, size, limits);
    GraphNodePtr root = reader.Read(why);
    if (!root && error)
        *error = why;
    return root;
}

// Builds the stored form of a map: its scalar fields plus an array of key and value pairs.
// Duplicate keys are not looked for here; WriteStringInt32Dictionary does that before calling.
GraphNodePtr MakeStringInt32Dictionary(const std::vector<std::pair<std::string, int32_t>>& entries) {
    auto dict = GraphNode::Object(DictionaryTypeName());
    // Equals the number of entries, as for a map filled by one insertion each. With four entries
    // Version is 4 and HashSize is 7.
    dict->members.emplace_back("Version", GraphNode::Int32(static_cast<int32_t>(entries.size())));
    dict->members.emplace_back("Comparer", GraphNode::Object(ComparerType()));
    dict->members.emplace_back("HashSize", GraphNode::Int32(HashSizeFor(entries.size())));
    // An empty map has no pair array member at all, and the reader takes its absence as an empty
    // map.
    if (!entries.empty()) {
        auto pairs = GraphNode::ObjectArray(PairType());
        for (const auto& [key, value] : entries) {
            auto pair = GraphNode::Object(PairType());
            pair->members.emplace_back("key", GraphNode::String(key));
            pair->members.emplace_back("value", GraphNode::Int32(value));
            // The pairs have the same names and member types, so only the first is written with
            // its layout and later ones point back to it.
            pairs->elements.push_back(pair);
        }
        dict->members.emplace_back("KeyValuePairs", pairs);
    }
    return dict;
}

bool WriteStringArray(const std::vector<std::string>& values, std::vector<uint8_t>& out, std::string* error) {
    return WriteObjectGraph(GraphNode::StringArray(values), out, error);
}

bool WriteStringInt32Dictionary(const std::vector<std::pair<std::string, int32_t>>& entries, std::vector<uint8_t>& out,
                                std::string* error) {
    // Refuses repeated keys before anything is built, matching the reader, which rejects a map
    // with a key stored twice. `out` stays unchanged.
    std::set<std::string> seen;
    for (const auto& e : entries)
        if (!seen.insert(e.first).second) {
            if (error)
                *error = "the key \"" + e.first + "\" is given twice";
            return false;
        }
    return WriteObjectGraph(MakeStringInt32Dictionary(entries), out, error);
}

std::optional<std::vector<std::optional<std::string>>> ReadStringArray(const uint8_t* data, size_t size,
                                                                       std::string* error) {
    ObjectGraphReadLimits limits;
    // An array of strings involves no class names, so refusing them all costs nothing and stops
    // any stream that contains a class record.
    limits.allowType = [](const std::string&) { return false; };
    GraphNodePtr root = ReadObjectGraph(data, size, limits, error);
    if (!root)
        return std::nullopt;
    return StringArrayFromGraph(root, error);
}

// The outer optional signals failure, the inner ones mark null elements. A null element thus stays
// distinct from an empty string.
std::optional<std::vector<std::optional<std::string>>> StringArrayFromGraph(const GraphNodePtr& root,
                                                                            std::string* error) {
    if (!root || root->kind != GraphNode::Kind::Array || root->elementKind != GraphNode::Kind::String) {
        if (error)
            *error = "the root is not an array of text";
        return std::nullopt;
    }
    std::vector<std::optional<std::string>> out;
    out.reserve(root->elements.size());
    for (const auto& e : root->elements)
        out.push_back(e ? std::optional<std::string>(e->text) : std::nullopt);
    return out;
}

std::optional<std::vector<std::pair<std::string, int32_t>>> ReadStringInt32Dictionary(const uint8_t* data, size_t size,
                                                                                      std::string* error) {
    ObjectGraphReadLimits limits;
    limits.allowType = AllowDictionaryTypes;
    GraphNodePtr root = ReadObjectGraph(data, size, limits, error);
    if (!root)
        return std::nullopt;
    return StringInt32DictionaryFromGraph(root, error);
}

// Turns a graph into entries in stored order. Only the root's type name and the pair array are
// examined; Version, HashSize and Comparer are ignored.
std::optional<std::vector<std::pair<std::string, int32_t>>> StringInt32DictionaryFromGraph(const GraphNodePtr& root,
                                                                                           std::string* error) {
    // Sets the message if one is wanted and returns an empty optional, which converts to the
    // function's result type.
    auto fail = [&](const char* why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (!root || root->kind != GraphNode::Kind::Object || root->typeName != DictionaryTypeName())
        return fail("the root is not a map from text to integer");
    std::vector<std::pair<std::string, int32_t>> out;
    const GraphNodePtr* pairs = root->Member("KeyValuePairs");
    if (!pairs || !*pairs)
        return out; // an empty map stores no pair array
    if ((*pairs)->kind != GraphNode::Kind::Array)
        return fail("the map's pairs are not an array");
    // Compares keys by text, so two separate string nodes with equal content also count as a
    // repeat.
    std::set<std::string> seen;
    for (const auto& pair : (*pairs)->elements) {
        if (!pair || pair->kind != GraphNode::Kind::Object)
            return fail("a map pair is missing");
        const GraphNodePtr* key = pair->Member("key");
        const GraphNodePtr* value = pair->Member("value");
        if (!key || !*key || (*key)->kind != GraphNode::Kind::String || !value || !*value ||
            (*value)->kind != GraphNode::Kind::Primitive || (*value)->primitive != PrimitiveType::Int32)
            return fail("a map pair is not text and integer");
        if (!seen.insert((*key)->text).second)
            return fail("a map key is stored twice");
        out.emplace_back((*key)->text, (*value)->AsInt32());
    }
    return out;
}

} // namespace System::Runtime::Serialization
