#pragma once

#include <cstdint>
#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <type_traits>

#include "platform/runtime/Exception.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

namespace System {

namespace ContainerDetail {
template <class T> struct IsRef : std::false_type {};
template <class U> struct IsRef<Ref<U>> : std::true_type {};

// Reports the objects a container holds to a liveness walk.
template <class T> void VisitElements(const T* items, size_t count, Object::ReferenceVisitor visitor, void* userData) {
    if constexpr (IsRef<T>::value) {
        for (size_t i = 0; i < count; ++i)
            if (items[i].Get() != nullptr)
                visitor(static_cast<Object*>(items[i].Get()), userData);
    }
}

[[noreturn]] void ThrowCollectionModified();
[[noreturn]] void ThrowEnumerationNotStarted();
} // namespace ContainerDetail

// A one-dimensional script array (`T[]`): a reference object of fixed length whose elements start as their
// default values. Indexing outside it throws IndexOutOfRangeException.
template <class T> class Array final : public Object {
public:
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

} // namespace System
