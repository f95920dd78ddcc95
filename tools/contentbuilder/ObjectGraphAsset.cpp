/*
 * Turns a JSON description of a script object into a binary object graph and stores the bytes in a
 * text asset. MakeObjectGraphAsset checks the form, loads the values and hands them to
 * DescribeObjectGraph, which looks up the class and starts a Describer at the root. The Describer
 * recurses along the class's field types, not along the JSON, so the registry decides the shape of
 * the graph. A failure travels up as a null node pointer while the Describer keeps the message.
 * The asset is made only after the graph has been built and written.
 */
#include "tools/contentbuilder/ObjectGraphAsset.h"

#include "engine/core/object/base/TextAsset.h"
#include "platform/ios/JsonValue.h"
#include "platform/runtime/ScriptClass.h"

#include <cmath>
#include <cstring>

namespace {

using ios::JsonValue;
namespace ser = System::Runtime::Serialization;
using ser::GraphNode;
using ser::GraphNodePtr;

// Counted in Value steps and tested only on entry to an object. An object held directly in a field
// costs one level, and one held in an array field costs two, the field and the element. So 16
// directly nested objects fit below the root, but only 8 when each sits in an array.
constexpr int kMaxDepth = 16;

// Strips a final ".dll" only: "Game.dll" has its match at 4, and 4 + 4 equals the length 8, so
// "Game" results. A name with ".dll" elsewhere is kept whole.
std::string LibraryOf(const ScriptClass& klass) {
    const std::string& assembly = klass.assemblyName;
    const size_t dll = assembly.rfind(".dll");
    return dll != std::string::npos && dll + 4 == assembly.size() ? assembly.substr(0, dll) : assembly;
}

// Accepts null, so a failed lookup can be passed straight in.
bool IsDataClass(const ScriptClass* klass) {
    return klass != nullptr && klass->kind == ScriptClassKind::Plain && (klass->flags & kClassSerializable) != 0 &&
           klass->factory != nullptr;
}

// Splits at the last dot: "A.B.C" is looked up as class "C" in namespace "A.B", and a name without
// a dot in the empty namespace.
const ScriptClass* FindClass(const std::string& fullName) {
    const size_t dot = fullName.rfind('.');
    const std::string ns = dot == std::string::npos ? std::string() : fullName.substr(0, dot);
    const std::string name = dot == std::string::npos ? fullName : fullName.substr(dot + 1);
    return GetScriptClassRegistry().FindInAnyAssembly(ns, name);
}

// Builds the nodes of one description. Use a new one for each description, because the error stays
// once it is set.
class Describer {
public:
    // Meaningful only after Object has returned null.
    std::string error;

    // Checks the described names first, then walks the class's own fields, so members come out in
    // the class's order whatever order the JSON uses.
    GraphNodePtr Object(const ScriptClass& klass, const JsonValue& fields, const std::string& path, int depth) {
        if (depth > kMaxDepth)
            return Fail(path, "nested too deep");
        if (fields.type != JsonValue::Type::kObject)
            return Fail(path, "an object of " + klass.fullName + " is described by an object of field values");
        for (const auto& [name, value] : fields.object) {
            (void)value;
            // The second pass asks only for names the class has, so a misspelt key would vanish
            // silently without this check. A static field counts as unknown.
            bool known = false;
            for (const ScriptField& field : klass.fields)
                known = known || (!field.IsStatic() && field.name == name);
            if (!known)
                return Fail(Join(path, name), klass.fullName + " has no such field");
        }
        GraphNodePtr node = GraphNode::Object(klass.fullName, LibraryOf(klass));
        for (const ScriptField& field : klass.fields) {
            if (field.IsStatic())
                continue;
            static const JsonValue kAbsent;
            const JsonValue* value = fields.Find(field.name);
            GraphNodePtr member = Value(*field.type, value ? *value : kAbsent, value == nullptr,
                                        Join(path, field.name), depth + 1);
            // A null pointer means failure; a described null arrives as a GraphNode::Null() node
            // and is kept as a member.
            if (!member)
                return nullptr;
            node->members.emplace_back(field.name, member);
        }
        return node;
    }

private:
    static std::string Join(const std::string& path, const std::string& name) {
        return path.empty() ? name : path + "." + name;
    }

    // Keeps the first message and returns null, so callers can return its result directly.
    GraphNodePtr Fail(const std::string& path, const std::string& why) {
        if (error.empty())
            error = "field " + (path.empty() ? std::string("(root)") : path) + ": " + why;
        return nullptr;
    }

    // Takes 3.0 but not 3.5. The range test comes before the cast because converting an
    // out-of-range double to an integer is undefined; NaN fails the floor comparison. On failure
    // `out` is untouched.
    bool WholeNumber(const JsonValue& value, int64_t& out) {
        if (value.type != JsonValue::Type::kNumber || value.number != std::floor(value.number) ||
            value.number < -2147483648.0 || value.number > 2147483647.0)
            return false;
        out = static_cast<int64_t>(value.number);
        return true;
    }

    // A missing value gives 0 even if no name stands for it, and a number is not checked against
    // the named values. An explicit null is an error.
    GraphNodePtr Enum(const ScriptClass& klass, const JsonValue& value, bool absent, const std::string& path) {
        int64_t number = 0;
        if (absent) {
            number = 0;
        } else if (value.type == JsonValue::Type::kString) {
            bool found = false;
            // With duplicate names the first entry wins.
            for (const ScriptEnumValue& entry : klass.enumValues)
                if (!found && entry.name == value.string) {
                    number = entry.value;
                    found = true;
                }
            if (!found)
                return Fail(path, "\"" + value.string + "\" is no " + klass.fullName + " value");
        } else if (!WholeNumber(value, number)) {
            return Fail(path, klass.fullName + " takes a value name or a whole number");
        }
        GraphNodePtr node = GraphNode::Object(klass.fullName, LibraryOf(klass));
        // An enum value is written as an object with this single int member, which is why Value
        // admits only enums whose underlying type is I4.
        node->members.emplace_back("value__", GraphNode::Int32(static_cast<int32_t>(number)));
        return node;
    }

    // Strings, classes and arrays take null; numbers, booleans and enums can be left out but not
    // be null. The type is judged even for a missing field, so a class with a field of an
    // unsupported type cannot be described at all.
    GraphNodePtr Value(const ScriptType& type, const JsonValue& value, bool absent, const std::string& path,
                       int depth) {
        const bool null = absent || value.type == JsonValue::Type::kNull;
        switch (type.code) {
        case ScriptTypeCode::String:
            if (null)
                return GraphNode::Null();
            if (value.type != JsonValue::Type::kString)
                return Fail(path, "a string field takes a string or null");
            return GraphNode::String(value.string);
        case ScriptTypeCode::I4: {
            int64_t number = 0;
            if (!absent && !WholeNumber(value, number))
                return Fail(path, "an int field takes a whole number of 32 bits");
            return GraphNode::Int32(static_cast<int32_t>(number));
        }
        case ScriptTypeCode::R4:
            // Checked before narrowing to float, so 1e39 is an error.
            if (!absent && (value.type != JsonValue::Type::kNumber || std::fabs(value.number) > 3.4028234663852886e38))
                return Fail(path, "a float field takes a number");
            return GraphNode::Single(absent ? 0.0f : static_cast<float>(value.number));
        case ScriptTypeCode::Boolean:
            if (!absent && value.type != JsonValue::Type::kBool)
                return Fail(path, "a bool field takes true or false");
            return GraphNode::Boolean(!absent && value.boolean);
        case ScriptTypeCode::ValueType:
            if (type.klass != nullptr && type.klass->IsEnum() && type.klass->enumUnderlyingType == ScriptTypeCode::I4)
                return Enum(*type.klass, value, absent, path);
            return Fail(path, "the form carries no struct fields");
        case ScriptTypeCode::Class:
            if (!IsDataClass(type.klass))
                return Fail(path, "the form carries only serializable data classes");
            // The depth is passed on unchanged because the caller has already added the level for
            // this field or element.
            return null ? GraphNode::Null() : Object(*type.klass, value, path, depth);
        case ScriptTypeCode::SzArray: return Array(*type.element, value, null, path, depth);
        default: return Fail(path, "a field type the form does not carry");
        }
    }

    // Null gives a null node, while [] gives an array of length zero.
    GraphNodePtr Array(const ScriptType& element, const JsonValue& value, bool null, const std::string& path,
                       int depth) {
        if (null)
            return GraphNode::Null();
        if (value.type != JsonValue::Type::kArray)
            return Fail(path, "an array field takes an array");
        // Stays null for int, float and bool elements; the loop and the return use that to choose
        // between collecting raw bits and appending nodes.
        GraphNodePtr node;
        std::vector<uint64_t> bits;
        ser::PrimitiveType primitive = ser::PrimitiveType::Int32;
        switch (element.code) {
        case ScriptTypeCode::String: node = GraphNode::StringArray({}); break;
        case ScriptTypeCode::I4: break;
        case ScriptTypeCode::R4: primitive = ser::PrimitiveType::Single; break;
        case ScriptTypeCode::Boolean: primitive = ser::PrimitiveType::Boolean; break;
        case ScriptTypeCode::ValueType:
        // Enum arrays come here too and are written as object arrays. Whether an element can be
        // carried is decided by Value, element by element.
        case ScriptTypeCode::Class:
            if (element.klass == nullptr)
                return Fail(path, "an array of an unknown type");
            node = GraphNode::ObjectArray(element.klass->fullName, LibraryOf(*element.klass));
            break;
        default: return Fail(path, "an array type the form does not carry");
        }
        for (size_t i = 0; i < value.array.size(); ++i) {
            // An element is never absent, so null inside an int array fails, while inside a string
            // array it becomes a null node. The index goes into the path, as in "rows[2]".
            GraphNodePtr item = Value(element, value.array[i], false, path + "[" + std::to_string(i) + "]", depth + 1);
            if (!item)
                return nullptr;
            if (node) {
                node->elements.push_back(item);
            } else {
                // Only the bits of the temporary node are kept; `primitive` tells the writer how
                // to read them.
                bits.push_back(item->bits);
            }
        }
        return node ? node : GraphNode::PrimitiveArray(primitive, std::move(bits));
    }
};

} // namespace

// Sets `error` only on failure and does not clear it on success.
GraphNodePtr DescribeObjectGraph(const std::string& className, const JsonValue& fields, std::string& error) {
    const ScriptClass* klass = FindClass(className);
    if (!IsDataClass(klass)) {
        error = "\"" + className + "\" is no registered serializable data class";
        return nullptr;
    }
    Describer describer;
    GraphNodePtr root = describer.Object(*klass, fields, "", 0);
    if (!root)
        error = describer.error;
    return root;
}

Object* MakeObjectGraphAsset(AssetMakeContext& ctx, const JsonValue& value, const std::string& path,
                             std::vector<Object*>&) {
    const JsonValue* klass = value.Find("class");
    const JsonValue* fields = value.Find("fields");
    const JsonValue* file = value.Find("file");
    // The equality is true when both or neither of "fields" and "file" are given, so exactly one
    // must be present. The comma after Fail makes the function return null whatever Fail yields.
    if (value.type != JsonValue::Type::kObject || klass == nullptr || klass->type != JsonValue::Type::kString ||
        (fields == nullptr) == (file == nullptr) || (file != nullptr && file->type != JsonValue::Type::kString))
        return ctx.Fail(path + ": \"objectGraph\" is {\"class\", and \"fields\" or \"file\"}"), nullptr;
    // A program without the game's classes (a test that builds the content with the system layer alone) writes
    // an empty table and reports it, as it does for behaviours it does not hold.
    if (FindClass(klass->string) == nullptr) {
        // Returns before the values are looked at, so mistakes in "fields" or "file" go unreported
        // here. A class that is registered but unsuitable passes on and fails in
        // DescribeObjectGraph.
        ctx.placeholders.push_back(path + ": the data class " + klass->string +
                                   " is not registered in this program; an empty table is written");
        TextAsset* asset = ctx.Make<TextAsset>(AssetNameOf(path));
        asset->SetPathName(path);
        return asset;
    }
    // Declared outside the block because `fields` may point to it until the graph is built.
    JsonValue loaded;
    if (file != nullptr) {
        std::vector<uint8_t> bytes;
        if (!ctx.ReadSourceFile(file->string, bytes, 16u << 20))
            return nullptr;
        std::string parse;
        if (!ios::ParseJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), loaded, parse))
            return ctx.Fail(path + ": " + file->string + ": " + parse), nullptr;
        // From here file values take the same path as inline ones, so a file whose top level is no
        // object fails at "(root)".
        fields = &loaded;
    }
    std::string why;
    const GraphNodePtr root = DescribeObjectGraph(klass->string, *fields, why);
    if (!root)
        return ctx.Fail(path + ": " + why), nullptr;
    std::vector<uint8_t> bytes;
    if (!ser::WriteObjectGraph(root, bytes, &why))
        return ctx.Fail(path + ": " + why), nullptr;
    TextAsset* asset = ctx.Make<TextAsset>(AssetNameOf(path));
    // Built from the iterator range so that zero bytes in the binary data do not cut the string
    // short.
    asset->SetScript(std::string(bytes.begin(), bytes.end()));
    asset->SetPathName(path);
    return asset;
}
