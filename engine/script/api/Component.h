#pragma once

#include <concepts>

#include "engine/script/Obj.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/SendMessageOptions.h"

namespace TavroEngine {

class GameObject;
class Light;
class Transform;

// The object form of a message value: texts as strings, everything else boxed.
template <class V> Ref<System::Object> BoxMessageValue(const V& value) {
    if constexpr (std::is_convertible_v<const V&, System::String>)
        return ToScriptValue(System::String(value)).ToObject();
    else
        return ToScriptValue(value).ToObject();
}

// The script-side base of everything attached to a game object. The lookups take the script API's types as
// class records (`typeof(Camera)` is `&Camera::StaticClass()`); the typed forms take the class as a template
// argument.
class Component : public Object {
    TAVRO_SCRIPT_CLASS(Component, Object)

    // The transform of the game object; raises TavroException when the component is attached to none.
    Obj<Transform> transform();
    // The game object, or null when the component is attached to none.
    Obj<GameObject> gameObject();
    Obj<Light> light();

    // The first component of the class or a class derived from it on the same game object, or null.
    Obj<Component> GetComponent(const ScriptClass* type);
    template <class T> Obj<T> GetComponent() { return GetComponent(&ScriptClassOf<T>()).template As<T>(); }

    System::String tag();
    void set_tag(System::String value);

    // Calls the named method on every script component of the game object that has it.
    void SendMessage(System::String methodName, const Ref<System::Object>& value, SendMessageOptions options);
    void SendMessage(System::String methodName, const Ref<System::Object>& value);
    void SendMessage(System::String methodName);
    void SendMessage(System::String methodName, SendMessageOptions options);
    // A value of any other kind (a number, a string, an engine object) is boxed.
    template <class V>
    requires(!std::convertible_to<V, Ref<System::Object>> && !std::same_as<V, SendMessageOptions>) void SendMessage(
        System::String methodName, const V& value, SendMessageOptions options = SendMessageOptions::RequireReceiver) {
        SendMessage(std::move(methodName), BoxMessageValue(value), options);
    }
    // The same on the game object and then on every game object below it.
    void BroadcastMessage(System::String methodName, const Ref<System::Object>& parameter, SendMessageOptions options);
    void BroadcastMessage(System::String methodName, const Ref<System::Object>& parameter);
    void BroadcastMessage(System::String methodName);
    void BroadcastMessage(System::String methodName, SendMessageOptions options);
    template <class V>
    requires(!std::convertible_to<V, Ref<System::Object>> &&
             !std::same_as<V, SendMessageOptions>) void BroadcastMessage(System::String methodName, const V& value,
                                                                         SendMessageOptions options =
                                                                             SendMessageOptions::RequireReceiver) {
        BroadcastMessage(std::move(methodName), BoxMessageValue(value), options);
    }
};

} // namespace TavroEngine
