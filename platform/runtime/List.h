#pragma once

#include <algorithm>
#include <cstdint>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "platform/runtime/Array.h"
#include "platform/runtime/EqualityComparer.h"

namespace System::Collections::Generic {

namespace ListDetail {
[[noreturn]] void ThrowIndexOutOfRange(const char16_t* paramName);
[[noreturn]] void ThrowInvalidRange();
} // namespace ListDetail

// The script runtime's growable list: a reference object (held by Ref) whose capacity starts at 0, becomes 4 on
// the first add and doubles; removed slots are cleared so they hold no references. Indexes outside the list throw
// ArgumentOutOfRangeException; changing the list while a range-for walks it throws InvalidOperationException at
// the walk's next step. Predicates, actions and comparisons are any callables (delegates included).
template <class T> class List final : public Object, public IScriptContainer {
public:
    using ScriptSuper = Object;
    // The record of the instantiation ("System.Collections.Generic.List`1[System.Int32]"), for element types the
    // registry knows.
    static const ScriptClass& StaticClass();
    const ScriptClass& GetScriptClass() const override {
        if constexpr (ContainerDetail::kHasScriptElement<T>)
            return StaticClass();
        else
            return Object::GetScriptClass();
    }

    List() = default;
    explicit List(int32_t capacity) {
        if (capacity < 0)
            ListDetail::ThrowIndexOutOfRange(u"capacity");
        Reallocate(capacity);
    }
    List(std::initializer_list<T> items) { AddRange(items.begin(), items.end()); }
    List(const List& other) : Object() { AddRange(other.begin(), other.end()); }

    int32_t Count() const { return m_Count; }
    int32_t Capacity() const { return m_Capacity; }
    void set_Capacity(int32_t capacity) {
        if (capacity < m_Count)
            ListDetail::ThrowIndexOutOfRange(u"value");
        if (capacity != m_Capacity)
            Reallocate(capacity);
    }

    T& operator[](int32_t index) {
        if (uint32_t(index) >= uint32_t(m_Count))
            ListDetail::ThrowIndexOutOfRange(u"index");
        return m_Items[index];
    }
    const T& operator[](int32_t index) const { return const_cast<List&>(*this)[index]; }
    void set_Item(int32_t index, T value) {
        (*this)[index] = std::move(value);
        ++m_Version;
    }

    void Add(T item) {
        if (m_Count == m_Capacity)
            EnsureCapacity(m_Count + 1);
        m_Items[m_Count++] = std::move(item);
        ++m_Version;
    }
    template <class Iterator> void AddRange(Iterator first, Iterator last) {
        InsertRange(m_Count, first, last);
    }
    void AddRange(const List& other) {
        // Copied first: the source may be this list.
        std::vector<T> copy(other.m_Items.get(), other.m_Items.get() + other.m_Count);
        AddRange(copy.begin(), copy.end());
    }
    void Insert(int32_t index, T item) {
        if (uint32_t(index) > uint32_t(m_Count))
            ListDetail::ThrowIndexOutOfRange(u"index");
        if (m_Count == m_Capacity)
            EnsureCapacity(m_Count + 1);
        std::move_backward(m_Items.get() + index, m_Items.get() + m_Count, m_Items.get() + m_Count + 1);
        m_Items[index] = std::move(item);
        ++m_Count;
        ++m_Version;
    }
    template <class Iterator> void InsertRange(int32_t index, Iterator first, Iterator last) {
        if (uint32_t(index) > uint32_t(m_Count))
            ListDetail::ThrowIndexOutOfRange(u"index");
        std::vector<T> items(first, last);
        const int32_t added = int32_t(items.size());
        if (added == 0)
            return;
        EnsureCapacity(m_Count + added);
        std::move_backward(m_Items.get() + index, m_Items.get() + m_Count, m_Items.get() + m_Count + added);
        std::move(items.begin(), items.end(), m_Items.get() + index);
        m_Count += added;
        ++m_Version;
    }

    bool Remove(const T& item) {
        const int32_t index = IndexOf(item);
        if (index < 0)
            return false;
        RemoveAt(index);
        return true;
    }
    void RemoveAt(int32_t index) {
        if (uint32_t(index) >= uint32_t(m_Count))
            ListDetail::ThrowIndexOutOfRange(u"index");
        std::move(m_Items.get() + index + 1, m_Items.get() + m_Count, m_Items.get() + index);
        m_Items[--m_Count] = T();
        ++m_Version;
    }
    void RemoveRange(int32_t index, int32_t count) {
        if (index < 0)
            ListDetail::ThrowIndexOutOfRange(u"index");
        if (count < 0)
            ListDetail::ThrowIndexOutOfRange(u"count");
        if (m_Count - index < count)
            ListDetail::ThrowInvalidRange();
        if (count == 0)
            return;
        std::move(m_Items.get() + index + count, m_Items.get() + m_Count, m_Items.get() + index);
        for (int32_t i = m_Count - count; i < m_Count; ++i)
            m_Items[i] = T();
        m_Count -= count;
        ++m_Version;
    }
    // Removes every item the predicate accepts (each asked once, in order); the count removed.
    template <class Predicate> int32_t RemoveAll(Predicate&& match) {
        int32_t kept = 0;
        for (int32_t i = 0; i < m_Count; ++i) {
            if (!match(m_Items[i])) {
                if (kept != i)
                    m_Items[kept] = std::move(m_Items[i]);
                ++kept;
            }
        }
        const int32_t removed = m_Count - kept;
        for (int32_t i = kept; i < m_Count; ++i)
            m_Items[i] = T();
        m_Count = kept;
        if (removed > 0)
            ++m_Version;
        return removed;
    }
    void Clear() {
        for (int32_t i = 0; i < m_Count; ++i)
            m_Items[i] = T();
        m_Count = 0;
        ++m_Version;
    }
    // Puts `count` items, made by `item(i)` for i from 0, in place of the list's, as the engine's list-filling
    // searches write a caller's list: the storage stays when it holds them all (so a list searched into again and
    // again allocates nothing), else it is replaced by storage of exactly `count`; every slot after them is
    // cleared and the version moves on once. A negative count is taken as 0.
    template <class MakeItem> void AssignItems(int32_t count, MakeItem&& item) {
        if (count < 0)
            count = 0;
        if (count > m_Capacity) {
            std::unique_ptr<T[]> items(new T[size_t(count)]());
            m_Items = std::move(items);
            m_Capacity = count;
        }
        for (int32_t i = 0; i < count; ++i)
            m_Items[i] = item(i);
        for (int32_t i = count; i < m_Capacity; ++i)
            m_Items[i] = T();
        m_Count = count;
        ++m_Version;
    }

    int32_t IndexOf(const T& item) const { return IndexOf(item, 0); }
    int32_t IndexOf(const T& item, int32_t startIndex) const {
        if (uint32_t(startIndex) > uint32_t(m_Count))
            ListDetail::ThrowIndexOutOfRange(u"startIndex");
        for (int32_t i = startIndex; i < m_Count; ++i)
            if (EqualityComparer<T>::Equals(m_Items[i], item))
                return i;
        return -1;
    }
    int32_t LastIndexOf(const T& item) const {
        for (int32_t i = m_Count - 1; i >= 0; --i)
            if (EqualityComparer<T>::Equals(m_Items[i], item))
                return i;
        return -1;
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    template <class Predicate> int32_t FindIndex(Predicate&& match) const {
        for (int32_t i = 0; i < m_Count; ++i)
            if (match(m_Items[i]))
                return i;
        return -1;
    }
    template <class Predicate> int32_t FindLastIndex(Predicate&& match) const {
        for (int32_t i = m_Count - 1; i >= 0; --i)
            if (match(m_Items[i]))
                return i;
        return -1;
    }
    // The first (last) match, or the type's default.
    template <class Predicate> T Find(Predicate&& match) const {
        const int32_t index = FindIndex(match);
        return index >= 0 ? m_Items[index] : T();
    }
    template <class Predicate> T FindLast(Predicate&& match) const {
        const int32_t index = FindLastIndex(match);
        return index >= 0 ? m_Items[index] : T();
    }
    template <class Predicate> Ref<List> FindAll(Predicate&& match) const {
        Ref<List> result = MakeRef<List>();
        for (int32_t i = 0; i < m_Count; ++i)
            if (match(m_Items[i]))
                result->Add(m_Items[i]);
        return result;
    }
    template <class Predicate> bool Exists(Predicate&& match) const { return FindIndex(match) >= 0; }
    template <class Predicate> bool TrueForAll(Predicate&& match) const {
        for (int32_t i = 0; i < m_Count; ++i)
            if (!match(m_Items[i]))
                return false;
        return true;
    }
    template <class Action> void ForEach(Action&& action) {
        const uint32_t version = m_Version;
        for (int32_t i = 0; i < m_Count; ++i) {
            action(m_Items[i]);
            if (version != m_Version)
                ContainerDetail::ThrowCollectionModified();
        }
    }

    Ref<List> GetRange(int32_t index, int32_t count) const {
        if (index < 0)
            ListDetail::ThrowIndexOutOfRange(u"index");
        if (count < 0)
            ListDetail::ThrowIndexOutOfRange(u"count");
        if (m_Count - index < count)
            ListDetail::ThrowInvalidRange();
        Ref<List> result = MakeRef<List>(count);
        result->AddRange(m_Items.get() + index, m_Items.get() + index + count);
        return result;
    }
    Ref<Array<T>> ToArray() const { return MakeRef<Array<T>>(m_Items.get(), m_Items.get() + m_Count); }

    void Reverse() {
        std::reverse(m_Items.get(), m_Items.get() + m_Count);
        ++m_Version;
    }
    // Default ordering by operator<, or a comparison returning <0, 0 or >0 (the script runtime's Comparison<T>).
    void Sort() {
        std::sort(m_Items.get(), m_Items.get() + m_Count);
        ++m_Version;
    }
    template <class Comparison> void Sort(Comparison&& comparison) {
        std::sort(m_Items.get(), m_Items.get() + m_Count,
                  [&](const T& a, const T& b) { return comparison(a, b) < 0; });
        ++m_Version;
    }
    // The index of the item in a sorted list, or the bitwise complement of where it would go.
    int32_t BinarySearch(const T& item) const {
        int32_t low = 0, high = m_Count - 1;
        while (low <= high) {
            const int32_t middle = low + ((high - low) >> 1);
            if (m_Items[middle] < item)
                low = middle + 1;
            else if (item < m_Items[middle])
                high = middle - 1;
            else
                return middle;
        }
        return ~low;
    }

    // Range-for over the items; a change to the list during the walk throws at the next step.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = T*;
        using reference = T&;

        Iterator(const List* list, int32_t index) : m_List(list), m_Index(index), m_Version(list->m_Version) {}
        T& operator*() const {
            Check();
            return m_List->m_Items[m_Index];
        }
        T* operator->() const { return &**this; }
        Iterator& operator++() {
            Check();
            ++m_Index;
            return *this;
        }
        bool operator!=(const Iterator& other) const {
            Check();
            return m_Index != other.m_Index;
        }
        bool operator==(const Iterator& other) const { return !(*this != other); }

    private:
        void Check() const {
            if (m_Version != m_List->m_Version)
                ContainerDetail::ThrowCollectionModified();
        }
        const List* m_List;
        int32_t m_Index;
        uint32_t m_Version;
    };
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, m_Count); }

    void VisitReferences(ReferenceVisitor visitor, void* userData) const override {
        ContainerDetail::VisitElements(m_Items.get(), size_t(m_Count), visitor, userData);
    }

    // Native list filling: the first n elements become copies of `items` and the count n, as one change. A backing
    // array shorter than n is replaced by one of exactly n; a longer one keeps its elements past n as they were.
    void FillFrom(const T* items, int32_t n) {
        n = n < 0 ? 0 : n;
        if (m_Capacity < n) {
            m_Items.reset(new T[size_t(n)]());
            m_Capacity = n;
        }
        std::copy(items, items + n, m_Items.get());
        m_Count = n;
        ++m_Version;
    }

    // IScriptContainer: the elements in use; resizing keeps the first ones and clears what it drops.
    int32_t GetContainerCount() const override { return m_Count; }
    size_t GetContainerElementSize() const override { return sizeof(T); }
    void ResizeContainer(int32_t count) override {
        count = count < 0 ? 0 : count;
        if (count > m_Capacity)
            Reallocate(count);
        for (int32_t i = count; i < m_Count; ++i)
            m_Items[i] = T();
        m_Count = count;
        ++m_Version;
    }
    void* GetContainerElement(int32_t index) override {
        return uint32_t(index) < uint32_t(m_Count) ? static_cast<void*>(&m_Items[index]) : nullptr;
    }
    Ref<Object> GetContainerObject(int32_t index) override {
        return uint32_t(index) < uint32_t(m_Count) ? ContainerDetail::ElementAsObject(m_Items[index]) : nullptr;
    }
    bool SetContainerObject(int32_t index, Object* object) override {
        if (uint32_t(index) >= uint32_t(m_Count) || !ContainerDetail::StoreElementObject(m_Items[index], object))
            return false;
        ++m_Version;
        return true;
    }

private:
    void EnsureCapacity(int32_t minimum) {
        if (m_Capacity >= minimum)
            return;
        int64_t capacity = m_Capacity == 0 ? 4 : int64_t(m_Capacity) * 2;
        if (capacity > INT32_MAX)
            capacity = INT32_MAX;
        if (capacity < minimum)
            capacity = minimum;
        Reallocate(int32_t(capacity));
    }
    void Reallocate(int32_t capacity) {
        std::unique_ptr<T[]> items(capacity > 0 ? new T[size_t(capacity)]() : nullptr);
        std::move(m_Items.get(), m_Items.get() + m_Count, items.get());
        m_Items = std::move(items);
        m_Capacity = capacity;
    }

    std::unique_ptr<T[]> m_Items;
    int32_t m_Count = 0;
    int32_t m_Capacity = 0;
    uint32_t m_Version = 0;
};

template <class T> const ScriptClass& List<T>::StaticClass() {
    static_assert(ContainerDetail::kHasScriptElement<T>, "a list class record needs a script element type");
    static ScriptClassDetail::ScriptClassSlot slot;
    static const std::string name = ContainerDetail::GenericClassName("List", *ScriptTypeOf<T>().klass);
    return slot.Get<List>("System.Collections.Generic", name.c_str(), kCoreLibraryAssembly, nullptr);
}

} // namespace System::Collections::Generic

// Lists are typed as generic instantiations of the core library's List, with their element type.
template <class T> struct ScriptValueTraits<Ref<System::Collections::Generic::List<T>>> {
    using ListType = System::Collections::Generic::List<T>;
    static ScriptType MakeType() { return {ScriptTypeCode::GenericInst, &ListType::StaticClass(), &ScriptTypeOf<T>()}; }
    static bool From(const ScriptValue& value, Ref<ListType>& out) {
        out = value.IsNull() ? nullptr : RefAs<ListType>(value.GetObject());
        return value.IsNull() || out != nullptr;
    }
    static ScriptValue To(const Ref<ListType>& value) { return ScriptValue::FromObject(value); }
};
