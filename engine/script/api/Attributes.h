#pragma once

#include <cstdint>

#include "platform/runtime/CoreLibrary.h"
#include "platform/runtime/ScriptTraits.h"

// The attribute classes of the script API that carry data but no behaviour. Script classes attach attributes to
// their records by full class name (ScriptClassBuilder::Attribute); these classes exist so that the names resolve
// and that script code can make them with their data.
namespace TavroEngine {

class WrapperlessIcall : public System::Attribute {
    TAVRO_SCRIPT_CLASS(WrapperlessIcall, System::Attribute)
};
class WritableAttribute : public System::Attribute {
    TAVRO_SCRIPT_CLASS(WritableAttribute, System::Attribute)
};
class AssemblyIsEditorAssembly : public System::Attribute {
    TAVRO_SCRIPT_CLASS(AssemblyIsEditorAssembly, System::Attribute)
};
class SelectionBaseAttribute : public System::Attribute {
    TAVRO_SCRIPT_CLASS(SelectionBaseAttribute, System::Attribute)
};
// Field and class attributes the script-field serializer tests by name.
class SerializeField : public System::Attribute {
    TAVRO_SCRIPT_CLASS(SerializeField, System::Attribute)
};
// Kept for old scripts: a script class marked with it is told the preferred form when it is compiled.
class [[deprecated("Use SerializeField on the private variables that you want to be serialized instead")]]
SerializePrivateVariables : public System::Attribute {
    TAVRO_SCRIPT_CLASS(SerializePrivateVariables, System::Attribute)
};
class HideInInspector : public System::Attribute {
    TAVRO_SCRIPT_CLASS(HideInInspector, System::Attribute)
};
// The interface of classes that run code around the storing of their fields: the field serializer calls the
// implementing class's OnBeforeSerialize before it writes them and OnAfterDeserialize after it has read them.
struct ISerializationCallbackReceiver {
    using ScriptSuper = void;
    static const ScriptClass& StaticClass();
};

// Markers on script classes and members in the script type information; nothing reads them at run time.
class NotConvertedAttribute : public System::Attribute {
    TAVRO_SCRIPT_CLASS(NotConvertedAttribute, System::Attribute)
};
class NotRenamedAttribute : public System::Attribute {
    TAVRO_SCRIPT_CLASS(NotRenamedAttribute, System::Attribute)
};

class PropertyAttribute : public System::Attribute {
    TAVRO_SCRIPT_CLASS(PropertyAttribute, System::Attribute)
};
class TooltipAttribute : public PropertyAttribute {
    TAVRO_SCRIPT_CLASS(TooltipAttribute, PropertyAttribute)
    TooltipAttribute() = default;
    explicit TooltipAttribute(System::String tooltip_) : tooltip(std::move(tooltip_)) {}
    System::String tooltip;
};
class SpaceAttribute : public PropertyAttribute {
    TAVRO_SCRIPT_CLASS(SpaceAttribute, PropertyAttribute)
    SpaceAttribute() = default;
    explicit SpaceAttribute(float height_) : height(height_) {}
    float height = 0.0f;
};
class RangeAttribute : public PropertyAttribute {
    TAVRO_SCRIPT_CLASS(RangeAttribute, PropertyAttribute)
    RangeAttribute() = default;
    RangeAttribute(float min_, float max_) : min(min_), max(max_) {}
    float min = 0.0f;
    float max = 0.0f;
};
class MultilineAttribute : public PropertyAttribute {
    TAVRO_SCRIPT_CLASS(MultilineAttribute, PropertyAttribute)
    MultilineAttribute() = default;
    explicit MultilineAttribute(int32_t lines_) : lines(lines_) {}
    int32_t lines = 0;
};
class TextAreaAttribute : public PropertyAttribute {
    TAVRO_SCRIPT_CLASS(TextAreaAttribute, PropertyAttribute)
    TextAreaAttribute() = default;
    TextAreaAttribute(int32_t minLines_, int32_t maxLines_) : minLines(minLines_), maxLines(maxLines_) {}
    int32_t minLines = 0;
    int32_t maxLines = 0;
};

namespace Internal {
class DefaultValueAttribute : public System::Attribute {
    TAVRO_SCRIPT_CLASS(DefaultValueAttribute, System::Attribute)
    DefaultValueAttribute() = default;
    explicit DefaultValueAttribute(System::String value);
    // Equal to another DefaultValueAttribute with an equal value (two null values are equal).
    bool Equals(const System::Object* other) const override;
    int32_t GetHashCode() const override;
    Ref<System::Object> DefaultValue;
};
class ExcludeFromDocsAttribute : public System::Attribute {
    TAVRO_SCRIPT_CLASS(ExcludeFromDocsAttribute, System::Attribute)
};
} // namespace Internal

namespace Serialization {
class FormerlySerializedAsAttribute : public System::Attribute {
    TAVRO_SCRIPT_CLASS(FormerlySerializedAsAttribute, System::Attribute)
    FormerlySerializedAsAttribute() = default;
    explicit FormerlySerializedAsAttribute(System::String oldName) : m_oldName(std::move(oldName)) {}
    System::String m_oldName;
};
} // namespace Serialization

} // namespace TavroEngine

namespace TavroEngineInternal {

enum class TypeInferenceRules : int32_t {
    TypeReferencedByFirstArgument = 0,
    TypeReferencedBySecondArgument = 1,
    ArrayOfTypeReferencedByFirstArgument = 2,
    TypeOfFirstArgument = 3,
};

class TypeInferenceRuleAttribute : public System::Attribute {
    TAVRO_SCRIPT_CLASS(TypeInferenceRuleAttribute, System::Attribute)
    TypeInferenceRuleAttribute() = default;
    explicit TypeInferenceRuleAttribute(System::String rule) : _rule(std::move(rule)) {}
    // The enumerator's name becomes the rule.
    explicit TypeInferenceRuleAttribute(TypeInferenceRules rule);
    System::String ToString() const override { return _rule; }
    System::String _rule;
};

} // namespace TavroEngineInternal
