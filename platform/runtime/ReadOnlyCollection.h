#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

#include "platform/runtime/Exception.h"
#include "platform/runtime/List.h"

namespace System::Collections::ObjectModel {

// The script runtime's read-only view of a list: the list's items as they are now (a change to the list shows
// through), readable by index and by walking, with nothing that changes them. What a class hands out when callers
// may read a list it keeps current but must not change it behind its back.
template <class T> class ReadOnlyCollection final : public Object {
public:
    using ScriptSuper = Object;
    using ListType = Generic::List<T>;

    explicit ReadOnlyCollection(Ref<ListType> list) : m_List(std::move(list)) {
        if (m_List == nullptr)
            throw ArgumentNullException(String(u"list"));
    }

    int32_t Count() const { return m_List->Count(); }
    const T& operator[](int32_t index) const { return (*m_List)[index]; }
    int32_t IndexOf(const T& item) const { return m_List->IndexOf(item); }
    bool Contains(const T& item) const { return m_List->Contains(item); }

    // The list's walk, read-only: a change to the list during the walk throws at the next step.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        explicit Iterator(typename ListType::Iterator inner) : m_Inner(inner) {}
        const T& operator*() const { return *m_Inner; }
        const T* operator->() const { return &*m_Inner; }
        Iterator& operator++() {
            ++m_Inner;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_Inner != other.m_Inner; }
        bool operator==(const Iterator& other) const { return !(*this != other); }

    private:
        typename ListType::Iterator m_Inner;
    };
    Iterator begin() const { return Iterator(m_List->begin()); }
    Iterator end() const { return Iterator(m_List->end()); }

    void VisitReferences(ReferenceVisitor visitor, void* userData) const override {
        visitor(m_List.Get(), userData);
    }

private:
    Ref<ListType> m_List;
};

} // namespace System::Collections::ObjectModel
