#pragma once

#include <cstdint>
#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/runtime/Exception.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "platform/runtime/ScriptContainer.h"

namespace System {

namespace ContainerDetail {
template <class T> struct IsRef : std::false_type {};
template <class U> struct IsRef<Ref<U>> : std::true_type {};

// The object behind an element: the element itself, or for an interface type (one that is no script class but is
// implemented by script objects) the object that implements it.
template <class U> Object* ElementObject(U* element) {
    if constexpr (std::is_base_of_v<Object, U>)
        return static_cast<Object*>(element);
    else
        return dynamic_cast<Object*>(element);
}

// Reports the objects a container holds to a liveness walk.
template <class T> void VisitElements(const T* items, size_t count, Object::ReferenceVisitor visitor, void* userData) {
    if constexpr (IsRef<T>::value) {
        for (size_t i = 0; i < count; ++i)
            if (items[i].Get() != nullptr)
                visitor(ElementObject(items[i].Get()), userData);
    }
}

[[noreturn]] void ThrowCollectionModified();
[[noreturn]] void ThrowEnumerationNotStarted();

// Whether the element type has a registry type: only containers of such elements get class records of their own (a
// container that engine code keeps of plain C++ values stays a plain object to the registry).
template <class T>
inline constexpr bool kHasScriptElement = requires { ScriptValueTraits<T>::MakeType(); };
// "List`1[System.Int32]": a generic instantiation's name as the script runtime spells it.
std::string GenericClassName(const char* name, const ScriptClass& argument);
std::string GenericClassName(const char* name, const ScriptClass& first, const ScriptClass& second);

// Element access through IScriptContainer: reference elements as objects, converted with the element's own cast.
template <class T> Ref<Object> ElementAsObject(const T& item) {
    if constexpr (IsRef<T>::value)
        return Ref<Object>(item.Get() != nullptr ? ElementObject(item.Get()) : nullptr);
    else
        return nullptr;
}
// An engine-object handle (the engine's Obj<T>, which this library cannot name): a handle type with an element type
// that is made from a pointer to its element. Such a slot holds the object's instance ID, not a reference count: the
// engine owns its objects' wrappers, so storing one never retains it.
template <class T>
concept EngineObjectHandle = !IsRef<T>::value && requires {
    typename T::ScriptHandleTag;
    typename T::element_type;
} && std::is_constructible_v<T, typename T::element_type*>;

// Stores an object in a reference or engine-object slot; false (the slot unchanged) when it is not of the element
// type. Null stores null. The object comes as a plain pointer so that passing an engine wrapper touches no count.
template <class T> bool StoreElementObject(T& slot, Object* object) {
    if constexpr (IsRef<T>::value || EngineObjectHandle<T>) {
        using Element = typename T::element_type;
        auto* typed = dynamic_cast<Element*>(object);
        if (object != nullptr && typed == nullptr)
            return false;
        slot = T(typed);
        return true;
    }
    return false;
}
} // namespace ContainerDetail

// A one-dimensional script array (`T[]`): a reference object of fixed length whose elements start as their
// default values. Indexing outside it throws IndexOutOfRangeException.
template <class T> class Array final : public Object, public IScriptContainer {
public:
    using ScriptSuper = Object;
    // The record of `T[]` ("System.Int32[]"), for element types the registry knows.
    static const ScriptClass& StaticClass();
    const ScriptClass& GetScriptClass() const override {
        if constexpr (ContainerDetail::kHasScriptElement<T>)
            return StaticClass();
        else
            return Object::GetScriptClass();
    }

    // The empty array (what the registry's factory makes; the serializer sizes it).
    Array() = default;
    explicit Array(int32_t length) {
        if (length < 0)
            throw OverflowException(u"Arithmetic operation resulted in an overflow.");
        Allocate(size_t(length));
    }
    Array(std::initializer_list<T> items) {
        Allocate(items.size());
        std::copy(items.begin(), items.end(), m_Items.get());
    }
    template <class Iterator> Array(Iterator first, Iterator last) {
        Allocate(size_t(std::distance(first, last)));
        std::copy(first, last, m_Items.get());
    }

    int32_t Length() const { return m_Length; }
    T& operator[](int32_t index) {
        if (uint32_t(index) >= uint32_t(m_Length))
            throw IndexOutOfRangeException();
        return m_Items[size_t(index)];
    }
    const T& operator[](int32_t index) const { return const_cast<Array&>(*this)[index]; }

    T* Data() { return m_Items.get(); }
    const T* Data() const { return m_Items.get(); }
    T* begin() { return m_Items.get(); }
    T* end() { return m_Items.get() + m_Length; }
    const T* begin() const { return m_Items.get(); }
    const T* end() const { return m_Items.get() + m_Length; }

    void VisitReferences(ReferenceVisitor visitor, void* userData) const override {
        ContainerDetail::VisitElements(m_Items.get(), size_t(m_Length), visitor, userData);
    }

    // IScriptContainer. Script code never resizes an array; the serializer sizes the new array it fills.
    int32_t GetContainerCount() const override { return m_Length; }
    size_t GetContainerElementSize() const override { return sizeof(T); }
    void ResizeContainer(int32_t count) override {
        std::unique_ptr<T[]> old = std::move(m_Items);
        const int32_t kept = std::min(m_Length, std::max(count, 0));
        Allocate(size_t(std::max(count, 0)));
        std::move(old.get(), old.get() + kept, m_Items.get());
    }
    void* GetContainerElement(int32_t index) override {
        return uint32_t(index) < uint32_t(m_Length) ? static_cast<void*>(&m_Items[size_t(index)]) : nullptr;
    }
    Ref<Object> GetContainerObject(int32_t index) override {
        return uint32_t(index) < uint32_t(m_Length) ? ContainerDetail::ElementAsObject(m_Items[size_t(index)])
                                                    : nullptr;
    }
    bool SetContainerObject(int32_t index, Object* object) override {
        return uint32_t(index) < uint32_t(m_Length) &&
               ContainerDetail::StoreElementObject(m_Items[size_t(index)], object);
    }

private:
    void Allocate(size_t length) {
        if (length > size_t(INT32_MAX))
            throw OutOfMemoryException();
        // Value-initialised: numbers 0, references null, structs their defaults.
        m_Items.reset(new T[length]());
        m_Length = int32_t(length);
    }

    std::unique_ptr<T[]> m_Items;
    int32_t m_Length = 0;
};

using ByteArray = Array<uint8_t>;

template <class T> const ScriptClass& Array<T>::StaticClass() {
    static_assert(ContainerDetail::kHasScriptElement<T>, "an array class record needs a script element type");
    static ScriptClassDetail::ScriptClassSlot slot;
    const ScriptClass& element = *ScriptTypeOf<T>().klass;
    static const std::string name = element.name + "[]";
    return slot.Get<Array>(element.namespaceName.c_str(), name.c_str(), kCoreLibraryAssembly, nullptr);
}

} // namespace System

// Array fields and parameters are typed as such, with their element type.
template <class T> struct ScriptValueTraits<Ref<System::Array<T>>> {
    static ScriptType MakeType() {
        return {ScriptTypeCode::SzArray, &System::Array<T>::StaticClass(), &ScriptTypeOf<T>()};
    }
    static bool From(const ScriptValue& value, Ref<System::Array<T>>& out) {
        out = value.IsNull() ? nullptr : RefAs<System::Array<T>>(value.GetObject());
        return value.IsNull() || out != nullptr;
    }
    static ScriptValue To(const Ref<System::Array<T>>& value) { return ScriptValue::FromObject(value); }
};
