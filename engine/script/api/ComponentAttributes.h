#pragma once

#include <cstdint>

#include "platform/runtime/CoreLibrary.h"
#include "platform/runtime/ScriptTraits.h"

// The attributes a script component class carries for the engine: what it needs on its game object, whether it may
// appear twice, whether it runs outside play mode, and the editor's menu entries (HideInInspector is with the field
// attributes in Attributes.h). Classes attach them to their records by name with their arguments
// (`klass.ClassAttribute("TavroEngine.RequireComponent", {ScriptValue::FromType(&Light::StaticClass())})`), which
// AttributeHelperEngine reads; these classes are the attributes as objects, made with the same arguments.
namespace TavroEngine {

class RequireComponent : public System::Attribute {
    TAVRO_SCRIPT_CLASS(RequireComponent, System::Attribute)
    RequireComponent() = default;
    explicit RequireComponent(const ScriptClass* requiredComponent) : m_Type0(requiredComponent) {}
    const ScriptClass* m_Type0 = nullptr;
    const ScriptClass* m_Type1 = nullptr;
    const ScriptClass* m_Type2 = nullptr;
};

class DisallowMultipleComponent : public System::Attribute {
    TAVRO_SCRIPT_CLASS(DisallowMultipleComponent, System::Attribute)
};

class ExecuteInEditMode : public System::Attribute {
    TAVRO_SCRIPT_CLASS(ExecuteInEditMode, System::Attribute)
};

class AddComponentMenu : public System::Attribute {
    TAVRO_SCRIPT_CLASS(AddComponentMenu, System::Attribute)
    AddComponentMenu() = default;
    explicit AddComponentMenu(System::String menuName) : m_AddComponentMenu(std::move(menuName)) {}
    AddComponentMenu(System::String menuName, int32_t order)
        : m_AddComponentMenu(std::move(menuName)), m_Ordering(order) {}
    System::String m_AddComponentMenu;
    int32_t m_Ordering = 0;
};

class ContextMenu : public System::Attribute {
    TAVRO_SCRIPT_CLASS(ContextMenu, System::Attribute)
    ContextMenu() = default;
    explicit ContextMenu(System::String name) : m_ItemName(std::move(name)) {}
    System::String m_ItemName;
};

} // namespace TavroEngine
