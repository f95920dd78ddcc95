#pragma once

#include <atomic>
#include <cstdint>
#include <type_traits>

#include "platform/runtime/Ref.h"
#include "platform/runtime/String.h"

struct ScriptClass;

template <class T> class ScriptClassBuilder;

// Declares a script class in its class body (after the class registers with TAVRO_REGISTER_SCRIPT_CLASS, see
// ScriptClassBuilder.h); leaves access public. ParentName must be the nearest C++ base that is a script class:
// registration checks it (TavroNearestScriptClass finds that base by overload resolution over every script base's
// declaration). The builder is a friend so that messages found at compile time may be private.
#define TAVRO_SCRIPT_CLASS(ClassName, ParentName)                                                                      \
public:                                                                                                                \
    using ScriptSuper = ParentName;                                                                                    \
    using ScriptDeclaredClass = ClassName;                                                                             \
    static const ScriptClass& StaticClass();                                                                           \
    const ScriptClass& GetScriptClass() const override {                                                               \
        return StaticClass();                                                                                          \
    }                                                                                                                  \
    template <class TavroScriptDerived>                                                                                \
        requires(!std::is_same_v<TavroScriptDerived, ClassName>)                                                       \
    friend ClassName* TavroNearestScriptClass(TavroScriptDerived*, ClassName*);                                        \
    friend class ::ScriptClassBuilder<ClassName>;

// In the body of a class that derives from a script class and stands for it rather than being a script class of its
// own: an implementation that engine code makes behind a script type (the enumerator a script method returns).
// It answers to its base's record everywhere, so it must never be a component, a field's class or a class looked
// up by name; the line says so where the class is written, instead of the refusal for a missing class line.
#define TAVRO_SCRIPT_STANDS_FOR_BASE(ClassName)                                                                        \
public:                                                                                                                \
    using ScriptDeclaredClass = ClassName;

namespace System {

struct ObjectWeakRecord;

// The root of every script reference object (plain classes, engine-object wrappers, script component instances,
// boxes, enumerators). It carries the intrusive reference count that Ref<T> drives; an object is deleted when its
// last Ref goes away, on the thread that drops it (there is no collector and no finaliser thread). Cycles of Refs
// leak: back references use Obj<T> or a weak reference.
class Object {
public:
    template <class Derived>
        requires(!std::is_same_v<Derived, Object>)
    friend Object* TavroNearestScriptClass(Derived*, Object*);

    Object() noexcept = default;
    // A copy is a new object with its own count.
    Object(const Object&) noexcept {}
    Object& operator=(const Object&) noexcept { return *this; }
    virtual ~Object();

    void Retain() const noexcept { m_RefCount.fetch_add(1, std::memory_order_relaxed); }
    void Release() const noexcept {
        // Once a weak reference exists, the last release and a weak lock are ordered by the weak record's lock.
        if (m_Weak.load(std::memory_order_acquire) != nullptr)
            ReleaseObserved();
        else if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }
    int32_t GetRefCount() const noexcept { return m_RefCount.load(std::memory_order_relaxed); }

    // Whether the object stands for an engine object that was destroyed (its engine side reads null). Coroutines
    // of such an object end instead of resuming.
    virtual bool IsDestroyedEngineObject() const noexcept { return false; }

    // The registered class of the object's most derived script class.
    virtual const ScriptClass& GetScriptClass() const;
    static const ScriptClass& StaticClass();

    // The script runtime's defaults: the full class name, identity, an address-based hash.
    virtual String ToString() const;
    virtual bool Equals(const Object* other) const { return this == other; }
    virtual int32_t GetHashCode() const;

    // Liveness walks: reports every object this one holds outside its registered fields (array elements, list
    // items). Containers override it; plain objects hold nothing beyond their fields.
    using ReferenceVisitor = void (*)(Object* referenced, void* userData);
    virtual void VisitReferences(ReferenceVisitor, void*) const {}

private:
    friend class WeakReferenceBase;
    void ReleaseObserved() const noexcept;
    ObjectWeakRecord* GetWeakRecord() const;

    mutable std::atomic<int32_t> m_RefCount{0};
    mutable std::atomic<ObjectWeakRecord*> m_Weak{nullptr};
};

// A reference that does not keep its object alive: Lock answers the object while it lives (freed objects, and
// objects whose destructor has begun, answer null). What delegates and coroutines hold of their target, so an
// object that stores a delegate to its own method, or a coroutine of its own, is still freed when nothing else
// holds it, and a call never reaches freed memory.
class WeakReferenceBase {
public:
    WeakReferenceBase() noexcept = default;
    explicit WeakReferenceBase(const Object* object);
    WeakReferenceBase(const WeakReferenceBase& other) noexcept;
    WeakReferenceBase& operator=(const WeakReferenceBase& other) noexcept;
    ~WeakReferenceBase();

    // The object, held by `keep` for the caller's use; an object no Ref ever owned (a stack or member object) is
    // answered without taking a reference. Null once it is gone.
    Object* Lock(Ref<Object>& keep) const noexcept;
    bool IsAlive() const noexcept;
    bool IsEmpty() const noexcept { return m_Record == nullptr; }
    // Whether this refers to `object`, which the caller keeps alive: an object's record is made once and belongs to
    // it alone, so no lock is needed while the object cannot go.
    bool RefersToHeld(const Object* object) const noexcept {
        return m_Record != nullptr && object != nullptr && object->m_Weak.load(std::memory_order_acquire) == m_Record;
    }

private:
    ObjectWeakRecord* m_Record = nullptr;
};

template <class T> class WeakReference : public WeakReferenceBase {
public:
    WeakReference() noexcept = default;
    WeakReference(T* object) : WeakReferenceBase(object) {}
    T* Lock(Ref<Object>& keep) const noexcept { return static_cast<T*>(WeakReferenceBase::Lock(keep)); }
};

} // namespace System
