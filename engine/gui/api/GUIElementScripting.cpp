/*
 * Forwards the script-side GUI members to engine functions found by name. Each member keeps a
 * function-local static InternalCall made from a signature string and calls it with this as the
 * first argument, so the string and the function pointer type must agree. Structs such as Color go
 * by address, as the & in their signatures says.
 */
#include "engine/gui/api/GUIElementScripting.h"

#include "engine/script/InternalCalls.h"
#include "engine/script/api/GameObject.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

void GUIText::set_text(System::String value) {
    static InternalCall<void (*)(GUIText*, System::String)> s_Call("TavroEngine.GUIText::set_text(System.String)");
    s_Call.Get()(this, std::move(value));
}
void GUIText::set_color(Color value) {
    static InternalCall<void (*)(GUIText*, Color*)> s_Call("TavroEngine.GUIText::INTERNAL_set_color(TavroEngine.Color&)");
    s_Call.Get()(this, &value);
}
Obj<GUIElement> GUILayer::HitTest(Vector3 screenPosition) {
    static InternalCall<Object* (*)(GUILayer*, Vector3*)> s_Call(
        "TavroEngine.GUILayer::INTERNAL_CALL_HitTest(TavroEngine.GUILayer,TavroEngine.Vector3&)");
    // The call answers a plain Object pointer, which is wrapped and then narrowed to GUIElement.
    return Obj<Object>(s_Call.Get()(this, &screenPosition)).As<GUIElement>();
}

TAVRO_REGISTER_SCRIPT_CLASS(GUIElement, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(GUIText, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(GUILayer, "TavroEngine", kEngineAssembly) {}

// The component shortcuts that answer with this class (declared on Component and GameObject).
Obj<GUIText> Component::guiText() {
    static InternalCall<Component* (*)(Component*)> s_Call("TavroEngine.Component::get_guiText()");
    return Obj<Component>(s_Call.Get()(this)).As<GUIText>();
}

} // namespace TavroEngine
