/*
 * Converts stage records to a binary object graph and back, driven by the script classes' field
 * tables rather than by code per record. Writing goes from ToGraph through ObjectNode and
 * ValueNode, which recurse over the fields, to WriteObjectGraph. Reading goes from ReadObjectGraph
 * through FromGraph to Builder, which checks each node against the field it fills. FormOf serves
 * both directions, so a field type it refuses can be neither written nor read. Separately,
 * LoadBytes fetches an asset's raw bytes through a replaceable source, and IsPlainName tests that
 * a name has no path parts.
 */
#include "game/chase/stage/ChaseStageFile.h"

#include "engine/render/api/MaterialApi.h"
#include "game/chase/stage/ChaseStageRecords.h"
#include "game/sys/cResources.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ScriptClass.h"
#include "platform/runtime/ScriptContainer.h"
#include "platform/runtime/String.h"

#include <algorithm>
#include <cstring>

namespace ChaseStageFile {

namespace {

namespace ser = System::Runtime::Serialization;
using ser::GraphNode;

// The only record classes a stage file may hold. FormOf, FindRecordClass and Read's type filter
// all go by this list, so a new record class missing here is refused in both directions.
const std::vector<const ScriptClass*>& RecordClasses() {
    static const std::vector<const ScriptClass*> classes = {
        &ScriptClassOf<cChaseMissionBinary>(),     &ScriptClassOf<cChaseStageBinary>(),
        &ScriptClassOf<cChaseMapEntryBinary>(),    &ScriptClassOf<cChaseEntry>(),
        &ScriptClassOf<cChaseBossEntryBinary>(),   &ScriptClassOf<cChaseBossEntry>(),
        &ScriptClassOf<cChaseBossOne>(),           &ScriptClassOf<cChaseMapCourseBinary>(),
        &ScriptClassOf<cChaseStageParamsBinary>(), &ScriptClassOf<cChaseStageParamBinary>(),
        &ScriptClassOf<cChaseRenderSettingsBinary>(),
    };
    return classes;
}

// These feed the names list and through it Read's filter. Writing does not consult them: FormOf
// accepts any enum based on int32, so an enum must be listed here for its files to be readable
// again.
const std::vector<const ScriptClass*>& RecordEnums() {
    static const std::vector<const ScriptClass*> enums = {&ScriptClassOf<eStageParamKind>(), &ScriptClassOf<eMAPID>()};
    return enums;
}

// What a field or array element holds, as the files carry it.
enum class Form { String, Int32, Single, Boolean, Enum, Record, Array };

// Maps a declared type to its form and throws for anything the files do not carry. Fields and
// array elements pass through here on writing as well as on reading.
Form FormOf(const ScriptType& type) {
    switch (type.code) {
    case ScriptTypeCode::String: return Form::String;
    case ScriptTypeCode::I4: return Form::Int32;
    case ScriptTypeCode::R4: return Form::Single;
    case ScriptTypeCode::Boolean: return Form::Boolean;
    case ScriptTypeCode::ValueType:
        // An int32 enum arrives as a value type; the break leaves the switch for the Form::Enum
        // return at the end.
        if (type.klass != nullptr && type.klass->IsEnum() && type.klass->enumUnderlyingType == ScriptTypeCode::I4)
            break;
        throw System::ArgumentException(u"stage files carry no struct fields");
    case ScriptTypeCode::Class:
        if (std::find(RecordClasses().begin(), RecordClasses().end(), type.klass) != RecordClasses().end())
            return Form::Record;
        throw System::ArgumentException(u"stage files carry only their record classes");
    case ScriptTypeCode::SzArray:
        if (type.element == nullptr || FormOf(*type.element) == Form::Array)
            throw System::ArgumentException(u"stage files carry no nested arrays");
        return Form::Array;
    default: throw System::ArgumentException(u"a field type stage files do not carry");
    }
    return Form::Enum;
}

std::string LibraryOf(const ScriptClass& klass) {
    const std::string& assembly = klass.assemblyName;
    // "Tovrin1.dll" becomes "Tovrin1"; the position test strips the suffix only at the very end,
    // so a name with .dll in the middle stays whole.
    const size_t dll = assembly.rfind(".dll");
    return dll != std::string::npos && dll + 4 == assembly.size() ? assembly.substr(0, dll) : assembly;
}

ser::PrimitiveType PrimitiveOf(Form form) {
    switch (form) {
    case Form::Single: return ser::PrimitiveType::Single;
    case Form::Boolean: return ser::PrimitiveType::Boolean;
    default: return ser::PrimitiveType::Int32;
    }
}

// ---- objects to graphs ----

GraphNodePtr ObjectNode(const Ref<System::Object>& record);

// An enum value is written as an object with the single member value__, the exact shape Builder's
// Enum expects.
GraphNodePtr EnumNode(const ScriptClass& klass, int32_t value) {
    GraphNodePtr node = GraphNode::Object(klass.fullName, LibraryOf(klass));
    node->members.emplace_back("value__", GraphNode::Int32(value));
    return node;
}

// Null and empty stay distinct: a null string becomes a Null node, an empty one a String node
// without text.
GraphNodePtr StringNode(const System::String& text) {
    return text.IsNull() ? GraphNode::Null() : GraphNode::String(text.ToUTF8());
}

GraphNodePtr ArrayNode(const ScriptType& element, const Ref<System::Object>& object) {
    if (object == nullptr)
        return GraphNode::Null();
    auto* items = dynamic_cast<IScriptContainer*>(object.Get());
    if (items == nullptr)
        throw System::ArgumentException(u"an array field holds no array");
    const int32_t count = items->GetContainerCount();
    const Form form = FormOf(element);
    GraphNodePtr node;
    if (form == Form::String) {
        node = GraphNode::StringArray({});
        for (int32_t i = 0; i < count; ++i)
            node->elements.push_back(StringNode(*static_cast<System::String*>(items->GetContainerElement(i))));
    } else if (form == Form::Record || form == Form::Enum) {
        node = GraphNode::ObjectArray(element.klass->fullName, LibraryOf(*element.klass));
        for (int32_t i = 0; i < count; ++i)
            node->elements.push_back(form == Form::Enum
                                         ? EnumNode(*element.klass, *static_cast<int32_t*>(items->GetContainerElement(i)))
                                         : ObjectNode(items->GetContainerObject(i)));
    } else {
        // Each element gets a 64-bit cell with its raw bits in the low half; a bool is stored as 1
        // or 0.
        std::vector<uint64_t> bits(size_t(count), 0);
        for (int32_t i = 0; i < count; ++i) {
            const void* p = items->GetContainerElement(i);
            if (form == Form::Boolean)
                bits[size_t(i)] = *static_cast<const bool*>(p) ? 1 : 0;
            else
                bits[size_t(i)] = *static_cast<const uint32_t*>(p); // int32 and float: their 4 bytes
        }
        node = GraphNode::PrimitiveArray(PrimitiveOf(form), std::move(bits));
    }
    return node;
}

GraphNodePtr ValueNode(const ScriptType& type, const ScriptValue& value) {
    switch (FormOf(type)) {
    case Form::String: return value.IsNull() ? GraphNode::Null() : StringNode(value.GetString());
    case Form::Int32: return GraphNode::Int32(value.GetInt32());
    case Form::Single: return GraphNode::Single(value.GetFloat());
    case Form::Boolean: return GraphNode::Boolean(value.GetBool());
    case Form::Enum: return EnumNode(*type.klass, value.GetInt32());
    case Form::Record: return value.IsNull() ? GraphNode::Null() : ObjectNode(value.GetObject());
    case Form::Array: return ArrayNode(*type.element, value.IsNull() ? nullptr : value.GetObject());
    }
    return GraphNode::Null();
}

// Writes a record and its nested ones by recursion. No table of visited records is kept, so the
// records must form a tree: one reached from two fields is written twice, and a cycle would never
// end.
GraphNodePtr ObjectNode(const Ref<System::Object>& record) {
    if (record == nullptr)
        return GraphNode::Null();
    const ScriptClass& klass = record->GetScriptClass();
    // Compares identity on the object's runtime class, so an unlisted subclass held in a record
    // field is refused too.
    if (FindRecordClass(klass.fullName) != &klass)
        throw System::ArgumentException(System::String::FromUTF8(klass.fullName + " is no stage-file record class"));
    GraphNodePtr node = GraphNode::Object(klass.fullName, LibraryOf(klass));
    for (const ScriptField& field : klass.fields)
        if (!field.IsStatic())
            node->members.emplace_back(field.name, ValueNode(*field.type, field.GetValue(record.Get())));
    return node;
}

// ---- graphs to objects ----

class Builder {
public:
    explicit Builder(const std::string& file) : m_File(file) {}

    // Paths grow as Record and Array descend, so a message reads like "file: rows[2].name:
    // missing". Since this never returns, callers use the checked node right after it.
    [[noreturn]] void Fail(const std::string& path, const std::string& why) const {
        throw System::FormatException(System::String::FromUTF8(m_File + ": " + (path.empty() ? "root" : path) + ": " + why));
    }

    // Builds an instance and fills it by member name, so the order in the file does not matter. A
    // null or absent node gives null, not an error.
    Ref<System::Object> Record(const GraphNodePtr& node, const ScriptClass& klass, const std::string& path) {
        if (!node || node->kind == GraphNode::Kind::Null)
            return nullptr;
        // The name must match the field's class exactly; being on the allowed list is not enough.
        if (node->kind != GraphNode::Kind::Object || node->typeName != klass.fullName)
            Fail(path, "expected an object of " + klass.fullName + ", found " + Describe(*node));
        Ref<System::Object> object = klass.CreateInstance();
        std::vector<bool> seen(klass.fields.size(), false);
        for (const auto& entry : node->members) {
            // Named, not bound: clang 14 does not let a lambda capture a structured binding.
            const auto& name = entry.first;
            const auto& member = entry.second;
            // Static fields are skipped, so a file cannot set class-wide state; such a name is
            // reported as unknown.
            const auto field = std::find_if(klass.fields.begin(), klass.fields.end(), [&](const ScriptField& f) {
                return !f.IsStatic() && f.name == name;
            });
            const std::string memberPath = path.empty() ? name : path + "." + name;
            if (field == klass.fields.end())
                Fail(memberPath, klass.fullName + " has no member of that name");
            const size_t index = size_t(field - klass.fields.begin());
            // Without this test the later of two members with one name would silently win.
            if (seen[index])
                Fail(memberPath, "the member appears twice");
            seen[index] = true;
            field->SetValue(object.Get(), Value(member, *field->type, memberPath));
        }
        // Each instance field must have appeared unless it carries OPTIONAL_FIELD; an optional one
        // left out keeps the value CreateInstance gave it.
        for (size_t i = 0; i < klass.fields.size(); ++i)
            if (!seen[i] && !klass.fields[i].IsStatic() && !klass.fields[i].HasAttribute(OPTIONAL_FIELD))
                Fail(path.empty() ? klass.fields[i].name : path + "." + klass.fields[i].name, "missing");
        return object;
    }

private:
    static std::string Describe(const GraphNode& node) {
        switch (node.kind) {
        case GraphNode::Kind::Null: return "null";
        case GraphNode::Kind::Primitive: return "a primitive of type " + std::to_string(int(node.primitive));
        case GraphNode::Kind::String: return "a string";
        case GraphNode::Kind::Object: return "an object of " + node.typeName;
        case GraphNode::Kind::Array: return "an array";
        }
        return "something else";
    }

    // Types must match exactly, without conversion: an Int32 node for a Single field fails. The
    // result is the raw bits, left for the caller to interpret.
    uint64_t Primitive(const GraphNodePtr& node, ser::PrimitiveType type, const std::string& path) const {
        if (!node || node->kind != GraphNode::Kind::Primitive || node->primitive != type)
            Fail(path, "expected a primitive of type " + std::to_string(int(type)) + ", found " +
                           (node ? Describe(*node) : std::string("nothing")));
        return node->bits;
    }

    // Counterpart of EnumNode: accepts an object of the enum's class with exactly one member,
    // value__, holding an Int32.
    int32_t Enum(const GraphNodePtr& node, const ScriptClass& klass, const std::string& path) const {
        if (!node || node->kind != GraphNode::Kind::Object || node->typeName != klass.fullName ||
            node->members.size() != 1 || node->members[0].first != "value__")
            Fail(path, "expected a " + klass.fullName + " value, found " + (node ? Describe(*node) : std::string("nothing")));
        // Narrowing through uint32 keeps the low 32 bits, so 0xFFFFFFFF comes back as -1 whatever
        // the upper half holds.
        return int32_t(uint32_t(Primitive(node->members[0].second, ser::PrimitiveType::Int32, path + ".value__")));
    }

    System::String Text(const GraphNodePtr& node, const std::string& path) const {
        if (!node || node->kind == GraphNode::Kind::Null)
            return System::String();
        if (node->kind != GraphNode::Kind::String)
            Fail(path, "expected a string, found " + Describe(*node));
        return System::String::FromUTF8(node->text);
    }

    // Copies the bit pattern instead of converting the number: 0x3F800000 becomes 1.0f, not
    // 1065353216. memcpy does this without breaking the aliasing rules.
    static float FloatOf(uint64_t bits) {
        const uint32_t word = uint32_t(bits);
        float value;
        std::memcpy(&value, &word, sizeof value);
        return value;
    }

    // The inverse of ValueNode: the field's type, not the node, decides what is expected, and a
    // mismatch fails in the helper called. Record calls back here for each member, which makes the
    // descent recursive.
    ScriptValue Value(const GraphNodePtr& node, const ScriptType& type, const std::string& path) {
        switch (FormOf(type)) {
        case Form::String: return ScriptValue::FromString(Text(node, path));
        case Form::Int32:
            return ScriptValue::FromInt32(int32_t(uint32_t(Primitive(node, ser::PrimitiveType::Int32, path))));
        case Form::Single: return ScriptValue::FromFloat(FloatOf(Primitive(node, ser::PrimitiveType::Single, path)));
        case Form::Boolean: return ScriptValue::FromBool(Primitive(node, ser::PrimitiveType::Boolean, path) != 0);
        case Form::Enum: return ScriptValue::FromInt32(Enum(node, *type.klass, path));
        case Form::Record: return ScriptValue::FromObject(Record(node, *type.klass, path));
        case Form::Array: return ScriptValue::FromObject(Array(node, type, path));
        }
        return ScriptValue();
    }

    Ref<System::Object> Array(const GraphNodePtr& node, const ScriptType& type, const std::string& path) {
        if (!node || node->kind == GraphNode::Kind::Null)
            return nullptr;
        const ScriptType& element = *type.element;
        const Form form = FormOf(element);
        const bool primitive = form == Form::Int32 || form == Form::Single || form == Form::Boolean;
        // Enums and records both travel as objects, so this only separates the broad kinds; the
        // class name is checked per element by Enum or Record.
        const GraphNode::Kind wanted = form == Form::String ? GraphNode::Kind::String
                                       : primitive          ? GraphNode::Kind::Primitive
                                                            : GraphNode::Kind::Object;
        if (node->kind != GraphNode::Kind::Array || node->elementKind != wanted ||
            (primitive && node->primitive != PrimitiveOf(form)))
            Fail(path, "expected an array of " + (element.klass ? element.klass->fullName : std::string("values")) +
                           ", found " + Describe(*node));
        Ref<System::Object> array = type.klass->CreateInstance();
        auto* items = dynamic_cast<IScriptContainer*>(array.Get());
        if (items == nullptr)
            Fail(path, "cannot make the array");
        // The count is the reader's: every element is already a node in memory.
        items->ResizeContainer(int32_t(node->elements.size()));
        for (size_t i = 0; i < node->elements.size(); ++i) {
            const std::string itemPath = path + "[" + std::to_string(i) + "]";
            const GraphNodePtr& item = node->elements[i];
            void* slot = items->GetContainerElement(int32_t(i));
            switch (form) {
            case Form::String: *static_cast<System::String*>(slot) = Text(item, itemPath); break;
            case Form::Int32:
                *static_cast<int32_t*>(slot) = int32_t(uint32_t(Primitive(item, ser::PrimitiveType::Int32, itemPath)));
                break;
            case Form::Single: *static_cast<float*>(slot) = FloatOf(Primitive(item, ser::PrimitiveType::Single, itemPath)); break;
            case Form::Boolean: *static_cast<bool*>(slot) = Primitive(item, ser::PrimitiveType::Boolean, itemPath) != 0; break;
            case Form::Enum: *static_cast<int32_t*>(slot) = Enum(item, *element.klass, itemPath); break;
            // Records go in through the container's own setter; the temporary Ref keeps the new
            // object alive until the call has ended.
            case Form::Record: items->SetContainerObject(int32_t(i), Record(item, *element.klass, itemPath).Get()); break;
            case Form::Array: Fail(itemPath, "nested arrays are not carried");
            }
        }
        return array;
    }

    // A reference, so the string passed in must outlive the Builder; in FromGraph it does, as the
    // builder is a local there.
    const std::string& m_File;
};

} // namespace

// Built once on first use, classes first, then enums. Enums are included because their values are
// objects with a type name of their own, which Read's filter must let through.
const std::vector<std::string>& RecordTypeNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const ScriptClass* klass : RecordClasses())
            out.push_back(klass->fullName);
        for (const ScriptClass* klass : RecordEnums())
            out.push_back(klass->fullName);
        return out;
    }();
    return names;
}

const ScriptClass* FindRecordClass(const std::string& fullName) {
    for (const ScriptClass* klass : RecordClasses())
        if (klass->fullName == fullName)
            return klass;
    return nullptr;
}

GraphNodePtr ToGraph(const Ref<System::Object>& record) {
    if (record == nullptr)
        throw System::ArgumentNullException(u"record");
    return ObjectNode(record);
}

std::vector<uint8_t> Write(const Ref<System::Object>& record) {
    std::vector<uint8_t> out;
    std::string error;
    if (!ser::WriteObjectGraph(ToGraph(record), out, &error))
        throw System::ArgumentException(System::String::FromUTF8("Cannot write the stage file: " + error));
    return out;
}

// A null root is refused here because Record would accept it and hand back null, as it does for a
// nested field.
Ref<System::Object> FromGraph(const GraphNodePtr& root, const ScriptClass& expected, const std::string& file) {
    Builder builder(file);
    if (!root || root->kind == GraphNode::Kind::Null)
        builder.Fail("", "the file holds no object");
    return builder.Record(root, expected, "");
}

Ref<System::Object> Read(const uint8_t* data, size_t size, const ScriptClass& expected, const std::string& file) {
    ser::ObjectGraphReadLimits limits;
    // The filter works on the name alone; whether a class fits its place is settled later by
    // Record and Enum.
    limits.allowType = [](const std::string& typeName) {
        const auto& names = RecordTypeNames();
        return std::find(names.begin(), names.end(), typeName) != names.end();
    };
    // Stage files are shallow (a table of rows of small tables) and a few thousand rows at most.
    limits.maxDepth = 8;
    limits.maxObjects = 1u << 16;
    std::string error;
    const GraphNodePtr root = ser::ReadObjectGraph(data, size, limits, &error);
    if (!root)
        throw System::FormatException(System::String::FromUTF8(file + ": " + error));
    return FromGraph(root, expected, file);
}

} // namespace ChaseStageFile

namespace ChaseStageFile {

namespace {

bool LoadFromBundles(const std::string& assetPath, std::vector<uint8_t>& bytes) {
    const Obj<TavroEngine::TextAsset> asset = Tovrin1::Sys::cResources::Load(assetPath).As<TavroEngine::TextAsset>();
    if (asset == nullptr)
        return false;
    const Ref<System::Array<uint8_t>> data = asset->bytes();
    // An asset without data gives an empty vector and still answers true; false means the path
    // gave no TextAsset.
    bytes.assign(data != nullptr ? data->begin() : nullptr, data != nullptr ? data->end() : nullptr);
    return true;
}

// Shared by all callers and not locked, so it must not be changed while a load runs. It is never
// null: it starts as the default, and SetSource puts the default back when given null.
Source s_Source = &LoadFromBundles;

} // namespace

void SetSource(Source source) {
    s_Source = source != nullptr ? source : &LoadFromBundles;
}

bool LoadBytes(const std::string& assetPath, std::vector<uint8_t>& bytes) {
    // Cleared first, so a source that fails without touching the vector does not leave an earlier
    // file's bytes in it.
    bytes.clear();
    return s_Source(assetPath, bytes);
}

// Accepts a bare name: "stage_01" passes, while "", "a/b" and "a..b" do not, the last because two
// dots in a row are refused anywhere, not only as a path part.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos)
        return false;
    // The cast matters where char is signed: the UTF-8 byte 0xC3 would be -61 and count as below
    // 0x20; as 195 it passes.
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
}

} // namespace ChaseStageFile
