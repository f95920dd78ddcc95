#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/object/base/InstanceIDTable.h"
#include "engine/core/object/base/Object.h"
#include "engine/script/api/Object.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ScriptTraits.h"

// The non-template part of Obj<T>: the instance ID, the wrapper address seen last, and the handle's hold on the ID.
// Every handle that names an ID counts once in the ID's slot of the instance-ID table (a relaxed atomic add on
// copy, a subtract on destruction, nothing on move), so unloading unused assets keeps what any handle names,
// wherever the handle lives. The count is kept by ID, not by object: it survives the object's destruction and
// names a file object that is not loaded as well.
class ObjHandleBase {
public:
    int32_t GetInstanceID() const { return m_InstanceID; }
    // Points the handle at another object by ID (serialization stores references this way); it resolves on use.
    void SetInstanceID(int32_t instanceID) {
        if (instanceID != m_InstanceID) {
            InstanceIDTable::AddScriptHold(instanceID);
            InstanceIDTable::ReleaseScriptHold(m_InstanceID);
            m_InstanceID = instanceID;
        }
        m_Wrapper = nullptr;
    }

    ObjHandleBase(const ObjHandleBase& other) noexcept : m_InstanceID(other.m_InstanceID), m_Wrapper(other.m_Wrapper) {
        InstanceIDTable::AddScriptHold(m_InstanceID);
    }
    ObjHandleBase(ObjHandleBase&& other) noexcept : m_InstanceID(other.m_InstanceID), m_Wrapper(other.m_Wrapper) {
        other.m_InstanceID = 0;
        other.m_Wrapper = nullptr;
    }
    ObjHandleBase& operator=(const ObjHandleBase& other) noexcept {
        if (other.m_InstanceID != m_InstanceID) {
            InstanceIDTable::AddScriptHold(other.m_InstanceID);
            InstanceIDTable::ReleaseScriptHold(m_InstanceID);
            m_InstanceID = other.m_InstanceID;
        }
        m_Wrapper = other.m_Wrapper;
        return *this;
    }
    ObjHandleBase& operator=(ObjHandleBase&& other) noexcept {
        if (this != &other) {
            InstanceIDTable::ReleaseScriptHold(m_InstanceID);
            m_InstanceID = other.m_InstanceID;
            m_Wrapper = other.m_Wrapper;
            other.m_InstanceID = 0;
            other.m_Wrapper = nullptr;
        }
        return *this;
    }
    ~ObjHandleBase() { InstanceIDTable::ReleaseScriptHold(m_InstanceID); }

protected:
    ObjHandleBase() = default;
    ObjHandleBase(int32_t instanceID, ScriptingWrapper* wrapper) : m_InstanceID(instanceID), m_Wrapper(wrapper) {
        InstanceIDTable::AddScriptHold(m_InstanceID);
    }

    // The live wrapper of the engine object, or null. The fast path compares addresses only: the remembered
    // wrapper may have been freed, so it is never read before the ID's slot confirms it is still the loaded
    // object's wrapper (the slot mirrors it, so the engine object's memory is not loaded either).
    // The wanted class is asked for only on the slow path (every handle use takes the fast one).
    TavroEngine::Object* GetWrapper(const ScriptClass& (*wanted)()) const {
        if (m_InstanceID == 0)
            return nullptr;
        if (m_Wrapper != nullptr && ::Object::IDToCachedScriptingObject(m_InstanceID) == m_Wrapper)
            return static_cast<TavroEngine::Object*>(m_Wrapper);
        return Resolve(wanted());
    }
    // The same, always in line (GetInline's; the compiler leaves GetWrapper out of line at most call sites).
    [[gnu::always_inline]] TavroEngine::Object* GetWrapperInline(const ScriptClass& (*wanted)()) const {
        if (m_InstanceID == 0)
            return nullptr;
        if (m_Wrapper != nullptr && ::Object::IDToCachedScriptingObject(m_InstanceID) == m_Wrapper) [[likely]]
            return static_cast<TavroEngine::Object*>(m_Wrapper);
        return Resolve(wanted());
    }
    TavroEngine::Object* Resolve(const ScriptClass& wanted) const;
    // A never-set handle throws the runtime's null-reference text; one whose object is gone names the handle's
    // class and the instance ID, so the log says which reference went stale.
    [[noreturn]] void ThrowNullReference(const ScriptClass& wanted) const;

    int32_t m_InstanceID = 0;
    mutable ScriptingWrapper* m_Wrapper = nullptr;
};

// How script code holds an engine object (a game object, a component, a script component, an asset): a handle of
// instance ID and cached wrapper that keeps the object from being unloaded as unused (see ObjHandleBase) but not
// from being destroyed. It compares equal to null once the object is destroyed, and `->` on
// such a handle throws NullReferenceException (with the script runtime's message for a handle that never held an
// object; naming the handle's class and the instance ID for an object that is gone). A handle to an
// object stored in a file that is not loaded loads it on use. Handles may be made, copied and dropped on any
// thread; using one (`->`, `Get`) is for the main thread.
template <class T> class Obj : public ObjHandleBase {
public:
    using ScriptHandleTag = void;
    // What the script runtime's containers store in a handle slot (System::ContainerDetail::EngineObjectHandle).
    using element_type = T;

    Obj() noexcept = default;
    Obj(std::nullptr_t) noexcept {}
    Obj(T* wrapper) noexcept
        : ObjHandleBase(wrapper != nullptr ? wrapper->GetInstanceID() : 0, static_cast<ScriptingWrapper*>(wrapper)) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Obj(const Obj<U>& other) noexcept : ObjHandleBase(other) {}

    static Obj FromInstanceID(int32_t instanceID) {
        Obj handle;
        handle.SetInstanceID(instanceID);
        return handle;
    }

    // The wrapper while the object lives and is a T, else null.
    T* Get() const {
        // Checked here rather than at class scope, so a class can hold a handle of its own (still incomplete) type.
        static_assert(std::is_base_of_v<TavroEngine::Object, T>, "Obj<T> holds engine-object wrappers");
        return static_cast<T*>(GetWrapper(&ScriptClassOf<T>));
    }
    // Get with its fast path always in line, for the few per-object passes that run it for thousands of objects in
    // every frame (elsewhere the call is as cheap as it needs to be).
    [[gnu::always_inline]] T* GetInline() const {
        static_assert(std::is_base_of_v<TavroEngine::Object, T>, "Obj<T> holds engine-object wrappers");
        return static_cast<T*>(GetWrapperInline(&ScriptClassOf<T>));
    }
    // The remembered wrapper as a T, unconfirmed, for a prefetch of its lines only: it may have been freed, so it is
    // never read through (computing its members' addresses reads nothing).
    const T* PrefetchAddress() const { return static_cast<const T*>(static_cast<TavroEngine::Object*>(m_Wrapper)); }
    T* operator->() const {
        T* wrapper = Get();
        if (wrapper == nullptr)
            ThrowNullReference(ScriptClassOf<T>());
        return wrapper;
    }
    T& operator*() const { return *operator->(); }
    // The script language's truth test of an engine object.
    explicit operator bool() const { return Get() != nullptr; }

    // The script `as`: the same object as a U when it is one, else null.
    template <class U> Obj<U> As() const {
        U* wrapper = Obj<U>::FromInstanceID(m_InstanceID).Get();
        return Obj<U>(wrapper);
    }

    // The script cast `(U)obj`: null (or a destroyed object) gives null; a live object that is not a U throws
    // InvalidCastException.
    template <class U> Obj<U> Cast() const {
        TavroEngine::Object* wrapper = Obj<TavroEngine::Object>::FromInstanceID(m_InstanceID).Get();
        if (wrapper == nullptr)
            return nullptr;
        U* typed = dynamic_cast<U*>(wrapper);
        if (typed == nullptr)
            throw System::InvalidCastException();
        return Obj<U>(typed);
    }

    friend bool operator==(const Obj& handle, std::nullptr_t) { return handle.Get() == nullptr; }

private:
    template <class U> friend class Obj;
    explicit Obj(const ObjHandleBase& other) : ObjHandleBase(other) {}
};

// Two dead handles are equal; a dead and a live one are not; two live ones when they name the same object.
template <class A, class B> bool operator==(const Obj<A>& a, const Obj<B>& b) {
    const bool aDead = a.Get() == nullptr;
    const bool bDead = b.Get() == nullptr;
    if (aDead || bDead)
        return aDead && bDead;
    return a.GetInstanceID() == b.GetInstanceID();
}

template <class U> struct ScriptValueTraits<Obj<U>> {
    static ScriptType MakeType() { return {ScriptTypeCode::Class, &ScriptClassOf<U>(), nullptr, true}; }
    static bool From(const ScriptValue& value, Obj<U>& out) {
        if (value.IsNull()) {
            out = nullptr;
            return true;
        }
        if (value.GetKind() != ScriptValueKind::Object)
            return false;
        U* wrapper = dynamic_cast<U*>(value.GetObject().Get());
        out = Obj<U>(wrapper);
        return wrapper != nullptr;
    }
    static ScriptValue To(const Obj<U>& value) {
        U* wrapper = value.Get();
        return wrapper != nullptr ? ScriptValue::FromObject(Ref<System::Object>(wrapper)) : ScriptValue();
    }
};

template <class T> Obj<T> TavroEngine::Object::Instantiate(const Obj<T>& original) {
    CheckNullArgument(original, u"The thing you want to instantiate is null.");
    return Internal_CloneSingle(original).template As<T>();
}

template <class T>
Obj<T> TavroEngine::Object::Instantiate(const Obj<T>& original, const Vector3& position, const Quaternion& rotation) {
    CheckNullArgument(original, u"The prefab you want to instantiate is null.");
    return Internal_InstantiateSingle(original, position, rotation).template As<T>();
}

template <class T> Obj<T> TavroEngine::Object::FindObjectOfType() {
    return FindObjectOfType(&ScriptClassOf<T>()).template Cast<T>();
}

template <class T> Ref<System::Array<Obj<T>>> TavroEngine::Object::FindObjectsOfType() {
    return ConvertObjectArray<T>(FindObjectsOfType(&ScriptClassOf<T>()));
}

template <class T>
Ref<System::Array<Obj<T>>> TavroEngine::Object::ConvertObjectArray(const Ref<System::Array<Obj<Object>>>& rawObjects) {
    if (rawObjects == nullptr)
        return nullptr;
    auto typed = MakeRef<System::Array<Obj<T>>>(rawObjects->Length());
    // A wrong element throws before the copy is handed out; the partly filled copy is dropped.
    for (int32_t i = 0; i < rawObjects->Length(); ++i)
        (*typed)[i] = (*rawObjects)[i].template Cast<T>();
    return typed;
}
