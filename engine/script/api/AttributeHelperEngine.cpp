/*
 * Answers questions about the attributes on script component classes: which components they
 * require, whether several copies are disallowed and whether they run in edit mode. Each query
 * walks from the given class up through its parents and stops before ScriptBehaviour, so
 * attributes there are not considered.
 */
#include "engine/script/api/AttributeHelperEngine.h"

#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/api/Object.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

namespace {

constexpr const char* kRequireComponent = "TavroEngine.RequireComponent";

// True for the script component base class, where every walk stops.
bool IsWalkEnd(const ScriptClass* klass) {
    // The null test ends the walk for a null argument and for a class that doesn't derive from
    // ScriptBehaviour.
    return klass == nullptr || klass == GetCommonScriptingClasses().scriptBehaviour;
}

const ScriptClass* RequiredType(const ScriptAttribute& attribute, size_t index) {
    // A missing argument and one that isn't a type both give null, so callers can ask for slots 0
    // to 2 without checking the count.
    if (index >= attribute.arguments.size())
        return nullptr;
    const ScriptValue& argument = attribute.arguments[index];
    return argument.GetKind() == ScriptValueKind::Type ? argument.GetClassArgument() : nullptr;
}

int CountRequirements(const ScriptClass& klass) {
    int count = 0;
    for (const ScriptAttribute& attribute : klass.attributes)
        count += attribute.typeName == kRequireComponent ? 1 : 0;
    return count;
}

// The script form of GetRequiredComponents for calls by name: `Type[]`, null when nothing is required.
Ref<System::Array<const ScriptClass*>> GetRequiredComponentsArray(const ScriptClass* klass) {
    const std::optional<std::vector<const ScriptClass*>> required = AttributeHelperEngine::GetRequiredComponents(klass);
    if (!required.has_value())
        return nullptr;
    return MakeRef<System::Array<const ScriptClass*>>(required->begin(), required->end());
}

} // namespace

std::optional<std::vector<const ScriptClass*>> AttributeHelperEngine::GetRequiredComponents(const ScriptClass* klass) {
    std::optional<std::vector<const ScriptClass*>> result;
    for (const ScriptClass* current = klass; !IsWalkEnd(current); current = current->parent) {
        for (const ScriptAttribute& attribute : current->attributes) {
            if (attribute.typeName != kRequireComponent)
                continue;
            if (!result.has_value()) {
                const ScriptClass* scriptBehaviour = GetCommonScriptingClasses().scriptBehaviour;
                // Special shape for a lone attribute on a direct child of ScriptBehaviour when
                // nothing was found lower down: always three entries, with nulls for unused slots.
                // One attribute requiring A gives {A, null, null}, so callers must skip nulls.
                if (CountRequirements(*current) == 1 && scriptBehaviour != nullptr &&
                    current->parent == scriptBehaviour)
                    return std::vector<const ScriptClass*>{RequiredType(attribute, 0), RequiredType(attribute, 1),
                                                           RequiredType(attribute, 2)};
                result.emplace();
            }
            // The general case leaves nulls out: attributes (A) and (B, C) on one class give {A,
            // B, C}. Derived classes come before their parents, and duplicates are kept.
            for (size_t i = 0; i < 3; ++i)
                if (const ScriptClass* type = RequiredType(attribute, i))
                    result->push_back(type);
        }
    }
    return result;
}

const ScriptClass* AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(const ScriptClass* type) {
    // The farthest class from `type` that is still below ScriptBehaviour comes first.
    const ScriptClass* found = nullptr;
    for (const ScriptClass* current = type; !IsWalkEnd(current); current = current->parent)
        if (current->HasAttribute("TavroEngine.DisallowMultipleComponent"))
            found = current;
    // With C deriving from B, B from A and A from ScriptBehaviour, marks on both C and A give A,
    // because later matches overwrite earlier ones. No mark gives null.
    return found;
}

bool AttributeHelperEngine::CheckIsEditorScript(const ScriptClass* klass) {
    for (const ScriptClass* current = klass; !IsWalkEnd(current); current = current->parent)
        if (current->HasAttribute("TavroEngine.ExecuteInEditMode"))
            return true;
    return false;
}

TAVRO_REGISTER_SCRIPT_CLASS(AttributeHelperEngine, "TavroEngine", kEngineAssembly) {
    klass.Method<&AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion>();
    // Registers the array wrapper under the member's name, so calls by name get a script array or
    // null instead of a std::optional.
    klass.Method("GetRequiredComponents", &GetRequiredComponentsArray);
    klass.Method<&AttributeHelperEngine::CheckIsEditorScript>();
}

} // namespace TavroEngine
