/*
 * Sets the fields of a live engine object from a JSON description, and lists the method names an
 * object stores, by working on its serialized bytes under the guidance of its type tree.
 * ApplyDescribedFields writes the object to a buffer, and an Encoder walks tree, description and
 * stored bytes in step to build a second buffer. That buffer is checked against the tree, read
 * into the object, then compared with what the object writes back. CopyNode holds the byte layout
 * that merging, checking and name collecting share, so a change to the layout has to reach it and
 * the Encoder's writing code together. References are resolved through the callbacks of the
 * caller's DescriptionScope.
 */
#include "tools/contentbuilder/ObjectDescription.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/object/base/Object.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/serialize/SerializeFlags.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTree.h"
#include "platform/ios/JsonValue.h"
#include "platform/runtime/ScriptClass.h"
#include "tools/contentbuilder/TextureImport.h"

using ios::JsonValue;

namespace {

// A class name that is neither an engine class nor a script class registered in this program: the builder leaves
// such components out as placeholders (content is written while the game's classes land), so a program that does
// not link them still builds the rest.
bool IsUnregisteredScriptClass(const std::string& fullName) {
    if (Object::StringToClassID(fullName.c_str()) != -1)
        return false;
    // The registry takes the part before the last dot and the part after it separately:
    // "Game.Doors.Lock" is looked up as "Game.Doors" and "Lock", a name without a dot with an
    // empty first part.
    const size_t dot = fullName.find_last_of('.');
    const std::string_view name(fullName);
    return GetScriptClassRegistry().FindInAnyAssembly(
               dot == std::string::npos ? std::string_view() : name.substr(0, dot),
               dot == std::string::npos ? name : name.substr(dot + 1)) == nullptr;
}

// Arrays described in content stay far below this; a larger count is a mistake, not content.
constexpr size_t kMaxDescribedElements = 1u << 20;

// In-memory copies: hierarchy links (component lists, parents) are left to the builder, references are instance IDs.
constexpr int32_t kDescribeFlags = kIsCloningObject;

// A cursor over bytes it does not own, so the buffer must outlive it. `pos` never passes `size`,
// which keeps the subtraction in Take from wrapping.
struct Reader {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    bool Take(size_t n, const uint8_t*& at) {
        // Compared with the bytes that remain, because `pos + n` could overflow for a huge `n`. A
        // refused Take leaves `pos` where it was.
        if (n > size - pos)
            return false;
        at = data + pos;
        pos += n;
        return true;
    }
    // Rounds up to a multiple of four counted from the start of the buffer (5 becomes 8, 8 stays
    // 8), so a Reader must start at the object's first byte. The clamp lets a buffer end without
    // its last padding.
    void Align() { pos = std::min(size, (pos + 3) & ~size_t(3)); }
};

// Collects the new bytes of a whole object from its first byte on. Padding is counted from the
// start of `bytes`, so encoding a part in a Writer of its own and appending it could misplace the
// padding.
struct Writer {
    std::vector<uint8_t> bytes;
    void Put(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        bytes.insert(bytes.end(), b, b + n);
    }
    void Align() {
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
    }
};

// An array's two children are its count and its element: the code here reads the count as four
// bytes itself and uses only Child(1), the element.
bool IsArrayNode(const TypeTree& n) {
    return n.m_IsArray != 0 && n.ChildCount() == 2;
}
bool IsLeaf(const TypeTree& n) {
    return n.ChildCount() == 0;
}
// A string is a record around one array, the same shape as a container record, so this test has to
// come before the general record handling.
bool IsStringNode(const TypeTree& n) {
    return n.m_TypeName == "string" && n.ChildCount() == 1 && IsArrayNode(n.Child(0));
}
// The five characters compared are the prefix "PPtr<"; Fits cuts the same five off to reach the
// class name.
bool IsReferenceNode(const TypeTree& n) {
    return std::strncmp(n.m_TypeName.c_str(), "PPtr<", 5) == 0 && n.ChildCount() == 2;
}
bool Aligns(const TypeTree& n) {
    return (n.m_MetaFlags & kAlignBytesFlag) != 0;
}

// Moves through one node of `in`, copying it to `out` when given. False when the bytes do not follow the tree.
bool CopyNode(const TypeTree& n, Reader& in, Writer* out) {
    if (IsArrayNode(n)) {
        const uint8_t* at = nullptr;
        if (!in.Take(4, at))
            return false;
        int32_t count = 0;
        std::memcpy(&count, at, 4);
        // A first bound on a damaged count, before any loop runs on it: with 100 bytes left,
        // counts up to 1,048,676 pass. A count that passes but asks for more than is stored fails
        // in the Take calls below.
        if (count < 0 || size_t(count) > in.size - in.pos + kMaxDescribedElements)
            return false;
        if (out)
            out->Put(&count, 4);
        const TypeTree& element = n.Child(1);
        // Leaf elements without padding lie end to end, so the whole block is taken at once: 300
        // floats are one Take of 1200 bytes. Elements that align have padding after each one and
        // must go through the loop.
        if (IsLeaf(element) && element.m_ByteSize > 0 && !Aligns(element)) {
            const size_t bytes = size_t(count) * size_t(element.m_ByteSize);
            if (!in.Take(bytes, at))
                return false;
            if (out)
                out->Put(at, bytes);
        } else {
            for (int32_t i = 0; i < count; ++i)
                if (!CopyNode(element, in, out))
                    return false;
        }
    } else if (IsLeaf(n)) {
        const uint8_t* at = nullptr;
        // The size is tested before the cast, since a negative one would turn into a huge size_t.
        // No single value here is wider than eight bytes.
        if (n.m_ByteSize <= 0 || n.m_ByteSize > 8 || !in.Take(size_t(n.m_ByteSize), at))
            return false;
        if (out)
            out->Put(at, size_t(n.m_ByteSize));
    } else {
        // Strings, references and records all come through here, child by child. On a failure
        // `out` may already hold some of the children, so the caller has to drop it.
        for (size_t i = 0; i < n.ChildCount(); ++i)
            if (!CopyNode(n.Child(i), in, out))
                return false;
    }
    // Input and output are padded each from its own position, because a merged field of another
    // length makes the two run apart. Padding bytes are not copied but written as zeros.
    if (Aligns(n)) {
        in.Align();
        if (out)
            out->Align();
    }
    return true;
}

// A packed colour record: one 32-bit field "rgba", red in the lowest byte (a `Color32`).
bool IsPackedColourNode(const TypeTree& n) {
    return n.ChildCount() == 1 && n.Child(0).m_FieldName == "rgba" && IsLeaf(n.Child(0)) && n.Child(0).m_ByteSize == 4;
}

// A colour record: the fields r, g, b, a in that order, all floats (a `Color`) or all bytes; or a packed one.
bool IsColourNode(const TypeTree& n) {
    if (IsPackedColourNode(n))
        return true;
    if (n.ChildCount() != 4)
        return false;
    const char* names[] = {"r", "g", "b", "a"};
    // The first channel's type decides and the other three must match it, so a record mixing
    // floats and bytes is not taken as a colour.
    const std::string type = n.Child(0).m_TypeName.c_str();
    if (type != "float" && type != "UInt8")
        return false;
    for (size_t i = 0; i < 4; ++i)
        if (n.Child(i).m_FieldName != names[i] || !IsLeaf(n.Child(i)) || n.Child(i).m_TypeName != type.c_str())
            return false;
    return true;
}

// A node's value when nothing describes it and no stored bytes exist (a new array element): zeros, empty arrays.
void WriteDefault(const TypeTree& n, Writer& out) {
    // An array becomes a count of zero with no elements. A string reaches this through its array
    // child and comes out empty, and a reference has both of its parts zeroed, which is a null
    // reference.
    if (IsArrayNode(n)) {
        const int32_t zero = 0;
        out.Put(&zero, 4);
    } else if (IsLeaf(n)) {
        const uint64_t zero = 0;
        // The clamp keeps Put inside the eight bytes of `zero`, whatever size the tree gives.
        out.Put(&zero, size_t(std::clamp(n.m_ByteSize, 0, 8)));
    } else {
        for (size_t i = 0; i < n.ChildCount(); ++i)
            WriteDefault(n.Child(i), out);
    }
    if (Aligns(n))
        out.Align();
}

// Searches from the class itself up through its parents, so a field of the derived class wins over
// one of the same name further up. A null class gives null.
const ScriptField* FindScriptField(const ScriptClass* klass, const char* name) {
    for (const ScriptClass* c = klass; c != nullptr; c = c->parent)
        if (const ScriptField* f = c->FindField(name))
            return f;
    return nullptr;
}

std::string KindOf(const JsonValue& v) {
    switch (v.type) {
    case JsonValue::Type::kNull:
        return "null";
    case JsonValue::Type::kBool:
        return "a boolean";
    case JsonValue::Type::kNumber:
        return "a number";
    case JsonValue::Type::kString:
        return "a string";
    case JsonValue::Type::kArray:
        return "an array";
    case JsonValue::Type::kObject:
        return "an object";
    }
    return "a value";
}

// Merges a description into one object's stored bytes. Merge picks the way for each node, Replace
// swaps a stored value for an encoded one, and EncodeArray calls Merge again for its elements. The
// scope, the `where` text and the error string are held by reference and must outlive the encoder.
class Encoder {
public:
    Encoder(const DescriptionScope& scope, const std::string& where, std::string& error)
        : m_Scope(scope), m_Where(where), m_Error(error) {}

    bool Fail(const std::string& field, const std::string& why) {
        // The first message stays, so the innermost cause is not overwritten as the failure
        // travels up. A text already in `error` when encoding begins would be kept as well, so
        // callers start with an empty one. The constant false lets a caller fail and return in one
        // statement.
        if (m_Error.empty())
            m_Error = m_Where + ": field " + field + ": " + why;
        return false;
    }

    // Writes node `n` to `out`: from the description `json` where given, else from the stored bytes (`in`) or the
    // default. `type` is the script field type of the node when it belongs to a script class.
    bool Merge(const TypeTree& n, const JsonValue* json, Reader* in, Writer& out, const ScriptType* type,
               const std::string& field) {
        // Whatever the value comes from, a successful Merge moves `in` past exactly this node's
        // stored bytes; the next sibling is read from there. A null `in` means that nothing is
        // stored for this node, as inside a described array's elements.
        if (json == nullptr) {
            if (in == nullptr) {
                WriteDefault(n, out);
                return true;
            }
            if (!CopyNode(n, *in, &out))
                return Fail(field, "the stored bytes do not follow the class's type tree");
            return true;
        }
        // A data file stands for the array it holds.
        if (json->type == JsonValue::Type::kObject && json->object.size() == 1 && json->object[0].first == "dataFile") {
            // Only an object whose single name is "dataFile" is taken this way; with a second name
            // beside it, the object is handled as an ordinary description.
            if (json->object[0].second.type != JsonValue::Type::kString || !m_Scope.loadData)
                return Fail(field, "\"dataFile\" names a file under the content folder");
            std::string why;
            const JsonValue* rows = m_Scope.loadData(json->object[0].second.string, why);
            if (rows == nullptr)
                return Fail(field, why);
            // The rows take the place of the description for the same node, with `in` not yet
            // moved, so the stored value is still skipped just once. `rows` belongs to the loader
            // and must stay valid until this call returns.
            return Merge(n, rows, in, out, type, field);
        }
        // The order of these tests matters. A reference has two children and a string has one, so
        // if the record code below saw them first it would match {"object": ...} against field
        // names.
        if (IsReferenceNode(n))
            return Replace(n, in, out, field, [&] { return EncodeReference(n, *json, out, type, field); });
        if (IsStringNode(n))
            return Replace(n, in, out, field, [&] {
                if (json->type != JsonValue::Type::kString)
                    return Fail(field, "expects a string, not " + KindOf(*json));
                if (json->string.size() > size_t(std::numeric_limits<int32_t>::max()))
                    return Fail(field, "the string is too long");
                // Method names are checked only in fields named like method fields, and an empty
                // name passes. The flag set by a reference to a left-out component excuses the
                // next such name and is cleared by it. This works because fields are encoded in
                // tree order: the reference must come before its method name in the tree.
                if (m_Scope.checkMethod && IsMethodNameField(LastName(field)) && !json->string.empty() &&
                    !std::exchange(m_PlaceholderTarget, false)) {
                    std::string why;
                    if (!m_Scope.checkMethod(json->string, m_Where + ": field " + field, why))
                        return Fail(field, why);
                }
                const int32_t size = int32_t(json->string.size());
                out.Put(&size, 4);
                out.Put(json->string.data(), json->string.size());
                // The characters are written here without a Merge of the inner array node, so that
                // node's own padding has to be added by hand. Replace then adds the string node's,
                // which puts in nothing when the position is already a multiple of four.
                if (Aligns(n.Child(0)))
                    out.Align();
                return true;
            });
        if (IsLeaf(n))
            return Replace(n, in, out, field, [&] { return EncodeValue(n, *json, out, type, field); });
        if (IsArrayNode(n))
            return Replace(n, in, out, field, [&] { return EncodeArray(n, *json, out, type, field); });
        // A colour as "#rrggbb" or "#rrggbbaa" (alpha 1 when left out), as the texture descriptions write it.
        if (json->type == JsonValue::Type::kString && IsColourNode(n)) {
            uint8_t rgba[4];
            if (!ParseColour(json, rgba))
                return Fail(field, "a colour is \"#rrggbb\" or \"#rrggbbaa\", not \"" + json->string + "\"");
            // Steps over the stored colour, its padding included, without copying it. That is why
            // AlignAfter gets a null reader further down.
            if (in != nullptr && !CopyNode(n, *in, nullptr))
                return Fail(field, "the stored bytes do not follow the class's type tree");
            // Both byte forms are written red first. In a packed field on a little-endian machine
            // that puts red in the lowest byte.
            const bool bytes = IsPackedColourNode(n) || n.Child(0).m_TypeName == "UInt8";
            for (int i = 0; i < 4; ++i) {
                if (bytes) {
                    out.Put(&rgba[i], 1);
                } else {
                    // Maps 0 to 255 onto 0 to 1: "#ff8000" gives 1, about 0.502, 0 and an alpha of
                    // 1.
                    const float f = float(rgba[i]) / 255.0f;
                    out.Put(&f, 4);
                }
            }
            return AlignAfter(n, nullptr, out);
        }
        // A record.
        if (json->type == JsonValue::Type::kArray) {
            // A container record ("vector", "map", ...) takes the array for its one array child; another record
            // takes its fields in order ([x, y, z], [r, g, b, a], [x, y, width, height], a map's [key, value]).
            if (n.ChildCount() == 1 && IsArrayNode(n.Child(0))) {
                // `type` goes down unchanged, because the container level is no field of its own;
                // ChildType moves on to the element type only at the child named "data".
                if (!Merge(n.Child(0), json, in, out, type, field))
                    return false;
                return AlignAfter(n, in, out);
            }
            // Values given by position must cover every field: [1, 2] for a record of x, y and z
            // is refused rather than leaving z as it was. To set some of the fields, the
            // description uses an object.
            if (n.ChildCount() != json->array.size() || n.ChildCount() == 0) {
                std::string names;
                for (size_t i = 0; i < n.ChildCount(); ++i)
                    names += (i ? ", " : "") + std::string(n.Child(i).m_FieldName.c_str());
                return Fail(field, std::string("a ") + n.m_TypeName.c_str() + " takes an array of its " +
                                       std::to_string(n.ChildCount()) + " fields (" + names + "), not " +
                                       std::to_string(json->array.size()) + " values");
            }
            for (size_t i = 0; i < n.ChildCount(); ++i)
                if (!Merge(n.Child(i), &json->array[i], in, out, ChildType(type, n.Child(i)),
                           field + "." + n.Child(i).m_FieldName.c_str()))
                    return false;
            return AlignAfter(n, in, out);
        }
        // An object is left out of this shortcut so that the single field can still be described
        // by its name.
        if (json->type != JsonValue::Type::kObject && n.ChildCount() == 1) {
            // A record of one field (a property name around its string) takes that field's value.
            if (!Merge(n.Child(0), json, in, out, ChildType(type, n.Child(0)),
                       field + "." + n.Child(0).m_FieldName.c_str()))
                return false;
            return AlignAfter(n, in, out);
        }
        if (json->type != JsonValue::Type::kObject)
            return Fail(field,
                        std::string("a ") + n.m_TypeName.c_str() + " is described by an object, not " + KindOf(*json));
        // Names are checked before values are merged. The loop below looks up only names the tree
        // has, so a misspelt one would otherwise go unnoticed.
        if (!CheckNames(n, *json, field, type != nullptr && type->klass != nullptr ? type->klass->fullName : ""))
            return false;
        // The children go in tree order, not in the order of the description, because the bytes
        // must follow the tree. A name left out passes a null pointer and keeps its stored value:
        // {"y": 2} over a stored (1, 5, 3) gives (1, 2, 3). A JSON null is not the same as leaving
        // out; it is encoded, and only some kinds of node accept it.
        for (size_t i = 0; i < n.ChildCount(); ++i) {
            const TypeTree& child = n.Child(i);
            if (!Merge(child, json->Find(child.m_FieldName.c_str()), in, out, ChildType(type, child),
                       field + "." + child.m_FieldName.c_str()))
                return false;
        }
        return AlignAfter(n, in, out);
    }

    // Every described name must be a field of the node (of the class `className`, the node's type by default).
    bool CheckNames(const TypeTree& n, const JsonValue& json, const std::string& field,
                    const std::string& className = "") {
        for (const auto& [name, value] : json.object) {
            bool found = false;
            for (size_t i = 0; i < n.ChildCount() && !found; ++i)
                found = n.Child(i).m_FieldName == name.c_str();
            // The top level passes an empty `field`, so the message then holds the bare name
            // without a leading dot.
            if (!found)
                return Fail(field.empty() ? name : field + "." + name,
                            "the class " + (className.empty() ? std::string(n.m_TypeName.c_str()) : className) +
                                " has no such field");
        }
        return true;
    }

    // The script type of a record's child: the field of that name in the record's script class, or the element
    // type for an array's data.
    static const ScriptType* ChildType(const ScriptType* type, const TypeTree& child) {
        // A null type means that no script type is known. It stays null for everything below, and
        // values are then judged by the tree alone.
        if (type == nullptr)
            return nullptr;
        if (type->element != nullptr)
            return child.m_FieldName == "data" ? type->element : type; // "vector" -> "Array" -> "data"
        // An enum also has a class but no record fields to look up, so it is kept out of the
        // search.
        const ScriptField* f = type->klass != nullptr && !type->klass->IsEnum()
                                   ? FindScriptField(type->klass, child.m_FieldName.c_str())
                                   : nullptr;
        return f != nullptr ? f->type : nullptr;
    }

private:
    static std::string LastName(const std::string& field) {
        // Cuts a path down to the name the method test looks at: "door.openMethod[2]" gives
        // "openMethod". Elements of an array are thus judged by the array's name.
        const size_t dot = field.find_last_of('.');
        std::string last = dot == std::string::npos ? field : field.substr(dot + 1);
        const size_t bracket = last.find('[');
        return bracket == std::string::npos ? last : last.substr(0, bracket);
    }

    template <class Encode>
    bool Replace(const TypeTree& n, Reader* in, Writer& out, const std::string& field, Encode encode) {
        // The old value has to be walked by its own length before the new one is written, since
        // the two can differ: a stored "ab" may become "abcdef". CopyNode also takes the old
        // padding, so only `out` is aligned afterwards.
        if (in != nullptr && !CopyNode(n, *in, nullptr))
            return Fail(field, "the stored bytes do not follow the class's type tree");
        if (!encode())
            return false;
        if (Aligns(n))
            out.Align();
        return true;
    }

    static bool AlignAfter(const TypeTree& n, Reader* in, Writer& out) {
        // For records merged child by child: the children have moved both sides past their values,
        // and the record's own padding is still due on each. With a null `in` only the output is
        // padded.
        if (Aligns(n)) {
            if (in != nullptr)
                in->Align();
            out.Align();
        }
        return true;
    }

    bool EncodeArray(const TypeTree& n, const JsonValue& json, Writer& out, const ScriptType* type,
                     const std::string& field) {
        if (json.type != JsonValue::Type::kArray)
            return Fail(field, "expects an array, not " + KindOf(json));
        // This limit also keeps the count within the int32_t it is cast to below.
        if (json.array.size() > kMaxDescribedElements)
            return Fail(field, "more than " + std::to_string(kMaxDescribedElements) + " elements");
        const int32_t count = int32_t(json.array.size());
        out.Put(&count, 4);
        const TypeTree& element = n.Child(1);
        const ScriptType* elementType = ChildType(type, element);
        // A described array replaces the stored one whole. The elements get no stored bytes, so a
        // field left out of an element becomes zero or empty, not what the old element held: with
        // three stored elements, [{"x": 1}] leaves one element whose other fields are defaults.
        for (size_t i = 0; i < json.array.size(); ++i)
            if (!Merge(element, &json.array[i], nullptr, out, elementType, field + "[" + std::to_string(i) + "]"))
                return false;
        return true;
    }

    bool EncodeValue(const TypeTree& n, const JsonValue& json, Writer& out, const ScriptType* type,
                     const std::string& field) {
        const std::string typeName = n.m_TypeName.c_str();
        const int32_t size = n.m_ByteSize;
        if (size <= 0 || size > 8)
            return Fail(field, "a " + typeName + " has no describable value");
        const bool isFloat = typeName == "float" || typeName == "double";
        // A boolean shows itself by the tree's type name, by the script field's type, or by a flag
        // on a one-byte value. In each case only true and false are accepted, so 0 and 1 are
        // refused.
        const bool isBool = typeName == "bool" || (type != nullptr && type->code == ScriptTypeCode::Boolean) ||
                            (size == 1 && (n.m_MetaFlags & kTreatIntegerValueAsBoolean) != 0);
        if (isBool) {
            if (json.type != JsonValue::Type::kBool)
                return Fail(field, "expects true or false, not " + KindOf(json));
            const uint64_t v = json.boolean ? 1 : 0;
            out.Put(&v, size_t(size));
            return true;
        }
        double number = 0;
        // Value names work only where the script type is known to be an enum. A plain number is
        // also taken for an enum and is held only to the whole-number and range tests below, not
        // to the list of names.
        if (json.type == JsonValue::Type::kString && type != nullptr && type->klass != nullptr &&
            type->klass->IsEnum()) {
            const ScriptEnumValue* found = nullptr;
            for (const ScriptEnumValue& e : type->klass->enumValues)
                if (e.name == json.string)
                    found = &e;
            if (found == nullptr) {
                std::string names;
                for (const ScriptEnumValue& e : type->klass->enumValues)
                    names += (names.empty() ? "" : ", ") + e.name;
                return Fail(field,
                            "\"" + json.string + "\" is not a value of " + type->klass->fullName + " (" + names + ")");
            }
            number = double(found->value);
        } else if (json.type == JsonValue::Type::kNumber) {
            number = json.number;
        } else {
            return Fail(field, "expects a number" +
                                   std::string(type != nullptr && type->klass != nullptr && type->klass->IsEnum()
                                                   ? " or a value name"
                                                   : "") +
                                   ", not " + KindOf(json));
        }
        if (isFloat) {
            if (size == 4) {
                // A finite number such as 1e39 turns infinite as a float, so it is refused here
                // instead of being stored as infinity.
                const float f = float(number);
                if (std::isfinite(number) && !std::isfinite(f))
                    return Fail(field, "the number does not fit a float");
                out.Put(&f, 4);
            } else {
                out.Put(&number, 8);
            }
            return true;
        }
        if (number != std::floor(number))
            return Fail(field, "expects a whole number");
        // Signedness is read from the type's name: "UInt16" and "unsigned int" count as unsigned,
        // "int" and "SInt16" as signed.
        const bool isUnsigned = typeName.rfind("U", 0) == 0 || typeName.rfind("unsigned", 0) == 0;
        const int bits = size * 8;
        // The range includes `lo` and leaves out `hi`: a signed byte takes -128 to 127, an
        // unsigned one 0 to 255. The upper bound is a power of two, which a double holds exactly;
        // the largest 64-bit integers themselves would be rounded.
        const double lo = isUnsigned ? 0.0 : -std::ldexp(1.0, bits - 1);
        const double hi = isUnsigned ? std::ldexp(1.0, bits) : std::ldexp(1.0, bits - 1);
        if (number < lo || number >= hi)
            return Fail(field, "the number does not fit a " + typeName);
        // A negative number goes through int64_t first, because converting a negative double
        // straight to an unsigned type is undefined. -2 in two bytes is then stored as FE FF.
        const uint64_t v = isUnsigned ? uint64_t(number) : uint64_t(int64_t(number));
        out.Put(&v, size_t(size)); // little-endian: the low bytes first
        return true;
    }

    // Whether `object` may stand in a reference node of that type.
    bool Fits(const TypeTree& n, Object& object, const ScriptType* type) {
        // Takes the class name out of the node's type name: "PPtr<Mesh>" gives "Mesh", and
        // "PPtr<$Door>" gives "Door" once the "$" is dropped as well.
        std::string wanted(n.m_TypeName.c_str() + 5);
        if (!wanted.empty() && wanted.back() == '>')
            wanted.pop_back();
        const bool scriptName = !wanted.empty() && wanted.front() == '$';
        if (scriptName)
            wanted.erase(0, 1);
        const int32_t classID = Object::StringToClassID(wanted.c_str());
        if (classID != -1)
            return object.IsDerivedFromClass(classID);
        // A script class: the object is a script component or script object of it or of a class derived from it.
        auto* behaviour = dynamic_object_cast<ScriptBehaviour>(&object);
        const ScriptClass* klass = behaviour != nullptr ? behaviour->GetClass() : nullptr;
        if (klass == nullptr)
            return false;
        // The field's own script class decides when it is known. The comparison by name below
        // serves only fields without one, and accepts the short or the full name of the class or
        // of a parent.
        if (type != nullptr && type->klass != nullptr)
            return klass->IsSubclassOf(type->klass);
        for (const ScriptClass* c = klass; c != nullptr; c = c->parent)
            if (c->name == wanted || c->fullName == wanted)
                return true;
        return false;
    }

    // The object a reference stands for when `found` is a game object: the component `component` names, the
    // game object itself when it fits the field, else its first component that fits. `label` names it in messages.
    Object* PickFrom(const TypeTree& n, Object& found, const JsonValue* component, const ScriptType* type,
                     const std::string& field, const std::string& label) {
        // A null result normally comes with a message from Fail. The exception is a component
        // whose class is not registered: no message is set, and m_PlaceholderTarget tells the
        // caller so.
        auto* go = dynamic_object_cast<GameObject>(&found);
        if (component != nullptr) {
            if (component->type != JsonValue::Type::kString) {
                Fail(field, "\"component\" is a class name");
                return nullptr;
            }
            Object* picked = go != nullptr ? FindDescribedComponent(*go, component->string) : nullptr;
            if (picked == nullptr && IsUnregisteredScriptClass(component->string)) {
                // The component was left out; the reference stays null, and so does the method name it carries.
                m_PlaceholderTarget = true;
                return nullptr;
            }
            if (picked == nullptr)
                Fail(field, label + " has no component " + component->string);
            return picked;
        }
        // An object that is not a game object is handed back untested; EncodeReference checks the
        // fit of whatever is picked.
        if (go == nullptr || Fits(n, found, type))
            return &found;
        // With several components that fit, the first in the game object's order is taken. A
        // description that wants one of another class has to name it with "component".
        for (int i = 0; i < go->GetComponentCount(); ++i)
            if (Object* c = go->GetComponentAt(i); c != nullptr && Fits(n, *c, type))
                return c;
        Fail(field, label + " has nothing that fits a " + n.m_TypeName.c_str());
        return nullptr;
    }

    bool EncodeReference(const TypeTree& n, const JsonValue& json, Writer& out, const ScriptType* type,
                         const std::string& field) {
        // Cleared for each reference, so the excuse for a method name comes only from the latest
        // reference before it.
        m_PlaceholderTarget = false;
        Object* target = nullptr;
        if (json.type == JsonValue::Type::kNull) {
            target = nullptr;
        } else if (json.type != JsonValue::Type::kObject) {
            return Fail(field, "a reference is null, {\"object\": path}, {\"asset\": path}, {\"resource\": path} or "
                               "an asset description, not " +
                                   KindOf(json));
        } else if (const JsonValue* path = json.Find("object")) {
            if (path->type != JsonValue::Type::kString || !m_Scope.findObject)
                return Fail(field, "\"object\" is a path of game objects (\"Root/Child\")");
            Object* go = m_Scope.findObject(path->string);
            if (go == nullptr)
                return Fail(field, "no object at \"" + path->string + "\"");
            target = PickFrom(n, *go, json.Find("component"), type, field, "\"" + path->string + "\"");
            // With the flag set, a null target is no error: the code goes on and writes a null
            // reference.
            if (target == nullptr && !m_PlaceholderTarget)
                return false;
        } else {
            std::string why;
            target = m_Scope.findAsset ? m_Scope.findAsset(json, m_Where + ": field " + field, why) : nullptr;
            if (target == nullptr)
                return Fail(field, why.empty() ? "the reference names nothing" : why);
            // A prefab (or a resource made as one) stands for its component that the field holds.
            const JsonValue* named = json.Find("asset") ? json.Find("asset") : json.Find("resource");
            const std::string label = named != nullptr && named->type == JsonValue::Type::kString
                                          ? "\"" + named->string + "\""
                                          : std::string("the asset");
            // "component" is read here only beside "asset" or "resource". In any other asset
            // description it picks nothing at this point.
            const JsonValue* component = json.Find("asset") || json.Find("resource") ? json.Find("component") : nullptr;
            if (component != nullptr || dynamic_object_cast<GameObject>(target) != nullptr)
                target = PickFrom(n, *target, component, type, field, label);
            if (target == nullptr)
                return false;
        }
        // The last test for both ways of finding a target. It also catches a component that was
        // named outright and exists, but is of a class the field cannot hold.
        if (target != nullptr && !Fits(n, *target, type))
            return Fail(field, std::string("a ") + n.m_TypeName.c_str() + " cannot hold a " + target->GetClassName());
        // In memory a reference is the instance ID, then an unused int.
        const int32_t id[2] = {target != nullptr ? target->GetInstanceID() : 0, 0};
        out.Put(id, 8);
        return true;
    }

    const DescriptionScope& m_Scope;
    const std::string& m_Where;
    std::string& m_Error;
    // The last reference named a component of a class this program does not register (see PickFrom).
    bool m_PlaceholderTarget = false;
};

// Whether a subtree holds a string field named like a method field (only such subtrees are walked field by field).
bool HoldsMethodNameField(const TypeTree& n) {
    // Looks at the tree alone, with no stored bytes, so the answer holds for every element of an
    // array whatever its content.
    if (IsStringNode(n))
        return IsMethodNameField(n.m_FieldName.c_str());
    if (IsLeaf(n) || IsReferenceNode(n))
        return false;
    for (size_t i = 0; i < n.ChildCount(); ++i)
        if (HoldsMethodNameField(n.Child(i)))
            return true;
    return false;
}

// Walks stored bytes along the tree, collecting the method names of string fields named like method fields.
bool CollectMethodNames(const TypeTree& n, Reader& in, const std::string& field,
                        std::vector<std::pair<std::string, std::string>>& out) {
    if (IsStringNode(n)) {
        // CopyNode moves the reader on, so the start is kept to come back to the characters. Once
        // it has succeeded, the count is known not to be negative and the characters to lie inside
        // the buffer, which the copy below relies on.
        const size_t start = in.pos;
        if (!CopyNode(n, in, nullptr))
            return false;
        std::string name;
        if (IsMethodNameField(n.m_FieldName.c_str())) {
            int32_t size = 0;
            std::memcpy(&size, in.data + start, 4);
            name.assign(reinterpret_cast<const char*>(in.data + start + 4), size_t(size));
        }
        // An empty method field is left out of the list, so the result holds only names that were
        // set.
        if (!name.empty())
            out.emplace_back(field, name);
        return true;
    }
    // Arrays of vertices, pixels or curve keys hold no method names: they are skipped whole (CopyNode takes their
    // bytes at once), not walked with a field path made for each element.
    if (IsArrayNode(n) && !HoldsMethodNameField(n.Child(1)))
        return CopyNode(n, in, nullptr);
    if (IsArrayNode(n)) {
        const uint8_t* at = nullptr;
        int32_t count = 0;
        if (!in.Take(4, at))
            return false;
        std::memcpy(&count, at, 4);
        if (count < 0 || size_t(count) > in.size - in.pos + kMaxDescribedElements)
            return false;
        const TypeTree& element = n.Child(1);
        for (int32_t i = 0; i < count; ++i)
            if (!CollectMethodNames(element, in, field + "[" + std::to_string(i) + "]", out))
                return false;
    } else if (IsLeaf(n) || IsReferenceNode(n)) {
        // Returns at once because CopyNode has already taken this node's padding. Arrays and
        // records walked here still owe theirs and reach the Aligns test at the end.
        return CopyNode(n, in, nullptr);
    } else {
        for (size_t i = 0; i < n.ChildCount(); ++i) {
            const TypeTree& child = n.Child(i);
            // The array level adds nothing to the path, so an entry reads "calls[0].methodName",
            // the same form the Encoder uses in its messages for a described array.
            const std::string childField = IsArrayNode(child) ? field
                                           : field.empty()    ? std::string(child.m_FieldName.c_str())
                                                              : field + "." + child.m_FieldName.c_str();
            if (!CollectMethodNames(child, in, childField, out))
                return false;
        }
    }
    if (Aligns(n))
        in.Align();
    return true;
}

} // namespace

bool IsMethodNameField(const std::string& name) {
    // The suffixes leave out their first letter so that either case matches: "functionName" and
    // "m_FunctionName" both end in "unctionName". The rest is case-sensitive and must end the
    // name, so "methods" does not match. The length test comes first because the subtraction would
    // wrap for a shorter name.
    auto endsWith = [&](const char* suffix) {
        const size_t n = std::strlen(suffix);
        return name.size() >= n && name.compare(name.size() - n, n, suffix) == 0;
    };
    return endsWith("unctionName") || endsWith("ethod") || endsWith("ethodName");
}

// Gives pairs of field path and method name, in tree order. An object that cannot be written gives
// an empty list, and a walk that stops early gives the names found up to there.
std::vector<std::pair<std::string, std::string>> StoredMethodNames(Object& object) {
    std::vector<std::pair<std::string, std::string>> names;
    TypeTree tree;
    // The tree and the bytes must be made with the same flags: the bytes are read purely by the
    // tree's layout, and other flags could add or drop fields in one of the two.
    BuildTypeTreeOfObject(object, tree, kDescribeFlags);
    DynamicArray<uint8_t> stored;
    if (!WriteObjectToBuffer(object, stored, kDescribeFlags))
        return names;
    Reader in{stored.data(), stored.size(), 0};
    for (size_t i = 0; i < tree.ChildCount(); ++i)
        if (!CollectMethodNames(tree.Child(i), in, tree.Child(i).m_FieldName.c_str(), names))
            break;
    return names;
}

bool IsRegisteredMethodName(const std::string& name) {
    // Built once, on the first call, so script classes have to be registered before that; later
    // ones are not seen. The set holds bare method names from all Behaviour classes, so a match
    // says that some behaviour has such a method, not that a particular target does.
    static const std::set<std::string> methods = [] {
        std::set<std::string> all;
        for (const ScriptClass* klass : GetScriptClassRegistry().GetClasses())
            if (klass->kind == ScriptClassKind::Behaviour)
                for (const ScriptMethod& m : klass->methods)
                    all.insert(m.name);
        return all;
    }();
    return methods.count(name) != 0;
}

bool ApplyDescribedFields(Object& object, const JsonValue& fields, const DescriptionScope& scope,
                          const std::string& where, std::string& error) {
    if (fields.type != JsonValue::Type::kObject) {
        error = where + ": \"fields\" is an object of field names and values";
        return false;
    }
    // Nothing described means nothing to do: the object is neither written nor read back.
    if (fields.object.empty())
        return true;
    TypeTree tree;
    BuildTypeTreeOfObject(object, tree, kDescribeFlags);
    DynamicArray<uint8_t> stored;
    if (!WriteObjectToBuffer(object, stored, kDescribeFlags)) {
        error = where + ": the " + object.GetClassName() + " could not be written";
        return false;
    }
    const ScriptType* scriptType = nullptr;
    // Only a script component or script object with a known class has script types. For others
    // this stays null, and fields are then encoded from the tree alone.
    if (auto* behaviour = dynamic_object_cast<ScriptBehaviour>(&object))
        if (const ScriptClass* klass = behaviour->GetClass())
            scriptType = &klass->type;

    Encoder encoder(scope, where, error);
    if (!encoder.CheckNames(tree, fields, "", scriptType != nullptr ? scriptType->klass->fullName : ""))
        return false;
    // The loop below stands in for a Merge of the root node, so that each top-level field starts
    // with its own script type and a path without a prefix.
    Reader in{stored.data(), stored.size(), 0};
    Writer out;
    for (size_t i = 0; i < tree.ChildCount(); ++i) {
        const TypeTree& child = tree.Child(i);
        const ScriptField* field =
            scriptType != nullptr ? FindScriptField(scriptType->klass, child.m_FieldName.c_str()) : nullptr;
        if (!encoder.Merge(child, fields.Find(child.m_FieldName.c_str()), &in, out,
                           field != nullptr ? field->type : nullptr, child.m_FieldName.c_str()))
            return false;
    }
    // Every stored byte must have been used up. Bytes left over mean that the tree and the written
    // data disagree, and then the merged values could sit in the wrong fields.
    if (in.pos != in.size) {
        error = where + ": the " + object.GetClassName() + "'s stored bytes do not follow its type tree";
        return false;
    }
    // The class reads only what follows its tree; a half-read object is never left behind.
    Reader check{out.bytes.data(), out.bytes.size(), 0};
    for (size_t i = 0; i < tree.ChildCount(); ++i)
        if (!CopyNode(tree.Child(i), check, nullptr)) {
            error = where + ": the described fields do not make a whole " + object.GetClassName();
            return false;
        }
    // Walking the new bytes without running out is not enough; they must also end exactly where
    // the tree does.
    if (check.pos != check.size) {
        error = where + ": the described fields do not make a whole " + object.GetClassName();
        return false;
    }
    DynamicArray<uint8_t> encoded;
    encoded.assign(out.bytes.data(), out.bytes.data() + out.bytes.size());
    // The first step that hands new bytes to the object. The failures above return before it.
    if (!ReadObjectFromBuffer(object, encoded, kDescribeFlags)) {
        error = where + ": the " + object.GetClassName() + " could not read the described fields";
        return false;
    }
    // The class keeps what it was given, unless a value lies outside what it accepts.
    DynamicArray<uint8_t> again;
    // Compares byte for byte, padding included: Writer pads with zeros, so the class has to write
    // zeros there too. If a class limits a field to 1 and the description says 3, the second write
    // holds 1 and the comparison fails.
    if (!WriteObjectToBuffer(object, again, kDescribeFlags) || again.size() != encoded.size() ||
        std::memcmp(again.data(), encoded.data(), encoded.size()) != 0) {
        error = where + ": the " + object.GetClassName() +
                " did not keep the described values (one lies outside "
                "what the class accepts)";
        return false;
    }
    return true;
}

Object* FindDescribedComponent(Object& object, const std::string& className) {
    // An empty name stands for the object itself, whatever its class, which also serves objects
    // that have no components.
    if (className.empty())
        return &object;
    auto* go = dynamic_object_cast<GameObject>(&object);
    if (go == nullptr)
        return nullptr;
    for (int i = 0; i < go->GetComponentCount(); ++i) {
        Object* c = go->GetComponentAt(i);
        if (c == nullptr)
            continue;
        // Script components are matched by their script class only, under its full or short name.
        // The `continue` keeps them from being found under their engine class name further down,
        // and one whose class is null matches nothing.
        if (auto* behaviour = dynamic_object_cast<ScriptBehaviour>(c)) {
            if (const ScriptClass* klass = behaviour->GetClass())
                if (klass->fullName == className || klass->name == className)
                    return c;
            continue;
        }
        // The engine class name must be equal: asking for a base class does not find a component
        // derived from it. The first match in component order is returned.
        if (className == c->GetClassName())
            return c;
    }
    return nullptr;
}
