#pragma once

#include <cstdint>

#include "platform/runtime/ScriptTraits.h"

// The attributes a script component class carries for the engine: what it needs on its game object, whether it may
// appear twice, whether it runs outside play mode, and the editor's menu entries (HideInInspector is with the field
// attributes in Attributes.h). Classes attach them to their records by name with their arguments
// (`klass.ClassAttribute("TavroEngine.RequireComponent", {ScriptValue::FromType(&Light::StaticClass())})`), which
// AttributeHelperEngine reads; these classes are the attributes as objects, made with the same arguments.
namespace TavroEngine {

class RequireComponent : public System::Object {
    TAVRO_SCRIPT_CLASS(RequireComponent, System::Object)
    RequireComponent() = default;
    explicit RequireComponent(const ScriptClass* requiredComponent) : m_Type0(requiredComponent) {}
    const ScriptClass* m_Type0 = nullptr;
    const ScriptClass* m_Type1 = nullptr;
    const ScriptClass* m_Type2 = nullptr;
};

class DisallowMultipleComponent : public System::Object {
    TAVRO_SCRIPT_CLASS(DisallowMultipleComponent, System::Object)
};

class ExecuteInEditMode : public System::Object {
    TAVRO_SCRIPT_CLASS(ExecuteInEditMode, System::Object)
};

class AddComponentMenu : public System::Object {
    TAVRO_SCRIPT_CLASS(AddComponentMenu, System::Object)
    AddComponentMenu() = default;
    explicit AddComponentMenu(System::String menuName) : m_AddComponentMenu(std::move(menuName)) {}
    AddComponentMenu(System::String menuName, int32_t order)
        : m_AddComponentMenu(std::move(menuName)), m_Ordering(order) {}
    System::String m_AddComponentMenu;
    int32_t m_Ordering = 0;
};

class ContextMenu : public System::Object {
    TAVRO_SCRIPT_CLASS(ContextMenu, System::Object)
    ContextMenu() = default;
    explicit ContextMenu(System::String name) : m_ItemName(std::move(name)) {}
    System::String m_ItemName;
};

} // namespace TavroEngine
