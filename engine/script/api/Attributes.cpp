/*
 * Fills in the class records of the script API's attributes and holds the few attribute methods
 * too long for the header. The registrations give each class its name and namespace, and those
 * that carry data add their fields and a constructor, so script code can make them with arguments.
 * Two classes do work of their own: one compares and hashes a boxed default value, and the other
 * turns an inference rule into text. Neither keeps state outside its own object.
 */
#include "engine/script/api/Attributes.h"

#include "engine/script/api/Object.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

// An empty body adds no fields, methods or constructors to the record. That is enough for a
// marker, whose presence is all it has to say.
TAVRO_REGISTER_SCRIPT_CLASS(WrapperlessIcall, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(WritableAttribute, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(AssemblyIsEditorAssembly, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(SelectionBaseAttribute, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(NotConvertedAttribute, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(NotRenamedAttribute, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(SerializeField, "TavroEngine", kEngineAssembly) {}
// The engine registers the old attribute all the same (the serializer still honours it).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
TAVRO_REGISTER_SCRIPT_CLASS(SerializePrivateVariables, "TavroEngine", kEngineAssembly) {}
#pragma GCC diagnostic pop
TAVRO_REGISTER_SCRIPT_CLASS(HideInInspector, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(ISerializationCallbackReceiver, "TavroEngine", kEngineAssembly) {
    // The record is flagged as an interface, and its two methods are given by name and return type
    // alone, with no C++ function behind them: the bodies belong to the implementing classes.
    klass.Flags(kClassInterface);
    klass.InterfaceMethod<void>("OnBeforeSerialize");
    klass.InterfaceMethod<void>("OnAfterDeserialize");
}
TAVRO_REGISTER_SCRIPT_CLASS(PropertyAttribute, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(TooltipAttribute, "TavroEngine", kEngineAssembly) {
    klass.Field<&TooltipAttribute::tooltip>();
    // Lists the argument types of the constructor that script code may use; here it is the C++
    // constructor that fills tooltip.
    klass.Constructor<System::String>();
}
TAVRO_REGISTER_SCRIPT_CLASS(SpaceAttribute, "TavroEngine", kEngineAssembly) {
    klass.Field<&SpaceAttribute::height>();
    klass.Constructor<float>();
}
TAVRO_REGISTER_SCRIPT_CLASS(RangeAttribute, "TavroEngine", kEngineAssembly) {
    klass.Field<&RangeAttribute::min>();
    klass.Field<&RangeAttribute::max>();
    // Both arguments are floats, so the compiler can't notice a swap: the order is min, then max.
    // (1, 5) gives min 1 and max 5, stored as given, with no check or reordering.
    klass.Constructor<float, float>();
}
TAVRO_REGISTER_SCRIPT_CLASS(MultilineAttribute, "TavroEngine", kEngineAssembly) {
    klass.Field<&MultilineAttribute::lines>();
    klass.Constructor<int32_t>();
}
TAVRO_REGISTER_SCRIPT_CLASS(TextAreaAttribute, "TavroEngine", kEngineAssembly) {
    klass.Field<&TextAreaAttribute::minLines>();
    klass.Field<&TextAreaAttribute::maxLines>();
    // The order is minLines, then maxLines; as in RangeAttribute, the equal types hide a swap.
    klass.Constructor<int32_t, int32_t>();
}

namespace Internal {

// DefaultValue holds a script object while the argument is a text, so the text goes through a
// script value into an object. This is why Equals and GetHashCode look for a box of a text first.
DefaultValueAttribute::DefaultValueAttribute(System::String value) : DefaultValue(ToScriptValue(value).ToObject()) {}

bool DefaultValueAttribute::Equals(const System::Object* other) const {
    // The cast gives null for a null argument as well as for an object of another class, so both
    // answer false.
    const auto* attribute = dynamic_cast<const DefaultValueAttribute*>(other);
    if (attribute == nullptr)
        return false;
    // Must come before the last line, which calls through DefaultValue.
    if (DefaultValue == nullptr)
        return attribute->DefaultValue == nullptr;
    // Texts are boxed: two boxes of the same text are equal values.
    const auto* text = dynamic_cast<const System::Boxed<System::String>*>(DefaultValue.Get());
    const auto* otherText = dynamic_cast<const System::Boxed<System::String>*>(attribute->DefaultValue.Get());
    // Only two texts are compared here. A text against a null or another kind of value falls
    // through to the held object's own Equals.
    if (text != nullptr && otherText != nullptr)
        return text->value == otherText->value;
    return DefaultValue->Equals(attribute->DefaultValue.Get());
}

int32_t DefaultValueAttribute::GetHashCode() const {
    // Hashes the text rather than its box, in step with Equals: two attributes with separate boxes
    // of the same text are equal and so must hash alike.
    if (const auto* text = dynamic_cast<const System::Boxed<System::String>*>(DefaultValue.Get()))
        return text->value.GetHashCode();
    return DefaultValue != nullptr ? DefaultValue->GetHashCode() : System::Object::GetHashCode();
}

TAVRO_REGISTER_SCRIPT_CLASS(DefaultValueAttribute, "TavroEngine.Internal", kEngineAssembly) {
    klass.Field<&DefaultValueAttribute::DefaultValue>();
    klass.Constructor<System::String>();
}
TAVRO_REGISTER_SCRIPT_CLASS(ExcludeFromDocsAttribute, "TavroEngine.Internal", kEngineAssembly) {}

} // namespace Internal

namespace Serialization {
TAVRO_REGISTER_SCRIPT_CLASS(FormerlySerializedAsAttribute, "TavroEngine.Serialization", kEngineAssembly) {
    // The member is public in C++, but the record lists it to script code as private.
    klass.Field<&FormerlySerializedAsAttribute::m_oldName>(kFieldPrivate);
    klass.Constructor<System::String>();
}
} // namespace Serialization

} // namespace TavroEngine

namespace TavroEngineInternal {

namespace {
// The results are string literals, so the caller neither frees nor copies them to keep them valid.
const char16_t* RuleName(TypeInferenceRules rule) {
    switch (rule) {
    case TypeInferenceRules::TypeReferencedByFirstArgument:
        return u"TypeReferencedByFirstArgument";
    case TypeInferenceRules::TypeReferencedBySecondArgument:
        return u"TypeReferencedBySecondArgument";
    case TypeInferenceRules::ArrayOfTypeReferencedByFirstArgument:
        return u"ArrayOfTypeReferencedByFirstArgument";
    case TypeInferenceRules::TypeOfFirstArgument:
        return u"TypeOfFirstArgument";
    }
    // A value without an enumerator is written as its number, as the runtime names such values.
    return nullptr;
}
} // namespace

// Ends in a text in every case: value 1 gives "TypeReferencedBySecondArgument", while 7, which has
// no enumerator, gives "7".
TypeInferenceRuleAttribute::TypeInferenceRuleAttribute(TypeInferenceRules rule) {
    const char16_t* name = RuleName(rule);
    _rule = name != nullptr ? System::String(name) : System::String(std::to_string(int32_t(rule)).c_str());
}

TAVRO_REGISTER_SCRIPT_CLASS(TypeInferenceRuleAttribute, "TavroEngineInternal", TavroEngine::kEngineAssembly) {
    klass.Field<&TypeInferenceRuleAttribute::_rule>(kFieldPrivate);
    // Only the text constructor is in the record; the one taking the enum is for C++ callers. Both
    // leave their result in _rule, which ToString returns.
    klass.Constructor<System::String>();
}

} // namespace TavroEngineInternal
