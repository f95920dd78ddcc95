#pragma once

#include <cstdint>
#include <iterator>
#include <vector>

#include "platform/runtime/Array.h"
#include "platform/runtime/EqualityComparer.h"
#include "platform/runtime/ScriptTraits.h"

namespace System::Collections {

// The script runtime's untyped stack of objects (boxed values, strings, any reference; null items are allowed).
// It starts with room for 10 items and doubles; Pop and Peek on an empty stack throw InvalidOperationException
// ("Stack empty."). A range-for walks from the top down and throws at its next step after a change, as the
// runtime's enumerator does.
class Stack : public Object {
    TAVRO_SCRIPT_CLASS(Stack, Object)

    static constexpr int32_t kDefaultCapacity = 10;

    Stack() { m_Items.reserve(kDefaultCapacity); }
    // A negative capacity throws ArgumentOutOfRangeException ("initialCapacity").
    explicit Stack(int32_t initialCapacity);

    int32_t Count() const { return int32_t(m_Items.size()); }

    void Push(Ref<Object> item) {
        m_Items.push_back(std::move(item));
        ++m_Version;
    }
    Ref<Object> Pop();
    Ref<Object> Peek() const;
    void Clear() {
        m_Items.clear();
        ++m_Version;
    }
    // By the items' own Equals; a null item matches only null.
    bool Contains(const Ref<Object>& item) const {
        for (const Ref<Object>& held : m_Items)
            if (Generic::EqualityComparer<Ref<Object>>::Equals(held, item))
                return true;
        return false;
    }
    // The items from the top down, the order Pop would give them.
    Ref<Array<Ref<Object>>> ToArray() const {
        return MakeRef<Array<Ref<Object>>>(m_Items.rbegin(), m_Items.rend());
    }

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Ref<Object>;
        using difference_type = std::ptrdiff_t;
        using pointer = const Ref<Object>*;
        using reference = const Ref<Object>&;

        Iterator(const Stack* stack, int32_t index) : m_Stack(stack), m_Index(index), m_Version(stack->m_Version) {}
        const Ref<Object>& operator*() const {
            Check();
            return m_Stack->m_Items[size_t(m_Index - 1)];
        }
        Iterator& operator++() {
            Check();
            --m_Index;
            return *this;
        }
        bool operator!=(const Iterator& other) const {
            Check();
            return m_Index != other.m_Index;
        }
        bool operator==(const Iterator& other) const { return !(*this != other); }

    private:
        void Check() const {
            if (m_Version != m_Stack->m_Version)
                ContainerDetail::ThrowCollectionModified();
        }
        const Stack* m_Stack;
        int32_t m_Index; // one past the item it stands on, counted from the bottom
        uint32_t m_Version;
    };
    Iterator begin() const { return Iterator(this, Count()); }
    Iterator end() const { return Iterator(this, 0); }

    void VisitReferences(ReferenceVisitor visitor, void* userData) const override {
        ContainerDetail::VisitElements(m_Items.data(), m_Items.size(), visitor, userData);
    }

private:
    std::vector<Ref<Object>> m_Items; // bottom first
    uint32_t m_Version = 0;
};

} // namespace System::Collections
