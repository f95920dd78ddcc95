#pragma once

#include <atomic>
#include <cstdint>

#include "platform/runtime/Ref.h"
#include "platform/runtime/String.h"

struct ScriptClass;

// Declares a script class in its class body (after the class registers with TAVRO_REGISTER_SCRIPT_CLASS, see
// ScriptClassBuilder.h); leaves access public.
#define TAVRO_SCRIPT_CLASS(ClassName, ParentName)                                                                      \
public:                                                                                                                \
    using ScriptSuper = ParentName;                                                                                    \
    static const ScriptClass& StaticClass();                                                                           \
    const ScriptClass& GetScriptClass() const override {                                                               \
        return StaticClass();                                                                                          \
    }

namespace System {

// The root of every script reference object (plain classes, engine-object wrappers, script component instances,
// boxes, enumerators). It carries the intrusive reference count that Ref<T> drives; an object is deleted when its
// last Ref goes away, on the thread that drops it (there is no collector and no finaliser thread). Cycles of Refs
// leak: back references use Obj<T> or a weak reference.
class Object {
public:
    Object() noexcept = default;
    // A copy is a new object with its own count.
    Object(const Object&) noexcept {}
    Object& operator=(const Object&) noexcept { return *this; }
    virtual ~Object() = default;

    void Retain() const noexcept { m_RefCount.fetch_add(1, std::memory_order_relaxed); }
    void Release() const noexcept {
        if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }
    int32_t GetRefCount() const noexcept { return m_RefCount.load(std::memory_order_relaxed); }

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
    mutable std::atomic<int32_t> m_RefCount{0};
};

} // namespace System
