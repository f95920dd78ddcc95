#pragma once

#include <concepts>
#include <initializer_list>

#include "engine/script/ComponentResultList.h"
#include "engine/script/Obj.h"
#include "engine/script/api/Component.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/SendMessageOptions.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/List.h"

namespace TavroEngine {

class AnimationClip;
class Light;
class Transform;

// The script-side game object. Script code creates one with Create (the script API's constructors; the C++ default
// constructor only makes the bare wrapper the engine attaches to an existing game object).
class GameObject : public Object {
    TAVRO_SCRIPT_CLASS(GameObject, Object)

    // A new game object with a transform, named "New Game Object" for a null name, then the components of the
    // listed classes added in order.
    static Obj<GameObject> Create();
    static Obj<GameObject> Create(System::String name);
    static Obj<GameObject> Create(System::String name, std::initializer_list<const ScriptClass*> components);
    // Binds `self`, a wrapper not yet attached, to a new game object.
    static void Internal_CreateGameObject(GameObject* self, System::String name);

    // The first active game object matching the "/"-separated path, or null.
    static Obj<GameObject> Find(System::String name);
    // An active game object with the tag, or null; an undefined tag raises TavroException.
    static Obj<GameObject> FindGameObjectWithTag(System::String tag);

    Obj<Component> GetComponent(const ScriptClass* type);
    template <class T> Obj<T> GetComponent() { return GetComponent(&ScriptClassOf<T>()).template As<T>(); }
    // Depth first: this game object (when active in the hierarchy), then its children's subtrees in child order.
    Obj<Component> GetComponentInChildren(const ScriptClass* type);
    template <class T> Obj<T> GetComponentInChildren() {
        return GetComponentInChildren(&ScriptClassOf<T>()).template As<T>();
    }

    // Every match on this game object, or (recursive) on it and its descendants depth first, or (recursive and
    // reverse) on it and its ancestors up to the root; inactive game objects only with includeInactive. The array
    // is new, never null: an array of Component, or with isGenericTypeArray an array of the search type (for a
    // type a typed form registered, ComponentArrayElement; of Component otherwise).
    Ref<System::Object> GetComponentsInternal(const ScriptClass* type, bool isGenericTypeArray, bool recursive,
                                              bool includeInactive, bool reverse);
    // The same search into the caller's list (ArgumentException "The results list cannot be null" for none): the
    // list's storage is reused when it is long enough, its count becomes the number found.
    void GetComponentsForListInternal(const ScriptClass* searchType, const ScriptClass* listElementType,
                                      bool recursive, bool includeInactive, bool reverse,
                                      ComponentResultList* resultList);

    // The array forms hand back the search's own array, typed T (no copy).
    template <class T> Ref<System::Array<Obj<T>>> GetComponents() {
        return AsComponentArray<T>(GetComponentsInternal(ComponentArrayElement<T>(), true, false, true, false));
    }
    template <class T> void GetComponents(const Ref<System::Collections::Generic::List<Obj<T>>>& results) {
        GetComponentsIntoList<T>(false, true, false, results);
    }
    template <class T> Ref<System::Array<Obj<T>>> GetComponentsInChildren(bool includeInactive = false) {
        return AsComponentArray<T>(
            GetComponentsInternal(ComponentArrayElement<T>(), true, true, includeInactive, false));
    }
    template <class T>
    void GetComponentsInChildren(bool includeInactive, const Ref<System::Collections::Generic::List<Obj<T>>>& results) {
        GetComponentsIntoList<T>(true, includeInactive, false, results);
    }
    // Toward the root there is only the list form (the script API has no array form of this search).
    template <class T>
    void GetComponentsInParent(bool includeInactive, const Ref<System::Collections::Generic::List<Obj<T>>>& results) {
        GetComponentsIntoList<T>(true, includeInactive, true, results);
    }
    // The list forms: T is both the search type and the list's element type; a null list reaches the binding as
    // null, which raises.
    template <class T>
    void GetComponentsIntoList(bool recursive, bool includeInactive, bool reverse,
                               const Ref<System::Collections::Generic::List<Obj<T>>>& results) {
        if (results == nullptr) {
            GetComponentsForListInternal(&ScriptClassOf<T>(), &ScriptClassOf<T>(), recursive, includeInactive, reverse,
                                         nullptr);
            return;
        }
        ComponentResultListOf<T> list(*results);
        GetComponentsForListInternal(&ScriptClassOf<T>(), &ScriptClassOf<T>(), recursive, includeInactive, reverse,
                                     &list);
    }

    Obj<Component> AddComponent(const ScriptClass* componentType);
    template <class T> Obj<T> AddComponent() { return AddComponent(&ScriptClassOf<T>()).template As<T>(); }
    Obj<Component> Internal_AddComponentWithType(const ScriptClass* componentType);
    Obj<Component> AddComponent(System::String className);

    Obj<Transform> transform();
    // The component shortcuts, as Component's (defined beside each class's script API).
    Obj<Camera> camera();
    Obj<Light> light();
    Obj<Animation> animation();
    Obj<Renderer> renderer();
    Obj<AudioSource> audio();
    Obj<Collider> collider();
    Obj<ParticleSystem> particleSystem();
    Obj<GameObject> gameObject() { return Obj<GameObject>(this); }
    // Poses the hierarchy as the clip describes it at `time` (the clip's own wrap mode), without playing it; defined
    // beside the animation script API.
    void SampleAnimation(Obj<AnimationClip> clip, float time);

    int32_t layer();
    void set_layer(int32_t value);
    bool active();
    bool activeSelf();
    bool activeInHierarchy();
    void SetActive(bool value);
    void SetActiveRecursively(bool state);
    void set_isStatic(bool value);
    void set_tag(System::String value);

    void SendMessage(System::String methodName, const Ref<System::Object>& value, SendMessageOptions options);
    void SendMessage(System::String methodName, const Ref<System::Object>& value);
    void SendMessage(System::String methodName);
    void SendMessage(System::String methodName, SendMessageOptions options);
    template <class V>
    requires(!std::convertible_to<V, Ref<System::Object>> && !std::same_as<V, SendMessageOptions>) void SendMessage(
        System::String methodName, const V& value, SendMessageOptions options = SendMessageOptions::RequireReceiver) {
        SendMessage(std::move(methodName), BoxMessageValue(value), options);
    }
    // Typed forms: the method is named by its member (`SendMessage<&mbEnemy::Hit>(10)`), so a call cannot go out
    // by a name no class registered (TypedScriptMethodName registers the member); otherwise as by name.
    template <auto Method, class... A> void SendMessage(A&&... arguments) {
        static_assert(TypedMessageValueFits<Method, A...>(),
                      "the message's value does not convert to the method's parameter");
        SendMessage(TypedMessageName<Method>(), std::forward<A>(arguments)...);
    }
};

// The typed forms of Component that go through its game object.
template <class T> Ref<System::Array<Obj<T>>> Component::GetComponents() {
    return AsComponentArray<T>(GetComponentsWithCorrectReturnType(ComponentArrayElement<T>()));
}

template <class T> Ref<System::Array<Obj<T>>> Component::GetComponentsInChildren(bool includeInactive) {
    return gameObject()->template GetComponentsInChildren<T>(includeInactive);
}

template <class T>
void Component::GetComponentsInChildren(bool includeInactive,
                                        const Ref<System::Collections::Generic::List<Obj<T>>>& result) {
    gameObject()->template GetComponentsInChildren<T>(includeInactive, result);
}

} // namespace TavroEngine
