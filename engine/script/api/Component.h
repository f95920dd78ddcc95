#pragma once

#include <concepts>
#include <tuple>
#include <type_traits>

#include "engine/script/ComponentResultList.h"
#include "engine/script/Obj.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/SendMessageOptions.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/List.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

class Animation;
class AudioSource;
class Camera;
class Collider;
class GameObject;
class GUIText;
class Light;
class ParticleSystem;
class Renderer;
class Rigidbody;
class Transform;

// The object form of a message value: texts as strings, everything else boxed.
template <class V> Ref<System::Object> BoxMessageValue(const V& value) {
    if constexpr (std::is_convertible_v<const V&, System::String>)
        return ToScriptValue(System::String(value)).ToObject();
    else
        return ToScriptValue(value).ToObject();
}

// Whether a message value of type V can reach a method parameter of type P the way a message's argument is
// converted: C++ conversions, numbers into numbers and enums, and object references (checked at run time).
template <class T> struct IsMessageObjectHandle : std::false_type {};
template <class U> struct IsMessageObjectHandle<Ref<U>> : std::true_type {};
template <class U> struct IsMessageObjectHandle<Obj<U>> : std::true_type {};
template <class V, class P>
inline constexpr bool kMessageValueFits =
    std::is_convertible_v<const V&, P> ||
    (std::is_arithmetic_v<V> && (std::is_arithmetic_v<P> || std::is_enum_v<P>)) ||
    (IsMessageObjectHandle<V>::value && IsMessageObjectHandle<P>::value);

// The value of a typed message (its first argument unless that is the options) against the method's parameter.
template <auto Method, class... A> constexpr bool TypedMessageValueFits() {
    if constexpr (!std::is_member_function_pointer_v<decltype(Method)> || sizeof...(A) == 0) {
        return true;
    } else {
        using Traits = ScriptClassDetail::MemberFunctionTraits<decltype(Method)>;
        using Value = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
        if constexpr (Traits::kParameterCount != 1 || std::is_same_v<Value, SendMessageOptions>)
            return true;
        else
            return kMessageValueFits<std::decay_t<Value>, std::tuple_element_t<0, typename Traits::Parameters>>;
    }
}

// The name a typed message goes out by, converted once; a message carries at most one argument, so the method takes
// at most one.
template <auto Method> const System::String& TypedMessageName() {
    if constexpr (std::is_member_function_pointer_v<decltype(Method)>)
        static_assert(ScriptClassDetail::MemberFunctionTraits<decltype(Method)>::kParameterCount <= 1,
                      "a message carries at most one argument, and the method takes more");
    static const System::String name(TypedScriptMethodName<Method>());
    return name;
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
    // The component shortcuts: the game object's first component of the kind, or null. Each is defined beside its
    // class's script API (camera and renderer in engine/render/api, animation, audio, particleSystem and guiText in
    // their modules' api folders), so a caller includes that class's header to use the result.
    Obj<Rigidbody> rigidbody();
    Obj<Camera> camera();
    Obj<Light> light();
    Obj<Animation> animation();
    Obj<Renderer> renderer();
    Obj<AudioSource> audio();
    Obj<GUIText> guiText();
    Obj<Collider> collider();
    Obj<ParticleSystem> particleSystem();

    // The first component of the class or a class derived from it on the same game object, or null.
    Obj<Component> GetComponent(const ScriptClass* type);
    template <class T> Obj<T> GetComponent() { return GetComponent(&ScriptClassOf<T>()).template As<T>(); }
    // The game object's GetComponentInChildren; NullReferenceException when the component has no game object.
    Obj<Component> GetComponentInChildren(const ScriptClass* t);
    template <class T> Obj<T> GetComponentInChildren() {
        return GetComponentInChildren(&ScriptClassOf<T>()).template As<T>();
    }

    // Every match on the game object (inactive or not), in component order; a new array, never null, whose element
    // type is the search type (for a type a typed form registered, ComponentArrayElement; Component otherwise).
    Ref<System::Object> GetComponentsWithCorrectReturnType(const ScriptClass* type);
    // The same kind of search, into the caller's list (see GameObject::GetComponentsForListInternal); never
    // towards the parents.
    void GetComponentsForListInternal(const ScriptClass* searchType, const ScriptClass* listElementType,
                                      bool recursive, bool includeInactive, ComponentResultList* resultList);
    void GetComponents(const ScriptClass* type, const Ref<System::Collections::Generic::List<Obj<Component>>>& results);

    template <class T> Ref<System::Array<Obj<T>>> GetComponents();
    template <class T> void GetComponents(const Ref<System::Collections::Generic::List<Obj<T>>>& results) {
        GetComponentsIntoList<T>(false, true, results);
    }
    // The game object's GetComponentsInChildren; NullReferenceException when the component has no game object.
    template <class T> Ref<System::Array<Obj<T>>> GetComponentsInChildren(bool includeInactive = false);
    template <class T> void GetComponentsInChildren(const Ref<System::Collections::Generic::List<Obj<T>>>& results) {
        GetComponentsInChildren<T>(false, results);
    }
    template <class T>
    void GetComponentsInChildren(bool includeInactive, const Ref<System::Collections::Generic::List<Obj<T>>>& result);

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
    // Typed forms: the method is named by its member (`SendMessage<&mbEnemy::Hit>(10)`), so a call cannot go out
    // by a name no class registered (TypedScriptMethodName registers the member); otherwise as by name.
    template <auto Method, class... A> void SendMessage(A&&... arguments) {
        static_assert(TypedMessageValueFits<Method, A...>(),
                      "the message's value does not convert to the method's parameter");
        SendMessage(TypedMessageName<Method>(), std::forward<A>(arguments)...);
    }
    template <auto Method, class... A> void BroadcastMessage(A&&... arguments) {
        static_assert(TypedMessageValueFits<Method, A...>(),
                      "the message's value does not convert to the method's parameter");
        BroadcastMessage(TypedMessageName<Method>(), std::forward<A>(arguments)...);
    }

private:
    template <class T>
    void GetComponentsIntoList(bool recursive, bool includeInactive,
                               const Ref<System::Collections::Generic::List<Obj<T>>>& results) {
        if (results == nullptr) {
            GetComponentsForListInternal(&ScriptClassOf<T>(), &ScriptClassOf<T>(), recursive, includeInactive, nullptr);
            return;
        }
        ComponentResultListOf<T> list(*results);
        GetComponentsForListInternal(&ScriptClassOf<T>(), &ScriptClassOf<T>(), recursive, includeInactive, &list);
    }
};

} // namespace TavroEngine
