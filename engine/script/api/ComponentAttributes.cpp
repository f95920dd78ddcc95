/*
 * Registers the component attributes with the script runtime, listing the fields and constructors
 * through which they can be made as objects.
 */
#include "engine/script/api/ComponentAttributes.h"

#include "engine/script/api/Object.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

// The one constructor fills m_Type0 only; the other two types stay null unless set as fields.
TAVRO_REGISTER_SCRIPT_CLASS(RequireComponent, "TavroEngine", kEngineAssembly) {
    klass.Field<&RequireComponent::m_Type0>();
    klass.Field<&RequireComponent::m_Type1>();
    klass.Field<&RequireComponent::m_Type2>();
    klass.Constructor<const ScriptClass*>();
}
// A marker: its presence on a class is the whole message, so there is nothing to list. The next
// one is alike.
TAVRO_REGISTER_SCRIPT_CLASS(DisallowMultipleComponent, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(ExecuteInEditMode, "TavroEngine", kEngineAssembly) {}
// The form without an order leaves m_Ordering at 0.
TAVRO_REGISTER_SCRIPT_CLASS(AddComponentMenu, "TavroEngine", kEngineAssembly) {
    klass.Field<&AddComponentMenu::m_AddComponentMenu>();
    klass.Field<&AddComponentMenu::m_Ordering>();
    klass.Constructor<System::String>();
    klass.Constructor<System::String, int32_t>();
}
TAVRO_REGISTER_SCRIPT_CLASS(ContextMenu, "TavroEngine", kEngineAssembly) {
    klass.Field<&ContextMenu::m_ItemName>();
    klass.Constructor<System::String>();
}

} // namespace TavroEngine
