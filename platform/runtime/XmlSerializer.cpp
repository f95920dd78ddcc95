#include "platform/runtime/XmlSerializer.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Exception.h"
#include "platform/runtime/Number.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/ScriptClass.h"
#include "platform/runtime/ScriptContainer.h"
#include "platform/runtime/ScriptValue.h"
#include "platform/runtime/String.h"

namespace System::Xml::Serialization {

namespace {

constexpr int kWriteDepthLimit = XmlReadLimits{}.maxDepth;
constexpr const char* kXsiNil = "xsi:nil";

[[noreturn]] void ThrowXml(const std::string& message) {
    throw InvalidOperationException(String::FromUTF8(message));
}

enum class ValueKind { Scalar, Struct, Class, Container, Unsupported };

ValueKind KindOf(const ScriptType& type) {
    switch (type.code) {
    case ScriptTypeCode::Boolean:
    case ScriptTypeCode::Char:
    case ScriptTypeCode::I1:
    case ScriptTypeCode::U1:
    case ScriptTypeCode::I2:
    case ScriptTypeCode::U2:
    case ScriptTypeCode::I4:
    case ScriptTypeCode::U4:
    case ScriptTypeCode::I8:
    case ScriptTypeCode::U8:
    case ScriptTypeCode::R4:
    case ScriptTypeCode::R8:
    case ScriptTypeCode::String:
        return ValueKind::Scalar;
    case ScriptTypeCode::ValueType:
        if (type.klass == nullptr)
            return ValueKind::Unsupported;
        return type.klass->IsEnum() ? ValueKind::Scalar : ValueKind::Struct;
    case ScriptTypeCode::Class:
        if (type.isEngineObject || type.klass == nullptr || type.klass->kind != ScriptClassKind::Plain ||
            type.klass->IsAbstract() || type.klass->factory == nullptr)
            return ValueKind::Unsupported;
        return ValueKind::Class;
    case ScriptTypeCode::SzArray:
        return type.element != nullptr && type.klass != nullptr ? ValueKind::Container : ValueKind::Unsupported;
    case ScriptTypeCode::GenericInst:
        // Lists alone: maps have no element-per-item form.
        if (type.element == nullptr || type.klass == nullptr ||
            type.klass->namespaceName != "System.Collections.Generic" || type.klass->name.rfind("List`1", 0) != 0)
            return ValueKind::Unsupported;
        return ValueKind::Container;
    default:
        return ValueKind::Unsupported;
    }
}

std::string XmlTypeName(const ScriptType& type) {
    switch (type.code) {
    case ScriptTypeCode::Boolean: return "boolean";
    case ScriptTypeCode::Char: return "char";
    case ScriptTypeCode::I1: return "byte";
    case ScriptTypeCode::U1: return "unsignedByte";
    case ScriptTypeCode::I2: return "short";
    case ScriptTypeCode::U2: return "unsignedShort";
    case ScriptTypeCode::I4: return "int";
    case ScriptTypeCode::U4: return "unsignedInt";
    case ScriptTypeCode::I8: return "long";
    case ScriptTypeCode::U8: return "unsignedLong";
    case ScriptTypeCode::R4: return "float";
    case ScriptTypeCode::R8: return "double";
    case ScriptTypeCode::String: return "string";
    case ScriptTypeCode::SzArray:
    case ScriptTypeCode::GenericInst: {
        std::string item = XmlTypeName(*type.element);
        if (!item.empty() && item[0] >= 'a' && item[0] <= 'z')
            item[0] = char(item[0] - 'a' + 'A');
        return "ArrayOf" + item;
    }
    default:
        return type.klass != nullptr ? type.klass->name : std::string("?");
    }
}

std::string DescribeType(const ScriptType& type) {
    if (type.code == ScriptTypeCode::SzArray && type.element != nullptr)
        return DescribeType(*type.element) + "[]";
    return type.klass != nullptr ? type.klass->fullName : std::string("?");
}

bool SameType(const ScriptType* a, const ScriptType* b) {
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr || a->code != b->code || a->klass != b->klass ||
        a->isEngineObject != b->isEngineObject)
        return false;
    return a->element == nullptr ? b->element == nullptr : SameType(a->element, b->element);
}

bool IsXmlIgnored(const std::vector<ScriptAttribute>& attributes) {
    return std::any_of(attributes.begin(), attributes.end(), [](const ScriptAttribute& attribute) {
        return attribute.typeName == "System.Xml.Serialization.XmlIgnoreAttribute";
    });
}

// --- Scalars --------------------------------------------------------------------------------------------------------
// Values travel as ScriptValues in the registry's conventions: integers up to 32 bits as Int32 (unsigned ones by
// their bits), 64-bit ones as Int64, enums as their underlying integer.

ScriptTypeCode ScalarCode(const ScriptType& type) {
    return type.code == ScriptTypeCode::ValueType ? type.klass->enumUnderlyingType : type.code;
}

ScriptValue LoadScalar(const ScriptType& type, const void* p) {
    switch (ScalarCode(type)) {
    case ScriptTypeCode::Boolean: return ScriptValue::FromBool(*static_cast<const bool*>(p));
    case ScriptTypeCode::Char: return ScriptValue::FromInt32(*static_cast<const char16_t*>(p));
    case ScriptTypeCode::I1: return ScriptValue::FromInt32(*static_cast<const int8_t*>(p));
    case ScriptTypeCode::U1: return ScriptValue::FromInt32(*static_cast<const uint8_t*>(p));
    case ScriptTypeCode::I2: return ScriptValue::FromInt32(*static_cast<const int16_t*>(p));
    case ScriptTypeCode::U2: return ScriptValue::FromInt32(*static_cast<const uint16_t*>(p));
    case ScriptTypeCode::I4:
    case ScriptTypeCode::U4: return ScriptValue::FromInt32(*static_cast<const int32_t*>(p));
    case ScriptTypeCode::I8:
    case ScriptTypeCode::U8: return ScriptValue::FromInt64(*static_cast<const int64_t*>(p));
    case ScriptTypeCode::R4: return ScriptValue::FromFloat(*static_cast<const float*>(p));
    case ScriptTypeCode::R8: return ScriptValue::FromDouble(*static_cast<const double*>(p));
    case ScriptTypeCode::String: return ScriptValue::FromString(*static_cast<const String*>(p));
    default: return ScriptValue();
    }
}

int64_t IntegerOf(const ScriptValue& value) {
    switch (value.GetKind()) {
    case ScriptValueKind::Int32: return value.GetInt32();
    case ScriptValueKind::Int64: return value.GetInt64();
    case ScriptValueKind::Boolean: return value.GetBool() ? 1 : 0;
    default: return 0;
    }
}

void StoreScalar(const ScriptType& type, void* p, const ScriptValue& value) {
    const int64_t integer = IntegerOf(value);
    switch (ScalarCode(type)) {
    case ScriptTypeCode::Boolean: *static_cast<bool*>(p) = value.GetBool(); break;
    case ScriptTypeCode::Char: *static_cast<char16_t*>(p) = char16_t(integer); break;
    case ScriptTypeCode::I1: *static_cast<int8_t*>(p) = int8_t(integer); break;
    case ScriptTypeCode::U1: *static_cast<uint8_t*>(p) = uint8_t(integer); break;
    case ScriptTypeCode::I2: *static_cast<int16_t*>(p) = int16_t(integer); break;
    case ScriptTypeCode::U2: *static_cast<uint16_t*>(p) = uint16_t(integer); break;
    case ScriptTypeCode::I4:
    case ScriptTypeCode::U4: *static_cast<int32_t*>(p) = int32_t(integer); break;
    case ScriptTypeCode::I8:
    case ScriptTypeCode::U8: *static_cast<int64_t*>(p) = integer; break;
    case ScriptTypeCode::R4: *static_cast<float*>(p) = value.GetFloat(); break;
    case ScriptTypeCode::R8: *static_cast<double*>(p) = value.GetDouble(); break;
    case ScriptTypeCode::String: *static_cast<String*>(p) = value.GetString(); break;
    default: break;
    }
}

// The integer read back at the width and signedness of `code`, so 0xFFFFFFFF of a uint is 4294967295.
int64_t NormaliseInteger(ScriptTypeCode code, int64_t value) {
    switch (code) {
    case ScriptTypeCode::I1: return int8_t(value);
    case ScriptTypeCode::U1: return uint8_t(value);
    case ScriptTypeCode::I2: return int16_t(value);
    case ScriptTypeCode::Char:
    case ScriptTypeCode::U2: return uint16_t(value);
    case ScriptTypeCode::I4: return int32_t(value);
    case ScriptTypeCode::U4: return uint32_t(value);
    default: return value;
    }
}

ScriptValue IntegerValue(ScriptTypeCode code, int64_t value) {
    return code == ScriptTypeCode::I8 || code == ScriptTypeCode::U8 ? ScriptValue::FromInt64(value)
                                                                    : ScriptValue::FromInt32(int32_t(value));
}

bool IsFlagsEnum(const ScriptClass& klass) {
    return klass.HasAttribute("System.FlagsAttribute");
}

std::string FloatText(double value, bool isSingle) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    return (isSingle ? Single::ToString(float(value)) : Double::ToString(value)).ToUTF8();
}

std::string EnumText(const ScriptClass& klass, int64_t value) {
    const ScriptTypeCode code = klass.enumUnderlyingType;
    for (const ScriptEnumValue& entry : klass.enumValues)
        if (NormaliseInteger(code, entry.value) == value)
            return entry.name;
    if (IsFlagsEnum(klass)) {
        std::string text;
        uint64_t rest = uint64_t(value);
        for (const ScriptEnumValue& entry : klass.enumValues) {
            const uint64_t bits = uint64_t(NormaliseInteger(code, entry.value));
            if (bits != 0 && (rest & bits) == bits) {
                text += text.empty() ? "" : " ";
                text += entry.name;
                rest &= ~bits;
            }
        }
        if (rest == 0 && value != 0)
            return text;
    }
    ThrowXml("Instance validation error: '" + std::to_string(value) + "' is not a valid value for " + klass.fullName +
             ".");
}

std::string ScalarText(const ScriptType& type, const ScriptValue& value) {
    const ScriptTypeCode code = ScalarCode(type);
    if (type.code == ScriptTypeCode::ValueType)
        return EnumText(*type.klass, NormaliseInteger(code, IntegerOf(value)));
    switch (code) {
    case ScriptTypeCode::Boolean: return value.GetBool() ? "true" : "false";
    case ScriptTypeCode::R4: return FloatText(value.GetFloat(), true);
    case ScriptTypeCode::R8: return FloatText(value.GetDouble(), false);
    case ScriptTypeCode::U8: return std::to_string(uint64_t(value.GetInt64()));
    case ScriptTypeCode::String: return value.GetString().ToUTF8();
    default: return std::to_string(NormaliseInteger(code, IntegerOf(value)));
    }
}

std::string_view TrimXmlSpace(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The value of `text` for the scalar type; false with a reason when it is no such value.
bool ParseScalar(const ScriptType& type, std::string_view raw, ScriptValue& out, std::string& reason) {
    const ScriptTypeCode code = ScalarCode(type);
    if (code == ScriptTypeCode::String) {
        out = ScriptValue::FromString(String::FromUTF8(raw));
        return true;
    }
    const std::string_view text = TrimXmlSpace(raw);
    if (type.code == ScriptTypeCode::ValueType) {
        const ScriptClass& klass = *type.klass;
        int64_t value = 0;
        size_t start = 0;
        bool any = false;
        while (start <= text.size()) {
            size_t end = text.find(' ', start);
            end = end == std::string_view::npos ? text.size() : end;
            const std::string_view name = text.substr(start, end - start);
            start = end + 1;
            if (name.empty())
                continue;
            if (any && !IsFlagsEnum(klass))
                break;
            const auto found = std::find_if(klass.enumValues.begin(), klass.enumValues.end(),
                                            [&](const ScriptEnumValue& entry) { return entry.name == name; });
            if (found == klass.enumValues.end()) {
                reason = "'" + std::string(name) + "' is not a value of " + klass.fullName;
                return false;
            }
            value |= NormaliseInteger(klass.enumUnderlyingType, found->value);
            any = true;
        }
        if (!any || (text.find(' ') != std::string_view::npos && !IsFlagsEnum(klass))) {
            reason = "'" + std::string(text) + "' is not a value of " + klass.fullName;
            return false;
        }
        out = IntegerValue(code, value);
        return true;
    }
    if (code == ScriptTypeCode::Boolean) {
        if (text == "true" || text == "1")
            out = ScriptValue::FromBool(true);
        else if (text == "false" || text == "0")
            out = ScriptValue::FromBool(false);
        else {
            reason = "'" + std::string(text) + "' is not a boolean";
            return false;
        }
        return true;
    }
    if (code == ScriptTypeCode::R4 || code == ScriptTypeCode::R8) {
        double value = 0;
        if (text == "INF")
            value = HUGE_VAL;
        else if (text == "-INF")
            value = -HUGE_VAL;
        else if (text == "NaN")
            value = std::nan("");
        else {
            // The schema's decimal form alone (from_chars would also take "inf" and "nan" in any case).
            const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
                return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
            });
            std::string_view digits = text.substr(!text.empty() && text[0] == '+' ? 1 : 0);
            const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            if (!plain || result.ec != std::errc() || result.ptr != digits.data() + digits.size() ||
                (code == ScriptTypeCode::R4 && std::fabs(value) > double(Single::MaxValue))) {
                reason = "'" + std::string(text) + "' is not a valid " + XmlTypeName(type);
                return false;
            }
        }
        out = code == ScriptTypeCode::R4 ? ScriptValue::FromFloat(float(value)) : ScriptValue::FromDouble(value);
        return true;
    }
    // Integers: one optional sign, decimal digits, range of the type.
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    uint64_t magnitude = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (digits.empty() || result.ec != std::errc() || result.ptr != digits.data() + digits.size()) {
        reason = "'" + std::string(text) + "' is not a valid " + XmlTypeName(type);
        return false;
    }
    bool inRange = false;
    int64_t value = 0;
    if (code == ScriptTypeCode::U8) {
        inRange = !negative || magnitude == 0;
        value = int64_t(magnitude);
    } else if (negative ? magnitude <= uint64_t(INT64_MAX) + 1 : magnitude <= uint64_t(INT64_MAX)) {
        value = negative ? int64_t(0 - magnitude) : int64_t(magnitude);
        inRange = code == ScriptTypeCode::I8 || NormaliseInteger(code, value) == value;
    }
    if (!inRange) {
        reason = "'" + std::string(text) + "' is outside the range of " + XmlTypeName(type);
        return false;
    }
    out = IntegerValue(code, value);
    return true;
}

} // namespace

// --- The plan: members of every class the root reaches --------------------------------------------------------------

struct XmlMember {
    std::string name;
    const ScriptType* type = nullptr;
    ValueKind kind = ValueKind::Unsupported;
    const ScriptField* field = nullptr;
    const ScriptMethod* getter = nullptr;
    const ScriptMethod* setter = nullptr;
};

struct XmlSerializer::Plan {
    std::unordered_map<const ScriptClass*, std::vector<XmlMember>> members;

    const std::vector<XmlMember>& MembersOf(const ScriptClass* klass) const { return members.at(klass); }

    void AddType(const ScriptType& type, const std::string& where) {
        switch (KindOf(type)) {
        case ValueKind::Unsupported:
            ThrowXml("There was an error reflecting " + where + ": " + DescribeType(type) +
                     " has no XML form (engine objects, maps, object-typed and abstract members are not serialised)");
        case ValueKind::Struct:
        case ValueKind::Class:
            AddClass(*type.klass);
            break;
        case ValueKind::Container:
            AddType(*type.element, where + " items");
            break;
        case ValueKind::Scalar:
            break;
        }
    }

    void AddClass(const ScriptClass& klass) {
        if (members.count(&klass) != 0)
            return;
        std::vector<XmlMember>& list = members[&klass]; // entered first: a class may reach itself
        std::vector<const ScriptClass*> chain;
        for (const ScriptClass* c = &klass; c != nullptr; c = c->parent)
            chain.push_back(c);
        std::vector<XmlMember> found;
        for (auto c = chain.rbegin(); c != chain.rend(); ++c) {
            for (const ScriptField& field : (*c)->fields) {
                if (!field.IsPublic() || field.IsStatic() ||
                    (field.flags & (kFieldInitOnly | kFieldLiteral)) != 0 || IsXmlIgnored(field.attributes))
                    continue;
                XmlMember member;
                member.name = field.name;
                member.type = field.type;
                member.field = &field;
                found.push_back(member);
            }
            for (const ScriptMethod& getter : (*c)->methods) {
                if (getter.name.rfind("get_", 0) != 0 || getter.IsStatic() || getter.GetParameterCount() != 0 ||
                    (getter.flags & kMethodAccessMask) != kMethodPublic || getter.returnType == nullptr ||
                    getter.returnType->code == ScriptTypeCode::Void || IsXmlIgnored(getter.attributes))
                    continue;
                const std::string setterName = "set_" + getter.name.substr(4);
                const auto setter = std::find_if((*c)->methods.begin(), (*c)->methods.end(), [&](const ScriptMethod& m) {
                    return m.name == setterName && !m.IsStatic() && m.GetParameterCount() == 1 &&
                           (m.flags & kMethodAccessMask) == kMethodPublic && SameType(m.parameters[0], getter.returnType);
                });
                if (setter == (*c)->methods.end())
                    continue; // read-only properties are not written
                XmlMember member;
                member.name = getter.name.substr(4);
                member.type = getter.returnType;
                member.getter = &getter;
                member.setter = &*setter;
                found.push_back(member);
            }
        }
        for (XmlMember& member : found) {
            const bool duplicate = std::any_of(list.begin(), list.end(),
                                               [&](const XmlMember& other) { return other.name == member.name; });
            if (duplicate)
                continue;
            member.kind = KindOf(*member.type);
            if (member.getter != nullptr && member.kind == ValueKind::Struct)
                ThrowXml("There was an error reflecting " + klass.fullName + "." + member.name +
                         ": struct-typed properties are not serialised");
            list.push_back(member);
        }
        for (const XmlMember& member : std::vector<XmlMember>(list))
            AddType(*member.type, klass.fullName + "." + member.name);
    }
};

XmlSerializer::XmlSerializer(const ScriptClass& type) : m_Type(&type), m_Plan(std::make_unique<Plan>()) {
    if (type.kind != ScriptClassKind::Plain || type.IsAbstract() || type.factory == nullptr)
        ThrowXml("There was an error reflecting type " + type.fullName +
                 ": a document's root is a reference class with a default constructor");
    m_Plan->AddClass(type);
}

XmlSerializer::~XmlSerializer() = default;

// --- Writing --------------------------------------------------------------------------------------------------------

namespace {

class XmlWriter {
public:
    explicit XmlWriter(const XmlSerializer::Plan& plan) : m_Plan(plan) {}

    std::string Document(const ScriptClass& root, const Ref<Object>& object) {
        m_Out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
        // The namespace names only bind the prefixes; nothing is fetched from them.
        const char* namespaces = " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                                 " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"";
        if (object == nullptr) {
            m_Out += "<" + root.name + namespaces + " " + kXsiNil + "=\"true\" />\n";
            return std::move(m_Out);
        }
        if (&object->GetScriptClass() != &root)
            ThrowXml("The type " + object->GetScriptClass().fullName + " was not expected (the document holds " +
                     root.fullName + ").");
        WriteObject(root.name, root.type, object, 0, namespaces);
        return std::move(m_Out);
    }

private:
    void Indent(int depth) { m_Out.append(size_t(depth) * 2, ' '); }

    void Empty(const std::string& name, int depth, const char* attributes = "") {
        Indent(depth);
        m_Out += "<" + name + attributes + " />\n";
    }
    void Nil(const std::string& name, int depth) {
        Indent(depth);
        m_Out += "<" + name + " " + kXsiNil + "=\"true\" />\n";
    }

    void WriteScalar(const std::string& name, const ScriptType& type, const ScriptValue& value, int depth) {
        if (type.code == ScriptTypeCode::String && value.GetString().IsNull())
            return Nil(name, depth);
        if (type.code == ScriptTypeCode::String)
            CheckText(value.GetString(), name);
        const std::string text = ScalarText(type, value);
        if (text.empty())
            return Empty(name, depth);
        Indent(depth);
        m_Out += "<" + name + ">";
        Escape(text);
        m_Out += "</" + name + ">\n";
    }

    void WriteStruct(const std::string& name, const ScriptClass& klass, void* address, int depth) {
        CheckDepth(depth, klass);
        WriteMembers(name, klass, address, nullptr, depth, "");
    }

    void WriteObject(const std::string& name, const ScriptType& type, const Ref<Object>& object, int depth,
                     const char* attributes = "") {
        CheckDepth(depth, *type.klass);
        if (&object->GetScriptClass() != type.klass)
            ThrowXml("The type " + object->GetScriptClass().fullName + " was not expected where " +
                     DescribeType(type) + " is declared (" + name + ").");
        if (std::find(m_Open.begin(), m_Open.end(), object.Get()) != m_Open.end())
            ThrowXml("A circular reference was detected while serializing an object of type " +
                     type.klass->fullName + ".");
        m_Open.push_back(object.Get());
        if (KindOf(type) == ValueKind::Container)
            WriteItems(name, type, *dynamic_cast<IScriptContainer*>(object.Get()), depth);
        else
            WriteMembers(name, *type.klass, static_cast<void*>(object.Get()), object.Get(), depth, attributes);
        m_Open.pop_back();
    }

    // `instance` is the field-access instance (the object, or a struct's address); `object` the target of
    // property calls (null for structs).
    void WriteMembers(const std::string& name, const ScriptClass& klass, void* instance, Object* object, int depth,
                      const char* attributes) {
        const std::vector<XmlMember>& members = m_Plan.MembersOf(&klass);
        Indent(depth);
        m_Out += "<" + name + attributes;
        const size_t headerEnd = m_Out.size();
        m_Out += ">\n";
        bool wroteAny = false;
        for (const XmlMember& member : members) {
            const size_t before = m_Out.size();
            if (member.kind == ValueKind::Struct) {
                WriteStruct(member.name, *member.type->klass, member.field->GetAddress(instance), depth + 1);
            } else {
                const ScriptValue value =
                    member.field != nullptr ? member.field->GetValue(instance) : member.getter->Invoke(object, nullptr, 0);
                if (member.kind == ValueKind::Scalar) {
                    // A null text is left out, like every null member.
                    if (!(member.type->code == ScriptTypeCode::String && value.GetString().IsNull()))
                        WriteScalar(member.name, *member.type, value, depth + 1);
                } else if (value.GetObject() != nullptr) {
                    WriteObject(member.name, *member.type, value.GetObject(), depth + 1);
                }
            }
            wroteAny = wroteAny || m_Out.size() != before;
        }
        if (!wroteAny) {
            m_Out.resize(headerEnd);
            m_Out += " />\n";
            return;
        }
        Indent(depth);
        m_Out += "</" + name + ">\n";
    }

    void WriteItems(const std::string& name, const ScriptType& type, IScriptContainer& items, int depth) {
        const int32_t count = items.GetContainerCount();
        if (count == 0)
            return Empty(name, depth);
        Indent(depth);
        m_Out += "<" + name + ">\n";
        const ScriptType& item = *type.element;
        const std::string itemName = XmlTypeName(item);
        const ValueKind kind = KindOf(item);
        for (int32_t i = 0; i < count; ++i) {
            if (kind == ValueKind::Scalar)
                WriteScalar(itemName, item, LoadScalar(item, items.GetContainerElement(i)), depth + 1);
            else if (kind == ValueKind::Struct)
                WriteStruct(itemName, *item.klass, items.GetContainerElement(i), depth + 1);
            else if (Ref<Object> element = items.GetContainerObject(i); element != nullptr)
                WriteObject(itemName, item, element, depth + 1);
            else
                Nil(itemName, depth + 1);
        }
        Indent(depth);
        m_Out += "</" + name + ">\n";
    }

    void CheckDepth(int depth, const ScriptClass& klass) {
        if (depth >= kWriteDepthLimit)
            ThrowXml("Objects nested deeper than " + std::to_string(kWriteDepthLimit) + " levels (at " +
                     klass.fullName + ") are not written.");
    }

    // Characters no XML 1.0 document can carry, even escaped.
    static void CheckText(const String& text, const std::string& name) {
        const char16_t* units = text.Data();
        const int32_t length = text.Length();
        for (int32_t i = 0; i < length; ++i) {
            const char16_t c = units[i];
            bool bad = (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF;
            if (c >= 0xD800 && c <= 0xDBFF) {
                bad = i + 1 >= length || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF;
                ++i;
            } else if (c >= 0xDC00 && c <= 0xDFFF) {
                bad = true;
            }
            if (bad) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "%04X", unsigned(c));
                ThrowXml("The text of " + name + " holds the character U+" + hex +
                         ", which an XML document cannot hold.");
            }
        }
    }

    // A carriage return is written as a reference: a reader folds literal line ends into line feeds.
    void Escape(const std::string& text) {
        for (char c : text) {
            switch (c) {
            case '&': m_Out += "&amp;"; break;
            case '<': m_Out += "&lt;"; break;
            case '>': m_Out += "&gt;"; break;
            case '\r': m_Out += "&#xD;"; break;
            default: m_Out += c; break;
            }
        }
    }

    const XmlSerializer::Plan& m_Plan;
    std::string m_Out;
    std::vector<const Object*> m_Open;
};

} // namespace

std::string XmlSerializer::Serialize(const Ref<Object>& object) const {
    XmlWriter writer(*m_Plan);
    return writer.Document(*m_Type, object);
}

// --- Reading --------------------------------------------------------------------------------------------------------

namespace {

// Whole-document checks before parsing: well-formed UTF-8 of characters XML allows.
bool CheckCharacters(const char* data, size_t size, size_t& badOffset) {
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    size_t i = 0;
    while (i < size) {
        const unsigned char c = p[i];
        uint32_t code = 0;
        size_t length = 1;
        if (c < 0x80) {
            code = c;
        } else if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07;
        } else {
            badOffset = i;
            return false;
        }
        if (i + length > size) {
            badOffset = i;
            return false;
        }
        for (size_t k = 1; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) {
                badOffset = i;
                return false;
            }
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        const bool allowed = code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
                             (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
        if (overlong || !allowed) {
            badOffset = i;
            return false;
        }
        i += length;
    }
    return true;
}

void AppendUTF8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

bool IsNameStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}
bool IsNameChar(unsigned char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

struct StartTag {
    std::string_view name;
    bool empty = false; // <name ... />
    bool nil = false;
};

// A pull parser over the document, mapping elements straight onto objects (no tree is kept).
class XmlReader {
public:
    XmlReader(const XmlSerializer::Plan& plan, const char* data, size_t size, const XmlReadLimits& limits)
        : m_Plan(plan), m_Data(data), m_Size(size), m_Limits(limits) {}

    Ref<Object> Document(const ScriptClass& root) {
        if (m_Size > m_Limits.maxBytes)
            Fail("the document is larger than " + std::to_string(m_Limits.maxBytes) + " bytes");
        if (m_Size >= 3 && std::memcmp(m_Data, "\xEF\xBB\xBF", 3) == 0)
            m_Pos = 3;
        size_t bad = 0;
        if (!CheckCharacters(m_Data + m_Pos, m_Size - m_Pos, bad)) {
            m_Pos += bad;
            Fail("invalid UTF-8 or a character XML does not allow");
        }
        if (Peek("<?xml") && m_Pos + 5 < m_Size && IsSpace(m_Data[m_Pos + 5]))
            ReadDeclaration();
        SkipMisc();
        if (Peek("<!DOCTYPE"))
            Fail("DTD processing is not allowed: a document type declaration is refused");
        if (m_Pos >= m_Size || m_Data[m_Pos] != '<')
            Fail("the root element is missing");
        const StartTag tag = ReadStartTag();
        if (tag.name != root.name)
            Fail("<" + std::string(tag.name) + "> was not expected (the root element is <" + root.name + ">)");
        Ref<Object> object;
        if (!tag.nil) {
            object = root.CreateInstance();
            ReadMembers(root, static_cast<void*>(object.Get()), object.Get(), tag, 1);
        } else {
            SkipElement(tag, 1);
        }
        SkipMisc();
        if (m_Pos < m_Size)
            Fail("content after the root element");
        return object;
    }

private:
    [[noreturn]] void Fail(const std::string& reason) const {
        int line = 1;
        int column = 1;
        for (size_t i = 0; i < std::min(m_Pos, m_Size); ++i) {
            if (m_Data[i] == '\n') {
                ++line;
                column = 1;
            } else if ((static_cast<unsigned char>(m_Data[i]) & 0xC0) != 0x80) {
                ++column;
            }
        }
        ThrowXml("There is an error in the XML document (line " + std::to_string(line) + ", column " +
                 std::to_string(column) + "): " + reason + ".");
    }

    bool Peek(std::string_view text) const {
        return m_Size - m_Pos >= text.size() && std::memcmp(m_Data + m_Pos, text.data(), text.size()) == 0;
    }
    void Expect(std::string_view text, const char* what) {
        if (!Peek(text))
            Fail(std::string("expected ") + what);
        m_Pos += text.size();
    }
    void SkipSpace() {
        while (m_Pos < m_Size && IsSpace(m_Data[m_Pos]))
            ++m_Pos;
    }
    // Moves past `terminator`; fails at the end of the document.
    std::string_view Until(std::string_view terminator, const char* what) {
        const std::string_view rest(m_Data + m_Pos, m_Size - m_Pos);
        const size_t found = rest.find(terminator);
        if (found == std::string_view::npos)
            Fail(std::string("unterminated ") + what);
        m_Pos += found + terminator.size();
        return rest.substr(0, found);
    }

    std::string_view ReadName() {
        const size_t start = m_Pos;
        if (m_Pos >= m_Size || !IsNameStart(static_cast<unsigned char>(m_Data[m_Pos])))
            Fail("a name was expected");
        while (m_Pos < m_Size && IsNameChar(static_cast<unsigned char>(m_Data[m_Pos])))
            ++m_Pos;
        return {m_Data + start, m_Pos - start};
    }

    void ReadDeclaration() {
        const size_t start = m_Pos;
        const std::string_view body = Until("?>", "XML declaration");
        const size_t encoding = body.find("encoding");
        if (encoding != std::string_view::npos) {
            const size_t quote = body.find_first_of("\"'", encoding);
            const size_t close = quote == std::string_view::npos ? quote : body.find(body[quote], quote + 1);
            std::string name(close == std::string_view::npos ? std::string_view() : body.substr(quote + 1, close - quote - 1));
            std::transform(name.begin(), name.end(), name.begin(), [](char c) { return char(std::tolower(c)); });
            if (name != "utf-8" && name != "utf8") {
                m_Pos = start;
                Fail("only UTF-8 documents are read (the declaration names \"" + name + "\")");
            }
        }
    }

    // Comments, processing instructions and white space between markup.
    void SkipMisc() {
        for (;;) {
            SkipSpace();
            if (Peek("<!--"))
                Until("-->", "comment");
            else if (Peek("<?"))
                Until("?>", "processing instruction");
            else
                return;
        }
    }

    // A reference after '&': the predefined entities and character references alone. Without a document type
    // declaration no other entity exists.
    void ReadReference(std::string& out) {
        ++m_Pos;
        const size_t start = m_Pos;
        const std::string_view rest(m_Data + m_Pos, m_Size - m_Pos);
        const size_t end = rest.find(';');
        if (end == std::string_view::npos || end > 16)
            Fail("a '&' that starts no reference");
        const std::string_view name = rest.substr(0, end);
        m_Pos += end + 1;
        if (name == "lt")
            out += '<';
        else if (name == "gt")
            out += '>';
        else if (name == "amp")
            out += '&';
        else if (name == "quot")
            out += '"';
        else if (name == "apos")
            out += '\'';
        else if (!name.empty() && name[0] == '#') {
            const bool hex = name.size() > 1 && name[1] == 'x';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            uint32_t code = 0;
            const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
            const bool allowed = code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
                                 (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
            if (digits.empty() || result.ec != std::errc() || result.ptr != digits.data() + digits.size() ||
                !allowed) {
                m_Pos = start;
                Fail("'&" + std::string(name) + ";' is no valid character reference");
            }
            AppendUTF8(out, code);
        } else {
            m_Pos = start;
            Fail("reference to undeclared entity '" + std::string(name) + "'");
        }
    }

    StartTag ReadStartTag() {
        ++m_Pos; // '<'
        StartTag tag;
        tag.name = ReadName();
        std::vector<std::string_view> seen;
        for (;;) {
            const size_t before = m_Pos;
            SkipSpace();
            if (Peek("/>")) {
                m_Pos += 2;
                tag.empty = true;
                return tag;
            }
            if (Peek(">")) {
                ++m_Pos;
                return tag;
            }
            if (m_Pos == before)
                Fail("white space was expected between attributes");
            const std::string_view name = ReadName();
            if (std::find(seen.begin(), seen.end(), name) != seen.end())
                Fail("attribute '" + std::string(name) + "' appears twice");
            seen.push_back(name);
            SkipSpace();
            Expect("=", "'=' after an attribute name");
            SkipSpace();
            if (m_Pos >= m_Size || (m_Data[m_Pos] != '"' && m_Data[m_Pos] != '\''))
                Fail("a quoted attribute value was expected");
            const char quote = m_Data[m_Pos++];
            std::string value;
            for (;;) {
                if (m_Pos >= m_Size)
                    Fail("unterminated attribute value");
                const char c = m_Data[m_Pos];
                if (c == quote) {
                    ++m_Pos;
                    break;
                }
                if (c == '<')
                    Fail("'<' inside an attribute value");
                if (c == '&') {
                    ReadReference(value);
                    continue;
                }
                value += IsSpace(c) ? ' ' : c;
                ++m_Pos;
            }
            const size_t colon = name.find(':');
            if (colon != std::string_view::npos && name.substr(colon + 1) == "nil" && name.substr(0, colon) != "xmlns")
                tag.nil = TrimXmlSpace(value) == "true" || TrimXmlSpace(value) == "1";
        }
    }

    void ReadEndTag(const StartTag& open) {
        m_Pos += 2; // "</"
        const std::string_view name = ReadName();
        SkipSpace();
        Expect(">", "'>' closing an end tag");
        if (name != open.name)
            Fail("</" + std::string(name) + "> does not close <" + std::string(open.name) + ">");
    }

    enum class Item { Start, End, Text };
    // The next piece of an element's content; comments and processing instructions are passed over, text and
    // CDATA sections are appended to `text` (line ends folded to line feeds).
    Item NextItem(std::string& text) {
        for (;;) {
            if (m_Pos >= m_Size)
                Fail("the document ends inside an element");
            if (Peek("<!--")) {
                Until("-->", "comment");
            } else if (Peek("<![CDATA[")) {
                m_Pos += 9;
                AppendText(text, Until("]]>", "CDATA section"));
                return Item::Text;
            } else if (Peek("<!")) {
                Fail("declarations are not allowed inside an element");
            } else if (Peek("<?")) {
                Until("?>", "processing instruction");
            } else if (Peek("</")) {
                return Item::End;
            } else if (m_Data[m_Pos] == '<') {
                return Item::Start;
            } else {
                while (m_Pos < m_Size && m_Data[m_Pos] != '<') {
                    if (m_Data[m_Pos] == '&') {
                        ReadReference(text);
                    } else if (m_Data[m_Pos] == '\r') {
                        text += '\n';
                        m_Pos += Peek("\r\n") ? 2 : 1;
                    } else {
                        text += m_Data[m_Pos++];
                    }
                }
                return Item::Text;
            }
        }
    }

    static void AppendText(std::string& text, std::string_view raw) {
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '\r') {
                text += '\n';
                if (i + 1 < raw.size() && raw[i + 1] == '\n')
                    ++i;
            } else {
                text += raw[i];
            }
        }
    }

    void CheckDepth(int depth) {
        if (depth > m_Limits.maxDepth)
            Fail("elements are nested deeper than " + std::to_string(m_Limits.maxDepth) + " levels");
    }

    // Passes over an element the type does not know (its start tag already read).
    void SkipElement(const StartTag& tag, int depth) {
        CheckDepth(depth);
        if (tag.empty)
            return;
        std::string ignored;
        for (;;) {
            ignored.clear();
            switch (NextItem(ignored)) {
            case Item::Text:
                break;
            case Item::Start:
                SkipElement(ReadStartTag(), depth + 1);
                break;
            case Item::End:
                ReadEndTag(tag);
                return;
            }
        }
    }

    // The character content of a value element; markup inside it is refused.
    std::string ReadText(const StartTag& tag) {
        std::string text;
        if (tag.empty)
            return text;
        for (;;) {
            switch (NextItem(text)) {
            case Item::Text:
                break;
            case Item::Start:
                Fail("an element inside the value of <" + std::string(tag.name) + ">");
            case Item::End:
                ReadEndTag(tag);
                return text;
            }
        }
    }

    ScriptValue ReadScalar(const ScriptType& type, const StartTag& tag) {
        if (tag.nil) {
            if (type.code != ScriptTypeCode::String)
                Fail("<" + std::string(tag.name) + "> of type " + XmlTypeName(type) + " cannot be nil");
            SkipElement(tag, 1);
            return ScriptValue::FromString(String());
        }
        const size_t at = m_Pos;
        const std::string text = ReadText(tag);
        ScriptValue value;
        std::string reason;
        if (!ParseScalar(type, text, value, reason)) {
            m_Pos = at;
            Fail(reason);
        }
        return value;
    }

    // A new object of a class or container type for the element (null for a nil element).
    Ref<Object> ReadObject(const ScriptType& type, const StartTag& tag, int depth) {
        CheckDepth(depth);
        if (tag.nil) {
            SkipElement(tag, depth);
            return nullptr;
        }
        Ref<Object> object = type.klass->CreateInstance();
        if (object == nullptr)
            Fail("cannot create " + DescribeType(type));
        if (KindOf(type) == ValueKind::Container) {
            auto* items = dynamic_cast<IScriptContainer*>(object.Get());
            if (items == nullptr)
                Fail("cannot fill " + DescribeType(type));
            ReadItems(*type.element, *items, tag, depth);
        } else {
            ReadMembers(*type.klass, static_cast<void*>(object.Get()), object.Get(), tag, depth);
        }
        return object;
    }

    void ReadMembers(const ScriptClass& klass, void* instance, Object* object, const StartTag& tag, int depth) {
        CheckDepth(depth);
        if (tag.empty)
            return;
        const std::vector<XmlMember>& members = m_Plan.MembersOf(&klass);
        std::string ignored;
        for (;;) {
            ignored.clear();
            const Item item = NextItem(ignored);
            if (item == Item::End) {
                ReadEndTag(tag);
                return;
            }
            if (item == Item::Text)
                continue;
            const size_t at = m_Pos;
            const StartTag child = ReadStartTag();
            const auto member = std::find_if(members.begin(), members.end(),
                                             [&](const XmlMember& m) { return m.name == child.name; });
            if (member == members.end()) {
                SkipElement(child, depth + 1);
                continue;
            }
            if (member->kind == ValueKind::Struct) {
                if (child.nil)
                    Fail("<" + std::string(child.name) + "> holds a value type and cannot be nil");
                ReadMembers(*member->type->klass, member->field->GetAddress(instance), nullptr, child, depth + 1);
                continue;
            }
            const ScriptValue value = member->kind == ValueKind::Scalar
                                          ? ReadScalar(*member->type, child)
                                          : ScriptValue::FromObject(ReadObject(*member->type, child, depth + 1));
            try {
                if (member->field != nullptr) {
                    member->field->SetValue(instance, value);
                } else {
                    ScriptValue argument = value;
                    member->setter->Invoke(object, &argument, 1);
                }
            } catch (const Exception& e) {
                m_Pos = at;
                Fail("setting " + klass.fullName + "." + member->name + " failed: " + e.what());
            }
        }
    }

    void ReadItems(const ScriptType& item, IScriptContainer& items, const StartTag& tag, int depth) {
        items.ResizeContainer(0);
        if (tag.empty)
            return;
        const std::string itemName = XmlTypeName(item);
        const ValueKind kind = KindOf(item);
        int32_t count = 0;
        int32_t capacity = 0;
        std::string ignored;
        for (;;) {
            ignored.clear();
            const Item next = NextItem(ignored);
            if (next == Item::End) {
                ReadEndTag(tag);
                break;
            }
            if (next == Item::Text)
                continue;
            const StartTag child = ReadStartTag();
            if (child.name != itemName) {
                SkipElement(child, depth + 1);
                continue;
            }
            // Grown by doubling: sizing one element at a time would copy the items for every element.
            if (count == capacity) {
                capacity = capacity == 0 ? 4 : capacity * 2;
                items.ResizeContainer(capacity);
            }
            const int32_t index = count++;
            if (kind == ValueKind::Scalar) {
                StoreScalar(item, items.GetContainerElement(index), ReadScalar(item, child));
            } else if (kind == ValueKind::Struct) {
                if (child.nil)
                    Fail("<" + itemName + "> holds a value type and cannot be nil");
                ReadMembers(*item.klass, items.GetContainerElement(index), nullptr, child, depth + 1);
            } else if (Ref<Object> element = ReadObject(item, child, depth + 1); element != nullptr) {
                items.SetContainerObject(index, element.Get());
            }
        }
        items.ResizeContainer(count);
    }

    const XmlSerializer::Plan& m_Plan;
    const char* m_Data;
    size_t m_Size;
    size_t m_Pos = 0;
    XmlReadLimits m_Limits;
};

} // namespace

Ref<Object> XmlSerializer::Deserialize(const char* data, size_t size, const XmlReadLimits& limits) const {
    XmlReader reader(*m_Plan, data, size, limits);
    return reader.Document(*m_Type);
}

} // namespace System::Xml::Serialization
