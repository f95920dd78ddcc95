#pragma once

// The UI kit's growable array. Every collection of the kit is one: the per-frame vertex, coordinate and colour
// buffers of widget geometry and draw calls, the registries of live panels, cameras, labels and draw calls, a rect's
// children and a panel's widgets, and short-lived lists for layout, hit sorting and text parsing.
//
// Both fields are public on purpose: the kit's inner loops read `size` and index the storage directly
// (`list.buffer->Data()`, slots 0 to size - 1) instead of calling per element. The storage is a script array
// (`T[]`), so `ToArray` can hand a mesh the very array the list keeps writing into. `Clear` keeps the storage: a
// list refilled every frame stops allocating once it has reached its working size. Capacity grows 32, 64, 128, ...
//
// Elements are values (numbers, the maths types, small records with an `operator==`) or handles (`Obj<T>` for kit
// components and transforms, `Ref<T>` for plain script objects, `System::String`); the list never owns what a handle
// refers to, and a slot it vacates is reset to the default value. Equality is the element type's own: `Equals` for
// the maths types that have one (exact per component, not their approximate `operator==`), `operator==` otherwise
// (the engine's object equality for handles). `Remove` asks the runtime's default comparer, which tells a null
// handle from a destroyed one: two nulls are equal, a null and any other handle are not.
//
// Failures are the script side's exceptions: the indexer throws NullReferenceException without storage and
// IndexOutOfRangeException outside the capacity (not outside `size`: slots from `size` up to the capacity read and
// write their stale or default contents). Nothing else fails. Main thread only.

#include <cstdint>
#include <utility>

#include "platform/runtime/Array.h"
#include "platform/runtime/Delegate.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Ref.h"

#include <type_traits>

namespace BetterListDetail {
template <class T, class = void> struct HasEquals : std::false_type {};
template <class T>
struct HasEquals<T, std::void_t<decltype(bool(std::declval<const T&>().Equals(std::declval<const T&>())))>>
    : std::true_type {};
template <class T, class = void> struct IsObjectHandle : std::false_type {};
template <class T>
struct IsObjectHandle<T, std::void_t<typename T::ScriptHandleTag, decltype(std::declval<const T&>().GetInstanceID())>>
    : std::true_type {};

// The element's own equality, as Contains and IndexOf ask it.
template <class T> bool ElementEquals(const T& element, const T& item) {
    if constexpr (HasEquals<T>::value)
        return element.Equals(item);
    else
        return element == item;
}

// The runtime's default comparer, as Remove asks it: a handle that names no object (not one whose object was
// destroyed) equals only another such handle; everything else goes to the element's own equality.
template <class T> bool DefaultComparerEquals(const T& element, const T& item) {
    if constexpr (IsObjectHandle<T>::value) {
        const bool elementNull = element.GetInstanceID() == 0;
        const bool itemNull = item.GetInstanceID() == 0;
        if (elementNull || itemNull)
            return elementNull && itemNull;
    }
    return ElementEquals(element, item);
}
} // namespace BetterListDetail

template <class T> class BetterList {
public:
    // Greater than 0 when `left` must come after `right`; 0 or less keeps the pair. A static function, a function
    // bound to an object or a capture-free lambda (System::Delegate's forms).
    using CompareFunc = System::Delegate<int32_t(const T&, const T&)>;
    using ArrayType = System::Array<T>;

    // The storage; its length is the capacity. Null on a new list, after Release and after ToArray of an empty list.
    Ref<ArrayType> buffer;
    // Slots 0 to size - 1 of `buffer` are in use.
    int32_t size = 0;

    BetterList() = default;

    int32_t capacity() const { return buffer != nullptr ? buffer->Length() : 0; }

    T& operator[](int32_t i) { return (*buffer)[i]; }
    const T& operator[](int32_t i) const { return (*buffer)[i]; }

    void Add(const T& item) {
        if (buffer == nullptr || size == buffer->Length())
            AllocateMore();
        buffer->Data()[size++] = item;
    }

    // Takes the next `count` slots into use, growing the storage as that many Adds would (the same capacities), and
    // answers the first of them; the caller writes them all. For appending blocks of vertices without a size check
    // per element.
    T* Extend(int32_t count) {
        if (count <= 0)
            return buffer != nullptr ? buffer->Data() + size : nullptr;
        while (buffer == nullptr || buffer->Length() - size < count)
            AllocateMore();
        T* first = buffer->Data() + size;
        size += count;
        return first;
    }

    // Moves the later elements up; an index outside 0 to size - 1 appends. Grows first, whatever the index.
    void Insert(int32_t index, const T& item) {
        if (buffer == nullptr || size == buffer->Length())
            AllocateMore();
        if (index < 0 || index >= size) {
            buffer->Data()[size++] = item;
            return;
        }
        T* items = buffer->Data();
        for (int32_t j = size; j > index; --j)
            items[j] = std::move(items[j - 1]);
        items[index] = item;
        ++size;
    }

    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    int32_t IndexOf(const T& item) const {
        if (buffer == nullptr)
            return -1;
        for (int32_t i = 0; i < size; ++i)
            if (BetterListDetail::ElementEquals(buffer->Data()[i], item))
                return i;
        return -1;
    }

    // Removes the first element the default comparer finds equal.
    bool Remove(const T& item) {
        if (buffer == nullptr)
            return false;
        for (int32_t i = 0; i < size; ++i) {
            if (BetterListDetail::DefaultComparerEquals(buffer->Data()[i], item)) {
                RemoveAt(i);
                return true;
            }
        }
        return false;
    }

    // Ignored outside 0 to size - 1.
    void RemoveAt(int32_t index) {
        if (buffer == nullptr || index < 0 || index >= size)
            return;
        T* items = buffer->Data();
        --size;
        for (int32_t i = index; i < size; ++i)
            items[i] = std::move(items[i + 1]);
        items[size] = T();
    }

    // The last element, removed; the default value on an empty list.
    T Pop() {
        if (buffer == nullptr || size == 0)
            return T();
        T* items = buffer->Data();
        --size;
        T result = std::move(items[size]);
        items[size] = T();
        return result;
    }

    // Trims the storage to exactly `size` slots and returns it: the list's own array, which it goes on using until
    // it next grows (null for an empty list, which is then without storage).
    Ref<ArrayType> ToArray() {
        Trim();
        return buffer;
    }

    // Neighbour-exchange sort, stable: a pair is swapped only when the comparer answers above 0, and each pass after
    // the first resumes just before the first exchange of the pass before. A comparer that orders consistently
    // finishes in at most `size` passes; one that does not (a < b < a) would swap forever, so the sort stops after
    // `size` passes and leaves whatever order neighbour exchange reached.
    void Sort(const CompareFunc& comparer) {
        if (buffer == nullptr)
            return;
        const int32_t limit = size - 1;
        int32_t start = 0;
        int32_t i = 0;
        bool clean = true;
        int32_t passes = 0;
        while (true) {
            while (i < limit) {
                T* items = buffer->Data(); // the comparer may not resize the list, but it may read it
                if (comparer.Invoke(items[i], items[i + 1]) > 0) {
                    std::swap(items[i], items[i + 1]);
                    clean = false;
                } else if (clean) {
                    start = i == 0 ? 0 : i - 1;
                }
                ++i;
            }
            if (clean || ++passes >= size)
                return;
            clean = true;
            i = start;
        }
    }

    // Constant time; the storage and its contents stay.
    void Clear() { size = 0; }

    void Release() {
        size = 0;
        buffer = nullptr;
    }

    // Walks slots 0 to size - 1, reading `size` and `buffer` afresh at every step (no guard against changes).
    class Iterator {
    public:
        Iterator(const BetterList* list, int32_t index) : m_List(list), m_Index(index) {}
        T& operator*() const { return m_List->buffer->Data()[m_Index]; }
        Iterator& operator++() {
            ++m_Index;
            return *this;
        }
        bool operator!=(const Iterator&) const { return m_List->buffer != nullptr && m_Index < m_List->size; }

    private:
        const BetterList* m_List;
        int32_t m_Index;
    };
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, 0); }

    // The enumerator form: MoveNext, Current, Dispose; Reset is not supported.
    class Enumerator {
    public:
        explicit Enumerator(const BetterList& list) : m_List(&list) {}
        bool MoveNext() {
            if (m_State == State::Finished)
                return false;
            if (m_State == State::NotStarted) {
                if (m_List->buffer == nullptr) {
                    m_State = State::Finished;
                    return false;
                }
                m_Position = 0;
                m_State = State::Positioned;
            } else {
                ++m_Position;
            }
            if (m_List->buffer == nullptr || m_Position >= m_List->size) {
                m_State = State::Finished;
                return false;
            }
            m_Current = m_List->buffer->Data()[m_Position];
            return true;
        }
        const T& Current() const { return m_Current; }
        void Dispose() { m_State = State::Finished; }
        [[noreturn]] void Reset() { throw System::NotSupportedException(); }

    private:
        enum class State { NotStarted, Positioned, Finished };
        const BetterList* m_List;
        int32_t m_Position = 0;
        State m_State = State::NotStarted;
        T m_Current{};
    };
    Enumerator GetEnumerator() const { return Enumerator(*this); }

private:
    // 32 slots at first, then twice the capacity (never below 32); the whole old array is copied, stale tail too.
    void AllocateMore() {
        const int32_t capacity = buffer != nullptr ? buffer->Length() : 0;
        const int32_t grown = capacity * 2 > 32 ? capacity * 2 : 32;
        Ref<ArrayType> next = MakeRef<ArrayType>(grown);
        if (buffer != nullptr && size > 0) {
            const T* from = buffer->Data();
            T* to = next->Data();
            for (int32_t i = 0; i < capacity; ++i)
                to[i] = std::move(from[i]);
        }
        buffer = std::move(next);
    }

    void Trim() {
        if (size <= 0) {
            buffer = nullptr;
            return;
        }
        if (size >= buffer->Length())
            return;
        Ref<ArrayType> exact = MakeRef<ArrayType>(size);
        const T* from = buffer->Data();
        T* to = exact->Data();
        for (int32_t i = 0; i < size; ++i)
            to[i] = from[i];
        buffer = std::move(exact);
    }
};
